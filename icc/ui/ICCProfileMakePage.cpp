/*
 * Shows the chart, has it printed, and follows the outside programs that measure it and build an
 * ICC profile from it. Button clicks reach virtual handlers, so the two variants change the step
 * by overriding them and by hiding controls the base constructor created. Work interrupted by an
 * outside program resumes in ContinueAfterDeviceTool or OnMeasureToolFinished, which pick the next
 * action from m_nRequestKind and m_nToolState. A finished or imported profile ends in
 * SetCompleted(1), and that flag decides whether leaving the page saves the entry.
 */
#include "icc/ui/ICCProfileMakePage.h"

#include "foundation/settings/ModelDataParamSingleton.h"
#include "foundation/settings/TWRException.h"
#include "icc/ICCPageRules.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "printing/charts/ChartFileDataSingleton.h"
#include "printing/charts/ChartPageRules.h"
#include "printing/ui/selection/SelectPrintPageDlg.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/entries/ProfileEntryCtrl.h"
#include "profile/ui/ProfileUiSupport.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "wizard/ChartLayout.h"
#include "wizard/WizardKind.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QScopeGuard>
#include <algorithm>

namespace {

enum : unsigned
{
    IDS_STEP_CREATION = 1903,
    IDS_STEP_CREATE = 3033,
    IDS_TARGET_CHART = 3032,
    IDS_CREATED = 4037,
    IDS_BLACK_REPLACED = 4039,
    IDS_CANNOT_FIND_LAYOUT = 4010,
    IDS_NO_FILE_SELECTED = 5012,
    IDS_GUIDE_KT = 7015,
    IDS_GUIDE_ICC = 7029,
    IDS_GUIDE_REPLACEMENT = 7039,
    IDS_GUIDE_MONITOR = 7052,
};

// The one chart number for which OnSetActive draws no picture.
constexpr int kChartMonitor = 13;

// Handed to chartpages::ExistingChartPages as its test for a page file; a directory or a missing
// path gives false.
bool IsFile(const QString& path)
{
    return QFileInfo(path).isFile();
}

} // namespace

CICCProfileMakePage::CICCProfileMakePage(unsigned captionId, int wizardKind, int unused,
                                         CWizardPageOwner* owner, QWidget* parent)
    : CICCProfileCtrlPage(IDD, captionId, wizardKind, unused, owner, parent)
{
    // This is only the starting chart number: PrintChartPages replaces it when the entry's model
    // and ink set call for another chart.
    m_nChartKind = iccpages::MakePageChartNumber(InstallCode(), wizardKind, IsHiFiInkSetA(), IsHiFiInkSetB());
    setMinimumSize(520, 260);
    MakeControl<QLabel>(this, IDC_TARGET_CHART, QStringLiteral("Target Chart"))->setGeometry(16, 10, 289, 20);
    auto* picture = MakeControl<QLabel>(this, IDC_CHART_PICTURE);
    picture->setGeometry(16, 34, 289, 173);
    picture->setFrameShape(QFrame::Box);
    // Picture and text share one rectangle, so the text starts hidden and the two do not cover
    // each other.
    auto* text = MakeControl<QLabel>(this, IDC_CHART_TEXT);
    text->setGeometry(16, 34, 289, 173);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    text->hide();
    const int x = 330;
    const int w = 174;
    AddButton(IDC_CHART_PRINT, QStringLiteral("Chart Print..."), QRect(x, 34, w, 28));
    AddButton(IDC_CREATION, QStringLiteral("ICC Profile Creation..."), QRect(x, 70, w, 28));
    AddButton(IDC_ADJUSTMENT, QStringLiteral("Adjustment..."), QRect(x, 106, w, 28));
    AddButton(IDC_TEST_PRINT, QStringLiteral("Test Print..."), QRect(x, 142, w, 28));
    AddButton(IDC_IMPORT, QStringLiteral("Import ICC Profile..."), QRect(x, 178, w, 28));
    AddButton(IDC_INTERRUPT, QStringLiteral("Interrupt..."), QRect(x, 220, w, 28));
    // Same action as the import button in the right-hand column; OnInitDialog hides one or the
    // other, depending on the wizard kind.
    AddButton(IDC_IMPORT_LOWER, QStringLiteral("Import ICC Profile..."), QRect(16, 218, w, 28));
    // "Option" has no action.
    AddButton(IDC_OPTION, QStringLiteral("Option"), QRect(x, 256, w, 28))->hide();
    // OnChartPrint and OnImport are virtual and looked up at the click, so a derived override runs
    // although the connection is made in the base constructor.
    ConnectCommand(IDC_CHART_PRINT, [this] { OnChartPrint(); });
    ConnectCommand(IDC_CREATION, [this] { StartCreation(MODE_MAKE); });
    ConnectCommand(IDC_ADJUSTMENT, [this] { OnAdjustment(); });
    ConnectCommand(IDC_TEST_PRINT, [this] { TestPrint(); });
    ConnectCommand(IDC_IMPORT, [this] { OnImport(); });
    ConnectCommand(IDC_IMPORT_LOWER, [this] { OnImport(); });
}

CICCProfileMakePage::~CICCProfileMakePage() = default;

bool CICCProfileMakePage::OnInitDialog()
{
    CICCProfileCtrlPage::OnInitDialog();
    if (m_nWizardKind == WizardKind::Creation) {
        ShowControl(IDC_IMPORT_LOWER, false);
    } else if (m_nWizardKind == WizardKind::ReplacementInfo) {
        // What stays is chart print, creation and the lower import button, since nothing is
        // adjusted or test printed in this wizard.
        for (unsigned id : {unsigned(IDC_IMPORT), unsigned(IDC_ADJUSTMENT), unsigned(IDC_INTERRUPT),
                            unsigned(IDC_OPTION), unsigned(IDC_TEST_PRINT)})
            ShowControl(id, false);
    }
    return true;
}

bool CICCProfileMakePage::OnSetActive()
{
    if (m_nChartKind != kChartMonitor)
        ShowChartImage(IDC_CHART_PICTURE, IDC_CHART_TEXT);
    return CICCProfileCtrlPage::OnSetActive();
}

bool CICCProfileMakePage::OnKillActive()
{
    // An unfinished step is not saved, so leaving the page early does not write a half-made entry.
    if (m_nCompleted)
        SaveEntry();
    return CICCProfileCtrlPage::OnKillActive();
}

int CICCProfileMakePage::OnWizardNext()
{
    // Qt stacks override cursors, so the restore below removes just this one and leaves a cursor
    // set by a caller in place.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int result = CICCProfileCtrlPage::OnWizardNext();
    QApplication::restoreOverrideCursor();
    return result;
}

int CICCProfileMakePage::ContinueAfterDeviceTool()
{
    // Takes up the request that was waiting for the device tool: 1 starts the measuring, 2 the
    // creation program. The result is 1 only when that program was started; another request kind
    // gives 0.
    switch (m_nRequestKind) {
    case 1:
        return RunMeasureTool() ? 1 : 0;
    case 2:
        return RunCreationProgram() ? 1 : 0;
    default:
        return 0;
    }
}

int CICCProfileMakePage::OnMeasureToolFinished()
{
    // The tool that has just ended decides which result is checked: the measured data or the
    // created profile.
    switch (m_nToolState) {
    case TOOL_MEASURE:
        return CheckMeasureDataFile() ? 1 : 0;
    case TOOL_PROFILE_CREATION:
        return CheckCreatedProfile() ? 1 : 0;
    default:
        return 0;
    }
}

void CICCProfileMakePage::ShowChartImage(unsigned, unsigned)
{
    // The ids passed in are dropped, so a call made with other ids still lands in this page's
    // controls. The base class is named explicitly because an unqualified call would re-enter this
    // override.
    CICCProfileCtrlPage::ShowChartImage(IDC_CHART_PICTURE, IDC_CHART_TEXT);
}

QString CICCProfileMakePage::GetStepTitle()
{
    return platform::LoadString(IDS_STEP_CREATION);
}

void CICCProfileMakePage::OnProfileCreated()
{
    CICCProfileCtrlPage::OnProfileCreated();
    // Flag and buttons are set before the message, so the page behind the open box already shows
    // the finished state.
    SetCompleted(1);
    EnableProfileButtons(true);
    platform::MessageBoxId(this, m_nCreationMode == MODE_MAKE ? IDS_CREATED : IDS_BLACK_REPLACED,
                           platform::MB_OK | platform::MB_ICONINFORMATION);
}

// Empty because the base page does not decide which buttons need a profile; each variant names its
// own.
void CICCProfileMakePage::EnableProfileButtons(bool) {}

void CICCProfileMakePage::OnChartPrint()
{
    // The sheet is hidden while the device is checked, and the paths below must bring it back.
    // PrintChartPages does so itself when it returns true; when it returns false, this method
    // does. With the set-up program running, the sheet stays hidden.
    ShowSheet(false);
    if (CheckMeasureDevice(kMeasureWayDeviceFile)) {
        if (!PrintChartPages())
            ShowSheet(true);
    } else if (!m_bToolRunning) {
        // The device set-up program did not start: nothing would bring the sheet back.
        ShowSheet(true);
    }
}

// Chooses the chart, finds its definition and page files, then prints them all or lets the
// operator pick. Failures inside are thrown as CTWRException and reported at the end, so each step
// can rely on the one before.
bool CICCProfileMakePage::PrintChartPages()
{
    try {
        const CProfileCondition* condition = GetEntryCtrl() ? GetEntryCtrl()->GetCondition() : nullptr;
        const CModelDataParamSingleton* models = CModelDataParamSingleton::GetInstance();
        // Without an entry controller, a condition or model data, type and ink set kind fall back
        // to 0, and a chart is still chosen.
        const int anyType = models && condition ? models->GetChartAnyType(condition->GetModelCode()) : 0;
        const int inkSetKind = condition ? condition->GetInkSetKind() : 0;
        const iccpages::CChartPrintChoice choice = iccpages::ChooseChartPrint(
            anyType, inkSetKind, chartpages::IsHiFiInkSetKind(inkSetKind), m_nChartKind);
        // GetChartNumber then reports the chart that is printed. With a page chooser the page
        // keeps its earlier number.
        if (!choice.pageChooser)
            m_nChartKind = choice.chartNumber;
        CChartFileDataSingleton* charts = CChartFileDataSingleton::GetInstance();
        const QString layout =
            charts ? charts->GetChartFileInfo(choice.chartNumber, CChartFileDataSingleton::INFO_LAYOUT_PATH,
                                              m_nChartVariant)
                   : QString();
        CChartFileData* definition =
            charts ? charts->GetChartFileData(choice.chartNumber, m_nChartVariant) : nullptr;
        // Also covers a missing chart table. The throw leaves the block, so definition is not null
        // from here on.
        if (!definition)
            ThrowTWRError(IDS_CANNOT_FIND_LAYOUT);
        if (CProfileCtrl* profile = GetProfileCtrl())
            profile->SetChartFlag(definition->m_nFlag);
        if (choice.readLayout) {
            CChartLayout record;
            ReadChartLayout(record, layout);
            // The divisions read from the layout file overwrite those in the definition, one row
            // of kMaxDivPages values per field.
            definition->m_nDivision = record.m_nDivision;
            for (int field = 0; field < CChartFileData::kDivValues; ++field)
                std::copy_n(record.m_anDivInf[field], CChartFileData::kMaxDivPages,
                            definition->m_divInfo[field]);
        }
        const QStringList files =
            chartpages::ExistingChartPages(layout, definition->m_nPages, choice.bitmap, IsFile);
        // With 3 pages defined and 2 files found, a choice that requires all pages stops here with
        // 5012; otherwise the 2 files are printed. No file at all is always an error.
        if (files.isEmpty() || (choice.allPagesRequired && files.size() != definition->m_nPages))
            ThrowTWRError(IDS_NO_FILE_SELECTED);
        if (choice.pageChooser && files.size() > 1) {
            // Page by page, as often as the operator asks.
            CSelectPrintPageDlg dialog(this, int(files.size()));
            ShowSheet(true);
            // Each OK prints one page and opens the dialog again; any other answer ends the loop.
            // The selection counts from 0 and is clamped: with 4 files, 7 prints the last page and
            // -1 the first.
            while (dialog.exec() == platform::IDOK)
                PrintFiles({files[std::clamp(dialog.m_nSelectedPage, 0, int(files.size()) - 1)]});
            ShowSheet(true);
            // True even if the operator printed nothing: to OnChartPrint it means that the sheet
            // is visible again.
            return true;
        }
        ShowSheet(true);
        PrintFiles(files);
        return true;
    } catch (const CTWRException& e) {
        e.ReportError(platform::MB_ICONERROR);
        return false;
    }
}

// PrintChart takes no arguments, so the pages reach it through m_astrChartFiles.
void CICCProfileMakePage::PrintFiles(const QStringList& files)
{
    // The list is the print's only, also when the print throws.
    m_astrChartFiles = files;
    const auto forget = qScopeGuard([this] { m_astrChartFiles.clear(); });
    PrintChart();
}

// ---- ICC creation wizards ----

CICCProfileMakePageICC::CICCProfileMakePageICC(unsigned captionId, int wizardKind, int unused,
                                               CWizardPageOwner* owner, QWidget* parent)
    : CICCProfileMakePage(captionId, wizardKind, unused, owner, parent)
{
    m_strMessage =
        platform::LoadString(wizardKind == WizardKind::IccMonitor ? IDS_GUIDE_MONITOR : IDS_GUIDE_ICC);
}

bool CICCProfileMakePageICC::OnInitDialog()
{
    CICCProfileMakePage::OnInitDialog();
    // The chart is printed on the step before.
    for (unsigned id : {unsigned(IDC_CHART_PRINT), unsigned(IDC_TEST_PRINT), unsigned(IDC_IMPORT),
                        unsigned(IDC_INTERRUPT), unsigned(IDC_IMPORT_LOWER)})
        ShowControl(id, false);
    if (auto* target = qobject_cast<QLabel*>(GetDlgItem(IDC_TARGET_CHART)))
        target->setText(platform::LoadString(IDS_TARGET_CHART));
    switch (m_nWizardKind) {
    case WizardKind::IccCmyk:
        // The lower import button was hidden above, so its place is free.
        MoveIntoPlaceOf(IDC_ADJUSTMENT, IDC_IMPORT_LOWER);
        break;
    case WizardKind::IccRgb:
        // Only the creation button is left for RGB.
        ShowControl(IDC_ADJUSTMENT, false);
        ShowControl(IDC_OPTION, false);
        break;
    case WizardKind::IccMonitor:
        for (unsigned id : {unsigned(IDC_ADJUSTMENT), unsigned(IDC_OPTION), unsigned(IDC_TARGET_CHART),
                            unsigned(IDC_CHART_TEXT), unsigned(IDC_CHART_PICTURE)})
            ShowControl(id, false);
        break;
    default:
        break;
    }
    return true;
}

bool CICCProfileMakePageICC::OnSetActive()
{
    // The entry is loaded at each activation, and before the button state is derived from it; the
    // device-profile variant loads it once, in OnInitDialog.
    LoadEntry();
    EnableProfileButtons(m_WorkEntry.IsComplete());
    return CICCProfileMakePage::OnSetActive();
}

QString CICCProfileMakePageICC::GetStepTitle()
{
    return platform::LoadString(IDS_STEP_CREATE);
}

void CICCProfileMakePageICC::EnableProfileButtons(bool enable)
{
    // Test print is hidden in these wizards, so adjustment is the only button to switch.
    EnableControl(IDC_ADJUSTMENT, enable);
}

// ---- Device profiles ----

CICCProfileMakePageKT::CICCProfileMakePageKT(unsigned captionId, int wizardKind, int unused,
                                             CWizardPageOwner* owner, QWidget* parent)
    : CICCProfileMakePage(captionId, wizardKind, unused, owner, parent)
{
    m_strMessage = platform::LoadString(wizardKind == WizardKind::ReplacementInfo ? IDS_GUIDE_REPLACEMENT
                                                                                  : IDS_GUIDE_KT);
}

bool CICCProfileMakePageKT::OnInitDialog()
{
    CICCProfileMakePage::OnInitDialog();
    LoadEntry();
    ShowChartImage(IDC_CHART_PICTURE, IDC_CHART_TEXT);
    const bool complete = m_WorkEntry.IsComplete();
    EnableProfileButtons(complete);
    // A profile already in the entry counts as a finished step, so the operator need not make it
    // again.
    if (complete)
        SetCompleted(1);
    return true;
}

bool CICCProfileMakePageKT::OnWizardFinish()
{
    // Finishing saves by itself, ahead of the base class, and does not rely on OnKillActive having
    // run.
    if (m_nCompleted)
        SaveEntry();
    return CICCProfileMakePage::OnWizardFinish();
}

bool CICCProfileMakePageKT::GetChartImagePath(QString& path)
{
    // Chart and test print use the same writer and differ only in the first argument: true here,
    // false for the test print.
    return WritePrintProfile(true, path, nullptr);
}

bool CICCProfileMakePageKT::GetTestPrintImagePath(QString& path)
{
    return WritePrintProfile(false, path, nullptr);
}

void CICCProfileMakePageKT::OnImport()
{
    // Without an import, the entry, the buttons and the completed flag stay as they were.
    if (!ImportEntry())
        return;
    m_WorkEntry.SetComplete(true);
    EnableProfileButtons(true);
    // From here on OnKillActive and OnWizardFinish save the imported entry.
    SetCompleted(1);
}

void CICCProfileMakePageKT::EnableProfileButtons(bool enable)
{
    // In the replacement wizard both buttons are hidden, so switching them shows no effect there.
    EnableControl(IDC_TEST_PRINT, enable);
    EnableControl(IDC_ADJUSTMENT, enable);
}
