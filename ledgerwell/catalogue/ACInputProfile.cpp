/*
 * Keeps the register of input profiles: adds, renews, marks as removed, deletes, lists and looks
 * them up. Changes go through the InputProfile table, while the list and the detailed lookups read
 * DisplayInputProfile; new codes come from a counter in ProfileCodeManage. A change stands on a
 * row (found or added), sets columns and calls Update, and a failed column or Update is followed
 * by CancelUpdate so that no half-made edit stays pending. Each table object is shared by the
 * methods that use it and loses its filter when one of them starts, so a list walk must not be
 * mixed with GetProfileData or IsSameProfile.
 */
#include "ledgerwell/catalogue/ACInputProfile.h"

#include "ledgerwell/engine/LibrarySettings.h"
#include "ledgerwell/catalogue/TableSelection.h"

namespace ledgerwell {

namespace {

// These column names serve several tables: ColorModeCode, for example, is a column of the profile
// tables and also the key searched in ColorMode.
const QString kCode = QStringLiteral("InputProfileCode");
const QString kFileName = QStringLiteral("FileName");
const QString kColorMode = QStringLiteral("ColorModeCode");
const QString kName = QStringLiteral("Name");
const QString kUserComment = QStringLiteral("UserComment");
const QString kInstallDate = QStringLiteral("InstallDate");
const QString kCreateDate = QStringLiteral("CreateDate");
const QString kUninstall = QStringLiteral("Uninstall");

SYSTEMTIME LocalNow()
{
    // The clock is read once and all fields are taken from that reading. Separate readings around
    // midnight could join the old date to the new time.
    const QDateTime now = detail::Now();
    SYSTEMTIME t;
    t.wYear = uint16_t(now.date().year());
    t.wMonth = uint16_t(now.date().month());
    // Qt numbers the days from Monday 1 to Sunday 7, while SYSTEMTIME wants Sunday as 0. The
    // remainder maps 7 to 0 and leaves 1 to 6 unchanged.
    t.wDayOfWeek = uint16_t(now.date().dayOfWeek() % 7);
    t.wDay = uint16_t(now.date().day());
    t.wHour = uint16_t(now.time().hour());
    t.wMinute = uint16_t(now.time().minute());
    t.wSecond = uint16_t(now.time().second());
    t.wMilliseconds = uint16_t(now.time().msec());
    return t;
}

QString InstalledFilter()
{
    // Zero marks an installed profile and SetUninstall writes 1, so this selects the rows not
    // marked as removed.
    return detail::FormatFilter(QStringLiteral("Uninstall = '%1'"), 0);
}

} // namespace

CACInputProfile::CACInputProfile() = default;

CACInputProfile::~CACInputProfile()
{
    delete m_pInputProfile;
    delete m_pDisplayInputProfile;
    delete m_pColorMode;
    delete m_pProfileCodeManage;
}

bool CACInputProfile::InitInputProfileAccess(CError* error)
{
    return detail::OpenOrClearFilter(*this, m_pInputProfile, QStringLiteral("InputProfile"), false, error);
}

bool CACInputProfile::InitDisplayInputProfileAccess(CError* error)
{
    return detail::OpenOrClearFilter(*this, m_pDisplayInputProfile, QStringLiteral("DisplayInputProfile"),
                                     false, error);
}

bool CACInputProfile::InitColorModeAccess(CError* error)
{
    return detail::OpenOrClearFilter(*this, m_pColorMode, QStringLiteral("ColorMode"), false, error);
}

bool CACInputProfile::InitProfileCodeManage(CError* error)
{
    if (!m_pProfileCodeManage) {
        m_pProfileCodeManage = GetRecordsetAccess(QStringLiteral("ProfileCodeManage"), error, false);
        return m_pProfileCodeManage != nullptr;
    }
    // The counter is shared with every other writer of the database: read it afresh.
    if (!m_pProfileCodeManage->Requery(error))
        return false;
    // The result is not checked here because TakeCode moves to the first row again and tests it.
    m_pProfileCodeManage->MoveFirst(error);
    return true;
}

// Fills the columns of the row being edited but stores nothing. The caller must first have added
// or found the row, and must call Update afterwards.
bool CACInputProfile::WriteRegistration(tagInputProfileInfo& record, CError* error)
{
    QString installDate, createDate;
    // The caller's record receives the new install time too, and keeps it even if a later step
    // fails.
    record.InstallDate = LocalNow();
    ConvertTimeToString(record.InstallDate, installDate);
    ConvertTimeToString(record.CreateDate, createDate);
    RecordsetAccess& t = *m_pInputProfile;
    // The steps stop at the first failure. Writing 0 to the uninstall column is what brings a
    // removed profile back when it is registered again.
    return t.SetText(kFileName, record.FileName, error) &&
           t.SetLong(kColorMode, record.ColorModeCode, error) &&
           t.SetText(kInstallDate, installDate, error) && t.SetText(kCreateDate, createDate, error) &&
           t.SetLong(kUninstall, 0, error);
}

// Needs the new row to be pending already. WriteRegistration does not write the code column, which
// is handed to this step together with the table.
bool CACInputProfile::TakeCode(tagInputProfileInfo& record, CError* error)
{
    int32_t code = 0;
    if (!m_pProfileCodeManage->MoveFirst(error) ||
        !detail::TakeProfileCode(*m_pProfileCodeManage, QStringLiteral("InputProfileCodeSource"),
                                 *m_pInputProfile, kCode, code, error))
        return false;
    record.InputProfileCode = code;
    return true;
}

bool CACInputProfile::InstallInputProfile(CInputProfileInfo* info, CError* error)
{
    if (!info)
        return false;
    tagInputProfileInfo& record = info->GetInfo();
    // The sign of the code makes the choice: -1 leads to a new row, while 0 or 12 is taken as an
    // existing row to renew.
    if (record.InputProfileCode >= 0)
        return ReInstallProfile(info, error);
    // Both tables are made ready before the row is added, so a failure to open either leaves no
    // pending row behind.
    if (!InitInputProfileAccess(error) || !InitProfileCodeManage(error) || !m_pInputProfile->AddRecord(error))
        return false;
    // TakeCode overwrites this value, so it is kept for the failure path.
    const int32_t unregistered = record.InputProfileCode;
    // The code is taken after the other columns are set, so a column that cannot be written uses
    // up no number.
    if (WriteRegistration(record, error) && TakeCode(record, error) && m_pInputProfile->Update(error))
        return true;
    // The code stays consumed, but the record must not name a row that was never stored, or a
    // second attempt would be taken for a re-registration.
    m_pInputProfile->CancelUpdate(nullptr);
    record.InputProfileCode = unregistered;
    return false;
}

bool CACInputProfile::ReInstallProfile(CInputProfileInfo* info, CError* error)
{
    if (!info || !InitInputProfileAccess(error))
        return false;
    tagInputProfileInfo& record = info->GetInfo();
    // An unknown code ends in false; no row is added in its place.
    if (!m_pInputProfile->FindLong(kCode, record.InputProfileCode, error))
        return false;
    // Renewing a profile empties its stored comment, but the comment in the caller's record stays
    // as it was.
    if (WriteRegistration(record, error) && m_pInputProfile->SetText(kUserComment, QString(), error) &&
        m_pInputProfile->Update(error))
        return true;
    m_pInputProfile->CancelUpdate(nullptr);
    return false;
}

// Only the flag changes. The row keeps its code and file name, so IsSameProfile can still find it
// and ReInstallProfile can bring it back.
bool CACInputProfile::SetUninstall(int32_t code, CError* error)
{
    if (!InitInputProfileAccess(error) || !m_pInputProfile->FindLong(kCode, code, error))
        return false;
    if (m_pInputProfile->SetLong(kUninstall, 1, error) && m_pInputProfile->Update(error))
        return true;
    m_pInputProfile->CancelUpdate(nullptr);
    return false;
}

bool CACInputProfile::UnInstallInputProfile(CInputProfileInfo* info, CError* error)
{
    return info && SetUninstall(info->GetInfo().InputProfileCode, error);
}

bool CACInputProfile::UnInstallInputProfile(int32_t code, CError* error)
{
    return SetUninstall(code, error);
}

// Takes the row out of the table altogether, unlike SetUninstall; afterwards the code can no
// longer be found or renewed.
bool CACInputProfile::DeleteInputProfileData(int32_t code, CError* error)
{
    if (!InitInputProfileAccess(error) || !m_pInputProfile->FindLong(kCode, code, error) ||
        !m_pInputProfile->Delete(error))
        return false;
    // The deletion is completed by Update, just like an edit, and is called off if Update fails.
    if (m_pInputProfile->Update(error))
        return true;
    m_pInputProfile->CancelUpdate(nullptr);
    return false;
}

bool CACInputProfile::SetUserComment(CInputProfileInfo* info, CError* error)
{
    if (!info || !InitInputProfileAccess(error) ||
        !m_pInputProfile->FindLong(kCode, info->GetInfo().InputProfileCode, error))
        return false;
    // The record's code picks the row and its comment is the only value written; an empty text
    // clears the stored comment.
    if (m_pInputProfile->SetText(kUserComment, info->GetInfo().UserComment, error) &&
        m_pInputProfile->Update(error))
        return true;
    m_pInputProfile->CancelUpdate(nullptr);
    return false;
}

bool CACInputProfile::GetInputProfileDataStartPos(CError* error)
{
    // Profiles marked as removed are left out of the list.
    if (!InitDisplayInputProfileAccess(error) || !m_pDisplayInputProfile->SetFilter(InstalledFilter(), error))
        return false;
    // A refused sort leaves the rows in table order; the list works either way.
    m_pDisplayInputProfile->SetSort(QStringLiteral("ColorModeCode ASC, FileName ASC"), nullptr);
    return m_pDisplayInputProfile->MoveFirst(error);
}

// Returns false on the last row after filling the record, so with two profiles the calls give true
// and then false, and both records count. A column that cannot be read does not stop the walk or
// change the result; it shows only in the error object.
bool CACInputProfile::GetNextInputProfile(CInputProfileInfo* info, CError* error)
{
    if (!info || !m_pDisplayInputProfile || !m_pDisplayInputProfile->IsValidPosition())
        return false;
    RecordsetAccess& t = *m_pDisplayInputProfile;
    tagInputProfileInfo& record = info->GetInfo();
    // The first four stop at the first that cannot be read; the rest are read on their own.
    (void)(t.GetLong(kCode, record.InputProfileCode, error) && t.GetText(kFileName, record.FileName, error) &&
           t.GetLong(kColorMode, record.ColorModeCode, error) && t.GetText(kName, record.Name, error));
    t.GetText(kUserComment, record.UserComment, error);
    QString date;
    // A date that cannot be read leaves the record's earlier value, so a record reused between
    // calls may carry over the date of the previous row.
    if (t.GetText(kInstallDate, date, error))
        ConvertStringToTime(date, record.InstallDate);
    if (t.GetText(kCreateDate, date, error))
        ConvertStringToTime(date, record.CreateDate);
    t.MoveNext(error);
    if (t.IsEOF()) {
        // Clearing the filter is mere tidying at the end of the walk, so a failure is not
        // reported; the sort stays.
        t.SetFilter(QString(), nullptr);
        return false;
    }
    return true;
}

bool CACInputProfile::GetProfileData(int32_t code, CInputProfileInfo* info, CError* error)
{
    // No installed filter is set, so a profile marked as removed is found as well.
    if (!info || !InitDisplayInputProfileAccess(error) ||
        !m_pDisplayInputProfile->FindLong(kCode, code, error))
        return false;
    RecordsetAccess& t = *m_pDisplayInputProfile;
    tagInputProfileInfo& record = info->GetInfo();
    record.InputProfileCode = code;
    // The record is filled as the reading goes on, so after a false it may hold the new code
    // beside older values.
    if (!t.GetText(kFileName, record.FileName, error) ||
        !t.GetLong(kColorMode, record.ColorModeCode, error) || !t.GetText(kName, record.Name, error))
        return false;
    t.GetText(kUserComment, record.UserComment, nullptr); // a comment is optional
    QString installDate, createDate;
    // Both date texts must be read before either is converted, so the two dates change together.
    if (!t.GetText(kInstallDate, installDate, error) || !t.GetText(kCreateDate, createDate, error))
        return false;
    ConvertStringToTime(installDate, record.InstallDate);
    ConvertStringToTime(createDate, record.CreateDate);
    return true;
}

// Matches on the file name alone and also finds profiles marked as removed; the installed output
// tells the two apart.
bool CACInputProfile::IsSameProfile(CInputProfileInfo* info, int32_t& code, QString& fileName, QString& name,
                                    SYSTEMTIME* createDate, bool& installed, CError* error)
{
    if (!info || !InitDisplayInputProfileAccess(error) ||
        !m_pDisplayInputProfile->FindText(kFileName, info->GetInfo().FileName, error))
        return false;
    RecordsetAccess& t = *m_pDisplayInputProfile;
    QString storedName, modeName, created;
    int32_t storedCode = 0, uninstall = 0;
    // Everything is read into locals first, so a false result leaves all the caller's outputs
    // untouched.
    if (!t.GetText(kFileName, storedName, error) || !t.GetText(kName, modeName, error) ||
        !t.GetText(kCreateDate, created, error) || !t.GetLong(kCode, storedCode, error) ||
        !t.GetLong(kUninstall, uninstall, error))
        return false;
    fileName = storedName;
    name = modeName;
    // The creation date is optional: a null pointer just skips it.
    if (createDate)
        ConvertStringToTime(created, *createDate);
    code = storedCode;
    installed = uninstall == 0;
    return true;
}

bool CACInputProfile::IsSameData(CInputProfileInfo* info, int32_t& code, CError* error)
{
    // Despite the method's name, only the file name is compared, not the contents. A row marked as
    // removed matches too, and the caller is not told so.
    return info && InitInputProfileAccess(error) &&
           m_pInputProfile->FindText(kFileName, info->GetInfo().FileName, error) &&
           m_pInputProfile->GetLong(kCode, code, error);
}

bool CACInputProfile::IsProfileInstallNow(int32_t code, CError* error)
{
    int32_t uninstall = 1;
    // False covers three cases: the profile is marked as removed, its code is unknown, or the
    // table could not be read.
    return InitInputProfileAccess(error) && m_pInputProfile->FindLong(kCode, code, error) &&
           m_pInputProfile->GetLong(kUninstall, uninstall, error) && uninstall == 0;
}

bool CACInputProfile::GetColorModeName(int32_t colorModeCode, QString& name, CError* error)
{
    return InitColorModeAccess(error) && m_pColorMode->FindLong(kColorMode, colorModeCode, error) &&
           m_pColorMode->GetText(kName, name, error);
}

int32_t CACInputProfile::GetCount(bool onlyInstalled, CError* error)
{
    // A failure to open gives -1, which keeps it distinct from a real count of 0.
    if (!InitInputProfileAccess(error))
        return -1;
    // The init step has just cleared the filter, so this includes the profiles marked as removed.
    if (!onlyInstalled)
        return m_pInputProfile->GetRecordCount(error);
    return detail::CountSelection(*m_pInputProfile, InstalledFilter(), error);
}

int32_t CACInputProfile::GetColorModeCount(int32_t colorMode, bool onlyInstalled, CError* error)
{
    if (!InitInputProfileAccess(error))
        return -1;
    // Colour mode and installed state are combined in one filter, so the count needs no loop over
    // the rows.
    return detail::CountSelection(*m_pInputProfile, detail::ColorModeFilter(colorMode, onlyInstalled), error);
}

int32_t CACInputProfile::GetRGBProfileCount(bool onlyInstalled, CError* error)
{
    return GetColorModeCount(kColorModeRGB, onlyInstalled, error);
}

int32_t CACInputProfile::GetCMYKProfileCount(bool onlyInstalled, CError* error)
{
    return GetColorModeCount(kColorModeCMYK, onlyInstalled, error);
}

} // namespace ledgerwell
