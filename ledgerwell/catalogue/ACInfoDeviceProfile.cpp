/*
 * Answers questions about device profiles from a set of database tables: names, ink, media,
 * resolution, default choice and print passes. A table is opened by its Init method when a lookup
 * needs it; Find methods place it on a row, and Get methods read that row into output parameters.
 * A lookup usually starts at the DeviceProfile row for a code and uses a value found there, such
 * as InksetCode, as the key into the next table. Lists are walked with a start call that sets a
 * filter, then repeated next calls that read a row and advance. Table objects are shared by the
 * methods, so each holds one filter and one position at a time, and a second search on the same
 * table replaces the first.
 */
#include "ledgerwell/catalogue/ACInfoDeviceProfile.h"

#include "ledgerwell/catalogue/ACAliasOutputName.h"
#include "ledgerwell/engine/ProfileDataBase.h"
#include "ledgerwell/engine/RecordsetAccess.h"
#include "ledgerwell/catalogue/TableSelection.h"

namespace ledgerwell {

using detail::FormatFilter;

namespace {

// Source name passed to SetErrorA together with __LINE__ when this code reports an error of its
// own.
constexpr const char* kSource = "ACInfoDeviceProfile.cpp";

// Selects the rows of one model and separation that are still installed, which means Uninstall is
// 0. For "AB", "01" and 3 the text is ModelCode = 'AB' AND ModelSubCode = '01' AND SeparationCode
// = '3' AND Uninstall = 0.
QString InstalledFilter(const QString& modelCode, const QString& subCode, int32_t separationCode)
{
    return FormatFilter(
        QStringLiteral("ModelCode = '%1' AND ModelSubCode = '%2' AND SeparationCode = '%3' AND "
                       "Uninstall = %4"),
        modelCode, subCode, separationCode, 0);
}

// Same selection narrowed by InternalCode, so it can be used only on a table or query that has
// that column. The placeholders are numbered in argument order; adding a condition in the middle
// means renumbering the ones after it.
QString InstalledFilter(const QString& modelCode, const QString& subCode, const QString& internalCode,
                        int32_t separationCode)
{
    return FormatFilter(QStringLiteral("ModelCode = '%1' AND ModelSubCode = '%2' AND InternalCode = '%3' AND "
                                       "SeparationCode = '%4' AND Uninstall = %5"),
                        modelCode, subCode, internalCode, separationCode, 0);
}

// The printer tables key a model by one joined column, so the three parts are concatenated without
// a separator and in this order. "AB", "01" and "X" give ModelJointCode = 'AB01X'.
QString JointCodeFilter(const QString& modelCode, const QString& subCode, const QString& internalCode)
{
    return FormatFilter(QStringLiteral("ModelJointCode = '%1'"), modelCode + subCode + internalCode);
}

} // namespace

CACInfoDeviceProfile::CACInfoDeviceProfile() = default;

CACInfoDeviceProfile::~CACInfoDeviceProfile()
{
    // The object owns its recordsets through raw pointers, so a new table member must be added to
    // this list or it leaks. Tables that were not opened are still null, and deleting null does
    // nothing. The alias helper is held by a unique_ptr and needs no entry.
    for (RecordsetAccess* table :
         {m_pInksetUseColor, m_pPass, m_pHalfTone, m_pMedia, m_pOutputSetting, m_pInksetDetail,
          m_pModelSuppOutputSetting, m_pDeviceAndInternalCode, m_pDeviceAndInternalCodeV3, m_pDeviceProfile,
          m_pHalfToneName, m_pModelSPColorset, m_pModel, m_pCalibrationInfo, m_pMediaMaterial,
          m_pPrinterSirialNo, m_pPrinterActionNo})
        delete table;
}

// ---- openers ----

bool CACInfoDeviceProfile::InitInksetUseColorAccess(CError* error)
{
    // As with the openers below, the member is handed over to be filled at the first call, and
    // later calls reuse the open recordset. Lookups call their opener before they search, so that
    // a filter left by an earlier method does not narrow the new search.
    return detail::OpenOrClearFilter(*this, m_pInksetUseColor, QStringLiteral("InksetUseColor"), true, error);
}

bool CACInfoDeviceProfile::InitPassAccess(CError* error)
{
    return detail::OpenOrClearFilter(*this, m_pPass, QStringLiteral("Pass"), true, error);
}

bool CACInfoDeviceProfile::InitHalfToneAccess(CError* error)
{
    return detail::OpenOrClearFilter(*this, m_pHalfTone, QStringLiteral("ProfileSupportHalfTone"), true,
                                     error);
}

bool CACInfoDeviceProfile::InitMediaAccess(CError* error)
{
    return detail::OpenOrClearFilter(*this, m_pMedia, QStringLiteral("ProfileSupportMedia"), true, error);
}

bool CACInfoDeviceProfile::InitOutputSettingAccess(CError* error)
{
    return detail::OpenOrClearFilter(*this, m_pOutputSetting, QStringLiteral("ProfileSupportOutputSetting"),
                                     true, error);
}

bool CACInfoDeviceProfile::InitInksetDetailAccess(CError* error)
{
    return detail::OpenOrClearFilter(*this, m_pInksetDetail, QStringLiteral("InksetDetail"), true, error);
}

bool CACInfoDeviceProfile::InitModelSuppOutputSetting(CError* error)
{
    return detail::OpenOrClearFilter(*this, m_pModelSuppOutputSetting, QStringLiteral("CheckOutputSetting"),
                                     true, error);
}

bool CACInfoDeviceProfile::InitDeviceAndInternalCode(CError* error)
{
    // This list and the V3 list below accept the same filter text, including InternalCode.
    // InternalCodeList picks between them by version, and the count by internal code adds both
    // together.
    return detail::OpenOrClearFilter(*this, m_pDeviceAndInternalCode,
                                     QStringLiteral("CheckDeviceProfileAndInternalCode"), true, error);
}

bool CACInfoDeviceProfile::InitDeviceAndInternalCodeV3(CError* error)
{
    return detail::OpenOrClearFilter(*this, m_pDeviceAndInternalCodeV3,
                                     QStringLiteral("CheckDeviceProfileAndInternalCodeV3"), true, error);
}

bool CACInfoDeviceProfile::InitDeviceProfileAccess(CError* error)
{
    return detail::OpenOrClearFilter(*this, m_pDeviceProfile, QStringLiteral("DeviceProfile"), true, error);
}

bool CACInfoDeviceProfile::InitHalfToneName(CError* error)
{
    return detail::OpenOrClearFilter(*this, m_pHalfToneName, QStringLiteral("HalfToneName"), true, error);
}

bool CACInfoDeviceProfile::InitModelSPColorset(CError* error)
{
    return detail::OpenOrClearFilter(*this, m_pModelSPColorset, QStringLiteral("ModelSpecialColorsetName"),
                                     true, error);
}

bool CACInfoDeviceProfile::InitModelAccess(CError* error)
{
    return detail::OpenOrClearFilter(*this, m_pModel, QStringLiteral("Model"), true, error);
}

bool CACInfoDeviceProfile::InitCalibrationInfo(CError* error)
{
    return detail::OpenTableAtFirst(*this, m_pCalibrationInfo, "CalibrationInfo", error);
}

bool CACInfoDeviceProfile::InitMediaMaterial(CError* error)
{
    // Opened differently from the filtered tables: FindMediaMaterialTable only searches this one
    // with FindText, so there is no filter to reset.
    return detail::OpenTableAtFirst(*this, m_pMediaMaterial, "MediaMaterial", error);
}

bool CACInfoDeviceProfile::InitPrinterSirialNo(CError* error)
{
    return detail::OpenOrClearFilter(*this, m_pPrinterSirialNo, QStringLiteral("PrinterSirialNo"), true,
                                     error);
}

bool CACInfoDeviceProfile::InitPrinterActionNo(CError* error)
{
    return detail::OpenOrClearFilter(*this, m_pPrinterActionNo, QStringLiteral("PrinterActionNo"), true,
                                     error);
}

bool CACInfoDeviceProfile::InitInstallFoler(CError* /*error*/)
{
    // The folder is worked out once and cached. A failed attempt leaves the member empty, so the
    // next call tries again.
    if (!m_wsDeviceFolder.isEmpty())
        return true;
    QString folder;
    // An empty path counts as failure even when the call succeeds; otherwise the result would be
    // "/Device" at the file system root.
    if (!CProfileDataBase::GetProfilePath(folder, 0) || folder.isEmpty())
        return false;
    // Adds a slash only when the path lacks one, so "/p" and "/p/" both become "/p/Device". The
    // cached value has no trailing slash, and GetProfileName relies on that when it appends the
    // file name.
    m_wsDeviceFolder =
        folder.endsWith(u'/') ? folder + QStringLiteral("Device") : folder + QStringLiteral("/Device");
    return true;
}

// ---- finders ----

bool CACInfoDeviceProfile::FindProfile(int32_t code, CError* error)
{
    // Base of nearly all lookups by profile code. It replaces the filter on the shared
    // DeviceProfile recordset, so afterwards that recordset stands on this profile, and a walk
    // started by GetHeadPos is lost.
    return InitDeviceProfileAccess(error) &&
           m_pDeviceProfile->SetFilter(FormatFilter(QStringLiteral("DeviceProfileCode = '%1'"), code), error);
}

bool CACInfoDeviceProfile::GetValueDeviceProfileTable(int32_t code, const QString& column, QString& value,
                                                      CError* error)
{
    // The search is repeated on each call, so the method does not depend on where the table stood
    // before. The two overloads differ only in the type of value, which decides whether the column
    // is read as text or as a number.
    return FindProfile(code, error) && m_pDeviceProfile->GetText(column, value, error);
}

bool CACInfoDeviceProfile::GetValueDeviceProfileTable(int32_t code, const QString& column, int32_t& value,
                                                      CError* error)
{
    return FindProfile(code, error) && m_pDeviceProfile->GetLong(column, value, error);
}

bool CACInfoDeviceProfile::FindInksetDetailTable(const QString& inksetCode, CError* error)
{
    // The language filter has to come before the search: the table can hold one ink set in several
    // languages, and FindText on InksetCode alone could stop at a row in another language. If the
    // ink set has no row for m_wLangID, the lookup fails and does not fall back to a different
    // language.
    return InitInksetDetailAccess(error) &&
           m_pInksetDetail->SetFilter(FormatFilter(QStringLiteral("LangCode = '%1'"), int32_t(m_wLangID)),
                                      error) &&
           m_pInksetDetail->FindText(QStringLiteral("InksetCode"), inksetCode, error);
}

bool CACInfoDeviceProfile::GetValueInksetDetailTable(const QString& inksetCode, const QString& column,
                                                     QString& value, CError* error)
{
    return FindInksetDetailTable(inksetCode, error) && m_pInksetDetail->GetText(column, value, error);
}

bool CACInfoDeviceProfile::GetValueInksetDetailTable(const QString& inksetCode, const QString& column,
                                                     int32_t& value, CError* error)
{
    return FindInksetDetailTable(inksetCode, error) && m_pInksetDetail->GetLong(column, value, error);
}

// The first row of the profile's ink set, whatever its language.
bool CACInfoDeviceProfile::FindInksetAnyLanguage(int32_t code, CError* error)
{
    QString inksetCode;
    // Two steps: the profile row supplies InksetCode, then the ink table is searched for it. The
    // opener call in between matters, because a LangCode filter left by FindInksetDetailTable
    // would limit the search to one language.
    return GetValueDeviceProfileTable(code, QStringLiteral("InksetCode"), inksetCode, error) &&
           InitInksetDetailAccess(error) &&
           m_pInksetDetail->FindText(QStringLiteral("InksetCode"), inksetCode, error);
}

bool CACInfoDeviceProfile::FindOutputSettingTable(int32_t code, CError* error)
{
    // Output settings are found by profile code, not by the OutputSettingCode column that
    // GetOutputSettingCode returns.
    return InitOutputSettingAccess(error) &&
           m_pOutputSetting->FindLong(QStringLiteral("DeviceProfileCode"), code, error);
}

bool CACInfoDeviceProfile::FindMediaTable(int32_t code, CError* error)
{
    return InitMediaAccess(error) && m_pMedia->FindLong(QStringLiteral("DeviceProfileCode"), code, error);
}

bool CACInfoDeviceProfile::FindMediaMaterialTable(const QString& materialCode, CError* error)
{
    // The key is a material code, not a profile code; GetProfileInfo takes it from the media row
    // it has just read.
    return InitMediaMaterial(error) &&
           m_pMediaMaterial->FindText(QStringLiteral("MediaMaterialCode"), materialCode, error);
}

// ---- lookups of one profile ----

bool CACInfoDeviceProfile::GetProfileName(int32_t code, QString& name, CError* error, bool withFolder,
                                          bool onlyInstalled)
{
    name.clear();
    // Opened separately before the search so that a table that cannot be opened is not reported as
    // a missing profile by the block below.
    if (!InitDeviceProfileAccess(error))
        return false;
    int32_t uninstall = 0;
    // With onlyInstalled set, a row whose Uninstall value is nonzero or cannot be read is treated
    // like a missing row. The flag is read with a null error pointer because the message set below
    // covers both cases.
    if (!FindProfile(code, error) ||
        (onlyInstalled &&
         (!m_pDeviceProfile->GetLong(QStringLiteral("Uninstall"), uninstall, nullptr) || uninstall != 0))) {
        if (error)
            error->SetErrorA(0, kReasonRowMissing, kSource, __LINE__,
                             QByteArray("Profile DB:Cannot get profile name. code = ") +
                                 QByteArray::number(code));
        return false;
    }
    QString fileName;
    // The folder is resolved only when asked for, so a plain file name can still be returned when
    // the profile path is unavailable. On failure name stays empty, since it is assigned only
    // after both checks pass.
    if (!m_pDeviceProfile->GetText(QStringLiteral("FileName"), fileName, error) ||
        (withFolder && !InitInstallFoler(error)))
        return false;
    name = withFolder ? m_wsDeviceFolder + u'/' + fileName : fileName;
    return true;
}

bool CACInfoDeviceProfile::GetModelCode(int32_t code, QString& modelCode, QString& subCode, CError* error)
{
    // Both outputs are cleared first, so a caller that gets false because the profile does not
    // exist sees empty codes and not those of an earlier profile.
    modelCode.clear();
    subCode.clear();
    return FindProfile(code, error) &&
           detail::ReadColumns(*m_pDeviceProfile, {{"ModelCode", &modelCode}, {"ModelSubCode", &subCode}},
                               error);
}

bool CACInfoDeviceProfile::GetOutputSettingCode(int32_t code, QString& outputSettingCode, CError* error)
{
    outputSettingCode.clear();
    return GetValueDeviceProfileTable(code, QStringLiteral("OutputSettingCode"), outputSettingCode, error);
}

bool CACInfoDeviceProfile::GetUserComment(int32_t code, QString& comment, CError* error)
{
    comment.clear();
    return GetValueDeviceProfileTable(code, QStringLiteral("UserComment"), comment, error);
}

bool CACInfoDeviceProfile::GetProfileComment(int32_t code, QString& comment, CError* error)
{
    comment.clear();
    return GetValueDeviceProfileTable(code, QStringLiteral("ProfileComment"), comment, error);
}

bool CACInfoDeviceProfile::GetLayerCount(int32_t code, int32_t& layerCount, CError* error)
{
    // If the profile is not found, the column is never read and the caller is left with -1.
    // GetProfileNo uses the same convention, while GetProfileVersion starts from 0 and 0.
    layerCount = -1;
    return GetValueDeviceProfileTable(code, QStringLiteral("LayerCount"), layerCount, error);
}

bool CACInfoDeviceProfile::GetProfileNo(int32_t code, int32_t& profileNo, CError* error)
{
    profileNo = -1;
    return GetValueDeviceProfileTable(code, QStringLiteral("ProfileNo"), profileNo, error);
}

bool CACInfoDeviceProfile::GetHalfToneGroupCode(int32_t code, int32_t& halfToneGroupCode, CError* error)
{
    return GetValueDeviceProfileTable(code, QStringLiteral("HalfToneGroupCode"), halfToneGroupCode, error);
}

bool CACInfoDeviceProfile::GetProfileVersion(int32_t code, int32_t& major, int32_t& minor, CError* error)
{
    major = minor = 0;
    return FindProfile(code, error) &&
           detail::ReadColumns(*m_pDeviceProfile,
                               {{"MajorFormatVersion", &major}, {"MinorFormatVersion", &minor}}, error);
}

bool CACInfoDeviceProfile::ProfileInksetText(int32_t code, const QString& column, QString& value,
                                             CError* error)
{
    value.clear();
    QString inksetCode;
    // Follows the profile to its ink set and reads one column from the row in the current
    // language. The three getters below differ only in the column they ask for.
    return GetValueDeviceProfileTable(code, QStringLiteral("InksetCode"), inksetCode, error) &&
           GetValueInksetDetailTable(inksetCode, column, value, error);
}

bool CACInfoDeviceProfile::GetInkVriationCode(int32_t code, QString& inkVariationCode, CError* error)
{
    return ProfileInksetText(code, QStringLiteral("InkVariationCode"), inkVariationCode, error);
}

bool CACInfoDeviceProfile::GetInkVriationName(int32_t code, QString& inkVariationName, CError* error)
{
    return ProfileInksetText(code, QStringLiteral("InkVariationName.Name"), inkVariationName, error);
}

bool CACInfoDeviceProfile::GetInkTypeName(int32_t code, QString& inkTypeName, CError* error)
{
    return ProfileInksetText(code, QStringLiteral("InkTypeName.Name"), inkTypeName, error);
}

bool CACInfoDeviceProfile::GetInkTypeCode(int32_t code, int32_t& inkTypeCode, CError* error)
{
    inkTypeCode = 0;
    // The code is read from the first row of the ink set in any language, so this works even when
    // the ink set has no row for m_wLangID.
    return FindInksetAnyLanguage(code, error) &&
           m_pInksetDetail->GetLong(QStringLiteral("InkTypeCode"), inkTypeCode, error);
}

bool CACInfoDeviceProfile::GetColorset(int32_t code, int32_t& colorsetCode, QString& colorsetName,
                                       CError* error)
{
    colorsetCode = 0;
    colorsetName.clear();
    // Both values come from one row, so code and name belong together. That row may be in any
    // language; GetProfileInfo reads the same two columns from the row for m_wLangID, so the names
    // can differ between the two methods.
    return FindInksetAnyLanguage(code, error) &&
           m_pInksetDetail->GetLong(QStringLiteral("ColorsetCode"), colorsetCode, error) &&
           m_pInksetDetail->GetText(QStringLiteral("ColorsetName.Name"), colorsetName, error);
}

bool CACInfoDeviceProfile::GetInkInfo(int32_t code, int32_t& inkMakerCode, QString& inkMakerName,
                                      int32_t& inkVersion, CError* error)
{
    inkMakerCode = inkVersion = 0;
    inkMakerName.clear();
    // One search serves the three columns. Calling GetInkTypeCode or another ink getter between
    // the search and the read would move the shared ink recordset.
    return FindInksetAnyLanguage(code, error) && detail::ReadColumns(*m_pInksetDetail,
                                                                     {{"InkMakerCode", &inkMakerCode},
                                                                      {"InkMaker.Name", &inkMakerName},
                                                                      {"InkVersion", &inkVersion}},
                                                                     error);
}

bool CACInfoDeviceProfile::GetMedia(int32_t code, QString& mediaCode, QString& name, QString& materialCode,
                                    CError* error)
{
    mediaCode.clear();
    name.clear();
    // The material code returned here is the key that FindMediaMaterialTable expects.
    return FindMediaTable(code, error) &&
           detail::ReadColumns(
               *m_pMedia, {{"MediaCode", &mediaCode}, {"Name", &name}, {"MediaMaterialCode", &materialCode}},
               error);
}

bool CACInfoDeviceProfile::GetResolution(int32_t code, int32_t& scan, int32_t& feed, CError* error)
{
    // The outputs are not reset here, so scan and feed keep the caller's values when the profile
    // has no output setting. Check the result before using them.
    return FindOutputSettingTable(code, error) &&
           detail::ReadColumns(*m_pOutputSetting, {{"ScanResolution", &scan}, {"FeedResolution", &feed}},
                               error);
}

bool CACInfoDeviceProfile::GetDotType(int32_t code, int32_t& dotTypeCode, QString& dotTypeName, CError* error)
{
    dotTypeCode = 0;
    dotTypeName.clear();
    return FindOutputSettingTable(code, error) &&
           m_pOutputSetting->GetLong(QStringLiteral("DotTypeCode"), dotTypeCode, error) &&
           m_pOutputSetting->GetText(QStringLiteral("DotTypeName"), dotTypeName, error);
}

bool CACInfoDeviceProfile::OutputSettingName(const tagOutputInfo& output, const QString& dotTypeName,
                                             QString& name, CError* error)
{
    // The alias helper is created at the first request for a label and then kept, so an object
    // that is never asked for one does not build it.
    if (!m_pAliasOutputName)
        m_pAliasOutputName = std::make_unique<CACAliasOutputName>();
    return detail::OutputSettingLabel(*m_pAliasOutputName, output, dotTypeName,
                                      detail::WithoutAliasTable::Fail, name, error);
}

bool CACInfoDeviceProfile::GetOutputSettingName(int32_t code, QString& name, CError* error)
{
    tagOutputInfo output;
    int32_t dotTypeCode = 0;
    QString dotTypeName;
    // The label needs model, resolution and dot type, so the three lookups run first and the first
    // failure ends the chain. The model codes and resolution travel inside output, while the dot
    // type name is passed separately; dotTypeCode is fetched only because GetDotType returns both.
    return GetModelCode(code, output.szModelCode, output.szModelSubCode, error) &&
           GetResolution(code, output.nScanResolution, output.nFeedResolution, error) &&
           GetDotType(code, dotTypeCode, dotTypeName, error) &&
           OutputSettingName(output, dotTypeName, name, error);
}

bool CACInfoDeviceProfile::GetProfileCode(const QString& fileName, int32_t& code, CError* error)
{
    // Reverse of GetProfileName without a folder: fileName must be the bare name stored in the
    // table, not the path returned with withFolder. The Uninstall column is not tested, so an
    // uninstalled profile can be found too.
    return InitDeviceProfileAccess(error) &&
           m_pDeviceProfile->FindText(QStringLiteral("FileName"), fileName, error) &&
           m_pDeviceProfile->GetLong(QStringLiteral("DeviceProfileCode"), code, error);
}

bool CACInfoDeviceProfile::IsInstallProfile(int32_t /*code*/, CError* /*error*/)
{
    return false;
}

bool CACInfoDeviceProfile::GetModelName(_tagDBDeviceProfileInfo* info, CError* error)
{
    // info is both input and output: its OutputInfo must already hold the model codes, as it does
    // after GetProfileInfo, because the filter is built from them. The names that are found are
    // written back into the same record.
    if (!info || !InitModelAccess(error))
        return false;
    const tagOutputInfo& out = info->OutputInfo;
    return m_pModel->SetFilter(detail::ModelFilter(out), error) &&
           detail::ReadModelNames(*m_pModel, *info, error);
}

// Fills one record from five tables and stops at the first failure. Fields filled before that
// point keep their new values, so on false the record may be a mix of old and new data and should
// not be used.
bool CACInfoDeviceProfile::GetProfileInfo(int32_t code, _tagDBDeviceProfileInfo* info, CError* error)
{
    if (!info || !FindProfile(code, error))
        return false;
    _tagDBDeviceProfileInfo& rec = *info;
    tagOutputInfo& out = rec.OutputInfo;
    // This row is read in several portions further down. That works because the steps in between
    // search other recordsets and leave this one on the profile. A helper that calls FindProfile
    // for another code must not be inserted before the last read.
    RecordsetAccess& row = *m_pDeviceProfile;
    if (!detail::ReadColumns(row,
                             {{"FileName", &rec.FileName},
                              {"ModelCode", &out.szModelCode},
                              {"ModelSubCode", &out.szModelSubCode},
                              {"InternalCode", &out.szInternalCode},
                              {"InksetCode", &rec.InksetCode}},
                             error))
        return false;

    // Uses the ink row for the current language, so that the variation and colour set names suit
    // the display. A profile whose ink set lacks that language therefore fails here, although
    // GetInkTypeCode can still succeed for it.
    if (!FindInksetDetailTable(rec.InksetCode, error) ||
        !detail::ReadColumns(*m_pInksetDetail,
                             {{"InkTypeCode", &rec.InkTypeCode},
                              {"ColorsetCode", &rec.ColorsetCode},
                              {"InkVariationName.Name", &rec.InkVariationName},
                              {"ColorsetName.Name", &rec.ColorsetName}},
                             error))
        return false;
    // For these two ink types the colour set name is blanked, but ColorsetCode keeps the value
    // that was read.
    if (rec.InkTypeCode == 16 || rec.InkTypeCode == 20)
        rec.ColorsetName.clear();

    // The order is forced by the keys: the profile code finds the media row, that row gives
    // MediaMaterialCode, and only then can the material row be searched for its localisation key.
    if (!FindMediaTable(code, error) ||
        !detail::ReadColumns(*m_pMedia,
                             {{"MediaCode", &rec.MediaCode},
                              {"Name", &rec.MediaName},
                              {"MediaMaterialCode", &rec.MediaMaterialCode}},
                             error) ||
        !FindMediaMaterialTable(rec.MediaMaterialCode, error) ||
        !m_pMediaMaterial->GetLong(QStringLiteral("MaterialLocalizeKey"), rec.MaterialLocalizeKey, error))
        return false;

    if (!FindOutputSettingTable(code, error) ||
        !detail::ReadColumns(*m_pOutputSetting,
                             {{"ScanResolution", &out.nScanResolution},
                              {"FeedResolution", &out.nFeedResolution},
                              {"DotTypeCode", &rec.DotTypeCode},
                              {"DotTypeName", &rec.DotTypeName}},
                             error))
        return false;

    QString displayLabel;
    // Must follow the output setting read, because the label is built from the resolution in out
    // and from DotTypeName. The model codes in out were filled by the first read of the profile
    // row.
    if (!OutputSettingName(out, rec.DotTypeName, displayLabel, error))
        return false;
    rec.DisplayLabel = displayLabel.left(detail::kDisplayLabelChars);

    QString createDate, installDate;
    // Back to the profile row. The two dates are read as text into locals and converted
    // afterwards, because the record holds them in another form.
    if (!detail::ReadColumns(row,
                             {{"LayerCount", &rec.LayerCount},
                              {"DefaultPass", &rec.DefaultPass},
                              {"DefaultHalfToneCode", &rec.DefaultHalfToneCode},
                              {"DefaultDirection", &rec.DefaultDirection},
                              {"DefaultPrintMode", &rec.DefaultPrintMode},
                              {"HalfToneGroupCode", &rec.HalfToneGroupCode},
                              {"MajorFormatVersion", &rec.MajorFormatVersion},
                              {"MinorFormatVersion", &rec.MinorFormatVersion},
                              {"ProfileNo", &rec.ProfileNo},
                              {"ReplaceICC", &rec.ReplaceICC},
                              {"CreateDate", &createDate},
                              {"InstallDate", &installDate},
                              {"UserComment", &rec.UserComment},
                              {"ProfileComment", &rec.ProfileComment},
                              {"UsePrinterMask", &rec.UsePrinterMask}},
                             error))
        return false;
    ConvertStringToTime(createDate, rec.CreateDate);
    ConvertStringToTime(installDate, rec.InstallDate);
    // The display values are read only when UsePrinterMask is nonzero. With 0, PassForDisp and
    // LayerCntForDisp keep what the caller's record held before the call.
    if (rec.UsePrinterMask != 0 &&
        !detail::ReadColumns(
            row, {{"PassForDisp", &rec.PassForDisp}, {"LayerCntForDisp", &rec.LayerCntForDisp}}, error))
        return false;
    // These columns go through signed locals because their fields in the record are unsigned or
    // are set through a method.
    int32_t printModeSetNumber = 0, waveInfo = 0;
    int16_t action = 0;
    if (!detail::ReadColumns(row,
                             {{"SeparationCode", &rec.SeparationCode},
                              {"PrintModeSetNumber", &printModeSetNumber},
                              {"Action", &action},
                              {"WaveInfo", &waveInfo},
                              {"HQ", &rec.HQ}},
                             error))
        return false;
    // The cast keeps the bits, so a stored -1 becomes 4294967295. Code that compares these fields
    // with -1 has to cast in the same way; GetPassStartPos avoids this by reading the columns into
    // signed variables.
    rec.PrintModeSetNumber = uint32_t(printModeSetNumber);
    rec.SetActionValue(action);
    rec.WaveInfo = uint32_t(waveInfo);

    // PassLabel keeps the full text; only the copy placed in DisplayLabel is cut to
    // kDisplayLabelChars. The comparison with kNoLabel must come after the output setting label
    // has been stored, since that label is the fallback.
    if (!row.GetText(QStringLiteral("Label"), rec.PassLabel, error))
        return false;
    // A profile with a pass label shows it; one without keeps its output-setting name.
    if (rec.PassLabel != detail::kNoLabel)
        rec.DisplayLabel = rec.PassLabel.left(detail::kDisplayLabelChars);
    // Written last, so the record receives this code only when everything else was read.
    rec.DeviceProfileCode = code;
    return true;
}

// ---- selections by model ----

int32_t CACInfoDeviceProfile::GetInstallProfileCount(const QString& modelCode, const QString& subCode,
                                                     int32_t separationCode, CError* error)
{
    // -1 means the table could not be opened, while 0 is a valid answer meaning that no installed
    // profile matches. Callers must not treat the two alike.
    if (!InitDeviceProfileAccess(error))
        return -1;
    return detail::CountSelection(*m_pDeviceProfile, InstalledFilter(modelCode, subCode, separationCode),
                                  error);
}

int32_t CACInfoDeviceProfile::GetInstallProfileCountWithInternalCode(const QString& modelCode,
                                                                     const QString& subCode,
                                                                     const QString& internalCode,
                                                                     int32_t separationCode, CError* error)
{
    // Both lists are opened before either is counted, so a missing table gives -1 and not a
    // partial total.
    if (!InitDeviceAndInternalCode(error) || !InitDeviceAndInternalCodeV3(error))
        return -1;
    const QString filter = InstalledFilter(modelCode, subCode, internalCode, separationCode);
    int32_t count = 0;
    for (RecordsetAccess* table : {m_pDeviceAndInternalCode, m_pDeviceAndInternalCodeV3}) {
        const int32_t rows = detail::CountSelection(*table, filter, error);
        // A negative count marks a failed query. It must be caught before the addition, or it
        // would quietly lower the total: 3 and -1 would give 2. With 3 and 2 rows the result is 5.
        if (rows < 0)
            return -1;
        count += rows;
    }
    return count;
}

int32_t CACInfoDeviceProfile::DefaultProfileNone(const QString& modelCode, const QString& subCode,
                                                 int32_t separationCode, CError* error) const
{
    // Reports that no default exists and returns -1, so that callers can return the call directly.
    // The error object is optional. Passing the three strings to one arg call replaces all
    // placeholders in a single pass, so a percent sign inside a model code is not taken for a
    // placeholder.
    if (error)
        error->SetErrorA(0, kReasonRowMissing, kSource, __LINE__,
                         QStringLiteral("Profile DB: Default Profile none. Model = %1%2, Separation = %3")
                             .arg(modelCode, subCode, QString::number(separationCode))
                             .toUtf8());
    return -1;
}

int32_t CACInfoDeviceProfile::GetDefautProfileCode(const QString& modelCode, const QString& subCode,
                                                   int32_t separationCode, CError* error)
{
    if (!InitDeviceProfileAccess(error))
        return -1;
    // The default is simply the row on which the table stands once the filter is set; the filter
    // text has no condition that marks a default. A filter that cannot be applied is reported in
    // the same way as one that matches nothing.
    if (!m_pDeviceProfile->SetFilter(InstalledFilter(modelCode, subCode, separationCode), error))
        return DefaultProfileNone(modelCode, subCode, separationCode, error);
    int32_t code = -1;
    // A row whose code cannot be read also yields -1, so callers have a single failure value to
    // test.
    return m_pDeviceProfile->GetLong(QStringLiteral("DeviceProfileCode"), code, error) ? code : -1;
}

int32_t CACInfoDeviceProfile::GetDefaultProfileCodeWithInternalCode(const QString& modelCode,
                                                                    const QString& subCode,
                                                                    const QString& internalCode,
                                                                    int32_t separationCode, CError* error)
{
    const QString filter = InstalledFilter(modelCode, subCode, internalCode, separationCode);
    RecordsetAccess* found = nullptr;
    // The DeviceProfile table has priority, and the internal code list is tried only when the
    // first finds nothing or cannot be opened. found merely points at a recordset owned by the
    // object and must not be deleted.
    if (InitDeviceProfileAccess(error) && m_pDeviceProfile->SetFilter(filter, error))
        found = m_pDeviceProfile;
    else if (InitDeviceAndInternalCode(error) && m_pDeviceAndInternalCode->SetFilter(filter, error))
        found = m_pDeviceAndInternalCode;
    if (!found)
        return DefaultProfileNone(modelCode, subCode, separationCode, error);
    int32_t code = -1;
    return found->GetLong(QStringLiteral("DeviceProfileCode"), code, error) ? code : -1;
}

bool CACInfoDeviceProfile::GetHeadPos(const QString& modelCode, const QString& subCode,
                                      int32_t separationCode, CError* error)
{
    // Starts the walk that GetNext continues. The position lives in the DeviceProfile recordset,
    // which the getters by profile code also use. Collect the codes first and look up their
    // details afterwards, because a call such as GetProfileName inside the loop replaces the
    // filter.
    return InitDeviceProfileAccess(error) &&
           m_pDeviceProfile->SetFilter(InstalledFilter(modelCode, subCode, separationCode), error);
}

namespace {

// One code of a walk over profile rows; -1 when there is none to read.
bool NextCode(RecordsetAccess* table, int32_t& code, CError* error)
{
    // The table is null when the matching start call was never made, and the position is invalid
    // once the rows are used up. Both are handled as the end of the walk. The validity test has to
    // come before the read.
    if (!table || !table->IsValidPosition() ||
        !table->GetLong(QStringLiteral("DeviceProfileCode"), code, error)) {
        code = -1;
        return false;
    }
    // The code is read before the move, so it already holds this row's value whatever the move
    // returns. The result describes the move, not the code.
    return detail::MoveNextOrEnd(*table, error);
}

} // namespace

bool CACInfoDeviceProfile::GetNext(int32_t& code, CError* error)
{
    return NextCode(m_pDeviceProfile, code, error);
}

RecordsetAccess* CACInfoDeviceProfile::InternalCodeList(int version) const
{
    // Only 3 selects the V3 list; any other number selects the older one. The pointer is null
    // until the matching opener has run.
    return version == 3 ? m_pDeviceAndInternalCodeV3 : m_pDeviceAndInternalCode;
}

bool CACInfoDeviceProfile::GetHeadPosWithInternalCode(const QString& modelCode, const QString& subCode,
                                                      const QString& internalCode, int32_t separationCode,
                                                      int version, CError* error)
{
    // Opens the list that InternalCodeList returns for the same version, so the two version tests
    // must stay in step. The filter call below relies on that pointer being set.
    if (!(version == 3 ? InitDeviceAndInternalCodeV3(error) : InitDeviceAndInternalCode(error)))
        return false;
    return InternalCodeList(version)->SetFilter(
        InstalledFilter(modelCode, subCode, internalCode, separationCode), error);
}

bool CACInfoDeviceProfile::GetNextWithInternalCode(int32_t& code, int version, CError* error)
{
    // Pass the version given to GetHeadPosWithInternalCode, or a different list is read. This walk
    // has its own recordset, so getters by profile code can be called between steps, unlike in the
    // GetNext walk.
    return NextCode(InternalCodeList(version), code, error);
}

bool CACInfoDeviceProfile::GetPassStartPos(int32_t code, int32_t action, const QString& serialNo,
                                           const QString& internalCode, CError* error)
{
    QString modelCode, subCode, outputSettingCode, inksetCode;
    int32_t printModeSetNumber = 0, waveInfo = 0, hq = 0;
    // Most of the pass key comes from the profile itself; the caller adds the action, serial
    // number and internal code. The values are copied into locals so that the same key can be
    // tried several times below.
    if (!FindProfile(code, error) ||
        !detail::ReadColumns(*m_pDeviceProfile,
                             {{"ModelCode", &modelCode},
                              {"ModelSubCode", &subCode},
                              {"OutputSettingCode", &outputSettingCode},
                              {"InksetCode", &inksetCode},
                              {"PrintModeSetNumber", &printModeSetNumber},
                              {"WaveInfo", &waveInfo},
                              {"HQ", &hq}},
                             error) ||
        !InitPassAccess(error))
        return false;
    // Only the ink set and wave value vary between attempts; the other six conditions stay fixed.
    // For a profile with ink set "K4" and WaveInfo 2, the attempts are "K4" with 2, "K4" with -1,
    // then kEveryInkset with -1. The first that succeeds leaves its filter on the pass table, and
    // GetPassNext walks those rows.
    auto select = [&](const QString& inkset, int32_t wave) {
        return m_pPass->SetFilter(
            FormatFilter(
                QStringLiteral("PrinterSerialNo = '%1' AND ModelJointCode = '%2' AND InksetCode = '%3' AND "
                               "PrintModeSetNumber = '%4' AND Action = '%5' AND WaveInfo = '%6' AND "
                               "OutputSettingCode = '%7' AND HQ = '%8' "),
                serialNo, modelCode + subCode + internalCode, inkset, printModeSetNumber, action, wave,
                outputSettingCode, hq),
            error);
    };
    // The profile's own wave form first, then the rows for every wave form and every ink set.
    return select(inksetCode, waveInfo) || select(inksetCode, -1) || select(detail::kEveryInkset, -1);
}

bool CACInfoDeviceProfile::GetPassNext(int32_t& pass, int32_t& highSpeed, int32_t& printDirection,
                                       int32_t& overPrintDef, int32_t& passDef, int32_t& printDirectionDef,
                                       int32_t& highSpeedDef, QString& qualityCode, QString& additionalSpeed,
                                       QString& printModeSetLabel, QString& overPrint, QString& layerLevel,
                                       CError* error)
{
    // Needs a successful GetPassStartPos first; without it the table is null or has no valid row,
    // and the outputs are left as they were.
    if (!m_pPass || !m_pPass->IsValidPosition())
        return false;
    const std::pair<const char*, int32_t*> numbers[] = {{"Pass", &pass},
                                                        {"HighSpeed", &highSpeed},
                                                        {"PrintDirection", &printDirection},
                                                        {"OverPrintDef", &overPrintDef},
                                                        {"PassDef", &passDef},
                                                        {"PrintDirectionDef", &printDirectionDef},
                                                        {"HighSpeedDef", &highSpeedDef}};
    // The numbers are read one at a time so that the column that fails can be set to -1. If
    // PrintDirection fails, pass and highSpeed hold this row's values, printDirection is -1 and
    // the later outputs are unchanged. The row is not advanced, so calling again reads the same
    // row.
    for (const auto& [column, value] : numbers) {
        if (!m_pPass->GetLong(QLatin1String(column), *value, error)) {
            *value = -1;
            return false;
        }
    }
    if (!detail::ReadColumns(*m_pPass,
                             {{"QualityCode", &qualityCode},
                              {"AdditionalSpeed", &additionalSpeed},
                              {"PrintModeSetLabel", &printModeSetLabel},
                              {"OverPrint", &overPrint},
                              {"LayerLevel", &layerLevel}},
                             error))
        return false;
    // Advances only after all twelve columns have been read.
    return detail::MoveNextOrEnd(*m_pPass, error);
}

bool CACInfoDeviceProfile::GetInkColorStartPos(const QString& modelCode, const QString& subCode,
                                               const QString& internalCode, int32_t code, CError* error)
{
    QString inksetCode;
    // Only the ink set comes from the profile; the model parts are the caller's, because the rows
    // are kept per model and internal code. The language condition keeps names in other languages
    // out of the walk.
    return GetValueDeviceProfileTable(code, QStringLiteral("InksetCode"), inksetCode, error) &&
           InitInksetUseColorAccess(error) &&
           m_pInksetUseColor->SetFilter(
               FormatFilter(
                   QStringLiteral("ModelCode = '%1' AND ModelSubCode = '%2' AND InternalCode = '%3' AND "
                                  "InksetCode = '%4' AND LangCode = '%5'"),
                   modelCode, subCode, internalCode, inksetCode, int32_t(m_wLangID)),
               error);
}

bool CACInfoDeviceProfile::GetInkColorNext(int32_t& inkColorCode, QString& name, int32_t& infoID,
                                           int32_t& slotNo, int32_t& inkColorCodeReal, CError* error)
{
    // -1 marks the end of the walk or an unreadable colour code. If a later column fails, the
    // result is also false but inkColorCode keeps the value read, so -1 alone is not a complete
    // failure test.
    if (!m_pInksetUseColor || !m_pInksetUseColor->IsValidPosition() ||
        !m_pInksetUseColor->GetLong(QStringLiteral("InkColorCode"), inkColorCode, error)) {
        inkColorCode = -1;
        return false;
    }
    return m_pInksetUseColor->GetText(QStringLiteral("Name"), name, error) &&
           detail::ReadColumns(
               *m_pInksetUseColor,
               {{"InfoID", &infoID}, {"SlotNo", &slotNo}, {"InkColorCodeReal", &inkColorCodeReal}}, error) &&
           detail::MoveNextOrEnd(*m_pInksetUseColor, error);
}

bool CACInfoDeviceProfile::GetHalfToneStartPos(int32_t code, CError* error)
{
    int32_t group = 0;
    // The profile gives a half-tone group, and the group selects its rows in the current language.
    // Nothing else here uses the HalfToneName recordset, so other profile getters can be called
    // during the walk.
    return GetValueDeviceProfileTable(code, QStringLiteral("HalfToneGroupCode"), group, error) &&
           InitHalfToneName(error) &&
           m_pHalfToneName->SetFilter(
               FormatFilter(QStringLiteral("HalfToneGroupCode = '%1' AND LangCode = '%2'"), group,
                            int32_t(m_wLangID)),
               error);
}

bool CACInfoDeviceProfile::GetHalfToneNext(int32_t& halfToneCode, QString& /*name*/, CError* error)
{
    return m_pHalfToneName && m_pHalfToneName->IsValidPosition() &&
           m_pHalfToneName->GetLong(QStringLiteral("HalfToneCode"), halfToneCode, error) &&
           detail::MoveNextOrEnd(*m_pHalfToneName, error);
}

bool CACInfoDeviceProfile::GetProfileSPColorsetHeadPos(int32_t code, const QString& internalCode,
                                                       CError* error)
{
    QString modelCode, subCode, inksetCode;
    // Takes the model codes and the ink set from the profile in one read, unlike
    // GetInkColorStartPos, where the caller supplies the model. Only the internal code has to be
    // passed in.
    return FindProfile(code, error) &&
           detail::ReadColumns(
               *m_pDeviceProfile,
               {{"ModelCode", &modelCode}, {"ModelSubCode", &subCode}, {"InksetCode", &inksetCode}}, error) &&
           InitModelSPColorset(error) &&
           m_pModelSPColorset->SetFilter(
               FormatFilter(
                   QStringLiteral("ModelCode = '%1' AND ModelSubCode = '%2' AND InternalCode = '%3' AND "
                                  "InksetCode = '%4' AND LangCode = '%5'"),
                   modelCode, subCode, internalCode, inksetCode, int32_t(m_wLangID)),
               error);
}

bool CACInfoDeviceProfile::GetProfileSPColorsetNext(int32_t& specialColorsetCode, QString& name,
                                                    CError* error)
{
    // The order of the conditions matters: the null test protects the position test, and the move
    // comes last so that both columns are read from the same row.
    return m_pModelSPColorset && m_pModelSPColorset->IsValidPosition() &&
           m_pModelSPColorset->GetLong(QStringLiteral("SpecialColorsetCode"), specialColorsetCode, error) &&
           m_pModelSPColorset->GetText(QStringLiteral("Name"), name, error) &&
           detail::MoveNextOrEnd(*m_pModelSPColorset, error);
}

bool CACInfoDeviceProfile::GetSerialNoStartPos(const QString& modelCode, const QString& subCode,
                                               const QString& internalCode, CError* error)
{
    // First of three linked walks: a serial number found here selects actions in
    // GetActionNoStartPos, and serial number and action together select passes in GetPassStartPos.
    // Each uses its own recordset, so they can be nested.
    return InitPrinterSirialNo(error) &&
           m_pPrinterSirialNo->SetFilter(JointCodeFilter(modelCode, subCode, internalCode), error);
}

bool CACInfoDeviceProfile::GetSerialNoNext(QString& serialNo, CError* error)
{
    if (!m_pPrinterSirialNo || !m_pPrinterSirialNo->IsValidPosition() ||
        !m_pPrinterSirialNo->GetText(QStringLiteral("PrinterSerialNo"), serialNo, error))
        return false;
    // The flag separates a failed move from the ordinary result kept in more. On a failed move the
    // serial number just read is replaced by the text "Error", so callers should check for that
    // text before using the value as a key.
    bool moveFailed = false;
    const bool more = detail::MoveNextOrEnd(*m_pPrinterSirialNo, error, &moveFailed);
    if (moveFailed)
        serialNo = QStringLiteral("Error");
    return more;
}

bool CACInfoDeviceProfile::GetActionNoStartPos(const QString& modelCode, const QString& subCode,
                                               const QString& internalCode, const QString& serialNo,
                                               CError* error)
{
    // Adds the serial number to the model condition, giving for example ModelJointCode = 'AB01X'
    // AND PrinterSerialNo='77'. The second part starts with a space because the two pieces are
    // joined directly.
    return InitPrinterActionNo(error) &&
           m_pPrinterActionNo->SetFilter(
               JointCodeFilter(modelCode, subCode, internalCode) +
                   FormatFilter(QStringLiteral(" AND PrinterSerialNo='%1'"), serialNo),
               error);
}

bool CACInfoDeviceProfile::GetActionNoNext(int32_t& action, CError* error)
{
    // The action read here is the value that GetPassStartPos takes. It is assigned before the
    // move, so it is already set even when the move returns false.
    return m_pPrinterActionNo && m_pPrinterActionNo->IsValidPosition() &&
           m_pPrinterActionNo->GetLong(QStringLiteral("Action"), action, error) &&
           detail::MoveNextOrEnd(*m_pPrinterActionNo, error);
}

} // namespace ledgerwell
