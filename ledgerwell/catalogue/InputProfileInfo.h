#pragma once
// One input (ICC) profile as the registration, query and migration classes pass it around.
// Text capacities of the table columns (characters, terminator included) are in the comments.

#include "ledgerwell/engine/DBAccess.h"
#include "ledgerwell/engine/Export.h"

#include <QString>
#include <cstdint>

namespace ledgerwell {

inline constexpr int32_t kColorModeCMYK = 1;
inline constexpr int32_t kColorModeRGB = 2;

struct LEDGERWELL_EXPORT tagInputProfileInfo
{
    QString FileName;             // 256
    int32_t InputProfileCode = -1; // negative: not registered yet
    int32_t ColorModeCode = 0;    // kColorModeCMYK or kColorModeRGB
    QString Name;                 // 33, the colour mode's name
    SYSTEMTIME InstallDate;
    SYSTEMTIME CreateDate;
    QString UserComment;          // 65
    bool IsInstalled = false;     // Uninstall is 0
};

// The caller's object for one input profile; the library touches only its record.
class LEDGERWELL_EXPORT CInputProfileInfo
{
public:
    CInputProfileInfo() = default;
    virtual ~CInputProfileInfo() = default;

    tagInputProfileInfo& GetInfo() { return m_Info; }
    const tagInputProfileInfo& GetInfo() const { return m_Info; }

private:
    tagInputProfileInfo m_Info;
};

} // namespace ledgerwell
