/*
 * Runs the ink-limit step of the calibration wizards: it lists a percentage per ink, writes the
 * print files, computes limit curves from a measurement and stores them. The state between calls
 * is m_WorkEntry, a packed entry that methods copy into a local container, unpack, change, pack
 * again and copy back. RefreshRows carries limits from the entry to the list, ApplyRowsToEntry
 * carries them back, and ComputeResult replaces them with computed ones. In head mode the working
 * entry is a whole calibration history and the list is not used.
 */
#include "calibration/ui/CalibrationInklimitPage.h"

#include "calibration/CalibrationAlgorithmIF.h"
#include "calibration/CalibrationResultMessages.h"
#include "calibration/MeasureSource.h"
#include "conditions/records/InkColorData.h"
#include "conditions/records/InkSetData.h"
#include "conditions/store/ExFilter.h"
#include "foundation/controls/WaitCursor.h"
#include "foundation/propertylist/PropertyItemDecimal.h"
#include "foundation/propertylist/PropertyListCtrl.h"
#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/TWRException.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "profile/calibration/CalibrationContainerCtrl.h"
#include "profile/calibration/CalibrationHistoryCtrl.h"
#include "profile/calibration/CalibrationRun.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/ui/ProfileUiSupport.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "wizard/WizardKind.h"
#include "wizard/WizardServices.h"
#include "wizard/ui/WizardSheet.h"
#include "tintcore/ContainerEntry.h"
#include "tintcore/CurveEntries.h"
#include "tintcore/ProfileData.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <memory>

using namespace tintcore;

namespace {

enum : unsigned
{
    IDS_GUIDE = 7043,
    IDS_LIST_CAPTION = 1018, // "Ink limit"
    IDS_CANNOT_CREATE = 4009,
    IDS_NO_VALID_DATA = 5050,
    IDS_CURVES_FAILED = 6200,
    // Also the return value by which ComputeContainer tells ComputeResult that parts were missing
    // and nothing was computed.
    IDS_NO_CURVE_MEMORY = 6242,
};

// The print of this step shows the limits alone: the adjustments after it keep their defaults.
constexpr int kPrintEntryType = ENTRY_CALIBRATIONINKLIMIT;
constexpr int kFlagCount = 32;
// The ink ids computed for each head in head mode; otherwise Values::ComputedInks derives them
// from the number of dark inks.
constexpr int kHeadInks[] = {1, 2, 3, 4};

using Values = CCalibrationInklimitValues;

// The child copied into a fresh entry of its class, which must hold data, parsed; 4009 when it
// is missing or empty.
std::unique_ptr<CProfileDataEntry> UnpackedCopy(const CProfileDataEntry* child)
{
    // A null child gives a null copy, so the test below covers missing, empty and unparsable data
    // alike.
    std::unique_ptr<CProfileDataEntry> copy(child ? CProfileDataEntry::CreateCopy(*child) : nullptr);
    if (!copy || copy->GetSize() == 0 || !copy->BufferToData())
        ThrowTWRError(IDS_CANNOT_CREATE);
    return copy;
}

// The child's content replaced by the source's; the child keeps its type and is parsed.
void ReplaceChild(const CProfileDataEntry& source, CProfileDataEntry& child)
{
    // Read before the copy and set again after it, so the child can still be found under its own
    // type whatever Copy brings along. The source must be packed beforehand, or its latest changes
    // are not in the buffer that is copied.
    const int type = child.GetUsedType();
    source.Copy(&child);
    child.SetUsedType(type);
    child.BufferToData();
}

// The container's ink-limit child.
CProfileDataEntry* InklimitOf(const CContainerEntry& container)
{
    return container.GetProfileDataEntry(ENTRY_CALIBRATIONINKLIMIT, 0);
}

// The entry of the working entry's type and number in the profile's calibration history.
CProfileDataEntry* HistoryEntryLike(const CWizardProfile* profile, const CProfileDataEntry& working)
{
    const CProfileData* data = profile ? profile->GetProfileData() : nullptr;
    auto* history = data ? dynamic_cast<CCalibrationHistoryEntry*>(
                               data->GetProfileDataEntry(ROUTE_200, ENTRY_CALIBRATIONHISTORY))
                         : nullptr;
    if (!history || !history->PrepareHistory())
        return nullptr;
    // In head mode the working entry is itself a history, so its counterpart is the history and
    // not one of its children.
    if (working.GetUsedType() == ENTRY_CALIBRATIONHISTORY)
        return history;
    for (int i = 0; i < history->GetEntryCount(); ++i) {
        CProfileDataEntry* child = history->GetProfileDataEntry(i);
        // The type alone may fit several children; the option info tells them apart.
        if (child->GetUsedType() == working.GetUsedType() &&
            child->GetOptionInfo() == working.GetOptionInfo())
            return child;
    }
    return nullptr;
}

tagMeasureSource FileSource(const QString& path)
{
    tagMeasureSource source;
    source.path = path;
    return source;
}

// Empty without a catalogue, in which case the computation receives a reference source with an
// empty path.
QString ReferencePath(int chart, int index)
{
    const CWizardChartCatalogue* catalogue = CWizardServices::GetChartCatalogue();
    return catalogue ? catalogue->GetChartFileInfo(chart, 3, index) : QString();
}

} // namespace

CCalibrationInklimitPage::CCalibrationInklimitPage(unsigned captionId, int wizardKind, int reserved,
                                                   CProfileEntryCtrl* owner, QWidget* parent)
    : CListAndMeasurePage(captionId, wizardKind, reserved, owner, parent)
{
    m_strMessage = platform::LoadString(IDS_GUIDE);
    // Execute later looks up a reference file for each of the two charts: one for the new
    // measurement, the other for the basis data kept in the container.
    const Values::Charts charts = Values::ChartsFor(InstallCode(), IsHiFiInkSetA(), IsHiFiInkSetB());
    m_nChartKind = charts.measured;
    m_nSecondChartKind = charts.basis;
}

CCalibrationInklimitPage::~CCalibrationInklimitPage() = default;

// Tells which kind of entry m_WorkEntry holds: a calibration history when true, a single
// calibration container when false. Methods that unpack it must ask this first, since the two are
// parsed by different classes.
bool CCalibrationInklimitPage::IsHeadMode() const
{
    return InstallCode() == CAppParamSingleton::CODE_RIP_ZEP && m_nWizardKind == WizardKind::Calibration;
}

// ---- Rows ----

void CCalibrationInklimitPage::BuildRows()
{
    m_InkList.Clear();
    const CProfileEntryCtrl* owner = GetEntryCtrl();
    const CProfileCondition* condition = owner ? owner->GetCondition() : nullptr;
    // For an EX001 target only the first ink of id 1 and of id 2 get rows, as they get curves.
    CExFilterEx001 filter;
    filter.SetLimits(1, 1);
    const bool ex001 = owner && owner->IsEx001Target();
    for (int i = 0; condition && i < condition->GetInkCount(); ++i) {
        int inkId = 0;
        QString name;
        CProfileCondition::COLORREF color = 0;
        int value = 0;
        if (!condition->GetInk(i, inkId, name, color, value))
            continue;
        if ((ex001 && filter.IsOverLimit(inkId)) || !CInkLimitValues::HasRow(inkId))
            continue;
        // The colour value has red in its lowest byte: 0x00336699 gives red 0x99, green 0x66 and
        // blue 0x33.
        m_InkList.Add(inkId, QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF)),
                      name);
    }
    m_nRowCount = m_InkList.GetCount();
}

// The ink id becomes the item's key, by which ReadRows and ShowRows tie a row to its ink. The row
// indexes the ink list without a check, so it must lie below m_nRowCount.
CPropertyItem* CCalibrationInklimitPage::CreateRowItem(int row, const QColor& color)
{
    auto* item = new CPropertyItemDecimal(m_InkList.inkIds[size_t(row)]);
    item->SetLabel(m_InkList.names[size_t(row)]);
    item->m_crBack = color;
    item->SetUnit(QStringLiteral("%"));
    item->m_fMax = 100;
    item->m_fMin = 0;
    item->m_fStep = 1;
    item->m_nDecimals = 3;
    // Stands until RefreshRows puts in the limit from the working entry.
    item->SetValue(100);
    return item;
}

// Items that are not decimal items are passed over, so the result can be shorter than the list and
// its positions need not match the list's.
std::vector<Values::Row> CCalibrationInklimitPage::ReadRows() const
{
    std::vector<Values::Row> rows;
    for (int i = 0; i < m_pList->GetCount(); ++i)
        if (const auto* item = dynamic_cast<const CPropertyItemDecimal*>(m_pList->GetItemDataPtr(i)))
            rows.push_back({item->m_nKey, item->GetValue()});
    return rows;
}

// Rows are matched by ink id and not by position; a row with no item in the list is ignored.
void CCalibrationInklimitPage::ShowRows(const std::vector<Values::Row>& rows)
{
    for (const Values::Row& row : rows)
        if (auto* item = dynamic_cast<CPropertyItemDecimal*>(m_pList->FindItem(row.nInkID)))
            item->SetValue(float(row.fValue));
    m_pList->viewport()->update();
}

bool CCalibrationInklimitPage::OnInitDialog()
{
    CListAndMeasurePage::OnInitDialog();
    if (auto* caption = qobject_cast<QLabel*>(GetDlgItem(IDC_LIST_CAPTION)))
        caption->setText(platform::LoadString(IDS_LIST_CAPTION));
    // No difference methods here.
    GetDlgItem(IDC_METHOD_CAPTION)->hide();
    m_pMethod->hide();
    QWidget* chart = GetDlgItem(IDC_CHART_PRINT);
    QWidget* measure = GetDlgItem(IDC_MEASURE);
    QWidget* test = GetDlgItem(IDC_TEST_PRINT);
    // A wizard kind named in neither branch leaves the three buttons as the base class set them.
    if (m_nWizardKind == WizardKind::Edit) {
        chart->show();
        measure->show();
        test->hide();
    } else if (m_nWizardKind == WizardKind::Calibration || m_nWizardKind == WizardKind::Equalization) {
        chart->show();
        measure->show();
        // This is wider than IsHeadMode: an equalization under this install code hides the list
        // too, yet still works on a single container.
        const bool heads = InstallCode() == CAppParamSingleton::CODE_RIP_ZEP;
        test->setVisible(!heads);
        m_pList->setVisible(!heads);
        GetDlgItem(IDC_LIST_CAPTION)->setVisible(!heads);
    }
    return true;
}

// ---- Entries ----

bool CCalibrationInklimitPage::LoadEntry()
{
    CListAndMeasurePage::LoadEntry();
    RefreshRows();
    return true;
}

// Unlike ApplyRowsToEntry, which returns quietly, this throws when the working entry is empty.
void CCalibrationInklimitPage::RefreshRows()
{
    if (IsHeadMode())
        return;
    CWaitCursor wait;
    if (m_WorkEntry.GetSize() == 0)
        ThrowTWRError(IDS_CANNOT_CREATE);
    CCalibrationContainerEntry container;
    m_WorkEntry.Copy(&container);
    if (!container.BufferToData())
        ThrowTWRError(IDS_CANNOT_CREATE);
    // Only local copies are parsed, so filling the list does not alter m_WorkEntry.
    const std::unique_ptr<CProfileDataEntry> local = UnpackedCopy(InklimitOf(container));
    const auto* curves = dynamic_cast<CProfileCurveEntry*>(local.get());
    if (!curves)
        ThrowTWRError(IDS_CANNOT_CREATE);
    // The rows now in the list tell Load which ink ids to look up; ShowRows then writes the values
    // back to the same items.
    std::vector<Values::Row> rows = ReadRows();
    Values::Load(*curves->GetCurveData(), rows);
    ShowRows(rows);
}

// The curves in the working entry may have been recomputed, so the list has to be filled from them
// again.
void CCalibrationInklimitPage::OnMeasured()
{
    RefreshRows();
}

// Writes the listed limits into the ink-limit child of a packed container and leaves its other
// children alone. The entry itself is written only by the last statement, so an exception on the
// way leaves it as it was.
void CCalibrationInklimitPage::ApplyRowsToEntry(CProfileDataEntry* entry)
{
    if (IsHeadMode() || !entry || m_WorkEntry.GetSize() == 0)
        return;
    CCalibrationContainerEntry container;
    entry->Copy(&container);
    // A container that cannot be parsed gives a null child, which makes UnpackedCopy throw; past
    // that call the child can be dereferenced.
    CProfileDataEntry* child = container.BufferToData() ? InklimitOf(container) : nullptr;
    const std::unique_ptr<CProfileDataEntry> local = UnpackedCopy(child);
    auto* curves = dynamic_cast<CProfileCurveEntry*>(local.get());
    if (!curves)
        ThrowTWRError(IDS_CANNOT_CREATE);
    Values::Store(*curves->GetCurveData(), ReadRows());
    // Packed before ReplaceChild, which copies the buffer and would otherwise carry over the old
    // limits.
    local->DataToBuffer();
    if (m_pOwner)
        m_pOwner->UpdateLabelString(local.get());
    ReplaceChild(*local, *child);
    container.DataToBuffer();
    container.Copy(entry);
}

void CCalibrationInklimitPage::SelectEntry()
{
    if (IsHeadMode())
        return;
    CProfileDataEntry* entry = &m_WorkEntry;
    // An edit writes straight into the matching entry of the profile's history. Without a match
    // the pointer is null, and ApplyRowsToEntry then does nothing.
    if (m_nWizardKind == WizardKind::Edit)
        entry = HistoryEntryLike(GetOwnerProfile(), m_WorkEntry);
    ApplyRowsToEntry(entry);
}

bool CCalibrationInklimitPage::SaveEntry()
{
    // Having nothing to save counts as success.
    if (m_WorkEntry.GetSize() == 0 || !m_pOwner)
        return true;
    // StoreInto reads m_WorkEntry and not the list, so the rows must go in first. In head mode
    // this call does nothing, and the computed limits are stored as they are.
    ApplyRowsToEntry(&m_WorkEntry);
    StoreInto(m_pOwner->GetEntry());
    return true;
}

bool CCalibrationInklimitPage::SaveEntryToProfile()
{
    if (m_WorkEntry.GetSize() == 0 || !m_pOwner)
        return true;
    ApplyRowsToEntry(&m_WorkEntry);
    // The destination is the matching entry in the edited profile, where SaveEntry uses the
    // owner's own entry. If there is none the method returns false, but the rows have already
    // reached m_WorkEntry.
    CProfileDataEntry* destination = HistoryEntryLike(m_pOwner->GetEditProfileCtrl(), m_WorkEntry);
    if (!destination)
        return false;
    StoreInto(destination);
    return true;
}

// Transfers only the ink-limit children, so what other steps have stored in the destination
// survives. The destination must be of the same kind as the working entry, a container or in head
// mode a history; a null, mismatched or unparsable one throws.
void CCalibrationInklimitPage::StoreInto(CProfileDataEntry* destination)
{
    auto* target = dynamic_cast<CContainerEntry*>(destination);
    if (!IsHeadMode()) {
        CCalibrationContainerEntry working;
        m_WorkEntry.Copy(&working);
        if (!working.BufferToData() || !target || target->GetUsedType() != ENTRY_CALIBRATIONCONTAINER ||
            !calibrationrun::Unpacked(*target))
            ThrowTWRError(IDS_NO_VALID_DATA);
        const CProfileDataEntry* from = InklimitOf(working);
        CProfileDataEntry* to = InklimitOf(*target);
        // If either side lacks the child, nothing is replaced and no error is raised.
        if (from && to)
            ReplaceChild(*from, *to);
        target->DataToBuffer();
        return;
    }
    CCalibrationHistoryEntry working;
    m_WorkEntry.Copy(&working);
    if (!working.BufferToData() || !target || target->GetUsedType() != ENTRY_CALIBRATIONHISTORY ||
        !calibrationrun::Unpacked(*target))
        ThrowTWRError(IDS_NO_VALID_DATA);
    // Child 0 is left out, and the shorter history sets the end: with 5 working and 3 target
    // children, only 1 and 2 are copied.
    for (int i = 1; i < working.GetEntryCount() && i < target->GetEntryCount(); ++i) {
        const auto* from = dynamic_cast<const CContainerEntry*>(working.GetProfileDataEntry(i));
        auto* to = dynamic_cast<CContainerEntry*>(target->GetProfileDataEntry(i));
        const CProfileDataEntry* fromLimits = from ? InklimitOf(*from) : nullptr;
        CProfileDataEntry* toLimits = to ? InklimitOf(*to) : nullptr;
        if (fromLimits && toLimits)
            ReplaceChild(*fromLimits, *toLimits);
    }
    // Packed once after the loop, so that the buffer holds the replaced limits of all the heads.
    target->DataToBuffer();
}

// ---- Printing ----

bool CCalibrationInklimitPage::WritePrint(bool chart, QString& path)
{
    CProfileEntryCtrl* owner = GetEntryCtrl();
    const CProfileCtrl* profile = owner ? owner->GetProfileCtrl() : nullptr;
    const CAppParamSingleton* settings = CAppParamSingleton::GetInstance();
    if (!owner || !settings)
        return false;
    // Chart and test print use the same intermediate file, so within one work folder a later print
    // writes to the path of the earlier one.
    settings->GetPathIn(CAppParamSingleton::PATH_FILE_INTERMEDIATE_ICC,
                        profile ? profile->GetWorkFolder() : QString(), path);
    // Only the chart has a route through the history. A test print goes on to the container route
    // below and fails if the owner is no container controller.
    if (chart && IsHeadMode()) {
        auto* history = dynamic_cast<CCalibrationHistoryCtrl*>(owner);
        return history && history->WritePrintProfile(true, path, &m_WorkEntry, kPrintEntryType, nullptr);
    }
    auto* container = dynamic_cast<CCalibrationContainerCtrl*>(owner);
    if (!container)
        return false;
    // Stays null outside an edit; the container controller then gets the working entry alone.
    const CProfileData* source = nullptr;
    if (m_nWizardKind == WizardKind::Edit) {
        // The print shows every step's edits: each page stores its entry into the edited profile.
        if (CWizardSheet* sheet = GetWizardSheet())
            for (int i = 0; i < sheet->GetPageCount(); ++i)
                sheet->GetPage(i)->SaveEntryToProfile();
        // Fetched after the pages have saved, so that the source holds their edits.
        const CWizardProfile* edited = owner->GetEditProfileCtrl();
        source = edited ? edited->GetProfileData() : nullptr;
    }
    return container->WritePrintProfile(chart, path, &m_WorkEntry, kPrintEntryType, source);
}

bool CCalibrationInklimitPage::GetChartImagePath(QString& path)
{
    return WritePrint(true, path);
}

bool CCalibrationInklimitPage::GetTestPrintImagePath(QString& path)
{
    return WritePrint(false, path);
}

// ---- Computing ----

int CCalibrationInklimitPage::DarkInkCount() const
{
    const CProfileEntryCtrl* owner = GetEntryCtrl();
    const CProfileCondition* condition = owner ? owner->GetCondition() : nullptr;
    const CInkSetData* inkSet = condition ? condition->GetInkSetRecord() : nullptr;
    int count = 0;
    // Light inks and positions without a colour record are not counted: four dark and two light
    // inks give 4. Without a condition or an ink set the result is 0.
    for (int i = 0; inkSet && i < condition->GetInkCount(); ++i)
        if (const CInkColorData* ink = inkSet->GetInkColor(i); ink && !ink->m_bLight)
            ++count;
    return count;
}

// The curves are both input and output: the caller passes in copies of the present limits and
// finds the computed ones in their place.
std::uint32_t CCalibrationInklimitPage::Execute(const tagMeasureSource& measured,
                                                const tagMeasureSource& basis, CCurveData& curves) const
{
    // The new measurement is compared with the chart variant in use, the basis data with index 0
    // of its own chart.
    const tagMeasureSource reference = FileSource(ReferencePath(m_nChartKind, m_nChartVariant));
    const tagMeasureSource basisReference = FileSource(ReferencePath(m_nSecondChartKind, 0));
    const std::vector<int> flags(kFlagCount, 0);
    return CCalibrationAlgorithmIF().ExecuteCalibrationInkLimit(&measured, &reference, &basis,
                                                                &basisReference, &curves, flags.data());
}

// Computes the limits of the given inks in one container and returns a message id. The container
// must already be unpacked, and the caller has to pack it afterwards. Its ink-limit child is
// touched only after a successful computation, so neither an early return nor an exception leaves
// half-written curves.
unsigned CCalibrationInklimitPage::ComputeContainer(CContainerEntry& container,
                                                    const tagMeasureSource& measured,
                                                    const std::vector<int>& inks)
{
    CProfileDataEntry* child = InklimitOf(container);
    const CProfileDataEntry* basis = container.GetProfileDataEntry(ENTRY_CALIBRATIONBASIS, 0);
    if (!child || !basis || child->GetSize() == 0)
        return IDS_NO_CURVE_MEMORY;
    CCalibrationInklimitEntry local;
    child->Copy(&local);
    local.SetUsedType(ENTRY_CALIBRATIONINKLIMIT);
    if (!local.BufferToData())
        return IDS_NO_CURVE_MEMORY;
    // The computation works on copies of the whole limits of the computed inks.
    CCurveData curves;
    curves.SetUsedType(CURVE_16BIT);
    // Grows in step with the curves, so that an index names the same ink in both. An ink without a
    // whole limit enters neither: with inks 1 to 4 and no limit for 3, index 2 is ink 4. The
    // pointers lead into the local entry, which must stay parsed until the results are copied
    // back.
    std::vector<CCurveDataEntry*> limits;
    for (const int ink : inks)
        if (CCurveDataEntry* limit = local.GetCurveData()->FindInkIDEntryonSize(ink, Values::kWholeLimit)) {
            CCurveDataEntry* copy = CCurveDataEntry::CreateCurveDataEntry(limit->GetDataType());
            limit->Copy(copy);
            curves.AddTail(copy);
            limits.push_back(limit);
        }
    const std::uint32_t result = Execute(measured, EntryMeasureSource(*basis), curves);
    const unsigned message = calibration::CalibrationStepMessage(result);
    // Zero means failure here, not success: the user is shown the reason if there is one, and the
    // exception ends the step. A normal return is therefore never 0.
    if (message == 0) {
        if (const unsigned shown = calibration::ResultMessageId(result, false))
            platform::MessageBoxId(this, shown, platform::MB_OK);
        ThrowTWRError(IDS_CURVES_FAILED);
    }
    // Brings the results back by index into the parsed curves of the local entry; limits that were
    // not computed keep their values.
    for (size_t i = 0; i < limits.size(); ++i)
        curves.GetAt(int(i))->Copy(limits[i]);
    // Without this the buffer handed to ReplaceChild would still hold the old limits.
    local.DataToBuffer();
    ReplaceChild(local, *child);
    child->SetComplete(true);
    return message;
}

// Computes from the measurement file into a local copy of the working entry and writes that back
// at the end. In head mode this is done for one head after another with that head's share of the
// patches.
unsigned CCalibrationInklimitPage::ComputeResult()
{
    const tagMeasureSource measured = FileSource(MeasureResultPath());
    unsigned message = 0;
    if (!IsHeadMode()) {
        CCalibrationContainerEntry container;
        m_WorkEntry.Copy(&container);
        if (!container.BufferToData())
            return IDS_NO_CURVE_MEMORY;
        message = ComputeContainer(container, measured, Values::ComputedInks(DarkInkCount()));
        // Returns before the write-back, so the working entry keeps its former limits and is not
        // marked completed.
        if (message == IDS_NO_CURVE_MEMORY)
            return message;
        container.DataToBuffer();
        container.Copy(&m_WorkEntry);
        SetCompleted(1);
        return message;
    }
    CCalibrationHistoryEntry history;
    m_WorkEntry.Copy(&history);
    if (!history.BufferToData())
        return IDS_NO_CURVE_MEMORY;
    const CWizardProfile* profile = GetOwnerProfile();
    const std::vector<int> inks(std::begin(kHeadInks), std::end(kHeadInks));
    // Without a profile the head number is passed as 0.
    for (const int i :
         Values::HeadChildren(history.GetEntryCount(), profile ? profile->GetHeadNumber() : 0)) {
        auto* container = dynamic_cast<CContainerEntry*>(history.GetProfileDataEntry(i));
        const Values::PatchRange range = Values::HeadPatches(i);
        // Each head gets a buffer of its own, which receives its range of patches from the common
        // measurement and then stands in for a measurement file.
        tagMeasureSource head = MemoryMeasureSource(QByteArray(256, '\0'));
        // A head whose parts are missing ends the round; the heads done so far are kept.
        const unsigned done = container && CCalibrationAlgorithmIF::ExtractMeasurePatches(
                                               range.first, range.last, &head, &measured)
                                  ? ComputeContainer(*container, head, inks)
                                  : IDS_NO_CURVE_MEMORY;
        // A warning of one head is not hidden by a later head's success.
        message = Values::WorseMessage(message, done);
        // Other messages let the round go on to the next head.
        if (done == IDS_NO_CURVE_MEMORY)
            break;
    }
    // Also reached after a round that broke off. An exception from ComputeContainer skips it, so
    // in that case the results of earlier heads are lost with the local history.
    history.DataToBuffer();
    history.Copy(&m_WorkEntry);
    // The message is still 0 when there was no head to compute, and the step is then not marked
    // completed.
    if (message != 0 && message != IDS_NO_CURVE_MEMORY)
        SetCompleted(1);
    return message;
}
