/*
 * Fills the printer block of the RIP settings record from the print condition, the profile and the
 * model data. FillPrinterSettings zeroes the block, writes the fields common to both layouts, then
 * takes the older or the newer layout by command version and ends with the pass-mask inks. The
 * static Decide and Get functions work out values from their arguments, and the Fill methods
 * gather those inputs and write the results. Some steps read mask and band fields back from the
 * record without setting them here, so these must be filled beforehand. The print condition is
 * changed too: a feed direction of 1 sets its reverse flag.
 */
#include "printing/rip/RipPrinterSettings.h"

#include "conditions/records/DpiData.h"
#include "conditions/records/InkSetData.h"
#include "conditions/records/PrintData.h"
#include "conditions/store/OutPutConditionDataSingleton.h"
#include "foundation/settings/ModelDataParamSingleton.h"
#include "platform/MessageBox.h"
#include "printing/condition/PrintCondition.h"
#include "printing/rip/RipSettingsRecord.h"
#include "printing/rip/RipTables.h"
#include "profile/condition/ProfileCondition.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

using namespace ktxrip;

namespace {

// Large-parameter ids of a UV lamp; bounds of what the profile's UV values may claim.
constexpr int kUVLampIds[] = {1, 2};
constexpr int kMaxUVValues = 4096;
constexpr int kMaxUVSplits = 64;
// Value choices of one heater looked at.
constexpr int kMaxHeaterChoices = 256;

// Drawing codes of the special layer, by layer order and high density.
constexpr int kDrawSpecialFirst = 2561;
constexpr int kDrawSpecialFirstDense = 2575;
constexpr int kDrawSpecialLast = 2560;
constexpr int kDrawSpecialLastDense = 2574;

struct FixedValue
{
    std::size_t offset;
    std::int32_t value;
};
// Fields of the older layout the engine expects with fixed values.
constexpr FixedValue kOlderFixed[] = {
    {7424, -1}, {7428, -1}, {7432, -1}, {7448, -1}, {7456, -1}, {7444, 1}, {7524, -1},
};
// ... and of the newer layout.
constexpr FixedValue kNewerFixed[] = {
    {7820, -1}, {7892, -1}, {7896, -1}, {7900, -1}, {7904, -1}, {7908, -1}, {7912, -1},
    {7916, -1}, {7924, -1}, {7976, -1}, {7984, -1},
};

} // namespace

CRipPrinterSettings::CRipPrinterSettings(CRipSettingsRecord& record, CPrintCondition& print,
                                         const CProfileCondition& profile, bool modelFlag)
    : m_record(record), m_print(print), m_profile(profile), m_models(CRipSettingsRecord::Models()), m_bModelFlag(modelFlag)
{
}

int CRipPrinterSettings::SpecialInkCount() const
{
    // The count bounds pointer ranges over the fixed array of special inks, so a value outside the
    // array's size must not get through.
    return std::clamp(m_print.m_nSpecialInkCount, 0, CPrintCondition::kMaxSpecialInks);
}

int CRipPrinterSettings::SilverInkCount() const
{
    return std::clamp(m_print.m_nSilverInkCount, 0, CPrintCondition::kMaxSpecialInks);
}

void CRipPrinterSettings::FillPrinterSettings()
{
    const QString model = m_profile.GetModelCode();
    m_nCmdVer = m_models.GetCmdVer(model);
    m_nModelKind = CRipTables::GetModelKind(model);
    // Zeroing comes first because many steps below write only when a value applies and rely on 0
    // for the rest.
    m_record.Zero(rjs::kPrinterBlockBegin, rjs::kPrinterBlockEnd);
    FillCommon();
    // The command version and model kind were stored above because the steps from here on branch
    // on them: versions below 3 use the older layout, and 5 and up get extra fields inside the
    // newer one.
    if (m_nCmdVer < 3)
        FillOlderLayout();
    else
        FillNewerLayout();
    FillPassMaskInks();
}

void CRipPrinterSettings::FillCommon()
{
    const QString model = m_profile.GetModelCode();
    tintcore::CProfileAccess& access = m_record.GetProfileAccess();
    m_record.SetInt(rjs::kCmdVersion, m_nCmdVer);
    m_record.SetInt(7384, 1);
    m_record.SetInt(rjs::kModelKind, m_nModelKind);
    std::vector<int> sd;
    // The size list and the wave parameter exclude each other: the wave parameter is written only
    // when the profile gives no sizes, or an empty list.
    const bool hasSD = access.GetDotSize_SD(sd) && !sd.empty();
    if (!hasSD)
        m_record.SetInt(rjs::kWaveParam, access.GetWaveParam());
    m_record.SetInt(rjs::kAbsCoord, m_models.GetAbsCoord(model) ? 1 : 0);
    if (hasSD) {
        // A list longer than the record's table is cut, and the stored count is the cut one, so
        // count and values agree.
        const int n = std::min(int(sd.size()), rjs::kDotSizeSDMax);
        m_record.SetInt(rjs::kDotSizeSDValid, 1);
        m_record.SetInt(rjs::kDotSizeSDCount, n);
        for (int i = 0; i < n; ++i)
            m_record.SetInt(rjs::kDotSizeSD + 4 * std::size_t(i), sd[std::size_t(i)]);
    }
}

// ---- Heaters ----

CRipPrinterSettings::HeaterRange CRipPrinterSettings::GetHeaterRange(const CModelDataParamSingleton& models,
                                                                     const QString& modelCode, int heater)
{
    const int choices = models.GetHeaterCmbSelCount(heater, modelCode);
    // Without a usable number of choices the model's plain minimum and maximum serve as the range.
    if (choices < 1 || choices > kMaxHeaterChoices)
        return {models.GetHeaterMin(heater, modelCode), models.GetHeaterMax(heater, modelCode)};
    // The choices need not be sorted, so the range is built from all of them. Choices of 40, 30
    // and 50 give 30 to 50, and a temperature of 45 then passes although it is not itself a
    // choice.
    HeaterRange range{models.GetHeaterValue(heater, 0, modelCode), models.GetHeaterValue(heater, 0, modelCode)};
    for (int k = 1; k < choices; ++k) {
        const int value = models.GetHeaterValue(heater, k, modelCode);
        range.nMin = std::min(range.nMin, value);
        range.nMax = std::max(range.nMax, value);
    }
    return range;
}

// Accepts the profile's temperature only for a heater in use and within the range, both ends
// included. Otherwise the minimum is stored with a flag that depends on the layout: for a range of
// 30 to 50, a temperature of 60 gives 0 and 30 in the older layout, -1 and 30 in the newer.
CRipPrinterSettings::HeaterValue CRipPrinterSettings::DecideHeater(bool used, bool hasTemperature, int temperature,
                                                                   HeaterRange range, bool newerLayout)
{
    if (used && hasTemperature && temperature >= range.nMin && temperature <= range.nMax)
        return {1, temperature};
    return {newerLayout ? -1 : 0, range.nMin};
}

// Returns one value for each heater of the model, up to the layout's maximum. A heater that is not
// valid still gets its entry, so the position in the result stays the heater's number.
std::vector<CRipPrinterSettings::HeaterValue> CRipPrinterSettings::Heaters(int max, bool newerLayout) const
{
    const QString model = m_profile.GetModelCode();
    tintcore::CProfileAccess& access = m_record.GetProfileAccess();
    int profileHeaters = 0;
    const bool hasTemperatures = access.GetHeaterCount(profileHeaters);
    std::vector<HeaterValue> values;
    for (int i = 0; i < std::min(m_models.GetHeaterCount(model), max); ++i) {
        int temperature = 0;
        const bool has = access.GetHeaterTemperature(i, temperature);
        HeaterValue v = DecideHeater(m_models.IsHeaterUsed(i, model), has, temperature,
                                     GetHeaterRange(m_models, model, i), newerLayout);
        // A profile that gives no heater count marks each heater -1, in the older layout as well,
        // whatever DecideHeater chose.
        if (!hasTemperatures)
            v.nValid = -1;
        values.push_back(v);
    }
    return values;
}

// ---- Older layout ----

void CRipPrinterSettings::FillOlderLayout()
{
    const QString model = m_profile.GetModelCode();
    tintcore::CProfileAccess& access = m_record.GetProfileAccess();
    const tintcore::_tagDeviceProfileInfo& info = access.GetProfileInfo();
    // The block has just been zeroed, so fields that must hold something other than 0 are set
    // explicitly.
    for (const FixedValue& fixed : kOlderFixed)
        m_record.SetInt(fixed.offset, fixed.value);
    // This layout takes the device resolution from profile values 8 and 9, and values 6 and 7 go
    // to separate scan and feed fields. The newer layout uses 6 and 7 as the device resolution
    // itself.
    m_record.SetInt(rjs::kOldDeviceResX, info.GetValue(8));
    m_record.SetInt(rjs::kOldDeviceResY, info.GetValue(9));
    m_record.SetDeviceResolution(info.GetValue(8), info.GetValue(9));
    m_record.SetInt(rjs::kOldScanRes, info.GetValue(6));
    m_record.SetInt(rjs::kOldFeedRes, info.GetValue(7));
    m_record.SetInt(rjs::kDotKind, info.GetValue(13));
    m_record.SetInt(rjs::kOldPass, m_print.m_nPass);
    m_record.SetInt(rjs::kOldDirection, m_print.m_nDirection);
    m_record.SetInt(rjs::kOldOverprint, m_print.m_nOverprint);
    m_record.SetInt(rjs::kOldHighSpeed, m_print.m_nHighSpeed);
    m_record.SetInt(rjs::kOldModelFlag, m_bModelFlag ? 1 : 0);
    int correct = 0;
    const bool hasCorrect = access.GetMediaCorrect(correct);
    // Three fields go together: a correction of 120 is stored as 1, 1, 120, and a missing one as
    // 0, -1, 0.
    m_record.SetInt(rjs::kOldMediaCorrect, hasCorrect ? 1 : 0);
    m_record.SetInt(rjs::kOldMediaCorrect + 4, hasCorrect ? 1 : -1);
    m_record.SetInt(rjs::kOldMediaCorrect + 8, hasCorrect ? correct : 0);
    m_record.SetInt(rjs::kOldMediaFeedCorrect, m_models.GetMediaFeedCorrectParm(model));
    int profileHeaters = 0;
    // Here a model with heaters is enough to switch this on, even if the profile has no heater
    // data; the newer layout asks the profile alone.
    m_record.SetInt(rjs::kOldHeaterOn,
                    access.GetHeaterCount(profileHeaters) || m_models.GetHeaterCount(model) > 0 ? 1 : 0);
    const std::vector<HeaterValue> heaters = Heaters(rjs::kOldHeaterMax, false);
    for (std::size_t i = 0; i < heaters.size(); ++i) {
        m_record.SetInt(rjs::kOldHeaters + 8 * i, heaters[i].nValid);
        m_record.SetInt(rjs::kOldHeaters + 8 * i + 4, heaters[i].nTemperature);
    }
    // A quality below 0 counts as unset and leaves the four fields at 0. The layer order is stored
    // less one, so order 2 is written as 1.
    if (m_print.m_nLayerOrder != 0 && m_print.m_nQuality >= 0) {
        const int white[] = {1, 1, m_print.m_nQuality, m_print.m_nLayerOrder - 1};
        for (int i = 0; i < 4; ++i)
            m_record.SetInt(rjs::kOldWhiteLayer + 4 * std::size_t(i), white[i]);
    }
    // The band rows and band feed are read from the record itself, so they have to be final before
    // this runs. The fourth value is inverted: direction 0 is stored as 1.
    if (m_record.GetInt(rjs::kMaskParams) > 0) {
        const int mask[] = {1,
                            m_print.m_nPass,
                            m_record.GetInt(rjs::kBandRows),
                            m_print.m_nDirection == 0 ? 1 : 0,
                            m_record.GetInt(rjs::kBandFeed),
                            m_models.GetHeadRes(model)};
        for (int i = 0; i < 6; ++i)
            m_record.SetInt(rjs::kOldPassMask + 4 * std::size_t(i), mask[i]);
    }
}

// ---- Newer layout ----

void CRipPrinterSettings::FillNewerLayout()
{
    const QString model = m_profile.GetModelCode();
    tintcore::CProfileAccess& access = m_record.GetProfileAccess();
    const tintcore::_tagDeviceProfileInfo& info = access.GetProfileInfo();
    for (const FixedValue& fixed : kNewerFixed)
        m_record.SetInt(fixed.offset, fixed.value);
    m_record.SetInt(rjs::kDotKind, info.GetValue(13));
    m_record.SetByte(rjs::kWaveParamByte, static_cast<unsigned char>(access.GetWaveParam()));
    // Kept in a variable because the printable-area check further down compares the same
    // resolution with the model's list.
    const int deviceResX = info.GetValue(6);
    m_record.SetInt(rjs::kDeviceResX, deviceResX);
    m_record.SetInt(rjs::kDeviceResY, info.GetValue(7));
    m_record.SetDeviceResolution(deviceResX, info.GetValue(7));
    m_record.SetInt(rjs::kPass, m_print.m_nPass);
    m_record.SetInt(rjs::kHighSpeed, m_print.m_nHighSpeed);
    m_record.SetInt(rjs::kDirection, m_print.m_nDirection);
    m_record.SetInt(rjs::kOverprint, m_print.m_nOverprint);
    int value = 0;
    if (access.GetWaveFormParam(value)) {
        m_record.SetInt(rjs::kWaveFormValid, 1);
        m_record.SetInt(rjs::kWaveForm, value);
    }
    // Bit 2 of the mask id; bit 1 (value 2) is the pass-mask data kind, not this.
    if (m_models.GetMskID(model) & 4) {
        int count = 0, first = 0;
        // The mask is marked valid even when the profile has no parameter; its value is then 0.
        if (access.GetPrinterMaskParamCount(count) && count > 0)
            access.GetPrinterMaskParameter(0, first);
        m_record.SetInt(rjs::kPrinterMaskValid, 1);
        m_record.SetInt(rjs::kPrinterMask, first);
    }
    if (m_nCmdVer >= 5) {
        // The output setting's print-mode set, drawing code and wave information; -1 unset.
        const CDpiData* setting = m_profile.GetOutputSetting();
        // The layer order overrides the action of the output setting: a special layer printed
        // first or last has its own drawing code, and other orders keep the setting's action, or
        // -1 without a setting.
        int drawing = setting ? setting->m_sAction : -1;
        if (m_print.m_nLayerOrder == CPrintCondition::LAYER_SPECIAL_FIRST)
            drawing = m_print.m_nHighDensity == 1 ? kDrawSpecialFirstDense : kDrawSpecialFirst;
        else if (m_print.m_nLayerOrder == CPrintCondition::LAYER_SPECIAL_LAST)
            drawing = m_print.m_nHighDensity == 1 ? kDrawSpecialLastDense : kDrawSpecialLast;
        const std::pair<std::size_t, int> pairs[] = {
            {rjs::kOutputSettingValue, m_profile.GetOutputSettingValue()},
            {rjs::kPrintModeSet, setting ? setting->m_nPrintModeSetNumber : -1},
            {rjs::kDrawingCode, drawing},
            {rjs::kWaveFormValid, setting ? setting->m_nWaveInfo : -1},
        };
        // Each pair is a flag of 1 followed by its value, so an unset value is still flagged and
        // carries -1. The entry for kWaveFormValid is written after the profile's wave form above,
        // so from version 5 on the output setting decides it.
        for (const auto& [offset, v] : pairs) {
            m_record.SetInt(offset, 1);
            m_record.SetInt(offset + 4, v);
        }
    }
    // Without a correction nothing is written, so all three fields stay 0; the older layout stores
    // -1 in the second one.
    if (access.GetMediaCorrect(value)) {
        m_record.SetInt(rjs::kMediaCorrect, 1);
        m_record.SetInt(rjs::kMediaCorrect + 4, 1);
        m_record.SetInt(rjs::kMediaCorrect + 8, value);
    }
    // The flag tells whether the model offers a choice at all. The value is -1 both for a model
    // without one and for a profile that does not name it.
    if (m_models.GetTopBlowerSelectionCount(model) >= 1) {
        m_record.SetInt(rjs::kTopBlower, 1);
        m_record.SetInt(rjs::kTopBlower + 4, access.GetTopBlowerParam(value) ? value : -1);
    } else {
        m_record.SetInt(rjs::kTopBlower + 4, -1);
    }
    int profileHeaters = 0;
    m_record.SetInt(rjs::kHeaterOn, access.GetHeaterCount(profileHeaters) ? 1 : 0);
    const std::vector<HeaterValue> heaters = Heaters(rjs::kHeaterMax, true);
    for (std::size_t i = 0; i < heaters.size(); ++i) {
        m_record.SetInt(rjs::kHeaters + 8 * i, heaters[i].nValid);
        m_record.SetInt(rjs::kHeaters + 8 * i + 4, heaters[i].nTemperature);
    }
    m_record.SetByte(rjs::kFourHeaters, m_models.GetHeaterCount(model) == 4 ? 1 : 0);
    m_record.SetByte(8000, 255);
    bool printableArea = m_models.GetQS(model);
    const int qsResolutions = m_models.GetQSScanResCount(model);
    // A model that lists scan resolutions allows the printable area only at one of them; an empty
    // list sets no such limit.
    if (qsResolutions > 0) {
        bool listed = false;
        for (int i = 0; i < qsResolutions && !listed; ++i)
            listed = m_models.GetQSScanRes(i, model) == deviceResX;
        printableArea = printableArea && listed;
    }
    m_record.SetInt(rjs::kPrintableArea, printableArea ? 1 : 0);
    if (m_models.GetPB(model) == 1) {
        const QString code = m_profile.GetInkSetCode();
        const CPrintData* printer = m_profile.GetPrinter();
        m_record.SetInt(rjs::kInkSetBlock, 1);
        m_record.SetInt(rjs::kInkSetBlock + 4, printer ? printer->m_nInkCountMax : 0);
        // The numbers sit at fixed places in the code: a code such as ABC0120304 gives 12, 3 and
        // 4. A part that is missing or not a number gives 0.
        m_record.SetInt(rjs::kInkSetBlock + 8, code.mid(3, 3).toInt());
        m_record.SetInt(rjs::kInkSetBlock + 12, code.mid(6, 2).toInt());
        m_record.SetInt(rjs::kInkSetBlock + 16, code.mid(8, 2).toInt());
    }
    FillWhiteLayer();
    const bool hasSpeed = access.GetMediaFeedSpeed(value);
    // The first field is the flag and the last the speed; the two between are -1 in either case. A
    // speed of 30 gives 1, -1, -1, 30, and none gives 0, -1, -1, -1.
    const int speed[] = {hasSpeed ? 1 : 0, -1, -1, hasSpeed ? value : -1};
    for (int i = 0; i < 4; ++i)
        m_record.SetInt(rjs::kMediaFeedSpeed + 4 * std::size_t(i), speed[i]);
    FillUVLamps();
    if (m_record.GetByte(rjs::kPassMaskByte) != 0)
        m_record.SetInt(rjs::kPassMaskCodes, 1);
    FillSlotExchange();
    FillColorSpecification();
}

// ---- White layer and feed direction ----

int CRipPrinterSettings::GetFlagsA(int modelKind, const int* inks, int count)
{
    // The flags of all inks are combined with OR, so order and repeats do not matter. For kinds 0
    // and 2, inks 15 and 134 give 1 | 4 = 5; for other kinds ink 15 adds nothing and 134 alone
    // gives 3.
    int flags = 0;
    const bool kind02 = modelKind == 0 || modelKind == 2;
    for (int i = 0; i < count; ++i) {
        switch (inks[i]) {
        case 15: flags |= kind02 ? 1 : 0; break;
        case 131: flags |= kind02 ? 2 : 1; break;
        case 133: flags |= kind02 ? 3 : 2; break;
        case 134: flags |= kind02 ? 4 : 3; break;
        default: break;
        }
    }
    return flags;
}

// Takes no model kind and ignores ink 15; otherwise the values are those GetFlagsA uses for kinds
// other than 0 and 2.
int CRipPrinterSettings::GetFlagsB(const int* inks, int count)
{
    int flags = 0;
    for (int i = 0; i < count; ++i) {
        switch (inks[i]) {
        case 131: flags |= 1; break;
        case 133: flags |= 2; break;
        case 134: flags |= 3; break;
        default: break;
        }
    }
    return flags;
}

// Decides the white-layer values and the feed direction from its inputs alone, without touching
// the record. The branches are ordered by priority, and the two blocks at the end can override
// what the branches chose.
CRipPrinterSettings::WhiteLayerResult CRipPrinterSettings::DecideWhiteLayer(const WhiteLayerInputs& in)
{
    WhiteLayerResult out;
    auto white = [&out, &in](int flags) {
        // With quality 0 and layer order 2 the five values are 1, 1, 0, 1 and the flags.
        const int values[] = {1, 1, in.nQuality, in.nLayerOrder - 1, flags};
        std::copy(std::begin(values), std::end(values), out.aWhite);
    };
    // The profile's direction counts only when the model supports one and the profile really has
    // it.
    const bool feedParam = in.bFeedDirectionModel && in.bHasFeedParam;
    if (in.nLayerOrder != 0) {
        // Under the mask limit the direction follows from the layer order, whatever the profile
        // says: order 1 gives direction 1 and order 2 gives 0. The white values are added only
        // when the model has a limit and the ink-set kind is not 1.
        if ((in.nWhiteInkSetting & 2) && in.bMaskLimit) {
            if (in.nMskLimit > 0 && in.nInkSetKind != 1)
                white(in.nFlagsA);
            out.nFeedFlag = 1;
            out.nFeedDirection = 2 - in.nLayerOrder;
        } else if (in.bColorReverse) {
            // For a colour-reverse ink set the direction takes the place of the white values, with
            // 1 as the default when the profile names none.
            out.nFeedFlag = 1;
            out.nFeedDirection = feedParam ? in.nFeedParam : 1;
        } else {
            white(in.nFlagsB);
        }
    } else if (feedParam) {
        // Without a special layer the profile's own direction comes before the colour-reverse
        // default of 1.
        out.nFeedFlag = 1;
        out.nFeedDirection = in.nFeedParam;
    } else if (in.bColorReverse) {
        out.nFeedFlag = 1;
        out.nFeedDirection = 1;
    }
    if (in.bNoTogglePrint) {
        // Sets the flag but leaves the direction as chosen above.
        out.nFeedFlag = 1;
        out.bNoToggle = true;
    }
    if (in.nSpecialInkKind != 0) {
        // This comes last because it replaces all five white values, including those of a special
        // layer. A quality of 2 with ink 133 present gives 1, 1, 3, 0, 2.
        const int values[] = {1, 1, in.nQuality + 1, 0, in.bSilverHas133 ? 2 : 0};
        std::copy(std::begin(values), std::end(values), out.aWhite);
    }
    return out;
}

// Gathers the inputs, lets DecideWhiteLayer choose, and writes the outcome. The mask-limit flag is
// taken from the print condition as it stands, so it must be settled before this runs.
void CRipPrinterSettings::FillWhiteLayer()
{
    const QString model = m_profile.GetModelCode();
    WhiteLayerInputs in;
    in.nLayerOrder = m_print.m_nLayerOrder;
    in.nWhiteInkSetting = m_profile.GetWhiteInkSetting();
    in.bMaskLimit = m_print.m_bMaskLimit;
    in.nMskLimit = m_models.GetMskLimit(model);
    in.nInkSetKind = m_profile.GetInkSetKind();
    in.bColorReverse = m_profile.IsColorReverseInkSet();
    in.bFeedDirectionModel = m_models.GetFeedDirection(model);
    in.bHasFeedParam = m_record.GetProfileAccess().GetFeedDirectionParam(in.nFeedParam);
    in.bNoTogglePrint = m_models.GetNoTogglePrint(model);
    in.nSpecialInkKind = m_print.m_nSpecialInkKind;
    in.nQuality = m_print.m_nQuality;
    const int silver = SilverInkCount();
    // The search covers only the silver inks in use; entries behind the count may hold leftovers
    // and must not match.
    in.bSilverHas133 = std::find(m_print.m_aSilverInks, m_print.m_aSilverInks + silver, 133) !=
                       m_print.m_aSilverInks + silver;
    in.nFlagsA = GetFlagsA(m_nModelKind, m_print.m_aSpecialInks, SpecialInkCount());
    in.nFlagsB = GetFlagsB(m_print.m_aSpecialInks, SpecialInkCount());
    const WhiteLayerResult out = DecideWhiteLayer(in);
    for (int i = 0; i < 5; ++i)
        m_record.SetInt(rjs::kWhiteLayer + 4 * std::size_t(i), out.aWhite[i]);
    m_record.SetInt(rjs::kFeedFlag, out.nFeedFlag);
    m_record.SetInt(rjs::kFeedDirection, out.nFeedDirection);
    if (out.bNoToggle) {
        m_record.SetInt(rjs::kNoToggle, -1);
        m_record.SetByte(rjs::kNoToggleByte, 1);
        m_record.SetInt(rjs::kNoToggle2, 1);
        m_record.SetInt(rjs::kNoToggle2 + 4, 0);
        m_record.SetInt(8904, 0);
    }
    // A feed in the other direction prints the page upside down.
    if (out.nFeedDirection == 1)
        m_print.m_bReverse = true;
}

// ---- UV lamps ----

void CRipPrinterSettings::FillUVLamps()
{
    const QString model = m_profile.GetModelCode();
    bool hasLamp = false;
    const int count = std::min(m_models.GetLargeParameterCount(model), kMaxUVSplits);
    // One parameter with a lamp id is enough, so the search stops at the first. The number looked
    // at is capped, since it comes from the model data.
    for (int i = 0; i < count && !hasLamp; ++i)
        hasLamp = std::find(std::begin(kUVLampIds), std::end(kUVLampIds), m_models.GetLargeParameterID(i, model)) !=
                  std::end(kUVLampIds);
    if (!hasLamp)
        return;
    // Set before the values are looked up, so it stays 1 even when no preset or parameter is found
    // below.
    m_record.SetInt(rjs::kUVLampOn, 1);
    if (CRipTables::IsUVPresetModel(model)) {
        FillUVPresets();
        return;
    }
    tintcore::CProfileAccess& access = m_record.GetProfileAccess();
    const int layer = CRipSettingsRecord::GetLayerCode(m_print.m_nLayerOrder);
    int values = 0;
    // The values for the print's own pass count are tried first, and the entry under 999 only when
    // those do not exist.
    if (!access.GetUVLamp500ParamCount(values, m_print.m_nPass, m_print.m_nHighSpeed, m_print.m_nDirection, layer) &&
        !access.GetUVLamp500ParamCount(values, 999, m_print.m_nHighSpeed, m_print.m_nDirection, layer)) {
        // Without values the user is asked. Yes requests the cancel, any other answer lets the job
        // go on, and in both cases no split values are written.
        if (m_record.Ask(CRipSettingsRecord::kQuestionUVLamp, platform::MB_YESNO | platform::MB_ICONQUESTION) ==
            platform::IDYES)
            m_record.RequestCancel();
        return;
    }
    std::vector<int> all;
    for (int i = 0; i < std::min(values, kMaxUVValues); ++i) {
        int v = 0;
        access.GetUVLamp500Parameter(i, v);
        // Every position is filled, also when a read fails, because the splits below find their
        // values by position.
        all.push_back(v);
    }
    int splits = 0;
    if (!access.GetUVLamp500SplitCount(splits))
        splits = 0;
    splits = std::clamp(splits, 0, kMaxUVSplits);
    // The split values follow the first two values, each split taking its count of them; a
    // split that claims more than is left gets what is left.
    std::vector<std::int32_t> handles, counts;
    std::size_t next = 2;
    for (int s = 0; s < splits; ++s) {
        int n = 0;
        if (!access.GetUVLamp500SplitParamCount(s, n) || n < 0)
            n = 0;
        // With 7 values and splits claiming 3 and 4, the first takes positions 2 to 4 and the
        // second the remaining two, so its count is stored as 2. Both bounds are held to the size,
        // so fewer than two values give empty splits.
        const std::size_t begin = std::min(next, all.size());
        const std::size_t end = std::min(begin + std::size_t(n), all.size());
        // Each split becomes a block of its own, and the record gets a block of their handles, so
        // reading a split value takes two lookups.
        handles.push_back(std::int32_t(m_record.AddIntBlock(std::vector<std::int32_t>(all.begin() + qsizetype(begin),
                                                                                       all.begin() + qsizetype(end)))));
        counts.push_back(std::int32_t(end - begin));
        next = end;
    }
    m_record.SetInt(rjs::kUVSplitValues, std::int32_t(m_record.AddIntBlock(handles)));
    m_record.SetInt(rjs::kUVSplitCounts, std::int32_t(m_record.AddIntBlock(counts)));
    m_record.SetInt(rjs::kUVSplitCount, splits);
}

// Uses the first preset whose value equals the mode the profile recommends. Without a store, a
// recommended mode or a matching preset, the preset fields stay as they were.
void CRipPrinterSettings::FillUVPresets()
{
    int mode = 0;
    const COutPutConditionDataSingleton* store = COutPutConditionDataSingleton::GetInstance();
    if (!store || !m_record.GetProfileAccess().GetUvModeRecommend(mode))
        return;
    for (int i = 0; i < store->GetUVCuringPresetCount(); ++i) {
        int value = 0;
        QStringList texts;
        if (!store->GetUVCuringPreset(i, value, texts) || value != mode)
            continue;
        // One text per layer order: the lamp values, each a number at the start of its piece.
        const QStringList pieces = texts.value(m_print.m_nLayerOrder).split(u',');
        // The number of values is the smallest of the model's lamps, the pieces in the text and
        // the room in the record; a negative lamp count becomes 0.
        const int n = std::clamp(std::min(m_models.GetLampCount(m_profile.GetModelCode()), int(pieces.size())), 0,
                                 rjs::kUVPresetMax);
        static const QRegularExpression number(QStringLiteral("^\\s*(-?\\d+)"));
        // A piece that does not start with a number gives 0, so the text "12 a,-3,b" is stored as
        // 12, -3 and 0.
        for (int k = 0; k < n; ++k)
            m_record.SetInt(rjs::kUVPreset + 4 * std::size_t(k), number.match(pieces[k]).captured(1).toInt());
        m_record.SetInt(rjs::kUVPresetCount, n);
        m_record.SetInt(rjs::kUVPresetCount2, n);
        return;
    }
}

// ---- Ink codes ----

void CRipPrinterSettings::FillSlotExchange()
{
    const QString model = m_profile.GetModelCode();
    if (!m_models.HasSlotExchangeInksetID(model, m_profile.GetInkSetCode()) || m_print.m_nSlotCount <= 0)
        return;
    // Three limits apply together: the slots of the print, the size of its ink array and the room
    // in the record.
    const int n = std::min({m_print.m_nSlotCount, CPrintCondition::kMaxSlotInks, rjs::kSlotExchangeMax});
    const CInkSetData* inkSet = m_profile.GetInkSet();
    m_record.SetInt(rjs::kSlotExchange, 1);
    m_record.SetInt(rjs::kSlotExchange + 4, n);
    for (int i = 0; i < n; ++i) {
        const CInkColorData* ink = inkSet ? inkSet->GetInkColor(i) : nullptr;
        // Each slot takes 12 bytes behind the two leading fields: the ink in use, the exchange ink
        // and the slot kind. Slot 2 therefore starts 32 bytes into the block.
        const std::size_t at = rjs::kSlotExchange + 8 + 12 * std::size_t(i);
        m_record.SetInt(at, CRipTables::GetEngineInkCode(m_print.m_aSlotInks[i]));
        // A slot without ink data is passed on as ink 0, so the entry is still written and later
        // slots keep their place.
        m_record.SetInt(at + 4, CRipTables::GetEngineInkCode(ink ? ink->m_nExchangeColor : 0));
        m_record.SetInt(at + 8, CRipTables::GetSlotKind(model, i));
    }
}

// Lists the engine codes of the inks this print uses: the ink set first, then the special inks if
// there is a special layer, then the silver inks if there is a special-ink kind.
void CRipPrinterSettings::FillColorSpecification()
{
    if (m_models.GetUseColorSpecification(m_profile.GetModelCode()) <= 0)
        return;
    std::vector<int> ids;
    const CInkSetData* inkSet = m_profile.GetInkSet();
    for (int i = 0; inkSet && i < inkSet->m_nInkCount; ++i)
        ids.push_back(inkSet->GetInkColor(i)->m_nInkType);
    if (m_print.m_nLayerOrder != 0)
        ids.insert(ids.end(), m_print.m_aSpecialInks, m_print.m_aSpecialInks + SpecialInkCount());
    if (m_print.m_nSpecialInkKind != 0)
        ids.insert(ids.end(), m_print.m_aSilverInks, m_print.m_aSilverInks + SilverInkCount());
    // When the list is too long its end is cut, so the silver inks are lost first and the ink set
    // last.
    const int n = std::min(int(ids.size()), rjs::kColorSpecMax);
    m_record.SetInt(rjs::kColorSpec, 1);
    m_record.SetInt(rjs::kColorSpec + 4, n);
    // A negative engine code is stored as 0.
    for (int i = 0; i < n; ++i)
        m_record.SetInt(rjs::kColorSpec + 8 + 4 * std::size_t(i),
                        std::max(CRipTables::GetEngineInkCode(ids[std::size_t(i)]), 0));
}

void CRipPrinterSettings::FillPassMaskInks()
{
    // Runs for both layouts, but does nothing unless the pass-mask byte was set in the record.
    if (m_record.GetByte(rjs::kPassMaskByte) == 0)
        return;
    const QString model = m_profile.GetModelCode();
    std::vector<std::pair<int, int>> pairs; // (flag, ink id)
    const CInkSetData* inkSet = m_profile.GetInkSet();
    const int inks = inkSet ? inkSet->m_nInkCount : 0;
    // The ink set goes in first and the special inks behind it. The marking below depends on this
    // order: with 4 inks in the set, special ink 0 is pair 4.
    for (int i = 0; i < inks; ++i)
        pairs.push_back({0, inkSet->GetInkColor(i)->m_nInkType});
    const int specials = m_print.m_nLayerOrder != 0 ? SpecialInkCount() : 0;
    for (int i = 0; i < specials; ++i)
        pairs.push_back({0, m_print.m_aSpecialInks[i]});
    // Flags are raised only when the mask limit really applies to this print; otherwise each ink
    // keeps flag 0.
    if (m_models.GetMskLimit(model) > 0 && m_print.m_nLayerOrder != 0 && m_print.m_bMaskLimit &&
        m_profile.IsColorReverseInkSet()) {
        const int white = m_models.GetWhiteInkSetCode(model);
        bool any = false;
        for (int i = 0; i < inks; ++i)
            if (pairs[std::size_t(i)].second == white) {
                pairs[std::size_t(i)].first = 1;
                any = true;
            }
        // The special inks are marked only if the model's white ink was found in the ink set, so
        // the two groups are flagged together or not at all.
        for (int i = 0; any && i < specials; ++i)
            pairs[std::size_t(inks + i)].first = 1;
    }
    // Pairs beyond the room in the record are dropped. Ids are turned into engine codes only here,
    // because the comparison with the white ink above needs the original ids.
    for (std::size_t i = 0; i < pairs.size() && i < std::size_t(rjs::kPassMaskInkMax); ++i) {
        m_record.SetInt(rjs::kPassMaskInks + 8 * i, pairs[i].first);
        m_record.SetInt(rjs::kPassMaskInks + 8 * i + 4, CRipTables::GetEngineInkCode(pairs[i].second));
    }
}
