/*
 * Walks the tables of database id 1 and copies their rows into the caller's records. A walk begins
 * with its StartPos method, which prepares the recordset; each Next call then reads the current
 * row and moves on. Apart from the one for the code counters, the recordsets are members kept
 * between calls, so a lookup or a second walk on the same table disturbs a walk in progress.
 * Reading a device profile also looks up its medium in MediaName. CloseDB ends the work by
 * dropping the recordsets and the database instance.
 */
#include "ledgerwell/migration/OldDBAccess.h"

#include "ledgerwell/catalogue/InputProfileInfo.h"
#include "ledgerwell/engine/ProfileDataBase.h"
#include "ledgerwell/catalogue/ProfileDataInfo.h"
#include "ledgerwell/engine/RecordsetAccess.h"
#include "ledgerwell/catalogue/TableSelection.h"

#include <memory>

namespace ledgerwell {

namespace {

// Used both to choose the database in the constructor and to delete its instance in CloseDB; the
// two must name the same id.
constexpr uint32_t kOldRipId = 1;
const QString kNoMaterial = QStringLiteral("0000");

// The walks stand on a row of a table that has rows.
bool OnRow(RecordsetAccess* rs)
{
    // The null test lets a Next call made before its StartPos return false instead of using a
    // recordset that was never opened.
    return rs && !rs->IsEmpty() && rs->IsValidPosition();
}

} // namespace

COldDBAccess::COldDBAccess()
{
    m_dwDBID = kOldRipId;
}

COldDBAccess::~COldDBAccess()
{
    delete m_pDBInfo;
    delete m_pDeviceProfile;
    delete m_pInputProfile;
    delete m_pMedia;
    delete m_pModel;
}

bool COldDBAccess::InitDBInfo(CError* error)
{
    return detail::OpenOrClearFilter(*this, m_pDBInfo, QStringLiteral("DBInfo"), false, error);
}

bool COldDBAccess::InitDeviceProfile(CError* error)
{
    return detail::OpenOrClearFilter(*this, m_pDeviceProfile, QStringLiteral("DeviceProfile"), false, error);
}

bool COldDBAccess::InitInputProfile(CError* error)
{
    return detail::OpenOrClearFilter(*this, m_pInputProfile, QStringLiteral("InputProfile"), false, error);
}

bool COldDBAccess::InitMedia(CError* error)
{
    return detail::OpenOrClearFilter(*this, m_pMedia, QStringLiteral("MediaName"), false, error);
}

bool COldDBAccess::InitModelAccess(CError* error)
{
    return detail::OpenOrClearFilter(*this, m_pModel, QStringLiteral("Model"), true, error);
}

int32_t COldDBAccess::GetDeviceProfileCount(CError* error)
{
    return InitDeviceProfile(error) ? m_pDeviceProfile->GetRecordCount(error) : -1;
}

int32_t COldDBAccess::GetInputProfileCount(CError* error)
{
    return InitInputProfile(error) ? m_pInputProfile->GetRecordCount(error) : -1;
}

bool COldDBAccess::GetDeviceProfileListStartPos(CError* error)
{
    return InitDeviceProfile(error) && m_pDeviceProfile->MoveFirst(error);
}

bool COldDBAccess::GetDeviceProfileNext(CProfileDataInfo* data, CError* error)
{
    // The row is read before the move, so a row that fails to read stays the current one and a
    // repeated call meets it again. Running past the last row also gives false, but without
    // touching error.
    if (!data || !OnRow(m_pDeviceProfile) || !ReadDeviceProfile(data->GetInfo(), error))
        return false;
    return m_pDeviceProfile->MoveNext(error);
}

bool COldDBAccess::ReadDeviceProfile(_tagDBDeviceProfileInfo& info, CError* error)
{
    RecordsetAccess& rs = *m_pDeviceProfile;
    // These two readers pass the caller's error on, and their failure ends the whole read. The
    // optional readers below pass null instead, so a column that may be missing leaves no error
    // behind.
    auto number = [&](const char* column, int32_t& value) {
        return rs.GetLong(QLatin1String(column), value, error);
    };
    auto text = [&](const char* column, QString& value) {
        return rs.GetText(QLatin1String(column), value, error);
    };
    // Values the profile may lack: left as they are, or emptied for texts.
    auto optionalNumber = [&](const char* column, int32_t& value) {
        rs.GetLong(QLatin1String(column), value, nullptr);
    };
    // A text is emptied so that a record used for several rows does not keep the previous
    // profile's text. An optional number has no such reset: the value already in the record is its
    // fallback.
    auto optionalText = [&](const char* column, QString& value) {
        if (!rs.GetText(QLatin1String(column), value, nullptr))
            value.clear();
    };
    auto date = [&](const char* column, SYSTEMTIME& value) {
        QString stored;
        if (!text(column, stored))
            return false;
        ConvertStringToTime(stored, value);
        return true;
    };

    if (!number("DeviceProfileCode", info.DeviceProfileCode) || !text("FileName", info.FileName) ||
        !text("ModelCode", info.OutputInfo.szModelCode) ||
        !text("ModelSubCode", info.OutputInfo.szModelSubCode))
        return false;
    optionalText("InternalCode", info.OutputInfo.szInternalCode);
    // SelectMedia has to come after MediaCode and DeviceTintwright, since it filters by the values
    // just read into info. A profile whose medium's name cannot be read is refused as a whole.
    if (!text("InksetCode", info.InksetCode) || !text("MediaCode", info.MediaCode) ||
        !number("DeviceTintwright", info.DeviceTintwright) || !SelectMedia(info, error) ||
        !text("OutputSettingCode", info.OutputSettingCode) || !number("LayerCount", info.LayerCount))
        return false;
    optionalNumber("DefaultPass", info.DefaultPass);
    optionalNumber("DefaultDirection", info.DefaultDirection);
    optionalNumber("DefaultPrintMode", info.DefaultPrintMode);
    optionalNumber("DefaultHalfToneCode", info.DefaultHalfToneCode);
    if (!number("SeparationCode", info.SeparationCode) ||
        !number("HalfToneGroupCode", info.HalfToneGroupCode) ||
        !number("MajorFormatVersion", info.MajorFormatVersion) ||
        !number("MinorFormatVersion", info.MinorFormatVersion) || !number("ProfileNo", info.ProfileNo))
        return false;
    // -1 marks a setting that could not be read, which keeps it apart from a stored 0.
    if (!rs.GetLong(QStringLiteral("ReplaceICC"), info.ReplaceICC, nullptr))
        info.ReplaceICC = -1;
    if (!date("CreateDate", info.CreateDate) || !date("InstallDate", info.InstallDate))
        return false;
    optionalText("ProfileComment", info.ProfileComment);
    optionalText("UserComment", info.UserComment);
    int32_t uninstall = 0;
    if (!number("Uninstall", uninstall))
        return false;
    // Only a stored 1 means uninstalled: 0 gives true, and so does 2. The column itself must be
    // readable here, unlike in GetInputProfileNext.
    info.IsInstalled = uninstall != 1;

    // Columns that older databases may not fill, with their defaults.
    int32_t value = 0;
    // The variable value is reused by the reads below, so each one tests its own result before
    // taking it. If UsePrinterMask reads 1 and HQ is unreadable, HQ becomes 0 and not the leftover
    // 1.
    info.UsePrinterMask = rs.GetLong(QStringLiteral("UsePrinterMask"), value, nullptr) ? value : 0;
    optionalNumber("PassForDisp", info.PassForDisp);
    optionalNumber("LayerCntForDisp", info.LayerCntForDisp);
    uint32_t unsignedValue = 0;
    info.PrintModeSetNumber = rs.GetULong(QStringLiteral("PrintModeSetNumber"), unsignedValue, nullptr)
                                  ? unsignedValue
                                  : kProfileValueNone;
    // One stored number fills the action through SetActionValue; without it both entries are set
    // to none, so no action of an earlier row remains.
    if (rs.GetLong(QStringLiteral("Action"), value, nullptr))
        info.SetActionValue(value);
    else
        info.Action[0] = info.Action[1] = kProfileActionNone;
    info.WaveInfo =
        rs.GetULong(QStringLiteral("WaveInfo"), unsignedValue, nullptr) ? unsignedValue : kProfileValueNone;
    info.HQ = rs.GetLong(QStringLiteral("HQ"), value, nullptr) ? value : 0;
    // A missing label sets both fields. A readable one goes to DisplayLabel alone, and PassLabel
    // keeps what the record held.
    if (!rs.GetText(QStringLiteral("Label"), info.DisplayLabel, nullptr))
        info.PassLabel = info.DisplayLabel = detail::kNoLabel;
    return true;
}

bool COldDBAccess::SelectMedia(_tagDBDeviceProfileInfo& info, CError* error)
{
    if (!InitMedia(error))
        return false;
    // The same MediaCode can be looked up under different DeviceTintwright values, so the filter
    // takes both. It stays set on m_pMedia, which the GetMediaNext walk uses too: do not read
    // device profiles or call GetMediaName in the middle of that walk.
    if (!m_pMedia->SetFilter(detail::MediaNameFilter(info.MediaCode, info.DeviceTintwright), error) ||
        !m_pMedia->GetText(QStringLiteral("Name"), info.MediaName, error))
        return false;
    if (!m_pMedia->GetText(QStringLiteral("MediaMaterialCode"), info.MediaMaterialCode, nullptr))
        info.MediaMaterialCode = kNoMaterial;
    return true;
}

bool COldDBAccess::GetMediaName(CProfileDataInfo* data, CError* error)
{
    return data && SelectMedia(data->GetInfo(), error);
}

bool COldDBAccess::GetInputProfileListStartPos(CError* error)
{
    return InitInputProfile(error) && m_pInputProfile->MoveFirst(error);
}

bool COldDBAccess::GetInputProfileNext(CInputProfileInfo* data, CError* error)
{
    if (!data || !OnRow(m_pInputProfile))
        return false;
    RecordsetAccess& rs = *m_pInputProfile;
    tagInputProfileInfo& info = data->GetInfo();
    // These three columns are required. Those that follow are read with a null error, so an input
    // profile without comment or dates still carries over, its dates left as the record had them.
    if (!detail::ReadColumns(rs,
                             {{"InputProfileCode", &info.InputProfileCode},
                              {"FileName", &info.FileName},
                              {"ColorModeCode", &info.ColorModeCode}},
                             error))
        return false;
    if (!rs.GetText(QStringLiteral("UserComment"), info.UserComment, nullptr))
        info.UserComment.clear();
    QString date;
    if (rs.GetText(QStringLiteral("InstallDate"), date, nullptr))
        ConvertStringToTime(date, info.InstallDate);
    if (rs.GetText(QStringLiteral("CreateDate"), date, nullptr))
        ConvertStringToTime(date, info.CreateDate);
    // The starting 0 stands when the column cannot be read, so such a profile counts as installed.
    int32_t uninstall = 0;
    rs.GetLong(QStringLiteral("Uninstall"), uninstall, nullptr);
    info.IsInstalled = uninstall != 1;
    return rs.MoveNext(error);
}

bool COldDBAccess::GetMediaListStartPos(CError* error)
{
    return InitMedia(error) && m_pMedia->MoveFirst(error);
}

bool COldDBAccess::GetMediaNext(QString& name, int32_t& maker, QString& mediaCode, CError* error)
{
    if (!OnRow(m_pMedia))
        return false;
    // The code and the maker identify the medium and must be readable; a missing name is handed
    // over empty.
    if (!m_pMedia->GetText(QStringLiteral("MediaCode"), mediaCode, error) ||
        !m_pMedia->GetLong(QStringLiteral("DeviceTintwright"), maker, error))
        return false;
    if (!m_pMedia->GetText(QStringLiteral("Name"), name, nullptr))
        name.clear();
    return m_pMedia->MoveNext(error);
}

bool COldDBAccess::GetProfileCodeManage(int32_t& deviceCodeSource, int32_t& inputCodeSource, CError* error)
{
    // Opened for this call only.
    const std::unique_ptr<RecordsetAccess> rs(
        GetRecordsetAccess(QStringLiteral("ProfileCodeManage"), error, false));
    // The counters are read one after the other, so deviceCodeSource may already be changed when
    // the call returns false.
    return rs && rs->GetLong(QStringLiteral("DeviceProfileCodeSource"), deviceCodeSource, error) &&
           rs->GetLong(QStringLiteral("InputProfileCodeSource"), inputCodeSource, error);
}

int32_t COldDBAccess::GetIsHandlingCount(CError* error, bool onlyHandled)
{
    // Gives 0 when there is no recordset at all. If the table is open but the start failed, the
    // count is still asked for, and its result decides.
    if (!GetIsHandlingListStartPos(error, onlyHandled) && !m_pModel)
        return 0;
    const int32_t count = m_pModel->GetRecordCount(error);
    // The filter must not stay on the shared recordset. A walk over the handled models therefore
    // needs its own GetIsHandlingListStartPos after a count.
    m_pModel->SetFilter(QString(), nullptr);
    return count;
}

bool COldDBAccess::GetIsHandlingListStartPos(CError* error, bool onlyHandled)
{
    if (!InitModelAccess(error))
        return false;
    // No MoveFirst follows here: the walk relies on the filter to leave the recordset on the first
    // matching row, as SelectMedia does.
    if (onlyHandled)
        return m_pModel->SetFilter(QStringLiteral("IsHandling = 1"), error);
    return m_pModel->MoveFirst(error);
}

bool COldDBAccess::GetIsHandlingNext(QString& modelCode, QString& subCode, QString& internalCode,
                                     CError* error)
{
    if (!OnRow(m_pModel))
        return false;
    // InternalCode is required here, although a device profile may lack it.
    if (!detail::ReadColumns(
            *m_pModel,
            {{"ModelCode", &modelCode}, {"ModelSubCode", &subCode}, {"InternalCode", &internalCode}}, error))
        return false;
    return m_pModel->MoveNext(error);
}

void COldDBAccess::CloseDB()
{
    // The recordsets and the database handle would outlive the instance otherwise.
    for (RecordsetAccess** rs : {&m_pDBInfo, &m_pDeviceProfile, &m_pInputProfile, &m_pMedia, &m_pModel}) {
        // The recordsets go before the instance they were opened on. Nulling them lets the Init
        // methods open them anew and leaves the destructor nothing to delete twice.
        delete *rs;
        *rs = nullptr;
    }
    // Dropped before the instance is deleted, so that no pointer to it is left in this object.
    m_pDataBase = nullptr;
    CProfileDataBase::DeleteInstance(kOldRipId);
}

} // namespace ledgerwell
