/*
 * Stands in for a printer condition with constant answers: the selections succeed whatever code
 * they get, the text getters give empty strings and both resolutions are 1. SelectInkSet is the
 * one call that builds state, an ink set made from the table below and owned by the object, which
 * m_pInkSet then refers to. Until it runs, this class leaves m_pInkSet as it was.
 */
#include "profile/condition/ProfileConditionICC.h"

#include "conditions/records/InkSetData.h"

namespace {

struct IccInk
{
    int type;
    const char* name;
    int slot;
};
// Listed in ink type order, which differs from slot order: Black is type 4 at index 3 but sits in
// slot 1.
constexpr IccInk kIccInks[] = {{1, "Cyan", 2}, {2, "Magenta", 3}, {3, "Yellow", 4}, {4, "Black", 1}};

} // namespace

CProfileConditionICC::CProfileConditionICC() = default;

CProfileConditionICC::~CProfileConditionICC() = default;

bool CProfileConditionICC::SelectPrinter(const QString&)
{
    return true;
}

bool CProfileConditionICC::SelectInkSet(const QString&)
{
    auto inkSet = std::make_unique<CInkSetData>(QString(), QStringLiteral("CMYK"));
    inkSet->SetInkColorCount(int(std::size(kIccInks)));
    for (int i = 0; i < int(std::size(kIccInks)); ++i)
        inkSet->SetInkColor(i, kIccInks[i].type, kIccInks[i].type, QString::fromLatin1(kIccInks[i].name),
                            kIccInks[i].slot);
    inkSet->UpdateFlags();
    // The assignment frees the set of an earlier call, so m_pInkSet must be pointed at the new one
    // straight after, and pointers taken before are no longer valid.
    m_pOwnInkSet = std::move(inkSet);
    m_pInkSet = m_pOwnInkSet.get();
    return true;
}

bool CProfileConditionICC::SelectMedia(const QString&)
{
    return true;
}

QString CProfileConditionICC::GetModelCode() const
{
    return QString();
}

QString CProfileConditionICC::GetPrinterName() const
{
    return QString();
}

QString CProfileConditionICC::GetPrinterLabel() const
{
    return QString();
}

bool CProfileConditionICC::IsMediaInfoSupported() const
{
    return true;
}

bool CProfileConditionICC::IsWhiteInkSet() const
{
    return false;
}

int CProfileConditionICC::GetWhiteInkSetting() const
{
    return 0;
}

QString CProfileConditionICC::GetInkSetCode() const
{
    return QString();
}

int CProfileConditionICC::GetInkSetKind() const
{
    return 1;
}

QString CProfileConditionICC::GetOutputSettingModeKey() const
{
    return QString();
}

QString CProfileConditionICC::GetOutputSettingName() const
{
    return QString();
}

QString CProfileConditionICC::GetProfileModeKey() const
{
    return QString();
}

int CProfileConditionICC::GetScanResolution() const
{
    return 1;
}

int CProfileConditionICC::GetFeedResolution() const
{
    return 1;
}

bool CProfileConditionICC::IsVariableDot() const
{
    return true;
}

QString CProfileConditionICC::GetMediaCode() const
{
    return QString();
}

QString CProfileConditionICC::GetMediaDisplayName() const
{
    return QString();
}

QString CProfileConditionICC::GetMediaNameEN() const
{
    return QString();
}

bool CProfileConditionICC::HasListedMedia() const
{
    return false;
}

// Takes nothing from the other condition, so an ink set already selected here stays.
void CProfileConditionICC::CopyFrom(const CProfileCondition&) {}
