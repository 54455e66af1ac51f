/*
 * Brings the previous database's user media into the live one and asks the operator how to go on
 * when that falls short. RestoreMedia calls MergeMedia, whose result tells whether every medium
 * was handled and whose state tells what became of the previous database; the state picks the
 * question. The merge batches its changes and commits them only when the handled count equals the
 * listed count.
 */
#include "vaultkeep/TWRBackupRestoreProc.h"

#include "ledgerwell/engine/ProfileDataBase.h"
#include "ledgerwell/migration/NewDBAccessTWR.h"
#include "ledgerwell/migration/OldDBAccessTWR.h"
#include "platform/Format.h"
#include "platform/Locale.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

namespace vaultkeep {
namespace {

// A Windows language id has the primary language in its low ten bits and the sublanguage above
// them: 0x411 & 0x3FF is 0x11.
constexpr unsigned kPrimaryLanguageMask = 0x3FF;
constexpr unsigned kLangJapanese = 0x11;

} // namespace

CTWRBackupRestoreProc::CTWRBackupRestoreProc() = default;
CTWRBackupRestoreProc::CTWRBackupRestoreProc(SHooks hooks) : m_hooks(std::move(hooks)) {}
CTWRBackupRestoreProc::~CTWRBackupRestoreProc() = default;

bool CTWRBackupRestoreProc::MergeMedia(int& state)
{
    state = STATE_NOT_MOVED;
    int handled = 0;
    int count = 0;
    {
        ledgerwell::CError error;
        ledgerwell::CNewDBAccessTWR live;
        ledgerwell::COldDBAccessTWR old;
        if (!old.IsExistDataBase(&error)) {
            state = STATE_NO_OLD_DB;
            return false;
        }
        error.Reset();
        count = old.GetTWRMediaListCount(&error);
        if (count == 0) {
            state = STATE_NO_USER_MEDIA;
            return true;
        }
        // Deletions and adds wait for one commit at the end: a merge broken off half-way
        // leaves the live media as they were.
        live.BeginTWRMediaBatch();
        // Runs once; a break skips the commit but still reaches the move below.
        do {
            error.Reset();
            if (count < 0 || !old.GetTWRMediaListStartPos(&error))
                break;
            error.Reset();
            const int liveCount = live.GetMediaCount(&error);
            // Three live media raise no question, four do. Any answer but Yes keeps them, and the
            // merge adds to them.
            if (liveCount > kAskAboveCount) {
                if (platform::MessageBoxId(nullptr, IDS_DELETE_ALL_MEDIA,
                                           platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES) {
                    error.Reset();
                    if (!live.DeleteTWRMediaAll(&error))
                        break;
                }
            } else if (liveCount < 0) {
                break;
            }
            for (int i = 0; i < count; ++i) {
                QString code, nameIN, nameJP, nameEN, material;
                error.Reset();
                // A medium that cannot be read is not counted, so handled stays below count and
                // nothing is committed.
                if (!old.GetTWRMediaNext(code, nameIN, nameJP, nameEN, material, &error))
                    continue;
                error.Reset();
                // A code the live database already has counts as handled and is not added again.
                if (live.IsSameMediaCode(code, &error)) {
                    ++handled;
                    continue;
                }
                error.Reset();
                // A refused name is shown to the operator yet counts as handled, so it does not
                // hold back the other media.
                if (!live.IsRegisterableMediaName(code, nameIN, nameJP, nameEN, &error)) {
                    const bool japanese =
                        (platform::SystemDefaultLangId() & kPrimaryLanguageMask) == kLangJapanese;
                    platform::MessageBox(nullptr,
                                         platform::Format(platform::LoadString(IDS_MEDIUM_NOT_RESTORED),
                                                          {japanese ? nameJP : nameEN}),
                                         QString(), platform::MB_OK);
                    ++handled;
                    continue;
                }
                if (material.isEmpty())
                    material = QStringLiteral("0000");
                error.Reset();
                // A failed add does not end the loop, but it keeps the commit from running: 4
                // handled of 5 is not enough.
                if (live.AddTWRMedia(code, nameIN, nameJP, nameEN, material, &error))
                    ++handled;
            }
            error.Reset();
            // The hook runs only for a complete merge and before the commit. If either fails, -1
            // makes the result false, as count is above zero here.
            if (handled == count &&
                ((m_hooks.beforeStore && !m_hooks.beforeStore()) || !live.CommitTWRMedia(&error)))
                handled = -1;
        } while (false);
    }
    // The block above has ended, so both database objects are destroyed before the file is moved.
    // A failed move changes the state only, not the result.
    const bool moved = m_hooks.moveToBackup
                           ? ledgerwell::CProfileDataBase::MoveToBackupFolder(4, m_hooks.moveToBackup)
                           : ledgerwell::CProfileDataBase::MoveToBackupFolder(4);
    state = moved ? STATE_MOVED : STATE_NOT_MOVED;
    return handled == count;
}

bool CTWRBackupRestoreProc::RestoreMedia(const QString& root)
{
    Q_UNUSED(root);
    int state = STATE_NOT_MOVED;
    if (MergeMedia(state))
        return true;
    // STATE_NO_USER_MEDIA never gets here, since MergeMedia returns true with it.
    const unsigned question = state == STATE_MOVED     ? IDS_CANCEL_MOVED
                              : state == STATE_NO_OLD_DB ? IDS_CANCEL_NO_OLD_DB
                                                         : IDS_CANCEL_NOT_MOVED;
    // The question is whether to cancel, so Yes gives false.
    return platform::MessageBoxId(nullptr, question, platform::MB_YESNO | platform::MB_ICONQUESTION) !=
           platform::IDYES;
}

} // namespace vaultkeep
