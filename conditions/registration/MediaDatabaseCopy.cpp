/*
 * Copies the media database file aside and writes it back on demand. The methods share m_bTaken,
 * which Take sets on success and which the next Take or Delete clears, so PutBack works only after
 * a successful Take of the same object.
 */
#include "conditions/registration/MediaDatabaseCopy.h"

#include "foundation/settings/AppParamSingleton.h"
#include "ledgerwell/engine/ProfileDataBase.h"
#include "platform/AtomicFile.h"
#include "platform/FileCopy.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr uint32_t kMediaDatabase = 3;

QString LocalProfileFolder()
{
    QString folder;
    if (const CAppParamSingleton* settings = CAppParamSingleton::GetInstance())
        settings->GetPath(CAppParamSingleton::PATH_PROFILE_DIR, folder);
    // File names are appended directly, hence the closing slash. An empty folder stays empty, or
    // the names would point to the root.
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

} // namespace

CMediaDatabaseCopy::CMediaDatabaseCopy()
    : CMediaDatabaseCopy(LocalProfileFolder() + QStringLiteral("Profile"),
                         LocalProfileFolder() + QStringLiteral("CopiedByMedia"))
{
}

CMediaDatabaseCopy::CMediaDatabaseCopy(const QString& databasePath, const QString& copyPath)
    : m_strDatabase(databasePath), m_strCopy(copyPath)
{
}

bool CMediaDatabaseCopy::Take()
{
    m_bTaken = false;
    ledgerwell::CProfileDataBase::DeleteInstance(kMediaDatabase);
    // If the old copy cannot be removed, nothing is copied and m_bTaken stays false, so PutBack
    // refuses the leftover.
    if (!Delete() || !QFileInfo(m_strDatabase).isFile())
        return false;
    m_bTaken = platform::CopyToNewFile(m_strDatabase, m_strCopy);
    return m_bTaken;
}

bool CMediaDatabaseCopy::HasCopy() const
{
    return m_bTaken && QFileInfo(m_strCopy).isFile();
}

bool CMediaDatabaseCopy::PutBack()
{
    if (!HasCopy())
        return false;
    ledgerwell::CProfileDataBase::DeleteInstance(kMediaDatabase);
    QFile copy(m_strCopy);
    if (!copy.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = copy.size();
    const QByteArray data = copy.readAll();
    // After a read error readAll returns what it has so far; writing such a short result would
    // truncate the database.
    if (data.size() != size)
        return false;
    return platform::WriteFileAtomic(m_strDatabase, data);
}

bool CMediaDatabaseCopy::Delete()
{
    m_bTaken = false;
    return !QFileInfo::exists(m_strCopy) || QFile::remove(m_strCopy);
}
