/*
 * Registers, checks, lists and searches device profiles with the help of many lookup tables. Each
 * table is opened at its first use and kept until the destructor. The checks also fill in codes
 * and names of the profile record, and later steps build their filters from these, so their order
 * matters. Listings work in two calls, one that selects and one that reads a row and moves on;
 * both share the filter and position of one recordset, so a method that uses the same table in
 * between disturbs the listing.
 */
#include "ledgerwell/catalogue/ACDeviceProfile.h"

#include "ledgerwell/catalogue/ACAliasOutputName.h"
#include "ledgerwell/engine/LibrarySettings.h"
#include "ledgerwell/engine/RecordsetAccess.h"
#include "ledgerwell/catalogue/TableSelection.h"
#include "platform/Locale.h"

namespace ledgerwell {

namespace {

using detail::kEveryInkset;
using detail::kNoLabel;

// For ink set 003X and language 9 the result is InksetCode = '003X' AND LangCode = '9'.
QString InksetFilter(const QString& inksetCode, uint16_t langCode)
{
    return detail::FormatFilter(QStringLiteral("InksetCode = '%1' AND LangCode = '%2'"), inksetCode,
                                int32_t(langCode));
}

// Copies the fields as they are, without a change of time zone. Qt counts Monday as 1 and Sunday
// as 7, while SYSTEMTIME has Sunday as 0, so the remainder by 7 changes Sunday only.
SYSTEMTIME ToSystemTime(const QDateTime& when)
{
    SYSTEMTIME time;
    const QDate date = when.date();
    const QTime clock = when.time();
    time.wYear = uint16_t(date.year());
    time.wMonth = uint16_t(date.month());
    time.wDayOfWeek = uint16_t(date.dayOfWeek() % 7);
    time.wDay = uint16_t(date.day());
    time.wHour = uint16_t(clock.hour());
    time.wMinute = uint16_t(clock.minute());
    time.wSecond = uint16_t(clock.second());
    time.wMilliseconds = uint16_t(clock.msec());
    return time;
}

} // namespace

CACDeviceProfile::CACDeviceProfile() = default;

CACDeviceProfile::CACDeviceProfile(const QString& path, uint32_t id) : CDBAccess(path, id) {}

// Tables that were never opened are null, and deleting null does nothing. A new table member has
// to be added to this list, or it is never freed.
CACDeviceProfile::~CACDeviceProfile()
{
    for (RecordsetAccess* table :
         {m_pProfile, m_pCheckInkset, m_pCheckOutputSetting, m_pModel, m_pMedia, m_pSeparation,
          m_pHalfToneGroup, m_pHalfToneName, m_pDisplayModel, m_pProfileCodeManage, m_pMaskData, m_pPass,
          m_pLang, m_pMediaMaterial, m_pOutputSetting, m_pDotType})
        delete table;
}

// ---- openers ----

bool CACDeviceProfile::InitProfileAccess(CError* error)
{
    // Opened for writing, since registering, uninstalling and commenting a profile change rows of
    // this table.
    return detail::OpenOrClearFilter(*this, m_pProfile, QStringLiteral("DeviceProfile"), false, error);
}

bool CACDeviceProfile::InitCheckInksetAccess(CError* error)
{
    return detail::OpenOrClearFilter(*this, m_pCheckInkset, QStringLiteral("CheckInkset"), false, error);
}

bool CACDeviceProfile::InitCheckOutputSettingAccess(CError* error)
{
    return detail::OpenOrClearFilter(*this, m_pCheckOutputSetting, QStringLiteral("CheckOutputSetting"),
                                     false, error);
}

bool CACDeviceProfile::InitModelAccess(CError* error)
{
    return detail::OpenOrClearFilter(*this, m_pModel, QStringLiteral("Model"), false, error);
}

bool CACDeviceProfile::InitMediaAccess(CError* error)
{
    return detail::OpenOrClearFilter(*this, m_pMedia, QStringLiteral("MediaName"), false, error);
}

bool CACDeviceProfile::InitSeparationAccess(CError* error)
{
    return detail::OpenOrClearFilter(*this, m_pSeparation, QStringLiteral("SeparationName"), false, error);
}

bool CACDeviceProfile::InitHalfToneGroup(CError* error)
{
    return detail::OpenOrClearFilter(*this, m_pHalfToneGroup, QStringLiteral("HalfToneGroup"), false, error);
}

bool CACDeviceProfile::InitHalfToneName(CError* error)
{
    return detail::OpenOrClearFilter(*this, m_pHalfToneName, QStringLiteral("HalfToneName"), false, error);
}

bool CACDeviceProfile::InitDisplayModel(CError* error)
{
    return detail::OpenOrClearFilter(*this, m_pDisplayModel, QStringLiteral("DisplayModel"), false, error);
}

bool CACDeviceProfile::InitProfileCodeManage(CError* error)
{
    return detail::OpenTableAtFirst(*this, m_pProfileCodeManage, "ProfileCodeManage", error);
}

bool CACDeviceProfile::_InitMaskData(CError* error)
{
    return detail::OpenOrClearFilter(*this, m_pMaskData, QStringLiteral("MaskDataInfo"), false, error);
}

bool CACDeviceProfile::InitPassAccess(CError* error)
{
    // The true opens the table read-only; from here on the openers serve tables that are only
    // looked up.
    return detail::OpenOrClearFilter(*this, m_pPass, QStringLiteral("Pass"), true, error);
}

bool CACDeviceProfile::InitLangAccess(CError* error)
{
    return detail::OpenOrClearFilter(*this, m_pLang, QStringLiteral("Lang"), true, error);
}

bool CACDeviceProfile::InitMediaMaterialAccess(CError* error)
{
    return detail::OpenOrClearFilter(*this, m_pMediaMaterial, QStringLiteral("MediaMaterial"), true, error);
}

bool CACDeviceProfile::InitOutputSettingCodeAccess(CError* error)
{
    return detail::OpenOrClearFilter(*this, m_pOutputSetting, QStringLiteral("OutputSetting"), true, error);
}

bool CACDeviceProfile::InitDotType(CError* error)
{
    return detail::OpenOrClearFilter(*this, m_pDotType, QStringLiteral("DotType"), true, error);
}

// ---- consistency check ----

int CACDeviceProfile::IsProfileConsistency(CProfileDataInfo* profile, CError* error)
{
    // Returns 0 or the negative number of the first step that failed; a missing profile shares -1
    // with an unknown model. The order is fixed by the data: IsInksetInModel sets the InksetCode
    // with which IsOutputSettingInModel then searches the Pass table.
    if (!profile)
        return -1;
    _tagDBDeviceProfileInfo& info = profile->GetInfo();
    if (!IsModelInDB(info, error))
        return -1;
    if (!IsInksetInModel(info, error))
        return -2;
    if (!IsOutputSettingInModel(info, error))
        return -3;
    // A negative default half tone means that the profile names none, so only the group is checked
    // then.
    if (!IsHalfToneGroup(info.HalfToneGroupCode, error) ||
        (info.DefaultHalfToneCode >= 0 && !IsHalfToneCode(info.DefaultHalfToneCode, error)))
        return -4;
    if (!IsSeparation(info, error))
        return -5;
    // Mask number 0 is not looked up, even when the profile has mask data.
    if (info.HasMaskData && info.MaskID != 0 && !_IsMaskData(info.MaskID, error))
        return -6;
    // The result is ignored on purpose: an unknown material leaves the key at -1 and does not make
    // the profile inconsistent.
    IsMediaMaterial(info, error);
    return 0;
}

bool CACDeviceProfile::IsModelInDB(_tagDBDeviceProfileInfo& info, CError* error)
{
    return GetModelName(info, error);
}

// Needs the model codes in OutputInfo and fills in the model names and ModelJointCode. The check
// and the listing both use it.
bool CACDeviceProfile::GetModelName(_tagDBDeviceProfileInfo& info, CError* error)
{
    if (!InitModelAccess(error) || !m_pModel->SetFilter(detail::ModelFilter(info.OutputInfo, true), error) ||
        !detail::ReadModelNames(*m_pModel, info, error))
        return false;
    return m_pModel->GetText(QStringLiteral("ModelJointCode"), info.ModelJointCode, error);
}

// Finds the ink set from its parts (colour set, ink type, maker, version) for this model and
// language, and stores its code in InksetCode. GetInksetData goes the other way, from the code to
// the parts.
bool CACDeviceProfile::IsInksetInModel(_tagDBDeviceProfileInfo& info, CError* error)
{
    if (!InitCheckInksetAccess(error))
        return false;
    const tagOutputInfo& out = info.OutputInfo;
    const QString filter = detail::FormatFilter(
        QStringLiteral("ModelCode='%1' AND ModelSubCode='%2' AND InternalCode='%3' AND ColorsetCode='%4' AND "
                       "InkTypeCode='%5' AND InkMakerCode='%6' AND InkVersion='%7' AND LangCode='%8' AND "
                       "IsHandling = '1'"),
        out.szModelCode, out.szModelSubCode, out.szInternalCode, info.ColorsetCode, info.InkTypeCode,
        info.InkMakerCode, info.InkVersion, int32_t(m_wLangID));
    // MakeDisplayInksetName comes last because it reads the row that this filter has selected.
    return m_pCheckInkset->SetFilter(filter, error) &&
           m_pCheckInkset->GetText(QStringLiteral("InksetCode"), info.InksetCode, error) &&
           MakeDisplayInksetName(info, error);
}

// Selects nothing itself: the caller must have placed m_pCheckInkset on the right row and filled
// in InkTypeCode.
bool CACDeviceProfile::MakeDisplayInksetName(_tagDBDeviceProfileInfo& info, CError* error)
{
    if (!m_pCheckInkset ||
        !m_pCheckInkset->GetText(QStringLiteral("ColorsetName.Name"), info.ColorsetName, error) ||
        !m_pCheckInkset->GetText(QStringLiteral("InkVariationName.Name"), info.InkVariationName, error))
        return false;
    info.InksetDisplayName =
        detail::InksetDisplayName(info.InkTypeCode, info.InkVariationName, info.ColorsetName);
    return true;
}

// First turns resolutions and dot type into OutputSettingCode, then looks for a matching Pass row.
// InksetCode must be set already, which IsInksetInModel does.
bool CACDeviceProfile::IsOutputSettingInModel(_tagDBDeviceProfileInfo& info, CError* error)
{
    const tagOutputInfo& out = info.OutputInfo;
    if (!InitOutputSettingCodeAccess(error) ||
        !m_pOutputSetting->SetFilter(
            detail::FormatFilter(
                QStringLiteral("ScanResolution='%1' AND FeedResolution='%2' AND DotTypeCode='%3'"),
                out.nScanResolution, out.nFeedResolution, info.DotTypeCode),
            error) ||
        !m_pOutputSetting->GetText(QStringLiteral("OutputSettingCode"), info.OutputSettingCode, error) ||
        !InitPassAccess(error))
        return false;

    // The print mode's own row first, then the rows meant for every wave form, every label and
    // every ink set.
    if (detail::SelectPassSteps(*m_pPass, info, {{info.InksetCode, info.WaveInfo, info.PassLabel}}, error)) {
        // The label found is cut to the length used for display; PassLabel itself stays whole.
        info.DisplayLabel = info.PassLabel.left(detail::kDisplayLabelChars);
        return true;
    }
    // The candidates go from the closest to the most general: any wave form with the same ink set
    // and label, then without the label, then for every ink set. A profile that fits none of them
    // fails the check.
    if (!detail::SelectPassSteps(*m_pPass, info,
                                 {{info.InksetCode, kProfileValueNone, info.PassLabel},
                                  {info.InksetCode, kProfileValueNone, kNoLabel},
                                  {kEveryInkset, kProfileValueNone, kNoLabel}},
                                 error))
        return false;

    // Without a label of its own the profile shows its output setting.
    info.PassLabel = kNoLabel;
    if (!InitDotType(error))
        return false;
    // Made when first needed and kept, so its alias table is opened once for many profiles. It
    // works on the same database number as this object.
    if (!m_pAliasOutputName)
        m_pAliasOutputName = std::make_unique<CACAliasOutputName>(m_dwDBID);
    return detail::NoLabelDisplayName(*m_pDotType, *m_pAliasOutputName, info, info.DisplayLabel, error);
}

bool CACDeviceProfile::IsHalfToneGroup(int32_t halfToneGroupCode, CError* error)
{
    // The opener has cleared any earlier filter, so the search covers the whole table.
    return InitHalfToneGroup(error) &&
           m_pHalfToneGroup->FindLong(QStringLiteral("HalfToneGroupCode"), halfToneGroupCode, error);
}

bool CACDeviceProfile::IsHalfToneCode(int32_t halfToneCode, CError* error)
{
    return InitHalfToneName(error) &&
           m_pHalfToneName->FindLong(QStringLiteral("HalfToneCode"), halfToneCode, error);
}

bool CACDeviceProfile::IsSeparation(_tagDBDeviceProfileInfo& info, CError* error)
{
    return GetSeparationName(info, error);
}

// The name is taken in the language of m_wLangID. A separation without a row in that language
// counts as missing, which the consistency check reports as -5.
bool CACDeviceProfile::GetSeparationName(_tagDBDeviceProfileInfo& info, CError* error)
{
    return InitSeparationAccess(error) &&
           m_pSeparation->SetFilter(
               detail::FormatFilter(QStringLiteral("SeparationCode = '%1' AND LangCode = '%2'"),
                                    info.SeparationCode, int32_t(m_wLangID)),
               error) &&
           m_pSeparation->GetText(QStringLiteral("Name"), info.SeparationName, error);
}

bool CACDeviceProfile::_IsMaskData(uint32_t maskId, CError* error)
{
    return _InitMaskData(error) && m_pMaskData->FindULong(QStringLiteral("MaskID"), maskId, error);
}

// Sets the key on both paths, so a record that is used again does not keep the key of an earlier
// profile.
bool CACDeviceProfile::IsMediaMaterial(_tagDBDeviceProfileInfo& info, CError* error)
{
    int32_t key = -1;
    const bool found =
        InitMediaMaterialAccess(error) &&
        m_pMediaMaterial->FindText(QStringLiteral("MediaMaterialCode"), info.MediaMaterialCode, error) &&
        m_pMediaMaterial->GetLong(QStringLiteral("MaterialLocalizeKey"), key, error);
    info.MaterialLocalizeKey = found ? key : -1;
    return found;
}

// ---- registration ----

bool CACDeviceProfile::InstallProfile(CProfileDataInfo* profile, CError* error)
{
    if (!profile)
        return false;
    _tagDBDeviceProfileInfo& info = profile->GetInfo();
    // Noted before the next call, which replaces kProfileCodeNew by the code handed out. Only a
    // row that was new is taken back below.
    const bool newRow = info.DeviceProfileCode == kProfileCodeNew;
    if (!SetDataToDeviceProfileSection(info, error))
        return false;
    if (SetDataToMediaNameSection(info, error))
        return true;
    // A profile without its medium's name row would drop out of every list: take the new row
    // back (its code stays consumed).
    if (newRow && WithdrawProfile(info.DeviceProfileCode))
        info.DeviceProfileCode = kProfileCodeNew;
    return false;
}

// Narrows m_pProfile to one profile and leaves the filter in place, so the SetText, SetLong and
// Update calls that follow act on that row. False also means that no row has this code.
bool CACDeviceProfile::SelectProfile(int32_t code, CError* error)
{
    return InitProfileAccess(error) &&
           m_pProfile->SetFilter(detail::FormatFilter(QStringLiteral("DeviceProfileCode = '%1'"), code),
                                 error);
}

bool CACDeviceProfile::WithdrawProfile(int32_t code)
{
    // A command, since a recordset cannot store the deletion of the last row it shows.
    std::unique_ptr<RecordsetAccess> done(
        Execute(QStringLiteral("DELETE FROM DeviceProfile WHERE DeviceProfileCode = %1").arg(code), nullptr));
    if (!done)
        return false;
    // The command went past the open recordset, which still shows the deleted row until it reads
    // the table again.
    m_pProfile->Requery(nullptr);
    return true;
}

// Fills the current row of m_pProfile, which the caller has added or selected; storing it with
// Update is left to the caller. The chain stops at the first column that is refused.
bool CACDeviceProfile::SetProfileColumns(const _tagDBDeviceProfileInfo& info, bool newRow, CError* error)
{
    RecordsetAccess& row = *m_pProfile;
    auto text = [&](const char* column, const QString& value) {
        return row.SetText(QLatin1String(column), value, error);
    };
    auto number = [&](const char* column, int32_t value) {
        return row.SetLong(QLatin1String(column), value, error);
    };
    QString createDate, installDate;
    ConvertTimeToString(info.CreateDate, createDate);
    ConvertTimeToString(info.InstallDate, installDate);
    const tagOutputInfo& out = info.OutputInfo;
    // Uninstall goes back to 0 here, so a profile that was uninstalled appears in listings again
    // once it is registered.
    bool ok = text("FileName", info.FileName) && text("ModelCode", out.szModelCode) &&
              text("ModelSubCode", out.szModelSubCode) && text("InternalCode", out.szInternalCode) &&
              text("InksetCode", info.InksetCode) && text("MediaCode", info.MediaCode) &&
              text("OutputSettingCode", info.OutputSettingCode) && number("LayerCount", info.LayerCount) &&
              number("DefaultPass", info.DefaultPass) && number("DefaultDirection", info.DefaultDirection) &&
              number("DefaultPrintMode", info.DefaultPrintMode) &&
              number("DefaultHalfToneCode", info.DefaultHalfToneCode) &&
              number("SeparationCode", info.SeparationCode) &&
              number("HalfToneGroupCode", info.HalfToneGroupCode) &&
              number("DeviceTintwright", info.DeviceTintwright) &&
              number("MajorFormatVersion", info.MajorFormatVersion) &&
              number("MinorFormatVersion", info.MinorFormatVersion) && number("ProfileNo", info.ProfileNo) &&
              number("ReplaceICC", info.ReplaceICC) && text("CreateDate", createDate) &&
              text("InstallDate", installDate) && text("ProfileComment", info.ProfileComment) &&
              number("Uninstall", 0);
    // With UsePrinterMask 0 these three columns are not written: an existing row keeps its earlier
    // values in them, and a new row gets what the database supplies.
    if (ok && info.UsePrinterMask != 0)
        ok = number("UsePrinterMask", info.UsePrinterMask) && number("PassForDisp", info.PassForDisp) &&
             number("LayerCntForDisp", info.LayerCntForDisp);
    // The unsigned values are stored through a signed cast and GetNextProfileData casts them back,
    // so kProfileValueNone survives the round trip. Label receives the shortened DisplayLabel, not
    // PassLabel.
    ok = ok && number("PrintModeSetNumber", int32_t(info.PrintModeSetNumber)) &&
         row.SetShort(QStringLiteral("Action"), int16_t(info.ActionValue()), error) &&
         number("WaveInfo", int32_t(info.WaveInfo)) && number("HQ", info.HQ) &&
         text("Label", info.DisplayLabel);
    // A profile registered again starts without the comment of its earlier registration.
    if (ok && !newRow)
        ok = text("UserComment", QString());
    return ok;
}

// Both recordsets must be open already, which SetDataToDeviceProfileSection sees to.
bool CACDeviceProfile::TakeProfileCode(int32_t& code, CError* error)
{
    return detail::TakeProfileCode(*m_pProfileCodeManage, QStringLiteral("DeviceProfileCodeSource"),
                                   *m_pProfile, QStringLiteral("DeviceProfileCode"), code, error);
}

// Writes the profile row, new or existing, and sets the install date and the new code in info.
// When it fails, both are put back as they were.
bool CACDeviceProfile::SetDataToDeviceProfileSection(_tagDBDeviceProfileInfo& info, CError* error)
{
    if (!InitProfileAccess(error) || !InitProfileCodeManage(error))
        return false;
    const bool newRow = info.DeviceProfileCode == kProfileCodeNew;
    // A code other than kProfileCodeNew must belong to an existing row; an unknown one fails here
    // and adds nothing.
    if (newRow ? !m_pProfile->AddRecord(error) : !SelectProfile(info.DeviceProfileCode, error))
        return false;

    const SYSTEMTIME previousInstall = info.InstallDate;
    // Set before the columns are filled, since SetProfileColumns writes this date.
    info.InstallDate = ToSystemTime(detail::Now());
    bool ok = SetProfileColumns(info, newRow, error);
    if (ok && newRow) {
        // The code is taken after the columns were accepted, so a refused column uses up no code.
        // It goes into info before Update and is withdrawn below if that fails.
        int32_t code = kProfileCodeNew;
        ok = TakeProfileCode(code, error);
        if (ok)
            info.DeviceProfileCode = code;
    }
    ok = ok && m_pProfile->Update(error);
    if (ok)
        return true;
    // Called without the error object, so the caller still gets the reason of the first failure.
    m_pProfile->CancelUpdate(nullptr);
    // The row was not written: the record keeps its earlier state, except a code that was
    // handed out, which stays consumed and is not reused.
    info.InstallDate = previousInstall;
    if (newRow)
        info.DeviceProfileCode = kProfileCodeNew;
    return false;
}

bool CACDeviceProfile::SetDataToMediaNameSection(const _tagDBDeviceProfileInfo& info, CError* error)
{
    // A negative result of AddMediaNameRow means that no name row could be provided.
    return InitMediaAccess(error) && detail::AddMediaNameRow(*m_pMedia, info, error) >= 0;
}

// The row stays in the table and is only marked. Listings leave it out, while IsSameSettingProfile
// still finds it and reports it as not installed.
bool CACDeviceProfile::SetUnInstallFlagDeviceProfile(int32_t code, CError* error)
{
    if (!SelectProfile(code, error))
        return false;
    if (m_pProfile->SetLong(QStringLiteral("Uninstall"), 1, error) && m_pProfile->Update(error))
        return true;
    // Drops the half-made change, so that a later Update on this recordset cannot store it.
    m_pProfile->CancelUpdate(nullptr);
    return false;
}

bool CACDeviceProfile::UnInstallDeviceProfile(CProfileDataInfo* profile, CError* error)
{
    return profile && SetUnInstallFlagDeviceProfile(profile->GetInfo().DeviceProfileCode, error);
}

bool CACDeviceProfile::SetProfileUserComment(CProfileDataInfo* profile, CError* error)
{
    // Only the comment is taken from the record; its other fields are not written, even if they
    // differ from the row.
    if (!profile || !SelectProfile(profile->GetInfo().DeviceProfileCode, error))
        return false;
    if (m_pProfile->SetText(QStringLiteral("UserComment"), profile->GetInfo().UserComment, error) &&
        m_pProfile->Update(error))
        return true;
    m_pProfile->CancelUpdate(nullptr);
    return false;
}

// ---- listing ----

bool CACDeviceProfile::GetProfileDataStartPos(CError* error)
{
    // Starts a listing of the installed profiles, which GetNextProfileData then reads one by one.
    // False also means that there are none.
    return InitProfileAccess(error) && m_pProfile->SetFilter(QStringLiteral("Uninstall = '0'"), error);
}

bool CACDeviceProfile::GetInksetData(_tagDBDeviceProfileInfo& info, CError* error)
{
    // The four parts are read before the display name is made, because that name depends on
    // InkTypeCode.
    return InitCheckInksetAccess(error) &&
           m_pCheckInkset->SetFilter(InksetFilter(info.InksetCode, m_wLangID), error) &&
           detail::ReadColumns(*m_pCheckInkset,
                               {{"ColorsetCode", &info.ColorsetCode},
                                {"InkTypeCode", &info.InkTypeCode},
                                {"InkMakerCode", &info.InkMakerCode},
                                {"InkVersion", &info.InkVersion}},
                               error) &&
           MakeDisplayInksetName(info, error);
}

bool CACDeviceProfile::GetMediaName(_tagDBDeviceProfileInfo& info, CError* error)
{
    if (!InitMediaAccess(error) ||
        !m_pMedia->SetFilter(detail::MediaNameFilter(info.MediaCode, info.DeviceTintwright), error) ||
        !detail::ReadColumns(
            *m_pMedia, {{"Name", &info.MediaName}, {"MediaMaterialCode", &info.MediaMaterialCode}}, error))
        return false;
    // The material is optional: when it is unknown, the medium's name still counts as found.
    IsMediaMaterial(info, error);
    return true;
}

bool CACDeviceProfile::GetNextProfileData(CProfileDataInfo* profile, CError* error)
{
    // The result says whether another row follows, not whether this one was read. With two
    // profiles the first call returns true and the second false, though both fill the record, so a
    // caller must use the record before it tests the result.
    if (!profile || !m_pProfile || m_pProfile->IsEmpty() || !m_pProfile->IsValidPosition())
        return false;
    _tagDBDeviceProfileInfo& info = profile->GetInfo();
    RecordsetAccess& row = *m_pProfile;
    tagOutputInfo& out = info.OutputInfo;
    QString createDate, installDate;
    // Codes are read before the lookups that need them: the model codes before GetModelName,
    // InksetCode before GetInksetData, MediaCode and DeviceTintwright before GetMediaName,
    // SeparationCode before GetSeparationName. The lookups use other recordsets, so row keeps its
    // place. The first failure ends the chain and leaves the later fields as they were.
    const bool complete =
        detail::ReadColumns(row,
                            {{"DeviceProfileCode", &info.DeviceProfileCode},
                             {"FileName", &info.FileName},
                             {"ModelCode", &out.szModelCode},
                             {"ModelSubCode", &out.szModelSubCode},
                             {"InternalCode", &out.szInternalCode}},
                            error) &&
        GetModelName(info, error) && row.GetText(QStringLiteral("InksetCode"), info.InksetCode, error) &&
        GetInksetData(info, error) && row.GetText(QStringLiteral("MediaCode"), info.MediaCode, error) &&
        row.GetLong(QStringLiteral("DeviceTintwright"), info.DeviceTintwright, error) &&
        GetMediaName(info, error) &&
        row.GetText(QStringLiteral("OutputSettingCode"), info.OutputSettingCode, error) &&
        detail::ReadColumns(row,
                            {{"LayerCount", &info.LayerCount},
                             {"DefaultPass", &info.DefaultPass},
                             {"DefaultDirection", &info.DefaultDirection},
                             {"DefaultPrintMode", &info.DefaultPrintMode},
                             {"DefaultHalfToneCode", &info.DefaultHalfToneCode},
                             {"SeparationCode", &info.SeparationCode}},
                            error) &&
        GetSeparationName(info, error) &&
        detail::ReadColumns(row,
                            {{"HalfToneGroupCode", &info.HalfToneGroupCode},
                             {"MajorFormatVersion", &info.MajorFormatVersion},
                             {"MinorFormatVersion", &info.MinorFormatVersion},
                             {"ProfileNo", &info.ProfileNo},
                             {"ReplaceICC", &info.ReplaceICC},
                             {"CreateDate", &createDate},
                             {"InstallDate", &installDate}},
                            error);
    if (complete) {
        ConvertStringToTime(createDate, info.CreateDate);
        ConvertStringToTime(installDate, info.InstallDate);
        info.IsInstalled = true;
        // Columns that older registrations may not carry.
        row.GetText(QStringLiteral("ProfileComment"), info.ProfileComment, nullptr);
        // These reads pass no error object, so a missing column neither fails the row nor leaves a
        // reason with the caller.
        row.GetText(QStringLiteral("UserComment"), info.UserComment, nullptr);
        row.GetLong(QStringLiteral("UsePrinterMask"), info.UsePrinterMask, nullptr);
        row.GetLong(QStringLiteral("PassForDisp"), info.PassForDisp, nullptr);
        row.GetLong(QStringLiteral("LayerCntForDisp"), info.LayerCntForDisp, nullptr);
        int32_t value = 0;
        // The cast undoes the signed one made when the row was written. A row without the value
        // counts as having no print mode set.
        info.PrintModeSetNumber = row.GetLong(QStringLiteral("PrintModeSetNumber"), value, nullptr)
                                      ? uint32_t(value)
                                      : kProfileValueNone;
        int16_t action = 0;
        // One stored number carries both actions, and SetActionValue spreads it over the two
        // entries. Without it both are set to none.
        if (row.GetShort(QStringLiteral("Action"), action, nullptr))
            info.SetActionValue(action);
        else
            info.Action[0] = info.Action[1] = kProfileActionNone;
        info.WaveInfo =
            row.GetLong(QStringLiteral("WaveInfo"), value, nullptr) ? uint32_t(value) : kProfileValueNone;
        info.HQ = row.GetLong(QStringLiteral("HQ"), value, nullptr) ? value : 0;
        if (!row.GetText(QStringLiteral("Label"), info.DisplayLabel, nullptr))
            info.PassLabel = kNoLabel;
    }
    // Moves on after an incomplete row as well; otherwise the next call would stop at the same row
    // again.
    row.MoveNext(error);
    return !row.IsEOF();
}

// ---- searches and reads ----

bool CACDeviceProfile::IsSameSettingProfile(CProfileDataInfo* profile, int32_t& code, QString& fileName,
                                            SYSTEMTIME& createDate, bool& installed, int* replaceICC,
                                            CError* error)
{
    // Cleared first, so a search without a match leaves code 0 and an empty name. The other
    // results are written only when a row was found.
    code = 0;
    fileName.clear();
    if (!profile || !InitProfileAccess(error))
        return false;
    const _tagDBDeviceProfileInfo& info = profile->GetInfo();
    const tagOutputInfo& out = info.OutputInfo;
    QString filter;
    // Format versions 1 and 2 are told apart by the half tone group. The others use InternalCode,
    // DefaultPass and DefaultHalfToneCode instead and leave the group out, so two such profiles
    // that differ only in their group count as the same.
    if (info.MajorFormatVersion == 1 || info.MajorFormatVersion == 2)
        filter = detail::FormatFilter(
            QStringLiteral(
                "ModelCode = '%1' AND ModelSubCode = '%2' AND InksetCode = '%3' AND MediaCode = '%4' AND "
                "OutputSettingCode = '%5' AND LayerCount = '%6' AND SeparationCode = '%7' AND "
                "HalfToneGroupCode = '%8' AND DeviceTintwright = '%9' AND MajorFormatVersion = '%10' AND "
                "MinorFormatVersion = '%11' AND ProfileNo = '%12'"),
            out.szModelCode, out.szModelSubCode, info.InksetCode, info.MediaCode, info.OutputSettingCode,
            info.LayerCount, info.SeparationCode, info.HalfToneGroupCode, info.DeviceTintwright,
            info.MajorFormatVersion, info.MinorFormatVersion, info.ProfileNo);
    else
        filter = detail::FormatFilter(
            QStringLiteral(
                "ModelCode = '%1' AND ModelSubCode = '%2' AND InternalCode = '%3' AND InksetCode = '%4' AND "
                "MediaCode = '%5' AND OutputSettingCode = '%6' AND LayerCount = '%7' AND DefaultPass = "
                "'%8' AND DefaultHalfToneCode = '%9' AND SeparationCode = '%10' AND DeviceTintwright = "
                "'%11' AND MajorFormatVersion = '%12' AND MinorFormatVersion = '%13' AND ProfileNo = '%14'"),
            out.szModelCode, out.szModelSubCode, out.szInternalCode, info.InksetCode, info.MediaCode,
            info.OutputSettingCode, info.LayerCount, info.DefaultPass, info.DefaultHalfToneCode,
            info.SeparationCode, info.DeviceTintwright, info.MajorFormatVersion, info.MinorFormatVersion,
            info.ProfileNo);
    int32_t foundCode = 0, uninstall = 0, replace = 0;
    QString foundName, date;
    // Read into locals, so the caller gets the values of one whole row or none of them.
    if (!m_pProfile->SetFilter(filter, error) || !detail::ReadColumns(*m_pProfile,
                                                                      {{"DeviceProfileCode", &foundCode},
                                                                       {"Uninstall", &uninstall},
                                                                       {"ReplaceICC", &replace},
                                                                       {"FileName", &foundName},
                                                                       {"CreateDate", &date}},
                                                                      error))
        return false;
    code = foundCode;
    fileName = foundName;
    ConvertStringToTime(date, createDate);
    // The filter does not test Uninstall, so a row found may belong to a profile that was
    // uninstalled.
    installed = uninstall == 0;
    if (replaceICC)
        *replaceICC = replace;
    return true;
}

bool CACDeviceProfile::GetLangCode(uint16_t& langCode, CError* error)
{
    // The mask keeps the primary language and drops the regional part: 0x0409 and 0x0809 both give
    // 9.
    const uint16_t system = uint16_t(platform::SystemDefaultLangId() & 0x3FF);
    if (InitLangAccess(error) && m_pLang->FindLong(QStringLiteral("LangCode"), system, error)) {
        langCode = system;
        return true;
    }
    // English is handed out as the fallback together with false, so langCode is usable in either
    // case.
    langCode = 9;
    return false;
}

bool CACDeviceProfile::GetHalftoneHeadPos(int32_t halfToneGroupCode, CError* error)
{
    uint16_t lang = 9;
    // The result can be ignored because lang is 9 after a failure too. The names follow the
    // system's language here, not m_wLangID.
    GetLangCode(lang, nullptr);
    return InitHalfToneName(error) &&
           m_pHalfToneName->SetFilter(
               detail::FormatFilter(QStringLiteral("HalfToneGroupCode = '%1' AND LangCode = '%2'"),
                                    halfToneGroupCode, int32_t(lang)),
               error);
}

bool CACDeviceProfile::GetHalftoneNext(int32_t& halfToneCode, QString& name, CError* error)
{
    // Returns true for each row it reads, the last one included, and false only when none is left.
    // This differs from GetPassNext and GetNextProfileData, so the loops around them cannot be
    // written alike.
    if (!m_pHalfToneName || !m_pHalfToneName->IsValidPosition())
        return false;
    // A value that cannot be read becomes -1 or an empty name, and the listing goes on.
    if (!m_pHalfToneName->GetLong(QStringLiteral("HalfToneCode"), halfToneCode, error))
        halfToneCode = -1;
    if (!m_pHalfToneName->GetText(QStringLiteral("Name"), name, error))
        name.clear();
    m_pHalfToneName->MoveNext(error);
    return true;
}

bool CACDeviceProfile::GetPassHeadPos(CProfileDataInfo* profile, CError* error)
{
    if (!profile || !InitPassAccess(error))
        return false;
    const _tagDBDeviceProfileInfo& info = profile->GetInfo();
    const tagOutputInfo& out = info.OutputInfo;
    auto filter = [&](const QString& inksetCode) {
        return detail::FormatFilter(
            QStringLiteral("ModelCode = '%1' AND ModelSubCode = '%2' AND InternalCode = '%3' "
                           "AND OutputSettingCode = '%4' AND InksetCode = '%5'"),
            out.szModelCode, out.szModelSubCode, out.szInternalCode, info.OutputSettingCode, inksetCode);
    };
    // Rows meant for every ink set are used only when the profile's own ink set has none; the two
    // groups are not mixed. The filter that worked stays set for GetPassNext.
    return m_pPass->SetFilter(filter(info.InksetCode), error) ||
           m_pPass->SetFilter(filter(kEveryInkset), error);
}

// True means that this row was read and another follows. At the last row the result is false while
// pass and highSpeed are valid, so a caller has to look for -1 in them to tell the end from a
// failure.
bool CACDeviceProfile::GetPassNext(int32_t& pass, int32_t& highSpeed, CError* error)
{
    if (!m_pPass || !m_pPass->IsValidPosition()) {
        pass = -1;
        return false;
    }
    if (!m_pPass->GetLong(QStringLiteral("Pass"), pass, error)) {
        pass = -1;
        return false;
    }
    if (!m_pPass->GetLong(QStringLiteral("HighSpeed"), highSpeed, error)) {
        highSpeed = -1;
        return false;
    }
    // The move gives false at the end as well as on an error, and moveFailed separates the two.
    // Only an error turns the pass just read into -1.
    bool moveFailed = false;
    if (detail::MoveNextOrEnd(*m_pPass, error, &moveFailed))
        return true;
    if (moveFailed)
        pass = -1;
    return false;
}

bool CACDeviceProfile::GetPrintDirection(CProfileDataInfo* profile, bool& direction, CError* error)
{
    if (!profile || !InitModelAccess(error))
        return false;
    const tagOutputInfo& out = profile->GetInfo().OutputInfo;
    int32_t value = 0;
    if (!m_pModel->SetFilter(detail::ModelFilter(out), error) ||
        !m_pModel->GetLong(QStringLiteral("IsPrintDirection"), value, error))
        return false;
    // The stored flag is turned round: 1 gives false, and any other value gives true.
    direction = value != 1;
    return true;
}

int32_t CACDeviceProfile::GetDeviceProfileCount(bool onlyInstalled, CError* error)
{
    if (!InitProfileAccess(error))
        return -1;
    // The opener has already cleared the filter, so without this step uninstalled profiles are
    // counted too.
    if (onlyInstalled)
        m_pProfile->SetFilter(QStringLiteral("Uninstall = '0'"), error);
    return m_pProfile->GetRecordCount(error);
}

bool CACDeviceProfile::IsSameFileName(const QString& fileName, int32_t& code, CError* error)
{
    // Searches the whole table, so the name of an uninstalled profile is found as well.
    return InitProfileAccess(error) && m_pProfile->FindText(QStringLiteral("FileName"), fileName, error) &&
           m_pProfile->GetLong(QStringLiteral("DeviceProfileCode"), code, error);
}

bool CACDeviceProfile::GetModelNameTL(const QString& modelCode, const QString& subCode,
                                      const QString& internalCode, QString& name, CError* error)
{
    if (!InitModelAccess(error))
        return false;
    // When the filter selects nothing the result is true and name stays as it was, so a caller
    // should clear name beforehand to notice it.
    if (!m_pModel->SetFilter(detail::ModelFilter(modelCode, subCode, internalCode), error))
        return true;
    // A temporary record lets the shared reader of model names be used; only the combined name
    // leaves this method.
    _tagDBDeviceProfileInfo found;
    if (!detail::ReadModelNames(*m_pModel, found, error))
        return false;
    // A model A with the internal name B is shown as A(B), and without one as A.
    name = found.InternalName.isEmpty() ? found.ModelName
                                        : QStringLiteral("%1(%2)").arg(found.ModelName, found.InternalName);
    return true;
}

bool CACDeviceProfile::GetOutputSetting(const QString& modelCode, const QString& subCode,
                                        const QString& internalCode, const QString& outputSettingCode,
                                        QString& text, CError* error)
{
    if (!InitCheckOutputSettingAccess(error))
        return false;
    // The second part starts with a blank and AND, since it is joined directly to the model's
    // filter.
    const QString filter =
        detail::ModelFilter(modelCode, subCode, internalCode) +
        detail::FormatFilter(QStringLiteral(" AND OutputSettingCode = '%1'"), outputSettingCode);
    // As in GetModelNameTL, a selection without rows returns true and leaves text alone.
    if (!m_pCheckOutputSetting->SetFilter(filter, error))
        return true;
    int32_t scan = 0, feed = 0;
    QString dotTypeName;
    if (!detail::ReadColumns(*m_pCheckOutputSetting, {{"ScanResolution", &scan}, {"FeedResolution", &feed}},
                             error) ||
        !m_pCheckOutputSetting->GetText(QStringLiteral("DotTypeName"), dotTypeName, error))
        return false;
    // Joined without a blank: resolutions 720 and 1440 with the dot type name D give 720x1440D.
    text = detail::ResolutionName(scan, feed) + dotTypeName;
    return true;
}

bool CACDeviceProfile::MakeDisplayInksetName_En(int32_t colorsetCode, const QString& inkVariationCode,
                                                QString& name, CError* error)
{
    if (!InitCheckInksetAccess(error))
        return false;
    // The colour set number is padded to three digits before the variation code: 7 and AB give
    // 007AB. Without the zeros the text would not equal a stored code of that form.
    const QString inksetCode =
        QStringLiteral("%1%2").arg(colorsetCode, 3, 10, QLatin1Char('0')).arg(inkVariationCode);
    // No matching row gives true with name unchanged. The names come in the language of m_wLangID.
    if (!m_pCheckInkset->SetFilter(InksetFilter(inksetCode, m_wLangID), error))
        return true;
    QString variation, colorset;
    if (!detail::ReadColumns(*m_pCheckInkset,
                             {{"InkVariationName.Name", &variation}, {"ColorsetName.Name", &colorset}},
                             error))
        return false;
    name = detail::InksetName(variation, colorset);
    return true;
}

bool CACDeviceProfile::MakeDisplayVariationName_En(_tagDBDeviceProfileInfo& info, CError* error)
{
    // Language 9 is fixed here, whatever m_wLangID is, and only InkVariationNameEn is written. The
    // filter stays on m_pCheckInkset afterwards, so a display name in the object's own language
    // needs a new selection first.
    return InitCheckInksetAccess(error) &&
           m_pCheckInkset->SetFilter(InksetFilter(info.InksetCode, 9), error) &&
           m_pCheckInkset->GetText(QStringLiteral("InkVariationName.Name"), info.InkVariationNameEn, error);
}

} // namespace ledgerwell
