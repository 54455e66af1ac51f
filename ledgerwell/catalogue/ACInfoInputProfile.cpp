/*
 * Answers questions about installed input profiles through one recordset, opened on demand and
 * kept until destruction. The public RGB and CMYK methods only pick a colour mode and hand over to
 * a shared private step. Counting and the default lookup set a filter and clear it again, while a
 * list keeps its filter from the head call until the last row has been read. Since all of them
 * share that recordset, a count or default lookup made during a list removes the list's selection.
 */
#include "ledgerwell/catalogue/ACInfoInputProfile.h"

#include "ledgerwell/engine/ProfileDataBase.h"
#include "ledgerwell/catalogue/TableSelection.h"

namespace ledgerwell {

namespace {

const QString kCode = QStringLiteral("InputProfileCode");
const QString kFileName = QStringLiteral("FileName");

} // namespace

CACInfoInputProfile::CACInfoInputProfile() = default;

CACInfoInputProfile::~CACInfoInputProfile()
{
    delete m_pInputProfile;
}

bool CACInfoInputProfile::InitInputProfileAccess(CError* error)
{
    return detail::OpenOrClearFilter(*this, m_pInputProfile, QStringLiteral("DisplayInputProfile"), true,
                                     error);
}

// The folder is looked up once and then kept for the life of the object. A failed lookup leaves
// the member empty, so the next call tries again.
bool CACInfoInputProfile::InitInstallFolder()
{
    if (!m_wsInstallFolder.isEmpty())
        return true;
    QString folder;
    if (!CProfileDataBase::GetProfilePath(folder, 0) || folder.isEmpty())
        return false;
    // Both "/data" and "/data/" give "/data/Input".
    m_wsInstallFolder = folder + (folder.endsWith(u'/') ? QStringLiteral("Input") : QStringLiteral("/Input"));
    return true;
}

int32_t CACInfoInputProfile::GetInstallCount(int32_t colorMode, CError* error)
{
    // A local error object makes the reason readable even when the caller passes a null error.
    CError local;
    if (!InitInputProfileAccess(&local)) {
        if (error && local.GetErrorReason() != 0)
            *error = local;
        // A table that did not open counts as 0 when no reason was left, and as -1 when there is
        // one.
        return local.GetErrorReason() != 0 ? -1 : 0;
    }
    const int32_t count =
        detail::CountSelection(*m_pInputProfile, detail::ColorModeFilter(colorMode, true), error);
    m_pInputProfile->SetFilter(QString(), nullptr);
    return count;
}

int32_t CACInfoInputProfile::GetInstallRGBProfileCount(CError* error)
{
    return GetInstallCount(kColorModeRGB, error);
}

int32_t CACInfoInputProfile::GetInstallCMYKProfileCount(CError* error)
{
    return GetInstallCount(kColorModeCMYK, error);
}

bool CACInfoInputProfile::GetDefaultProfile(int32_t colorMode, const QString& noneText, int32_t& code,
                                            CError* error)
{
    // Set first, so that a failed open also leaves -1 behind.
    code = -1;
    if (!InitInputProfileAccess(error))
        return false;
    // Above 0 a row was selected, 0 means no row matched, and below 0 the selection itself failed.
    // Only the 0 case writes the "none" text here.
    const int selected = detail::TrySelect(*m_pInputProfile, detail::ColorModeFilter(colorMode, true), error);
    bool read = false;
    if (selected > 0)
        read = m_pInputProfile->GetLong(kCode, code, error);
    else if (selected == 0 && error)
        error->SetErrorW(0, kReasonRowMissing, "ACInfoInputProfile", __LINE__, noneText);
    m_pInputProfile->SetFilter(QString(), nullptr);
    // Put back to -1 in case the failed read had changed it.
    if (!read)
        code = -1;
    return read;
}

bool CACInfoInputProfile::GetDefaultRGBProfile(int32_t& code, CError* error)
{
    return GetDefaultProfile(kColorModeRGB, QStringLiteral("Profile DB: Default RGB input profile none. "),
                             code, error);
}

bool CACInfoInputProfile::GetDefaultCMYKProfile(int32_t& code, CError* error)
{
    return GetDefaultProfile(kColorModeCMYK, QStringLiteral("Profile DB: Default CMYK input profile none. "),
                             code, error);
}

bool CACInfoInputProfile::GetHeadPos(int32_t colorMode, CError* error)
{
    if (!InitInputProfileAccess(error))
        return false;
    if (m_pInputProfile->SetFilter(detail::ColorModeFilter(colorMode, true), error))
        return true;
    // No list was started, so the rejected filter must not stay on the shared recordset.
    m_pInputProfile->SetFilter(QString(), nullptr);
    return false;
}

bool CACInfoInputProfile::GetHeadPosRGBProfile(CError* error)
{
    return GetHeadPos(kColorModeRGB, error);
}

bool CACInfoInputProfile::GetHeadPosCMYKProfile(CError* error)
{
    return GetHeadPos(kColorModeCMYK, error);
}

bool CACInfoInputProfile::GetNextProfile(int32_t& code, QString& fileName, CError* error)
{
    // The null test covers a call made before any head call.
    if (!m_pInputProfile || !m_pInputProfile->IsValidPosition())
        return false;
    if (!m_pInputProfile->GetLong(kCode, code, error)) {
        code = -1;
        return false;
    }
    // On a failure here code is already filled and the position has not moved.
    if (!m_pInputProfile->GetText(kFileName, fileName, error))
        return false;
    m_pInputProfile->MoveNext(error);
    // The row was read before the move, so two profiles give true and then false, both with valid
    // outputs. The filter goes with the last row, and a new list needs a new head call.
    if (m_pInputProfile->IsEOF()) {
        m_pInputProfile->SetFilter(QString(), nullptr);
        return false;
    }
    return true;
}

bool CACInfoInputProfile::GetNextRGBProfile(int32_t& code, QString& fileName, CError* error)
{
    // The colour mode is not checked here; it is whatever the last head call selected.
    return GetNextProfile(code, fileName, error);
}

bool CACInfoInputProfile::GetNextCMYKProfile(int32_t& code, QString& fileName, CError* error)
{
    return GetNextProfile(code, fileName, error);
}

bool CACInfoInputProfile::GetProfileFileName(int32_t code, QString& fileName, CError* error, bool withFolder)
{
    QString stored;
    if (!InitInputProfileAccess(error) || !m_pInputProfile->FindLong(kCode, code, error) ||
        !m_pInputProfile->GetText(kFileName, stored, error))
        return false;
    // Without the folder the name goes out exactly as stored, backslashes included.
    if (!withFolder) {
        fileName = stored;
        return true;
    }
    if (!InitInstallFolder())
        return false;
    // Joined without a separator of its own: a stored name brings its own, stored as '\\',
    // which becomes '/' here.
    fileName = m_wsInstallFolder + QString(stored).replace(u'\\', u'/');
    return true;
}

bool CACInfoInputProfile::IsInstallProfile(int32_t, CError*)
{
    return false;
}

} // namespace ledgerwell
