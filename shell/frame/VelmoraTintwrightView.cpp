/*
 * Runs the profile list and acts as the hub for commands, start-up and outside programs. Qt events
 * and posted messages enter through event(), which hands them to one handler per message; commands
 * enter through OnCommand, which checks the enable rules and then calls the launcher inside
 * Launch. Work that takes over the window disables the frame first, and the frame comes back in
 * the same call, from a launcher timer or from the end notice of an outside program. The start-up
 * report must be handled before the mode, the media and device flags and the layout path hold real
 * values. m_pendingFiles carries paths from a drop or the open dialog to AddProfileRow, and m_nRun
 * remembers which outside program an end notice belongs to.
 */
#include "shell/frame/VelmoraTintwrightView.h"

#include "foundation/controls/FileDialog.h"
#include "foundation/params/ParameterCtrl.h"
#include "foundation/peer/ZEPCommunicationSingleton.h"
#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/TWRException.h"
#include "ledgerwell/catalogue/ACInfoModelTWR.h"
#include "ledgerwell/engine/ProfileDataBase.h"
#include "platform/Format.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "printing/info/ViewInfoCtrl.h"
#include "printing/job/ChartPrintJob.h"
#include "shell/frame/AppTexts.h"
#include "shell/frame/InstallTools.h"
#include "shell/frame/MainTabBar.h"
#include "shell/launcher/ScreenCtrl.h"
#include "shell/startup/InitApp.h"
#include "shell/view/ProfileListModel.h"
#include "shell/view/ui/SelectTintkeeperDlg.h"
#include "shell/view/ui/SettingCheck.h"

#include <QAction>
#include <QActionGroup>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QThread>
#include <utility>

using namespace viewcommands;
using namespace viewmessages;
using namespace profilecolumns;

namespace {

// OnTimer tests this list before kIccTimers, so an id must stand in one of the two lists only. An
// id found in neither, apart from TIMER_SETTINGS_CHECK, is ignored.
constexpr unsigned kWizardTimers[] = {1526, 1527, 1535, 1538, 1541, 1542, 1545};
constexpr unsigned kIccTimers[] = {1539, 1543, 1544};

// The array is taken by reference, which keeps its length, so std::begin and std::end work on it.
// An id that is not in the list gives false.
bool IsOneOf(unsigned id, const auto& ids)
{
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

// A file name cut by its column keeps its end: names that differ only there (a medium, an
// extension) stay told apart.
class CKeepEndDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->textElideMode = Qt::ElideMiddle;
    }
};

// The virtual geometry spans all monitors of the desktop, so a window rectangle remembered on a
// second monitor still lies inside it. Without a primary screen a fixed 1024 by 768 area stands
// in.
QRect Desktop()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualGeometry() : QRect(0, 0, 1024, 768);
}

} // namespace

CVelmoraTintwrightView::CVelmoraTintwrightView(CMainFrame* frame, CMainFrame::StartupJobFactory startupJob,
                                               CMainFrame::ScreenCtrlFactory screenCtrl)
    : CMainListViewEx(frame), m_pFrame(frame), m_pModel(new CProfileListModel(this))
{
    // A factory lets the caller supply another launcher; without one the view makes the standard
    // CScreenCtrl. It is made before the job starts, since LoadViewSettings needs it once the job
    // has reported.
    m_pScreenCtrl = screenCtrl ? screenCtrl() : std::make_unique<CScreenCtrl>();
    m_pScreenCtrl->SetView(this);
    // The job first, so that it runs while the list is set up. It reports by a posted message;
    // this object exists already, so the report cannot be lost however fast the job is.
    if (startupJob)
        m_pStartupJob = startupJob();
    if (m_pStartupJob)
        m_pStartupJob->SetReport(false); // the view reports a failure, not the worker thread
    // wParam 1 is read by event() as a failed start-up, because only 0 counts as success. Posting
    // it, rather than calling OnStartupDone here, lets the constructor finish first.
    if (m_pStartupJob && !m_pStartupJob->Start(this)) {
        // No worker thread: the start-up fails the way a failing job would report it.
        platform::PostMessage(this, WM_STARTUP_DONE, 1, 0);
    }

    setObjectName(QStringLiteral("59648")); // the first pane of a frame
    // The model comes before the connections below: setModel creates the selection model whose
    // selectionChanged signal is connected further down.
    setModel(m_pModel);
    // One delegate serves both name columns. A view does not take ownership of its delegates, so
    // the parent given here is what deletes it.
    auto* keepEnd = new CKeepEndDelegate(this);
    setItemDelegateForColumn(COL_FILE_NAME, keepEnd);
    setItemDelegateForColumn(COL_PATH, keepEnd);
    for (int i = 0; i < kColumnCount; ++i)
        horizontalHeader()->resizeSection(i, kInitialWidth);
    // At this point m_columns still holds the default layout. LoadViewSettings applies the widths
    // again once it has read the layout file.
    ApplyColumnWidths();
    // A shown column cannot be dragged narrower than the smallest width the layout remembers, so
    // it never shrinks out of reach.
    horizontalHeader()->setMinimumSectionSize(kMinRememberedWidth);
    horizontalHeader()->setSectionsClickable(true);
    // The rows have no sort order yet; OnHeaderClicked turns the arrow on after the first click
    // that sorts.
    horizontalHeader()->setSortIndicatorShown(false);
    horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &CVelmoraTintwrightView::OnHeaderClicked);
    // exec() waits for the choice and returns null when the menu is dismissed. Each action carries
    // its command id as data, and the menu is deleted when the lambda ends, after the id has been
    // used.
    connect(horizontalHeader(), &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        std::unique_ptr<QMenu> menu = CreateColumnMenu();
        if (QAction* chosen = menu->exec(horizontalHeader()->mapToGlobal(pos)))
            OnColumnMenuCommand(chosen->data().toUInt());
    });
    // A double click goes through OnCommand like the menu item, so the same enable rule and the
    // same taking back of the database apply.
    connect(this, &QAbstractItemView::doubleClicked, this, [this] { OnCommand(ID_PROFILE_EDIT); });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CVelmoraTintwrightView::UpdateCommandStates);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    // The list takes files dropped on it but never starts a drag of its own rows.
    setDragDropMode(QAbstractItemView::DropOnly);
}

CVelmoraTintwrightView::~CVelmoraTintwrightView()
{
    // The start-up job is over first; the launcher's end is the end of the process-wide data
    // (in a sibling-tool installation the peer hears of it first).
    m_pStartupJob.reset();
    // Both resets are done in the body, while the view is still a whole object. The runner and the
    // other members go only after the body ends.
    m_pScreenCtrl.reset();
}

void CVelmoraTintwrightView::SetFrameEnabled(bool enable, bool first)
{
    m_pFrame->SetFrameEnabled(enable, first);
}

void CVelmoraTintwrightView::EnableFirst()
{
    // The first call passes true for the frame's first activation, and later calls pass false.
    // Every path that may be the first to open the frame has to come through here and not through
    // SetFrameEnabled(true, false).
    SetFrameEnabled(true, m_bFirstActivation);
    m_bFirstActivation = false;
}

// --- messages --------------------------------------------------------------------------------

bool CVelmoraTintwrightView::event(QEvent* event)
{
    // The type test must come before the cast, since every other Qt event also arrives here.
    // Messages without a case fall through to the base class.
    if (event->type() == platform::MessageEvent::Type()) {
        auto* message = static_cast<platform::MessageEvent*>(event);
        switch (message->message()) {
        case WM_STARTUP_DONE: OnStartupDone(message->wParam() == 0); return true;
        case WM_PROGRAM_ENDED: OnProgramEnded(message->wParam(), message->lParam()); return true;
        case WM_FILES_DROPPED: OnFilesDropped(); return true;
        case platform::WM_TIMER: OnTimer(unsigned(message->wParam())); return true;
        default: break;
        }
    }
    return CMainListViewEx::event(event);
}

void CVelmoraTintwrightView::OnStartupDone(bool succeeded)
{
    // The signal goes out before any message box or dialog can open, so the splash does not cover
    // them.
    emit startupFinished();
    // The job's results are copied out first because LoadViewSettings deletes the job. Reading
    // them after that call would find a null pointer.
    const int code = m_pStartupJob ? m_pStartupJob->GetErrorCode() : 0;
    const QString text = m_pStartupJob ? m_pStartupJob->GetErrorText() : QString();
    const QStringList unsaved = m_pStartupJob ? m_pStartupJob->GetUnsavedFiles() : QStringList();
    if (succeeded)
        LoadViewSettings();
    // The plan is made after LoadViewSettings, which sets the mode and both flags it depends on.
    // After a failed job those members still hold their initial values.
    const CStartupOutcome outcome =
        PlanStartupResult(succeeded, m_nAppMode, m_bMediaRegistered, m_bDeviceFile, code, text);
    if (!outcome.m_bSucceeded) {
        platform::MessageBox(nullptr, outcome.m_strMessage, QString(), platform::MB_ICONERROR);
        // The message box has been closed by the time this is posted, so the operator has read the
        // reason before the frame hears of the failure. The return skips the settings check and
        // the notice to the peer.
        platform::PostMessage(m_pFrame, CMainFrame::WM_STARTUP_FAILED);
        return;
    }
    // Files the job could not save do not fail the start-up. They are reported one by one before
    // the window opens.
    for (const QString& file : unsaved)
        CParameterCtrl::ReportSaveFailure(file);
    if (outcome.m_bShowFrame)
        EnableFirst();
    else
        OnSettingsCheck();
    if (outcome.m_bNotifyStart)
        if (CZEPCommunicationSingleton* peer = CZEPCommunicationSingleton::GetInstance())
            peer->NotifyStart();
}

void CVelmoraTintwrightView::OnSettingsCheck()
{
    CSettingCheck check;
    // In kModeNone the media item counts as present, so only the device file can be missing there.
    // The test further down follows the same rule and skips the registration in that mode.
    check.SetMissingItems(m_bMediaRegistered || m_nAppMode == kModeNone, m_bDeviceFile);
    SetFrameEnabled(false, false);
    if (check.exec() == CSettingCheck::kSetting) {
        if (!m_bMediaRegistered && m_nAppMode != kModeNone)
            Launch([this] {
                // A result of 1 means the registration changed something, and the launcher is then
                // asked again whether media exist. Any other result leaves the flag as it was.
                if (m_pScreenCtrl->RegisterMedia(this) == 1)
                    m_bMediaRegistered = m_pScreenCtrl->HasMedia();
            });
        if (!m_bDeviceFile) {
            // The frame comes back when the device program has ended.
            OnCommand(ID_DEVICE_SELECTION);
            return;
        }
    }
    // Reached when the dialog was left without choosing the settings, or when the device file was
    // already there. The frame opens even if media are still missing.
    EnableFirst();
}

void CVelmoraTintwrightView::OnProgramEnded(platform::WPARAM wParam, platform::LPARAM lParam)
{
    // The outcome is worked out while m_nRun still names the program that ended. The next line
    // clears it, so the view counts as having no program running before any message box opens.
    const CProgramEndOutcome outcome = PlanProgramEnd(wParam, lParam, m_nRun);
    const ProgramRun run = std::exchange(m_nRun, ProgramRun::None);
    // A program that ran and failed says so; one that could not start was reported by the runner.
    if (m_runner.HasFailed() && run != ProgramRun::None)
        platform::MessageBox(nullptr,
                             m_runner.FailureText(run == ProgramRun::InstallTool
                                                      ? CExeRunManager::IDS_INSTALLATION_FAILED
                                                      : CExeRunManager::IDS_DEVICE_NOT_SET_UP),
                             QString(), platform::MB_ICONERROR);
    if (outcome.m_bCheckDeviceFile) {
        QString deviceFile;
        if (CAppParamSingleton* settings = CAppParamSingleton::GetInstance())
            settings->GetPath(CAppParamSingleton::PATH_FILE_DEVICE, deviceFile);
        // An empty setting, a missing file and a folder all count as no device file. The flag is
        // read again here because the device program may have just created or removed the file.
        m_bDeviceFile = !deviceFile.isEmpty() && QFileInfo(deviceFile).isFile();
        if (!m_bDeviceFile)
            platform::MessageBoxId(nullptr, IDS_NO_DEVICE_FILE, platform::MB_ICONERROR);
    }
    // The pause runs on the view's own thread, so the list does not react for half a second. It
    // must come before GetDataBase, which opens the database that the installation tool was using.
    if (outcome.m_bReopenDatabase) {
        QThread::msleep(kDatabasePauseMs);
        ledgerwell::CACInfoModelTWR model;
        ledgerwell::CError error;
        model.GetDataBase(&error);
    }
    // After a settings check that went on to the device program, this is the frame's first
    // activation; in later runs it is an ordinary one.
    EnableFirst();
    UpdateCommandStates();
}

void CVelmoraTintwrightView::OnTimer(unsigned id)
{
    if (IsOneOf(id, kWizardTimers)) {
        // The timer is stopped before the wizard runs, so it cannot fire a second time while the
        // wizard's own dialogs are handling messages.
        platform::KillTimer(this, id);
        Launch([this, id] {
            // A path comes back when the wizard saved a profile, and its row is added or
            // refreshed. An empty path means there is nothing to show in the list.
            const QString path = m_pScreenCtrl->OnWizardTimer(id);
            if (!path.isEmpty())
                AddProfileRow(path, true);
        });
        // The command that started the wizard left the frame disabled; here it comes back, whether
        // or not a profile was saved.
        SetFrameEnabled(true, false);
    } else if (IsOneOf(id, kIccTimers)) {
        platform::KillTimer(this, id);
        Launch([this, id] { m_pScreenCtrl->RunICCCreationWizard(id); });
        SetFrameEnabled(true, false);
    } else if (id == TIMER_SETTINGS_CHECK) {
        OnSettingsCheck();
    }
    // Any other timer is consumed.
}

void CVelmoraTintwrightView::OnDropFiles(const QStringList& paths)
{
    // The paths are only stored here and opened when the posted message is handled. The drop event
    // therefore returns at once, and a slow file or a message box does not hold up the program the
    // files were dragged from.
    m_pendingFiles = paths;
    platform::PostMessage(this, WM_FILES_DROPPED);
}

void CVelmoraTintwrightView::OnFilesDropped()
{
    const QStringList paths = std::exchange(m_pendingFiles, {});
    for (const QString& path : paths)
        AddProfileRow(path, true);
    // New rows are appended at the end, so a sorted list is sorted once more, after the last file.
    // A negative key column means that no sort has been chosen, and the order of adding stays.
    if (m_pModel->SortState().m_nKeyColumn >= 0)
        SortRows(CProfileListModel::kSortByKeyColumn);
}

void CVelmoraTintwrightView::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

void CVelmoraTintwrightView::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
}

void CVelmoraTintwrightView::dropEvent(QDropEvent* event)
{
    QStringList paths;
    // Dragging accepts any URL, so the choice is made here: a file on disk is kept, a web address
    // is skipped. If nothing is left, no message is posted.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    event->acceptProposedAction();
    if (!paths.isEmpty())
        OnDropFiles(paths);
}

// --- the list --------------------------------------------------------------------------------

void CVelmoraTintwrightView::AddProfileRow(const QString& path, bool search, int index)
{
    // The limit is tested before the profile is opened, so a full list costs no file access. With
    // several files, each one left over brings up the message again.
    if (m_pModel->rowCount() >= CProfileListModel::kMaxRows) {
        platform::MessageBox(nullptr,
                             platform::Format(platform::LoadString(IDS_TOO_MANY_ROWS), {CProfileListModel::kMaxRows}),
                             QString(), platform::MB_ICONWARNING);
        return;
    }
    CViewInfoCtrl info;
    // A file that cannot be read as a profile leaves the list unchanged.
    if (!info.OpenProfile(path))
        return;
    // With search, FindRow gives a negative number for an unknown path, and a row is appended
    // below. Without search the index must name an existing row, so the default of -1 does
    // nothing.
    int row = search ? m_pModel->FindRow(path) : index;
    if (!search && (row < 0 || row >= m_pModel->rowCount()))
        return;
    if (row < 0)
        row = m_pModel->AppendRow();
    // The texts are made after the row exists, because MakeRowTexts takes the final row number.
    m_pModel->SetRowTexts(row, MakeRowTexts(info, path, row));
    const QModelIndex target = m_pModel->index(row, 0);
    selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(target);
    viewport()->update();
}

void CVelmoraTintwrightView::LoadViewSettings()
{
    // From here on GetStartupJob returns null, which tells callers that the start-up is over.
    m_pStartupJob.reset();
    // If the launcher throws, the error is reported and the settings below are still loaded, with
    // the media flag left as it was.
    Launch([this] {
        m_pScreenCtrl->Reinitialize();
        m_bMediaRegistered = m_pScreenCtrl->HasMedia();
    });
    CAppParamSingleton* settings = CAppParamSingleton::GetInstance();
    QString deviceFile;
    if (settings) {
        m_nAppMode = settings->GetFlag(CAppParamSingleton::CODE_RIP);
        settings->GetPath(CAppParamSingleton::PATH_FILE_DEVICE, deviceFile);
        // A path set here is also what allows SaveViewSettings to write. While it is empty,
        // nothing is saved.
        settings->GetPath(CAppParamSingleton::PATH_FILE_ETC_VALUE, m_strLayoutPath);
    }
    m_bDeviceFile = !deviceFile.isEmpty() && QFileInfo(deviceFile).isFile();

    const CViewLayoutFile layout(m_strLayoutPath);
    m_columns = layout.ReadColumns();
    // Only an untouched default layout is widened. Widths the operator has set are kept, even when
    // they cut a header.
    if (m_columns == CColumnLayout::Default())
        FitDefaultWidthsToHeaders();
    ApplyColumnWidths();
    CLayoutRect rect;
    if (layout.ReadRect(QString::fromLatin1(CViewLayoutFile::kEditView), Desktop(), rect)) {
        m_pFrame->SetListRect(rect.m_nLeft, rect.m_nTop, rect.m_nRight, rect.m_nBottom);
        // With a remembered rectangle, the first switch to the list uses it instead of the
        // first-time layout.
        m_nListLayoutMode = CMainFrame::LAYOUT_LIST_REMEMBERED;
    }
    if (layout.ReadRect(QString::fromLatin1(CViewLayoutFile::kMainView), Desktop(), rect)) {
        m_pFrame->SetMainRect(rect.m_nLeft, rect.m_nTop, rect.m_nRight, rect.m_nBottom);
        m_pFrame->SetLayout(CMainFrame::LAYOUT_MAIN_REMEMBERED);
    }
    if (settings && settings->GetFlag(CAppParamSingleton::FLG_VERSION) != 0) {
        QString versionFile;
        settings->GetPath(CAppParamSingleton::PATH_FILE_VERSION, versionFile);
        const QString title = apptexts::DisplayVersionText(versionFile);
        if (!title.isEmpty())
            m_pFrame->setWindowTitle(title);
    }
    UpdateCommandStates();
}

void CVelmoraTintwrightView::SaveViewSettings()
{
    // If the start-up never got as far as loading the settings, saving now would replace the
    // operator's layout with the defaults.
    if (m_strLayoutPath.isEmpty())
        return;
    CColumnLayout current = m_columns;
    // A hidden section reports size 0, so only shown columns are read from the header. A hidden
    // column keeps its width from m_columns and gets it back when it is shown again.
    for (int i = 0; i < kColumnCount; ++i)
        if (current.IsShown(i))
            current.m_width[i] = horizontalHeader()->sectionSize(i);
    const CViewLayoutFile layout(m_strLayoutPath);
    QRect main, list;
    m_pFrame->GetLayoutRects(main, list);
    if (!layout.WriteLayout(current, CLayoutRect::FromRect(main), CLayoutRect::FromRect(list)))
        CParameterCtrl::ReportSaveFailure(m_strLayoutPath);
}

// The default width holds a header in the desktop font the layout was made for; in a larger
// font a column starts as wide as its header.
void CVelmoraTintwrightView::FitDefaultWidthsToHeaders()
{
    // Widths only grow here. A column of width 90 whose header needs 120 becomes 120; one of width
    // 150 stays at 150.
    for (int i = 0; i < kColumnCount; ++i)
        if (m_columns.IsShown(i))
            m_columns.m_width[i] = std::max(m_columns.m_width[i], horizontalHeader()->sectionSizeHint(i));
}

void CVelmoraTintwrightView::ApplyColumnWidths()
{
    for (int i = 0; i < kColumnCount; ++i)
        ShowColumn(i, m_columns.IsShown(i));
}

void CVelmoraTintwrightView::ShowColumn(int column, bool show)
{
    // A hidden column has width 0, so its divider can be neither dragged nor double-clicked.
    QHeaderView* header = horizontalHeader();
    // A column marked as shown but with a width of 0 is hidden too, as it would otherwise be an
    // invisible section.
    if (show && m_columns.m_width[column] > 0) {
        header->showSection(column);
        header->resizeSection(column, m_columns.m_width[column]);
    } else {
        header->hideSection(column);
    }
}

void CVelmoraTintwrightView::SortRows(int how)
{
    m_pModel->SortRows(how);
    viewport()->update();
}

void CVelmoraTintwrightView::OnHeaderClicked(int column)
{
    // The model decides whether the click sorts and in which direction, and returns the column
    // that carries the arrow. A negative result hides the arrow.
    const int shown = m_pModel->SortByClick(column);
    horizontalHeader()->setSortIndicatorShown(shown >= 0);
    horizontalHeader()->setSortIndicator(shown, m_pModel->SortState().IsDescending() ? Qt::DescendingOrder
                                                                                      : Qt::AscendingOrder);
}

std::vector<int> CVelmoraTintwrightView::GetSelectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.push_back(index.row());
    // Qt lists selected rows in no promised order. DeleteFromList relies on the ascending order
    // when it takes the last entry as the lowest row on screen.
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool CVelmoraTintwrightView::GetSingleSelection(int& row) const
{
    const std::vector<int> rows = GetSelectedRows();
    // The row argument is left untouched unless exactly one row is selected, so callers set it to
    // -1 beforehand.
    if (rows.size() != 1)
        return false;
    row = rows.front();
    return true;
}

QString CVelmoraTintwrightView::GetRowPath(int row) const
{
    return m_pModel->Text(row, COL_PATH);
}

QString CVelmoraTintwrightView::SelectedPath(int* row) const
{
    int selected = -1;
    if (!GetSingleSelection(selected))
        return QString();
    if (row)
        *row = selected;
    return GetRowPath(selected);
}

void CVelmoraTintwrightView::DeleteFromList()
{
    const std::vector<int> rows = GetSelectedRows();
    if (rows.empty())
        return;
    m_pModel->RemoveRows(rows);
    const int count = m_pModel->rowCount();
    if (count > 0) {
        // The selection moves to the row that takes the removed one's place. With 10 rows,
        // removing row 5 selects the new row 5; removing row 9 leaves 9 rows, and min(9, 8)
        // selects row 8.
        const int next = std::min(rows.back(), count - 1);
        selectionModel()->setCurrentIndex(m_pModel->index(next, 0),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    UpdateCommandStates();
}

std::unique_ptr<QMenu> CVelmoraTintwrightView::CreateColumnMenu()
{
    auto menu = std::make_unique<QMenu>(QStringLiteral("Main List"));
    menu->setObjectName(QString::number(IDR_MAIN_LIST));
    // An action group is exclusive by default, so the two name columns behave like radio buttons.
    // Its parent is the menu, so both are deleted together.
    auto* names = new QActionGroup(menu.get());
    // The texts are indexed by column number. Their order must follow the column constants, and
    // there must be one for each column up to kLastMenuColumn.
    const char* const texts[] = {"File Name",        "File Name (With Path)", "Size",      "Creation Date",
                                 "Update Date",      "Printer",               "Ink Set",   "Media",
                                 "Media Type",       "Output Condition",      "Creator's Name",
                                 "Color Separation", "Version"};
    for (int column = 0; column <= kLastMenuColumn; ++column) {
        if (column == COL_SIZE)
            menu->addSeparator();
        QAction* action = menu->addAction(QString::fromLatin1(texts[column]));
        action->setObjectName(QString::number(MenuCommand(column)));
        action->setData(MenuCommand(column));
        action->setCheckable(true);
        if (column <= COL_PATH) {
            names->addAction(action);
            // Exactly one of the two names is checked: the file name if it is shown, otherwise the
            // path.
            action->setChecked(m_columns.IsShown(COL_FILE_NAME) ? column == COL_FILE_NAME : column == COL_PATH);
        } else {
            action->setChecked(m_columns.IsShown(column));
        }
    }
    return menu;
}

void CVelmoraTintwrightView::OnColumnMenuCommand(unsigned id)
{
    // An id that does not belong to a column gives a negative number and is ignored.
    const int column = MenuColumn(id);
    if (column < 0)
        return;
    auto hide = [this](int c) {
        // The width has to be read before the column is hidden, since afterwards the header
        // reports 0. A width below 10 is stored as 10.
        m_columns.m_width[c] = std::max(horizontalHeader()->sectionSize(c), int(kMinRememberedWidth));
        m_columns.m_status[c] = 0;
        ShowColumn(c, false);
    };
    auto show = [this](int c) {
        m_columns.m_status[c] = 1;
        // ShowColumn hides a column of width 0, so a stored width of 0 is raised to 10 first;
        // otherwise the command would have no visible effect.
        m_columns.m_width[c] = std::max(m_columns.m_width[c], int(kMinRememberedWidth));
        ShowColumn(c, true);
    };
    if (column <= COL_PATH) {
        // The two name columns are exclusive: one of them is always shown.
        if (m_columns.IsShown(column))
            return;
        // The new name column is shown before the other is hidden, so the list is never without a
        // name.
        show(column);
        const int other = column == COL_FILE_NAME ? COL_PATH : COL_FILE_NAME;
        if (m_columns.IsShown(other))
            hide(other);
        return;
    }
    if (m_columns.IsShown(column))
        hide(column);
    else
        show(column);
}

// --- commands --------------------------------------------------------------------------------

template <class Call> void CVelmoraTintwrightView::Launch(Call call)
{
    // The call runs at once, in this function, so lambdas may capture locals by reference.
    // Exceptions of other types than CTWRException pass through.
    try {
        call();
    } catch (const CTWRException& e) {
        // An exception must not leave a slot: it is reported, and the frame comes back.
        e.ReportError(platform::MB_ICONERROR);
        SetFrameEnabled(true, false);
    }
}

viewcommands::CViewCommandInputs CVelmoraTintwrightView::CommandInputs() const
{
    CViewCommandInputs in;
    const std::vector<int> rows = GetSelectedRows();
    in.m_nSelectedRows = int(rows.size());
    in.m_nMode = m_nAppMode;
    in.m_bMediaRegistered = m_bMediaRegistered;
    in.m_bInstallTool = installtools::AnyInstallToolExists();
    // Type, ink set and state describe one profile, so they stay unset when no row or several rows
    // are selected.
    if (rows.size() == 1) {
        in.m_strType = m_pModel->Text(rows.front(), COL_TYPE);
        in.m_strInkSet = m_pModel->Text(rows.front(), COL_INK_SET);
        in.m_strState = m_pModel->Text(rows.front(), COL_STATE);
    }
    return in;
}

void CVelmoraTintwrightView::UpdateCommandStates()
{
    const CViewCommandInputs in = CommandInputs();
    for (unsigned id : RuledCommands()) {
        const bool enabled = IsCommandEnabled(id, in);
        // Actions are found by their object name, which must be the command id in decimal. One id
        // may belong to several actions, such as a menu item and a tool-bar button, and all of
        // them are set.
        for (QAction* action : m_pFrame->findChildren<QAction*>(QString::number(id)))
            action->setEnabled(enabled);
    }
}

void CVelmoraTintwrightView::TakeBackDatabase()
{
    // In the other modes there is no peer to share the database with, and the call does nothing.
    if (m_nAppMode == kModeZep)
        if (CZEPCommunicationSingleton* peer = CZEPCommunicationSingleton::GetInstance())
            peer->AcquireDataBase();
}

bool CVelmoraTintwrightView::ConfirmWritable(const QString& path)
{
    QFile file(path);
    // A file that does not exist has no protection to lift, so no question is asked; the same
    // holds for an empty path.
    if (!file.exists())
        return true;
    const QFileDevice::Permissions permissions = file.permissions();
    if (permissions & QFileDevice::WriteOwner)
        return true;
    if (platform::MessageBoxId(nullptr, IDS_READ_ONLY, platform::MB_YESNO | platform::MB_ICONWARNING) != platform::IDYES)
        return false;
    // The write bits are added to the existing permissions, so the read and execute rights stay as
    // they were.
    file.setPermissions(permissions | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    return true;
}

bool CVelmoraTintwrightView::ConfirmChange(const QString& path, int row, unsigned existsId)
{
    if (!ConfirmWritable(path))
        return false;
    const CRowState state = ParseState(m_pModel->Text(row, COL_STATE));
    // Any id other than IDS_BASIS_EXISTS is treated as the question about replacement information.
    const bool exists = existsId == IDS_BASIS_EXISTS ? state.m_bBasis : state.m_bReplacement;
    return !exists || platform::MessageBoxId(nullptr, existsId, platform::MB_YESNO | platform::MB_ICONQUESTION) !=
                          platform::IDNO;
}

void CVelmoraTintwrightView::InstallProfiles()
{
    // The installation tool opens the profile database itself.
    ledgerwell::CProfileDataBase::DeleteAllInstance();
    QThread::msleep(kDatabasePauseMs);
    const installtools::CInstallToolChoice tool = installtools::ChooseInstallTool([] {
        CSelectTintkeeperDlg choice;
        return choice.exec();
    });
    SetFrameEnabled(false, false);
    m_runner.Initialize(kInstallSucceeded, kInstallFailed);
    // Set before the start, because OnProgramEnded uses it to choose the failure text and to plan
    // what follows. It goes back to None if the program cannot be started.
    m_nRun = ProgramRun::InstallTool;
    if (!m_runner.Start(tool.m_strProgram, tool.m_strParameters, this)) {
        // No run, no end notice: the database and the frame come back here.
        m_nRun = ProgramRun::None;
        ledgerwell::CACInfoModelTWR model;
        ledgerwell::CError error;
        model.GetDataBase(&error);
        SetFrameEnabled(true, false);
    }
}

void CVelmoraTintwrightView::RunDeviceProgram()
{
    SetFrameEnabled(false, false);
    QString program, deviceFile;
    if (CAppParamSingleton* settings = CAppParamSingleton::GetInstance()) {
        settings->GetPath(CAppParamSingleton::PATH_FILE_PS_EXE_DEVICE, program);
        settings->GetPath(CAppParamSingleton::PATH_FILE_DEVICE, deviceFile);
    }
    m_runner.Initialize(0, 1);
    m_nRun = ProgramRun::DeviceProgram;
    // The quotes keep a device file path with spaces together as one argument.
    if (!m_runner.Start(program, QStringLiteral("/s \"%1\"").arg(deviceFile), this)) {
        m_nRun = ProgramRun::None;
        // The settings check may have led here before the frame was ever opened, so a failed start
        // must still count as the first activation.
        EnableFirst();
    }
}

void CVelmoraTintwrightView::OpenProfiles()
{
    CAppParamSingleton* settings = CAppParamSingleton::GetInstance();
    QString initial;
    if (settings)
        settings->GetUserValue(QStringLiteral("FILE_PROFILE"), initial);
    QString chosen;
    // The dialog adds the chosen files to this list, so paths left from earlier must go first.
    m_pendingFiles.clear();
    ShowOpenFileDialog(chosen, m_pScreenCtrl->GetImportFilterId(), initial, &m_pendingFiles);
    if (chosen.isEmpty())
        return;
    // The first chosen file is remembered as the starting point for the next dialog; if the list
    // is empty, the name in chosen is used.
    if (settings)
        settings->SetUserValue(QStringLiteral("FILE_PROFILE"), m_pendingFiles.value(0, chosen));
    const QStringList paths = std::exchange(m_pendingFiles, {});
    for (const QString& path : paths)
        AddProfileRow(path, true);
    if (m_pModel->SortState().m_nKeyColumn >= 0)
        SortRows(CProfileListModel::kSortByKeyColumn);
}

void CVelmoraTintwrightView::EditSelectedProfile()
{
    int row = -1;
    const QString path = SelectedPath(&row);
    SetFrameEnabled(false, false);
    Launch([&] {
        const QString saved = m_pScreenCtrl->EditProfile(path);
        if (saved.isEmpty())
            return;
        // Saving under the same name refreshes the row that was edited. Saving under another name
        // leaves that row alone and adds or refreshes the row of the new file.
        if (saved == path)
            AddProfileRow(path, false, row);
        else
            AddProfileRow(saved, true);
    });
    SetFrameEnabled(true, false);
}

bool CVelmoraTintwrightView::OnCommand(unsigned id)
{
    // A tab page's button has its own id and is translated into the matching menu command, so the
    // switch below needs one case for both.
    const unsigned command = MenuCommandOf(id);
    // A tab page's button is enabled by its page; a menu item, a tool-bar button or a key only
    // while its rule allows it.
    if (!IsTabButton(id) && !IsCommandEnabled(command, CommandInputs()))
        return true;
    switch (command) {
    case ID_NEW_CREATION:
        TakeBackDatabase();
        SetFrameEnabled(false, false);
        // A normal return leaves the frame disabled: the wizard goes on after this call, and
        // OnTimer enables the frame when a launcher timer arrives. If the start throws, Launch
        // enables it.
        Launch([this] { m_pScreenCtrl->StartCreation(); });
        return true;
    case ID_RESUME_CREATION:
        TakeBackDatabase();
        SetFrameEnabled(false, false);
        Launch([this] { m_pScreenCtrl->StartRemake(); });
        return true;
    case ID_METALLIC_CREATION:
        TakeBackDatabase();
        SetFrameEnabled(false, false);
        Launch([this] { m_pScreenCtrl->StartMetallicCreationWizard(); });
        return true;
    case ID_PROFILE_COPY: {
        TakeBackDatabase();
        const QString path = SelectedPath();
        SetFrameEnabled(false, false);
        Launch([this, path] { m_pScreenCtrl->StartCopy(path); });
        return true;
    }
    case ID_OPEN_PROFILE:
        TakeBackDatabase();
        OpenProfiles();
        return true;
    case ID_PROFILE_EDIT:
        TakeBackDatabase();
        EditSelectedProfile();
        return true;
    case ID_DELETE_FROM_LIST:
        DeleteFromList();
        return true;
    case ID_BACK:
        // Clearing the selection also updates the command states through selectionChanged, so
        // commands that need a selected profile follow the rules for an empty selection.
        clearSelection();
        m_pFrame->ShowMainScreen(CMainFrame::LAYOUT_MAIN_BACK);
        return true;
    case ID_SWITCH_TO_LIST:
        m_pFrame->ShowListScreen(m_nListLayoutMode);
        // The first-time layout is used once at most; later switches bring back the remembered
        // one.
        m_nListLayoutMode = CMainFrame::LAYOUT_LIST_REMEMBERED;
        return true;
    case ID_INK_CONSUMPTION: {
        const QString path = SelectedPath();
        if (path.isEmpty())
            return true;
        // Its dialogs are modal over the list; the window stays as it is.
        Launch([this, &path] { CChartPrintJob(this).EstimateInkConsumption(path); });
        return true;
    }
    case ID_ADD_REPLACEMENT: {
        int row = -1;
        const QString path = SelectedPath(&row);
        if (!ConfirmChange(path, row, IDS_REPLACEMENT_EXISTS))
            return true;
        SetFrameEnabled(false, false);
        Launch([this, path] { m_pScreenCtrl->RunReplacementInfoWizard(path); });
        SetFrameEnabled(true, false);
        return true;
    }
    case ID_SET_BASIS: {
        TakeBackDatabase();
        int row = -1;
        const QString path = SelectedPath(&row);
        if (!ConfirmChange(path, row, IDS_BASIS_EXISTS))
            return true;
        SetFrameEnabled(false, false);
        int result = 0;
        Launch([&] { result = m_pScreenCtrl->RunCalibrationBasisWizard(path); });
        SetFrameEnabled(true, false);
        // The result stays 0 if the wizard throws, so the row is marked only after a reported
        // success. The state text is changed in place, without opening the profile again.
        if (result == 1) {
            m_pModel->SetText(row, COL_STATE, WithBasis(m_pModel->Text(row, COL_STATE)));
            viewport()->update();
            UpdateCommandStates();
        }
        return true;
    }
    case ID_CALIBRATION:
    case ID_EQUALIZATION: {
        TakeBackDatabase();
        const QString path = SelectedPath();
        if (!ConfirmWritable(path))
            return true;
        SetFrameEnabled(false, false);
        Launch([this, path, command] {
            if (command == ID_EQUALIZATION)
                m_pScreenCtrl->StartDeviceEqualizationWizard(path);
            else if (m_nAppMode == kModeZep)
                m_pScreenCtrl->StartHeadSelectionWizard(path);
            else
                m_pScreenCtrl->StartCalibrationWizard(path);
        });
        return true;
    }
    case ID_MEDIA_REGISTRATION:
        SetFrameEnabled(false, false);
        Launch([this] {
            if (m_pScreenCtrl->RegisterMedia(this) == 1) {
                m_bMediaRegistered = m_pScreenCtrl->HasMedia();
                // The tab pages are rebuilt after the flag has been set, and the command states
                // follow below, since the rules read the same flag.
                m_pFrame->GetTabBar()->RefreshPages();
            }
        });
        SetFrameEnabled(true, false);
        UpdateCommandStates();
        return true;
    case ID_DEVICE_SELECTION:
        RunDeviceProgram();
        return true;
    case ID_OUTPUT_PORT:
        SetFrameEnabled(false, false);
        Launch([this] { m_pScreenCtrl->ShowPortSettings(); });
        SetFrameEnabled(true, false);
        return true;
    case ID_OPTION:
        SetFrameEnabled(false, false);
        Launch([this] { m_pScreenCtrl->ShowOptions(); });
        SetFrameEnabled(true, false);
        return true;
    case ID_ICC_CMYK:
    case ID_ICC_RGB:
    case ID_ICC_MONITOR: {
        // These ids must match kIccTimers: the launcher is given the id here, and OnTimer passes
        // the same id to RunICCCreationWizard. The RGB command, for example, uses 1543.
        const unsigned timer = command == ID_ICC_CMYK ? 1539 : command == ID_ICC_RGB ? 1543 : 1544;
        SetFrameEnabled(false, false);
        Launch([this, timer] { m_pScreenCtrl->StartICCCreation(timer); });
        return true;
    }
    case ID_ICC_EDIT:
        SetFrameEnabled(false, false);
        Launch([this] { m_pScreenCtrl->StartICCEdit(); });
        return true;
    case ID_INSTALL_PROFILE:
        InstallProfiles();
        return true;
    case ID_EXIT:
        m_pFrame->close();
        return true;
    default:
        return false;
    }
}
