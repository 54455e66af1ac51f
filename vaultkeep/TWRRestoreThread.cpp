#include "vaultkeep/TWRRestoreThread.h"

#include "platform/MessageBox.h"
#include "vaultkeep/TWRBackupRestoreProc.h"

#include <QDir>

namespace vaultkeep {

CTWRRestoreThread::CTWRRestoreThread() = default;
CTWRRestoreThread::~CTWRRestoreThread() = default;

int CTWRRestoreThread::Prepare()
{
    Wait(GetDelays().prepare);
    const QString backup = m_strFolder + u'/';
    // The installation's own folders must be there; its profile folder is the library's.
    const QString profileFolder = QFileInfo(InstallationDatabase(m_strRoot, 4)).absolutePath();
    for (const QString& folder : {m_strRoot + QStringLiteral("Parameter"), profileFolder,
                                  m_strRoot + QStringLiteral("Interrupt")})
        if (!IsExistingFolder(folder))
            return 1;
    if (IsExistingFolder(backup + QStringLiteral("User"))) {
        if (!IsExistingFolder(m_strRoot + QStringLiteral("User"))) {
            for (const char* folder : {"User", "User/LightInk", "User/LightInk/8bit", "User/LightInk/16bit",
                                       "User/Variable", "User/Variable/8bit", "User/Variable/16bit"})
                if (!QDir().mkdir(m_strRoot + QLatin1StringView(folder)))
                    return 1;
        } else if (platform::MessageBoxId(nullptr, IDS_REPLACE_CURVES,
                                          platform::MB_YESNO | platform::MB_DEFBUTTON2) == platform::IDNO) {
            m_bUserData = false;
        }
    }
    SetDataFolders(backup, m_strRoot);
    return 0;
}

void CTWRRestoreThread::SetDataFolders(const QString& sourceRoot, const QString& destinationRoot)
{
    CModuleManager::SetDataFolders(sourceRoot, destinationRoot);
    // Never over the live database: beside it, as the previous copy the migration reads.
    m_destination.database = InstallationDatabase(destinationRoot, 4);
}

int CTWRRestoreThread::Execute()
{
    const int copied = CopyData();
    if (copied != 0)
        return copied;
    CTWRBackupRestoreProc migration;
    return migration.RestoreMedia(m_strRoot) ? 0 : 1;
}

int CTWRRestoreThread::OnSucceeded()
{
    SendEnd(WM_RESTORE_END, false);
    return 0;
}

int CTWRRestoreThread::OnFailed()
{
    SendEnd(WM_RESTORE_END, true);
    return 0;
}

} // namespace vaultkeep
