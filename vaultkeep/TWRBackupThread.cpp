/*
 * Backs up the installation into a new folder, named after the time, inside the chosen one. The
 * base class's thread procedure calls Prepare, which makes the folder tree and sets the paths,
 * then Execute, which copies along them; a nonzero result from either leads to OnFailed instead of
 * OnSucceeded.
 */
#include "vaultkeep/TWRBackupThread.h"

#include <QDir>

namespace vaultkeep {

CTWRBackupThread::CTWRBackupThread() = default;
CTWRBackupThread::~CTWRBackupThread() = default;

QString CTWRBackupThread::BackupName(const QDateTime& time)
{
    const QDate d = time.date();
    const QTime t = time.time();
    // Zero padding makes the names sort by time: 5 March 2024, 09:07:02 gives
    // VIRODBackup20240305_090702.
    return QStringLiteral("VIRODBackup%1%2%3_%4%5%6")
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(t.hour(), 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.second(), 2, 10, QLatin1Char('0'));
}

int CTWRBackupThread::Prepare()
{
    Wait(GetDelays().prepare);
    m_strBackupName = BackupName(LocalNow());
    QString backup = m_strFolder + u'/' + m_strBackupName;
    // Never into an existing folder; only this one level is made.
    if (QFileInfo::exists(backup) || QFileInfo(backup).isSymLink() || !QDir().mkdir(backup))
        return 1;
    backup += u'/';
    // Parents stand before their children, because mkdir makes one level only.
    QStringList folders{QStringLiteral("Parameter"), QStringLiteral("Profile"), QStringLiteral("Interrupt")};
    if (IsExistingFolder(m_strRoot + QStringLiteral("User")))
        folders << QStringLiteral("User") << QStringLiteral("User/LightInk") << QStringLiteral("User/LightInk/8bit")
                << QStringLiteral("User/LightInk/16bit") << QStringLiteral("User/Variable")
                << QStringLiteral("User/Variable/8bit") << QStringLiteral("User/Variable/16bit");
    for (const QString& folder : folders)
        if (!QDir().mkdir(backup + folder))
            return 1;
    // Fills m_source.database too, so the live path must be set after it.
    SetDataFolders(m_strRoot, backup);
    m_bNewDestination = true;
    // The live database is where the main program and the library keep it.
    m_source.database = InstallationDatabase(m_strRoot, 3);
    return 0;
}

int CTWRBackupThread::Execute()
{
    return CopyData();
}

int CTWRBackupThread::OnSucceeded()
{
    // The owner may delete the job while handling this message, so no member may be used
    // afterwards.
    SendEnd(WM_BACKUP_END, false);
    return 0;
}

int CTWRBackupThread::OnFailed()
{
    SendEnd(WM_BACKUP_END, true);
    return 0;
}

} // namespace vaultkeep
