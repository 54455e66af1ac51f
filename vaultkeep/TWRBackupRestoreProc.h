#pragma once
// The media migration: the user media of the previous database (Ledgerwell's id 4) go into the
// live one (id 3), and the previous database then moves into the profile folder's "Backup"
// folder. The databases are found by the library from their ids.

#include <QString>
#include <functional>

namespace vaultkeep {

class CTWRBackupRestoreProc
{
public:
    // The end states of MergeMedia.
    enum State
    {
        STATE_NOT_MOVED = 0,     // merged (or broken off); the previous database stayed
        STATE_MOVED = 1,         // merged (or broken off); the previous database was moved
        STATE_NO_OLD_DB = 2,     // there is no previous database
        STATE_NO_USER_MEDIA = 3, // the previous database holds no user media
    };
    static constexpr unsigned IDS_CANCEL_NOT_MOVED = 1006;
    static constexpr unsigned IDS_CANCEL_MOVED = 1007;
    static constexpr unsigned IDS_CANCEL_NO_OLD_DB = 1008;
    static constexpr unsigned IDS_DELETE_ALL_MEDIA = 1029;
    static constexpr unsigned IDS_MEDIUM_NOT_RESTORED = 1030;
    // More live user media than this make the merge ask whether to replace them all.
    static constexpr int kAskAboveCount = 3;

    // What a restore puts around the merge's changes so that they are undone with its files:
    // beforeStore is called just before the merged media are stored (false: they are not), and
    // moveToBackup moves the previous database into the backup folder in place of the
    // library's own move.
    struct SHooks
    {
        std::function<bool()> beforeStore;
        std::function<bool(const QString& database, const QString& target)> moveToBackup;
    };

    CTWRBackupRestoreProc();
    explicit CTWRBackupRestoreProc(SHooks hooks);
    virtual ~CTWRBackupRestoreProc();

    // True when the migration succeeded, or failed and the operator chose to go on; false only
    // when the operator chose to cancel. The root is not needed: the library knows the files.
    bool RestoreMedia(const QString& root);
    // True when every previous medium was handled (or there were none). The live database
    // takes all of the merge in one transaction, or nothing of it.
    bool MergeMedia(int& state);

private:
    SHooks m_hooks;
};

} // namespace vaultkeep
