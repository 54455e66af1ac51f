/*
 * Reads one device profile file into a flat record of display texts, numbers and flags.
 * OpenProfile loads the file and runs the checks for kind, version and engine library in that
 * order; the first one that fails shows its message and returns before the record is touched.
 * After the last check the record is cleared and refilled from the profile's info block, its
 * rebuilt condition and the file's times. The static helpers work on their arguments alone, so
 * they can be called without a record.
 */
#include "printing/info/ViewInfoCtrl.h"

#include "conditions/records/MediaData.h"
#include "foundation/settings/AppParamSingleton.h"
#include "platform/Ansi.h"
#include "platform/Format.h"
#include "platform/MessageBox.h"
#include "platform/PrivateProfile.h"
#include "platform/StringTable.h"
#include "printing/rip/KTXRipDllCtrl.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "tintcore/ContainerEntry.h"
#include "tintcore/Entries.h"
#include "tintcore/ProfileAccess.h"
#include "tintcore/ProfileData.h"

#include <QFileInfo>

using namespace tintcore;

namespace {

constexpr int kMaterialTextChars = 255;

// The file name fills the placeholder of the string first and more is appended afterwards, so a
// percent sign in more is not taken for a placeholder.
void Report(unsigned id, const QString& fileName, const QString& more = QString())
{
    platform::MessageBox(nullptr, platform::Format(platform::LoadString(id), {fileName}) + more, QString(),
                         platform::MB_OK);
}

} // namespace

CViewInfoCtrl::CViewInfoCtrl() = default;
CViewInfoCtrl::~CViewInfoCtrl() = default;

// Assigning a fresh object puts each field back to its initializer in the header, so a new field
// needs no line here.
void CViewInfoCtrl::ClearViewInfo()
{
    *this = CViewInfoCtrl();
}

QString CViewInfoCtrl::ProcessKindText(int kind)
{
    // Only 0 to 4 index the table; -1 or 5 gives the empty text instead of reading outside it.
    if (kind < 0 || kind >= int(std::size(kProcessKindTexts)))
        return QString();
    return platform::LoadString(kProcessKindTexts[kind]);
}

QString CViewInfoCtrl::DefaultCreator(const QString& mediaCode)
{
    const qsizetype length = mediaCode.size();
    if (length != 9 && length != 10)
        return QStringLiteral("VELMORA");
    // "900012345" matches through its first four digits and "012345678" through its leading 0,
    // while "812345678" falls through to the empty text. Letters make toInt return 0, which is not
    // 9000.
    if (length == 9 && (mediaCode.startsWith(u'0') || mediaCode.left(4).toInt() == 9000))
        return QStringLiteral("VELMORA");
    // In a ten-character code the second character decides: "1012345678" matches, "1112345678"
    // does not.
    if (length == 10 && mediaCode.at(1) == u'0')
        return QStringLiteral("VELMORA");
    return QString();
}

int CViewInfoCtrl::StateFlags(const CProfileData& profile)
{
    int flags = profile.IsSpecifiedRoute(ROUTE_100) ? FLAG_REPLACEMENT : 0;
    auto* history = dynamic_cast<CCalibrationHistoryEntry*>(
        profile.GetProfileDataEntry(ROUTE_200, ENTRY_CALIBRATIONHISTORY));
    // The two calibration entries are asked for only once the history has been prepared; without a
    // history, or when preparing fails, both calibration flags stay off. With all three states
    // present the result is 0x10 | 0x01 | 0x06 = 0x17.
    if (history && history->PrepareHistory()) {
        if (history->GetProfileDataEntry(ENTRY_CALIBRATIONBASIS, 0))
            flags |= FLAG_CALIBRATION_BASIS;
        if (history->GetProfileDataEntry(ENTRY_CALIBRATIONCONTAINER, 0))
            flags |= FLAG_CALIBRATION;
    }
    return flags;
}

unsigned CViewInfoCtrl::CheckEngineVersion(const int required[4], const int installed[4])
{
    constexpr int kLastBetaMajor = 4;
    // Decided by the required version alone, before the installed one is looked at.
    if (required[0] <= kLastBetaMajor)
        return IDS_BETA;
    for (int i = 0; i < 4; ++i)
        if (installed[i] != required[i])
            return installed[i] < required[i] ? unsigned(IDS_NEWER_LIBRARY) : 0u;
    return 0;
}

// Opens the file a second time through its own access object. A step that yields nothing to
// compare returns 0, which lets the profile through.
unsigned CViewInfoCtrl::CheckEngineLibrary(const QString& path)
{
    CProfileAccess access;
    CError error;
    if (!access.Init(path, error))
        return 0;
    if (access.GetProfileInfo().byMaskDownLoad != 0 && !access.IsSupportTovaVersion())
        return IDS_NEWER_PROGRAM;
    tagMaskParameters params;
    int installed[4] = {0, 0, 0, 0};
    if (!access.GetMaskParameters(params) || !CKTXRipDllCtrl::GetRipLibraryVersion(installed))
        return 0;
    return CheckEngineVersion(params.nRequiredVersion, installed);
}

bool CViewInfoCtrl::OpenProfile(const QString& path)
{
    const QString fileName = QFileInfo(path).fileName();
    CProfileCtrl profile;
    int kind = CProfileCtrl::KIND_NONE;
    if (!profile.LoadProfileFile(path, &kind)) {
        Report(IDS_NOT_SUPPORTED, fileName);
        return false;
    }
    // An ICC file loads successfully, so it has to be turned away by its kind; the reason is
    // appended to the message that names the file.
    if (kind == CProfileCtrl::KIND_ICC) {
        Report(IDS_CANNOT_EDIT, fileName, platform::LoadString(IDS_NOT_V3));
        return false;
    }
    if (!profile.GetProfileData()->IsSupportedVersion()) {
        Report(IDS_NEWER_PROGRAM, fileName);
        return false;
    }
    if (const unsigned refusal = CheckEngineLibrary(path); refusal != 0) {
        Report(refusal, fileName);
        return false;
    }
    FillViewInfo(path, *profile.GetProfileData(), *profile.GetCondition());
    return true;
}

QString CViewInfoCtrl::MaterialText(const CProfileCondition& condition)
{
    // A listed medium brings its own text; the ini file of the current language serves the others.
    if (const CMediaData* listed = condition.GetMedia())
        return listed->GetMaterialText();
    // The store keys the material texts by material code; so does this.
    const QString code = condition.GetMediaMaterialCode();
    CAppParamSingleton* settings = CAppParamSingleton::GetInstance();
    if (code.isEmpty() || !settings)
        return QString();
    QString ini;
    settings->GetPath(settings->IsJapanese() ? CAppParamSingleton::PATH_FILE_MEDIAMATERIAL_J
                                             : CAppParamSingleton::PATH_FILE_MEDIAMATERIAL_E,
                      ini);
    return platform::GetPrivateProfileString(QStringLiteral("Material"), code, QString(), ini,
                                             kMaterialTextChars + 1);
}

void CViewInfoCtrl::FillViewInfo(const QString& path, const CProfileData& profile,
                                 const CProfileCondition& condition)
{
    // Must come first: the creator is filled in below only where it is found or still empty, so a
    // former file's creator would otherwise survive.
    ClearViewInfo();
    const _tagDeviceProfileInfo& info = profile.GetProfileInfo();
    m_strFileName = QFileInfo(path).fileName();
    m_strPrinterName = condition.GetPrinterName();
    m_bListedMedia = condition.HasListedMedia();
    m_strMediaName = condition.GetMediaDisplayName();
    m_strMediaCode = condition.GetMediaCode();
    // The code stored in the profile stands in when the condition has none. DefaultCreator below
    // depends on this final value.
    if (m_strMediaCode.isEmpty())
        m_strMediaCode = info.strMediaCode;
    m_strMaterialCode = condition.GetMediaMaterialCode();
    m_strMaterial = MaterialText(condition);
    m_strOutputSetting = condition.GetOutputSettingName();
    m_strOutputMode = condition.GetOutputSettingModeKey();
    m_strInkSetName = condition.GetInkSetName();
    m_strProcessKind = ProcessKindText(info.nProcessKind);
    m_nInfoValue1 = info.nMajorVersion;
    m_nInfoValue2 = info.nMinorVersion;
    m_fileTimes = ReadFileTimes(path);
    if (const auto* entry = dynamic_cast<CInfoEntry*>(profile.GetProfileDataEntryFromList(ENTRY_INFO)))
        m_strCreator = platform::FromAnsi(entry->GetCreatorName());
    if (m_strCreator.isEmpty())
        m_strCreator = DefaultCreator(m_strMediaCode);
    m_nFlags = StateFlags(profile);
}
