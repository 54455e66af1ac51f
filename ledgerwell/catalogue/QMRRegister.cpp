/*
 * Registers profiles in a device table and a locale table, and reads them back. The device row is
 * written first: that settles the index and puts it into the profile, and SetProfileLocale then
 * files the media names and comments under it. Reading by file name goes the same way, from the
 * device row to its index and on to the locale rows. For listings, a StartPos call positions the
 * device recordset, and each Get call returns one row and steps on. All of this shares one device
 * recordset with one filter and position, so another device call in the middle of a listing
 * disturbs it.
 */
#include "ledgerwell/catalogue/QMRRegister.h"

#include "ledgerwell/engine/ProfileDataBase.h"
#include "ledgerwell/catalogue/ProfileDataInfo.h"
#include "ledgerwell/engine/RecordsetAccess.h"
#include "ledgerwell/catalogue/TableSelection.h"

#include <algorithm>

namespace ledgerwell {

namespace {

constexpr uint32_t kRegisterId = 7;
const QString kAreaAll = QStringLiteral("ALL");
const QString kAreaNotJapan = QStringLiteral("NJP");
const QString kAreaJapan = QStringLiteral("JP");

QString FileNameFilter(const QString& fileName)
{
    return detail::FormatFilter(QStringLiteral("FILE_NAME = '%1'"), fileName);
}

QString IndexFilter(int32_t index)
{
    return detail::FormatFilter(QStringLiteral("INDEX_NO = '%1'"), index);
}

// Pads with zeros to eight digits: wYear 2024, wMonth 3 and wDay 5 give 20240305.
QString Ymd(const SYSTEMTIME& date)
{
    return QString::asprintf("%.4d%.2d%.2d", int(date.wYear), int(date.wMonth), int(date.wDay));
}

// The value of a column, or empty when it cannot be read.
QString TextOrEmpty(RecordsetAccess& rs, const QString& column)
{
    QString value;
    return rs.GetText(column, value, nullptr) ? value : QString();
}

// Withdraws every change not yet stored: the row being written and a deletion made before it.
void DiscardPending(RecordsetAccess& rs)
{
    rs.CancelUpdate(nullptr);
    rs.Requery(nullptr);
}

} // namespace

CQMRRegister::CQMRRegister() = default;

CQMRRegister::CQMRRegister(const QString& path) : CDBAccess(path, kRegisterId) {}

// Both recordsets are deleted before DeleteInstance is called for the database id, so that neither
// outlives the instance.
CQMRRegister::~CQMRRegister()
{
    delete m_pDevice;
    delete m_pLocale;
    m_pRegisteredInfo.reset();
    CProfileDataBase::DeleteInstance(kRegisterId);
}

bool CQMRRegister::InitDevice(CError* error)
{
    return detail::OpenOrClearFilter(*this, m_pDevice, QStringLiteral("DEVICEPROFILE"), false, error);
}

bool CQMRRegister::InitLocale(CError* error)
{
    return detail::OpenOrClearFilter(*this, m_pLocale, QStringLiteral("PROFILELOCALE"), false, error);
}

// Builds the row from the profile's parsed data and takes only the URL from the profile record.
// Below format version 3 the creation date stands in for the save date, and CREATE_USER_NAME is
// left unset.
bool CQMRRegister::SetDeviceProfile(ProfileInfo* profile, CProfileDataInfo* data, CError* error)
{
    if (!profile || !data)
        return false;
    const _tagDBDeviceProfileInfo& info = data->GetInfo();
    const bool version3 = info.MajorFormatVersion >= 3;
    RegisteredInfo row;
    row.MACHINE_CD = info.OutputInfo.szModelCode;
    row.MACHINE_SUB_CD = info.OutputInfo.szModelSubCode;
    row.MACHINE_INNER_CD = info.OutputInfo.szInternalCode;
    // Pads to 3, 2 and 2 digits: ink type 12, maker 3 and version 1 give 0120301. A wider value is
    // not cut, so it would lengthen the code.
    row.INK_VARIATION_CD =
        QString::asprintf("%.3d%.2d%.2d", info.InkTypeCode, info.InkMakerCode, info.InkVersion);
    row.COLOR_SET_CD = info.ColorsetCode;
    row.OUTPUT_SETTING_CD = info.OutputSettingCode;
    row.INFO_URL = profile->szInfoURL;
    row.VARIABLE_KIND = QString::number(info.DotTypeCode);
    row.OUTPUT_PATH_CNT = info.DefaultPass;
    row.PRINT_DIRECTION = info.DefaultDirection;
    row.HIGH_SPEED_PRINT = info.DefaultPrintMode;
    row.COAT_CNT = info.LayerCount;
    // Profiles before format version 3 carry no default half-tone.
    row.HALFTONE_CD = version3 ? info.DefaultHalfToneCode : -1;
    row.HALFTONE_KIND = info.HalfToneGroupCode;
    row.PROFILE_SAVE_YMD = Ymd(version3 ? info.SaveDate : info.CreateDate);
    row.PROFILE_VERSION = QString::asprintf("%d.%d", info.MajorFormatVersion, info.MinorFormatVersion);
    row.MEDIA_CD = info.MediaCode;
    row.CREATE_USER_NAME = info.CreateUserName;
    row.MODEL_NAME = info.ModelName;
    return WriteDeviceRow(profile, row, version3, error);
}

// For a profile that already carries its device data in registered form. The row is a copy, so
// pDeviceData stays as it was while save date and version come from the profile record.
bool CQMRRegister::SetDeviceProfile(ProfileInfo* profile, CError* error)
{
    if (!profile || !profile->pDeviceData)
        return false;
    RegisteredInfo row = *profile->pDeviceData;
    row.PROFILE_SAVE_YMD = profile->szSaveDate;
    row.PROFILE_VERSION = profile->szProfileVersion;
    return WriteDeviceRow(profile, row, true, error);
}

// Stores the device row of one file name, replacing an earlier one. The deletion of the old row
// and the new row are both stored by the single Update at the end, and a failure in between goes
// through DiscardPending, so the old registration is not lost. The profile's nIndexNo changes only
// after a successful store, because SetProfileLocale relies on it.
bool CQMRRegister::WriteDeviceRow(ProfileInfo* profile, const RegisteredInfo& row, bool withUserName,
                                  CError* error)
{
    if (!InitDevice(error))
        return false;
    RecordsetAccess& rs = *m_pDevice;
    // One above the highest index in use: a count would collide once a row has been removed.
    int32_t index = 1;
    // The scan comes before the file name filter, which would hide the other rows. Indexes 1, 2
    // and 5 give 6, and an empty table gives 1. Rows whose index cannot be read are passed over.
    for (; rs.IsValidPosition(); rs.MoveNext(error)) {
        int32_t used = 0;
        if (rs.GetLong(QStringLiteral("INDEX_NO"), used, nullptr))
            index = std::max(index, used + 1);
    }
    // Positive means a row was found and negative a failure. Zero means the file name is new, and
    // the index from the scan is used.
    const int selected = detail::TrySelect(rs, FileNameFilter(profile->szFileName), error);
    if (selected > 0) {
        // A file registered before keeps its index; its old row goes with the new one's commit.
        if (!rs.GetLong(QStringLiteral("INDEX_NO"), index, error) || !rs.Delete(error)) {
            DiscardPending(rs);
            return false;
        }
    } else if (selected < 0) {
        return false;
    }
    rs.SetFilter(QString(), nullptr);
    if (!rs.AddRecord(error)) {
        DiscardPending(rs);
        return false;
    }
    auto text = [&](const char* column, const QString& value) {
        return rs.SetText(QLatin1String(column), value, error);
    };
    auto number = [&](const char* column, int32_t value) {
        return rs.SetLong(QLatin1String(column), value, error);
    };
    // The chain stops at the first column that fails, and Update stands last so that a partly
    // filled row is not stored. An empty szReqVersionFarm skips its column without counting as a
    // failure.
    const bool written =
        number("INDEX_NO", index) && number("PROFILE_SYSTEM_CD", 1) && text("MACHINE_CD", row.MACHINE_CD) &&
        text("MACHINE_SUB_CD", row.MACHINE_SUB_CD) && text("MACHINE_INNER_CD", row.MACHINE_INNER_CD) &&
        text("INK_VARIATION_CD", row.INK_VARIATION_CD) && number("COLOR_SET_CD", row.COLOR_SET_CD) &&
        text("OUTPUT_SETTING_CD", row.OUTPUT_SETTING_CD) && text("FILE_NAME", profile->szFileName) &&
        number("FILE_SIZE", profile->nFileSize) && text("INFO_URL", row.INFO_URL) &&
        text("VARIABLE_KIND", row.VARIABLE_KIND) && number("OUTPUT_PATH_CNT", row.OUTPUT_PATH_CNT) &&
        number("PRINT_DIRECTION", row.PRINT_DIRECTION) && number("HIGH_SPEED_PRINT", row.HIGH_SPEED_PRINT) &&
        number("COAT_CNT", row.COAT_CNT) && number("HALFTONE_CD", row.HALFTONE_CD) &&
        number("HALFTONE_KIND", row.HALFTONE_KIND) && text("PROFILE_SAVE_YMD", row.PROFILE_SAVE_YMD) &&
        text("PROFILE_VERSION", row.PROFILE_VERSION) && text("MEDIA_CD", row.MEDIA_CD) &&
        (!withUserName || text("CREATE_USER_NAME", row.CREATE_USER_NAME)) &&
        (profile->szReqVersionFarm.isEmpty() || text("REQ_VERSION_FARM", profile->szReqVersionFarm)) &&
        number("REQ_VERSION_KT", profile->nReqVersionKT) &&
        text("MEDIA_MAKER_CD", profile->szMediaMakerCode) &&
        text("MEDIA_MATERIAL_CD", profile->szMediaMaterialCode) && text("F_FIGURE", profile->szFFigure) &&
        text("MODEL_NAME", row.MODEL_NAME) && rs.Update(error);
    if (!written) {
        DiscardPending(rs);
        return false;
    }
    profile->nIndexNo = index;
    return true;
}

// Leaves the row pending, since the caller stores all rows with one Update. InitLocale must have
// succeeded before.
bool CQMRRegister::AddLocaleRow(int32_t index, const QString& area, const QString& mediaName,
                                const QString& comment, CError* error)
{
    RecordsetAccess& rs = *m_pLocale;
    return rs.AddRecord(error) && rs.SetLong(QStringLiteral("INDEX_NO"), index, error) &&
           rs.SetText(QStringLiteral("AREA_CD"), area, error) &&
           rs.SetText(QStringLiteral("MEDIA_NAME"), mediaName, error) &&
           (comment.isEmpty() || rs.SetText(QStringLiteral("INFO_COMMENT"), comment, error));
}

// Replaces the locale rows of the profile's index, so nIndexNo must be set first, as
// SetDeviceProfile does. The old rows have to go because the areas can change: a leftover ALL row
// would hide a new NJP and JP pair, as GetRegisteredInfo asks for ALL first.
bool CQMRRegister::SetProfileLocale(ProfileInfo* profile, CError* error)
{
    if (!profile || !InitLocale(error))
        return false;
    RecordsetAccess& rs = *m_pLocale;
    const int32_t index = profile->nIndexNo;
    if (!rs.IsEmpty() && rs.SetFilter(IndexFilter(index), error)) {
        for (; rs.IsValidPosition(); rs.MoveNext(error)) {
            if (!rs.Delete(error)) {
                DiscardPending(rs);
                return false;
            }
        }
    }
    rs.SetFilter(QString(), nullptr);
    bool written;
    // Either Japanese text leads to two rows; otherwise a single ALL row is written. With the name
    // Film, no Japanese name and a Japanese comment, both rows are named Film and only the JP row
    // gets that comment.
    if (!profile->szMediaNameJP.isEmpty() || !profile->szInfoCommentJP.isEmpty()) {
        const QString nameJP =
            profile->szMediaNameJP.isEmpty() ? profile->szMediaName : profile->szMediaNameJP;
        written = AddLocaleRow(index, kAreaNotJapan, profile->szMediaName, profile->szInfoComment, error) &&
                  AddLocaleRow(index, kAreaJapan, nameJP, profile->szInfoCommentJP, error);
    } else {
        written = AddLocaleRow(index, kAreaAll, profile->szMediaName, profile->szInfoComment, error);
    }
    // The old rows and the new ones are stored together, or not at all.
    if (!written || !rs.Update(error)) {
        DiscardPending(rs);
        return false;
    }
    rs.SetFilter(QString(), nullptr);
    return true;
}

// Leaves the device recordset filtered to this file name. False can mean an unregistered file or a
// failure.
bool CQMRRegister::IsRegisteredInfo(const QString& fileName, CError* error)
{
    if (!InitDevice(error) || m_pDevice->IsEmpty())
        return false;
    return m_pDevice->SetFilter(FileNameFilter(fileName), error);
}

bool CQMRRegister::GetRegisteredModelStartPos(CError* error)
{
    return InitDevice(error) && m_pDevice->MoveFirst(error);
}

// Gives one result per device row, so a model with three registered files comes up three times.
// The result of the final step is ignored, because the next call notices the end through
// IsValidPosition. GetRegisteredModelStartPos must come first, as nothing is opened here.
bool CQMRRegister::GetRegisteredModel(QString& modelName, QString& machineCode, QString& machineSubCode,
                                      CError* error)
{
    if (!m_pDevice || m_pDevice->IsEmpty() || !m_pDevice->IsValidPosition())
        return false;
    if (!detail::ReadColumns(
            *m_pDevice,
            {{"MACHINE_CD", &machineCode}, {"MACHINE_SUB_CD", &machineSubCode}, {"MODEL_NAME", &modelName}},
            error))
        return false;
    m_pDevice->MoveNext(error);
    return true;
}

// The filter stays on after the return, and that is what limits the following GetRegisteredProfile
// calls to this machine.
bool CQMRRegister::GetRegisteredProfileStartPos(const QString& machineCode, const QString& machineSubCode,
                                                CError* error)
{
    if (!InitDevice(error))
        return false;
    const QString filter = detail::FormatFilter(QStringLiteral("MACHINE_CD = '%1' AND MACHINE_SUB_CD = '%2'"),
                                                machineCode, machineSubCode);
    return m_pDevice->SetFilter(filter, error) && m_pDevice->MoveFirst(error);
}

// False can mean the end of the list or an unreadable name; in the second case no step to the next
// row is made.
bool CQMRRegister::GetRegisteredProfile(QString& fileName, CError* error)
{
    if (!m_pDevice || m_pDevice->IsEmpty() || !m_pDevice->IsValidPosition())
        return false;
    if (!m_pDevice->GetText(QStringLiteral("FILE_NAME"), fileName, error))
        return false;
    m_pDevice->MoveNext(error);
    return true;
}

void CQMRRegister::ReadLocaleRow(QString& mediaName, QString& comment)
{
    mediaName = TextOrEmpty(*m_pLocale, QStringLiteral("MEDIA_NAME"));
    comment = TextOrEmpty(*m_pLocale, QStringLiteral("INFO_COMMENT"));
}

// The result belongs to this object and is replaced at the start of every call, even one that then
// fails, so copy whatever must outlast the next call. A device row without locale rows is still
// returned, with its media names and comments at their defaults.
RegisteredInfo* CQMRRegister::GetRegisteredInfo(const QString& fileName, CError* error)
{
    m_pRegisteredInfo = std::make_unique<RegisteredInfo>();
    if (!InitDevice(error) || !m_pDevice->SetFilter(FileNameFilter(fileName), error))
        return nullptr;
    RecordsetAccess& rs = *m_pDevice;
    RegisteredInfo& r = *m_pRegisteredInfo;
    // Single values that cannot be read stay at their defaults.
    auto number = [&](const char* column, int32_t& value) {
        rs.GetLong(QLatin1String(column), value, nullptr);
    };
    auto text = [&](const char* column, QString& value) { value = TextOrEmpty(rs, QLatin1String(column)); };
    number("INDEX_NO", r.INDEX_NO);
    text("MACHINE_CD", r.MACHINE_CD);
    text("MACHINE_SUB_CD", r.MACHINE_SUB_CD);
    text("MACHINE_INNER_CD", r.MACHINE_INNER_CD);
    number("FILE_SIZE", r.FILE_SIZE);
    text("INK_VARIATION_CD", r.INK_VARIATION_CD);
    number("COLOR_SET_CD", r.COLOR_SET_CD);
    text("OUTPUT_SETTING_CD", r.OUTPUT_SETTING_CD);
    text("INFO_URL", r.INFO_URL);
    text("VARIABLE_KIND", r.VARIABLE_KIND);
    number("OUTPUT_PATH_CNT", r.OUTPUT_PATH_CNT);
    number("PRINT_DIRECTION", r.PRINT_DIRECTION);
    number("HIGH_SPEED_PRINT", r.HIGH_SPEED_PRINT);
    number("COAT_CNT", r.COAT_CNT);
    number("HALFTONE_CD", r.HALFTONE_CD);
    number("HALFTONE_KIND", r.HALFTONE_KIND);
    text("PROFILE_SAVE_YMD", r.PROFILE_SAVE_YMD);
    text("PROFILE_VERSION", r.PROFILE_VERSION);
    text("MEDIA_CD", r.MEDIA_CD);
    text("CREATE_USER_NAME", r.CREATE_USER_NAME);
    text("REQ_VERSION_FARM", r.REQ_VERSION_FARM);
    // A stored 0 is handed out as empty, so callers have one form to test for.
    if (r.REQ_VERSION_FARM == QStringLiteral("0"))
        r.REQ_VERSION_FARM.clear();
    number("REQ_VERSION_KT", r.REQ_VERSION_KT);
    text("MEDIA_MAKER_CD", r.MEDIA_MAKER_CD);
    text("MEDIA_MATERIAL_CD", r.MEDIA_MATERIAL_CD);
    text("F_FIGURE", r.F_FIGURE);
    text("MODEL_NAME", r.MODEL_NAME);

    if (!InitLocale(error))
        return nullptr;
    auto area = [&](const QString& code) {
        return m_pLocale->SetFilter(
            detail::FormatFilter(QStringLiteral("INDEX_NO = '%1' AND AREA_CD = '%2'"), r.INDEX_NO, code),
            error);
    };
    // The index read above links to the locale rows. An ALL row wins and the other areas are not
    // looked up. Without one, NJP and JP are tried separately, and the fields of an absent area
    // keep their defaults.
    if (area(kAreaAll)) {
        ReadLocaleRow(r.szMediaName, r.szInfoComment);
        r.szMediaNameJP.clear();
        r.szInfoCommentJP.clear();
    } else {
        if (area(kAreaNotJapan))
            ReadLocaleRow(r.szMediaName, r.szInfoComment);
        if (area(kAreaJapan))
            ReadLocaleRow(r.szMediaNameJP, r.szInfoCommentJP);
    }
    return m_pRegisteredInfo.get();
}

} // namespace ledgerwell
