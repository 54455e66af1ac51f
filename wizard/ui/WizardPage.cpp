/*
 * Provides what the wizard pages share: the steps a sheet calls on activation and on its buttons,
 * the working copy of an entry, the save path, the interruption, and the outside programs for
 * device set-up and measuring. LoadEntry copies the owner's entry into the working copy and
 * SaveEntry copies it back. A measurement hides the sheet and starts a program; its end arrives as
 * a message, is handled later from the event loop and decides whether the sheet returns. Two
 * flags, for cancelling without a question and for the chosen save path, are common to all pages.
 */
#include "wizard/ui/WizardPage.h"

#include "foundation/controls/FileDialog.h"
#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/TWRException.h"
#include "platform/Format.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "wizard/ChartLayout.h"
#include "wizard/ChartPictureTable.h"
#include "wizard/ResumeRecord.h"
#include "wizard/WizardGuard.h"
#include "wizard/WizardKind.h"
#include "wizard/WizardServices.h"
#include "wizard/ui/ProfileEditSheet.h"
#include "wizard/ui/WizardSheet.h"
#include "tintcore/Entries.h"
#include "tintcore/ProfileData.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <algorithm>

namespace {

// Set by CancelWizard and kept until SetCancelWithoutAsking clears it; meanwhile ConfirmCancel
// agrees for every page without asking.
bool g_cancelWithoutAsking = false;
// True from the moment a choice of path begins; a cancelled dialog or a newly constructed page
// clears it.
bool g_savePathChosen = false;

// Message ids of this protocol.
enum : unsigned
{
    IDS_INTERRUPT_QUESTION = 4036,
    IDS_READ_ONLY_QUESTION = 4050,
    IDS_CANNOT_SAVE_PROFILE = 4051,
    IDS_CANNOT_FIND_LAYOUT = 4010,
    IDS_CANNOT_SAVE_PRINT_IMAGE = 4117,
    IDS_NO_CHART_PICTURE = 5008,
    IDS_NO_DEVICE_FILE = 5009,
    IDS_NO_MEASURE_FILE = 5010,
    IDS_MEASURED = 6287, // "Measurement has been finished successfully."
    IDS_FILTER_V2 = 1056,
    IDS_FILTER_INTERRUPT = 1058,
    IDS_FILTER_V3 = 1059,
    IDS_FILTER_ICC = 1099,
};

const QString kSaveProfileValue = QStringLiteral("FILE_SAVE_PROFILE");
const QString kSaveInterruptValue = QStringLiteral("FILE_SAVE_INTERRUPT");

QString AppPath(int pathId)
{
    // Stays empty without the parameter object; FileExists then answers false, so callers treat
    // this like a missing file.
    QString path;
    if (const CAppParamSingleton* app = CAppParamSingleton::GetInstance())
        app->GetPath(pathId, path);
    return path;
}

int AppMode()
{
    const CAppParamSingleton* app = CAppParamSingleton::GetInstance();
    return app ? app->GetFlag(CAppParamSingleton::CODE_RIP) : 0;
}

void StoreUserValue(const QString& name, const QString& value)
{
    if (const CAppParamSingleton* app = CAppParamSingleton::GetInstance())
        app->SetUserValue(name, value);
}

bool FileExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

} // namespace

CWizardPage::CWizardPage(unsigned templateId, unsigned captionId, int wizardKind, int /*unused*/,
                         CWizardPageOwner* owner, QWidget* parent)
    : QWidget(parent), m_nCaptionId(captionId), m_pOwner(owner), m_nWizardKind(wizardKind),
      m_nTemplateId(templateId)
{
    setObjectName(QString::number(templateId));
    // A new page means a new wizard run: its save path is asked again.
    g_savePathChosen = false;
}

CWizardPage::~CWizardPage() = default;

// ---- Property-page operations ----

bool CWizardPage::OnInitDialog()
{
    // False fills the controls from the data; OnKillActive uses the opposite direction when the
    // page is left.
    UpdateData(false);
    if (QWidget* interrupt = GetDlgItem(IDC_INTERRUPT)) {
        interrupt->setVisible(GetWizardKindInfo(m_nWizardKind).interruptShown);
        // Some pages run this again to reset themselves: one click, one interruption.
        if (!m_bInterruptConnected)
            m_bInterruptConnected = ConnectCommand(IDC_INTERRUPT, [this] { OnInterrupt(); });
    }
    return true;
}

bool CWizardPage::DoDataExchange(bool)
{
    return true;
}

void CWizardPage::OnCancel() {}

bool CWizardPage::OnSetActive()
{
    // The controls were filled by OnInitDialog on the first activation.
    if (m_bFirstSetActive)
        m_bFirstSetActive = false;
    else
        UpdateData(false);
    m_bActivated = true;
    // A sub-page that sits in a child sheet gets null here, so it leaves the message of its
    // carrier page alone.
    if (CWizardSheet* sheet = GetWizardSheet())
        sheet->SetPageMessage(m_strMessage, this);
    return true;
}

bool CWizardPage::OnKillActive()
{
    // The result doubles as the page's answer: false means that it refuses to be left.
    return UpdateData(true);
}

int CWizardPage::OnWizardNext()
{
    CWizardSheet* sheet = GetWizardSheet();
    // In end mode 1, Next on the last page (index 4 of 5) ends the sheet as finished; elsewhere 0
    // lets the move go ahead.
    if (m_nEndMode == 1 && sheet && sheet->GetActiveIndex() == sheet->GetPageCount() - 1)
        sheet->EndSheet(ID_WIZFINISH);
    return 0;
}

int CWizardPage::OnWizardBack()
{
    CWizardSheet* sheet = GetWizardSheet();
    // Back on the first page ends the sheet only in end mode 2, and with IDOK instead of the
    // ID_WIZFINISH of OnWizardNext, so the two endings can be told apart. -1 keeps the page where
    // it is.
    if (m_nEndMode == 2 && sheet && sheet->GetActiveIndex() == 0) {
        // Leaving a main wizard by its first page throws its work away, as Cancel does: ask
        // the same question first.
        if (!ConfirmCancel())
            return -1;
        sheet->EndSheet(platform::IDOK);
    }
    return 0;
}

bool CWizardPage::OnWizardFinish()
{
    return true;
}

bool CWizardPage::OnQueryCancel()
{
    return ConfirmCancel();
}

bool CWizardPage::ConfirmCancel()
{
    if (g_cancelWithoutAsking)
        return true;
    const unsigned question = GetWizardKindInfo(m_nWizardKind).cancelQuestionId;
    // A wizard kind without a question id is cancelled without asking.
    if (question == 0)
        return true;
    // No is the default button, so pressing Enter keeps the wizard open. The test is against No:
    // any other answer agrees to the cancel.
    return platform::MessageBoxId(this, question,
                                  platform::MB_YESNO | platform::MB_ICONQUESTION | platform::MB_DEFBUTTON2) !=
           platform::IDNO;
}

// ChooseProfilePath answers false both for a cancelled dialog and for a path chosen before. The
// shared flag tells them apart, since a cancel clears it; a wizard kind without a path dialog
// leaves it set and passes too.
bool CWizardPage::OnApply()
{
    // A path chosen earlier in this run counts; only a cancelled dialog keeps the sheet open.
    if (!ChooseProfilePath() && !g_savePathChosen)
        return false;
    return true;
}

// ---- The protocol's own operations ----

int CWizardPage::DoCurveEdit()
{
    // PrepareCurveEdit returns 0 in this class, so a page has to override it, as well as set a
    // dialog, before a curve can be edited.
    if (!m_pCurveEditDialog || PrepareCurveEdit() == 0)
        return -1;
    const int result = m_pCurveEditDialog->DoModal();
    // Only a dialog closed with OK marks the owner as changed; the result goes back to the caller
    // in either case.
    if (result == platform::IDOK && m_pOwner)
        m_pOwner->SetChanged(true);
    return result;
}

CWizardCurveEditor* CWizardPage::GetCurveEditDialog() const
{
    return m_pCurveEditDialog.get();
}

bool CWizardPage::IsInputValid()
{
    return true;
}

void CWizardPage::UpdateInputState() {}

void CWizardPage::SetCompletionRequired(bool required)
{
    m_bCompletionRequired = required;
}

bool CWizardPage::IsCompletionRequired() const
{
    return m_bCompletionRequired;
}

int CWizardPage::PrepareCurveEdit()
{
    return 0;
}

void CWizardPage::ShowSheet(bool show)
{
    QWidget* sheet = window();
    // A page that is its own window has no sheet around it, and hiding that window would hide the
    // page itself.
    if (!sheet || sheet == this)
        return;
    if (!show) {
        sheet->hide();
        return;
    }
    // Best effort: some window systems do not let a program raise its window.
    sheet->show();
    sheet->raise();
    sheet->activateWindow();
}

int CWizardPage::ContinueAfterDeviceTool()
{
    return 0;
}

int CWizardPage::OnMeasureToolFinished()
{
    return 0;
}

void CWizardPage::PrintChart()
{
    QString imagePath;
    if (!GetChartImagePath(imagePath)) {
        platform::MessageBoxId(this, IDS_CANNOT_SAVE_PRINT_IMAGE, platform::MB_OK);
        return;
    }
    unsigned flags = 2;
    if (m_nWizardKind == WizardKind::ReplacementInfo)
        flags = 0x20002;
    // Tested last, so the ink limit replaces the flags of the replacement wizard and is not
    // combined with them.
    if (m_pOwner && m_pOwner->IsInkLimitCtrl())
        flags = 18;
    if (CWizardChartPrinter* printer = CWizardServices::GetChartPrinter())
        printer->PrintChartFiles(imagePath, GetOwnerProfile(), &m_WorkEntry, m_astrChartFiles, m_nChartKind,
                                 flags);
}

void CWizardPage::TestPrint()
{
    QString imagePath;
    if (!GetTestPrintImagePath(imagePath))
        return;
    if (CWizardChartPrinter* printer = CWizardServices::GetChartPrinter())
        printer->PrintTestImage(imagePath, GetOwnerProfile(), &m_WorkEntry);
}

bool CWizardPage::PrintCollectedChartPages(const std::function<void()>& collect)
{
    // The member list hands the files from collect to PrintChart. It is emptied before and after,
    // on a reported error too, so that files of one print do not turn up in the next.
    m_astrChartFiles.clear();
    try {
        collect();
        if (!m_astrChartFiles.isEmpty()) {
            // The sheet may still be hidden after a tool run; it is brought back before printing,
            // which can show messages.
            ShowSheet(true);
            PrintChart();
        }
        m_astrChartFiles.clear();
        // Also the answer when collect found no files: false stands only for an error that was
        // reported.
        return true;
    } catch (const CTWRException& e) {
        m_astrChartFiles.clear();
        e.ReportError(platform::MB_ICONERROR);
        return false;
    }
}

bool CWizardPage::PrintChartPagesOfDefinition()
{
    return PrintCollectedChartPages([this] {
        // Runs inside the try block of PrintCollectedChartPages, so a CTWRException thrown by the
        // search is reported there.
        const CChartPageFiles chart = FindChartPageFiles(m_nChartKind, m_nChartVariant);
        if (CWizardProfile* profile = GetOwnerProfile())
            profile->SetChartFlag(chart.flag);
        m_astrChartFiles = chart.files;
    });
}

bool CWizardPage::GetChartImagePath(QString&)
{
    // A page that prints charts overrides this; the answer here makes PrintChart show its message
    // and stop.
    return false;
}

bool CWizardPage::GetTestPrintImagePath(QString&)
{
    // Unlike the chart image, a missing test image makes TestPrint end without a message.
    return false;
}

bool CWizardPage::IsReady()
{
    return true;
}

bool CWizardPage::ImportEntry()
{
    if (!m_pOwner)
        return false;
    try {
        // False can mean that the owner did not import or that an error was reported; the caller
        // cannot tell which.
        return m_pOwner->ImportEntry(&m_WorkEntry);
    } catch (const CTWRException& e) {
        e.ReportError(platform::MB_ICONERROR);
        return false;
    }
}

void CWizardPage::OnToolExitCode2() {}

void CWizardPage::OnToolExitCode1() {}

int CWizardPage::FilterException(const std::exception*, const char*, int)
{
    // Nonzero sends the exception on to ReportException. An override that returns 0 makes it pass
    // without a message.
    return 1;
}

void CWizardPage::ReportException(const std::exception* info, const char*, int)
{
    ReportUnexpectedException(info);
}

void CWizardPage::OnCurveEdit() {}

void CWizardPage::OnImport() {}

void CWizardPage::EnableNextButton(bool enable)
{
    CWizardSheet* sheet = GetWizardSheet();
    if (!sheet)
        return;
    unsigned flags;
    // In the Edit wizard enable decides about Back, and Next is not offered. In the other kinds
    // Back stays on and only Next changes.
    if (m_nWizardKind == WizardKind::Edit)
        flags = enable ? PSWIZB_BACK : 0;
    else
        flags = enable ? PSWIZB_BACK | PSWIZB_NEXT : PSWIZB_BACK;
    // Posted and not called directly, so the buttons change after the running handler has
    // returned.
    platform::PostMessage(sheet, kWmSetWizButtons, 0, platform::LPARAM(flags));
}

bool CWizardPage::LoadEntry()
{
    if (m_pOwner)
        if (const tintcore::CProfileDataEntry* entry = m_pOwner->GetEntry())
            entry->Copy(&m_WorkEntry);
    return true;
}

bool CWizardPage::SaveEntry()
{
    // An empty working copy means that there is nothing to write; copying it would wipe the
    // owner's entry. The answer is still true, as nothing failed.
    if (m_WorkEntry.GetSize() == 0 || !m_pOwner)
        return true;
    tintcore::CProfileDataEntry* entry = m_pOwner->GetEntry();
    if (!entry)
        return true;
    m_WorkEntry.Copy(entry);
    // Parsing follows the copy so that the entry's data is made from what was just written, and
    // only then is the entry marked complete.
    entry->BufferToData();
    m_pOwner->UpdateLabelString(nullptr);
    entry->SetComplete(true);
    return true;
}

void CWizardPage::ShowChartImage(unsigned pictureId, unsigned textId)
{
    // Both ids are needed. HandleToolResult passes 0 and 0, which changes nothing on the page.
    if (pictureId == 0 || textId == 0)
        return;
    auto* picture = qobject_cast<QLabel*>(GetDlgItem(pictureId));
    auto* text = qobject_cast<QLabel*>(GetDlgItem(textId));
    const CWizardChartCatalogue* catalogue = CWizardServices::GetChartCatalogue();
    const QString device = catalogue ? catalogue->GetMeasureDeviceName() : QString();
    // The table says for which charts and instruments a picture is shown; the picture is the
    // chart's own.
    const QImage chart = catalogue && FindChartPictureId(m_nChartKind, device) != 0
                             ? catalogue->GetChartPicture(m_nChartKind, m_nChartVariant, QSize(289, 173))
                             : QImage();
    // The chart is null without a catalogue, without a table row for this chart and device, or
    // when the catalogue returns no picture. In each case the text takes the place of the picture,
    // and one control is hidden when the other is shown.
    if (!chart.isNull()) {
        m_ChartPicture = QPixmap::fromImage(chart);
        if (text)
            text->hide();
        if (picture) {
            picture->setPixmap(m_ChartPicture);
            picture->show();
            picture->update();
        }
    } else {
        if (picture)
            picture->hide();
        if (text) {
            text->setText(platform::LoadString(IDS_NO_CHART_PICTURE));
            text->show();
        }
    }
}

QString CWizardPage::GetStepTitle()
{
    return QString();
}

bool CWizardPage::SaveEntryToProfile()
{
    if (m_WorkEntry.GetSize() == 0 || !m_pOwner)
        return true;
    // Unlike SaveEntry, this writes into the edited profile, and the target is the entry of the
    // same type in that profile's list. If the list has no such entry, nothing is copied and the
    // answer is still true.
    const CWizardProfile* edited = m_pOwner->GetEditProfileCtrl();
    tintcore::CProfileData* data = edited ? edited->GetProfileData() : nullptr;
    if (!data)
        return true;
    if (tintcore::CProfileDataEntry* entry = data->GetProfileDataEntryFromList(m_WorkEntry.GetUsedType())) {
        m_WorkEntry.Copy(entry);
        entry->BufferToData();
        entry->SetComplete(true);
    }
    return true;
}

// ---- Sheet, state and titles ----

void CWizardPage::SetCurveEditDialog(CWizardCurveEditor* dialog)
{
    // Resetting to the dialog already held would delete it and keep a pointer to freed memory.
    // Another dialog replaces the old one, which is deleted.
    if (m_pCurveEditDialog.get() != dialog)
        m_pCurveEditDialog.reset(dialog);
}

QWidget* CWizardPage::GetSheet() const
{
    // An explicitly set sheet wins over the host the page was added to, and the parent widget is
    // the last resort.
    if (m_pExplicitSheet)
        return m_pExplicitSheet;
    if (m_pHostSheet)
        return m_pHostSheet;
    return parentWidget();
}

CWizardSheet* CWizardPage::GetWizardSheet() const
{
    return qobject_cast<CWizardSheet*>(GetSheet());
}

CWizardSheet* CWizardPage::FindRequestSheet() const
{
    // GetWizardSheet sees only the page's direct sheet. This search climbs one carrier page per
    // call, so a request from a nested sub-page still reaches the wizard sheet.
    QWidget* sheet = GetSheet();
    if (auto* wizard = qobject_cast<CWizardSheet*>(sheet))
        return wizard;
    // A sub-page: the wizard sheet of the carrier page whose child sheet holds it.
    if (auto* child = qobject_cast<CProfileEditSheet*>(sheet))
        if (auto* carrier = qobject_cast<CWizardPage*>(child->parentWidget()))
            return carrier->FindRequestSheet();
    return nullptr;
}

void CWizardPage::SetCompleted(int state)
{
    m_nCompleted = state;
    // Before EnsureInitialized has run only the state is kept, and no sheet is asked to refresh
    // its buttons.
    if (m_bWindowCreated)
        if (CWizardSheet* sheet = FindRequestSheet())
            sheet->UpdateWizardButtons();
}

void CWizardPage::CancelWizard()
{
    // Set before the message goes out, so that the cancel it triggers asks nothing. Posting lets
    // the handler that called this finish before the sheet reacts.
    g_cancelWithoutAsking = true;
    if (m_bWindowCreated)
        if (CWizardSheet* sheet = FindRequestSheet())
            platform::PostMessage(sheet, kWmPressCancel);
}

void CWizardPage::EnsureInitialized()
{
    if (m_bWindowCreated)
        return;
    // Set before OnInitDialog, so that a nested call returns at once and a SetCompleted made
    // during initialisation already reaches the sheet's buttons.
    m_bWindowCreated = true;
    OnInitDialog();
}

void CWizardPage::SetStepCaption(int step, int count, int)
{
    const WizardKindInfo info = GetWizardKindInfo(m_nWizardKind);
    unsigned nameId = m_nEndMode == 1 ? info.firstStageTitleId : info.secondStageTitleId;
    // For a metallic profile in the Creation wizard this title replaces that of either stage.
    if (m_nWizardKind == WizardKind::Creation && m_pOwner && m_pOwner->IsMetallicProfile())
        nameId = kMetallicWizardTitleId;
    // A wizard kind without a title keeps the page title it had; GetPageTitle falls back on the
    // caption when there is none.
    if (nameId == 0)
        return;
    // Step 2 of 7 reads as the wizard's name, then [2/7], a dashed line and the page's own
    // caption.
    m_strPageTitle =
        platform::Format(QStringLiteral("%s  [%d/%d] ------- %s"),
                         {platform::LoadString(nameId), step, count, platform::LoadString(m_nCaptionId)});
    if (CWizardSheet* sheet = GetWizardSheet())
        sheet->UpdateTitle();
}

void CWizardPage::SetCaptionDetail(const QString& filePath)
{
    m_strPageTitle = platform::Format(QStringLiteral("%s [%s]"),
                                      {platform::LoadString(m_nCaptionId), QFileInfo(filePath).fileName()});
    if (CWizardSheet* sheet = GetWizardSheet())
        sheet->UpdateTitle();
}

QString CWizardPage::GetPageTitle() const
{
    return m_strPageTitle.isEmpty() ? platform::LoadString(m_nCaptionId) : m_strPageTitle;
}

void CWizardPage::ShowMessageInSheet(const QString& message)
{
    if (CWizardSheet* sheet = GetWizardSheet())
        sheet->SetPageMessage(message, this);
}

// ---- Outside programs ----

CWizardProfile* CWizardPage::GetOwnerProfile() const
{
    return m_pOwner ? m_pOwner->GetProfileCtrl() : nullptr;
}

QString CWizardPage::MeasureResultPath() const
{
    QString path;
    const CWizardProfile* profile = GetOwnerProfile();
    // The result file lies relative to the profile's work folder. Without the parameter object the
    // path stays empty, and CheckMeasureDataFile then reports the file as missing.
    if (const CAppParamSingleton* app = CAppParamSingleton::GetInstance())
        app->GetPathIn(CAppParamSingleton::PATH_FILE_MEASURE_RST,
                       profile ? profile->GetWorkFolder() : QString(), path);
    return path;
}

void CWizardPage::OnMeasure()
{
    ShowSheet(false);
    // Noted before the device check, because a missing device file splits the work into two runs:
    // the set-up now, and the measuring later if ContinueAfterDeviceTool starts it.
    m_nMeasureRequested = 1;
    if (CheckMeasureDevice(kMeasureWayDeviceFile)) {
        if (!RunMeasureTool())
            ShowSheet(true);
    } else if (!m_bToolRunning) {
        // The device set-up program did not start: nothing will bring the sheet back.
        ShowSheet(true);
    }
}

bool CWizardPage::CheckMeasureDevice(int way)
{
    if (way == kMeasureWayDeviceFile && !FileExists(AppPath(CAppParamSingleton::PATH_FILE_DEVICE))) {
        // False means only that measuring cannot start now. Whether the set-up program is running
        // has to be read from m_bToolRunning, as OnMeasure does.
        RunDeviceSetupTool();
        return false;
    }
    return true;
}

bool CWizardPage::RunDeviceSetupTool()
{
    const QString device = AppPath(CAppParamSingleton::PATH_FILE_DEVICE);
    // With the device file in place nothing is started and no end message will follow, although
    // the answer is true.
    if (FileExists(device))
        return true;
    return StartTool(AppPath(CAppParamSingleton::PATH_FILE_PS_EXE_DEVICE),
                     platform::Format(QStringLiteral("/s \"%s\""), {device}), TOOL_DEVICE_SETUP);
}

bool CWizardPage::RunMeasureTool()
{
    const CWizardChartCatalogue* catalogue = CWizardServices::GetChartCatalogue();
    // Without layout information for this chart kind and variant there is nothing to measure
    // against, so the operator is told before any program starts.
    if (!catalogue || catalogue->GetChartFileInfo(m_nChartKind, 0, m_nChartVariant).isEmpty()) {
        platform::MessageBoxId(this, IDS_CANNOT_FIND_LAYOUT, platform::MB_OK | platform::MB_ICONERROR);
        return false;
    }
    // The quotes keep a path with blanks together as one argument. The measuring program is passed
    // on with /e and not started directly, and /m names the result file that CheckMeasureDataFile
    // looks for afterwards.
    const QString parameters =
        platform::Format(QStringLiteral("/cm 0 /e \"%s\" /s \"%s\" /m \"%s\""),
                         {AppPath(CAppParamSingleton::PATH_FILE_PS_EXE_MEASURE),
                          AppPath(CAppParamSingleton::PATH_FILE_DEVICE), MeasureResultPath()});
    return StartTool(AppPath(CAppParamSingleton::PATH_FILE_PS_EXE_CREATE), parameters, TOOL_MEASURE);
}

bool CWizardPage::StartTool(const QString& program, const QString& parameters, int toolState)
{
    // The runner sends its end message (1525) to this page: (0, exit code), or (0, 1) when
    // the program could not be run.
    m_ExeRunManager.Initialize(0, 1);
    if (!m_ExeRunManager.Start(program, parameters, this)) {
        platform::MessageBoxId(this, CExeRunManager::kFailedToExecute,
                               platform::MB_OK | platform::MB_ICONERROR);
        return false;
    }
    // State and running flag are set only after a successful start: the state tells
    // HandleToolResult which program ended, and OnMeasure uses the flag to see whether an end is
    // still to come.
    m_nToolState = toolState;
    m_bToolRunning = true;
    return true;
}

bool CWizardPage::CheckDeviceFile()
{
    // A missing file is reported by throwing, not by false, so this has to run under a guard, as
    // it does when OnToolFinished handles the end of a tool.
    if (!FileExists(AppPath(CAppParamSingleton::PATH_FILE_DEVICE)))
        ThrowTWRError(IDS_NO_DEVICE_FILE);
    return true;
}

bool CWizardPage::CheckMeasureDataFile()
{
    if (!FileExists(MeasureResultPath()))
        ThrowTWRError(IDS_NO_MEASURE_FILE);
    return true;
}

int CWizardPage::HandleToolResult(platform::WPARAM wParam, platform::LPARAM lParam)
{
    // StartTool sets the runner up to report with 0 here; a message with another value is not
    // handled.
    if (wParam != 0)
        return 0;
    // A program that ran and failed would otherwise end in nothing the operator sees; one that
    // could not start has been reported by the runner.
    if (lParam != 0 && m_ExeRunManager.HasFailed())
        ReportToolFailure();
    switch (lParam) {
    case 0:
        // Exit code 0 is not enough for the set-up: the device file must now exist, otherwise
        // CheckDeviceFile throws. Any other tool's success is judged by OnMeasureToolFinished.
        if (m_nToolState == TOOL_DEVICE_SETUP) {
            CheckDeviceFile();
            ShowChartImage(0, 0);
            return 1;
        }
        return OnMeasureToolFinished();
    case 1:
        OnToolExitCode1();
        return 0;
    case 2:
        OnToolExitCode2();
        return 0;
    default:
        return 0;
    }
}

void CWizardPage::ReportToolFailure()
{
    // A state that is neither set-up nor measuring falls to the message about the profile.
    const unsigned what = m_nToolState == TOOL_DEVICE_SETUP ? CExeRunManager::IDS_DEVICE_NOT_SET_UP
                          : m_nToolState == TOOL_MEASURE    ? CExeRunManager::IDS_MEASUREMENT_FAILED
                                                            : CExeRunManager::IDS_PROFILE_NOT_MADE;
    platform::MessageBox(this, m_ExeRunManager.FailureText(what), QString(),
                         platform::MB_OK | platform::MB_ICONERROR);
}

platform::LRESULT CWizardPage::OnToolFinished(unsigned message, platform::WPARAM wParam,
                                              platform::LPARAM lParam)
{
    if (message != WM_TOOL_END)
        return 0;
    // Cleared before the handling, since a follow-up program started from there sets it again.
    m_bToolRunning = false;
    // Only a visible sheet is raised; a hidden one is shown further down, once it is clear that no
    // other program follows.
    if (QWidget* sheet = window(); sheet && sheet != this && sheet->isVisible()) {
        sheet->raise();
        sheet->activateWindow();
    }
    platform::LRESULT result = 0;
    const bool handled = CallGuarded(
        [&] {
            // After the set-up the sheet stays hidden only if both calls return nonzero, and
            // ContinueAfterDeviceTool is not called when the set-up failed. After any other tool
            // the sheet is shown in any case.
            if (m_nToolState == TOOL_DEVICE_SETUP) {
                // A follow-up program keeps the sheet hidden.
                if (HandleToolResult(wParam, lParam) == 0 || ContinueAfterDeviceTool() == 0)
                    ShowSheet(true);
            } else {
                result = HandleToolResult(wParam, lParam) != 0 ? 1 : 0;
                ShowSheet(true);
            }
        },
        [this](const std::exception* e) {
            if (FilterException(e, __FILE__, __LINE__))
                ReportException(e, __FILE__, __LINE__);
        });
    // An exception skipped the ShowSheet calls above, so the sheet would stay hidden. With 0 as
    // the result, TakeOverMeasurement does not go on to read a measurement.
    if (!handled) {
        ShowSheet(true);
        result = 0;
    }
    return result;
}

platform::LRESULT CWizardPage::WindowProc(unsigned message, platform::WPARAM wParam, platform::LPARAM lParam)
{
    return message == WM_TOOL_END ? OnToolFinished(message, wParam, lParam) : 0;
}

// ---- Save path ----

bool CWizardPage::ChooseProfilePath()
{
    if (g_savePathChosen)
        return false;
    // Set before the dialog opens, so a second request made meanwhile returns at once. Both dialog
    // functions clear it again on a cancel.
    g_savePathChosen = true;
    // These ranges rely on the order of the WizardKind values: a kind inserted between the ends
    // gets that range's dialog.
    if (m_nWizardKind >= WizardKind::Creation && m_nWizardKind <= WizardKind::Copy)
        return ChooseProfilePathWithDialog();
    if (m_nWizardKind >= WizardKind::IccEdit && m_nWizardKind <= WizardKind::IccMonitor)
        return ChooseProfilePathAsFile();
    return false;
}

bool CWizardPage::ChooseProfilePathWithDialog()
{
    CWizardProfile* profile = GetOwnerProfile();
    const tintcore::CProfileData* data = profile ? profile->GetProfileData() : nullptr;
    // Without a profile or its data this is false, so the filter then depends on the program mode
    // alone.
    const bool v3 = data && data->IsV3();
    // Mode 10 writes V3 profiles only; every other mode (2, 20 and the rest) by the profile.
    const unsigned filterId =
        AppMode() == CAppParamSingleton::CODE_RIP_ZEP || v3 ? IDS_FILTER_V3 : IDS_FILTER_V2;
    const int secondValue = profile && profile->HasListedMedia() ? 0 : 1;
    QString chosen;
    CWizardProfileSaveDialog* dialog = CWizardServices::GetProfileSaveDialog();
    // A missing dialog service is treated like a cancelled dialog.
    if (dialog &&
        dialog->Run(this, filterId, secondValue, profile ? profile->GetFilePath() : QString(), chosen)) {
        StoreUserValue(kSaveProfileValue, chosen);
        if (profile)
            profile->SetFilePath(chosen);
        return true;
    }
    // Lets the operator be asked again; until then OnApply keeps the sheet open.
    g_savePathChosen = false;
    return false;
}

bool CWizardPage::ChooseProfilePathAsFile()
{
    QString chosen;
    ShowSaveFileDialog(chosen, IDS_FILTER_ICC, QString());
    // An empty path is how a cancelled file dialog shows; it must not reach the profile as its
    // file path.
    if (chosen.isEmpty()) {
        g_savePathChosen = false;
        return false;
    }
    StoreUserValue(kSaveProfileValue, chosen);
    if (CWizardProfile* profile = GetOwnerProfile())
        profile->SetFilePath(chosen);
    return true;
}

bool CWizardPage::IsHiFiInkSetA() const
{
    const CWizardProfile* profile = GetOwnerProfile();
    // Only the first three characters count, so a code such as 0195 belongs to set A by its 019.
    // Without a profile the answer is false.
    const QString kind = profile ? profile->GetInkSetCode().left(3) : QString();
    return kind == QLatin1String("003") || kind == QLatin1String("019") || kind == QLatin1String("020");
}

bool CWizardPage::IsHiFiInkSetB() const
{
    const CWizardProfile* profile = GetOwnerProfile();
    const QString kind = profile ? profile->GetInkSetCode().left(3) : QString();
    return kind == QLatin1String("021") || kind == QLatin1String("022");
}

void CWizardPage::ReadChartLayout(CChartLayout& record, const QString& layoutPath)
{
    ReadChartLayoutFile(record, layoutPath);
}

// ---- Interruption ----

void CWizardPage::OnInterrupt()
{
    // Only Yes goes on, and No is the default button, so a stray Enter interrupts nothing.
    if (platform::MessageBoxId(this, IDS_INTERRUPT_QUESTION,
                               platform::MB_YESNO | platform::MB_ICONQUESTION | platform::MB_DEFBUTTON2) !=
        platform::IDYES)
        return;
    QString folder = QStringLiteral("None");
    if (const CAppParamSingleton* app = CAppParamSingleton::GetInstance())
        app->GetUserValue(kSaveInterruptValue, folder);
    // The word None, preset above or stored as the value, stands for no earlier choice; the dialog
    // then starts in the program's own interrupt folder.
    if (folder.isEmpty() || folder == QLatin1String("None"))
        folder = AppPath(CAppParamSingleton::PATH_FLD_INTERRUPT);
    QString path;
    ShowSaveFileDialog(path, IDS_FILTER_INTERRUPT, folder);
    if (path.isEmpty())
        return;
    const QFileInfo chosen(path);
    // Only an existing file can be read-only here; a new name goes straight on. After a Yes the
    // owner's write permission is added, and a file that still cannot be written shows up when
    // Save fails.
    if (chosen.exists() && !chosen.isWritable()) {
        if (platform::MessageBoxId(this, IDS_READ_ONLY_QUESTION,
                                   platform::MB_YESNO | platform::MB_ICONWARNING) != platform::IDYES)
            return;
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    }
    StoreUserValue(kSaveInterruptValue, path);
    // Brings the page's controls into the data before the profile is written. The call is virtual,
    // so a multi-page also passes it on to its sub-pages.
    OnKillActive();

    // Without an information entry, or when the file cannot be written, the operator is told:
    // the wizard stays open and nothing is lost.
    CWizardProfile* profile = GetOwnerProfile();
    tintcore::CProfileData* data = profile ? profile->GetProfileData() : nullptr;
    auto* info =
        data ? dynamic_cast<tintcore::CInfoEntry*>(data->GetProfileDataEntryFromList(tintcore::ENTRY_INFO))
             : nullptr;
    // An entry read from a file holds its data in the buffer until it is parsed; parse it first,
    // or packing would put the buffer's old record back.
    if (!info || (!info->IsParsed() && !info->BufferToData())) {
        platform::MessageBoxId(this, IDS_CANNOT_SAVE_PROFILE, platform::MB_OK | platform::MB_ICONERROR);
        return;
    }
    // The interrupt button may sit on a sub-page, so the search climbs to the wizard sheet, whose
    // active page index goes into the record. Without a sheet, 0 is recorded.
    CWizardSheet* sheet = FindRequestSheet();
    ResumeRecordInput record;
    record.activePage = sheet ? sheet->GetActiveIndex() : 0;
    record.isV3 = data->IsV3();
    const tintcore::CProfileDataEntry* icm = data->GetProfileDataEntryFromList(tintcore::ENTRY_ICM);
    record.icmComplete = icm && icm->IsComplete();
    record.appMode10 = AppMode() == CAppParamSingleton::CODE_RIP_ZEP;
    record.headNumber = profile->GetHeadNumber();
    record.overprint = profile->GetOverprint();
    record.direction = profile->GetDirection();
    record.pass = profile->GetPass();
    record.highSpeed = profile->GetHighSpeed();
    record.halftone = profile->GetHalftone();
    // The order matters: the record goes into the information entry's data, DataToBuffer packs
    // that data, and only then does Save write the profile.
    WriteResumeRecord(*info, record);
    info->DataToBuffer();
    profile->SetFilePath(path);
    if (!profile->Save(true)) {
        platform::MessageBoxId(this, IDS_CANNOT_SAVE_PROFILE, platform::MB_OK | platform::MB_ICONERROR);
        return;
    }
    // The wizard closes only after a successful save; the earlier returns leave it open with the
    // work in it.
    if (sheet)
        sheet->PressButton(PSBTN_CANCEL);
}

// ---- Commands and events ----

void CWizardPage::RunCommand(const std::function<void()>& handler, const char* file, int line)
{
    // Stops exceptions here: Qt does not support one leaving a slot and passing through its event
    // loop.
    CallGuarded(handler, [this, file, line](const std::exception* e) {
        if (FilterException(e, file, line))
            ReportException(e, file, line);
    });
}

bool CWizardPage::ConnectCommand(unsigned controlId, const std::function<void()>& handler)
{
    auto* button = qobject_cast<QAbstractButton*>(GetDlgItem(controlId));
    // Also the answer when the control exists but is not a button.
    if (!button)
        return false;
    // The lambda keeps its own copy of the handler, since the caller's object may be gone by the
    // time of a click. Connecting the same control twice would run the handler twice for each
    // click.
    connect(button, &QAbstractButton::clicked, this, [this, handler] { RunCommand(handler); });
    return true;
}

QRect CWizardPage::ControlsRect(std::initializer_list<const QWidget*> skip) const
{
    QRect controls;
    for (QObject* object : children()) {
        if (!object->isWidgetType())
            continue;
        const auto* child = static_cast<const QWidget*>(object);
        // A window's geometry is in screen coordinates and would distort the bounds of the
        // controls in the page.
        if (child->isWindow() || std::find(skip.begin(), skip.end(), child) != skip.end())
            continue;
        // A control hidden on purpose takes no room; one not shown yet does.
        if (child->isHidden() && child->testAttribute(Qt::WA_WState_ExplicitShowHide))
            continue;
        // Uniting with the empty start rectangle yields the first control's own. With no control
        // counted the result stays invalid, which callers have to test.
        controls |= child->geometry();
    }
    return controls;
}

QSize CWizardPage::sizeHint() const
{
    // A laid-out page shows every control whole down to its layout's minimum.
    if (layout())
        return QWidget::minimumSizeHint().expandedTo(minimumSize());
    // QRect::right is the last pixel inside: a control at x 10 with width 100 ends at 109, so 1 is
    // added to get an extent of 110 before the margin.
    const QRect controls = ControlsRect();
    const QSize extent = controls.isValid()
                             ? QSize(controls.right() + 1 + kControlMargin, controls.bottom() + 1 + kControlMargin)
                             : QSize(0, 0);
    return extent.expandedTo(minimumSize());
}

QSize CWizardPage::minimumSizeHint() const
{
    // Equal to the size hint, so a holder that respects the minimum does not squeeze the page
    // below what its controls take.
    return sizeHint();
}

QWidget* CWizardPage::GetDlgItem(unsigned controlId) const
{
    // The page's own controls: a carrier's sub-pages keep theirs.
    const QString name = QString::number(controlId);
    QObjectList pending = children();
    // Searches level by level, from the front of the list with children added at the back, so of
    // two controls with the same id the one nearer to the page is found. Skipping a nested page
    // skips everything below it as well.
    while (!pending.isEmpty()) {
        QObject* child = pending.takeFirst();
        if (qobject_cast<CWizardPage*>(child))
            continue;
        if (child->isWidgetType() && child->objectName() == name)
            return static_cast<QWidget*>(child);
        pending += child->children();
    }
    return nullptr;
}

bool CWizardPage::event(QEvent* event)
{
    if (event->type() == platform::MessageEvent::Type()) {
        auto* message = static_cast<platform::MessageEvent*>(event);
        if (message->message() == WM_TOOL_END) {
            // The runner's worker waits until this message is handled, and a follow-up program
            // reuses the runner, which first waits for that worker: handle the end once the
            // worker has let go.
            const platform::WPARAM wParam = message->wParam();
            const platform::LPARAM lParam = message->lParam();
            // The values are copied out first, as the event is gone when the queued call runs. The
            // page is the call's context object, so Qt drops the call if the page is deleted
            // before then.
            QMetaObject::invokeMethod(
                this, [this, wParam, lParam] { WindowProc(WM_TOOL_END, wParam, lParam); },
                Qt::QueuedConnection);
            // Answers the waiting worker at once; the real result of the handling does not travel
            // back to it.
            message->setResult(0);
            return true;
        }
    }
    return QWidget::event(event);
}

platform::LRESULT CWizardPage::TakeOverMeasurement(unsigned message, platform::WPARAM wParam,
                                                   platform::LPARAM lParam,
                                                   const std::function<unsigned()>& readResult,
                                                   const std::function<void()>& measured, const char* file,
                                                   int line)
{
    // Which program ended is known only before its end is handled.
    const int toolState = m_nToolState;
    // The qualified name runs this class's own handling, so a page's override of WindowProc can
    // call this function without coming back to itself.
    const platform::LRESULT result = CWizardPage::WindowProc(message, wParam, lParam);
    // Goes on only after a measurement that ended well. OnMeasureToolFinished returns 0 in this
    // class, so a page has to override it before any result is read.
    if (message != WM_TOOL_END || !result || toolState != TOOL_MEASURE)
        return result;
    RunCommand(
        [&] {
            // 0 from readResult selects the standard success message. If it throws, RunCommand
            // reports that and measured is not called, though the tool's result is still returned.
            const unsigned messageId = readResult();
            platform::MessageBoxId(this, messageId ? messageId : IDS_MEASURED,
                                   platform::MB_OK | platform::MB_ICONINFORMATION);
            measured();
            update();
        },
        file, line);
    return result;
}

bool CWizardPage::IsCancelWithoutAsking()
{
    return g_cancelWithoutAsking;
}

void CWizardPage::SetCancelWithoutAsking(bool set)
{
    g_cancelWithoutAsking = set;
}

bool CWizardPage::IsSavePathChosen()
{
    return g_savePathChosen;
}

void CWizardPage::SetSavePathChosen(bool chosen)
{
    g_savePathChosen = chosen;
}
