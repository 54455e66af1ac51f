/*
 * Keeps a profile's header record and its output condition in step. Loading starts from an empty
 * profile, reads the file and selects the condition from the header; the V2 and V3 restores differ
 * in how they find printer and media, then share SelectConditionFromHeader. Saving goes the other
 * way for V2 and V3: the header is filled from the condition before the writer runs. The header
 * fills are static and take their profile or record as an argument, so they also serve profiles
 * this object does not own.
 */
#include "profile/wrapper/ProfileCtrl.h"

#include "conditions/records/DpiData.h"
#include "foundation/params/VersionParamCtrl.h"
#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/TWRException.h"
#include "platform/Ansi.h"
#include "platform/StringTable.h"
#include "profile/condition/ProfileConditionICC.h"
#include "profile/wrapper/I1ProfilerProfile.h"
#include "tintcore/ContainerEntry.h"
#include "tintcore/CurveEntries.h"
#include "tintcore/Entries.h"
#include "tintcore/ProfileData.h"
#include "tintcore/ProfileFile.h"

#include <QDir>
#include <QFileInfo>
#include <cstdint>

using namespace tintcore;

namespace {

constexpr unsigned IDS_VIROD = 1001;
constexpr int kCreatorChars = 32;
constexpr int kMaskNameChars = 32;
constexpr int kV2MediaCodeChars = 9;
constexpr int kLanguageJapanese = 17;
constexpr int kLanguageEnglish = 9;

// Gives 0 when there is no settings object. The code decides which file versions can be restored
// and whether a new profile starts with head 0.
int InstallCode()
{
    const CAppParamSingleton* settings = CAppParamSingleton::GetInstance();
    return settings ? settings->GetFlag(CAppParamSingleton::CODE_RIP) : 0;
}

// File dialogs move the current folder; every save puts it back.
void RestoreCurrentFolder()
{
    QString root;
    if (const CAppParamSingleton* settings = CAppParamSingleton::GetInstance())
        settings->GetPath(CAppParamSingleton::PATH_ROOT, root);
    if (!root.isEmpty())
        QDir::setCurrent(root);
}

// A V3 save carries the calibration route when asked to keep it, or when the history's first
// child is a completed calibration.
bool HasCompletedCalibration(const CProfileData& profile)
{
    // A missing entry, or one that is no container, counts as no calibration. The count is tested
    // before child 0 is fetched, so an empty history is fine too.
    const auto* history =
        dynamic_cast<const CContainerEntry*>(profile.GetProfileDataEntryFromList(ENTRY_CALIBRATIONHISTORY));
    return history && history->GetEntryCount() > 0 && history->GetProfileDataEntry(0)->IsComplete();
}

// Reads decimal digits, so "008" gives 8. An empty text, one that is not wholly a number or one
// too large for an int gives 0.
int NumberOf(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

} // namespace

CProfileCtrl::CProfileCtrl() = default;

CProfileCtrl::~CProfileCtrl()
{
    Clear();
}

tintcore::_tagDeviceProfileInfo* CProfileCtrl::Info() const
{
    // The pointer leads into the profile data, so it must not be kept across Clear, CreateNew or a
    // load, which destroy that data.
    return m_pProfileData ? &m_pProfileData->GetProfileInfo() : nullptr;
}

bool CProfileCtrl::CreateNew()
{
    // Clearing first also drops a pending after-save action and the old condition with its work
    // folder, so set both after this call.
    Clear();
    m_pProfileData = std::make_unique<CProfileData>();
    m_pCondition = std::make_unique<CProfileCondition>();
    _tagDeviceProfileInfo& info = m_pProfileData->GetProfileInfo();
    info.nPass = info.nDirection = info.nHighSpeed = info.nHalftone = info.nOverprint = -1;
    if (InstallCode() == CAppParamSingleton::CODE_RIP_ZEP)
        m_nHeadNumber = 0;
    return true;
}

// Head number, chart flag and variable preset name are not touched here and outlive the profile
// they were set for.
void CProfileCtrl::Clear()
{
    m_pProfileData.reset();
    m_pCondition.reset();
    m_pLastPrintCondition.reset();
    m_strFilePath.clear();
    m_nFileKind = KIND_NONE;
    m_nResumeStep = -1;
    m_bMediaNotListed = false;
    m_afterSave = nullptr;
}

bool CProfileCtrl::LoadProfileFile(const QString& path, int* fileKind)
{
    // The reader needs an empty profile to fill, and the V2 and V3 restores return false without a
    // condition to select in.
    CreateNew();
    std::unique_ptr<CProfileFile> reader(CProfileFile::CreateProfileFile(path, true));
    if (reader && reader->LoadData(m_pProfileData.get())) {
        // The kind is passed on before the restore, so a caller can tell a file that was read but
        // whose condition could not be rebuilt from one that was not read at all.
        const int kind = reader->GetFileKind();
        if (fileKind)
            *fileKind = kind;
        bool restored = false;
        switch (kind) {
        case KIND_V2:
            restored = RestoreConditionV2();
            break;
        case KIND_V3:
            restored = RestoreConditionV3();
            break;
        case KIND_ICC:
            restored = CreateIccCondition();
            break;
        // A kind without a restore of its own, such as KIND_MCM, counts as a failed load even
        // though its data was read.
        default:
            break;
        }
        // Path and kind are set only now, so they never name a file whose condition was not
        // rebuilt.
        if (restored) {
            m_strFilePath = path;
            m_nFileKind = kind;
            return true;
        }
    }
    Clear();
    return false;
}

bool CProfileCtrl::SaveProfileFile(const QString& path, int fileKind, bool keepCalibration)
{
    if (!m_pProfileData)
        return false;
    std::unique_ptr<CProfileFile> writer;
    // The other kinds are written with this value; only the V3 case replaces it with route bits.
    int flags = 1;
    switch (fileKind) {
    case KIND_MCM:
        writer = std::make_unique<CProfileFileMCM>();
        break;
    case KIND_V2:
        PrepareV2Header();
        writer = std::make_unique<CProfileFileKTXv2>();
        break;
    case KIND_V3: {
        // Route 4 is always asked for, the optional ones only when the profile has them. The
        // calibration route is added apart, because its presence alone is not enough.
        flags = ROUTE_4 | OptionalV3Routes(*m_pProfileData);
        if (m_pProfileData->IsSpecifiedRoute(ROUTE_200) &&
            (keepCalibration || HasCompletedCalibration(*m_pProfileData)))
            flags |= ROUTE_200;
        // A V3 profile stands on its ICC entry; without one, or with one that does not parse,
        // nothing is written.
        bool i1Profiler = false;
        // Read before the header is touched, so a refused save leaves the header record as it was.
        if (!ReadI1ProfilerMark(*m_pProfileData, i1Profiler))
            return false;
        m_pProfileData->GetProfileInfo().byI1Profiler = i1Profiler ? 1 : 0;
        PrepareV3Header();
        writer = std::make_unique<CProfileFileKTXv3>();
        break;
    }
    case KIND_ICC:
        writer = std::make_unique<CProfileFileICC>();
        break;
    default:
        return false;
    }
    const bool written = writer->SaveData(path, m_pProfileData.get(), flags);
    // A failed write keeps the old path and kind, but the header fields filled above stay changed.
    if (written) {
        m_strFilePath = path;
        m_nFileKind = fileKind;
    }
    // Done before the after-save action, which therefore already runs with the current folder put
    // back.
    RestoreCurrentFolder();
    if (written && m_afterSave) {
        // The action is taken out of the member before it runs. It may then save again or set a
        // new action without being run twice or wiping the new one.
        const auto action = std::move(m_afterSave);
        m_afterSave = nullptr;
        action(path);
    }
    return written;
}

bool CProfileCtrl::Save(bool keepCalibration)
{
    if (!m_pProfileData)
        return false;
    return SaveProfileFile(m_strFilePath, m_pProfileData->IsV3() ? KIND_V3 : KIND_V2, keepCalibration);
}

bool CProfileCtrl::CanSave() const
{
    if (!m_pProfileData)
        return false;
    bool i1Profiler = false;
    // Makes the same check as SaveProfileFile does before a V3 write and discards the mark itself.
    // It says nothing about whether the path can be written.
    return !m_pProfileData->IsV3() || ReadI1ProfilerMark(*m_pProfileData, i1Profiler);
}

bool CProfileCtrl::ReadI1ProfilerMark(const CProfileData& profile, bool& i1Profiler)
{
    const CProfileDataEntry* icc = profile.GetProfileDataEntryFromList(ENTRY_ICM);
    if (!icc)
        return false;
    try {
        // A profile that does not parse throws here; it is turned into false because the
        // operations of this class report failure by their result.
        i1Profiler = IsI1ProfilerProfile(icc);
    } catch (const CTWRException&) {
        return false;
    }
    return true;
}

QString CProfileCtrl::GetWorkFolder() const
{
    return m_pCondition ? m_pCondition->GetWorkFolder() : QString();
}

void CProfileCtrl::SetWorkFolder(const QString& folder)
{
    // Without a condition the folder is not kept anywhere, so this must come after CreateNew or a
    // successful load.
    if (m_pCondition)
        m_pCondition->SetWorkFolder(folder);
}

void CProfileCtrl::SetLastPrintCondition(std::shared_ptr<CPrintCondition> condition)
{
    m_pLastPrintCondition = std::move(condition);
}

int CProfileCtrl::GetPass() const
{
    return Info() ? Info()->nPass : -1;
}

int CProfileCtrl::GetDirection() const
{
    return Info() ? Info()->nDirection : -1;
}

int CProfileCtrl::GetHighSpeed() const
{
    return Info() ? Info()->nHighSpeed : -1;
}

int CProfileCtrl::GetHalftone() const
{
    return Info() ? Info()->nHalftone : -1;
}

int CProfileCtrl::GetOverprint() const
{
    return Info() ? Info()->nOverprint : -1;
}

void CProfileCtrl::SetPass(int value)
{
    if (Info())
        Info()->nPass = value;
}

void CProfileCtrl::SetDirection(int value)
{
    if (Info())
        Info()->nDirection = value;
}

void CProfileCtrl::SetHighSpeed(int value)
{
    if (Info())
        Info()->nHighSpeed = value;
}

void CProfileCtrl::SetHalftone(int value)
{
    if (Info())
        Info()->nHalftone = value;
}

void CProfileCtrl::SetOverprint(int value)
{
    if (Info())
        Info()->nOverprint = value;
}

// Each use defines one getter and one setter, with the first argument pasted into both names. The
// setter casts to 8 bits, so 256 becomes 0 and -1 becomes 255.
#define PROFILE_FLAG_ACCESSORS(Name, field)                                                                  \
    int CProfileCtrl::Get##Name() const                                                                      \
    {                                                                                                        \
        return Info() ? Info()->field : 0;                                                                   \
    }                                                                                                        \
    void CProfileCtrl::Set##Name(int flag)                                                                   \
    {                                                                                                        \
        if (Info())                                                                                          \
            Info()->field = std::uint8_t(flag);                                                              \
    }
// The class declares these functions one by one, so a new flag needs its two declarations as well
// as a line here.
PROFILE_FLAG_ACCESSORS(MaskDownLoadFlag, byMaskDownLoad)
PROFILE_FLAG_ACCESSORS(TovaKind6Flag, byTovaKind6)
PROFILE_FLAG_ACCESSORS(LargeParameterFlag, byLargeParameter)
PROFILE_FLAG_ACCESSORS(SpecialColorFlag, bySpecialColor)
PROFILE_FLAG_ACCESSORS(FeedDirectionFlag, byFeedDirection)
PROFILE_FLAG_ACCESSORS(I1ProfilerFlag, byI1Profiler)
#undef PROFILE_FLAG_ACCESSORS

int CProfileCtrl::GetWaveForm() const
{
    return Info() ? Info()->nWaveForm : 0;
}

void CProfileCtrl::SetWaveForm(int waveForm)
{
    if (Info())
        Info()->nWaveForm = waveForm;
}

int CProfileCtrl::GetCurveBitDepth() const
{
    if (!m_pProfileData)
        return -1;
    return m_pProfileData->IsV3() ? 16 : 8;
}

int CProfileCtrl::GetProcessDataType() const
{
    return m_pProfileData ? m_pProfileData->GetProcessDataType() : 0;
}

void CProfileCtrl::SetProcessDataType(int type)
{
    if (m_pProfileData)
        m_pProfileData->SetProcessDataType(type);
}

int CProfileCtrl::GetSpecifiedRoutes() const
{
    return m_pProfileData ? m_pProfileData->GetSpecifiedRoutes() : 0;
}

bool CProfileCtrl::IsMetallicProfile() const
{
    return Info() && Info()->nProcessKind == kProcessKindMetallic;
}

QString CProfileCtrl::GetInkSetCode() const
{
    return m_pCondition ? m_pCondition->GetInkSetCode() : QString();
}

bool CProfileCtrl::HasListedMedia() const
{
    return m_pCondition && m_pCondition->HasListedMedia();
}

void CProfileCtrl::CopyConditionFrom(const CProfileCtrl& other)
{
    // Only what is missing is created. CreateNew would not do here, since it would throw away the
    // profile, path and pending action this object already has.
    if (!m_pProfileData)
        m_pProfileData = std::make_unique<CProfileData>();
    if (!m_pCondition)
        m_pCondition = std::make_unique<CProfileCondition>();
    // When the other has no profile its getters give -1, and the five settings here become -1 as
    // well.
    SetPass(other.GetPass());
    SetDirection(other.GetDirection());
    SetHighSpeed(other.GetHighSpeed());
    SetHalftone(other.GetHalftone());
    SetOverprint(other.GetOverprint());
    // Without a condition on the other side, the one here stays as it is.
    if (other.m_pCondition)
        m_pCondition->CopyFrom(*other.m_pCondition);
}

bool CProfileCtrl::CreateIccCondition()
{
    auto condition = std::make_unique<CProfileConditionICC>();
    // The folder lives in the condition, so it is carried over before the old condition is
    // destroyed below.
    if (m_pCondition)
        condition->SetWorkFolder(m_pCondition->GetWorkFolder());
    const bool selected = condition->SelectInkSet(QString());
    // The ICC condition takes over even when the ink-set selection failed; the result only reports
    // it, and LoadProfileFile then clears everything.
    m_pCondition = std::move(condition);
    return selected;
}

bool CProfileCtrl::ImportEntriesFrom(const CProfileCtrl& other, bool includeInfo)
{
    if (!m_pProfileData || !other.m_pProfileData)
        return false;
    // The walk follows this profile's own routes, so a route or entry that only the other profile
    // has is never added here.
    POSITION pos = m_pProfileData->GetRouteStartPos();
    while (pos) {
        const CProfileRoute* route = m_pProfileData->GetNextRoute(pos);
        const CProfileRoute* otherRoute = other.m_pProfileData->GetProfileRoute(route->GetRouteID());
        if (!otherRoute)
            continue;
        for (int i = 0; i < route->GetCount(); ++i) {
            CProfileDataEntry* entry = route->GetAt(i);
            const int type = entry->GetUsedType();
            // These entries keep their own content whatever the other profile holds.
            if (type == ENTRY_MODEL || (type == ENTRY_INFO && !includeInfo))
                continue;
            CProfileDataEntry* source = otherRoute->GetEntry(type);
            if (!source)
                continue;
            // Both sides are flushed to their buffers first, so that the import does not start
            // from buffers older than the parsed data.
            entry->DataToBuffer();
            source->DataToBuffer();
            // An entry that refuses the import keeps its label and completeness, and the loop goes
            // on with the next one.
            if (!entry->DoImport(source))
                continue;
            entry->SetLabelString(source->GetLabelString());
            entry->SetComplete(true);
            entry->DataToBuffer();
        }
    }
    // The process values are copied even when no entry was imported. A process kind of 3 in the
    // other makes IsMetallicProfile true here too.
    const _tagDeviceProfileInfo& from = other.m_pProfileData->GetProfileInfo();
    _tagDeviceProfileInfo& to = m_pProfileData->GetProfileInfo();
    to.nProcessKind = from.nProcessKind;
    to.nProcessValue1 = from.nProcessValue1;
    to.nProcessValue2 = from.nProcessValue2;
    // True means that both profiles existed, not that any entry was taken over.
    return true;
}

void CProfileCtrl::ReadMaskDownLoadInfo()
{
    if (!m_pProfileData)
        return;
    _tagDeviceProfileInfo& info = m_pProfileData->GetProfileInfo();
    // Reset before the entry is looked at, so that no earlier choice survives when the entry is
    // missing or cannot be parsed.
    info.nMaskID = -1;
    info.byMaskValue1 = info.byMaskValue2 = 255;
    info.strMaskName.clear();
    auto* entry =
        dynamic_cast<CMaskDownLoadEntry*>(m_pProfileData->GetProfileDataEntryFromList(ENTRY_MASKDOWNLOAD));
    // The entry is parsed only on demand; one that is already parsed is used as it stands.
    if (!entry || (!entry->IsParsed() && !entry->BufferToData()))
        return;
    // The mask number is read as signed: 0xFFFF becomes -1, where plain widening would give 65535.
    if (const tagTovaDatas* data = entry->GetTovaData(6)) {
        // The 16 bits hold the print-mode-set number, -1 (none) included.
        info.nMaskID = std::int16_t(data->wMaskID);
        info.byMaskValue1 = data->byMaskValue1;
        info.byMaskValue2 = data->byMaskValue2;
        // The name may fill its array without a closing zero, so its length is bounded by the
        // array size. The limit of 32 is applied after conversion and counts characters, not
        // bytes.
        info.strMaskName =
            platform::FromAnsi(data->szName, qsizetype(qstrnlen(data->szName, sizeof data->szName)))
                .left(kMaskNameChars);
    }
}

bool CProfileCtrl::SelectConditionFromHeader()
{
    if (!m_pProfileData || !m_pCondition)
        return false;
    const _tagDeviceProfileInfo& info = m_pProfileData->GetProfileInfo();
    // Joins the four parts at fixed widths 3, 3, 2 and 2: the parts 4, 0, 1, 2 give "0040000102".
    // FillConditionNumbers cuts at the same places, so both must change together.
    const QString inkSetCode = QString::asprintf("%03d%03d%02d%02d", info.nInkSetCode[0], info.nInkSetCode[1],
                                                 info.nInkSetCode[2], info.nInkSetCode[3]);
    if (!m_pCondition->SelectInkSet(inkSetCode))
        return false;
    // Must run before the output setting is selected: that call gets the same header record and
    // would otherwise see the mask fields of an earlier state.
    ReadMaskDownLoadInfo();
    if (!m_pCondition->SelectOutputSetting(info, inkSetCode))
        return false;
    // Stays at 8-bit when the profile has no linearization curve entry; otherwise that entry's
    // curves decide the type for the whole profile.
    int dataType = CURVE_8BIT;
    if (const auto* linearization = dynamic_cast<const CProfileCurveEntry*>(
            m_pProfileData->GetProfileDataEntryFromList(ENTRY_LINEARIZATION)))
        dataType = linearization->GetCurveData()->GetUsedType();
    m_pProfileData->SetProcessDataType(dataType);
    return true;
}

bool CProfileCtrl::RestoreConditionV2()
{
    const int code = InstallCode();
    // Refuses one install code more than the V3 restore does: with CODE_RIP_ZEP a V2 file cannot
    // be opened, a V3 file can.
    if (!m_pProfileData || !m_pCondition || code == CAppParamSingleton::CODE_RIP_NONE ||
        code == CAppParamSingleton::CODE_RIP_ZEP)
        return false;
    const _tagDeviceProfileInfo& info = m_pProfileData->GetProfileInfo();
    if (!m_pCondition->SelectPrinterByLabel(platform::FromAnsi(info.strPrinterLabel)))
        return false;
    const QString nameIN = platform::FromAnsi(info.strMediaNameINV2);
    const bool listed = m_pCondition->SelectMedia(info.strMediaCode);
    // A listed code is not enough; the listed name must also match the one in the file, ignoring
    // case. Otherwise the file's own names are used as an own media, with a fixed text where the
    // V3 restore passes the material code.
    if (!listed || m_pCondition->GetMediaNameIN().compare(nameIN, Qt::CaseInsensitive) != 0)
        m_pCondition->SetOwnMedia(nameIN, platform::FromAnsi(info.strMediaDisplayNameV2),
                                  platform::FromAnsi(info.strMediaNameENV2), QStringLiteral("0000"));
    return SelectConditionFromHeader();
}

bool CProfileCtrl::RestoreConditionV3()
{
    if (!m_pProfileData || !m_pCondition || InstallCode() == CAppParamSingleton::CODE_RIP_NONE)
        return false;
    const _tagDeviceProfileInfo& info = m_pProfileData->GetProfileInfo();
    // Puts together again what SplitModelCode took apart when the header was written.
    if (!m_pCondition->SelectPrinter(info.strModelCode[0] + info.strModelCode[1] + info.strModelCode[2]))
        return false;
    // Here the code alone decides and no name is compared. A media that is not listed is accepted
    // as an own media only if the header brings names for it.
    if (!m_pCondition->SelectMedia(info.strMediaCode)) {
        if (info.aMedia.empty())
            return false;
        // A language the file lacks leaves its name empty, and when a language occurs twice the
        // last one counts. Names in other languages are ignored.
        QString nameEN, nameJP;
        for (const tagMedia& media : info.aMedia) {
            if (media.nLanguageID == kLanguageEnglish)
                nameEN = media.strName;
            else if (media.nLanguageID == kLanguageJapanese)
                nameJP = media.strName;
        }
        // The Japanese name goes in the place of the display name, the English one after it,
        // matching how FillV3Header writes them.
        m_pCondition->SetOwnMedia(info.strMediaNameIN, nameJP, nameEN, info.strMaterialCode);
    }
    return SelectConditionFromHeader();
}

void CProfileCtrl::PrepareV2Header()
{
    // Without a condition nothing is filled, and the save goes on with the header as it already
    // is.
    if (m_pProfileData && m_pCondition)
        FillV2Header(m_pProfileData->GetProfileInfo(), *m_pCondition, true);
}

void CProfileCtrl::PrepareV3Header()
{
    if (m_pProfileData && m_pCondition)
        FillV3Header(*m_pProfileData, *m_pCondition, true);
}

void CProfileCtrl::FillV2Header(_tagDeviceProfileInfo& info, const CProfileCondition& condition, bool full)
{
    if (full)
        info.nHeaderVersion = 1;
    info.strPrinterLabel = platform::ToAnsi(condition.GetPrinterLabel());
    info.strInkSetLabel = platform::ToAnsi(condition.GetInkSetLabel());
    // Keeps the end of the code: "123456789012" becomes "456789012", while a code of nine
    // characters or fewer is kept whole.
    info.strMediaCodeV2 = platform::ToAnsi(condition.GetMediaCode().right(kV2MediaCodeChars));
    info.strMediaNameINV2 = platform::ToAnsi(condition.GetMediaNameIN());
    info.strMediaNameENV2 = platform::ToAnsi(condition.GetMediaNameEN());
    info.strMediaDisplayNameV2 = platform::ToAnsi(condition.GetMediaDisplayName());
    info.strModeKey = platform::ToAnsi(condition.GetProfileModeKey());
    // The restore selects ink set and output setting from these in either version.
    FillConditionNumbers(info, condition, full);
    if (!full)
        return;
    info.nHeaderValue = 0;
    // Emptied first, since the loop appends: a second save would otherwise double the list.
    // Without an output setting it stays empty.
    info.aPassValues.clear();
    if (const CDpiData* setting = condition.GetOutputSetting())
        for (const auto& pass : setting->m_arrPasses)
            info.aPassValues.push_back(pass->m_nPass);
}

void CProfileCtrl::FillConditionNumbers(_tagDeviceProfileInfo& info, const CProfileCondition& condition,
                                        bool full)
{
    const QString inkSet = condition.GetInkSetCode();
    // Start and length of each part: "0040000102" gives 4, 0, 1 and 2. An empty or short code
    // gives 0 for the parts it does not reach.
    const int cut[4][2] = {{0, 3}, {3, 3}, {6, 2}, {8, 2}};
    for (int i = 0; i < 4; ++i)
        info.nInkSetCode[i] = NumberOf(inkSet.mid(cut[i][0], cut[i][1]));
    // The ink volumes of an estimate are looked up by the ink description.
    info.SetInkDescriptionFromInkSetCode();
    info.nScanResolution = condition.GetScanResolution();
    info.nFeedResolution = condition.GetFeedResolution();
    info.nDotKind = condition.IsVariableDot() ? 2 : 1;
    if (full)
        info.nOutputSettingValue = condition.GetOutputSettingValue();
}

void CProfileCtrl::SplitModelCode(const QString& modelCode, QString parts[3])
{
    // Cuts after four and six characters: "12345678" gives "1234", "56" and "78". Nothing is
    // dropped, so joining the parts gives the code back; a short code leaves the later parts
    // empty.
    parts[0] = modelCode.left(4);
    parts[1] = modelCode.mid(4, 2);
    parts[2] = modelCode.mid(6);
}

QString CProfileCtrl::DefaultEditorNote()
{
    return QStringLiteral("%1 Editing").arg(platform::LoadString(IDS_VIROD));
}

int CProfileCtrl::OptionalV3Routes(const CProfileData& profile)
{
    // Masks the routes present: of 4, 8 and 0x200 only 8 remains, because the caller adds the
    // other two itself.
    return profile.GetSpecifiedRoutes() & (ROUTE_100 | ROUTE_8 | ROUTE_400 | ROUTE_800);
}

void CProfileCtrl::FillV3Header(CProfileData& profile, const CProfileCondition& condition, bool full)
{
    _tagDeviceProfileInfo& info = profile.GetProfileInfo();
    // Set for scratch profiles too, unlike in the V2 fill, where the version belongs to the full
    // fill.
    info.nHeaderVersion = 3;
    SplitModelCode(condition.GetModelCode(), info.strModelCode);
    // Each part is also kept as a number, 0 for one that is empty or holds letters.
    for (int i = 0; i < 3; ++i)
        info.nModelCode[i] = NumberOf(info.strModelCode[i]);
    FillConditionNumbers(info, condition, full);
    info.nHeaderValue = 30;
    info.nMediaCode = NumberOf(condition.GetMediaCode());
    info.strMediaNameIN = condition.GetMediaNameIN();
    // Two slots are asked for and both are filled below. The restore finds the names by language
    // number, so their order does not matter to it.
    tagMedia* names = profile.CreateMediaInfoArray(2);
    names[0] = tagMedia{kLanguageJapanese, condition.GetMediaDisplayName()};
    names[1] = tagMedia{kLanguageEnglish, condition.GetMediaNameEN()};
    info.strMaterialCode = condition.GetMediaMaterialCode();
    if (full) {
        QString inner, build;
        CVersionParamCtrl version;
        version.GetInnerVersion(inner);
        version.GetBuildNumber(build);
        // Name, version and build in one text: version "1.2" and build "345" give "VIRODv1.2B345".
        // A text over 32 characters loses its end, so the build number goes first.
        info.strCreator =
            QStringLiteral("%1v%2B%3").arg(platform::LoadString(IDS_VIROD), inner, build).left(kCreatorChars);
    }
    // Set in every case, so that the note holds its default when the lookup below finds nothing.
    info.strEditorNote = DefaultEditorNote();
    if (full) {
        // A full fill prefers the creator name of the information entry. If that entry is missing,
        // cannot be parsed or has an empty name, the default note stays.
        if (auto* infoEntry = dynamic_cast<CInfoEntry*>(profile.GetProfileDataEntryFromList(ENTRY_INFO))) {
            if (infoEntry->IsParsed() || infoEntry->BufferToData()) {
                const QString creator = platform::FromAnsi(infoEntry->GetCreatorName());
                if (!creator.isEmpty())
                    info.strEditorNote = creator;
            }
        }
    }
}
