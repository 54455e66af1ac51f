/*
 * Builds the byte record of settings that the RIP engine reads, addressing its fields by byte
 * offset. FillSettingsRecord opens the profile, clears the record and the handle table, and then
 * writes each group of fields from the print condition, the profile and the model data. Texts and
 * tables too large for a field go into handle blocks, and the record holds only their handles.
 * PreparePageOutput and PrepareLayer adjust the filled record for a page or a layer, so they rely
 * on an earlier fill and do nothing without one.
 */
#include "printing/rip/RipSettingsRecord.h"

#include "conditions/records/InkSetData.h"
#include "foundation/params/PortParamCtrl.h"
#include "foundation/params/PrintParamCtrl.h"
#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/ModelDataParamSingleton.h"
#include "foundation/settings/TWRException.h"
#include "platform/MessageBox.h"
#include "platform/Path.h"
#include "printing/condition/PrintCondition.h"
#include "printing/rip/RipArithmetic.h"
#include "printing/rip/RipPrinterSettings.h"
#include "printing/rip/RipTables.h"
#include "profile/condition/ProfileCondition.h"

#include <QDir>
#include <QStringList>
#include <algorithm>
#include <climits>
#include <cstring>

using namespace ktxrip;

namespace {

// The callbacks the engine is given; they have nothing to do.
void RipCallbackNothing() {}

// Without the application singleton the path stays empty and no error is raised.
QString AppPath(int id)
{
    QString path;
    if (const CAppParamSingleton* app = CAppParamSingleton::GetInstance())
        app->GetPath(id, path);
    return path;
}

// Rounds to nearest: 50 percent is 127.5 and becomes 128.
int Density255(int percent)
{
    return static_cast<int>(percent * 255 / 100.0 + 0.5);
}

// An unknown port kind gives 0, the same code that a print without a port gets. Such a kind is
// only refused later in the fill, when GetPortParameters throws.
int PortDeviceCode(int portKind)
{
    switch (portKind) {
    case CPrinterPortInfo::PORT_FILE:
        return rjs::kPortDeviceFile;
    case CPrinterPortInfo::PORT_1394:
        return rjs::kPortDevice1394;
    case CPrinterPortInfo::PORT_USB2:
        return rjs::kPortDeviceUSB2;
    case CPrinterPortInfo::PORT_ETHER:
        return rjs::kPortDeviceEther;
    default:
        return 0;
    }
}

// Fields the engine expects with fixed values.
struct FixedValue
{
    std::size_t offset;
    std::int32_t value;
};
// Written straight after the record is zeroed, so a later step of the fill may still overwrite an
// entry. The offsets are in bytes.
constexpr FixedValue kFixedValues[] = {
    {1600, 1},
    {1604, 1},
    {4756, 2},
    {4764, 1},
    {4768, 2},
    {4772, 64},
    {4776, 2},
    {9716, -1},
    {11800, 2},
    {11812, 260},
    {rjs::kFirstPage, 1},
};

// Head-split mode 2: the weights of the overlaps left and right of a head.
constexpr int kSplitWeights[] = {0, 1, 1, 1, 1, 1, 0};
// Index i stands for the joint to the left of head i, and i + 1 for the one to its right. The
// zeros at both ends mean that nothing is taken off left of head 0 or right of head 5, and indexes
// beyond the table weigh 0 too.
int SplitWeight(int i)
{
    return i >= 0 && i < int(std::size(kSplitWeights)) ? kSplitWeights[i] : 0;
}

} // namespace

// Throws when the model data is not there, so callers can use the reference without a null test.
const CModelDataParamSingleton& CRipSettingsRecord::Models()
{
    const CModelDataParamSingleton* models = CModelDataParamSingleton::GetInstance();
    if (!models)
        ThrowTWRMemoryError();
    return *models;
}

// By default questions go to a message box without a parent window; SetQuestionHandler can replace
// this, for example where no dialog may appear.
CRipSettingsRecord::CRipSettingsRecord()
    : m_question([](unsigned id, unsigned style) { return platform::MessageBoxId(nullptr, id, style); })
{
}

void CRipSettingsRecord::SetQuestionHandler(QuestionHandler handler)
{
    m_question = std::move(handler);
}

int CRipSettingsRecord::Ask(unsigned messageId, unsigned style) const
{
    // With an empty handler nobody is asked and the answer counts as No.
    return m_question ? m_question(messageId, style) : platform::IDNO;
}

void CRipSettingsRecord::SetDeviceResolution(int x, int y)
{
    // FillSettingsRecord sets both values back to 0, so a resolution set before a fill is lost.
    m_nDeviceResX = x;
    m_nDeviceResY = y;
}

// ---- Field access ----

std::int32_t CRipSettingsRecord::GetInt(std::size_t offset) const
{
    return ktxrip::GetInt(m_settings.bytes, offset);
}

void CRipSettingsRecord::SetInt(std::size_t offset, std::int32_t value)
{
    ktxrip::SetInt(m_settings.bytes, offset, value);
}

unsigned char CRipSettingsRecord::GetByte(std::size_t offset) const
{
    // Offsets are not checked here; the caller must stay inside the record.
    return m_settings.bytes[offset];
}

void CRipSettingsRecord::SetByte(std::size_t offset, unsigned char value)
{
    m_settings.bytes[offset] = value;
}

float CRipSettingsRecord::GetFloat(std::size_t offset) const
{
    return ktxrip::GetFloat(m_settings.bytes, offset);
}

void CRipSettingsRecord::SetFloat(std::size_t offset, float value)
{
    ktxrip::SetFloat(m_settings.bytes, offset, value);
}

// The units are 16-bit characters, not bytes, so a field takes units * 2 bytes of the record.
void CRipSettingsRecord::SetText(std::size_t offset, std::size_t units, const QString& text)
{
    ktxrip::SetText(m_settings.bytes, offset, units, reinterpret_cast<const char16_t*>(text.utf16()),
                    std::size_t(text.size()));
}

QString CRipSettingsRecord::GetText(std::size_t offset, std::size_t units) const
{
    std::vector<char16_t> buffer(units);
    const std::size_t n = ktxrip::GetText(m_settings.bytes, offset, units, buffer.data());
    return QString::fromUtf16(buffer.data(), qsizetype(n));
}

// The range is half open: the byte at end is left alone.
void CRipSettingsRecord::Zero(std::size_t begin, std::size_t end)
{
    std::memset(m_settings.bytes + begin, 0, end - begin);
}

// Every text gets a slot of the same size, so the reader finds text i at i * units * 2. With 260
// units the second text starts at byte 520. The handle is good until the next fill clears the
// table.
ktxrip::RipHandle CRipSettingsRecord::AddTextBlock(const QStringList& texts, std::size_t units)
{
    const RipHandle handle = m_handles.AddBlock(std::size_t(texts.size()) * units * 2);
    unsigned char* data = m_handles.Resolve(handle).data;
    for (qsizetype i = 0; i < texts.size(); ++i)
        ktxrip::SetText(data, std::size_t(i) * units * 2, units,
                        reinterpret_cast<const char16_t*>(texts[i].utf16()), std::size_t(texts[i].size()));
    return handle;
}

ktxrip::RipHandle CRipSettingsRecord::AddIntBlock(const std::vector<std::int32_t>& values)
{
    const RipHandle handle = m_handles.AddBlock(values.size() * 4);
    unsigned char* data = m_handles.Resolve(handle).data;
    for (std::size_t i = 0; i < values.size(); ++i)
        ktxrip::SetInt(data, i * 4, values[i]);
    return handle;
}

// ---- The fill ----

int CRipSettingsRecord::GetRatio(const CProfileCondition& profile) const
{
    // The mask fields and the pass check both take the ratio from here, which keeps them in
    // agreement.
    return FeedHeadRatio(profile.GetFeedResolution(), Models().GetHeadRes(profile.GetModelCode()));
}

void CRipSettingsRecord::FillSettingsRecord(const QString& profilePath, CPrintCondition& print,
                                            const CProfileCondition& profile, bool modelFlag)
{
    // Only the addresses are kept. Both objects must outlive the later calls of PreparePageOutput
    // and PrepareLayer, which read the print condition again.
    m_pPrint = &print;
    m_pProfile = &profile;
    m_strProfilePath = profilePath;
    m_bCancelRequest = false;
    m_nDeviceResX = m_nDeviceResY = 0;
    tintcore::CError error;
    // Opened before anything is cleared, so a profile that fails to open leaves the bytes and
    // handles of the previous fill in place.
    if (!m_access.Init(profilePath, error))
        ThrowTWRError(kErrorProfile);
    Zero(0, kRipJobSettingsSize);
    // The zeroed record no longer refers to any block, so the old blocks can go now. Clearing
    // later would drop blocks that the steps below have added.
    m_handles.Clear();
    for (const FixedValue& fixed : kFixedValues)
        SetInt(fixed.offset, fixed.value);

    FillPaths();
    const int route = print.m_nRenderingIntent;
    SetInt(rjs::kColorMatching, route != 0 ? 1 : 0);
    SetFloat(1636, 0.0f);
    QByteArray icc;
    const bool iccRoute = m_access.IsICCRoot() && m_access.GetIccProfile(icc) > 0;
    // The rendering intent is passed on only for a V3 profile or one that really delivers ICC
    // data; every other profile gets code 5.
    SetInt(rjs::kRouteCode, m_access.IsV3Route() || iccRoute ? route : 5);
    SetText(rjs::kRGBProfile, rjs::kTextUnits, print.m_strRGBProfile);
    SetText(rjs::kCMYKProfile, rjs::kTextUnits, print.m_strCMYKProfile);
    SetText(rjs::kLabProfile, rjs::kLabProfileUnits, AppPath(CAppParamSingleton::PATH_FILE_ICCPROFILE_LAB));
    SetInt(rjs::kPortDevice, print.m_bNoPort ? 0 : PortDeviceCode(print.m_port.m_nPortKind));
    SetInt(rjs::kHalftone, print.m_nHalftone);

    FillMaskAndPass(profile);
    FillHeads(profile.GetModelCode());
    int code = 0;
    if (m_access.GetMultiCalibrationCode(code)) {
        SetInt(rjs::kMultiCalibration, std::int32_t(AddIntBlock({code})));
        SetInt(rjs::kMultiCalibrationOn, 1);
    }
    SetInt(rjs::kBitDepth, print.m_nBitDepth);
    const tintcore::_tagDeviceProfileInfo& info = m_access.GetProfileInfo();
    // True from version 3.5 on: 3.4 gives 5, while 3.5 and 4.0 give 7.
    const bool newer = info.nMajorVersion > 3 || (info.nMajorVersion == 3 && info.nMinorVersion > 4);
    SetInt(rjs::kProfileVersionRule, newer ? 7 : 5);
    SetInt(rjs::kCmmID, CPrintParamCtrl().GetCmmID());
    FillPassCheck(profile);

    // The helper writes into this same record and may change the print condition, so the steps
    // after it see the changed values.
    CRipPrinterSettings(*this, print, profile, modelFlag).FillPrinterSettings();
    GetPortParameters(print);
    FillSpecialInks(profile);
    SetInt(rjs::kInkEstimate, print.m_bInkEstimate ? 1 : 0);
    SetInt(rjs::kCallbackA, std::int32_t(m_handles.AddCallback(&RipCallbackNothing)));
    SetInt(rjs::kCallbackB, std::int32_t(m_handles.AddCallback(&RipCallbackNothing)));
}

void CRipSettingsRecord::FillPaths()
{
    SetInt(rjs::kRootFolder, std::int32_t(AddTextBlock({AppPath(CAppParamSingleton::PATH_ROOT)}, 260)));
    SetInt(rjs::kJobFolder, std::int32_t(AddTextBlock({AppPath(CAppParamSingleton::PATH_FLD_JOB)}, 260)));
    SetInt(rjs::kEnvFlag, 1);
    // The flag is handed over by its address inside m_settings, not as a block of its own, so the
    // handle refers to this object's record.
    SetInt(rjs::kEnvFlagRef, std::int32_t(m_handles.AddView(m_settings.bytes + rjs::kEnvFlag, 4)));
}

// Writes the pass and mask fields, the band feed and the ink-slot flags. The direction byte must
// be set before the band feed is computed, because CalcBandFeed gets it back from the record and
// doubles its step when it is 1.
void CRipSettingsRecord::FillMaskAndPass(const CProfileCondition& profile)
{
    const CModelDataParamSingleton& models = Models();
    const QString model = profile.GetModelCode();
    const CPrintCondition& print = *m_pPrint;
    const int ratio = GetRatio(profile);
    const int maskFlags = models.GetMskID(model);

    SetInt(rjs::kPassValue, print.m_nPass);
    SetByte(rjs::kHighSpeedByte, print.m_nHighSpeed == 1 ? 1 : 0);
    // Printing in both directions needs the model's 0x100 bit as well as direction 0 in the print
    // condition.
    const bool biDirection = (models.GetPrintDirection(model) & 0x100) != 0 && print.m_nDirection == 0;
    SetByte(rjs::kBiDirectionByte, biDirection ? 1 : 0);
    SetInt(rjs::kDotMode, profile.IsVariableDot() ? 2 : 1);
    SetInt(rjs::kFeedHeadRatio, ratio);
    std::vector<int> densities;
    const bool hasDensities = m_access.GetPassDensity(densities);
    // Densities beyond the field's capacity are dropped so they cannot run into the following
    // fields.
    for (std::size_t i = 0; i < densities.size() && i < std::size_t(rjs::kPassDensityMax); ++i)
        SetInt(rjs::kPassDensities + 4 * i, densities[i]);
    SetText(rjs::kPassMaskName, rjs::kPassMaskNameUnits, models.GetPassMask(model));

    // Without pass control in the model or densities in the profile, the band fields keep the
    // zeros of the cleared record.
    if (models.GetPassControl(model) > 0 && hasDensities) {
        tintcore::tagMaskParameters mask;
        if (m_access.GetMaskParameters(mask))
            for (int i = 0; i < rjs::kMaskParamCount; ++i)
                SetInt(rjs::kMaskParams + 4 * std::size_t(i), mask.aParam[i]);
        // Models with mask bit 2 take their start from the record and get the possibly halved
        // value written back below; the others begin at 0 and leave the field alone.
        int start = (maskFlags & 2) ? GetInt(rjs::kMaskStart) : 0;
        int feed = 0, rows = 0, count = 0;
        // Each band is the print's pass count's share of the head's rows at the feed resolution.
        if (!CalcBandFeedHalving(models.GetHeadNozzle(model), ratio, feed, rows, count, print.m_nPass,
                                 models.GetHeadEdge(model), GetByte(rjs::kBiDirectionByte), start))
            ThrowTWRError(kErrorPass);
        SetInt(rjs::kBandFeed, feed);
        SetInt(rjs::kBandRows, rows);
        SetInt(rjs::kBandCount, count);
        if (maskFlags & 2)
            SetInt(rjs::kMaskStart, start);
    }

    // Ink-slot flags: per ink of the ink set its light flag, then the special inks.
    const int kind = (maskFlags & 0x100) ? 1 : (maskFlags & 0x200) ? 2 : 0;
    SetInt(rjs::kInkSlotFlagKind, kind);
    if (kind == 0)
        return;
    std::vector<std::pair<int, int>> pairs;
    const CInkSetData* inkSet = profile.GetInkSet();
    for (int i = 0; inkSet && i < inkSet->m_nInkCount; ++i) {
        const CInkColorData* ink = inkSet->GetInkColor(i);
        const int bit = ink->m_bLight ? 1 : 0;
        pairs.push_back({ink->m_nInkType, kind == 1 ? 1 - bit : bit});
    }
    const int specials = std::clamp(print.m_nSpecialInkCount, 0, CPrintCondition::kMaxSpecialInks);
    for (int i = 0; i < specials; ++i) {
        const int id = print.m_aSpecialInks[i];
        // Special inks have no light flag: 131 and 134 get 1 under kind 1, and everything else
        // gets 0.
        pairs.push_back({id, (id == 131 || id == 134) && kind == 1 ? 1 : 0});
    }
    // Each slot is 8 bytes, the ink code followed by its flag. Pairs past the maximum are left
    // out.
    for (std::size_t i = 0; i < pairs.size() && i < std::size_t(rjs::kInkSlotFlagMax); ++i) {
        SetInt(rjs::kInkSlotFlags + 8 * i, pairs[i].first);
        SetInt(rjs::kInkSlotFlags + 8 * i + 4, pairs[i].second);
    }
}

// A head table is written even for a single head, so PreparePageOutput has a block to resolve.
// That lone record has width -1, and the byte for several heads stays 0.
void CRipSettingsRecord::FillHeads(const QString& modelCode)
{
    const CModelDataParamSingleton& models = Models();
    const int heads = models.GetHeadCount(modelCode);
    std::vector<std::int32_t> table;
    if (heads >= 2) {
        SetByte(rjs::kHeadSeveral, 1);
        SetInt(rjs::kHeadCount, heads);
        table.assign(std::size_t(heads) * rjs::kHeadRecordSize / 4, 0);
        for (int i = 0; i < heads; ++i) {
            // The table is indexed in 4-byte integers, hence the division by 4; width is the first
            // integer of a head's record and overlap the second.
            table[std::size_t(i) * rjs::kHeadRecordSize / 4] = models.GetHeadWidth(i, modelCode);
            table[std::size_t(i) * rjs::kHeadRecordSize / 4 + 1] = models.GetHeadOverlapPxls(i, modelCode);
        }
    } else {
        SetInt(rjs::kHeadCount, 1);
        table.assign(rjs::kHeadRecordSize / 4, 0);
        table[0] = -1;
    }
    SetInt(rjs::kHeadTable, std::int32_t(AddIntBlock(table)));
}

void CRipSettingsRecord::FillPassCheck(const CProfileCondition& profile)
{
    const std::uint8_t marked = m_access.GetProfileInfo().byMaskDownLoad;
    SetByte(rjs::kPassMaskByte, marked);
    // For an unmarked profile the check fields below stay 0.
    if (!marked)
        return;
    int count = 0, first = 0;
    // The profile's own mask parameters go first and the printer's are the fallback; with neither,
    // first remains 0.
    if (m_access.GetMaskParamCount(count) && count > 0)
        m_access.GetMaskParameter(0, first);
    else if (m_access.GetPrinterMaskParamCount(count) && count > 0)
        m_access.GetPrinterMaskParameter(0, first);
    SetInt(rjs::kCheckMaskParam, first);
    SetInt(rjs::kCheckPass, PassPerRatio(m_pPrint->m_nPass, GetRatio(profile)));
    SetInt(rjs::kCheckHighSpeed, m_pPrint->m_nHighSpeed + 1);
    SetInt(rjs::kCheckDot, profile.IsVariableDot() ? 2 : 1);
    SetInt(rjs::kCheckInkCount, profile.GetInkCount());
}

// Chooses the special-layer mode and the list of ink code and density pairs. Mode 0 with no
// entries means no special layer. May set the print condition to reversed printing, a change the
// caller will see.
void CRipSettingsRecord::FillSpecialInks(const CProfileCondition& profile)
{
    CPrintCondition& print = *m_pPrint;
    int mode = 0;
    std::vector<std::pair<int, int>> entries;
    // A replacement file takes the place of the generated layer, so no white entries are made for
    // it.
    if (print.m_nLayerOrder != CPrintCondition::LAYER_COLOR_ONLY && print.m_strReplaceFile.isEmpty()) {
        if (profile.GetWhiteInkSetting() & 2) {
            mode = 5;
            if (print.m_nLayerOrder == CPrintCondition::LAYER_SPECIAL_FIRST)
                print.m_bReverse = true;
        } else {
            mode = 3;
        }
        const int n = std::clamp(print.m_nSpecialInkCount, 0, CPrintCondition::kMaxSpecialInks);
        // All special inks share the one white density.
        for (int i = 0; i < n; ++i)
            entries.push_back(
                {CRipTables::GetEngineInkCode(print.m_aSpecialInks[i]), Density255(print.m_nWhiteDensity)});
    }
    if (print.m_nSpecialInkKind != 0) {
        // The assignment discards any white entries collected above, leaving just the first silver
        // ink.
        entries = {
            {CRipTables::GetEngineInkCode(print.m_aSilverInks[0]), Density255(print.m_nSilverDensity)}};
        if (print.m_nSpecialInkKind == 5)
            mode = 3;
        else {
            // For kinds other than 5 the mode chosen above stands, and the kind is described in
            // three consecutive integers instead.
            SetInt(rjs::kSilverKind, 1);
            SetInt(rjs::kSilverKind + 4, print.m_nSpecialInkKind);
            SetInt(rjs::kSilverKind + 8, 133);
            SetInt(17268, 1);
        }
    }
    SetInt(rjs::kSpecialMode, mode);
    // Only kind 5 repeats the layer, by the print area; the others print it once.
    SetInt(rjs::kSpecialRepeat, print.m_nSpecialInkKind == 5 ? print.m_nPrintArea : 1);
    SetInt(rjs::kSpecialCount, int(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SetInt(rjs::kSpecialEntries + 8 * i, entries[i].first);
        SetInt(rjs::kSpecialEntries + 8 * i + 4, entries[i].second);
    }
}

// ---- Port parameters ----

void CRipSettingsRecord::GetPortParameters(const CPrintCondition& print)
{
    // Cleared first so that values of another port kind cannot remain; word 2, for instance, is a
    // timeout for USB2 but a fixed 3 for 1394.
    Zero(rjs::kPortBlock, rjs::kDeviceData1394 + rjs::kPortLessZeroBytes);
    if (print.m_bNoPort) {
        SetInt(rjs::kPortBlock, rjs::kPortLessBuffer);
        return;
    }
    const CPortParamCtrl ini;
    // A value that is missing, or too large to scale, counts as absent.
    auto read = [&ini](const char* section, int scale, bool required) {
        int value = 0;
        // The limit is tested by division because the product itself could overflow. At scale 1024
        // the largest accepted value is 2097151; 2097152 already counts as absent.
        if (!ini.ReadInt(QString::fromLatin1(section), QStringLiteral("Value"), value) ||
            value > INT_MAX / scale || value < INT_MIN / scale) {
            // A required value stops the fill with a port error, while an optional one falls back
            // to 0.
            if (required)
                ThrowTWRError(kErrorPort);
            return 0;
        }
        return value * scale;
    };
    auto devices = [this, &print](std::size_t at) {
        // Cut to one byte less than the slot. No terminator is copied; in a fill the zeroed byte
        // left behind the path ends it. The status path has its own slot directly after the plot
        // path's.
        const QByteArray plot = print.m_port.GetPlotPath().left(rjs::kDevicePathBytes - 1);
        const QByteArray status = print.m_port.GetStatusPath().left(rjs::kDevicePathBytes - 1);
        std::memcpy(m_settings.bytes + at, plot.constData(), std::size_t(plot.size()));
        std::memcpy(m_settings.bytes + at + rjs::kDevicePathBytes, status.constData(),
                    std::size_t(status.size()));
    };
    switch (print.m_port.m_nPortKind) {
    case CPrinterPortInfo::PORT_FILE: {
        SetInt(rjs::kPortBlock, read("FILE_BUFF", 1024, false));
        SetInt(rjs::kPortWord1, 1);
        QStringList listA, listB;
        for (int i = 0; i < print.m_port.GetListACount(); ++i)
            listA << print.m_port.GetListAEntry(i);
        for (int i = 0; i < print.m_port.GetListBCount(); ++i)
            listB << print.m_port.GetListBEntry(i);
        PlaceList(rjs::kListACount, rjs::kListA, listA);
        PlaceList(rjs::kListBCount, rjs::kListB, listB);
        break;
    }
    case CPrinterPortInfo::PORT_1394:
        SetInt(rjs::kPortBlock, read("1394_BUFF", 1024, false));
        SetInt(rjs::kPortWord2, 3);
        SetInt(rjs::kPortWord3, read("1394_TIMEOUT", 1000, false));
        devices(rjs::kDeviceData1394);
        break;
    case CPrinterPortInfo::PORT_USB2:
        SetInt(rjs::kPortBlock, read("USB2_BUFF", 1024, false));
        // For USB2 the buffer size may be missing but the timeout may not; Ethernet requires both.
        SetInt(rjs::kPortWord2, read("USB2_TIMEOUT", 1000, true));
        devices(rjs::kDeviceDataOther);
        break;
    case CPrinterPortInfo::PORT_ETHER:
        SetInt(rjs::kPortBlock, read("ETHER_BUFF", 1024, true));
        SetInt(rjs::kPortWord2, read("ETHER_TIMEOUT", 1000, true));
        devices(rjs::kDeviceDataOther);
        break;
    default:
        ThrowTWRError(kErrorPort);
    }
}

// Stores a list's count and its block handle. An existing block is resized and refilled, so the
// record keeps the same handle from page to page; a new block is added only when there is none or
// it cannot be resized. An empty list gets kNoHandle.
void CRipSettingsRecord::PlaceList(std::size_t countOffset, std::size_t handleOffset,
                                   const QStringList& texts)
{
    SetInt(countOffset, int(texts.size()));
    const auto handle = RipHandle(GetInt(handleOffset));
    const std::size_t bytes = std::size_t(texts.size()) * rjs::kListNameUnits * 2;
    if (texts.isEmpty()) {
        SetInt(handleOffset, std::int32_t(kNoHandle));
        return;
    }
    if (handle == kNoHandle || !m_handles.ResizeBlock(handle, bytes)) {
        SetInt(handleOffset, std::int32_t(AddTextBlock(texts, rjs::kListNameUnits)));
        return;
    }
    // Resolved after the resize, so the address belongs to the block at its new size.
    unsigned char* data = m_handles.Resolve(handle).data;
    for (qsizetype i = 0; i < texts.size(); ++i)
        ktxrip::SetText(data, std::size_t(i) * rjs::kListNameUnits * 2, rjs::kListNameUnits,
                        reinterpret_cast<const char16_t*>(texts[i].utf16()), std::size_t(texts[i].size()));
}

// ---- Band feed ----

bool CRipSettingsRecord::CalcBandFeed(int nozzles, int ratio, int& feed, int& rows, int& count, int pass,
                                      int headEdge, int directionFlag, int start)
{
    // The pass count is a divisor below, and this is the one case that fails.
    if (pass <= 0)
        return false;
    // With printing in both directions the share is doubled here and halved again in feed. 180
    // nozzles at ratio 1, 8 passes and no edge or start give 180 / 8 = 22, so rows are 44 and feed
    // is 8 * 44 / 2 = 176.
    const qint64 step = directionFlag == 1 ? 2 : 1;
    qint64 f = step * ((qint64(ratio) * (qint64(nozzles) - headEdge) - start) / pass);
    // Above ratio 1 the rows must leave remainder 1 when divided by the ratio, so successive
    // passes fall on different feed lines. A multiple goes down to the previous such number: 180
    // nozzles, ratio 2 and 4 passes give 90, which becomes 89, and feed is 356.
    if (ratio > 1 && f % ratio == 0)
        f = f + 1 - ratio;
    // Other remainders drop to 1 as well: 100 nozzles, ratio 3 and 6 passes give 50, which becomes
    // 3 * 16 + 1 = 49.
    if (ratio > 1 && f % ratio != 0 && f % ratio != 1)
        f = ratio * (f / ratio) + 1;
    feed = int(start + pass * f / step);
    rows = count = int(f);
    return true;
}

bool CRipSettingsRecord::CalcBandFeedHalving(int nozzles, int ratio, int& feed, int& rows, int& count,
                                             int pass, int headEdge, int directionFlag, int& start)
{
    if (!CalcBandFeed(nozzles, ratio, feed, rows, count, pass, headEdge, directionFlag, start))
        return false;
    // Halving a start of 0 changes nothing; without this stop a print whose rows are not above
    // 0 (no nozzles) would halve for ever.
    while (start >= rows && start > 0) {
        // A smaller start leaves more rows to share out, so the two converge. With 180 nozzles,
        // ratio 1, 4 passes and start 60 there are 30 rows; start 30 then gives 37 rows and the
        // loop ends. The caller gets the reduced start back.
        start /= 2;
        // The result needs no test, since the pass count was accepted by the first call.
        CalcBandFeed(nozzles, ratio, feed, rows, count, pass, headEdge, directionFlag, start);
    }
    return true;
}

// ---- Pages and layers ----

bool CRipSettingsRecord::SplitHeads(int mode, int pageIndex, int headNumber, std::vector<HeadSplit>& heads,
                                    int& y)
{
    // Only mode 1 returns true and sets y, telling the caller to move the page. Mode 2 changes the
    // heads alone, and any other mode leaves everything as it was.
    const int n = int(heads.size());
    if (mode == 1) {
        if (headNumber < 0)
            return false;
        // A number past the last head is capped at n, so y becomes the sum over all heads. With
        // three heads of width 100 and overlap 10, head number 2 gives y = 90 + 90 = 180, head 1
        // prints 90 and head 2 its full 100.
        const int k = std::min(headNumber, n);
        qint64 sum = 0;
        for (int j = 0; j < n; ++j) {
            HeadSplit& h = heads[std::size_t(j)];
            if (j > 0 && j == k - 1) {
                h.nKeptOverlap = 0;
                h.nPrintWidth = h.nWidth - h.nOverlap;
            } else if (j == k) {
                h.nKeptOverlap = 0;
                h.nPrintWidth = h.nWidth;
            } else if (j == k + 1) {
                h.nKeptOverlap = h.nOverlap;
                h.nPrintWidth = h.nWidth - h.nOverlap;
            } else {
                h.nKeptOverlap = h.nOverlap;
                h.nPrintWidth = h.nWidth;
            }
            if (j < k)
                sum += h.nWidth - h.nOverlap;
        }
        y = int(sum);
        return true;
    }
    if (mode == 2) {
        const int keep = pageIndex % 2; // heads of the page's parity keep their width
        for (int i = 0; i < n; ++i) {
            HeadSplit& h = heads[std::size_t(i)];
            h.nKeptOverlap = 0;
            if (i % 2 == keep) {
                h.nPrintWidth = h.nWidth;
            } else {
                const int left = i > 0 ? heads[std::size_t(i - 1)].nOverlap : 0;
                // The other heads give up the overlap on both sides, which their full-width
                // neighbours cover. On page 0, head 1 of width 100 with overlaps of 10 prints 100
                // - 10 - 10 = 80.
                h.nPrintWidth = h.nWidth - SplitWeight(i) * left - SplitWeight(i + 1) * h.nOverlap;
            }
        }
    }
    return false;
}

int CRipSettingsRecord::GetLayerCode(int layerOrder)
{
    return layerOrder == CPrintCondition::LAYER_SPECIAL_LAST    ? 202
           : layerOrder == CPrintCondition::LAYER_SPECIAL_FIRST ? 201
                                                                : 100;
}

void CRipSettingsRecord::PreparePageOutput(int pageIndex, const PlacePage& placePage)
{
    if (!m_pPrint)
        return;
    const CAppParamSingleton* app = CAppParamSingleton::GetInstance();
    if (!app || app->GetFlag(CAppParamSingleton::CODE_RIP) != CAppParamSingleton::CODE_RIP_ZEP) {
        // Outside the ZEP code path this copy is the only page work. The page bottom must already
        // be in the record when it is made.
        if (GetInt(rjs::kFeedFlag) == 1 && GetInt(rjs::kFeedDirection) == 1)
            SetInt(rjs::kFeedBottom, GetInt(rjs::kPageBottom));
        return;
    }
    const CPrinterPortInfo& port = m_pPrint->m_port;
    SetInt(rjs::kFirstPage, pageIndex == 0 ? 1 : 0);
    SetByte(rjs::kFirstPageByte, pageIndex == 0 ? 1 : 0);
    // Stored as a float, unlike the list counts, so it has to be read back with GetFloat.
    SetFloat(rjs::kListBNames, float(port.GetListBCount()));
    QString folder = port.GetOutputPath();
    platform::AddBackslash(folder);
    // Each page has its own folder numbered from 1: page index 0 gives 00001.
    folder += QString::asprintf("%05d/", pageIndex + 1);
    QDir().mkpath(folder);
    QStringList listA;
    for (int i = 0; i < port.GetListACount(); ++i)
        listA << folder + port.GetListAEntry(i);
    PlaceList(rjs::kListACount, rjs::kListA, listA);
    // List B is placed once, so on later pages its names still point into the folder of the first
    // page.
    if (pageIndex == 0) {
        QStringList listB;
        for (int i = 0; i < port.GetListBCount(); ++i)
            listB << folder + port.GetListBEntry(i);
        PlaceList(rjs::kListBCount, rjs::kListB, listB);
    }

    const CRipHandleTable::Entry table = m_handles.Resolve(RipHandle(GetInt(rjs::kHeadTable)));
    // Limited by the block's real size as well as by the count field, so a wrong count cannot lead
    // past the table.
    const int n = int(std::min<std::size_t>(std::size_t(std::max(GetInt(rjs::kHeadCount), 0)),
                                            table.size / rjs::kHeadRecordSize));
    std::vector<HeadSplit> heads(std::size_t(std::max(n, 0)));
    for (int j = 0; j < n; ++j) {
        const std::size_t at = std::size_t(j) * rjs::kHeadRecordSize;
        heads[std::size_t(j)] = {ktxrip::GetInt(table.data, at + rjs::kHeadWidth),
                                 ktxrip::GetInt(table.data, at + rjs::kHeadOverlap),
                                 ktxrip::GetInt(table.data, at + rjs::kHeadPrintWidth),
                                 ktxrip::GetInt(table.data, at + rjs::kHeadKeptOverlap)};
    }
    int y = 0;
    const bool place = SplitHeads(m_pPrint->m_nHeadSplit, pageIndex, m_pPrint->m_nHeadNumber, heads, y);
    for (int j = 0; j < n; ++j) {
        const std::size_t at = std::size_t(j) * rjs::kHeadRecordSize;
        // Only the two results are written back. Width and overlap stay untouched, so the next
        // page is split from the original values again.
        ktxrip::SetInt(table.data, at + rjs::kHeadPrintWidth, heads[std::size_t(j)].nPrintWidth);
        ktxrip::SetInt(table.data, at + rjs::kHeadKeptOverlap, heads[std::size_t(j)].nKeptOverlap);
    }
    if (place && placePage)
        placePage(0, y);
}

void CRipSettingsRecord::PrepareLayer(int layer)
{
    if (!m_pPrint)
        return;
    SetText(rjs::kProfilePath, rjs::kTextUnits, m_strProfilePath);
    // Any layer but 1 writes an empty text, which removes the name a previous layer may have left.
    SetText(rjs::kReplaceFile, rjs::kTextUnits, layer == 1 ? m_pPrint->m_strReplaceFile : QString());
    SetText(rjs::kSpecialColorFile, rjs::kTextUnits, m_pPrint->m_strSpecialColorFile);
    const int count = std::clamp(GetInt(rjs::kSpecialCount), 0, rjs::kSpecialEntryMax);
    SetInt(rjs::kExtraCount, count);
    // Takes the ink code of each 8-byte entry made by FillSpecialInks and skips the density behind
    // it.
    for (int i = 0; i < count; ++i)
        SetInt(rjs::kExtraCodes + 4 * std::size_t(i), GetInt(rjs::kSpecialEntries + 8 * std::size_t(i)));
    SetInt(rjs::kLayerCode, GetLayerCode(m_pPrint->m_nLayerOrder));
}
