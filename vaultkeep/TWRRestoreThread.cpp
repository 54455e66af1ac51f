#include "vaultkeep/TWRRestoreThread.h"

#include "foundation/files/InterruptedRestore.h"
#include "ledgerwell/engine/DataBase.h"
#include "ledgerwell/engine/ProfileDataBase.h"
#include "platform/Format.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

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
    m_bMakeUserTree = false;
    if (IsExistingFolder(backup + QStringLiteral("User"))) {
        if (!IsExistingFolder(m_strRoot + QStringLiteral("User"))) {
            m_bMakeUserTree = true; // with the restore's other changes, undone with them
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
    // The copy and the media merge change the installation as one: every change is noted in
    // the journal before it is made, so a failure, a cancelled migration or a kill leaves the
    // installation as it was, and only the commit makes the restore final.
    CUndoJournal journal(kRestoreJournalFolder);
    if (!journal.Begin(m_strRoot))
        return 1;
    m_pJournal = &journal;
    int result = MakeUserTree(journal) ? CopyData() : 1;
    if (result == 0) {
        CTWRBackupRestoreProc migration(MigrationHooks(journal));
        result = migration.RestoreMedia(m_strRoot) ? 0 : 1;
    }
    m_pJournal = nullptr;
    if (result == 0 && journal.Commit())
        return 0;
    // The live database may be put back from its copy: no connection may keep the old file.
    ledgerwell::CProfileDataBase::DeleteInstance(3);
    if (journal.IsOpen() && !journal.Rollback())
        platform::MessageBox(nullptr,
                             platform::Format(platform::LoadString(IDS_RESTORE_KEPT), {journal.KeptFolder()}),
                             QString(), platform::MB_OK | platform::MB_ICONERROR);
    return 1;
}

bool CTWRRestoreThread::MakeUserTree(CUndoJournal& journal)
{
    if (!m_bMakeUserTree)
        return true;
    int base = -1;
    QStringList folder;
    QString name;
    if (!journal.Locate(m_strRoot + QStringLiteral("User"), base, folder, name))
        return false;
    for (const char* below : {"LightInk/8bit", "LightInk/16bit", "Variable/8bit", "Variable/16bit"})
        if (!journal.MakeFolders(base, folder + QStringList{name} + QString::fromLatin1(below).split(u'/')))
            return false;
    return true;
}

CTWRBackupRestoreProc::SHooks CTWRRestoreThread::MigrationHooks(CUndoJournal& journal)
{
    CTWRBackupRestoreProc::SHooks hooks;
    // The live database changes in place: a copy of it is kept to be put back.
    hooks.beforeStore = [this, &journal] {
        const QString live = InstallationDatabase(m_strRoot, 3);
        int base = -1;
        QStringList folder;
        QString name;
        return journal.Locate(live, base, folder, name) &&
               journal.Guard(
                   base, folder, name,
                   [&](const QString& path) {
                       return ledgerwell::CDataBase::CopyDatabase(live, path, nullptr);
                   },
                   ledgerwell::CDataBase::SideFileNames(name));
    };
    hooks.moveToBackup = [&journal](const QString& database, const QString& target) {
        CUndoJournal::Checkpoint(); // the merged media are stored
        int base = -1, targetBase = -1;
        QStringList folder, targetFolder;
        QString name, targetName;
        return journal.Locate(database, base, folder, name) &&
               journal.Locate(target, targetBase, targetFolder, targetName) && base == targetBase &&
               journal.MakeFolders(base, targetFolder) &&
               journal.Rename(base, folder, name, targetFolder, targetName);
    };
    return hooks;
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
