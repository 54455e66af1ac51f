/*
 * Holds the working values of a profile's media settings and moves them between the entry's typed
 * records, the wizard pages and the label text. SetEntry builds the choice lists from the model
 * table and then resets the values to defaults taken from those lists. LoadFromEntry resets again
 * and lays the entry's records over the defaults; SaveToEntry rewrites all records from the
 * values. The support flags and counts set by ResetValues decide which records are accepted on
 * load and written on save. The chosen wave form is also kept in the profile itself, so changes to
 * it go through StoreWaveForm.
 */
#include "conditions/mediainfo/MediaPropertyCtrl.h"

#include "conditions/mediainfo/MediaCuringModel.h"
#include "conditions/records/DpiData.h"
#include "foundation/params/SelectionDotSizeParamCtrl.h"
#include "foundation/params/SelectionDotSize_SDParamCtrl.h"
#include "foundation/params/SelectionWaveFormParamCtrl.h"
#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/ModelDataParamSingleton.h"
#include "foundation/settings/TWRException.h"
#include "platform/Ansi.h"
#include "platform/Format.h"
#include "platform/StringTable.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/entries/EntryCtrlFactory.h"
#include "profile/label/ProfileLabelData.h"
#include "wizard/ui/WizardCarrierPage.h"
#include "wizard/ui/WizardSheet.h"
#include "tintcore/ParameterEntries.h"
#include "tintcore/ProfileData.h"

#include <algorithm>
#include <cmath>

using namespace tintcore;

const char* const CMediaPropertyCtrl::kCarrierPage = "CMediaInfoBasePage";
// The position in this array is the page's identity: kSubPageCaptions and the wanted flags in
// BuildPages use the same index, so a page added or moved here has to be added or moved in both of
// them too.
const char* const CMediaPropertyCtrl::kSubPages[12] = {
    "CMediaInfoHeaterPageForMetallic", "CMediaInfoAdjustmentPage", "CMediaInfoHeaterPage",
    "CMediaInfoDotSizePage",           "CMediaInfoFeedSetting",    "CMediaInfoWaveFormPage",
    "CMediaInfoDotSize_SDPage",        "CMediaInfoMaskParamPage",  "CMediaInfoPassPage",
    "CMediaInfoCuringPage",            "CMediaInfoTopBlowerPage",  "CMediaInfoFeedDirectionPage",
};

namespace {

constexpr unsigned IDS_LABEL_SEPARATOR = 1100;
constexpr unsigned IDS_FEED_CORRECTION_VALUE = 1416;
constexpr unsigned IDS_NOT_SET = 1417;
constexpr unsigned IDS_DOT_SIZE = 1174;
constexpr unsigned IDS_FEED_SPEED = 1175;
constexpr unsigned IDS_UV_IRRADIATION = 1210;
constexpr unsigned IDS_WAVE_FORM = 1177;
constexpr unsigned IDS_SERRATED_EDGE = 1180;
constexpr unsigned IDS_SERRATED_MODE = 1181;
constexpr unsigned IDS_SERRATED_HEIGHT = 1182;
constexpr unsigned IDS_SERRATED_WIDTH = 1183;
constexpr unsigned IDS_SERRATED_SHAPE = 1184;
constexpr unsigned IDS_MEDIA_CHARACTER = 1415;
constexpr unsigned IDS_MEDIA_SETTING = 1041;
constexpr unsigned IDS_FORWARD = 1710;
constexpr unsigned IDS_REVERSE = 1711;
constexpr unsigned IDS_FILTER_V3 = 1059;
constexpr unsigned IDS_FILTER_V3_V2 = 1170;
constexpr unsigned IDS_IMPORT_INCOMPLETE = 4001;

// Sub-page captions, in the order of kSubPages.
constexpr unsigned kSubPageCaptions[12] = {1014, 1013, 1014, 1015, 1173, 1176, 1015, 1180, 1179, 1210, 1076, 1077};

// Caps the reading loops for dot sizes and wave forms, whatever count the parameter reader
// reports.
constexpr int kMaxChoices = CParameterCtrl::kMaxSelections;
// The model's drop-size count is not bounded by the table reader.
constexpr int kMaxDropSizes = 256;

CModelDataParamSingleton* Models()
{
    return CModelDataParamSingleton::GetInstance();
}

// Without the settings singleton a flag reads as 0, so the tests for 1 or more in this file then
// fail and the optional page or label part is left out.
int Flag(int index)
{
    const CAppParamSingleton* settings = CAppParamSingleton::GetInstance();
    return settings ? settings->GetFlag(index) : 0;
}

// A count or switch of the model table; an unknown model's -1 counts as none.
int NonNegative(int value)
{
    return std::max(value, 0);
}

// The two trailing blanks separate this piece from the next one, since SummaryText simply
// concatenates them.
QString Piece(const QString& label, const QString& value)
{
    return label + platform::LoadString(IDS_LABEL_SEPARATOR) + value + QStringLiteral("  ");
}

QString Piece(unsigned labelId, const QString& value)
{
    return Piece(platform::LoadString(labelId), value);
}

// Copies a record's parameters into a plain vector. A negative count gives an empty vector, and
// because the local starts at 0 for each index, a read that delivers nothing leaves 0 in that
// place.
std::vector<int> Parameters(const CMediaPropertyDataEntry& record)
{
    std::vector<int> values(size_t(std::max(record.GetParameterCount(), 0)));
    for (size_t i = 0; i < values.size(); ++i) {
        long value = 0;
        record.GetParameter(int(i), value);
        values[i] = int(value);
    }
    return values;
}

// Keeps a value that is one of the choices and replaces any other by the first choice, which is
// also the default. With an empty list there is nothing to check against, so the value comes back
// unchanged.
template <class Record>
int ValueOrFirst(const std::vector<std::unique_ptr<Record>>& list, int value)
{
    for (const auto& record : list)
        if (record->m_nValue == value)
            return value;
    return list.empty() ? value : list.front()->m_nValue;
}

// Unlike ValueOrFirst, a value outside the list becomes -1, which LoadRecord takes as "not set"
// instead of silently picking another choice.
template <class Record>
int ValueOrNone(const std::vector<std::unique_ptr<Record>>& list, int value)
{
    for (const auto& record : list)
        if (record->m_nValue == value)
            return value;
    return -1;
}

// List order is kept, so the first choice offered is the one ResetValues uses as the default.
template <class Record>
std::vector<CMediaChoice> Choices(const std::vector<std::unique_ptr<Record>>& list)
{
    std::vector<CMediaChoice> choices;
    for (const auto& record : list)
        choices.push_back({record->m_strName, record->m_nValue});
    return choices;
}

} // namespace

CMediaPropertyCtrl::CMediaPropertyCtrl()
{
    m_nClassNumber = kClassNumber;
    m_nRouteMask = ROUTE_1 | ROUTE_2 | ROUTE_4;
}

CMediaPropertyCtrl::~CMediaPropertyCtrl() = default;

QString CMediaPropertyCtrl::GetModelCode() const
{
    const CProfileCondition* condition = GetCondition();
    return condition ? condition->GetModelCode() : QString();
}

CMediaPropertyEntry* CMediaPropertyCtrl::MediaEntry(CProfileDataEntry* entry) const
{
    // A null argument means the controller's own entry. The cast gives null for an entry of
    // another type as well as for no entry at all, so callers need just one test.
    return dynamic_cast<CMediaPropertyEntry*>(entry ? entry : m_pEntry);
}

bool CMediaPropertyCtrl::IsV3Profile() const
{
    // Without a profile this is false, which keeps pass density and serrated edge switched off in
    // ResetValues.
    const CProfileData* profile = m_pProfileCtrl ? m_pProfileCtrl->GetProfileData() : nullptr;
    return profile && profile->IsV3();
}

// ---- Choice lists and defaults ----

void CMediaPropertyCtrl::SetEntry(CProfileDataEntry* entry)
{
    CProfileEntryCtrl::SetEntry(entry);
    // The lists must be rebuilt before the values are reset, because ResetValues takes the default
    // dot size, wave form and drop sizes from them. In the reverse order the defaults would come
    // from the previous entry's lists.
    BuildChoiceLists();
    ResetValues();
}

// Fills the choice lists for the condition's model, output mode and ink set. Features the model
// lacks keep an empty list; for dot size, wave form and the choice-based drop sizes, a supported
// feature without readable choices gets one placeholder, so that taking the first element still
// works.
void CMediaPropertyCtrl::BuildChoiceLists()
{
    // Clearing comes before the early return, so a missing model table or condition leaves empty
    // lists and not those of an earlier entry.
    m_arrDotSizeList.clear();
    m_arrWaveFormList.clear();
    m_arrDropSizeList.clear();
    m_arrTopBlowerList.clear();
    m_arrFeedDirectionList.clear();
    const CModelDataParamSingleton* models = Models();
    const CProfileCondition* condition = GetCondition();
    if (!models || !condition)
        return;
    const QString model = condition->GetModelCode();
    const QString modeKey = condition->GetOutputSettingModeKey();
    const QString inkSet = condition->GetInkSetCode();

    if (NonNegative(models->GetDotSize(model)) != 0) {
        const CSelectionDotSizeParamCtrl reader;
        const int count = std::min(reader.GetSelectionCount(model, modeKey, inkSet), kMaxChoices);
        for (int i = 0; i < count; ++i) {
            auto record = std::make_unique<CDotSizeData>();
            // A choice that cannot be read is skipped, so a list position need not equal the
            // selection index i.
            if (reader.ReadChoice(model, modeKey, inkSet, i, *record))
                m_arrDotSizeList.push_back(std::move(record));
        }
        // Value 0 is the dot size that then gets saved. With just this one choice neither the
        // dot-size page nor the dot-size part of the summary appears.
        if (m_arrDotSizeList.empty()) {
            m_arrDotSizeList.push_back(std::make_unique<CDotSizeData>());
            m_arrDotSizeList.back()->m_nValue = 0;
            m_arrDotSizeList.back()->m_strName = QStringLiteral("Default");
        }
    }

    if (NonNegative(models->GetWaveForm(model)) != 0) {
        const CDpiData* setting = condition->GetOutputSetting();
        // When all three conditions hold, the output setting itself dictates the wave form and the
        // list has exactly one choice: a wave info of 3 becomes "WF3". Otherwise the choices are
        // looked up by resolution, ink set and variable dot.
        if (condition->IsMaskDownLoadSupported() && models->GetCmdVer(model) >= 5 && setting) {
            auto record = std::make_unique<CWaveFormData>();
            record->m_nValue = setting->m_nWaveInfo;
            record->m_strName = QString::asprintf("WF%d", setting->m_nWaveInfo);
            m_arrWaveFormList.push_back(std::move(record));
        } else {
            CSelectionWaveFormParamCtrl reader;
            const int scan = condition->GetScanResolution();
            const int feed = condition->GetFeedResolution();
            const int variableDot = condition->IsVariableDot() ? 1 : 0;
            const int count = std::min(reader.GetSelectionCount(model, scan, feed, inkSet, variableDot), kMaxChoices);
            for (int i = 0; i < count; ++i) {
                auto record = std::make_unique<CWaveFormData>();
                if (reader.ReadChoice(model, scan, feed, inkSet, variableDot, i, *record))
                    m_arrWaveFormList.push_back(std::move(record));
            }
        }
        // The profile carries the wave form the working values start with (the first choice),
        // so that lookups by wave form agree with what record 5 will hold.
        if (!m_arrWaveFormList.empty())
            StoreWaveForm(m_arrWaveFormList.front()->m_nValue);
        else {
            // The placeholder is not passed to StoreWaveForm, so at this point the profile keeps
            // the wave form number it already had.
            m_arrWaveFormList.push_back(std::make_unique<CWaveFormData>());
            m_arrWaveFormList.back()->m_nValue = 0;
            m_arrWaveFormList.back()->m_strName = QStringLiteral("Default");
        }
    }

    const int dropCount = std::min(NonNegative(models->GetDotSize_SDCount(model)), kMaxDropSizes);
    if (dropCount > 0) {
        const CSelectionDotSize_SDParamCtrl reader;
        // Outside mode 2 each record is one selectable drop size with its own name and value. In
        // mode 2 a record is instead a whole set of large, middle and small sizes.
        if (models->GetDotSize_SDMode(model) != 2) {
            const int count = reader.GetSelectionCount(model, modeKey);
            for (int i = 0; i < count; ++i) {
                auto record = std::make_unique<CDotSize_SDData>();
                if (reader.ReadChoice(model, modeKey, inkSet, i, *record))
                    m_arrDropSizeList.push_back(std::move(record));
            }
            // The placeholder's value of 1 also becomes the minimum and maximum reported by
            // GetDropSizeMinValue and GetDropSizeMaxValue.
            if (m_arrDropSizeList.empty()) {
                m_arrDropSizeList.push_back(std::make_unique<CDotSize_SDData>());
                m_arrDropSizeList.back()->m_nValue = 1;
                m_arrDropSizeList.back()->m_strName = QStringLiteral("No data");
            }
        } else {
            const int selections = reader.GetSelectionCount(model, modeKey);
            for (int i = 0; i < dropCount; ++i) {
                auto record = std::make_unique<CDotSize_SDData>();
                // Every record gets the same selection count, which lets GetDropSelectionCount
                // read it from the first one.
                record->m_nSelectionCount = selections;
                // m_anSize runs large, middle, small, the reverse of m_arrDropSize, which runs
                // small, middle, large. Copying one to the other by index would swap the large and
                // small sizes.
                record->m_anSize[0] = reader.GetSDLarge(i, model, modeKey);
                record->m_anSize[1] = reader.GetSDMiddle(i, model, modeKey);
                record->m_anSize[2] = reader.GetSDSmall(i, model, modeKey);
                m_arrDropSizeList.push_back(std::move(record));
            }
        }
    }

    // The model table's -1 for an unknown model turns into 0 here and so builds no list.
    const int blowers = NonNegative(models->GetTopBlowerSelectionCount(model));
    if (blowers > 0) {
        for (int i = 0; i < blowers; ++i)
            m_arrTopBlowerList.push_back(std::make_unique<CTopBlowerData>(
                models->GetTopBlowerValue(i, model),
                platform::LoadString(unsigned(models->GetTopBlowerValueNameID(i, model)))));
        if (m_arrTopBlowerList.empty())
            m_arrTopBlowerList.push_back(std::make_unique<CTopBlowerData>(-1, QStringLiteral("PanelSetting")));
    }

    if (models->GetFeedDirection(model)) {
        // These two values are what a feed-direction record holds: 0 for forward and 1 for
        // reverse. FindFeedDirection turns any other number into -1.
        for (const auto& [value, nameId] : {std::pair{0, IDS_FORWARD}, std::pair{1, IDS_REVERSE}}) {
            m_arrFeedDirectionList.push_back(std::make_unique<CFeedDirectionData>());
            m_arrFeedDirectionList.back()->m_nValue = value;
            m_arrFeedDirectionList.back()->m_strName = platform::LoadString(nameId);
        }
    }
}

std::array<int, CMediaPropertyCtrl::kPassDensityCount> CMediaPropertyCtrl::DefaultPassDensity()
{
    std::array<int, kPassDensityCount> table{};
    // An even rise to 100 in 16 steps of 6.25, rounded half up: the table begins 6, 13, 19, 25 and
    // ends at 100.
    for (int i = 0; i < kPassDensityCount; ++i)
        table[size_t(i)] = int((i + 1) * 6.25 + 0.5);
    return table;
}

std::array<int, CMediaPropertyCtrl::kSerratedEdgeCount> CMediaPropertyCtrl::DefaultSerratedEdge(int passControl)
{
    // The first value keeps bits 8 to 15 of the pass control and sets the low byte to 2, so 0x0305
    // gives 0x0302. UpdateEntryLabel prints the first four values as mode, height, width and
    // shape.
    return {(passControl & 0xFF00) | 2, 128, 0, 1, 5, 1, 24, 0};
}

// Brings every working value back to the model's default and decides what the model supports. It
// relies on BuildChoiceLists having run for the current entry, and LoadFromEntry calls it first so
// that settings without a record end up at their defaults.
void CMediaPropertyCtrl::ResetValues()
{
    const CModelDataParamSingleton* models = Models();
    const QString model = GetModelCode();
    // For a model missing from the table the support flags are false and the counts 0, which makes
    // LoadRecord ignore its records and SaveToEntry write none.
    const bool known = models && models->FindModelIndex(model) >= 0;

    m_bAdjustmentSupported = known && models->HasMediaRevisionRange(model);
    m_bAdjustmentSet = false;
    m_nAdjustment = 0;

    // A metallic profile starts with its heaters set, each one on at its HeaterSilverDef value.
    // For other profiles the heaters count as not set until a heater record is loaded or the page
    // saves them.
    m_bHeatersSet = IsMetallicProfile();
    m_nHeaterCount = known ? NonNegative(models->GetHeaterCount(model)) : 0;
    // Both vectors have exactly m_nHeaterCount elements; the loops in LoadRecord, SummaryText and
    // SaveToEntry index them by that count without further checks.
    m_arrHeaterValue.assign(size_t(m_nHeaterCount), 0);
    m_arrHeaterOn.assign(size_t(m_nHeaterCount), 0);
    if (m_bHeatersSet) {
        for (int i = 0; i < m_nHeaterCount; ++i) {
            m_arrHeaterOn[size_t(i)] = 1;
            m_arrHeaterValue[size_t(i)] = models->GetHeaterSilverDef(i, model);
        }
    }

    m_nDropSizeMode = known ? models->GetDotSize_SDMode(model) : 0;
    m_nDropSizeCount = known ? std::min(NonNegative(models->GetDotSize_SDCount(model)), kMaxDropSizes) : 0;
    m_arrDropSize.clear();
    // Mode 2 needs three slots, one per dot size, whatever the drop-size count is. In the other
    // modes there is one slot per counted drop size.
    if (m_nDropSizeMode == 2)
        m_arrDropSize.assign(3, 0);
    else
        m_arrDropSize.assign(size_t(m_nDropSizeCount), 0);
    if (m_nDropSizeMode == 2 || m_nDropSizeCount == 3) {
        // The marks are in slot order, so slot 0 is small, 1 middle and 2 large.
        // FindInitialDropSize falls back to the last record, so a slot stays 0 only when the
        // drop-size list is empty.
        const int marks[3] = {CSelectionDotSize_SDParamCtrl::kInitialSmall, CSelectionDotSize_SDParamCtrl::kInitialMiddle,
                              CSelectionDotSize_SDParamCtrl::kInitialLarge};
        for (size_t i = 0; i < 3; ++i)
            if (const CDotSize_SDData* record = FindInitialDropSize(marks[i]))
                m_arrDropSize[i] = record->m_nValue;
    }

    m_nDotSizeMode = 0;
    m_nDotSize = 0;
    // Dot size and drop sizes exclude each other: once a model has drop sizes its dot-size mode
    // stays 0, and LoadRecord then reads a dot-size record as a drop size.
    if (m_nDropSizeCount == 0) {
        m_nDotSizeMode = known ? NonNegative(models->GetDotSize(model)) : 0;
        if (m_nDotSizeMode != 0 && !m_arrDotSizeList.empty())
            m_nDotSize = m_arrDotSizeList.front()->m_nValue;
    }

    m_bFeedSettingSupported = known && models->GetMediaFeedSetting(model);
    m_bFeedSpeedSet = false;
    // 100 percent is only the starting value; until m_bFeedSpeedSet is true it is not saved, and
    // the summary shows "not set".
    m_nFeedSpeed = 100;

    m_nWaveFormSupported = known ? NonNegative(models->GetWaveForm(model)) : 0;
    m_nWaveForm = 0;
    // This has to be the same first choice BuildChoiceLists stored in the profile, or the profile
    // and the saved wave-form record would disagree.
    if (m_nWaveFormSupported != 0 && !m_arrWaveFormList.empty())
        m_nWaveForm = m_arrWaveFormList.front()->m_nValue;

    const int passControl = known ? models->GetPassControl(model) : 0;
    m_anPassDensity.fill(0);
    m_anSerratedEdge.fill(0);
    m_bPassDensitySet = false;
    m_nPassDensityCount = 0;
    // Both a positive pass control and a V3 profile are needed. Otherwise the count stays 0, and
    // LoadRecord uses that count to ignore pass-density and serrated-edge records alike.
    if (passControl > 0 && IsV3Profile()) {
        m_bPassDensitySet = true;
        m_nPassDensityCount = kPassDensityCount;
        m_anPassDensity = DefaultPassDensity();
        m_anSerratedEdge = DefaultSerratedEdge(passControl);
    }

    m_nLampMode = known ? NonNegative(models->GetLampMode(model)) : 0;
    m_nLampParameterCount = 0;
    m_nLampCount = 0;
    m_arrLampValue.clear();
    // Without a lamp mode the parameter count stays 0, so lamp records are neither read nor
    // written, and the summary has no lamp part.
    if (m_nLampMode > 0) {
        m_nLampParameterCount = NonNegative(models->GetLampParameterCount(model));
        m_nLampCount = models->GetLampCount(model);
        m_arrLampValue.resize(size_t(m_nLampParameterCount));
        for (int i = 0; i < m_nLampParameterCount; ++i)
            m_arrLampValue[size_t(i)] = models->GetLampDef(i, model);
    }

    m_bTopBlowerSupported = known && models->GetTopBlowerSelectionCount(model) > 0;
    m_bTopBlowerSet = false;
    // -1 stands for "no choice made" for the blower, and below for the feed direction.
    m_nTopBlower = -1;
    m_bFeedDirectionSupported = known && models->GetFeedDirection(model);
    m_bFeedDirectionSet = false;
    m_nFeedDirection = -1;
}

// ---- Entry to values ----

void CMediaPropertyCtrl::GetHeaterRange(int heater, int& minimum, int& maximum) const
{
    // Gives the limits a loaded heater value is clamped to. Without a model table both limits are
    // 0.
    const CModelDataParamSingleton* models = Models();
    const QString model = GetModelCode();
    minimum = maximum = 0;
    if (!models)
        return;
    const int choices = models->GetHeaterCmbSelCount(heater, model);
    // A heater without value choices, including one whose count is absent from the table, uses its
    // plain minimum and maximum.
    if (choices <= 0 || choices == CParameterCtrl::kAbsentInt) {
        minimum = models->GetHeaterMin(heater, model);
        maximum = models->GetHeaterMax(heater, model);
        return;
    }
    // The choices need not be sorted: 40, 30 and 50 give a range of 30 to 50. Starting from the
    // first choice keeps a 0 that is not among them out of the result.
    minimum = maximum = models->GetHeaterValue(heater, 0, model);
    for (int j = 1; j < choices; ++j) {
        const int value = models->GetHeaterValue(heater, j, model);
        minimum = std::min(minimum, value);
        maximum = std::max(maximum, value);
    }
}

void CMediaPropertyCtrl::LoadFromEntry(CProfileDataEntry* entry)
{
    // Defaults come first, even when the entry turns out to be of another type; records found
    // below then override them one type at a time.
    ResetValues();
    CMediaPropertyEntry* media = MediaEntry(entry);
    if (!media)
        return;
    // The records are decoded from the entry's buffer here, so this must come before the list is
    // walked.
    media->BufferToData();
    const CMediaPropertyData* data = media->GetMediaPropertyData();
    POSITION pos = data->GetHeadPosition();
    while (pos) {
        const CMediaPropertyDataEntry* record = data->GetNext(pos);
        LoadRecord(record->GetUsedType(), Parameters(*record));
    }
}

// Applies one record to the working values. Each case first checks that the model supports the
// setting, so an entry made for another model can be loaded and its foreign records drop out. When
// a type occurs twice, the later record is applied over the earlier one.
void CMediaPropertyCtrl::LoadRecord(int type, const std::vector<int>& params)
{
    const CModelDataParamSingleton* models = Models();
    const QString model = GetModelCode();
    if (!models)
        return;
    // A record without parameters sets nothing that needs one.
    const bool single = !params.empty();
    const int first = single ? params.front() : 0;
    switch (type) {
    case REC_FEED_CORRECTION:
        if (m_bAdjustmentSupported && single) {
            // The correction is limited to the model's revision range and not refused, so a value
            // beyond it ends up at the nearer end.
            m_nAdjustment = std::clamp(first, models->GetMediaRevisionMin(model), models->GetMediaRevisionMax(model));
            m_bAdjustmentSet = true;
        }
        break;
    case REC_HEATER:
        if (m_nHeaterCount >= 1) {
            m_bHeatersSet = true;
            // Surplus parameters are ignored, and heaters beyond a short record keep what
            // ResetValues gave them.
            const int count = std::min(int(params.size()), m_nHeaterCount);
            for (int i = 0; i < count; ++i) {
                const int value = params[size_t(i)];
                // A stored 0 means the heater is off, matching how SaveToEntry writes it. It must
                // skip the clamp below, which would raise it to the heater's minimum.
                m_arrHeaterOn[size_t(i)] = value != 0 ? 1 : 0;
                if (value == 0) {
                    m_arrHeaterValue[size_t(i)] = 0;
                    continue;
                }
                int minimum = 0;
                int maximum = 0;
                GetHeaterRange(i, minimum, maximum);
                // Taking the larger of the two as upper limit keeps the bounds in order, which
                // std::clamp requires. With a range of 30 to 50 a stored 20 becomes 30; with a
                // minimum of 30 and a maximum of 0 the result is 30.
                m_arrHeaterValue[size_t(i)] = std::clamp(value, minimum, std::max(minimum, maximum));
            }
        }
        break;
    case REC_DOT_SIZE:
        if (!single) {
            break;
        } else if (m_nDotSizeMode != 0) {
            m_nDotSize = FindDotSize(first);
        } else if (m_nDropSizeCount > 0) {
            // A dot-size code in a drop-size model is the drop size of the largest dot of the
            // drop-size records the controller's own entry holds.
            const CMediaPropertyEntry* own = MediaEntry(nullptr);
            // Codes below 3 or above the model's largest drop size are ignored and the slots keep
            // their values.
            if (!own || first < 3 || first > models->GetSDMax(model))
                break;
            const CMediaPropertyData* data = own->GetMediaPropertyData();
            POSITION pos = data->GetHeadPosition();
            while (pos) {
                const CMediaPropertyDataEntry* record = data->GetNext(pos);
                // The record's length selects the slot: three parameters give index 2, the last of
                // three slots. An empty record gives -1 and is skipped, as is one longer than the
                // slots.
                const int index = record->GetParameterCount() - 1;
                if (record->GetUsedType() == REC_DROP_SIZE && index >= 0 && index < int(m_arrDropSize.size()))
                    m_arrDropSize[size_t(index)] = first;
            }
        }
        break;
    case REC_FEED_SPEED:
        if (m_bFeedSettingSupported && single) {
            m_bFeedSpeedSet = true;
            // The upper limit is never taken below the lower one, for the same reason as with the
            // heaters.
            m_nFeedSpeed = std::clamp(first, models->GetMediaFeedSpeedMin(model),
                                      std::max(models->GetMediaFeedSpeedMin(model), models->GetMediaFeedSpeedMax(model)));
        }
        break;
    case REC_WAVE_FORM:
        if (m_nWaveFormSupported != 0 && single) {
            // A wave form the model does not offer is replaced by its first choice, and it is the
            // replacement that goes to the profile.
            m_nWaveForm = FindWaveForm(first);
            StoreWaveForm(m_nWaveForm);
        }
        break;
    case REC_DROP_SIZE:
        // The shorter of the two lengths is copied, so a long record cannot write past the slots,
        // and a short or empty one leaves the remaining slots at their defaults.
        if (m_nDropSizeCount >= 1)
            std::copy_n(params.begin(), std::min(params.size(), m_arrDropSize.size()), m_arrDropSize.begin());
        break;
    case REC_PASS_DENSITY:
        if (m_nPassDensityCount >= 1) {
            m_bPassDensitySet = true;
            std::copy_n(params.begin(), std::min(params.size(), m_anPassDensity.size()), m_anPassDensity.begin());
        }
        break;
    case REC_SERRATED_EDGE:
        // A short record gives what it has; the rest keep their values.
        if (m_nPassDensityCount >= 1)
            std::copy_n(params.begin(), std::min(params.size(), m_anSerratedEdge.size()), m_anSerratedEdge.begin());
        break;
    case REC_UV_LAMP:
        if (m_nLampParameterCount >= 1)
            std::copy_n(params.begin(), std::min(params.size(), m_arrLampValue.size()), m_arrLampValue.begin());
        break;
    case REC_TOP_BLOWER:
        if (m_bTopBlowerSupported && single) {
            // The -1 that SaveToEntry writes for an unset blower finds no usable choice and comes
            // back as "not set", so that state survives saving and loading.
            m_nTopBlower = FindTopBlower(first);
            m_bTopBlowerSet = m_nTopBlower >= 0;
        }
        break;
    case REC_FEED_DIRECTION:
        if (m_bFeedDirectionSupported && single) {
            // An unknown direction leaves the setting unset, and SaveToEntry then writes no record
            // for it.
            m_nFeedDirection = FindFeedDirection(first);
            m_bFeedDirectionSet = m_nFeedDirection >= 0;
        }
        break;
    default:
        break;
    }
}

// ---- Values to entry ----

bool CMediaPropertyCtrl::AppendRecord(CMediaPropertyEntry& entry, int type, const std::vector<int>& values,
                                      int createCount)
{
    // Creates a record of the given type, fills it and hands it to the entry's list. A type the
    // factory does not create gives false with the list unchanged.
    CMediaPropertyDataEntry* record = CMediaPropertyDataEntry::CreateMediaPropertyDataEntry(type, createCount);
    if (!record)
        return false;
    bool set = true;
    for (size_t i = 0; i < values.size(); ++i)
        set = record->SetParameter(int(i), long(values[i])) && set;
    // The list takes the record over only when AddTail succeeds; a refused record still belongs to
    // this method and is deleted here.
    if (!entry.GetMediaPropertyData()->AddTail(record)) {
        delete record;
        return false;
    }
    // With a failed parameter the record is already in the list, yet the caller is told false.
    return set;
}

// Builds the one-line summary that SaveToEntry stores as the entry's label. Wave form, drop sizes
// and serrated edge are not part of it; UpdateEntryLabel adds those later from the records.
QString CMediaPropertyCtrl::SummaryText() const
{
    const CModelDataParamSingleton* models = Models();
    const QString model = GetModelCode();
    QString summary;
    if (m_bAdjustmentSet)
        summary += Piece(IDS_FEED_CORRECTION_VALUE, QString::number(m_nAdjustment));
    for (int i = 0; i < m_nHeaterCount; ++i) {
        const QString name = models ? platform::LoadString(unsigned(models->GetHeaterNameID(i, model))) : QString();
        // A heater reads "not set" when the profile leaves heating alone, a temperature when on,
        // and OFF when heating is set but this heater is switched off.
        if (!m_bHeatersSet)
            summary += Piece(name, platform::LoadString(IDS_NOT_SET));
        else if (m_arrHeaterOn[size_t(i)])
            summary += Piece(name, QString::asprintf("%d C", m_arrHeaterValue[size_t(i)]));
        else
            summary += Piece(name, QStringLiteral("OFF"));
    }
    // With a single choice there is nothing to tell apart, so the dot size is left out.
    if (m_nDotSizeMode != 0 && m_arrDotSizeList.size() > 1) {
        QString name;
        for (const auto& record : m_arrDotSizeList)
            if (record->m_nValue == m_nDotSize) {
                name = record->m_strName;
                break;
            }
        summary += Piece(IDS_DOT_SIZE, name.isEmpty() ? CMediaChoiceModel::UnknownText(m_nDotSize) : name);
    }
    if (m_bFeedSettingSupported)
        summary += Piece(IDS_FEED_SPEED, m_bFeedSpeedSet ? QString::asprintf("%d %%", m_nFeedSpeed)
                                                         : platform::LoadString(IDS_NOT_SET));
    if (m_nLampParameterCount > 0) {
        QString value;
        if (m_nLampMode == 2) {
            // The stored preset is numbered from 1 and PresetText gets it less one: a stored 3 is
            // passed as 2. An empty parameter list passes 0.
            value = CMediaCuringModel::PresetText(model, m_arrLampValue.empty() ? 0 : m_arrLampValue.front() - 1);
        } else {
            for (size_t i = 0; i < m_arrLampValue.size(); ++i)
                value += QString::asprintf(i == 0 ? "%3d" : ",%3d", m_arrLampValue[i]);
        }
        summary += Piece(IDS_UV_IRRADIATION, value);
    }
    return summary;
}

// Replaces the entry's records by the current values; null saves to the controller's own entry.
// The first record that cannot be added ends the save with false, before the label, the buffer and
// the complete flag are updated.
bool CMediaPropertyCtrl::SaveToEntry(CProfileDataEntry* entry)
{
    CMediaPropertyEntry* media = MediaEntry(entry);
    if (!media)
        return false;
    // The old records have to go first, since everything below only appends and would otherwise
    // leave two records of a type.
    media->DeleteMediaProperty();

    if (m_bAdjustmentSet && !AppendRecord(*media, REC_FEED_CORRECTION, {m_nAdjustment}, 0))
        return false;
    if (m_nHeaterCount > 0 && m_bHeatersSet) {
        std::vector<int> values(size_t(m_nHeaterCount), 0);
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = m_arrHeaterOn[i] ? m_arrHeaterValue[i] : 0;
        if (!AppendRecord(*media, REC_HEATER, values, m_nHeaterCount))
            return false;
    }
    if (m_nDotSizeMode != 0 && !AppendRecord(*media, REC_DOT_SIZE, {m_nDotSize}, 0))
        return false;
    if (m_bFeedSettingSupported && m_bFeedSpeedSet && !AppendRecord(*media, REC_FEED_SPEED, {m_nFeedSpeed}, 0))
        return false;
    if (m_nWaveFormSupported != 0 && !AppendRecord(*media, REC_WAVE_FORM, {m_nWaveForm}, 0))
        return false;
    if (m_nDropSizeCount > 0 && !AppendRecord(*media, REC_DROP_SIZE, m_arrDropSize, 0))
        return false;
    if (m_bPassDensitySet && m_nPassDensityCount > 0) {
        // The density table and the serrated-edge values are saved as a pair; LoadRecord accepts
        // both under the same count.
        if (!AppendRecord(*media, REC_PASS_DENSITY, {m_anPassDensity.begin(), m_anPassDensity.end()}, 0) ||
            !AppendRecord(*media, REC_SERRATED_EDGE, {m_anSerratedEdge.begin(), m_anSerratedEdge.end()}, 0))
            return false;
    }
    if (m_nLampParameterCount > 0 && !AppendRecord(*media, REC_UV_LAMP, m_arrLampValue, m_nLampParameterCount))
        return false;
    // A supported blower gets a record even when unset, holding -1. The feed direction below is
    // handled differently: unset means no record.
    if (m_bTopBlowerSupported &&
        !AppendRecord(*media, REC_TOP_BLOWER, {m_bTopBlowerSet ? m_nTopBlower : -1}, 0))
        return false;
    if (m_bFeedDirectionSupported) {
        if (m_bFeedDirectionSet && !AppendRecord(*media, REC_FEED_DIRECTION, {m_nFeedDirection}, 0))
            return false;
        // The profile also carries whether a direction was chosen, so the flag is updated in both
        // cases and a choice withdrawn on the page clears it.
        if (m_pProfileCtrl)
            m_pProfileCtrl->SetFeedDirectionFlag(m_bFeedDirectionSet ? 1 : 0);
    }
    media->SetLabelString(platform::ToAnsi(SummaryText()));
    media->DataToBuffer();
    media->SetComplete(true);
    return true;
}

// Gives a new or copied entry its default records from the current working values. Only the entry
// passed in is accepted, with no fallback to the controller's own. Feed correction, heater, feed
// speed, blower and feed direction get no record here.
bool CMediaPropertyCtrl::InitEntry(CProfileDataEntry* entry)
{
    CMediaPropertyEntry* media = dynamic_cast<CMediaPropertyEntry*>(entry);
    if (!media)
        return false;
    // Default content replaces what a copied entry held, so records never appear twice.
    media->BufferToData();
    media->DeleteMediaProperty();
    // A feature the model lacks counts as done, while the first failing append stops the chain, so
    // later records are then not made. The buffer is written either way and the result tells the
    // caller.
    const bool made =
        (m_nDotSizeMode == 0 || AppendRecord(*media, REC_DOT_SIZE, {m_nDotSize}, 0)) &&
        (m_nWaveFormSupported == 0 || AppendRecord(*media, REC_WAVE_FORM, {m_nWaveForm}, 0)) &&
        (m_nDropSizeCount <= 0 ||
         AppendRecord(*media, REC_DROP_SIZE, m_nDropSizeMode == 2 ? std::vector<int>{} : m_arrDropSize,
                      int(m_arrDropSize.size()))) &&
        (m_nPassDensityCount <= 0 ||
         (AppendRecord(*media, REC_PASS_DENSITY, {m_anPassDensity.begin(), m_anPassDensity.end()}, 0) &&
          AppendRecord(*media, REC_SERRATED_EDGE, {m_anSerratedEdge.begin(), m_anSerratedEdge.end()}, 0))) &&
        (m_nLampParameterCount <= 0 || AppendRecord(*media, REC_UV_LAMP, m_arrLampValue, m_nLampParameterCount));
    media->DataToBuffer();
    return made;
}

// ---- Pages ----

unsigned CMediaPropertyCtrl::GetImportFilterId()
{
    // One RIP code narrows the import dialog to the V3 filter; any other value, also when the
    // settings are missing, is compared the same way.
    return Flag(CAppParamSingleton::CODE_RIP) == CAppParamSingleton::CODE_RIP_ZEP ? IDS_FILTER_V3 : IDS_FILTER_V3_V2;
}

// The last two arguments tell the three uses apart: creation is kind 1 and copying kind 3, both
// with status steps, while editing is kind 2 without them.
void CMediaPropertyCtrl::AddCreationPages(CWizardSheet* sheet, CWizardPageArray& pages)
{
    BuildPages(sheet, pages, true, 1);
}

void CMediaPropertyCtrl::AddEditPages(CWizardSheet* sheet, CWizardPageArray& pages)
{
    BuildPages(sheet, pages, false, 2);
}

void CMediaPropertyCtrl::AddCopyPages(CWizardSheet* sheet, CWizardPageArray& pages)
{
    BuildPages(sheet, pages, true, 3);
}

void CMediaPropertyCtrl::GetEntryName(QString& name)
{
    name = platform::LoadString(IDS_MEDIA_CHARACTER);
}

// Makes one carrier page and puts on it the sub-pages the model, condition and settings call for.
// Only a carrier with at least one sub-page reaches the page array.
void CMediaPropertyCtrl::BuildPages(CWizardSheet* sheet, CWizardPageArray& pages, bool addSteps, int wizardKind)
{
    CWizardPage* made = CProfilePageFactory::Create(QString::fromLatin1(kCarrierPage), IDS_MEDIA_SETTING, wizardKind, this);
    auto* carrier = dynamic_cast<CWizardCarrierPage*>(made);
    // A page of an unexpected type is released here, since nobody else holds it yet; deleting null
    // is harmless when none was made.
    if (!carrier) {
        delete made;
        return;
    }
    carrier->SetSheetTop(0);
    carrier->SetSheetBottom(200);
    if (wizardKind == 2)
        carrier->SetSheet(sheet);

    const CModelDataParamSingleton* models = Models();
    const CProfileCondition* condition = GetCondition();
    const QString model = GetModelCode();
    // Indexes follow kSubPages. Without a model table or condition all flags stay false, which
    // leads to the branch for an empty carrier below.
    bool wanted[12] = {};
    if (models && condition) {
        const bool metallic = IsMetallicProfile();
        const int heaters = models->GetHeaterCount(model);
        const int passGiza = Flag(CAppParamSingleton::FLG_PASSGIZA);
        const bool passControl = m_pProfileCtrl && m_pProfileCtrl->GetProcessDataType() == 2 &&
                                 models->GetPassControl(model) >= 1;
        // Exactly one of the two heater pages can be wanted: this one for metallic profiles, index
        // 2 for the rest.
        wanted[0] = heaters >= 1 && metallic;
        wanted[1] = models->HasMediaRevisionRange(model);
        wanted[2] = heaters >= 1 && !metallic;
        // The page needs something to choose from, so a single choice, such as the "Default"
        // placeholder, does not bring it up.
        wanted[3] = models->GetDotSize(model) == 1 && m_arrDotSizeList.size() >= 2;
        wanted[4] = models->GetMediaFeedSetting(model);
        wanted[5] = models->GetWaveForm(model) == 1 && Flag(CAppParamSingleton::FLG_WAVE_FORM) >= 1;
        wanted[6] = models->GetDotSize_SDCount(model) >= 1;
        // A setting of 1 shows the mask parameters alone, and 5 shows them together with the pass
        // page at index 8.
        wanted[7] = passControl && (passGiza == 1 || passGiza == 5);
        wanted[8] = passControl && passGiza == 5;
        wanted[9] = models->GetLampParameterCount(model) >= 1;
        wanted[10] = models->GetTopBlowerSelectionCount(model) >= 1;
        // The page also needs a colour-reverse ink set for the current ink. Loading and saving
        // test only the model's feed-direction support, so a direction can be held without its
        // page being shown.
        wanted[11] = models->GetFeedDirection(model) && models->HasColorReverseInksetID(model, condition->GetInkSetCode());
    }
    for (int i = 0; i < 12; ++i)
        if (wanted[i])
            if (CWizardPage* page = CProfilePageFactory::Create(QString::fromLatin1(kSubPages[i]),
                                                                kSubPageCaptions[i], wizardKind, this))
                carrier->AddSubPage(page);

    // With nothing to ask, the entry is marked complete at once so that it does not wait for user
    // input. The carrier was not added to the array and is deleted here.
    if (carrier->GetSubPageCount() == 0) {
        if (m_pEntry) {
            m_pEntry->SetComplete(true);
            m_pEntry->DataToBuffer();
        }
        delete carrier;
        return;
    }
    if (addSteps) {
        QString name;
        GetEntryName(name);
        AddStatusStep(sheet, carrier, name, 1);
        AddStatusStep(sheet, carrier, carrier->GetStepTitle(), 0);
    }
    pages.push_back(carrier);
}

// Reads the media entry of another profile file and takes its settings over into the controller's
// own entry.
bool CMediaPropertyCtrl::ImportFromFile()
{
    QString path;
    SelectImportFile(path);
    // No chosen file means nothing is changed.
    if (path.isEmpty())
        return false;
    try {
        CProfileCtrl scratch;
        CProfileDataEntry* source = LoadImportSource(scratch, path, ENTRY_MEDIAPROPERTY);
        // An incomplete source is refused before LoadFromEntry runs, so the working values are
        // still the old ones when the error is reported below.
        if (!source->IsComplete())
            ThrowTWRError(IDS_IMPORT_INCOMPLETE);
        // Loading fits the foreign values to this controller's model, and saving with null then
        // writes the fitted values to its own entry, not back to the source.
        LoadFromEntry(source);
        SaveToEntry(nullptr);
        return true;
    } catch (const CTWRException& e) {
        e.ReportError();
        return false;
    }
}

// ---- Label ----

void CMediaPropertyCtrl::UpdateEntryLabel(CProfileDataEntry* entry)
{
    // Extends the stored label with wave form, drop sizes and serrated edge. It appends to what is
    // there, so a second run on the same entry would add the pieces again; SaveToEntry starts the
    // label afresh.
    CMediaPropertyEntry* media = MediaEntry(entry);
    if (!media)
        return;
    QString label = platform::FromAnsi(media->GetLabelString());
    media->BufferToData();
    const QString separator = platform::LoadString(IDS_LABEL_SEPARATOR);
    const CMediaPropertyData* data = media->GetMediaPropertyData();
    POSITION pos = data->GetHeadPosition();
    while (pos) {
        // Pieces follow the order of the records in the entry.
        const CMediaPropertyDataEntry* record = data->GetNext(pos);
        const std::vector<int> params = Parameters(*record);
        QString piece;
        switch (record->GetUsedType()) {
        case REC_WAVE_FORM:
            // Numbers below 1 are shown as the printer's default, so 0 gives that text and 2 gives
            // "WF2".
            if (Flag(CAppParamSingleton::FLG_WAVE_FORM) >= 1 && !params.empty())
                piece = QStringLiteral("  ") + platform::LoadString(IDS_WAVE_FORM) + separator +
                        (params[0] < 1 ? platform::LoadString(CMediaChoiceModel::IDS_PRINTER_DEFAULT)
                                       : QString::asprintf("WF%d", params[0]));
            break;
        case REC_DROP_SIZE:
            piece = QStringLiteral("  ") + platform::LoadString(IDS_DOT_SIZE) + separator;
            // Only a full set of three has names for its values; with any other length the piece
            // is just the caption.
            if (params.size() == 3)
                piece += QString::asprintf("Small=%ddrops,Middle=%ddrops,Large=%ddrops,", params[0], params[1], params[2]);
            break;
        case REC_SERRATED_EDGE:
            // The record may hold eight values, but only the first four are named, so at least
            // four are required.
            if (Flag(CAppParamSingleton::FLG_PASSGIZA) >= 5 && params.size() >= 4)
                piece = QStringLiteral("  ") + platform::LoadString(IDS_SERRATED_EDGE) + separator +
                        platform::LoadString(IDS_SERRATED_MODE) + QString::asprintf("=%d, ", params[0]) +
                        platform::LoadString(IDS_SERRATED_HEIGHT) + QString::asprintf("=%d, ", params[1]) +
                        platform::LoadString(IDS_SERRATED_WIDTH) + QString::asprintf("=%d, ", params[2]) +
                        platform::LoadString(IDS_SERRATED_SHAPE) + QString::asprintf("=%d", params[3]);
            break;
        default:
            break;
        }
        // A piece is added whole or not at all. One that would reach the limit is dropped, and a
        // shorter one after it may still fit. Lengths are counted in QString units, before the
        // conversion to ANSI.
        if (!piece.isEmpty() && label.size() + piece.size() < kLabelLimit)
            label += piece;
    }
    // A stored label that is already at or over the limit is left as it was.
    if (label.size() < kLabelLimit)
        media->SetLabelString(platform::ToAnsi(label));
}

// ---- Lookups ----

int CMediaPropertyCtrl::GetEffectivePassCount() const
{
    // Counts the passes that matter to the media: the profile's pass number divided by how often
    // the head resolution fits into the feed resolution. 0 means the count is unknown.
    const CModelDataParamSingleton* models = Models();
    const CProfileCondition* condition = GetCondition();
    if (!models || !condition || !m_pProfileCtrl)
        return 0;
    const int headRes = models->GetHeadRes(GetModelCode());
    const int feed = condition->GetFeedResolution();
    // A head resolution that does not divide into the feed resolution has no passes to count.
    if (headRes <= 0 || feed / headRes <= 0)
        return 0;
    // At a feed resolution of 720 and a head resolution of 180 the divisor is 4, so 16 passes
    // count as 4, and as 2 in high speed. Both divisions round down.
    int passes = std::max(m_pProfileCtrl->GetPass(), 0) / (feed / headRes);
    if (m_pProfileCtrl->GetHighSpeed() > 0)
        passes >>= 1;
    return passes;
}

int CMediaPropertyCtrl::FindDotSize(int value) const
{
    return ValueOrFirst(m_arrDotSizeList, value);
}

int CMediaPropertyCtrl::FindWaveForm(int value) const
{
    return ValueOrFirst(m_arrWaveFormList, value);
}

int CMediaPropertyCtrl::FindTopBlower(int value) const
{
    return ValueOrNone(m_arrTopBlowerList, value);
}

int CMediaPropertyCtrl::FindFeedDirection(int value) const
{
    return ValueOrNone(m_arrFeedDirectionList, value);
}

const CDotSize_SDData* CMediaPropertyCtrl::FindInitialDropSize(int mark) const
{
    // The first record carrying the mark wins, otherwise the last record is taken. The pointer
    // belongs to the list and is valid until BuildChoiceLists runs again.
    for (const auto& record : m_arrDropSizeList)
        if (record->HasInitial(mark))
            return record.get();
    return m_arrDropSizeList.empty() ? nullptr : m_arrDropSizeList.back().get();
}

int CMediaPropertyCtrl::GetDropSizeMinValue() const
{
    int value = 0;
    for (size_t i = 0; i < m_arrDropSizeList.size(); ++i)
        value = i == 0 ? m_arrDropSizeList[i]->m_nValue : std::min(value, m_arrDropSizeList[i]->m_nValue);
    return value;
}

int CMediaPropertyCtrl::GetDropSizeMaxValue() const
{
    int value = 0;
    for (size_t i = 0; i < m_arrDropSizeList.size(); ++i)
        value = i == 0 ? m_arrDropSizeList[i]->m_nValue : std::max(value, m_arrDropSizeList[i]->m_nValue);
    return value;
}

int CMediaPropertyCtrl::GetDropSelectionCount() const
{
    // The selections of the INI are listed only as far as records were built for them.
    if (m_arrDropSizeList.empty())
        return 0;
    // With 10 selections in the first record but 8 records built, the answer is 8, so each index
    // below it is valid for GetDropSizes.
    return std::clamp(m_arrDropSizeList.front()->m_nSelectionCount, 0, int(m_arrDropSizeList.size()));
}

bool CMediaPropertyCtrl::GetDropSizes(int selection, int& large, int& middle, int& small) const
{
    // For a selection outside the list the three outputs are left untouched, so the caller has to
    // test the result before using them.
    if (selection < 0 || selection >= int(m_arrDropSizeList.size()))
        return false;
    const CDotSize_SDData& record = *m_arrDropSizeList[size_t(selection)];
    large = record.m_anSize[0];
    middle = record.m_anSize[1];
    small = record.m_anSize[2];
    return true;
}

std::vector<CMediaChoice> CMediaPropertyCtrl::GetDotSizeChoices() const
{
    return Choices(m_arrDotSizeList);
}

std::vector<CMediaChoice> CMediaPropertyCtrl::GetWaveFormChoices() const
{
    return Choices(m_arrWaveFormList);
}

std::vector<CMediaChoice> CMediaPropertyCtrl::GetTopBlowerChoices() const
{
    return Choices(m_arrTopBlowerList);
}

std::vector<CMediaChoice> CMediaPropertyCtrl::GetFeedDirectionChoices() const
{
    return Choices(m_arrFeedDirectionList);
}

void CMediaPropertyCtrl::StoreWaveForm(int number)
{
    // A controller without a profile, such as the temporary one made for label refreshing, has
    // nowhere to store the number and skips it.
    if (m_pProfileCtrl)
        m_pProfileCtrl->SetWaveForm(number);
}

void RegisterMediaPropertyCtrl()
{
    // Must run before the factory is asked for this class number; each call of the function makes
    // a new controller on the heap.
    CEntryCtrlFactory::Register(CMediaPropertyCtrl::kClassNumber, [] { return new CMediaPropertyCtrl; });
    // The label file and chart labels show the entry's settings, not only its stored summary.
    CProfileLabelData::RegisterEntryLabelRefresher(ENTRY_MEDIAPROPERTY, [](CProfileCtrl&, CProfileDataEntry& copy) {
        // A temporary controller without entry or profile is enough, because UpdateEntryLabel
        // works on the entry it is given and the global settings.
        CMediaPropertyCtrl().UpdateEntryLabel(&copy);
    });
}
