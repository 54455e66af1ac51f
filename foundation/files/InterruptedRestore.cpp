/*
 * Settles a restore that was cut short: the database lookup yields the profile folder, the journal
 * recovery works on that folder and the root, and the outcome picks the message shown before it is
 * returned to the caller.
 */
#include "foundation/files/InterruptedRestore.h"

#include "ledgerwell/engine/ProfileDataBase.h"
#include "platform/Format.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <QFileInfo>

const QString kRestoreJournalFolder = QStringLiteral(".vaultkeep-journal");

namespace {

constexpr unsigned IDS_RESTORE_UNDONE = 4210;
constexpr unsigned IDS_RESTORE_FINISHED = 4211;
constexpr unsigned IDS_RESTORE_KEPT = 4212;

} // namespace

QString InstallationDatabasePath(const QString& root, unsigned id)
{
    QString path;
    // A lookup that succeeds with an empty path also takes the fallback below.
    if (ledgerwell::CProfileDataBase::GetDatabaseName(path, id) && !path.isEmpty())
        return path;
    // The root is joined as it stands, so it must end in '/': "/opt/a/" with id 4 gives
    // "/opt/a/Profile/Profile_old".
    return root + (id == 4 ? QStringLiteral("Profile/Profile_old") : QStringLiteral("Profile/Profile"));
}

CUndoJournal::ERecovery RecoverInterruptedRestore(const QString& root)
{
    // With an empty root the fallback path would be relative to the current directory.
    if (root.isEmpty())
        return CUndoJournal::ERecovery::None;
    // Besides the root a restore changes only the profile folder of the databases.
    const QString profileFolder = QFileInfo(InstallationDatabasePath(root, 4)).absolutePath();
    QString kept;
    const CUndoJournal::ERecovery result =
        CUndoJournal::Recover(root, kRestoreJournalFolder, {profileFolder}, &kept);
    switch (result) {
    case CUndoJournal::ERecovery::RolledBack:
        platform::MessageBoxId(nullptr, IDS_RESTORE_UNDONE, platform::MB_OK | platform::MB_ICONINFORMATION);
        break;
    case CUndoJournal::ERecovery::Completed:
        platform::MessageBoxId(nullptr, IDS_RESTORE_FINISHED, platform::MB_OK | platform::MB_ICONINFORMATION);
        break;
    case CUndoJournal::ERecovery::Failed:
        platform::MessageBox(nullptr, platform::Format(platform::LoadString(IDS_RESTORE_KEPT), {kept}),
                             QString(), platform::MB_OK | platform::MB_ICONERROR);
        break;
    // Nothing is shown for these two; the caller tells them apart by the result.
    case CUndoJournal::ERecovery::None:
    case CUndoJournal::ERecovery::Busy:
        break;
    }
    return result;
}
