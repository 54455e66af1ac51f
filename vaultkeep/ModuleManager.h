#pragma once
// The backup tool's own job base: a job carries the installation root, the folder the operator
// chose and the paths of both sides of the copy, and runs Prepare and Execute on a worker
// thread of its own. Its end goes to the owner as a sent message; the owner deletes the job
// while it handles that message, so after the message the worker touches nothing of the job.

#include "platform/Message.h"

#include <QDateTime>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

class CUndoJournal;
class QObject;

namespace vaultkeep {

// Completion messages to the owner: wParam 0 success, 1 failure.
constexpr unsigned WM_BACKUP_END = 0x600;
constexpr unsigned WM_RESTORE_END = 0x601;

class CModuleManager
{
public:
    // The thread procedure's result when it has no job.
    static constexpr int kNoJob = 1018;
    // "There is no TWR backup file in the specified folder. ..."
    static constexpr unsigned IDS_NO_BACKUP_FILE = 1028;

    // One side of a copy. The parameter folder is only filled for the destination.
    struct DataPaths
    {
        QString convert8bit;  // Parameter/UserDataConvert8bit.dat
        QString convert16bit; // Parameter/UserDataConvert16bit.dat
        QString database;     // Profile/Profile
        QString parameter;    // Parameter
        QString interrupt;    // Interrupt
        QString user;         // User
    };

    // The waits of a job (milliseconds): after Start, before Prepare, before the failure
    // message. Tests shorten them.
    struct Delays
    {
        int start = 500;
        int prepare = 2000;
        int failed = 1000;
    };

    CModuleManager();
    virtual ~CModuleManager();
    CModuleManager(const CModuleManager&) = delete;
    CModuleManager& operator=(const CModuleManager&) = delete;

    // When set, a failed step is also shown in a message box.
    void SetReport(bool report) { m_bReport = report; }
    // The installation root; a '/' is added when it has none.
    void SetRootFolder(const QString& root);
    void SetChosenFolder(const QString& folder) { m_strFolder = folder; }
    const QString& GetRootFolder() const { return m_strRoot; }
    const QString& GetChosenFolder() const { return m_strFolder; }
    const DataPaths& GetSource() const { return m_source; }
    const DataPaths& GetDestination() const { return m_destination; }
    bool GetUserData() const { return m_bUserData; }

    // Keeps the owner and starts the worker thread; false when no thread could be made, and
    // then no completion message comes.
    bool Start(QObject* owner);

    virtual int Prepare() { return 0; }
    virtual int Execute() { return 0; }
    virtual int OnSucceeded() { return 0; }
    virtual int OnFailed() { return 0; }
    // Fills the source group from the source root and the destination group from the
    // destination root (both end with '/').
    virtual void SetDataFolders(const QString& sourceRoot, const QString& destinationRoot);

    // Copies the database, the interrupted creations and, when the source has a "User" folder
    // and the user-data flag is set, the conversion files and the user curves from the source
    // group to the destination group: 0, or 1 on failure. A destination that is not new is
    // changed only through the job's journal, once every copy is finished.
    int CopyData();

    static bool IsExistingFile(const QString& path);
    static bool IsExistingFolder(const QString& path);

    // Runs the steps; a nonzero step result becomes the program's exception, reported when
    // the report flag is set, and OnFailed follows. The last step's result.
    static int ModuleManagerThreadProc(CModuleManager* job);

    // Where the installation keeps a database of Ledgerwell's id: the library's own path, so
    // that the main program and the migration use the same file; the root's "Profile" folder
    // when the library has no profile folder.
    static QString InstallationDatabase(const QString& root, unsigned id);

    static Delays GetDelays();
    static void SetDelaysForTest(std::optional<Delays> delays);
    // Makes Start fail as when the system cannot create a thread.
    static void SetThreadStartFailureForTest(bool fail);

protected:
    static void Wait(int milliseconds);
    // Sends the completion message; the job may be gone when it returns.
    void SendEnd(unsigned message, bool failed);

    QObject* m_pOwner = nullptr;
    // Start's wait ends here; the completion message is not sent before.
    std::chrono::steady_clock::time_point m_startWaitEnd;
    bool m_bReport = true;
    QString m_strRoot;
    QString m_strFolder;
    DataPaths m_destination;
    DataPaths m_source;
    bool m_bUserData = true;
    // The destination root was made by this job: nothing there needs keeping on a failure.
    bool m_bNewDestination = false;
    // The journal every change of an existing destination goes through.
    CUndoJournal* m_pJournal = nullptr;
};

// Brings the root to end with '/' and tells whether it names an existing folder.
bool CheckRootFolder(QString& root);

// The local clock of the backup names; tests set one, an empty function restores the system's.
QDateTime LocalNow();
void SetClockForTest(std::function<QDateTime()> clock);

} // namespace vaultkeep
