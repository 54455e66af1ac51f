/*
 * Keeps one process-wide settings record, built on first use, which the public setters overwrite
 * and the detail getters read afresh on each call.
 */
#include "ledgerwell/engine/LibrarySettings.h"

namespace ledgerwell {

namespace {
struct Settings
{
    QString password;
    int openWaitMs = 500;
    std::function<QDateTime()> clock;
};
Settings& TheSettings()
{
    static Settings settings;
    return settings;
}
} // namespace

void SetDataBasePassword(const QString& password)
{
    TheSettings().password = password;
}

void SetOpenWaitMilliseconds(int milliseconds)
{
    // A negative pause is stored as 0, so -20 means no wait.
    TheSettings().openWaitMs = qMax(0, milliseconds);
}

void SetClock(std::function<QDateTime()> clock)
{
    TheSettings().clock = std::move(clock);
}

namespace detail {

QString DataBasePassword()
{
    return TheSettings().password;
}

int OpenWaitMilliseconds()
{
    return TheSettings().openWaitMs;
}

QDateTime Now()
{
    return TheSettings().clock ? TheSettings().clock() : QDateTime::currentDateTime();
}

} // namespace detail
} // namespace ledgerwell
