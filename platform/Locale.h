#pragma once
// The system default language, as the numeric language id (0x409, 0x411, ...) the system
// compares against.

#include <optional>

namespace platform {

constexpr unsigned short LANG_ID_JAPANESE = 0x411; // 1041
constexpr unsigned short LANG_ID_ENGLISH_US = 0x409;

// 0x411 when the system locale is Japanese, else 0x409.
unsigned short SystemDefaultLangId();
// Tests choose the language; std::nullopt restores the system's.
void SetSystemDefaultLangIdForTest(std::optional<unsigned short> langId);

} // namespace platform
