/*
 * Runs one print job under a modal dialog. RunJob hands the settings and files to the bridge and
 * enters exec(); the first show event starts the worker, so the job begins only once the dialog is
 * up. From then on the worker's posted messages arrive in event(), which turns them into stage
 * text, progress and ink figures. An end message merely records the result: OnClose ends a started
 * job's dialog, and wants both that message and the finish stage.
 */
#include "printing/ui/RipProgressDlg.h"

#include "platform/Format.h"
#include "platform/Message.h"
#include "platform/StringTable.h"
#include "printing/condition/PrintCondition.h"
#include "printing/ui/InkConsumptionDlg.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr unsigned IDS_PROCESSING_FILE = 2210; // "Processing output - [%s]"
constexpr unsigned IDS_IDLE = 2211;
constexpr unsigned IDS_OUTPUT = 2212;
constexpr unsigned IDS_CANCELING = 2213;
constexpr unsigned IDS_FINISHING = 2214;
constexpr unsigned IDS_ADJUSTING = 2215; // 2216 to 2219: the steps of the adjustment
constexpr int kImageProgressMs = 100;

} // namespace

CRipProgressDlg::CRipProgressDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("Processing output"));
    m_pStage = new QLabel(QStringLiteral("Processing output..."), this);
    m_pStage->setObjectName(QString::number(ID_STAGE));
    m_pStage->setMinimumWidth(320);
    m_pProgress = new QProgressBar(this);
    m_pProgress->setObjectName(QString::number(ID_PROGRESS));
    m_pProgress->setRange(0, 100);
    m_pCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_pCancel->setObjectName(QString::number(ID_CANCEL));
    // Push buttons in a QDialog are auto-default, so without this Enter could press Cancel and
    // stop the job.
    m_pCancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_pCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pStage);
    layout->addWidget(m_pProgress);
    layout->addLayout(buttons);
    connect(m_pCancel, &QPushButton::clicked, this, &CRipProgressDlg::OnCancel);
    // Created stopped; SetStage starts and stops it, so the bridge is polled during the adjustment
    // stage only.
    m_pImageProgress = new QTimer(this);
    m_pImageProgress->setInterval(kImageProgressMs);
    connect(m_pImageProgress, &QTimer::timeout, this,
            [this] { m_pProgress->setValue(m_bridge.GetImageProgress()); });
}

CRipProgressDlg::~CRipProgressDlg() = default;

int CRipProgressDlg::AddFiles(const QStringList& files)
{
    // Files add up over calls, but the return counts this call alone: after 2 and then 3 files it
    // is 3, with 5 in the list.
    m_files.append(files);
    return int(files.size());
}

int CRipProgressDlg::RunJob(const QString& profilePath, CPrintCondition* print, const CProfileCondition* profile,
                            bool modelFlag)
{
    if (m_files.isEmpty())
        return RESULT_NO_FILES;
    // The bridge must have everything before exec(), because the worker starts from the show event
    // inside it. print stays the caller's and must live until the dialog has closed, as OnClose
    // reads it again; null gives route code 0 and no ink estimate.
    m_pPrint = print;
    m_bridge.SetProfilePath(profilePath);
    m_bridge.SetRouteCode(print ? print->m_nRenderingIntent : 0);
    m_bridge.SetModelFlag(modelFlag);
    m_bridge.SetPrintCondition(print);
    m_bridge.SetProfileCondition(profile);
    for (const QString& file : m_files)
        m_bridge.AddFile(file);
    return exec();
}

int CRipProgressDlg::RunSingle(const QString& imagePath, const QString& profilePath, CPrintCondition* print,
                               const CProfileCondition* profile, bool modelFlag)
{
    // Adds to the files already listed rather than replacing them.
    m_files.append(imagePath);
    return RunJob(profilePath, print, profile, modelFlag);
}

bool CRipProgressDlg::StartThread()
{
    return m_bridge.BeginThread();
}

void CRipProgressDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A show event comes each time the dialog is shown again; the flag keeps a later one from
    // starting a second worker.
    if (m_bInitialized)
        return;
    m_bInitialized = true;
    ShowFile(0);
    m_pProgress->setRange(0, 100);
    m_pProgress->setValue(0);
    SetStage(CKTXRipDllCtrl::STAGE_IDLE, 0);
    // The receiver is set before the thread starts, so that the worker's first message already has
    // a target.
    m_bridge.SetNotifyWnd(this);
    m_bStarted = StartThread();
    // Without its worker nothing will end the dialog: Cancel does.
    if (!m_bStarted)
        m_pCancel->setEnabled(true);
}

// ---- The worker's updates ----

void CRipProgressDlg::ShowFile(int index)
{
    // value() gives an empty string for an index outside the list, so a wrong index shows an empty
    // name.
    QString name = m_files.value(index);
    // Cuts after the last separator of either kind: "C:\jobs/a.tif" has them at 2 and 7, so the
    // name starts at 8, "a.tif". Without a separator both searches give -1 and the whole name
    // stays.
    name = name.mid(std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\')) + 1);
    setWindowTitle(platform::Format(platform::LoadString(IDS_PROCESSING_FILE), {name}));
}

void CRipProgressDlg::SetStage(int stage, int value)
{
    QString text;
    switch (stage) {
    case CKTXRipDllCtrl::STAGE_IDLE:
        text = platform::LoadString(IDS_IDLE);
        break;
    case CKTXRipDllCtrl::STAGE_ADJUST:
        // Step 3 loads string 2218. A value outside 0 to 4, or a step without a text, falls back
        // to 2215 below.
        if (value >= 0 && value <= 4)
            text = platform::LoadString(IDS_ADJUSTING + unsigned(value));
        if (text.isEmpty())
            text = platform::LoadString(IDS_ADJUSTING);
        break;
    case CKTXRipDllCtrl::STAGE_OUTPUT:
        text = platform::LoadString(IDS_OUTPUT) + platform::Format(QStringLiteral("   %d %%"), {value});
        break;
    case CKTXRipDllCtrl::STAGE_FINISH:
        text = platform::LoadString(IDS_FINISHING);
        break;
    case CKTXRipDllCtrl::STAGE_CANCEL:
        text = platform::LoadString(IDS_CANCELING);
        break;
    // An unknown stage changes nothing: text, m_nStage, button and timer stay as they were.
    default:
        return;
    }
    m_nStage = stage;
    m_pStage->setText(text);
    // Since STAGE_CANCEL is not among these, a press on Cancel also disables the button against a
    // second press.
    m_pCancel->setEnabled(stage == CKTXRipDllCtrl::STAGE_ADJUST || stage == CKTXRipDllCtrl::STAGE_OUTPUT);
    // While an image is adjusted, the bar follows the imaging kit's own counter.
    if (stage == CKTXRipDllCtrl::STAGE_ADJUST)
        m_pImageProgress->start();
    else
        m_pImageProgress->stop();
}

void CRipProgressDlg::SetProgress(int percent)
{
    // QProgressBar ignores a value outside its range, so without the clamp 105 would leave the bar
    // where it stood.
    m_pProgress->setValue(std::clamp(percent, 0, 100));
}

void CRipProgressDlg::AddDotCount(int inkId, int dotSize, int countLow, int countHigh)
{
    m_dotCounts.push_back({inkId, dotSize, countLow, countHigh});
}

void CRipProgressDlg::SetInkConsumption(int inkId, std::uint32_t microlitres)
{
    // A later figure for the same ink replaces the earlier one, whereas dot counts are appended.
    m_consumption[inkId] = microlitres;
}

bool CRipProgressDlg::event(QEvent* event)
{
    if (event->type() != platform::MessageEvent::Type())
        return QDialog::event(event);
    const auto* m = static_cast<platform::MessageEvent*>(event);
    const auto w = m->wParam();
    const auto l = m->lParam();
    switch (m->message()) {
    // The end messages leave the dialog open; it closes when OnClose next runs.
    case CKTXRipDllCtrl::WM_RIP_FAILED:
        m_nResult = RESULT_FAILED;
        m_bEnded = true;
        break;
    case CKTXRipDllCtrl::WM_RIP_SUCCEEDED:
        m_nResult = RESULT_DONE;
        m_bEnded = true;
        break;
    case CKTXRipDllCtrl::WM_CLOSE:
        OnClose();
        break;
    case CKTXRipDllCtrl::WM_RIP_STAGE:
        SetStage(int(w), int(l));
        break;
    case CKTXRipDllCtrl::WM_RIP_PROGRESS:
        SetProgress(int(w));
        break;
    case CKTXRipDllCtrl::WM_RIP_SHOWFILE:
        ShowFile(int(w));
        break;
    case CKTXRipDllCtrl::WM_RIP_DOTCOUNT: {
        // Two values travel in each parameter. w holds the ink in its upper half and the dot size
        // in its lower, read as signed: 0x00000002FFFFFFFF is ink 2, size -1. l holds countLow in
        // its lower half and countHigh in its upper.
        const auto count = std::uint64_t(l);
        AddDotCount(int(std::uint32_t(w >> 32)), int(std::int32_t(std::uint32_t(w & 0xFFFFFFFFu))),
                    int(std::uint32_t(count & 0xFFFFFFFFu)), int(std::uint32_t(count >> 32)));
        break;
    }
    case CKTXRipDllCtrl::WM_RIP_CONSUMPTION:
        SetInkConsumption(int(w), std::uint32_t(l));
        break;
    default:
        return QDialog::event(event);
    }
    return true;
}

// ---- Cancel and close ----

void CRipProgressDlg::OnCancel()
{
    // Shows the cancelling text at once, while the worker is merely asked to stop; the dialog
    // waits for its messages.
    SetStage(CKTXRipDllCtrl::STAGE_CANCEL, 0);
    if (m_bStarted)
        m_bridge.SetCancel(1);
    else
        done(RESULT_FAILED); // no worker will ever end it
}

void CRipProgressDlg::OnClose()
{
    if (!m_bStarted) {
        done(RESULT_FAILED);
        return;
    }
    // While the worker runs, its counts stay where it sends them, and the dialog stays open.
    if (m_nStage != CKTXRipDllCtrl::STAGE_FINISH || !m_bEnded)
        return;
    if (m_pPrint && m_pPrint->m_bInkEstimate && !m_dotCounts.empty()) {
        // The job is over: its window goes before the result shows, not behind it.
        setResult(m_nResult);
        // Hiding a QDialog also ends its exec() loop once control returns there, which is why the
        // result is stored first.
        hide();
        ShowInkConsumption();
    }
    m_dotCounts.clear();
    done(m_nResult);
}

void CRipProgressDlg::ShowInkConsumption()
{
    // Over the window the job was started from, this one being hidden by then.
    CInkConsumptionDlg dialog(parentWidget() ? parentWidget() : this);
    // The ink dialog gets pointers to this dialog's members, not copies, so the counts may be
    // cleared only after its exec() has returned.
    dialog.m_pConsumption = &m_consumption;
    dialog.m_pDotCounts = &m_dotCounts;
    dialog.m_pLabelData = m_pPrint ? m_pPrint->m_pLabelData.get() : nullptr;
    dialog.exec();
}

void CRipProgressDlg::closeEvent(QCloseEvent* event)
{
    // An accepted close would hide the dialog; ignoring the event leaves the decision to OnClose.
    event->ignore();
    OnClose();
}

void CRipProgressDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// QDialog's own version would end the dialog with 0, which is none of the Result values.
void CRipProgressDlg::reject()
{
    // Escape never ends a print job; Cancel goes through the worker.
}
