/*
 * Builds the list of print setting rows from a profile and the previous print condition, and keeps
 * dependent rows consistent while the operator edits them. MakeContext gathers the inputs, and the
 * constructor adds the rows that the mode and flags call for. Edits enter through ChooseEntry,
 * ChooseValue and SetNumber, which trigger the follow-up updates of sizes, pass-dependent choices,
 * density, mirror and quality. Readers look rows up by key with a fallback, so a row that was not
 * built still yields a usable value. Rows hold lengths in the display unit, while the getters
 * ending in Mm convert to millimetres.
 */
#include "printing/settings/PrintSettingRules.h"

#include "conditions/records/DpiData.h"
#include "conditions/records/InkSetData.h"
#include "conditions/records/PassData.h"
#include "foundation/params/OptionDispCtrl.h"
#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/InputProfileDataSingleton.h"
#include "foundation/settings/ModelDataParamSingleton.h"
#include "foundation/settings/TWRException.h"
#include "foundation/settings/ValueToStringSingleton.h"
#include "platform/Format.h"
#include "platform/StringTable.h"
#include "printing/condition/PrintCondition.h"
#include "printing/condition/PrintFlags.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/wrapper/I1ProfilerProfile.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "tintcore/ParameterEntries.h"
#include "tintcore/ProfileData.h"

#include <algorithm>
#include <cmath>

using tintcore::CSpecialColorInfoDataEntry;

namespace {

constexpr unsigned IDS_FILE_PORT = 1543;
constexpr unsigned IDS_ZEP_PORT = 1546;
constexpr unsigned IDS_PRINTER_ENTRY = 3200;
constexpr unsigned IDS_ROLL = 3040;
constexpr unsigned IDS_MM = 2037;
constexpr unsigned IDS_INCH = 2038;
constexpr unsigned IDS_LAYER = 2044;
constexpr unsigned IDS_DEGREES = 2041;

// Used types of the working entry.
constexpr int kEntryIcm = 10;
// The same type number finds the stored selection in the profile data and marks a working entry
// that is printed with silver only.
constexpr int kEntrySpecialColorInfo = 30;
// The stored special-colour selection's record kind.
constexpr int kSelectionRecord = 1;
constexpr int kSilverInk = 133;
constexpr int kSpecialInfoStored = 1; // the model's special-colour information id of a stored selection

// The layout of a stored selection (see SpecialColorInfoRecord.h).
constexpr int kHeaderValues = 4;
// One pattern takes these 12 values plus one value for each ink code, so the stride is known only
// after the code count has been read.
constexpr int kPatternValues = 12;
constexpr int kGroup1Values = 10;
// Index 8 is offset 4 of the first pattern, right behind the 4 header values and just before its
// codes. This one count sets the stride of all patterns.
constexpr int kFirstCodeCount = 8;

const QStringList& ScaleStepTexts()
{
    static const QStringList texts{QStringLiteral("0.01"), QStringLiteral("0.1"), QStringLiteral("1"),
                                   QStringLiteral("10"), QStringLiteral("100")};
    return texts;
}

// Translates a method value from a row into the method code used in the stored selection records.
// The silver rows pass 5, which shares code 201 with white method 1.
int PrintMethodCode(int method)
{
    switch (method) {
    case 1:
    case 5:
        return 201;
    case 2:
        return 202;
    default:
        return 100;
    }
}

// The whole setting is compared, not single bits, so a combination that is not listed gets 100.
// The row may run to 400, but DensityPercent in the output step brings it back to a share of the
// maximum.
int DensityMaximum(int slotSetting)
{
    switch (slotSetting) {
    case CPrintSettingRules::SLOT_SPECIAL12:
    case CPrintSettingRules::SLOT_WHITE_SPECIAL1:
        return 200;
    case CPrintSettingRules::SLOT_WHITE_X4:
        return 400;
    default:
        return 100;
    }
}

} // namespace

// ---- Context

tagPrintSettingContext CPrintSettingRules::MakeContext(const CProfileCtrl& profile, unsigned flags,
                                                       const tintcore::CProfileDataEntry* entry, int mode)
{
    // The context refers to the stored selection record instead of copying it, so the profile data
    // has to outlive the context and the rules made from it.
    tagPrintSettingContext c;
    c.pModels = CModelDataParamSingleton::GetInstance();
    c.nFlags = flags;
    c.nMode = mode;
    if (const CAppParamSingleton* app = CAppParamSingleton::GetInstance())
        c.nInstallCode = app->GetFlag(CAppParamSingleton::CODE_RIP);
    c.bInch = COptionDispCtrl().GetUnitID() != 0;
    if (const CProfileCondition* condition = profile.GetCondition()) {
        c.strModelCode = condition->GetModelCode();
        c.strInkSetCode = condition->GetInkSetCode();
        c.bWhiteInkSet = condition->IsWhiteInkSet();
        c.nWhiteSetting = condition->GetWhiteInkSetting();
        c.bHiFi = condition->IsHiFiInkSet();
        c.bNotRZ_FLT = condition->IsNotRZ_FLT();
        c.pOutputSetting = condition->GetOutputSetting();
        c.pInkSet = condition->GetInkSet();
        c.nFeedResolution = condition->GetFeedResolution();
    }
    const tintcore::CProfileData* data = profile.GetProfileData();
    c.bV3 = data && data->IsV3();
    if (entry) {
        c.nEntryType = entry->GetUsedType();
        c.bEntryComplete = entry->IsComplete();
        if (c.nEntryType == kEntryIcm) {
            try {
                c.bI1Profile = IsI1ProfilerProfile(entry);
            } catch (const CTWRException&) {
                // An ICC profile that does not parse was not made by the profiler.
                c.bI1Profile = false;
            }
        }
    }
    c.nProfilePass = profile.GetPass();
    c.nProfileDirection = profile.GetDirection();
    c.nProfileHighSpeed = profile.GetHighSpeed();
    c.nProfileHalftone = profile.GetHalftone();
    c.nProfileOverprint = profile.GetOverprint();
    c.nCurveBitDepth = profile.GetCurveBitDepth();
    // Empty names are left out, so a position in these lists can differ from the index in the
    // singleton. The profile rows use the list position as their value, and the output step
    // resolves it against the same lists.
    if (const CInputProfileDataSingleton* inputs = CInputProfileDataSingleton::GetInstance()) {
        for (int i = 0; i < inputs->GetRGBProfileCount(); ++i)
            if (const QString name = inputs->GetRGBProfileName(i); !name.isEmpty())
                c.rgbProfiles.append(name);
        for (int i = 0; i < inputs->GetCMYKProfileCount(); ++i)
            if (const QString name = inputs->GetCMYKProfileName(i); !name.isEmpty())
                c.cmykProfiles.append(name);
    }
    if (data) {
        const auto* info = dynamic_cast<const tintcore::CSpecialColorInfoEntry*>(
            data->GetProfileDataEntryFromList(kEntrySpecialColorInfo));
        const tintcore::CSpecialColorInfoData* records = info ? info->GetSpecialColorInfoData() : nullptr;
        // A missing record list ends the loop at once, and the first selection record found wins.
        for (int i = 0; records && i < records->GetCount(); ++i) {
            const CSpecialColorInfoDataEntry* record = records->GetAt(i);
            if (record && record->GetUsedType() == kSelectionRecord) {
                c.pSpecialInfo = record;
                break;
            }
        }
    }
    return c;
}

// ---- Building

CPrintSettingRules::CPrintSettingRules(const tagPrintSettingContext& context, const CPrintCondition& start)
    : m_context(context), m_remembered(start.m_port)
{
    // The image sizes and bases must be set before any row is built, because the scale limits and
    // size rows are computed from them. White and silver rows exclude each other through the
    // metallic flag; both groups use KEY_QUALITY, and a lookup by key returns just the first
    // match.
    m_dImageWidth = start.m_dImageWidth;
    m_dImageHeight = start.m_dImageHeight;
    // The base is cut to the two decimals that the input size text shows, so 210.129 counts as
    // 210.12 and the percentages agree with the figures on screen.
    m_dBaseScan = CutTwo(ToDisplay(m_dImageWidth));
    m_dBaseFeed = CutTwo(ToDisplay(m_dImageHeight));
    // A length of 0 stands for a roll, see GetMediumLengthMm. These sizes hold until SetMedium is
    // called again.
    if (m_context.bNotRZ_FLT)
        SetMedium(1870, 1050);
    else
        SetMedium(1200, 0);

    // The order of these calls is the order of the rows. The white rows have to follow the print
    // condition rows, since the priority row reads the selected pass when it is built.
    BuildLayoutRows(start);
    BuildPrintConditionRows(start);
    BuildLabelRow(start);
    if (m_context.bWhiteInkSet && m_context.nMode == 0 && !(m_context.nFlags & PRINT_METALLIC))
        BuildWhiteRows(start);
    if (m_context.nFlags & PRINT_METALLIC)
        BuildSilverRows(start);
    if (ShowsColorMatchingRows())
        BuildColorMatchingRows(start);
    // A calculation gets no target row, so GetSelectedRecord returns null there and the callers
    // must expect that.
    if (!IsCalculationMode())
        BuildOutputTargetRows(start);
}

CPrintSettingRules::~CPrintSettingRules() = default;

CSettingRow& CPrintSettingRules::Add(CSettingRow::Kind kind, int key, unsigned labelId)
{
    // Callers finish filling the returned row before they add the next one, so the reference never
    // has to survive growth of m_rows. Keep to that when adding rows.
    m_rows.emplace_back(kind, key, platform::LoadString(labelId));
    return m_rows.back();
}

void CPrintSettingRules::AddTitle(unsigned labelId)
{
    // All titles share one key, which is why FindRow skips them and GetKeys reports them as 0.
    Add(CSettingRow::ROW_TITLE, KEY_TITLE, labelId);
}

CSettingRow& CPrintSettingRules::AddDecimal(int key, unsigned labelId)
{
    // Only step, width and decimals are set here; the caller has to supply limits, unit and value.
    CSettingRow& row = Add(CSettingRow::ROW_DECIMAL, key, labelId);
    row.m_dStep = 1.0;
    row.m_nDecimals = 2;
    row.m_nWidth = 4;
    row.m_strStepTexts = ScaleStepTexts();
    return row;
}

void CPrintSettingRules::AddPercent(int key, unsigned labelId, int percent)
{
    CSettingRow& row = Add(CSettingRow::ROW_INTEGER, key, labelId);
    row.m_strUnit = QStringLiteral("%");
    row.m_nWidth = 3;
    row.m_dMin = 1;
    row.m_dMax = 100;
    row.m_dStep = 1;
    // A stored percentage outside the range is pulled in, so 0 becomes 1. For white ink the range
    // is stretched afterwards by OnSlotSettingChanged.
    row.m_dValue = std::clamp(percent, 1, 100);
}

int CPrintSettingRules::Model(int (CModelDataParamSingleton::*get)(const QString&) const, int fallback) const
{
    // Calls the given getter for the current model. The fallback applies only when there is no
    // model data at all; for an unlisted model the getter's own answer is returned.
    return m_context.pModels ? (m_context.pModels->*get)(m_context.strModelCode) : fallback;
}

bool CPrintSettingRules::ShowsScaleRows() const
{
    return (m_context.nFlags & (PRINT_SINGLE_IMAGE | PRINT_INK_LIMIT_CHART | PRINT_MULTI_INK_LIMIT)) != 0;
}

bool CPrintSettingRules::ShowsPrintConditionRows() const
{
    // The multi-ink limit print shows these rows under each install code, while a single image
    // loses them under CODE_RIP_ZEP.
    return ((m_context.nFlags & PRINT_SINGLE_IMAGE) &&
            m_context.nInstallCode != CAppParamSingleton::CODE_RIP_ZEP) ||
           (m_context.nFlags & PRINT_MULTI_INK_LIMIT);
}

bool CPrintSettingRules::ShowsColorMatchingRows() const
{
    if (!(m_context.nFlags & PRINT_SINGLE_IMAGE))
        return false;
    // A negative type means that there is no working entry to judge, so the completeness test
    // below does not apply.
    if (m_context.nEntryType < 0)
        return true;
    static constexpr int kTypes[] = {10, 20, 21, 23, 24, 25, 26};
    return m_context.bEntryComplete &&
           std::find(std::begin(kTypes), std::end(kTypes), m_context.nEntryType) != std::end(kTypes);
}

bool CPrintSettingRules::IsTovaMode() const
{
    if (!m_context.pOutputSetting || !m_context.pModels)
        return false;
    const QString tova = m_context.pModels->GetTOVARes(m_context.strModelCode);
    // The test for an empty resolution keeps a model without one from matching an empty mode key.
    return !tova.isEmpty() && m_context.pOutputSetting->GetModeKey() == tova;
}

void CPrintSettingRules::BuildLayoutRows(const CPrintCondition& start)
{
    AddTitle(2039);
    // The flags are compared as a whole, so a chart print that carries a further flag still gets
    // its rotation and position rows.
    const bool zepChart =
        m_context.nInstallCode == CAppParamSingleton::CODE_RIP_ZEP && m_context.nFlags == PRINT_CHART;
    if (ShowsScaleRows()) {
        m_dMinScale = MinScale(m_dImageWidth);
        m_dMaxScale = MaxScale(m_dImageWidth);
        // The earlier scale may come from an image of another width, so it is fitted into the
        // range of this one.
        const double scale = std::clamp(start.m_dScale, m_dMinScale, m_dMaxScale);
        CSettingRow& percent = AddDecimal(KEY_SCALE, 2040);
        percent.m_strUnit = QStringLiteral("%");
        percent.m_dMin = m_dMinScale;
        percent.m_dMax = m_dMaxScale;
        percent.m_dValue = scale;
        const double bases[] = {m_dBaseScan, m_dBaseFeed};
        const int keys[] = {KEY_SCALE_SCAN, KEY_SCALE_FEED};
        const unsigned labels[] = {2052, 2053};
        for (int i = 0; i < 2; ++i) {
            CSettingRow& size = AddDecimal(keys[i], labels[i]);
            size.m_strUnit = GetUnitText();
            // The limits are the base size at the smallest and largest scale. A base of 100 with a
            // range of 25.4 to 300 percent gives 25.4 to 300 in the display unit.
            size.m_dMin = bases[i] * m_dMinScale / 100.0;
            size.m_dMax = bases[i] * m_dMaxScale / 100.0;
            size.m_dValue = RoundTwo(bases[i] * scale / 100.0);
        }
    }
    const bool calculation = IsCalculationMode();
    // Where this row is left out, GetRotation answers 0 and the output sides are not swapped.
    if (!calculation && !zepChart && !((m_context.nFlags & PRINT_METALLIC) && m_context.bHiFi)) {
        CSettingRow& rotation = Add(CSettingRow::ROW_COMBO, KEY_ROTATION, 2000);
        rotation.AddChoice(platform::LoadString(2001), 0);
        for (int degrees : {90, 180, 270})
            rotation.AddChoice(platform::Format(platform::LoadString(IDS_DEGREES), {degrees}), degrees);
        rotation.SelectValue(start.m_nRotation);
    }
    if (!calculation) {
        CSettingRow& mirror = Add(CSettingRow::ROW_COMBO, KEY_MIRROR, 2005);
        mirror.AddChoice(platform::LoadString(2042), 0);
        mirror.AddChoice(platform::LoadString(2043), 1);
        mirror.SelectValue(start.m_bMirror ? 1 : 0);
    }
    if (!calculation && !zepChart) {
        // Positions start at the origin on every run.
        const int keys[] = {KEY_POSITION_SCAN, KEY_POSITION_FEED};
        const unsigned labels[] = {2008, 2009};
        for (int i = 0; i < 2; ++i) {
            CSettingRow& position = AddDecimal(keys[i], labels[i]);
            position.m_strUnit = GetUnitText();
            position.m_dMin = 0;
            // The limit is defined in millimetres and has to be converted, because the row holds
            // the display unit.
            position.m_dMax = ToDisplay(kPositionMaxMm);
            position.m_dValue = 0;
        }
    }
}

void CPrintSettingRules::BuildPrintConditionRows(const CPrintCondition&)
{
    if (!ShowsPrintConditionRows())
        return;
    AddTitle(2047);
    const CValueToStringSingleton* texts = CValueToStringSingleton::GetInstance();
    // A calculation skips pass, speed, direction and overprint and gets just the halftone row of
    // this group.
    if (!IsCalculationMode()) {
        CSettingRow& pass = Add(CSettingRow::ROW_COMBO, KEY_PASS, 2048);
        const bool tova = IsTovaMode();
        const int displayPass = tova ? Model(&CModelDataParamSingleton::GetDisplayPass, 0) : 0;
        if (m_context.pOutputSetting) {
            // In this mode each entry shows the model's display pass, but its value and record
            // stay those of the real pass. Code that needs the pass number must therefore read the
            // record and not the text.
            for (const auto& record : m_context.pOutputSetting->m_arrPasses)
                pass.AddChoice(QString::asprintf("%2d", tova ? displayPass : record->m_nPass),
                               record->m_nPass, record.get());
        }
        // The selection goes by text, so the format must equal that of the choices: pass 8 is
        // padded with a blank to two characters.
        pass.SelectText(QString::asprintf("%2d", m_context.nProfilePass));
        Add(CSettingRow::ROW_COMBO, KEY_HIGH_SPEED, 1110);
        Add(CSettingRow::ROW_COMBO, KEY_DIRECTION, 2049);
        // This has to follow both Add calls, because it finds the rows by key and fills the empty
        // speed row from the selected pass.
        OnPassChanged();
        // The direction row follows the pass record when it is first built, whatever the model.
        CSettingRow* direction = Row(KEY_DIRECTION);
        const CPassData* record = GetSelectedPass();
        // Capability and row value run in opposite directions here: capability 0 offers only value
        // 1, capability 1 only value 0, and any other number, as well as a missing record, offers
        // both.
        const int capability = record ? record->m_nDirection : 2;
        direction->ClearChoices();
        if (capability != 1)
            direction->AddChoice(texts->GetPrintDirectionString(1), 1);
        if (capability != 0)
            direction->AddChoice(texts->GetPrintDirectionString(0), 0);
        direction->SelectValue(m_context.nProfileDirection);

        CSettingRow& overprint = Add(CSettingRow::ROW_COMBO, KEY_OVERPRINT, 1111);
        const QString layer = platform::LoadString(IDS_LAYER);
        if (tova) {
            // The single entry carries the fixed value 2 whatever layer count it shows, and the
            // row is locked.
            overprint.AddChoice(
                platform::Format(QStringLiteral("%d%s"),
                                 {Model(&CModelDataParamSingleton::GetDisplayLayer, 0), layer}),
                2);
            overprint.SelectValue(2);
            overprint.m_bEnabled = false;
        } else {
            if (m_context.pOutputSetting) {
                // The row value is the 1-based position in the list, not the layer count. Counts
                // of 1, 2 and 4 get the values 1, 2 and 3.
                int key = 1;
                for (int value : m_context.pOutputSetting->m_arrOverprints)
                    overprint.AddChoice(platform::Format(QStringLiteral("%d%s"), {value, layer}), key++);
            }
            // A negative overprint in the profile selects the first entry.
            overprint.SelectValue(m_context.nProfileOverprint < 0 ? 1 : m_context.nProfileOverprint);
        }
    }
    CSettingRow& halftone = Add(CSettingRow::ROW_COMBO, KEY_HALFTONE, 1112);
    // The table has no count, so an empty text marks its end.
    for (int i = 0;; ++i) {
        int value = 0;
        const QString text =
            m_context.bV3 ? texts->GetHalfToneExAt(i, value) : texts->GetHalfToneAt(i, value);
        if (text.isEmpty())
            break;
        // For a V3 profile only two halftones are offered, recognised by their text. The others
        // are passed over without ending the loop, as an allowed one may still follow.
        if (m_context.bV3 && text != platform::LoadString(1171) && text != platform::LoadString(1185))
            continue;
        halftone.AddChoice(text, value);
    }
    halftone.SelectValue(m_context.nProfileHalftone);
    // With a single choice there is nothing to decide, so the row is locked.
    halftone.m_bEnabled = halftone.m_choices.size() != 1;
}

void CPrintSettingRules::BuildLabelRow(const CPrintCondition& start)
{
    if (m_context.nInstallCode == CAppParamSingleton::CODE_RIP_ZEP || IsCalculationMode())
        return;
    // The title is added only when BuildPrintConditionRows has not already done so; otherwise it
    // would appear twice.
    if ((m_context.nFlags & PRINT_CHART) && !ShowsPrintConditionRows())
        AddTitle(2047);
    CSettingRow& label = Add(CSettingRow::ROW_COMBO, KEY_LABEL, 2046);
    for (int size = 0; size < 4; ++size)
        label.AddChoice(platform::LoadString(2029 + unsigned(size)), size);
    label.SelectValue(start.m_nLabelSize);
}

void CPrintSettingRules::BuildWhiteRows(const CPrintCondition& start)
{
    const int setting = m_context.nWhiteSetting;
    AddTitle(2045);
    CSettingRow& method = Add(CSettingRow::ROW_COMBO, KEY_WHITE_METHOD, 2050);
    for (int value = 0; value < 3; ++value)
        method.AddChoice(platform::LoadString(2025 + unsigned(value)), value);
    method.SelectValue(start.m_nLayerOrder);

    // The row starts with a maximum of 100, and that is the old maximum which OnSlotSettingChanged
    // is told a few lines below.
    AddPercent(KEY_WHITE_DENSITY, 2051, start.m_nWhiteDensity);

    Add(CSettingRow::ROW_COMBO, KEY_SLOT_SETTING, 2055);
    FillSlotChoices(start.m_nSlotSetting);
    // Stretches the stored percentage to the range of the chosen slots. A stored 75 with a maximum
    // of 200 becomes 150, which the output step turns back into 75.
    OnSlotSettingChanged(100);

    const bool colorReverse = m_context.pModels && m_context.pModels->HasColorReverseInksetID(
                                                       m_context.strModelCode, m_context.strInkSetCode);
    // The output step repeats the mask limit and colour-reverse conditions before its firmware
    // check, so a change here usually needs the same change there.
    if ((setting & SLOT_WHITE) && Model(&CModelDataParamSingleton::GetMskLimit, 0) > 0 && colorReverse) {
        CSettingRow& priority = Add(CSettingRow::ROW_COMBO, KEY_PRIORITY, 2084);
        priority.AddChoice(platform::LoadString(2085), 0);
        priority.AddChoice(platform::LoadString(2086), 1);
        priority.SelectValue(start.m_nPriority);
        // The pass row was filled before this row existed, so its enabled state has to be worked
        // out once here.
        UpdatePriorityRow();
    }
    if (setting & 0xFF00) {
        CSettingRow& quality = Add(CSettingRow::ROW_COMBO, KEY_QUALITY, 2080);
        // Each bit of the white setting allows one quality level: 0x500 offers levels 0 and 2 but
        // not 1.
        const int bits[] = {0x100, 0x200, 0x400};
        for (int level = 0; level < 3; ++level)
            if (setting & bits[level])
                quality.AddChoice(platform::LoadString(2081 + unsigned(level)), level);
        quality.SelectValue(start.m_nQuality);
        quality.m_bEnabled = quality.m_choices.size() > 1;
        // A recommended level found in the stored selection takes precedence over the quality of
        // the earlier print.
        UpdateWhiteQuality();
    }
    // Without model data the version reads as -1, so the high-density row is not built.
    if (Model(&CModelDataParamSingleton::GetCmdVer, -1) == 5 && m_context.pInkSet) {
        const CSpecialColorsetData* set =
            m_context.pInkSet->FindSpecialColorSet(Model(&CModelDataParamSingleton::GetWhiteInkSetCode, 0));
        if (set && set->m_nHighConcentration == 1) {
            CSettingRow& high = Add(CSettingRow::ROW_COMBO, KEY_HIGH_DENSITY, 2087);
            high.AddChoice(platform::LoadString(2089), 0);
            high.AddChoice(platform::LoadString(2088), 1);
            high.SelectValue(start.m_nHighDensity);
        }
    }
}

void CPrintSettingRules::BuildSilverRows(const CPrintCondition& start)
{
    AddTitle(2094);
    CSettingRow& method = Add(CSettingRow::ROW_COMBO, KEY_SILVER_METHOD, 2095);
    // An entry of this type has no colour part to combine with, so the area and density rows are
    // omitted and other methods are offered.
    const bool silverOnly = m_context.nEntryType == kEntrySpecialColorInfo;
    if (silverOnly && (m_context.nFlags & PRINT_CHART)) {
        method.AddChoice(platform::LoadString(2101), 4);
    } else if (silverOnly && (m_context.nFlags & PRINT_SINGLE_IMAGE)) {
        // The values do not follow the order of the entries, so this row has to be selected by
        // value and not by position.
        method.AddChoice(platform::LoadString(2101), 4);
        method.AddChoice(platform::LoadString(2102), 1);
        method.AddChoice(platform::LoadString(2103), 2);
        method.AddChoice(platform::LoadString(2104), 3);
    } else if (!silverOnly) {
        method.AddChoice(platform::LoadString(2096), 5);
    }
    method.SelectValue(start.m_nSpecialInkKind);
    if (!silverOnly) {
        CSettingRow& area = Add(CSettingRow::ROW_COMBO, KEY_PRINT_AREA, 2098);
        area.AddChoice(platform::LoadString(2105), 1);
        area.AddChoice(platform::LoadString(2106), 2);
        area.SelectValue(start.m_nPrintArea);
        AddPercent(KEY_SILVER_DENSITY, 2099, start.m_nSilverDensity);
    }
    CSettingRow& quality = Add(CSettingRow::ROW_COMBO, KEY_QUALITY, 2080);
    for (int level = 0; level < 3; ++level)
        quality.AddChoice(platform::LoadString(2081 + unsigned(level)), level);
    quality.SelectValue(start.m_nQuality);
    // The silver lookup uses method code 201, the white setting as its set code and the silver ink
    // as its only code.
    if (HasStoredSpecialInfo()) {
        const int level = LookUpRecommendLevel(m_context.pSpecialInfo, PrintMethodCode(5),
                                               m_context.nWhiteSetting, {kSilverInk});
        // Stored levels count from 1 and the row from 0, so a stored 2 selects value 1. A result
        // of -1 means no match and keeps the earlier quality.
        if (level >= 0)
            quality.SelectValue(level - 1);
    }
}

void CPrintSettingRules::BuildColorMatchingRows(const CPrintCondition& start)
{
    AddTitle(2014);
    // A profile made by the profiler has its own default input profiles and its own rendering
    // intent.
    const bool i1 = m_context.nEntryType == kEntryIcm && m_context.bI1Profile;
    const CModelDataParamSingleton* models = m_context.pModels;
    const QString& model = m_context.strModelCode;
    const QString defaultRgb = !models ? QString()
                               : i1    ? models->Geti1InputRGB(model)
                                       : models->GetInputRGB(model);
    const QString defaultCmyk = !models ? QString()
                                : i1    ? models->Geti1InputCMYK(model)
                                        : models->GetInputCMYK(model);
    // After an earlier colour-matched print the profiles are found again by full path; on a first
    // print the model's default is found by file name.
    const bool earlier = start.m_bColorMatching;
    auto fill = [&](int key, unsigned label, const QStringList& paths, const QString& chosen,
                    const QString& fallback) {
        CSettingRow& row = Add(CSettingRow::ROW_COMBO, key, label);
        // Holds the position plus one, so 0 can mean that nothing has matched yet. The first match
        // is kept, and without a match the first profile is taken.
        int selected = 0;
        for (int i = 0; i < paths.size(); ++i) {
            const QString name = CInputProfileDataSingleton::GetProfileFileName(paths[i]);
            row.AddChoice(name, i);
            if (earlier ? paths[i] == chosen : name == fallback)
                selected = selected ? selected : i + 1;
        }
        row.SelectValue(selected ? selected - 1 : 0);
    };
    fill(KEY_RGB_PROFILE, 2021, m_context.rgbProfiles, start.m_strRGBProfile, defaultRgb);
    fill(KEY_CMYK_PROFILE, 2022, m_context.cmykProfiles, start.m_strCMYKProfile, defaultCmyk);

    CSettingRow& intent = Add(CSettingRow::ROW_COMBO, KEY_RENDERING_INTENT, 2023);
    for (int value = 0; value <= 5; ++value)
        intent.AddChoice(platform::LoadString(2015 + unsigned(value)), value);
    // The profiler's intent is only a starting value and must not replace what an earlier
    // colour-matched print used.
    if (i1 && !earlier && models)
        intent.SelectValue(models->Geti1RenderingIntent(model));
    else
        intent.SelectValue(start.m_nRenderingIntent);

    // Without this row the output step uses its default depth, 16 for V3 and 8 otherwise.
    if (m_context.bV3 && !m_context.bHiFi) {
        CSettingRow& depth = Add(CSettingRow::ROW_COMBO, KEY_BIT_DEPTH, 1115);
        const CValueToStringSingleton* texts = CValueToStringSingleton::GetInstance();
        for (int i = 0;; ++i) {
            int value = 0;
            const QString text = texts->GetBitDepthAt(i, value);
            if (text.isEmpty())
                break;
            depth.AddChoice(text, value);
        }
        depth.SelectValue(m_context.nCurveBitDepth);
    }
}

void CPrintSettingRules::BuildOutputTargetRows(const CPrintCondition&)
{
    AddTitle(1124);
    Add(CSettingRow::ROW_COMBO, KEY_OUTPUT_TARGET, 1124);
    // Lists the file port alone until the search delivers printers.
    SetPrinters({});
    // SetPrinters has just set this flag. Clearing it keeps the first real list from remembering
    // the file port as the operator's choice.
    m_bPrintersListed = false;
}

// ---- Rows

const CSettingRow* CPrintSettingRules::FindRow(int key) const
{
    // Returns the first row with this key, so a key should occur once among the rows that are not
    // titles.
    for (const CSettingRow& row : m_rows)
        if (row.m_nKind != CSettingRow::ROW_TITLE && row.m_nKey == key)
            return &row;
    return nullptr;
}

CSettingRow* CPrintSettingRules::Row(int key)
{
    // The cast is allowed because this method runs only on a non-const object.
    return const_cast<CSettingRow*>(FindRow(key));
}

std::vector<int> CPrintSettingRules::GetKeys() const
{
    std::vector<int> keys;
    for (const CSettingRow& row : m_rows)
        keys.push_back(row.m_nKind == CSettingRow::ROW_TITLE ? 0 : row.m_nKey);
    return keys;
}

int CPrintSettingRules::GetValue(int key, int fallback) const
{
    const CSettingRow* row = FindRow(key);
    return row ? row->GetSelectedValue(fallback) : fallback;
}

double CPrintSettingRules::GetNumber(int key, double fallback) const
{
    const CSettingRow* row = FindRow(key);
    return row ? row->m_dValue : fallback;
}

const CPassData* CPrintSettingRules::GetSelectedPass() const
{
    const CSettingRow* row = FindRow(KEY_PASS);
    // The cast holds because the choices of the pass row are built with pass records as their
    // data.
    return row ? static_cast<const CPassData*>(row->GetSelectedData()) : nullptr;
}

void CPrintSettingRules::ChooseEntry(int key, int index)
{
    CSettingRow* row = Row(key);
    // Unknown keys, rows that are not combos and positions outside the list are ignored without a
    // change.
    if (!row || row->m_nKind != CSettingRow::ROW_COMBO || index < 0 || index >= int(row->m_choices.size()))
        return;
    // The maximum has to be read before OnSlotSettingChanged replaces it, as the density is scaled
    // from the old range to the new one.
    const double oldDensityMax =
        key == KEY_SLOT_SETTING && Row(KEY_WHITE_DENSITY) ? Row(KEY_WHITE_DENSITY)->m_dMax : 100;
    row->m_nSelected = index;
    switch (key) {
    case KEY_PASS:
        OnPassChanged();
        break;
    case KEY_WHITE_METHOD:
        OnWhiteMethodChanged();
        break;
    case KEY_SLOT_SETTING:
        OnSlotSettingChanged(oldDensityMax);
        // The inks of the slots are part of the search for the recommended quality, so a new slot
        // setting calls for a new lookup.
        UpdateWhiteQuality();
        break;
    default:
        break;
    }
}

void CPrintSettingRules::ChooseValue(int key, int value)
{
    const CSettingRow* row = FindRow(key);
    if (!row)
        return;
    for (size_t i = 0; i < row->m_choices.size(); ++i)
        if (row->m_choices[i].nValue == value)
            return ChooseEntry(key, int(i));
}

void CPrintSettingRules::SetNumber(int key, double value)
{
    CSettingRow* row = Row(key);
    // NaN has to be stopped here, because std::clamp would pass it through into the row.
    if (!row || (row->m_nKind != CSettingRow::ROW_DECIMAL && row->m_nKind != CSettingRow::ROW_INTEGER) ||
        !std::isfinite(value))
        return;
    switch (key) {
    case KEY_SCALE:
        row->m_dValue = std::clamp(value, m_dMinScale, m_dMaxScale);
        OnScaleChanged();
        break;
    case KEY_SCALE_SCAN:
    case KEY_SCALE_FEED:
        // The typed size is stored as it is; OnSizeChanged rounds it, raises it to the minimum and
        // derives the percentage from it.
        row->m_dValue = value;
        OnSizeChanged(key);
        break;
    default:
        row->m_dValue = std::clamp(value, row->m_dMin, row->m_dMax);
        // Rounding comes after the clamp, which stays within the limits because integer rows have
        // whole limits.
        if (row->m_nKind == CSettingRow::ROW_INTEGER)
            row->m_dValue = std::round(row->m_dValue);
        break;
    }
}

// ---- Scale

double CPrintSettingRules::MaxScale(double widthMm)
{
    // The second term is the scale at which the width reaches 2500 mm: an image 1000 mm wide may
    // go to 250 percent, one 500 mm wide stops at 300. The width test also prevents a division by
    // zero.
    return widthMm > 0 ? std::min(300.0, 250000.0 / widthMm) : 300.0;
}

double CPrintSettingRules::MinScale(double widthMm)
{
    // The second term is the scale at which the width shrinks to 25.4 mm, so an image 100 mm wide
    // may go down to 25.4 percent. Very wide images stop at 1 percent.
    return widthMm > 0 ? std::max(1.0, 2540.0 / widthMm) : 1.0;
}

double CPrintSettingRules::RoundTwo(double value)
{
    // Rounds halves upward: 12.346 becomes 1234.6, then 1235 after adding 0.5 and flooring, and
    // finally 12.35.
    return std::floor(value * 100.0 + 0.5) / 100.0;
}

double CPrintSettingRules::CutTwo(double value)
{
    // Drops the further decimals toward zero, so 12.349 becomes 12.34 where RoundTwo would give
    // 12.35.
    return std::trunc(value * 100.0) / 100.0;
}

void CPrintSettingRules::OnScaleChanged()
{
    // Writes both sizes directly into their rows. Calling SetNumber instead would lead to
    // OnSizeChanged, which would recompute the percentage from the rounded sizes.
    const double scale = GetScale();
    if (CSettingRow* scan = Row(KEY_SCALE_SCAN))
        scan->m_dValue = RoundTwo(m_dBaseScan * scale / 100.0);
    if (CSettingRow* feed = Row(KEY_SCALE_FEED))
        feed->m_dValue = RoundTwo(m_dBaseFeed * scale / 100.0);
}

// Derives the scale from one typed side and then the other side from the scale. With bases 210 and
// 297, typing 105 for the scan side gives 105000 * 100 / 210000 = 50 percent, and the feed side
// becomes 148.5. The caller has to make sure that the row for the key exists.
void CPrintSettingRules::OnSizeChanged(int key)
{
    CSettingRow* size = Row(key);
    CSettingRow* percent = Row(KEY_SCALE);
    const bool scan = key == KEY_SCALE_SCAN;
    const double base = scan ? m_dBaseScan : m_dBaseFeed;
    const double value = RoundTwo(std::max(size->m_dValue, size->m_dMin));
    size->m_dValue = value;
    const long long baseMilli = static_cast<long long>(base * 1000.0);
    // An image side of 0 has no usable scale, and the division below would fail.
    if (!percent || baseMilli <= 0)
        return;
    const long long valueMilli = std::llround(value * 1000.0);
    // The percentage is not rounded, so that computing back from it gives the typed size again.
    percent->m_dValue = double(valueMilli) * 100.0 / double(baseMilli);
    if (CSettingRow* other = Row(scan ? KEY_SCALE_FEED : KEY_SCALE_SCAN))
        other->m_dValue = RoundTwo((scan ? m_dBaseFeed : m_dBaseScan) * percent->m_dValue / 100.0);
}

double CPrintSettingRules::GetScale() const
{
    // Prints without scale rows, such as plain charts, run at 100 percent.
    return GetNumber(KEY_SCALE, 100.0);
}

int CPrintSettingRules::GetRotation() const
{
    return GetValue(KEY_ROTATION, 0);
}

bool CPrintSettingRules::GetMirror() const
{
    return GetValue(KEY_MIRROR, 0) == 1;
}

double CPrintSettingRules::GetPositionScanMm() const
{
    // The row holds inches or millimetres, depending on the unit option, so it is converted before
    // anyone compares it with the medium.
    return ToMm(GetNumber(KEY_POSITION_SCAN, 0));
}

double CPrintSettingRules::GetPositionFeedMm() const
{
    return ToMm(GetNumber(KEY_POSITION_FEED, 0));
}

double CPrintSettingRules::GetOutputWidthMm() const
{
    const int rotation = GetRotation();
    // A quarter turn swaps the sides. The exact image size is used here, not the base that was cut
    // to two decimals.
    const double side = rotation == 90 || rotation == 270 ? m_dImageHeight : m_dImageWidth;
    return side * GetScale() / 100.0;
}

double CPrintSettingRules::GetOutputHeightMm() const
{
    const int rotation = GetRotation();
    const double side = rotation == 90 || rotation == 270 ? m_dImageWidth : m_dImageHeight;
    return side * GetScale() / 100.0;
}

// ---- Pass

int CPrintSettingRules::PassPerHeadRatio(int pass, int feedResolution, int headResolution)
{
    // An unlisted model has no head resolution, and a feed finer than the head gives an
    // integer ratio of 0: either would divide by zero.
    int ratio = headResolution > 0 ? feedResolution / headResolution : 1;
    if (ratio < 1)
        ratio = 1;
    // Pass 8 with feed resolution 720 and head resolution 360 gives a ratio of 2 and a result of
    // 4. Both divisions drop the remainder.
    return pass / ratio;
}

void CPrintSettingRules::OnPassChanged()
{
    const CValueToStringSingleton* texts = CValueToStringSingleton::GetInstance();
    const CPassData* record = GetSelectedPass();
    if (CSettingRow* speed = Row(KEY_HIGH_SPEED)) {
        // The value -2 marks a row without an earlier selection, so a freshly added row goes on to
        // the profile's setting.
        const int old = speed->m_nSelected >= 0 ? speed->GetSelectedValue() : -2;
        const int capability = record ? record->m_nHighSpeed : 2;
        speed->ClearChoices();
        // Here capability and value agree: 0 offers only value 0, 1 only value 1, anything else
        // both.
        if (capability != 1)
            speed->AddChoice(texts->GetOnOffString(0), 0);
        if (capability != 0)
            speed->AddChoice(texts->GetOnOffString(1), 1);
        speed->m_bEnabled = capability != 0 && capability != 1;
        // The operator's choice survives a change of pass when the new pass still offers it;
        // otherwise the profile's setting returns.
        if (!speed->HasValue(old) || !speed->SelectValue(old))
            speed->SelectValue(m_context.nProfileHighSpeed);
    }
    CSettingRow* direction = Row(KEY_DIRECTION);
    // Only models with this bit let the direction follow the pass. For the others the list made
    // while building stays, whichever pass is chosen later.
    if (direction && (Model(&CModelDataParamSingleton::GetPrintDirection, 0) & 0x100)) {
        const int old = direction->m_nSelected >= 0 ? direction->GetSelectedValue() : -2;
        const int capability = record ? record->m_nDirection : 2;
        direction->ClearChoices();
        if (capability != 1)
            direction->AddChoice(texts->GetPrintDirectionString(1), 1);
        if (capability != 0)
            direction->AddChoice(texts->GetPrintDirectionString(0), 0);
        if (!direction->HasValue(old) || !direction->SelectValue(old))
            direction->SelectValue(m_context.nProfileDirection);
    }
    // The passes per head have changed with the pass, and the priority row is enabled according to
    // them.
    UpdatePriorityRow();
}

void CPrintSettingRules::UpdatePriorityRow()
{
    CSettingRow* priority = Row(KEY_PRIORITY);
    if (!priority)
        return;
    const CPassData* record = GetSelectedPass();
    // Without a pass row, as in a calculation, the pass of the profile decides.
    const int pass = record ? record->m_nPass : m_context.nProfilePass;
    // Where one pass per head covers the feed, colours and special colours cannot share it.
    const int quotient =
        PassPerHeadRatio(pass, m_context.nFeedResolution, Model(&CModelDataParamSingleton::GetHeadRes, 0));
    // Pass 4 at a ratio of 4 gives 1 and disables the row. Its selected value is kept, and the
    // output step still reads it.
    priority->m_bEnabled = quotient != 1;
}

// ---- White ink

std::vector<int> CPrintSettingRules::SpecialInkCodes(int slotSetting)
{
    // The order of this table is the order of the returned codes, and LookUpRecommendLevel
    // compares them position by position. Reordering the entries could stop stored selections from
    // matching. Lettered and numbered special slots share their codes.
    static constexpr std::pair<int, int> kCodes[] = {
        {SLOT_WHITE, 15},     {SLOT_SPECIAL_A, 131}, {SLOT_SPECIAL_B, 133}, {SLOT_SPECIAL_C, 134},
        {SLOT_SPECIAL1, 131}, {SLOT_SPECIAL2, 133},  {SLOT_SPECIAL3, 134},
    };
    std::vector<int> codes;
    for (const auto& [bit, code] : kCodes)
        if (slotSetting & bit)
            codes.push_back(code);
    return codes;
}

void CPrintSettingRules::FillSlotChoices(int current)
{
    CSettingRow* slotRow = Row(KEY_SLOT_SETTING);
    // The white setting tells which slots are filled, and the choices are the ways to use them.
    // White is tested first, so the numbered special slots are considered only for a setting
    // without white.
    const int setting = m_context.nWhiteSetting;
    slotRow->ClearChoices();
    int fallback = 0;
    auto add = [&](unsigned text, int value) { slotRow->AddChoice(platform::LoadString(text), value); };
    if (setting & SLOT_WHITE) {
        fallback = SLOT_WHITE;
        add(2056, SLOT_WHITE);
        // Further slots count only as all three together or as the first alone; any other mix
        // leaves plain white as the sole choice.
        const int further = setting & (SLOT_SPECIAL_A | SLOT_SPECIAL_B | SLOT_SPECIAL_C);
        if (further == (SLOT_SPECIAL_A | SLOT_SPECIAL_B | SLOT_SPECIAL_C)) {
            add(2063, SLOT_WHITE_SPECIAL1);
            add(2064, SLOT_WHITE_X4);
        } else if (further == SLOT_SPECIAL_A) {
            add(2057, SLOT_SPECIAL_A);
            add(2063, SLOT_WHITE_SPECIAL1);
        }
    } else if ((setting & SLOT_SPECIAL12) == SLOT_SPECIAL12) {
        // The fallback is the first special ink on its own, although the pair stands first in the
        // list.
        fallback = SLOT_SPECIAL1;
        add(2059, SLOT_SPECIAL12);
        add(2057, SLOT_SPECIAL1);
        add(2058, SLOT_SPECIAL2);
    } else if (setting & SLOT_SPECIAL1) {
        fallback = SLOT_SPECIAL1;
        add(2057, SLOT_SPECIAL1);
    } else if (setting & SLOT_SPECIAL2) {
        fallback = SLOT_SPECIAL2;
        add(2058, SLOT_SPECIAL2);
    }
    // SelectValue reports false when the setting of the earlier print is not offered for this ink
    // set.
    if (!slotRow->SelectValue(current))
        slotRow->SelectValue(fallback);
}

void CPrintSettingRules::OnSlotSettingChanged(double oldMax)
{
    // Keeps the density at the same share of its range when the maximum changes: 50 of 100 becomes
    // 100 of 200, and going back gives 50 again.
    CSettingRow* density = Row(KEY_WHITE_DENSITY);
    if (!density)
        return;
    const int max = DensityMaximum(GetValue(KEY_SLOT_SETTING, 0));
    const double scaled = oldMax > 0 ? density->m_dValue * max / oldMax : density->m_dValue;
    // One percent of the new maximum is both the smallest value and the step, so a maximum of 400
    // starts at 4 and moves by 4.
    density->m_dMin = max / 100;
    density->m_dMax = max;
    density->m_dStep = max / 100;
    density->m_dValue = std::clamp(std::round(scaled), density->m_dMin, density->m_dMax);
}

// Overwrites the mirror row on each method change: method 2 selects 1, the others select 0. Only
// ChooseEntry leads here, so building the rows keeps the mirror value of the earlier print.
void CPrintSettingRules::OnWhiteMethodChanged()
{
    // White printed over the colours is seen through the medium: the image is mirrored.
    if (CSettingRow* mirror = Row(KEY_MIRROR))
        mirror->SelectValue(GetValue(KEY_WHITE_METHOD, 0) == 2 ? 1 : 0);
    UpdateWhiteQuality();
}

void CPrintSettingRules::UpdateWhiteQuality()
{
    CSettingRow* quality = Row(KEY_QUALITY);
    if (!quality)
        return;
    if (!HasStoredSpecialInfo())
        return;
    // The recommendation depends on method, white ink set and slot inks, so this has to run after
    // a change to the method or the slots.
    const int method = GetValue(KEY_WHITE_METHOD, 0);
    const int level = LookUpRecommendLevel(m_context.pSpecialInfo, PrintMethodCode(method),
                                           Model(&CModelDataParamSingleton::GetWhiteInkSetCode, 0),
                                           SpecialInkCodes(GetValue(KEY_SLOT_SETTING, 0)));
    // Method 0 always takes level 0 once a pattern has matched. Other methods take the stored
    // level less one, as the row counts from 0.
    if (level >= 0)
        quality->SelectValue(method == 0 ? 0 : level - 1);
}

bool CPrintSettingRules::HasStoredSpecialInfo() const
{
    const QString& model = m_context.strModelCode;
    // Asks the model data only. The profile may still lack the record itself, which
    // LookUpRecommendLevel answers with -1.
    for (int i = 0; m_context.pModels && i < m_context.pModels->GetSpecialColorInfoCount(model); ++i)
        if (m_context.pModels->GetSpecialColorInfoID(i, model) == kSpecialInfoStored)
            return true;
    return false;
}

// Searches the record for the pattern with the given method, set and ink codes and returns its
// level, or -1. Group 0 holds 4 header values and then the patterns, with the method at offset 2,
// the set at 3 and the codes from 5. Group 1 holds 10 values per pattern, with the level at offset
// 2. With 3 codes the stride is 15, so pattern 1 starts at 19, has its method at 21, its codes at
// 24 to 26 and its level at index 12 of group 1.
int CPrintSettingRules::LookUpRecommendLevel(const CSpecialColorInfoDataEntry* record, int methodCode,
                                             int setCode, const std::vector<int>& codes)
{
    if (!record)
        return -1;
    long codeCount = 0;
    // A pattern with fewer code places than inks asked for can never match, and a negative count
    // would spoil the stride.
    if (!record->GetParameter(kFirstCodeCount, 0, codeCount) || codeCount < 0 ||
        codeCount < long(codes.size()))
        return -1;
    const long stride = codeCount + kPatternValues;
    // Indexes are computed as long, and the range check keeps a huge code count from being cut to
    // a wrong int.
    auto value = [record](long index, int group, long& out) {
        return index >= 0 && index <= INT32_MAX && record->GetParameter(int(index), group, out);
    };
    for (long p = 0; p < record->GetPatternCount(); ++p) {
        const long base = kHeaderValues + p * stride;
        long method = 0, set = 0;
        // An unreadable pattern head means the record ends too early, so the search stops instead
        // of trying later patterns.
        if (!value(base + 2, 0, method) || !value(base + 3, 0, set))
            return -1;
        if (method != methodCode || set != setCode)
            continue;
        bool same = true;
        for (long k = 0; same && k < codeCount; ++k) {
            long code = 0;
            // Places beyond the requested codes must hold 0. With 3 places, a search for 15 alone
            // matches 15, 0, 0 but not 15, 131, 0.
            same = value(base + 5 + k, 0, code) && code == (k < long(codes.size()) ? codes[size_t(k)] : 0);
        }
        long level = 0;
        if (same && value(p * kGroup1Values + 2, 1, level))
            return int(level);
    }
    return -1;
}

// ---- Output target

std::vector<int> CPrintSettingRules::GetSearchPortKinds() const
{
    std::vector<int> kinds;
    // The fallback of -1 differs from 0, so without model data each of these port kinds is
    // searched.
    if (Model(&CModelDataParamSingleton::GetPort_1394, -1) != 0)
        kinds.push_back(CPrinterPortInfo::PORT_1394);
    if (Model(&CModelDataParamSingleton::GetPort_USB2, -1) != 0)
        kinds.push_back(CPrinterPortInfo::PORT_USB2);
    if (Model(&CModelDataParamSingleton::GetPort_Ether, -1) != 0)
        kinds.push_back(CPrinterPortInfo::PORT_ETHER);
    return kinds;
}

void CPrintSettingRules::SetPrinters(const QList<CPrinterPortInfo>& printers)
{
    CSettingRow* target = Row(KEY_OUTPUT_TARGET);
    if (!target)
        return;
    // The file port alone, shown while the printers are searched, is no choice of the operator's.
    if (const CPrinterPortInfo* selected = GetSelectedRecord(); selected && m_bPrintersListed)
        m_remembered = *selected;
    // The selected record had to be copied to m_remembered before this point, because clearing
    // m_printers destroys it.
    m_bPrintersListed = true;
    // The choices point at the records, so they are cleared before the records are.
    target->ClearChoices();
    m_printers.clear();
    for (const CPrinterPortInfo& printer : printers)
        m_printers.push_back(std::make_unique<CPrinterPortInfo>(printer));
    auto file = std::make_unique<CPrinterPortInfo>();
    file->m_nPortKind = CPrinterPortInfo::PORT_FILE;
    // The file port is appended to every list, so there is always at least one target to select.
    m_printers.push_back(std::move(file));
    const QString format = platform::LoadString(IDS_PRINTER_ENTRY);
    int selected = 0;
    for (size_t i = 0; i < m_printers.size(); ++i) {
        const CPrinterPortInfo& record = *m_printers[i];
        QString text;
        if (record.m_nPortKind == CPrinterPortInfo::PORT_FILE)
            text = platform::LoadString(
                m_context.nInstallCode == CAppParamSingleton::CODE_RIP_ZEP ? IDS_ZEP_PORT : IDS_FILE_PORT);
        else
            text = platform::Format(format, {record.GetModelName(), record.GetPrinterName()});
        target->AddChoice(text, record.m_nPortKind, &record);
        // A printer is recognised by port kind and status path together. The position is kept plus
        // one, so 0 means that the remembered printer is not in the list.
        if (!selected && record.m_nPortKind == m_remembered.m_nPortKind &&
            record.GetStatusPath() == m_remembered.GetStatusPath())
            selected = int(i) + 1;
    }
    // The position is set directly, because several printers can share a port kind and a selection
    // by value could not tell them apart. Without a match the first entry is taken.
    target->m_nSelected = selected ? selected - 1 : 0;
}

const CPrinterPortInfo* CPrintSettingRules::GetSelectedRecord() const
{
    const CSettingRow* target = FindRow(KEY_OUTPUT_TARGET);
    // The pointer belongs to m_printers and becomes invalid with the next SetPrinters call.
    return target ? static_cast<const CPrinterPortInfo*>(target->GetSelectedData()) : nullptr;
}

bool CPrintSettingRules::IsGetMediaSizeEnabled() const
{
    const CPrinterPortInfo* record = GetSelectedRecord();
    // Only port kinds numbered above the file port can be asked for their medium, so the numbering
    // of these constants matters.
    return !IsCalculationMode() && record && record->m_nPortKind > CPrinterPortInfo::PORT_FILE;
}

// ---- Medium and sizes

void CPrintSettingRules::SetMedium(double widthMm, double lengthMm)
{
    m_dMediumWidth = widthMm;
    m_dMediumLength = lengthMm;
}

double CPrintSettingRules::GetMediumLengthMm() const
{
    // A roll is stored with length 0 and reported as kRollLength, so the fit check can compare it
    // like a sheet. With a width of 0 as well, no medium is known and the length stays 0.
    return m_dMediumLength == 0 && m_dMediumWidth > 0 ? kRollLength : m_dMediumLength;
}

double CPrintSettingRules::ToDisplay(double mm) const
{
    // ToMm must remain the exact inverse, since positions go into the rows through one and come
    // back through the other.
    return m_context.bInch ? mm / kMmPerInch : mm;
}

double CPrintSettingRules::ToMm(double display) const
{
    return m_context.bInch ? display * kMmPerInch : display;
}

QString CPrintSettingRules::GetUnitText() const
{
    return platform::LoadString(m_context.bInch ? IDS_INCH : IDS_MM);
}

QString CPrintSettingRules::SizeText(double mm, const char* format) const
{
    // The format has to take exactly one double, which is the size after conversion to the display
    // unit.
    return QString::asprintf(format, ToDisplay(mm));
}

QString CPrintSettingRules::GetMediumWidthText() const
{
    return SizeText(m_dMediumWidth, "%4.1f");
}

QString CPrintSettingRules::GetMediumLengthText() const
{
    const double length = GetMediumLengthMm();
    // The comparison also catches a sheet as long as kRollLength, which is then shown as a roll.
    return length >= kRollLength ? platform::LoadString(IDS_ROLL) : SizeText(length, "%4.1f");
}

QString CPrintSettingRules::GetInputScanText() const
{
    // The base is already in the display unit, so SizeText would convert it a second time.
    return QString::asprintf("%4.2f", m_dBaseScan);
}

QString CPrintSettingRules::GetInputFeedText() const
{
    return QString::asprintf("%4.2f", m_dBaseFeed);
}

QString CPrintSettingRules::GetOutputScanText() const
{
    // Shows the side after rotation and scaling, so the text can change with either of those rows.
    return SizeText(GetOutputWidthMm(), "%4.2f");
}

QString CPrintSettingRules::GetOutputFeedText() const
{
    return SizeText(GetOutputHeightMm(), "%4.2f");
}
