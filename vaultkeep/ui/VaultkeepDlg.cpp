/*
 * Drives one backup or restore at a time from the button press to the result message. A button
 * goes through OnJob, which checks the conditions, asks for a folder, puts a new job in its slot
 * and starts it. A filled slot is what IsBusy reports, and it blocks both a second job and closing
 * the window. The job's completion message arrives in event(), and its end handler closes the
 * progress window, deletes the job and tells the operator. The root is read in the constructor but
 * tested at the first show, and without a valid one the job buttons stay disabled.
 */
#include "vaultkeep/ui/VaultkeepDlg.h"

#include "foundation/controls/FileDialog.h"
#include "foundation/controls/IconButton.h"
#include "foundation/controls/MessageDialogTWR.h"
#include "foundation/settings/Registry.h"
#include "platform/Format.h"
#include "platform/Message.h"
#include "platform/MessageBox.h"
#include "platform/NamedMutex.h"
#include "platform/StringTable.h"
#include "vaultkeep/ModuleManager.h"
#include "vaultkeep/TWRBackupThread.h"
#include "vaultkeep/TWRRestoreThread.h"
#include "vaultkeep/ui/VaultkeepIcons.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>

namespace vaultkeep {
namespace {

const QString kInstallKey = QStringLiteral("SOFTWARE\\Velmora\\VelmoraTintwrightII\\");
// The start-up question in VaultkeepApp.cpp tests the same name, so the two must change together.
const QString kMainProgramMutex = QStringLiteral("hVelmoraTintwright2Instance");
constexpr int kProgressStepMs = 100;
constexpr int kProgressCells = 10;

bool IsEnterKey(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    // The cast is valid only after the type test above. Key_Return is the main key, Key_Enter the
    // one on the keypad.
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The object name is the control id in decimal, "1000" for Backup, so a button can be found by its
// id. Push buttons in a QDialog are auto-default unless told otherwise, which would let Enter
// press one. The parent owns the button.
CIconButton* MakeButton(QWidget* parent, unsigned id, const char* text, const QRect& geometry)
{
    auto* button = new CIconButton(parent);
    button->setObjectName(QString::number(id));
    button->setText(QString::fromLatin1(text));
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    return button;
}

} // namespace

bool CVaultkeepDlg::ReadRoot(QString& root)
{
    const std::unique_ptr<Registry> key = Registry::HKLM.OpenKey(kInstallKey);
    return key && key->QueryString(QStringLiteral("FLD_TWR_ROOT"), root, QString());
}

CVaultkeepDlg::CVaultkeepDlg(QWidget* parent) : QDialog(parent)
{
    m_hIcon = LoadVaultkeepIcon(IDR_MAINFRAME);
    m_bRootFound = ReadRoot(m_strRoot);

    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("Vaultkeep"));
    setFixedSize(372, 206);
    m_stcText = new QLabel(QStringLiteral("This application backs up and restores VelmoraTintwright."), this);
    m_stcText->setObjectName(QString::number(IDC_TEXT));
    m_stcText->setGeometry(16, 12, 340, 44);
    m_stcText->setWordWrap(true);
    // The columns fill the fixed width: 16 + 166 = 182, a gap of 8 to 190, then 190 + 166 = 356,
    // which leaves a margin of 16 in 372.
    m_btnBackup = MakeButton(this, IDC_BACKUP, "Backup", QRect(16, 62, 166, 82));
    m_btnRestore = MakeButton(this, IDC_RESTORE, "Restoration", QRect(190, 62, 166, 82));
    m_btnEnd = MakeButton(this, IDC_END, "End", QRect(246, 158, 110, 36));
    // A key press goes to the widget with the focus first, so the filter sits on each button as
    // well as on the dialog.
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(m_btnBackup),
                       static_cast<QWidget*>(m_btnRestore), static_cast<QWidget*>(m_btnEnd)})
        w->installEventFilter(this);
    connect(m_btnBackup, &QPushButton::clicked, this, [this] { OnBackup(); });
    connect(m_btnRestore, &QPushButton::clicked, this, [this] { OnRestore(); });
    connect(m_btnEnd, &QPushButton::clicked, this, [this] { OnEnd(); });
}

CVaultkeepDlg::~CVaultkeepDlg()
{
    delete m_pProgress;
}

void CVaultkeepDlg::showEvent(QShowEvent* event)
{
    // A show event comes at every showing, but the set-up must run once.
    if (!m_bInitialised) {
        m_bInitialised = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void CVaultkeepDlg::OnInitDialog()
{
    setWindowIcon(QIcon(QPixmap::fromImage(m_hIcon)));
    // CheckRootFolder also completes m_strRoot with its final '/', which the jobs rely on when
    // they append folder names to it.
    m_bRootValid = m_bRootFound && CheckRootFolder();
    if (!m_bRootValid)
        m_stcText->setText(platform::LoadString(IDS_NO_INSTALL_FOLDER));
    m_btnBackup->SetIcon(LoadVaultkeepIcon(IDI_BACKUP), 0, 0);
    m_btnBackup->m_nIconAlign = CIconButton::ICON_TOP;
    m_btnRestore->SetIcon(LoadVaultkeepIcon(IDI_RESTORE), 0, 0);
    m_btnRestore->m_nIconAlign = CIconButton::ICON_TOP;
    m_btnEnd->SetIcon(LoadVaultkeepIcon(IDI_END), 0, 0);
    m_btnEnd->m_nIconAlign = CIconButton::ICON_LEFT;
    UpdateButtons(IsBusy());
}

bool CVaultkeepDlg::CheckRootFolder()
{
    // The namespace is needed here: the bare name would find this member, which takes no argument.
    return vaultkeep::CheckRootFolder(m_strRoot);
}

bool CVaultkeepDlg::IsMainProgramRunning() const
{
    return m_bRunningCheck && platform::NamedMutex::Exists(kMainProgramMutex);
}

bool CVaultkeepDlg::ConfirmWhileRunning()
{
    // The mutex is tested again at each job, since the main program may have started after this
    // tool. Only a clear Yes continues; No is the default button.
    return !IsMainProgramRunning() ||
           platform::MessageBoxId(this, IDS_MAIN_PROGRAM_RUNNING,
                                  platform::MB_YESNO | platform::MB_ICONQUESTION | platform::MB_DEFBUTTON2) ==
               platform::IDYES;
}

void CVaultkeepDlg::OnBackup()
{
    OnJob(m_pBackupThread, m_bBackupAllowed, IDS_BACKUP_TITLE, IDS_BACKUP_PROGRESS, IDS_BACKUP_FAILED);
}

void CVaultkeepDlg::OnRestore()
{
    OnJob(m_pRestoreThread, m_bRestoreAllowed, IDS_RESTORE_TITLE, IDS_RESTORE_PROGRESS, IDS_RESTORE_FAILED);
}

// The slot is taken by reference, so filling it here sets the dialog's own pointer and makes
// IsBusy true. The definition can stay in this file because OnBackup and OnRestore are its users.
template <class Job>
void CVaultkeepDlg::OnJob(Job*& slot, bool allowed, unsigned titleId, unsigned progressId, unsigned failureId)
{
    // With no installation every path of a job would be relative to the working folder.
    if (IsBusy() || !m_bRootValid || !allowed || !ConfirmWhileRunning())
        return;
    // Nothing has been created yet, so a cancelled choice, which leaves the folder empty, can
    // simply return.
    QString folder;
    BrowseForFolder(folder, this, platform::LoadString(titleId), QString());
    if (folder.isEmpty())
        return;
    slot = new Job;
    slot->SetReport(false);
    slot->SetRootFolder(m_strRoot);
    slot->SetChosenFolder(folder);
    if (!slot->Start(this)) {
        // No thread, so no completion message will come.
        delete slot;
        // IsBusy reads this pointer, so it must be null before the message box lets events run
        // again; otherwise the dialog would stay busy with a deleted job.
        slot = nullptr;
        platform::MessageBoxId(this, failureId, platform::MB_ICONERROR);
        return;
    }
    ShowProgress(progressId);
}

void CVaultkeepDlg::OnEnd()
{
    reject();
}

void CVaultkeepDlg::reject()
{
    // The job's thread reports to this window; it stays until the job has ended.
    if (!IsBusy())
        QDialog::reject();
}

void CVaultkeepDlg::closeEvent(QCloseEvent* event)
{
    // Covers the window's own close button, which does not pass through OnEnd. An ignored close
    // event leaves the window open.
    if (IsBusy())
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void CVaultkeepDlg::ShowProgress(unsigned textId)
{
    // A window left from an earlier call is closed and replaced; the pointer is assigned anew just
    // below, so it needs no reset.
    if (m_pProgress) {
        platform::SendMessage(m_pProgress, CMessageDialogTWR::WM_CLOSE);
        delete m_pProgress;
    }
    m_pProgress = new CMessageDialogTWR(textId, this, IDD_PROGRESS, kProgressStepMs, kProgressCells);
    m_pProgress->Create();
    UpdateButtons(true);
}

void CVaultkeepDlg::CloseProgress()
{
    if (m_pProgress) {
        platform::SendMessage(m_pProgress, CMessageDialogTWR::WM_CLOSE);
        delete m_pProgress;
        m_pProgress = nullptr;
    }
    // Passed as false rather than taken from IsBusy, because both end handlers call this while
    // their job pointer is still set.
    UpdateButtons(false);
}

// The command line's limits outlast a job: started with "r", the tool keeps Backup disabled after
// a restore has ended.
void CVaultkeepDlg::UpdateButtons(bool busy)
{
    m_btnEnd->setEnabled(!busy);
    m_btnBackup->setEnabled(!busy && m_bBackupAllowed && m_bRootValid);
    m_btnRestore->setEnabled(!busy && m_bRestoreAllowed && m_bRootValid);
}

void CVaultkeepDlg::OnBackupEnd(bool failed)
{
    CloseProgress();
    // Copied before the delete, because GetBackupName returns a reference into the job.
    const QString name = m_pBackupThread ? m_pBackupThread->GetBackupName() : QString();
    delete m_pBackupThread;
    m_pBackupThread = nullptr;
    if (failed)
        platform::MessageBoxId(this, IDS_BACKUP_FAILED, platform::MB_ICONERROR);
    else
        platform::MessageBox(this, platform::Format(platform::LoadString(IDS_BACKUP_DONE), {name}), QString(),
                             platform::MB_ICONINFORMATION);
}

void CVaultkeepDlg::OnRestoreEnd(bool failed)
{
    CloseProgress();
    delete m_pRestoreThread;
    // As in OnBackupEnd, the slot is emptied before the message box, so the dialog is no longer
    // busy while the result is shown.
    m_pRestoreThread = nullptr;
    platform::MessageBoxId(this, failed ? IDS_RESTORE_FAILED : IDS_RESTORE_DONE,
                           failed ? platform::MB_ICONERROR : platform::MB_ICONINFORMATION);
}

bool CVaultkeepDlg::event(QEvent* event)
{
    // A nonzero wParam means that the job failed. Both completion messages are answered with 0 and
    // stop here; other messages go on to QDialog.
    if (event->type() == platform::MessageEvent::Type()) {
        auto* message = static_cast<platform::MessageEvent*>(event);
        if (message->message() == WM_BACKUP_END) {
            OnBackupEnd(message->wParam() != 0);
            message->setResult(0);
            return true;
        }
        if (message->message() == WM_RESTORE_END) {
            OnRestoreEnd(message->wParam() != 0);
            message->setResult(0);
            return true;
        }
    }
    return QDialog::event(event);
}

bool CVaultkeepDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Enter neither closes the dialog nor presses a button.
    if (IsEnterKey(event)) {
        event->accept();
        // Returning true ends the delivery, so neither the button nor the dialog sees the key.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vaultkeep
