#pragma once
// The main view: the profile list of the list screen and the hub of the main program. It owns
// the start-up job, which it starts when it is created, the wizard launcher and the runner of
// outside programs. It decides on the start-up result (message 1528) whether the main window
// opens, the initial-settings check comes first or the program ends with the failure shown.
// Commands of the menus, the tool bar, the keys and the tab pages come to it first.
//
// The list: one row per profile file (twenty columns, shown or hidden by the column menu and
// kept with their widths and the frame's rectangles in the layout file between runs), sorted
// by a click on a column header, filled by opening or dropping files and by wizards that save
// a profile. Removing a row leaves the file alone.
//
// Messages: 1528 from the start-up job, 1525 from the runner (sent: the runner's thread waits
// until it is handled, also through the pause before the database is opened again), 1530 to
// itself when files were dropped, and the launcher's timers (WM_TIMER, the timer id in wParam).

#include "shell/frame/MainFrame.h"
#include "shell/frame/MainListViewEx.h"
#include "shell/view/ViewCommands.h"
#include "shell/view/ViewLayout.h"
#include "shell/view/ViewMessages.h"
#include "foundation/runner/ExeRunManager.h"

#include <QStringList>
#include <memory>

class CInitApp;
class CProfileListModel;
class CScreenCtrlBase;
class QMenu;

class CVelmoraTintwrightView : public CMainListViewEx
{
    Q_OBJECT
public:
    static constexpr unsigned WM_STARTUP_DONE = viewmessages::WM_STARTUP_DONE;
    static constexpr unsigned ID_SWITCH_TO_LIST = viewcommands::ID_SWITCH_TO_LIST;
    static constexpr unsigned ID_BACK = viewcommands::ID_BACK;
    static constexpr unsigned ID_EXIT = viewcommands::ID_EXIT;
    static constexpr unsigned IDR_MAIN_LIST = 166; // the column menu
    static constexpr unsigned IDS_TOO_MANY_ROWS = 4035;
    static constexpr unsigned IDS_REPLACEMENT_EXISTS = 4045;
    static constexpr unsigned IDS_BASIS_EXISTS = 4046;
    static constexpr unsigned IDS_READ_ONLY = 4049;
    // The pause that lets the installation tool have (or give back) the profile database.
    static constexpr int kDatabasePauseMs = 500;
    static constexpr int kMinRememberedWidth = 10;

    CVelmoraTintwrightView(CMainFrame* frame, CMainFrame::StartupJobFactory startupJob,
                           CMainFrame::ScreenCtrlFactory screenCtrl);
    ~CVelmoraTintwrightView() override;

    // True when the view handled the command.
    bool OnCommand(unsigned id);
    // The start-up job while it runs (null once the start-up has succeeded).
    CInitApp* GetStartupJob() const { return m_pStartupJob.get(); }
    CScreenCtrlBase* GetScreenCtrl() const { return m_pScreenCtrl.get(); }
    CProfileListModel* GetModel() const { return m_pModel; }
    bool IsFirstActivation() const { return m_bFirstActivation; }
    bool IsMediaRegistered() const { return m_bMediaRegistered; }
    bool IsDeviceFile() const { return m_bDeviceFile; }
    int GetAppMode() const { return m_nAppMode; }

    void SetFrameEnabled(bool enable, bool first);

    // The list.
    // Adds or refreshes the row of a file: search looks the path up among the rows (a new row
    // when none has it); otherwise the row at index is refreshed.
    void AddProfileRow(const QString& path, bool search, int index = -1);
    // Once the start-up has succeeded: the launcher, the flags, the layout and the title.
    void LoadViewSettings();
    // The layout into the layout file (when it was loaded); at the frame's end.
    void SaveViewSettings();
    // Sorts again by the key column: CProfileListModel::SortRows.
    void SortRows(int how);
    bool GetSingleSelection(int& row) const;
    QString GetRowPath(int row) const;
    std::vector<int> GetSelectedRows() const;
    void DeleteFromList();
    const CColumnLayout& GetColumnLayout() const { return m_columns; }
    // The column menu as a right click on the headers shows it.
    std::unique_ptr<QMenu> CreateColumnMenu();
    void OnColumnMenuCommand(unsigned id);
    void OnHeaderClicked(int column);
    // The files were dropped on the list.
    void OnDropFiles(const QStringList& paths);

    // A read-only profile: asks whether to make it writable; false when the operator refuses.
    bool ConfirmWritable(const QString& path);
    // ConfirmWritable, then, when the row's profile holds what the command makes anew (a basis
    // for IDS_BASIS_EXISTS, replacement information for IDS_REPLACEMENT_EXISTS), whether to
    // replace it; false when the operator refuses either.
    bool ConfirmChange(const QString& path, int row, unsigned existsId);
    void InstallProfiles();
    // The enable rules' view of the list and the installation.
    viewcommands::CViewCommandInputs CommandInputs() const;
    // Applies the rules to the frame's menu items and tool-bar buttons.
    void UpdateCommandStates();

signals:
    // The start-up job has reported, before anything else happens: the splash goes.
    void startupFinished();

protected:
    bool event(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void OnStartupDone(bool succeeded);
    void OnSettingsCheck();
    void OnProgramEnded(platform::WPARAM wParam, platform::LPARAM lParam);
    void OnTimer(unsigned id);
    void OnFilesDropped();
    void EnableFirst();
    void FitDefaultWidthsToHeaders();
    void ApplyColumnWidths();
    void ShowColumn(int column, bool show);
    void TakeBackDatabase();
    void RunDeviceProgram();
    void OpenProfiles();
    void EditSelectedProfile();
    // The selected file, empty when not exactly one row is selected.
    QString SelectedPath(int* row = nullptr) const;
    // Runs a launcher call; a program exception is reported and the frame comes back.
    template <class Call> void Launch(Call call);

    CMainFrame* m_pFrame;
    CProfileListModel* m_pModel;
    std::unique_ptr<CScreenCtrlBase> m_pScreenCtrl;
    std::unique_ptr<CInitApp> m_pStartupJob;
    CExeRunManager m_runner;
    viewmessages::ProgramRun m_nRun = viewmessages::ProgramRun::None;
    CColumnLayout m_columns = CColumnLayout::Default();
    QString m_strLayoutPath; // empty until the settings are loaded
    QStringList m_pendingFiles;
    bool m_bMediaRegistered = false;
    bool m_bDeviceFile = false;
    int m_nAppMode = 2;
    bool m_bFirstActivation = true;
    int m_nListLayoutMode = CMainFrame::LAYOUT_LIST_FIRST;
};
