/*
 * Builds the controls the wizard's chart steps draw on and does their common work: printing chart
 * pages, taking a measurement, computing curves from the measured file and editing them. The
 * constructor makes the controls for several kinds of step and hides the special ones, to be shown
 * by id. Printing runs from the device check through the collection of page files to the print
 * job; a finished measurement comes back through WindowProc. m_WorkEntry is the source of each
 * computation, while m_pEditEntry keeps prepared curves until they are applied or replaced.
 */
#include "printing/ui/charts/ChartOutPutPage.h"

#include "bendwell/CurveCtrl.h"
#include "calibration/CalibrationAlgorithmIF.h"
#include "calibration/CalibrationTypes.h"
#include "calibration/ui/CurveEditDialog.h"
#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/TWRException.h"
#include "platform/MessageBox.h"
#include "printing/charts/ChartFileDataSingleton.h"
#include "printing/charts/ChartPageRules.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/entries/ProfileEntryCtrl.h"
#include "profile/ui/ProfileUiSupport.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "wizard/ChartLayout.h"
#include "wizard/WizardKind.h"
#include "tintcore/CurveData.h"
#include "tintcore/CurveEntries.h"
#include "tintcore/ProfileData.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>
#include <vector>

using namespace tintcore;

namespace {

enum : unsigned
{
    IDS_NO_LAYOUT = 4010,
    IDS_NO_PAGES = 5012,
    IDS_CURVES_FAILED = 6200,
    IDS_NO_OUTPUT_PORT = 5105,
};
// The smallest work area a computation is handed.
constexpr int kWorkAreaValues = 32;
const char* const kSourceName = "ChartOutPutPage";

QPushButton* MakeButton(QWidget* parent, unsigned id, const QString& text, const QRect& geometry)
{
    auto* button = MakeControl<QPushButton>(parent, id, text);
    button->setGeometry(geometry);
    // Inside a QDialog an auto-default button could be pressed by Enter from another control.
    button->setAutoDefault(false);
    return button;
}

QLabel* MakeText(QWidget* parent, unsigned id, const QString& text, const QRect& geometry)
{
    auto* label = MakeControl<QLabel>(parent, id, text);
    label->setGeometry(geometry);
    return label;
}

QGroupBox* MakeFrame(QWidget* parent, unsigned id, const QString& title, const QRect& geometry)
{
    auto* frame = MakeControl<QGroupBox>(parent, id, title);
    frame->setGeometry(geometry);
    // The controls seen inside a frame are its siblings, not its children, so the frame goes to
    // the bottom of the stack to keep from covering them.
    frame->lower();
    return frame;
}

// The wizard kinds whose chart steps show the chart's picture: creation and the ICC jobs.
bool ShowsChartPicture(int wizardKind)
{
    return wizardKind == WizardKind::Creation || wizardKind == WizardKind::IccCmyk ||
           wizardKind == WizardKind::IccRgb || wizardKind == WizardKind::IccMonitor;
}

bool IsFile(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

} // namespace

CChartOutPutPage::CChartOutPutPage(unsigned captionId, int wizardKind, int reserved, CProfileEntryCtrl* owner,
                                   QWidget* parent)
    : CWizardPage(IDD, captionId, wizardKind, reserved, owner, parent)
{
    setMinimumSize(630, 330);
    MakeFrame(this, IDC_TARGET_FRAME, QStringLiteral("Target Chart"), QRect(12, 6, 313, 210));
    auto* picture = MakeText(this, IDC_PICTURE, QString(), QRect(24, 30, 289, 173));
    picture->setAlignment(Qt::AlignCenter);
    // Shares the picture's rectangle, so the two are alternatives; ShowChartPicture passes both
    // ids on together.
    auto* noPicture = MakeText(this, IDC_NO_PICTURE, QString(), QRect(24, 30, 289, 173));
    noPicture->setAlignment(Qt::AlignCenter);
    noPicture->setWordWrap(true);
    noPicture->hide();

    // The ink-limit page's chart list, in the picture's place.
    MakeText(this, IDC_CHART_LIST_LABEL, QStringLiteral("Please select a Ink Limit chart:"),
             QRect(12, 6, 313, 20))
        ->hide();
    auto* list = MakeControl<QTreeWidget>(this, IDC_CHART_LIST);
    list->setGeometry(12, 28, 313, 188);
    list->hide();

    // The gray-balance page's choices.
    MakeFrame(this, IDC_CHART_FRAME, QStringLiteral("Chart setting"), QRect(337, 6, 281, 106))->hide();
    // The choices from here to the gray selection are hidden by the loop below, so a step that
    // uses them has to show each one by its id.
    MakeControl<QComboBox>(this, IDC_CHART_CHOICE)->setGeometry(349, 28, 257, 26);
    MakeText(this, IDC_DESCRIPTION_LABEL, QStringLiteral("Description"), QRect(349, 58, 257, 18));
    auto* description = MakeText(this, IDC_DESCRIPTION, QStringLiteral("Static"), QRect(349, 76, 257, 32));
    description->setWordWrap(true);
    description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    MakeFrame(this, IDC_MEASURE_FRAME, QStringLiteral("Measurement setting"), QRect(337, 116, 281, 100));
    MakeText(this, IDC_SOLID_GRAY_LABEL, QStringLiteral("Solid gray adjustment"), QRect(349, 140, 140, 20));
    MakeControl<QComboBox>(this, IDC_SOLID_GRAY)->setGeometry(489, 136, 117, 26);
    MakeText(this, IDC_GRAY_LABEL, QStringLiteral("Gray selection"), QRect(349, 178, 140, 20));
    MakeControl<QComboBox>(this, IDC_GRAY_CHOICE)->setGeometry(489, 174, 117, 26);
    for (const unsigned id :
         {unsigned(IDC_CHART_FRAME), unsigned(IDC_CHART_CHOICE), unsigned(IDC_DESCRIPTION_LABEL),
          unsigned(IDC_DESCRIPTION), unsigned(IDC_MEASURE_FRAME), unsigned(IDC_SOLID_GRAY_LABEL),
          unsigned(IDC_SOLID_GRAY), unsigned(IDC_GRAY_LABEL), unsigned(IDC_GRAY_CHOICE)})
        GetDlgItem(id)->hide();

    MakeButton(this, IDC_CHART_PRINT, QStringLiteral("Chart Print..."), QRect(12, 226, 130, 28));
    MakeButton(this, IDC_MEASURE, QStringLiteral("Measurement..."), QRect(150, 226, 130, 28));
    MakeFrame(this, IDC_OPTION, QStringLiteral("Option"), QRect(12, 260, 374, 64));
    MakeButton(this, IDC_IMPORT_ENTRY, QStringLiteral("Import..."), QRect(24, 284, 110, 28));
    MakeButton(this, IDC_EDIT_CURVES, QStringLiteral("Curve Edit..."), QRect(142, 284, 110, 28));
    MakeButton(this, IDC_TEST_PRINT, QStringLiteral("Test Print..."), QRect(260, 284, 110, 28));
    MakeButton(this, IDC_INTERRUPT, QStringLiteral("Interrupt..."), QRect(508, 296, 110, 28));

    // The buttons are looked up by id, so they must exist before this is used. The handler is
    // captured by value because it is called long after the constructor has returned. __LINE__
    // stands in this one place, so the buttons connected here pass the same line number to
    // RunCommand.
    const auto command = [this](unsigned id, std::function<void()> handler) {
        connect(qobject_cast<QPushButton*>(GetDlgItem(id)), &QPushButton::clicked, this,
                [this, handler] { RunCommand(handler, kSourceName, __LINE__); });
    };
    command(IDC_CHART_PRINT, [this] { OnChartPrint(); });
    command(IDC_MEASURE, [this] { OnMeasure(); });
    command(IDC_IMPORT_ENTRY, [this] { OnImport(); });
    command(IDC_EDIT_CURVES, [this] { OnCurveEdit(); });
    command(IDC_TEST_PRINT, [this] { TestPrint(); });
}

CChartOutPutPage::~CChartOutPutPage() = default;

// ---- Owner, profile and settings ----

CProfileEntryCtrl* CChartOutPutPage::GetEntryCtrl() const
{
    // Gives null for a missing owner and for one of another type; the profile getters below pass
    // that on instead of failing.
    return dynamic_cast<CProfileEntryCtrl*>(m_pOwner);
}

CProfileCtrl* CChartOutPutPage::GetProfileCtrl() const
{
    const CProfileEntryCtrl* owner = GetEntryCtrl();
    return owner ? owner->GetProfileCtrl() : nullptr;
}

bool CChartOutPutPage::IsV3Profile() const
{
    const CProfileCtrl* profile = GetProfileCtrl();
    // False also means that there is no profile or no profile data yet.
    return profile && profile->GetProfileData() && profile->GetProfileData()->IsV3();
}

int CChartOutPutPage::GetInkSetKind() const
{
    const CProfileCtrl* profile = GetProfileCtrl();
    const CProfileCondition* condition = profile ? profile->GetCondition() : nullptr;
    // 0 is returned as well when owner, profile or condition is missing.
    return condition ? condition->GetInkSetKind() : 0;
}

int CChartOutPutPage::InstallCode()
{
    // The leading :: picks the free function; without it the method would call itself.
    return ::InstallCode();
}

int CChartOutPutPage::SettingsFlag(int index)
{
    const CAppParamSingleton* settings = CAppParamSingleton::GetInstance();
    return settings ? settings->GetFlag(index) : 0;
}

CChartFileDataSingleton* CChartOutPutPage::Charts()
{
    return CChartFileDataSingleton::GetInstance();
}

QString CChartOutPutPage::IntermediateProfilePath(bool v3) const
{
    // Stays empty unless both the settings and a profile are there.
    QString path;
    const CProfileCtrl* profile = GetProfileCtrl();
    if (const CAppParamSingleton* settings = CAppParamSingleton::GetInstance(); settings && profile)
        settings->GetPathIn(v3 ? CAppParamSingleton::PATH_FILE_INTERMEDIATE_ICC
                               : CAppParamSingleton::PATH_FILE_INTERMEDIATE_COT,
                            profile->GetWorkFolder(), path);
    return path;
}

bool CChartOutPutPage::WritePrintProfile(CProfileEntryCtrl* owner, bool v3Path, bool chartPrint,
                                         QString& path, const CProfileData* source)
{
    if (!owner)
        return false;
    // path is an output and is set before the write, so it can hold a name even when the write
    // fails. It is derived from the page's own m_pOwner, while the write goes through the owner
    // passed in.
    path = IntermediateProfilePath(v3Path);
    if (chartPrint) {
        QString workImage;
        owner->GetWorkFolderPath(workImage);
        // Tested before anything is written: a chart print without a work folder path ends in the
        // exception, not in a false return.
        if (workImage.isEmpty())
            ThrowTWRError(IDS_NO_OUTPUT_PORT);
    }
    return owner->WriteIntermediateProfile(chartPrint, path, &m_WorkEntry, source);
}

void CChartOutPutPage::SetUpCurveStep(bool hideTestPrint)
{
    // Wizard kinds other than Creation and Edit keep the layout as built, apart from the test
    // print button.
    if (m_nWizardKind == WizardKind::Creation) {
        // A page shown before (a resumed creation) has its curves already.
        EnablePrintButtons(IsActivated());
        if (IsActivated())
            SetCompleted(1);
    } else if (m_nWizardKind == WizardKind::Edit) {
        // Curve Edit takes the place of Chart Print and Import that of Interrupt; the loop below
        // then hides the two buttons whose places were taken.
        MoveCurveEditButton();
        MoveImportButton();
        for (const unsigned id : {unsigned(IDC_CHART_PRINT), unsigned(IDC_INTERRUPT), unsigned(IDC_MEASURE),
                                  unsigned(IDC_TARGET_FRAME), unsigned(IDC_PICTURE)})
            ShowControl(id, false);
    }
    if (hideTestPrint)
        ShowControl(IDC_TEST_PRINT, false);
}

void CChartOutPutPage::EnableCurveButtons(bool enable)
{
    SetControlEnabled(IDC_TEST_PRINT, enable);
    SetControlEnabled(IDC_EDIT_CURVES, enable);
}

void CChartOutPutPage::LoadCurveStep()
{
    // An edit job neither loads the entry here nor touches the buttons. For the other kinds the
    // buttons follow the completeness of the work entry after loading.
    if (m_nWizardKind == WizardKind::Edit)
        return;
    LoadEntry();
    EnablePrintButtons(m_WorkEntry.IsComplete());
}

void CChartOutPutPage::ShowControl(unsigned id, bool show)
{
    // An id without a control is passed over, so callers need not know which controls a page has.
    if (QWidget* control = GetDlgItem(id))
        control->setVisible(show);
}

void CChartOutPutPage::SetControlEnabled(unsigned id, bool enable)
{
    if (QWidget* control = GetDlgItem(id))
        control->setEnabled(enable);
}

// ---- Page protocol ----

void CChartOutPutPage::ShowChartPicture()
{
    if (ShowsChartPicture(m_nWizardKind))
        ShowChartImage(IDC_PICTURE, IDC_NO_PICTURE);
}

bool CChartOutPutPage::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    ShowChartPicture();
    return true;
}

bool CChartOutPutPage::OnSetActive()
{
    // Drawn again on each activation, not just at creation, and before the base class activates
    // the page.
    ShowChartPicture();
    return CWizardPage::OnSetActive();
}

int CChartOutPutPage::ContinueAfterDeviceTool()
{
    // The measuring program is started here only if a measurement had been requested; otherwise
    // RunMeasureTool is not called at all.
    return m_nMeasureRequested && RunMeasureTool() ? 1 : 0;
}

int CChartOutPutPage::OnMeasureToolFinished()
{
    // The data file is checked only when the program that ended was the measuring one.
    return m_nToolState == TOOL_MEASURE && CheckMeasureDataFile() ? 1 : 0;
}

platform::LRESULT CChartOutPutPage::WindowProc(unsigned message, platform::WPARAM wParam,
                                               platform::LPARAM lParam)
{
    // Which program ended is known only before its end is handled.
    const int toolState = m_nToolState;
    const platform::LRESULT result = CWizardPage::WindowProc(message, wParam, lParam);
    // All three must hold: the end message, a non-zero answer from the base class and the state
    // saved before its call. The end of another program, or an end answered with 0, thus never
    // reaches OnMeasurementFinished.
    if (message == WM_TOOL_END && result != 0 && toolState == TOOL_MEASURE)
        RunCommand([this] { OnMeasurementFinished(); }, kSourceName, __LINE__);
    return result;
}

void CChartOutPutPage::OnImport()
{
    // Without an imported entry the step keeps its state and its buttons.
    if (!ImportEntry())
        return;
    // An import stands in for a measurement: it completes the step and the work entry alike.
    SetCompleted(1);
    m_WorkEntry.SetComplete(true);
    EnablePrintButtons(true);
}

void CChartOutPutPage::OnCurveEdit()
{
    // Any answer but Cancel counts as an edit to apply.
    if (DoCurveEdit() != platform::IDCANCEL)
        ApplyMeasureResult();
}

// Does nothing at this level; SetUpCurveStep, LoadCurveStep and OnImport call it where the state
// of the buttons may change.
void CChartOutPutPage::EnablePrintButtons(bool) {}

// Does nothing at this level; OnCurveEdit calls it after an edit that was not cancelled.
void CChartOutPutPage::ApplyMeasureResult() {}

void CChartOutPutPage::DeleteEditEntry()
{
    m_pEditEntry.reset();
}

void CChartOutPutPage::MoveCurveEditButton()
{
    // Both buttons must exist, since the geometry is copied from the second one.
    if (QWidget* edit = GetDlgItem(IDC_EDIT_CURVES); edit && GetDlgItem(IDC_CHART_PRINT))
        edit->setGeometry(GetDlgItem(IDC_CHART_PRINT)->geometry());
}

void CChartOutPutPage::MoveImportButton()
{
    if (QWidget* import = GetDlgItem(IDC_IMPORT_ENTRY); import && GetDlgItem(IDC_INTERRUPT))
        import->setGeometry(GetDlgItem(IDC_INTERRUPT)->geometry());
}

// ---- Printing the chart ----

void CChartOutPutPage::OnChartPrint()
{
    // Hidden before the device check, so each path that ends without a running program or a print
    // has to show the sheet again.
    ShowSheet(false);
    if (!CheckMeasureDevice(kMeasureWay)) {
        // The set-up program brings the sheet back when it ends; one that did not start cannot.
        if (!m_bToolRunning)
            ShowSheet(true);
        return;
    }
    // After a successful start of the print the sheet is left hidden here.
    if (!PrintChartPages())
        ShowSheet(true);
}

bool CChartOutPutPage::PrintChartPages()
{
    // The collection is passed as a callback, so PrintCollectedChartPages decides when it runs.
    return PrintCollectedChartPages([this] {
        const int kind = GetInkSetKind();
        const bool hiFi = chartpages::IsHiFiInkSetKind(kind);
        // The mapped chart is stored in the member, not in a local, so that ComputeCurves later
        // takes the reference of the chart that was printed.
        if (hiFi)
            m_nChartKind = chartpages::HiFiChart(m_nChartKind, kind);
        CollectChartPages(m_nChartKind, m_nChartVariant, hiFi);
    });
}

void CChartOutPutPage::CollectChartPages(int chart, int index, bool combinedSheet)
{
    // Emptied first, so that an exception for a missing definition does not leave the previous
    // chart's pages in the list.
    m_astrChartFiles.clear();
    const CChartFileDataSingleton* charts = Charts();
    CChartFileData* definition = charts ? charts->GetChartFileData(chart, index) : nullptr;
    // Missing chart data also gives a null definition, so past this check charts needs no test of
    // its own.
    if (!definition)
        ThrowTWRError(IDS_NO_LAYOUT);
    const QString layout = charts->GetChartFileInfo(chart, CChartFileDataSingleton::INFO_LAYOUT_PATH, index);
    // For a combined sheet the page count and division come from the layout file. They are written
    // into the definition held by the chart data, so later readers of that definition see them
    // too.
    if (combinedSheet) {
        CChartLayout record;
        ReadChartLayout(record, layout);
        definition->m_nPages = record.m_nPages;
        definition->m_nDivision = record.m_nDivision;
        for (int value = 0; value < CChartFileData::kDivValues; ++value)
            for (int page = 0; page < CChartFileData::kMaxDivPages; ++page)
                definition->m_divInfo[value][page] = record.m_anDivInf[value][page];
    }
    // Set before the pages are checked, so the flag stays set even when missing pages stop the
    // job.
    if (CProfileCtrl* profile = GetProfileCtrl())
        profile->SetChartFlag(definition->m_nFlag);
    // IsFile tells which page files are present. With 4 pages declared and 3 found, the sizes
    // differ and the job stops with IDS_NO_PAGES.
    m_astrChartFiles = chartpages::ExistingChartPages(layout, definition->m_nPages, combinedSheet, IsFile);
    // The print job takes no empty list: a chart without pages is as incomplete as one
    // missing some.
    if (m_astrChartFiles.isEmpty() || m_astrChartFiles.size() != definition->m_nPages)
        ThrowTWRError(IDS_NO_PAGES);
}

// ---- Computations ----

tagMeasureSource CChartOutPutPage::FileSource(const QString& path)
{
    tagMeasureSource source;
    source.isMemory = 0;
    source.path = path;
    // Counted in UTF-16 units, without a terminator.
    source.pathLength = int(path.size());
    return source;
}

std::vector<int> CChartOutPutPage::WorkArea(int curveCount)
{
    // Zero-filled and never shorter than 32: 4 curves get 32 values, 40 curves get 40.
    return std::vector<int>(std::size_t(std::max(curveCount, kWorkAreaValues)), 0);
}

QString CChartOutPutPage::ReferencePath(int chart, int index) const
{
    const CChartFileDataSingleton* charts = Charts();
    return charts ? charts->GetChartFileInfo(chart, CChartFileDataSingleton::INFO_REFERENCE_PATH, index)
                  : QString();
}

void CChartOutPutPage::ComputeCurves(CProfileCurveEntry& entry, const std::vector<int>* grayOptions)
{
    // Copy goes from the object to its argument, so entry receives the work entry and its former
    // content is replaced.
    m_WorkEntry.Copy(&entry);
    // Has to come before the computation, which works on the curve data and not on the buffer. The
    // results stay in the curve data: nothing here calls DataToBuffer.
    entry.BufferToData();
    CCurveData* curves = entry.GetCurveData();
    const tagMeasureSource measured = FileSource(MeasureResult());
    const tagMeasureSource reference = FileSource(ReferencePath(m_nChartKind, m_nChartVariant));
    // The computation reads one value per curve: the gray choices first, then zeros.
    std::vector<int> work = WorkArea(curves->GetCount());
    // std::copy checks no bounds, so grayOptions must not hold more values than the work area,
    // which has room for at least 32.
    if (grayOptions)
        std::copy(grayOptions->begin(), grayOptions->end(), work.begin());
    CCalibrationAlgorithmIF computation;
    // The presence of grayOptions chooses the computation: null means linearization. The same test
    // picks the set of messages on failure.
    const std::uint32_t result =
        grayOptions ? computation.ExecuteGrayBalance(&measured, &reference, curves, work.data())
                    : computation.ExecuteLinearization(&measured, &reference, curves, work.data());
    if (result != calibration::RESULT_OK)
        FailComputation(result, grayOptions == nullptr);
}

void CChartOutPutPage::FailComputation(std::uint32_t result, bool linearizationPage)
{
    // A result without a message of its own gives 0 and shows no box. The exception follows either
    // way, so ComputeCurves does not return normally after a failure.
    if (const unsigned message = chartpages::ResultMessageId(result, linearizationPage))
        platform::MessageBoxId(this, message, platform::MB_OK);
    ThrowTWRError(IDS_CURVES_FAILED);
}

void CChartOutPutPage::ShowMessage(unsigned messageId, unsigned icon)
{
    platform::MessageBoxId(this, messageId, platform::MB_OK | icon);
}

// ---- Curves ----

int CChartOutPutPage::PrepareEntryCurveEdit(const CProfileDataEntry& source, CProfileCurveEntry* entry,
                                            CProfileEntryCtrl* defaultsOwner)
{
    // A failed preparation must not leave an earlier edit to be applied.
    DeleteEditEntry();
    // Takes ownership of entry even when loading fails, so the caller must neither delete it nor
    // use it after the call.
    std::unique_ptr<CProfileCurveEntry> loaded = CCurveEditDialog::LoadEntryCurves(
        source, std::unique_ptr<CProfileCurveEntry>(entry), defaultsOwner, GetCurveEditDialog());
    if (!loaded)
        return 0;
    m_pEditEntry = std::move(loaded);
    return 1;
}

void CChartOutPutPage::ApplyEditEntryTo(CProfileDataEntry* target)
{
    // Without a prepared edit, for instance after a failed preparation, the target stays
    // untouched.
    if (!m_pEditEntry || !target)
        return;
    // The edited values are in the curve data and must go back to the buffer before the entry is
    // copied. The edit entry itself is kept afterwards.
    m_pEditEntry->DataToBuffer();
    m_pEditEntry->Copy(target);
}

void CChartOutPutPage::RefitCurves(CCurveData* curves)
{
    if (!curves || curves->GetCount() == 0)
        return;
    // One record per curve, however many the entry holds.
    const int count = curves->GetCount();
    // The records hold raw pointers into the point tables, so both vectors get their full size
    // before the loop and must live until SplineCurves returns.
    std::vector<bendwell::tagCurve> records(static_cast<std::size_t>(count));
    std::vector<std::vector<bendwell::tagCurvePoint>> points(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        CCurveDataEntry* curve = curves->GetAt(i);
        bendwell::tagCurve& record = records[std::size_t(i)];
        std::vector<bendwell::tagCurvePoint>& table = points[std::size_t(i)];
        // An empty curve gives -1 here, which the max() below turns into index 0.
        const int last = curve->GetPointCount() - 1;
        table.resize(chartpages::kRefitPoints);
        for (int k = 0; k < chartpages::kRefitPoints; ++k) {
            long value = 0;
            const int input = chartpages::RefitInput(k);
            // Inputs past the end read the last point but keep their own position in the table:
            // with 256 points, input 300 would take the value at 255 and be stored as 300. value
            // starts at 0 for a read that does not set it.
            curve->GetPoint(std::min(input, std::max(last, 0)), value);
            table[std::size_t(k)] = {input, std::int32_t(value)};
        }
        record.crColor = curve->GetDisplayRGB();
        // The data type counts bytes per value: 1 gives 8 bits, 2 gives 16.
        record.nBits = std::uint32_t(curve->GetDataType() * 8);
        // A negative count must become 0 before the cast, as -1 would turn into 4294967295.
        record.nCount = std::uint32_t(std::max(curve->GetPointCount(), 0));
        // This is the curve's own buffer, not a copy, so whatever the spline call writes there
        // changes the entry directly.
        record.pValues = curve->GetValueBuffer();
        record.nPointCount = chartpages::kRefitPoints;
        record.pPoints = table.data();
    }
    bendwell::CCurveCtrl control;
    control.SplineCurves(count, records.data(), 0);
}
