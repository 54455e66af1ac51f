/*
 * Reads and writes the rows of a profile database through recordsets held in members and shared by
 * the methods. An operation first gets its table through an Init method, then filters, searches or
 * adds to that recordset, so the filter and position it leaves are what the next user of the same
 * member meets. Writers set columns, call Update, and on failure drop the pending change with
 * CancelUpdate. Several methods also write what they find back into the caller's profile info.
 * Failure is a false or negative result, with details going to the optional error object.
 */
#include "ledgerwell/migration/NewDBAccess.h"

#include "ledgerwell/catalogue/ACAliasOutputName.h"
#include "ledgerwell/catalogue/InputProfileInfo.h"
#include "ledgerwell/catalogue/ProfileDataInfo.h"
#include "ledgerwell/engine/RecordsetAccess.h"
#include "ledgerwell/catalogue/TableSelection.h"

namespace ledgerwell {

using detail::kEveryInkset;
using detail::kNoLabel;

CNewDBAccess::CNewDBAccess() = default;

// A recordset pointer added to the class and filled through Open must join this list, or it leaks.
// Tables that were not needed must still be null here, which delete ignores.
CNewDBAccess::~CNewDBAccess()
{
    for (RecordsetAccess* rs : {m_pDeviceProfile, m_pInputProfile, m_pMedia, m_pModel, m_pModelUseInk,
                                m_pPass, m_pMediaMaterial, m_pDotType, m_pOutputSetting})
        delete rs;
}

// The pointer comes in by reference so that the member itself receives the opened recordset and
// later calls find it there.
bool CNewDBAccess::Open(RecordsetAccess*& rs, const QString& table, bool readOnly, CError* error)
{
    return detail::OpenOnce(*this, rs, table, readOnly, error);
}

bool CNewDBAccess::InitDeviceProfile(CError* error)
{
    // Goes through OpenOrClearFilter instead of Open: RemoveDeviceProfile searches this table by
    // code, and a filter left in place would hide rows from that search.
    return detail::OpenOrClearFilter(*this, m_pDeviceProfile, QStringLiteral("DeviceProfile"), false, error);
}

bool CNewDBAccess::InitInputProfile(CError* error)
{
    return Open(m_pInputProfile, QStringLiteral("InputProfile"), false, error);
}

bool CNewDBAccess::InitMedia(CError* error)
{
    return Open(m_pMedia, QStringLiteral("MediaName"), false, error);
}

bool CNewDBAccess::InitModel(CError* error)
{
    return Open(m_pModel, QStringLiteral("Model"), false, error);
}

bool CNewDBAccess::InitModelUseInk(CError* error)
{
    return Open(m_pModelUseInk, QStringLiteral("ModelUseInk"), false, error);
}

bool CNewDBAccess::InitPass(CError* error)
{
    return Open(m_pPass, QStringLiteral("Pass"), false, error);
}

bool CNewDBAccess::InitMediaMaterial(CError* error)
{
    return Open(m_pMediaMaterial, QStringLiteral("MediaMaterial"), false, error);
}

bool CNewDBAccess::InitDotType(CError* error)
{
    return Open(m_pDotType, QStringLiteral("DotType"), true, error);
}

bool CNewDBAccess::InitOutputSetting(CError* error)
{
    return Open(m_pOutputSetting, QStringLiteral("OutputSetting"), true, error);
}

// The filter is set only when the table opened. UpdateIsHandling passes false for onlyHandled,
// because the row it looks for still holds IsHandling 0.
bool CNewDBAccess::SelectModel(const _tagDBDeviceProfileInfo& info, bool onlyHandled, CError* error)
{
    return InitModel(error) && m_pModel->SetFilter(detail::ModelFilter(info.OutputInfo, onlyHandled), error);
}

// Not a pure query: ModelJointCode is copied from the model row into the caller's info, and this
// happens before SelectPassSteps receives that info.
bool CNewDBAccess::IsSupportSetting(CProfileDataInfo* data, CError* error)
{
    if (!data)
        return false;
    _tagDBDeviceProfileInfo& info = data->GetInfo();
    if (!SelectModel(info, true, error) ||
        !m_pModel->GetText(QStringLiteral("ModelJointCode"), info.ModelJointCode, error))
        return false;
    // The ink set condition is appended to the model filter, so ModelFilter must return an
    // expression that a trailing AND can narrow; a bare OR at its top level would change the
    // meaning.
    const QString inkFilter = detail::ModelFilter(info.OutputInfo) +
                              detail::FormatFilter(QStringLiteral(" AND InksetCode = '%1'"), info.InksetCode);
    if (!InitModelUseInk(error) || !m_pModelUseInk->SetFilter(inkFilter, error) || !InitPass(error))
        return false;
    // The print mode's own row, then the rows meant for no label, every ink set and every wave form,
    // and last the label the profile showed.
    return detail::SelectPassSteps(*m_pPass, info,
                                   {{info.InksetCode, info.WaveInfo, info.PassLabel},
                                    {info.InksetCode, info.WaveInfo, kNoLabel},
                                    {kEveryInkset, info.WaveInfo, kNoLabel},
                                    {kEveryInkset, kProfileValueNone, kNoLabel},
                                    {info.InksetCode, info.WaveInfo, info.DisplayLabel}},
                                   error);
}

// True only when this call turned the flag from 0 to 1. A model already marked gives false just as
// a failure does, so a second call for the same model returns false.
bool CNewDBAccess::UpdateIsHandling(CProfileDataInfo* data, CError* error)
{
    int32_t handling = 0;
    if (!data || !SelectModel(data->GetInfo(), false, error) ||
        !m_pModel->GetLong(QStringLiteral("IsHandling"), handling, error) || handling != 0)
        return false;
    if (m_pModel->SetLong(QStringLiteral("IsHandling"), 1, error) && m_pModel->Update(error))
        return true;
    // Drops the half-made edit so that it does not stay pending in the shared recordset. Passing
    // null keeps the error of the call that failed.
    m_pModel->CancelUpdate(nullptr);
    return false;
}

// Works only on a profile whose label is kNoLabel, and replaces that label with a display name. A
// failed OutputSetting lookup does not end it: the name is then built from the values info already
// had.
void CNewDBAccess::CheckOutputSettingName(_tagDBDeviceProfileInfo& info, CError* error)
{
    if (info.DisplayLabel != kNoLabel)
        return;
    tagOutputInfo& out = info.OutputInfo;
    if (InitOutputSetting(error) &&
        m_pOutputSetting->SetFilter(
            detail::FormatFilter(QStringLiteral("OutputSettingCode='%1'"), info.OutputSettingCode), error)) {
        // Read into locals first, so info takes all three values or none; a failure on the last
        // column cannot leave new resolutions beside an old dot type.
        int32_t scan = 0, feed = 0, dotType = 0;
        if (detail::ReadColumns(
                *m_pOutputSetting,
                {{"ScanResolution", &scan}, {"FeedResolution", &feed}, {"DotTypeCode", &dotType}}, error)) {
            out.nScanResolution = scan;
            out.nFeedResolution = feed;
            info.DotTypeCode = dotType;
        }
    }
    if (!InitDotType(error))
        return;
    // Built at the first profile without a label and kept for later ones.
    if (!m_pAliasOutputName)
        m_pAliasOutputName = std::make_unique<CACAliasOutputName>(m_dwDBID);
    // Must follow the block above, since info is handed over with the resolutions and dot type
    // just read. The last argument is a field of that same info, so writing to it changes info
    // too.
    detail::NoLabelDisplayName(*m_pDotType, *m_pAliasOutputName, info, info.DisplayLabel, error);
}

// Adds one row, stopping at the first column that fails. The info may come back with a new label,
// resolutions and dot type, even when the final Update fails.
bool CNewDBAccess::WriteDeviceProfile(_tagDBDeviceProfileInfo& info, CError* error)
{
    if (!InitDeviceProfile(error) || !m_pDeviceProfile->AddRecord(error))
        return false;
    RecordsetAccess& rs = *m_pDeviceProfile;
    auto text = [&](const char* column, const QString& value) {
        return rs.SetText(QLatin1String(column), value, error);
    };
    auto number = [&](const char* column, int32_t value) {
        return rs.SetLong(QLatin1String(column), value, error);
    };
    // Profiles of the first two formats carry none of the five defaults.
    const bool early = info.MajorFormatVersion == 1 || info.MajorFormatVersion == 2;
    // With MajorFormatVersion 2 a DefaultPass of 8 is stored as -1; with version 3 it is stored as
    // 8.
    auto defaultValue = [&](int32_t value) { return early ? -1 : value; };
    QString created, installed;
    ConvertTimeToString(info.CreateDate, created);
    ConvertTimeToString(info.InstallDate, installed);
    const tagOutputInfo& out = info.OutputInfo;
    // Uninstall is set only for a profile that is not installed; otherwise the column is left
    // alone. PrintModeSetNumber and WaveInfo use SetULong because number() takes an int32_t, where
    // 4294967295 would become -1.
    bool written =
        text("FileName", info.FileName) && text("ModelCode", out.szModelCode) &&
        text("ModelSubCode", out.szModelSubCode) && text("InternalCode", out.szInternalCode) &&
        text("InksetCode", info.InksetCode) && text("MediaCode", info.MediaCode) &&
        text("OutputSettingCode", info.OutputSettingCode) &&
        number("LayerCount", defaultValue(info.LayerCount)) &&
        number("DefaultPass", defaultValue(info.DefaultPass)) &&
        number("DefaultDirection", defaultValue(info.DefaultDirection)) &&
        number("DefaultPrintMode", defaultValue(info.DefaultPrintMode)) &&
        number("DefaultHalfToneCode", defaultValue(info.DefaultHalfToneCode)) &&
        number("SeparationCode", info.SeparationCode) &&
        number("HalfToneGroupCode", info.HalfToneGroupCode) &&
        number("DeviceTintwright", info.DeviceTintwright) &&
        number("MajorFormatVersion", info.MajorFormatVersion) &&
        number("MinorFormatVersion", info.MinorFormatVersion) && number("ProfileNo", info.ProfileNo) &&
        number("ReplaceICC", info.ReplaceICC) && text("CreateDate", created) &&
        text("InstallDate", installed) && text("UserComment", info.UserComment) &&
        number("DeviceProfileCode", info.DeviceProfileCode) && (info.IsInstalled || number("Uninstall", 1)) &&
        number("UsePrinterMask", info.UsePrinterMask) && number("PassForDisp", info.PassForDisp) &&
        number("LayerCntForDisp", info.LayerCntForDisp) &&
        rs.SetULong(QStringLiteral("PrintModeSetNumber"), info.PrintModeSetNumber, error) &&
        number("Action", info.ActionValue()) &&
        rs.SetULong(QStringLiteral("WaveInfo"), info.WaveInfo, error) && number("HQ", info.HQ);
    // The label goes in last because CheckOutputSettingName may replace it. Its errors are
    // ignored: if no name can be made, the row is still written with the label as it stands.
    if (written) {
        CheckOutputSettingName(info, nullptr);
        written = text("Label", info.DisplayLabel) && rs.Update(error);
    }
    if (!written)
        rs.CancelUpdate(nullptr);
    return written;
}

// A negative result means failure, which is what AddDeviceProfile tests for; -1 is also the answer
// when the table cannot be opened.
int CNewDBAccess::AddMediaName(const _tagDBDeviceProfileInfo& info, CError* error)
{
    return InitMedia(error) ? detail::AddMediaNameRow(*m_pMedia, info, error) : -1;
}

// Undoes WriteDeviceProfile, relying on the code to pick out the row just written. It reports
// nothing, so the caller's error still tells why the medium could not be added.
void CNewDBAccess::RemoveDeviceProfile(int32_t code)
{
    if (!InitDeviceProfile(nullptr))
        return;
    if (m_pDeviceProfile->FindLong(QStringLiteral("DeviceProfileCode"), code, nullptr) &&
        m_pDeviceProfile->Delete(nullptr) && m_pDeviceProfile->Update(nullptr))
        return;
    m_pDeviceProfile->CancelUpdate(nullptr);
}

// The profile row has already gone through Update when the medium is added, so a failure there is
// undone by deleting the row, not by cancelling an edit.
bool CNewDBAccess::AddDeviceProfile(CProfileDataInfo* data, CError* error)
{
    if (!data)
        return false;
    _tagDBDeviceProfileInfo& info = data->GetInfo();
    if (!WriteDeviceProfile(info, error))
        return false;
    // A profile whose medium cannot be recorded would drop out of every listing: take it back.
    if (AddMediaName(info, error) < 0) {
        RemoveDeviceProfile(info.DeviceProfileCode);
        return false;
    }
    return true;
}

bool CNewDBAccess::AddInputProfile(CInputProfileInfo* data, CError* error)
{
    if (!data || !InitInputProfile(error))
        return false;
    const tagInputProfileInfo& info = data->GetInfo();
    RecordsetAccess& rs = *m_pInputProfile;
    QString installed, created;
    ConvertTimeToString(info.InstallDate, installed);
    ConvertTimeToString(info.CreateDate, created);
    // The chain starts with AddRecord, so the setters fill the new row and not the one the
    // recordset stood on. As with device profiles, Uninstall is written only when the profile is
    // not installed.
    if (rs.AddRecord(error) && rs.SetText(QStringLiteral("FileName"), info.FileName, error) &&
        rs.SetLong(QStringLiteral("ColorModeCode"), info.ColorModeCode, error) &&
        rs.SetText(QStringLiteral("InstallDate"), installed, error) &&
        rs.SetText(QStringLiteral("CreateDate"), created, error) &&
        rs.SetText(QStringLiteral("UserComment"), info.UserComment, error) &&
        rs.SetLong(QStringLiteral("InputProfileCode"), info.InputProfileCode, error) &&
        (info.IsInstalled || rs.SetLong(QStringLiteral("Uninstall"), 1, error)) && rs.Update(error))
        return true;
    rs.CancelUpdate(nullptr);
    return false;
}

// Also fills MaterialLocalizeKey. The key becomes -1 when the material is not found or cannot be
// read, so no earlier value survives a false result, except that null data returns at once.
bool CNewDBAccess::IsExistMediaMaterial(CProfileDataInfo* data, CError* error)
{
    if (!data)
        return false;
    _tagDBDeviceProfileInfo& info = data->GetInfo();
    if (InitMediaMaterial(error) &&
        m_pMediaMaterial->FindText(QStringLiteral("MediaMaterialCode"), info.MediaMaterialCode, error) &&
        m_pMediaMaterial->GetLong(QStringLiteral("MaterialLocalizeKey"), info.MaterialLocalizeKey, error))
        return true;
    info.MaterialLocalizeKey = -1;
    return false;
}

bool CNewDBAccess::SetProfileCodeManage(int32_t deviceCodeSource, int32_t inputCodeSource, CError* error)
{
    // Opened for this call only.
    const std::unique_ptr<RecordsetAccess> rs(
        GetRecordsetAccess(QStringLiteral("ProfileCodeManage"), error, false));
    if (!rs)
        return false;
    // There is no AddRecord here: the values go into the row the recordset stands on after
    // opening, so the table must already hold one. Both sources are written by a single Update.
    if (rs->SetLong(QStringLiteral("DeviceProfileCodeSource"), deviceCodeSource, error) &&
        rs->SetLong(QStringLiteral("InputProfileCodeSource"), inputCodeSource, error) && rs->Update(error))
        return true;
    rs->CancelUpdate(nullptr);
    return false;
}

} // namespace ledgerwell
