/*
 * Answers language queries from an atomically held override when one is set, and otherwise reduces
 * the system locale to one of two ids, Japanese or US English.
 */
#include "platform/Locale.h"

#include <QLocale>

#include <atomic>

namespace platform {

namespace {
// 0 = no override (0 is no valid language id).
std::atomic<unsigned short> g_override{0};
} // namespace

unsigned short SystemDefaultLangId()
{
    if (const unsigned short id = g_override.load())
        return id;
    return QLocale::system().language() == QLocale::Japanese ? LANG_ID_JAPANESE : LANG_ID_ENGLISH_US;
}

void SetSystemDefaultLangIdForTest(std::optional<unsigned short> langId)
{
    g_override.store(langId.value_or(0));
}

} // namespace platform
