/*
 * Runs the measuring steps of the calibration wizards. One group of pages keeps the measuring
 * program's result file, stamped with the time, as a target entry; the other computes
 * linearization or gray-balance curves by setting a new measurement against the target held in the
 * same container. Outside the edit wizard the owner's entry is loaded into m_WorkEntry on
 * activation, a finished measurement changes m_WorkEntry, and a save carries it to the owner's
 * entry. Some target steps also rewrite the profile's calibration history. Curves can be computed
 * only once the container holds a target.
 */
#include "printing/ui/charts/ChartOutPutPageCalibration.h"

#include "calibration/CalibrationAlgorithmIF.h"
#include "calibration/CalibrationResultMessages.h"
#include "foundation/settings/TWRException.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "printing/charts/ChartPageRules.h"
#include "profile/calibration/CalibrationContainerCtrl.h"
#include "profile/entries/ProfileEntryCtrl.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "wizard/WizardKind.h"
#include "wizard/ui/WizardSheet.h"
#include "tintcore/ContainerEntry.h"
#include "tintcore/CurveEntries.h"
#include "tintcore/Entries.h"
#include "tintcore/ProfileData.h"

#include <QFile>

#include <ctime>
#include <memory>

using namespace tintcore;

namespace {

enum : unsigned
{
    IDS_GUIDE_BASIS = 7040,
    IDS_GUIDE_CURRENT = 7049,
    IDS_GUIDE_DIFFERENCE = 7048,
    IDS_GUIDE_LINEARIZATION = 7044,
    IDS_GUIDE_GRAY_BALANCE = 7045,
    IDS_STEP_CURRENT = 1907,
    IDS_STEP_DIFFERENCE = 1911,
    IDS_NO_EDIT_DATA = 5050,
    IDS_CREATE_CURVES_FAILED = 6200,
    // Also a return code: ComputeContainer gives it when the container has no target, and
    // ComputeCalibration ends the round over the heads on it.
    IDS_NO_CURVE_MEMORY = 6242,
    // This message and IDS_TARGET_TOO_FAR also steer the single-container computation:
    // ComputeCalibration writes the container back to m_WorkEntry for these two and for no other.
    IDS_CURVES_ADJUSTED = 6282,
    IDS_MEASURED = 6287,
    IDS_TARGET_TOO_FAR = 7113,
};

// Class numbers of the calibration controllers that own these pages.
enum : int
{
    CLASS_HISTORY = 23,
    CLASS_CONTAINER = 24,
    CLASS_TARGET = 25,
    CLASS_TARGET_CURRENT = 30,
    CLASS_CALIBRATION_LINEARIZATION = 28,
    CLASS_CALIBRATION_GRAY_BALANCE = 29,
};

// Without an owner the result is 0, which matches none of the class numbers above, so the print
// methods fall through to their false return and need no null test of their own.
int ClassOf(const CProfileEntryCtrl* owner)
{
    return owner ? owner->GetClassNumber() : 0;
}

// The calibration entry of the type inside a container, parsed; null when it has none.
CProfileCurveEntry* CalibrationEntryOf(const CContainerEntry& container, int type)
{
    // The cast gives null both for a missing entry and for one that is not a curve entry. The
    // pointer leads into the container, so it must not be used after the container is gone.
    auto* entry = dynamic_cast<CProfileCurveEntry*>(container.GetProfileDataEntry(type, 0));
    // Entries are parsed on first use; one that is parsed already is left alone, so that changes
    // made to its data are not replaced from the buffer.
    if (entry && !entry->IsParsed())
        entry->BufferToData();
    return entry;
}

// A measurement set read from memory: a target's measurement.
tagMeasureSource MemorySource(const QByteArray& data)
{
    tagMeasureSource source;
    source.isMemory = 1;
    source.data = data;
    return source;
}

} // namespace

// ---- CChartOutPutPageTargetBase ----

CChartOutPutPageTargetBase::CChartOutPutPageTargetBase(unsigned captionId, int wizardKind, int reserved,
                                                       CProfileEntryCtrl* owner, QWidget* parent)
    : CChartOutPutPage(captionId, wizardKind, reserved, owner, parent)
{
    m_nChartKind = chartpages::TargetChart(InstallCode());
}

CChartOutPutPageTargetBase::~CChartOutPutPageTargetBase() = default;

bool CChartOutPutPageTargetBase::OnSetActive()
{
    // The entry is loaded before the base activates the page, so that the base's activation
    // already finds it in m_WorkEntry.
    LoadEntry();
    return CChartOutPutPage::OnSetActive();
}

int CChartOutPutPageTargetBase::OnWizardNext()
{
    // A measurement whose confirmation did not return OK is still in m_WorkEntry, and going on
    // stores it here. A page that was not activated has loaded nothing and must not write over the
    // owner's entry.
    if (IsActivated())
        StoreTarget();
    return CChartOutPutPage::OnWizardNext();
}

bool CChartOutPutPageTargetBase::GetChartImagePath(QString& path)
{
    CProfileEntryCtrl* owner = GetEntryCtrl();
    const int number = ClassOf(owner);
    // A container owner writes the profile itself with the working entry in place of its own. The
    // two target controllers go through WritePrintProfile, which also handles the chart labels and
    // the output port. Any other owner, or none, cannot print from this page.
    if (number == CLASS_CONTAINER) {
        path = IntermediateProfilePath(IsV3Profile());
        return owner->WriteIntermediateProfile(true, path, &m_WorkEntry, nullptr);
    }
    if (number == CLASS_TARGET || number == CLASS_TARGET_CURRENT)
        return WritePrintProfile(owner, IsV3Profile(), true, path);
    return false;
}

void CChartOutPutPageTargetBase::SetUpMeasuringControls()
{
    // The casts are needed because the identifiers come from different enumerations, and a braced
    // list in a range-based for must have a single type.
    for (const unsigned id : {unsigned(IDC_EDIT_CURVES), unsigned(IDC_IMPORT_ENTRY), unsigned(IDC_INTERRUPT),
                              unsigned(IDC_TEST_PRINT), unsigned(IDC_OPTION)})
        ShowControl(id, false);
    for (const unsigned id : {unsigned(IDC_CHART_PRINT), unsigned(IDC_MEASURE), unsigned(IDC_TARGET_FRAME),
                              unsigned(IDC_PICTURE)})
        ShowControl(id, true);
    ShowChartImage(IDC_PICTURE, IDC_NO_PICTURE);
}

// Turns the result file into the content of m_WorkEntry. If the file cannot be opened the result
// is false, and neither m_WorkEntry nor the completed state changes.
bool CChartOutPutPageTargetBase::KeepMeasurement()
{
    QFile file(MeasureResult());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // A local target entry is used to pack the time and the raw file bytes into the buffer format
    // of a target; only that buffer goes on to m_WorkEntry.
    CCalibrationTargetEntry stamped;
    stamped.SetMeasurement(std::int64_t(std::time(nullptr)), file.readAll());
    m_WorkEntry.SetBufferData(stamped.GetBufferData());
    SetCompleted(1);
    return true;
}

bool CChartOutPutPageTargetBase::ConfirmMeasured()
{
    return platform::MessageBoxId(this, IDS_MEASURED, platform::MB_OK | platform::MB_ICONINFORMATION) ==
           platform::IDOK;
}

void CChartOutPutPageTargetBase::OnMeasurementFinished()
{
    // The order of the test matters: without a readable result file the success message is not
    // shown and nothing is stored.
    if (KeepMeasurement() && ConfirmMeasured())
        StoreTarget();
}

void CChartOutPutPageTargetBase::StoreTarget()
{
    // The save has to come first, because the calibration target page's StoreInHistory copies from
    // the owner's entry and not from m_WorkEntry.
    SaveEntry();
    StoreInHistory();
}

// Gives null when any link is missing: the profile controller, its data, the history entry, or a
// history that PrepareHistory could not make ready. Callers therefore test one pointer and skip
// the history step. The history stays the property of the profile data.
CContainerEntry* CChartOutPutPageTargetBase::FindHistory() const
{
    const CProfileCtrl* profile = GetProfileCtrl();
    const CProfileData* data = profile ? profile->GetProfileData() : nullptr;
    auto* history = data ? dynamic_cast<CCalibrationHistoryEntry*>(
                               data->GetProfileDataEntry(ROUTE_200, ENTRY_CALIBRATIONHISTORY))
                         : nullptr;
    return history && history->PrepareHistory() ? history : nullptr;
}

// ---- CChartOutPutPageCalibrationTarget ----

CChartOutPutPageCalibrationTarget::CChartOutPutPageCalibrationTarget(unsigned captionId, int wizardKind,
                                                                     int reserved, CProfileEntryCtrl* owner,
                                                                     QWidget* parent)
    : CChartOutPutPageTargetBase(captionId, wizardKind, reserved, owner, parent)
{
    // The same two wizard kinds for which StoreInHistory replaces the basis; in the other kinds
    // the page measures the current state, and the guide text says so.
    const bool basis = wizardKind == WizardKind::Creation || wizardKind == WizardKind::CalibrationBasis;
    m_strMessage = platform::LoadString(basis ? IDS_GUIDE_BASIS : IDS_GUIDE_CURRENT);
}

CChartOutPutPageCalibrationTarget::~CChartOutPutPageCalibrationTarget()
{
    if (m_WorkEntry.GetSize() > 0)
        m_WorkEntry.DeleteBuffer();
}

QString CChartOutPutPageCalibrationTarget::GetStepTitle()
{
    return platform::LoadString(IDS_STEP_CURRENT);
}

bool CChartOutPutPageCalibrationTarget::OnInitDialog()
{
    CChartOutPutPageTargetBase::OnInitDialog();
    if (m_nWizardKind == WizardKind::Creation) {
        // In a creation the step counts as complete from the start, before anything has been
        // measured.
        SetCompleted(1);
        for (const unsigned id :
             {unsigned(IDC_EDIT_CURVES), unsigned(IDC_IMPORT_ENTRY), unsigned(IDC_TEST_PRINT)})
            ShowControl(id, false);
        for (const unsigned id : {unsigned(IDC_CHART_PRINT), unsigned(IDC_INTERRUPT), unsigned(IDC_MEASURE),
                                  unsigned(IDC_TARGET_FRAME), unsigned(IDC_OPTION)})
            ShowControl(id, true);
        ShowChartImage(IDC_PICTURE, IDC_NO_PICTURE);
        // With either hi-fi ink set the chart and measuring buttons stay visible but cannot be
        // used in a creation.
        if (IsHiFiInkSetA() || IsHiFiInkSetB()) {
            SetControlEnabled(IDC_CHART_PRINT, false);
            SetControlEnabled(IDC_MEASURE, false);
        }
    } else if (m_nWizardKind >= WizardKind::CalibrationBasis && m_nWizardKind <= WizardKind::Equalization) {
        // This branch depends on the numeric order of the wizard kinds: a kind whose value is
        // placed between CalibrationBasis and Equalization gets the measuring controls too.
        SetUpMeasuringControls();
    }
    return true;
}

void CChartOutPutPageCalibrationTarget::EnablePrintButtons(bool enable)
{
    EnableCurveButtons(enable);
}

void CChartOutPutPageCalibrationTarget::OnMeasurementFinished()
{
    if (!KeepMeasurement())
        return;
    // Marked complete before the message box, so the mark stays with the measurement even when the
    // confirmation ends the method early and the entry is stored later by OnWizardNext.
    m_WorkEntry.SetComplete(true);
    if (!ConfirmMeasured())
        return;
    StoreTarget();
    const bool calibrating =
        m_nWizardKind == WizardKind::Calibration || m_nWizardKind == WizardKind::Equalization;
    // The measurement is stored before the sheet moves on to the following page. In other wizards,
    // or with another end mode, the operator stays on this page.
    if (calibrating && GetEndMode() == 1)
        if (CWizardSheet* sheet = FindRequestSheet())
            sheet->SetActivePage(sheet->GetActiveIndex() + 1);
}

void CChartOutPutPageCalibrationTarget::StoreInHistory()
{
    // A calibration or equalization measures the current state, which must not replace the basis
    // that later computations compare against.
    if (m_nWizardKind != WizardKind::Creation && m_nWizardKind != WizardKind::CalibrationBasis)
        return;
    CContainerEntry* history = FindHistory();
    if (!history)
        return;
    const CProfileDataEntry* ownerEntry = m_pOwner ? m_pOwner->GetEntry() : nullptr;
    CProfileDataEntry* basis = history->GetProfileDataEntry(ENTRY_CALIBRATIONBASIS, 0);
    // The owner's entry can be the history's basis itself; it then needs no copy, and copying an
    // entry onto itself is avoided. The history's buffer is rewritten in both cases.
    if (ownerEntry && basis && ownerEntry != basis)
        ownerEntry->Copy(basis);
    history->DataToBuffer();
}

// ---- CChartOutPutPageDifferenceTarget ----

CChartOutPutPageDifferenceTarget::CChartOutPutPageDifferenceTarget(unsigned captionId, int wizardKind,
                                                                   int reserved, CProfileEntryCtrl* owner,
                                                                   QWidget* parent)
    : CChartOutPutPageTargetBase(captionId, wizardKind, reserved, owner, parent)
{
    m_strMessage = platform::LoadString(IDS_GUIDE_DIFFERENCE);
}

CChartOutPutPageDifferenceTarget::~CChartOutPutPageDifferenceTarget() = default;

QString CChartOutPutPageDifferenceTarget::GetStepTitle()
{
    return platform::LoadString(IDS_STEP_DIFFERENCE);
}

bool CChartOutPutPageDifferenceTarget::OnInitDialog()
{
    CChartOutPutPageTargetBase::OnInitDialog();
    if (m_nWizardKind == WizardKind::Equalization)
        SetUpMeasuringControls();
    return true;
}

// Nothing is copied into the basis here; the history's buffer is only built again from its data.
void CChartOutPutPageDifferenceTarget::StoreInHistory()
{
    if (CContainerEntry* history = FindHistory())
        history->DataToBuffer();
}

// ---- CChartOutPutPageCalibrationCurves ----

CChartOutPutPageCalibrationCurves::CChartOutPutPageCalibrationCurves(unsigned captionId, int wizardKind,
                                                                     int reserved, CProfileEntryCtrl* owner,
                                                                     int entryType, QWidget* parent)
    : CChartOutPutPage(captionId, wizardKind, reserved, owner, parent), m_nEntryType(entryType)
{
    // Every entry type other than calibration linearization is treated as gray balance, here as
    // well as in Execute and PrepareCurveEdit, so a further type needs a branch in each of them.
    const bool linearization = entryType == ENTRY_CALIBRATIONLINEARIZATION;
    const chartpages::ChartPair charts =
        linearization
            ? chartpages::CalibrationLinearizationCharts(InstallCode(), IsHiFiInkSetA(), IsHiFiInkSetB())
            : chartpages::CalibrationGrayBalanceCharts(InstallCode(), IsHiFiInkSetA(), IsHiFiInkSetB());
    // The first chart is the one printed and measured in this step. The second is not printed: its
    // reference file accompanies the stored target in the computation.
    m_nChartKind = charts.chart;
    m_nSecondChartKind = charts.second;
    m_strMessage = platform::LoadString(linearization ? IDS_GUIDE_LINEARIZATION : IDS_GUIDE_GRAY_BALANCE);
}

CChartOutPutPageCalibrationCurves::~CChartOutPutPageCalibrationCurves() = default;

// When true, m_WorkEntry and the owner's entry hold a history with one container per head;
// otherwise they hold a single container. StoreInto and ComputeCalibration both choose their path
// by this, so they have to agree with it.
bool CChartOutPutPageCalibrationCurves::IsSeveralHeads() const
{
    return m_nWizardKind == WizardKind::Calibration && InstallCode() == chartpages::kInstallCodeZEP;
}

bool CChartOutPutPageCalibrationCurves::OnInitDialog()
{
    CChartOutPutPage::OnInitDialog();
    QWidget* edit = GetDlgItem(IDC_EDIT_CURVES);
    if (m_nWizardKind == WizardKind::Edit) {
        edit->setGeometry(GetDlgItem(IDC_INTERRUPT)->geometry());
        ShowControl(IDC_IMPORT_ENTRY, false);
        ShowControl(IDC_TEST_PRINT, false);
        ShowChartImage(IDC_PICTURE, IDC_NO_PICTURE);
    } else if (m_nWizardKind == WizardKind::Calibration || m_nWizardKind == WizardKind::Equalization) {
        // The edit button takes over the place of the import button, which is hidden next. In the
        // edit wizard above it takes the place of the interrupt button instead.
        edit->setGeometry(GetDlgItem(IDC_IMPORT_ENTRY)->geometry());
        ShowControl(IDC_IMPORT_ENTRY, false);
        ShowChartImage(IDC_PICTURE, IDC_NO_PICTURE);
        if (InstallCode() == chartpages::kInstallCodeZEP)
            for (const unsigned id :
                 {unsigned(IDC_EDIT_CURVES), unsigned(IDC_OPTION), unsigned(IDC_TEST_PRINT)})
                ShowControl(id, false);
    }
    SetCompleted(1);
    return true;
}

bool CChartOutPutPageCalibrationCurves::OnSetActive()
{
    if (m_nWizardKind != WizardKind::Edit)
        LoadEntry();
    return CChartOutPutPage::OnSetActive();
}

// Saving on leaving carries computed or edited curves to the owner. SaveEntry raises 5050 when
// m_WorkEntry is empty or an entry is missing, and the base is then not reached.
bool CChartOutPutPageCalibrationCurves::OnKillActive()
{
    if (m_nWizardKind != WizardKind::Edit)
        SaveEntry();
    return CChartOutPutPage::OnKillActive();
}

bool CChartOutPutPageCalibrationCurves::OnWizardFinish()
{
    if (m_nWizardKind != WizardKind::Edit)
        SaveEntry();
    return CChartOutPutPage::OnWizardFinish();
}

bool CChartOutPutPageCalibrationCurves::WritePrint(QString& path)
{
    CProfileEntryCtrl* owner = GetEntryCtrl();
    const int number = ClassOf(owner);
    if (number != CLASS_CONTAINER && number != CLASS_HISTORY)
        return false;
    // The v3 path is used whatever the profile's own version is, unlike on the target pages, which
    // ask IsV3Profile.
    path = IntermediateProfilePath(true);
    return owner->WriteIntermediateProfile(true, path, &m_WorkEntry, nullptr);
}

bool CChartOutPutPageCalibrationCurves::GetChartImagePath(QString& path)
{
    return WritePrint(path);
}

bool CChartOutPutPageCalibrationCurves::GetTestPrintImagePath(QString& path)
{
    return WritePrint(path);
}

bool CChartOutPutPageCalibrationCurves::PrintChartPages()
{
    if (m_nWizardKind != WizardKind::Edit && m_nWizardKind != WizardKind::Calibration &&
        m_nWizardKind != WizardKind::Equalization)
        return CChartOutPutPage::PrintChartPages();
    // The last argument is false, so these wizards print the definition's own pages and not a
    // combined sheet. The other wizard kinds leave the choice to the base.
    return PrintCollectedChartPages([this] { CollectChartPages(m_nChartKind, m_nChartVariant, false); });
}

int CChartOutPutPageCalibrationCurves::PrepareCurveEdit()
{
    // Works on a local copy, so m_WorkEntry stays as it was until ApplyMeasureResult. The
    // calibration entry found below belongs to this container, which therefore has to live until
    // the edit call returns.
    CCalibrationContainerEntry container;
    m_WorkEntry.Copy(&container);
    container.BufferToData();
    const CProfileCurveEntry* calibration = CalibrationEntryOf(container, m_nEntryType);
    if (!calibration)
        ThrowTWRError(IDS_NO_EDIT_DATA);
    // The defaults of the container's child controller of this kind; a history (several heads)
    // has none of its own, and a controller of that class gives them.
    const int childClass = m_nEntryType == ENTRY_CALIBRATIONLINEARIZATION ? CLASS_CALIBRATION_LINEARIZATION
                                                                          : CLASS_CALIBRATION_GRAY_BALANCE;
    const auto* containerCtrl = dynamic_cast<const CCalibrationContainerCtrl*>(GetEntryCtrl());
    CProfileEntryCtrl* defaults = containerCtrl ? containerCtrl->FindChildCtrl(childClass) : nullptr;
    // Owns a controller made just for its defaults and keeps it alive through the call below; a
    // child found in the container controller is not owned here.
    std::unique_ptr<CProfileEntryCtrl> made;
    if (!defaults) {
        made.reset(CProfileEntryCtrl::CreateProfileEntryCtrl(childClass));
        if (made)
            made->SetProfileCtrl(GetProfileCtrl());
        defaults = made.get();
    }
    return PrepareEntryCurveEdit(
        *calibration, static_cast<CProfileCurveEntry*>(CProfileDataEntry::CreateDataEntry(m_nEntryType)),
        defaults);
}

void CChartOutPutPageCalibrationCurves::ApplyMeasureResult()
{
    if (!m_pEditEntry)
        return;
    CCalibrationContainerEntry container;
    m_WorkEntry.Copy(&container);
    container.BufferToData();
    CProfileCurveEntry* calibration = CalibrationEntryOf(container, m_nEntryType);
    if (!calibration)
        ThrowTWRError(IDS_NO_EDIT_DATA);
    // The way back runs from the inside out: the edited curves go into the inner entry, that entry
    // is parsed, the container is serialized around it, and only then does m_WorkEntry receive the
    // whole.
    ApplyEditEntryTo(calibration);
    calibration->BufferToData();
    container.DataToBuffer();
    container.Copy(&m_WorkEntry);
}

void CChartOutPutPageCalibrationCurves::StoreInto(CProfileDataEntry* target)
{
    auto* owned = dynamic_cast<CContainerEntry*>(target);
    if (!owned || m_WorkEntry.GetSize() == 0)
        ThrowTWRError(IDS_NO_EDIT_DATA);
    if (!owned->IsParsed())
        owned->BufferToData();
    // CreateCopy works from m_WorkEntry itself, so one line serves both a single container and a
    // history, and parsing the copy does not disturb m_WorkEntry.
    std::unique_ptr<CProfileDataEntry> working(CProfileDataEntry::CreateCopy(m_WorkEntry));
    auto* work = dynamic_cast<CContainerEntry*>(working.get());
    if (!work || !work->BufferToData())
        ThrowTWRError(IDS_NO_EDIT_DATA);
    // One container, or every head's container of the history after its basis.
    std::vector<std::pair<CContainerEntry*, CContainerEntry*>> pairs;
    // Entry 0 of a history is its basis and is skipped: with 4 entries the pairs are 1, 2 and 3,
    // each matched with the owner's entry at the same index.
    if (IsSeveralHeads()) {
        for (int i = 1; i < work->GetEntryCount(); ++i)
            pairs.emplace_back(dynamic_cast<CContainerEntry*>(work->GetProfileDataEntry(i)),
                               dynamic_cast<CContainerEntry*>(owned->GetProfileDataEntry(i)));
    } else {
        pairs.emplace_back(work, owned);
    }
    for (auto [from, to] : pairs) {
        // Only the entry of this page's type is transferred, so the linearization page leaves the
        // gray-balance curves and the target in the owner's container alone, and the other way
        // round.
        const CProfileCurveEntry* source = from ? CalibrationEntryOf(*from, m_nEntryType) : nullptr;
        CProfileCurveEntry* destination = to ? CalibrationEntryOf(*to, m_nEntryType) : nullptr;
        if (!source || !destination)
            ThrowTWRError(IDS_NO_EDIT_DATA);
        source->Copy(destination);
        destination->BufferToData();
    }
    owned->DataToBuffer();
}

bool CChartOutPutPageCalibrationCurves::SaveEntry()
{
    StoreInto(m_pOwner ? m_pOwner->GetEntry() : nullptr);
    return true;
}

bool CChartOutPutPageCalibrationCurves::SaveEntryToProfile()
{
    return SaveEntry();
}

// Computes one container's curves in place. Returns 0 when it has no entry of this page's type,
// IDS_NO_CURVE_MEMORY when it has no target, and otherwise the message that belongs to the
// computation's result. A failed computation raises.
unsigned CChartOutPutPageCalibrationCurves::ComputeContainer(CContainerEntry& container,
                                                             const tagMeasureSource& measured)
{
    CProfileCurveEntry* stored = CalibrationEntryOf(container, m_nEntryType);
    if (!stored)
        return 0;
    const auto* target = dynamic_cast<const CCalibrationTargetEntry*>(
        container.GetProfileDataEntry(ENTRY_CALIBRATIONBASIS, 0));
    if (!target)
        return IDS_NO_CURVE_MEMORY;
    // The computation changes a separate copy, so a failure that raises leaves the stored curves
    // as they were.
    std::unique_ptr<CProfileDataEntry> owned(CProfileDataEntry::CreateDataEntry(m_nEntryType));
    auto* entry = static_cast<CProfileCurveEntry*>(owned.get());
    stored->Copy(entry);
    entry->BufferToData();
    const std::uint32_t result =
        Execute(measured, FileSource(ReferencePath(m_nChartKind, m_nChartVariant)),
                MemorySource(target->GetMeasurement()), FileSource(ReferencePath(m_nSecondChartKind, 0)),
                entry->GetCurveData());
    // A warning still yields usable curves and goes on; it reaches the operator through the
    // returned message.
    if (result != calibration::RESULT_OK && !calibration::IsWarning(result))
        FailComputation(result, m_nEntryType == ENTRY_CALIBRATIONLINEARIZATION);
    entry->SetComplete(true);
    // The fit has to come before the entry is serialized, otherwise the buffer copied into the
    // container would hold the curves as computed, without the spline.
    RefitCurves(entry->GetCurveData());
    entry->DataToBuffer();
    entry->Copy(stored);
    stored->BufferToData();
    SetCompleted(1);
    return calibration::CalibrationStepMessage(result);
}

unsigned CChartOutPutPageCalibrationCurves::ComputeCalibration()
{
    const tagMeasureSource measured = FileSource(MeasureResult());
    if (!IsSeveralHeads()) {
        CCalibrationContainerEntry container;
        m_WorkEntry.Copy(&container);
        container.BufferToData();
        const unsigned message = ComputeContainer(container, measured);
        if (message == IDS_CURVES_ADJUSTED || message == IDS_TARGET_TOO_FAR) {
            container.DataToBuffer();
            container.Copy(&m_WorkEntry);
        }
        return message;
    }
    CCalibrationHistoryEntry history;
    m_WorkEntry.Copy(&history);
    history.BufferToData();
    const CProfileCtrl* profile = GetProfileCtrl();
    unsigned message = 0;
    // If three containers are processed and the second lacks its target, the first keeps its new
    // curves, the third is not touched, and IDS_NO_CURVE_MEMORY is returned. After a full round
    // the message is that of the last head.
    for (const int i :
         chartpages::HeadContainers(history.GetEntryCount(), profile ? profile->GetHeadNumber() : 0)) {
        auto* container = dynamic_cast<CContainerEntry*>(history.GetProfileDataEntry(i));
        const bool complete = container && CalibrationEntryOf(*container, m_nEntryType) &&
                              container->GetProfileDataEntry(ENTRY_CALIBRATIONBASIS, 0);
        const chartpages::ChartPair range = chartpages::HeadPatchRange(i);
        // Starts as an empty memory source and receives this head's patch range out of the common
        // measurement, so each container is computed from its own patches.
        tagMeasureSource head = MemorySource(QByteArray());
        // A head whose patches cannot be read would be calibrated against nothing.
        if (complete &&
            !CCalibrationAlgorithmIF::ExtractMeasurePatches(range.chart, range.second, &head, &measured))
            ThrowTWRError(IDS_CREATE_CURVES_FAILED);
        // An incomplete container gives 0, which the test below turns into IDS_NO_CURVE_MEMORY.
        message = complete ? ComputeContainer(*container, head) : 0;
        // A head without its entries ends the round; what was computed is kept.
        if (message == 0 || message == IDS_NO_CURVE_MEMORY) {
            message = IDS_NO_CURVE_MEMORY;
            break;
        }
    }
    // Reached after a full round and after an early end, but not when something raised: unreadable
    // patches or a failed computation discard the curves of the earlier heads as well.
    history.DataToBuffer();
    history.Copy(&m_WorkEntry);
    return message;
}

std::uint32_t CChartOutPutPageCalibrationCurves::Execute(const tagMeasureSource& measured,
                                                         const tagMeasureSource& reference,
                                                         const tagMeasureSource& target,
                                                         const tagMeasureSource& secondReference,
                                                         CCurveData* curves) const
{
    // The work area and the computation object are made anew for each call, so nothing carries
    // over from one head to the next.
    std::vector<int> work = WorkArea(curves->GetCount());
    CCalibrationAlgorithmIF computation;
    return m_nEntryType == ENTRY_CALIBRATIONLINEARIZATION
               ? computation.ExecuteCalibrationLinearization(&measured, &reference, &target, &secondReference,
                                                             curves, work.data())
               : computation.ExecuteCalibrationGrayBalance(&measured, &reference, &target, &secondReference,
                                                           curves, work.data());
}

void CChartOutPutPageCalibrationCurves::OnMeasurementFinished()
{
    // The new curves are at this point only in m_WorkEntry; they reach the owner when the page is
    // left or the wizard finishes. A message of 0 is shown as the plain measured message.
    const unsigned message = ComputeCalibration();
    ShowMessage(message != 0 ? message : IDS_MEASURED, platform::MB_ICONINFORMATION);
}

// ---- The twins ----

CChartOutPutPageCalibrationLinearization::CChartOutPutPageCalibrationLinearization(
    unsigned captionId, int wizardKind, int reserved, CProfileEntryCtrl* owner, QWidget* parent)
    : CChartOutPutPageCalibrationCurves(captionId, wizardKind, reserved, owner,
                                        ENTRY_CALIBRATIONLINEARIZATION, parent)
{
}

CChartOutPutPageCalibrationLinearization::~CChartOutPutPageCalibrationLinearization() = default;

CChartOutPutPageCalibrationGrayBalance::CChartOutPutPageCalibrationGrayBalance(unsigned captionId,
                                                                               int wizardKind, int reserved,
                                                                               CProfileEntryCtrl* owner,
                                                                               QWidget* parent)
    : CChartOutPutPageCalibrationCurves(captionId, wizardKind, reserved, owner, ENTRY_CALIBRATIONGRAYBALANCE,
                                        parent)
{
}

CChartOutPutPageCalibrationGrayBalance::~CChartOutPutPageCalibrationGrayBalance() = default;
