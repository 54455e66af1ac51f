#pragma once
// The backup tool's one window: Backup and Restoration each start their job after the operator
// has chosen a folder and show the progress window until the job's completion message; End
// closes it. Jobs are refused while the installation root is unknown or no folder.

#include <QDialog>
#include <QString>

class CIconButton;
class CMessageDialogTWR;
class QLabel;

namespace vaultkeep {

class CModuleManager;
class CTWRBackupThread;
class CTWRRestoreThread;

class CVaultkeepDlg : public QDialog
{
public:
    static constexpr unsigned IDD = 9;
    static constexpr unsigned IDD_PROGRESS = 138;
    static constexpr unsigned IDC_BACKUP = 1000;
    static constexpr unsigned IDC_RESTORE = 1001;
    static constexpr unsigned IDC_END = 1002;
    static constexpr unsigned IDC_TEXT = 1003;

    static constexpr unsigned IDS_NO_INSTALL_FOLDER = 1017;
    static constexpr unsigned IDS_MAIN_PROGRAM_RUNNING = 1019;
    static constexpr unsigned IDS_BACKUP_TITLE = 1020;
    static constexpr unsigned IDS_RESTORE_TITLE = 1021;
    static constexpr unsigned IDS_BACKUP_FAILED = 1022;
    static constexpr unsigned IDS_BACKUP_DONE = 1023;
    static constexpr unsigned IDS_RESTORE_FAILED = 1024;
    static constexpr unsigned IDS_RESTORE_DONE = 1025;
    static constexpr unsigned IDS_BACKUP_PROGRESS = 1026;
    static constexpr unsigned IDS_RESTORE_PROGRESS = 1027;

    // Reads the installation root from the machine registry.
    explicit CVaultkeepDlg(QWidget* parent = nullptr);
    // The installation root as the machine registry holds it; false when it holds none.
    static bool ReadRoot(QString& root);
    ~CVaultkeepDlg() override;

    // Which jobs the command line allows, and whether the buttons ask while the main program
    // runs; set before the dialog is shown.
    void SetBackupAllowed(bool allowed) { m_bBackupAllowed = allowed; }
    void SetRestoreAllowed(bool allowed) { m_bRestoreAllowed = allowed; }
    void SetRunningCheck(bool check) { m_bRunningCheck = check; }

    // Brings the root to end with '/'; true when it names an existing folder.
    bool CheckRootFolder();
    bool IsMainProgramRunning() const;
    const QString& GetRootFolder() const { return m_strRoot; }
    bool IsRootValid() const { return m_bRootValid; }
    // A job runs between its start and its completion message.
    bool IsBusy() const { return m_pBackupThread || m_pRestoreThread; }
    CMessageDialogTWR* GetProgress() const { return m_pProgress; }

    void OnBackup();
    void OnRestore();
    void OnEnd();
    void ShowProgress(unsigned textId);
    void CloseProgress();
    // Closes the dialog as Cancel, unless a job runs: its thread reports to this window.
    void reject() override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void OnInitDialog();
    // Asks before a job while the main program runs; false when the operator declines.
    bool ConfirmWhileRunning();
    // A job button: after the running check and the folder dialog the job starts on the chosen
    // folder and is the slot's until its completion message. A job that cannot start is
    // reported as failed at once.
    template <class Job>
    void OnJob(Job*& slot, bool allowed, unsigned titleId, unsigned progressId, unsigned failureId);
    void OnBackupEnd(bool failed);
    void OnRestoreEnd(bool failed);
    void UpdateButtons(bool busy);

    QImage m_hIcon;
    CMessageDialogTWR* m_pProgress = nullptr;
    CIconButton* m_btnEnd = nullptr;
    CIconButton* m_btnBackup = nullptr;
    CIconButton* m_btnRestore = nullptr;
    bool m_bRootFound = false;
    bool m_bRootValid = false;
    QString m_strRoot;
    QLabel* m_stcText = nullptr;
    CTWRBackupThread* m_pBackupThread = nullptr;
    CTWRRestoreThread* m_pRestoreThread = nullptr;
    bool m_bBackupAllowed = true;
    bool m_bRestoreAllowed = true;
    bool m_bRunningCheck = true;
    bool m_bInitialised = false;
};

} // namespace vaultkeep
