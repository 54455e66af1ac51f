/*
 * Compares two measurement entries, keeps the mean differences in a table by method and row, and
 * shows one method's values in the list. OnMeasured finds the entries and fills the table;
 * OnMethodChanged only reads it, so changing the method computes nothing. A new measurement enters
 * through ComputeResult, which updates the current entry and then the container held in
 * m_WorkEntry. SaveEntry and SaveEntryToProfile copy from m_WorkEntry into the owner's container
 * or the edited history. Chart and test prints share one writer, which in the edit wizard makes
 * the sheet's pages store their entries first.
 */
#include "calibration/ui/DisplayDeltaEPage.h"

#include "calibration/CalibrationAlgorithmIF.h"
#include "calibration/MeasureSource.h"
#include "foundation/controls/WaitCursor.h"
#include "foundation/params/PrintParamCtrl.h"
#include "foundation/propertylist/PropertyItemDecimal.h"
#include "foundation/propertylist/PropertyListCtrl.h"
#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/ModelDataParamSingleton.h"
#include "foundation/settings/TWRException.h"
#include "platform/Format.h"
#include "platform/StringTable.h"
#include "profile/calibration/CalibrationInfoCtrl.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/entries/ProfileEntryCtrl.h"
#include "profile/ui/ProfileUiSupport.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "wizard/WizardKind.h"
#include "wizard/ui/WizardSheet.h"
#include "tintcore/ContainerEntry.h"
#include "tintcore/ProfileData.h"

#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QStyle>
#include <algorithm>

using namespace tintcore;

namespace {

enum : unsigned
{
    IDS_STEP_TITLE = 1908,     // "Confirm delta E"
    IDS_FIRST_ROW_NAME = 3060, // "Ave. delta E", then the seven groups
    IDS_METHOD_CAPTION = 3079, // "Difference method"
    IDS_FIRST_METHOD = 3080,   // "Delta E", "Delta E94", "Delta E2000"
    IDS_GUIDE = 7042,
    IDS_ROWS_CAPTION = 7133,    // "Delta E of each color"
    IDS_HEADS_CAPTION = 7134,   // "Delta E with the target head"
    IDS_NO_VALID_DATA = 5050,   // "No valid data is found to edit curves."
    IDS_BAD_RESULT_PATH = 6202, // "Path for the measurement file is invalid."
    IDS_CANNOT_SAVE = 6211,     // "Failed to save curves."
};

// The controllers whose intermediate profile a chart print of this page takes.
constexpr int kClassHistory = 23;
constexpr int kClassContainer = 24;
constexpr int kMaxHeadRows = 8;

// Indexed by row, like the names counted from IDS_FIRST_ROW_NAME and the patch ranges in
// kRowRanges. The three orders must change together.
const QColor kRowColors[CDisplayDeltaEPage::kRowCount] = {
    QColor(255, 255, 255), QColor(0, 255, 255), QColor(255, 0, 255), QColor(255, 255, 0),
    QColor(255, 0, 0),     QColor(0, 255, 0),   QColor(0, 0, 255),   QColor(128, 128, 128)};
const QColor kHeadColor(255, 255, 255);
const QColor kTargetHeadColor(128, 128, 128);

double MeanDifference(int method, int first, int last, const tagMeasureSource& a, const tagMeasureSource& b)
{
    switch (method) {
    case 0:
        return CCalibrationAlgorithmIF::CalcAverageDeltaE(first, last, &a, &b);
    case 1:
        return CCalibrationAlgorithmIF::CalcAverageDeltaE94(first, last, &a, &b);
    default:
        return CCalibrationAlgorithmIF::CalcAverageDeltaE2000(first, last, &a, &b);
    }
}

// The container's child of that type is replaced by a copy of the source's.
void CopyChild(const CContainerEntry& source, CContainerEntry& destination, int usedType)
{
    // If either container lacks the child, nothing is copied and no child is created.
    const CProfileDataEntry* from = source.GetProfileDataEntry(usedType, 0);
    CProfileDataEntry* to = destination.GetProfileDataEntry(usedType, 0);
    if (!from || !to)
        return;
    from->Copy(to);
    // Brings the child's fields in line with its new buffer, so that packing the container
    // afterwards does not work from the old fields.
    to->BufferToData();
}

// The container model read from its buffer unless it holds it already: a model with changes
// not yet packed keeps them.
bool Unpacked(CProfileDataEntry& entry)
{
    return entry.IsParsed() || entry.BufferToData();
}

} // namespace

CDisplayDeltaEPage::CDisplayDeltaEPage(unsigned captionId, int wizardKind, int reserved,
                                       CProfileEntryCtrl* owner, QWidget* parent)
    : CListAndMeasurePage(captionId, wizardKind, reserved, owner, parent)
{
    m_strMessage = platform::LoadString(IDS_GUIDE);
    m_nChartKind = kChart;
}

CDisplayDeltaEPage::~CDisplayDeltaEPage() = default;

void CDisplayDeltaEPage::SetCompareEntries(CProfileDataEntry* basis, CProfileDataEntry* current)
{
    m_pBasisEntry = basis;
    m_pCurrentEntry = current;
}

double CDisplayDeltaEPage::GetResult(int method, int row) const
{
    // Indexes outside the table give 0.0, which a caller cannot tell from a row that was never
    // computed.
    if (method < 0 || method >= kMethodCount || row < 0 || row >= kRowCount)
        return 0.0;
    return m_adResults[method][row];
}

QString CDisplayDeltaEPage::GetStepTitle()
{
    return platform::LoadString(IDS_STEP_TITLE);
}

bool CDisplayDeltaEPage::IsHeadRows() const
{
    return InstallCode() == CAppParamSingleton::CODE_RIP_ZEP;
}

int CDisplayDeltaEPage::TargetHead() const
{
    const CWizardProfile* profile = GetOwnerProfile();
    // -1 equals no row index, so without a profile no head is drawn grey and none has its
    // difference set to 0.
    return profile ? profile->GetHeadNumber() : -1;
}

void CDisplayDeltaEPage::ClearResults()
{
    for (auto& method : m_adResults)
        std::fill(std::begin(method), std::end(method), 0.0);
}

// ---- Rows ----

void CDisplayDeltaEPage::BuildRows()
{
    m_InkList.Clear();
    auto* caption = qobject_cast<QLabel*>(GetDlgItem(IDC_LIST_CAPTION));
    if (IsHeadRows()) {
        const CProfileCtrl* profile = GetOwnerProfileCtrl();
        const CProfileCondition* condition = profile ? profile->GetCondition() : nullptr;
        const CModelDataParamSingleton* models = CModelDataParamSingleton::GetInstance();
        // The upper bound also protects m_adResults, which has eight columns: a count of 12 gives
        // 8 rows, and a negative count or a missing condition gives none.
        const int heads = condition && models
                              ? std::clamp(models->GetHeadCount(condition->GetModelCode()), 0, kMaxHeadRows)
                              : 0;
        const int target = TargetHead();
        // Named by number: the string table names six heads, a model may have eight.
        for (int i = 0; i < heads; ++i)
            m_InkList.Add(i, i == target ? kTargetHeadColor : kHeadColor,
                          platform::Format(QStringLiteral("Head %d"), {i + 1}));
        if (caption)
            caption->setText(platform::LoadString(IDS_HEADS_CAPTION));
    } else {
        for (int i = 0; i < kRowCount; ++i)
            m_InkList.Add(i, kRowColors[i], platform::LoadString(IDS_FIRST_ROW_NAME + unsigned(i)));
        if (caption)
            caption->setText(platform::LoadString(IDS_ROWS_CAPTION));
    }
    // OnMethodChanged goes through all eight possible rows and uses this count to keep the icons
    // of unused ones hidden.
    m_nRowCount = m_InkList.GetCount();
}

CPropertyItem* CDisplayDeltaEPage::CreateRowItem(int row, const QColor& color)
{
    // The row number serves as the item's id, by which OnMethodChanged finds it again.
    auto* item = new CPropertyItemDecimal(row);
    // Needs the names BuildRows has put into m_InkList, so rows must be built before items are
    // created.
    item->SetLabel(m_InkList.names[size_t(row)]);
    item->m_nDecimals = 3;
    item->m_crBack = color;
    item->SetValue(0.0f);
    return item;
}

bool CDisplayDeltaEPage::OnInitDialog()
{
    CListAndMeasurePage::OnInitDialog();
    QWidget* chart = GetDlgItem(IDC_CHART_PRINT);
    QWidget* measure = GetDlgItem(IDC_MEASURE);
    QWidget* test = GetDlgItem(IDC_TEST_PRINT);
    if (m_nWizardKind == WizardKind::Edit) {
        chart->show();
        measure->show();
        test->show();
    } else if (m_nWizardKind == WizardKind::Calibration || m_nWizardKind == WizardKind::Equalization) {
        // In a first stage the measurement was taken on the page before.
        const bool firstStage = GetEndMode() == 1;
        // The test button is hidden in both stages; chart and measure come back from the second
        // stage on. Wizard kinds not named here keep the visibility set by the base.
        chart->setVisible(!firstStage);
        measure->setVisible(!firstStage);
        test->hide();
    }
    m_pList->EnableList(false, false);
    m_pList->FitHeightToRows(kRowCount);

    if (auto* caption = qobject_cast<QLabel*>(GetDlgItem(IDC_METHOD_CAPTION))) {
        caption->setText(platform::LoadString(IDS_METHOD_CAPTION));
        caption->show();
    }
    m_pMethod->clear();
    for (int m = 0; m < kMethodCount; ++m)
        m_pMethod->addItem(platform::LoadString(IDS_FIRST_METHOD + unsigned(m)));
    const int method = CPrintParamCtrl().GetDeltaEID();
    // A stored setting outside 0 to 2 falls back to the first method, so 5 selects row 0.
    m_pMethod->setCurrentIndex(method >= 0 && method < kMethodCount ? method : 0);
    m_pMethod->show();
    ClearResults();
    return true;
}

// ---- Entries ----

bool CDisplayDeltaEPage::LoadEntry()
{
    // Without an owner (the first stages of calibration and equalization) there is nothing to copy.
    CListAndMeasurePage::LoadEntry();
    const bool firstStage =
        (m_nWizardKind == WizardKind::Calibration || m_nWizardKind == WizardKind::Equalization) &&
        GetEndMode() == 1;
    // The first stage calls OnMeasured directly because RefreshRows would drop the entries given
    // through SetCompareEntries, and without an owner they could not be found again.
    if (firstStage)
        OnMeasured();
    else
        RefreshRows();
    return true;
}

void CDisplayDeltaEPage::RefreshRows()
{
    // Both pointers are dropped so that OnMeasured looks them up in the owner's container again.
    // Without an owner they stay null and the rows show 0.
    m_pBasisEntry = nullptr;
    m_pCurrentEntry = nullptr;
    OnMeasured();
}

void CDisplayDeltaEPage::OnMeasured()
{
    CWaitCursor wait;
    // Each pointer is looked up only while null, so an entry set by the builder takes precedence
    // over the container's child.
    if ((!m_pBasisEntry || !m_pCurrentEntry) && m_pOwner) {
        auto* container = dynamic_cast<CContainerEntry*>(m_pOwner->GetEntry());
        if (container && Unpacked(*container)) {
            if (!m_pBasisEntry)
                m_pBasisEntry = container->GetProfileDataEntry(ENTRY_CALIBRATIONBASIS, 0);
            if (!m_pCurrentEntry)
                m_pCurrentEntry = container->GetProfileDataEntry(ENTRY_CALIBRATIONTARGET, 0);
        }
    }
    ClearResults();
    // The display is refreshed even with nothing to compare; otherwise old values and warning
    // icons would stay beside the cleared table.
    if (!m_pBasisEntry || !m_pCurrentEntry) {
        OnMethodChanged();
        return;
    }
    const tagMeasureSource a = EntryMeasureSource(*m_pBasisEntry);
    const tagMeasureSource b = EntryMeasureSource(*m_pCurrentEntry);
    if (!IsHeadRows()) {
        // All three methods are computed now, which lets a later change of method just read the
        // table.
        for (int m = 0; m < kMethodCount; ++m)
            for (int r = 0; r < kRowCount; ++r)
                m_adResults[m][r] = MeanDifference(m, CCalibrationInfoCtrl::kRowRanges[r][0],
                                                   CCalibrationInfoCtrl::kRowRanges[r][1], a, b);
    } else {
        // The target head may have changed since the rows were made.
        BuildRows();
        // The items take their labels and colours from the list just rebuilt, so this has to
        // follow BuildRows.
        FillRows();
        const int target = TargetHead();
        // Only column 0 is filled; the other methods keep the zeros from ClearResults. The target
        // head is the reference row and gets 0 without a calculation.
        for (int i = 0; i < m_nRowCount; ++i)
            m_adResults[0][i] = i == target ? 0.0 : CCalibrationAlgorithmIF::CalcBlockDeltaE(i, &a, &b);
    }
    OnMethodChanged();
}

void CDisplayDeltaEPage::OnMethodChanged()
{
    // An empty method box reports -1, which becomes 0 here and keeps the table index valid.
    const int method = std::clamp(m_pMethod->currentIndex(), 0, kMethodCount - 1);
    const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize);
    const QPixmap warning = style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(iconSize, iconSize);
    for (int r = 0; r < kRowCount; ++r) {
        const double value = m_adResults[method][r];
        if (auto* item = dynamic_cast<CPropertyItemDecimal*>(m_pList->FindItem(r)))
            item->SetValue(float(value));
        if (QLabel* picture = GetWarningPicture(r)) {
            picture->setPixmap(warning);
            // The limit is exclusive and is tested on the unrounded value: 6.0 shows no icon,
            // while 6.0004 does, although three decimals display it as 6.000.
            picture->setVisible(r < m_nRowCount && value > kWarningLimit);
        }
    }
    m_pList->viewport()->update();
    update();
}

unsigned CDisplayDeltaEPage::ComputeResult()
{
    // Failure comes in two forms: an unreadable file is returned as a message id, a missing
    // current entry is thrown. 0 means success.
    QFile result(MeasureResultPath());
    if (!result.open(QIODevice::ReadOnly))
        return IDS_BAD_RESULT_PATH;
    if (!m_pCurrentEntry)
        ThrowTWRError(IDS_CANNOT_SAVE);
    // When OnMeasured took this entry from the owner's container, the measurement goes straight
    // into that child, before SaveEntry is called. Unpacked is what keeps such a change from being
    // overwritten by a second read of the buffer.
    SetStampedMeasurement(*m_pCurrentEntry, result.readAll());
    SetCompleted(1);
    UpdateWorkingContainer();
    return 0;
}

void CDisplayDeltaEPage::UpdateWorkingContainer()
{
    // The work is done on a local copy that reaches m_WorkEntry only in the last step, so a throw
    // on the way leaves the working entry as it was.
    CCalibrationContainerEntry container;
    m_WorkEntry.Copy(&container);
    if (!container.BufferToData())
        ThrowTWRError(IDS_CANNOT_SAVE);
    // The differences are computed from the two compared entries, not from the container's own
    // children, so they already reflect the new measurement although the child is replaced further
    // down.
    if (CProfileDataEntry* info = container.GetProfileDataEntry(ENTRY_CALIBRATIONINFO, 0)) {
        // The container's number chooses the head's block in the sibling tool's installation.
        CCalibrationInfoCtrl().CalcColorDifferences(m_pBasisEntry, m_pCurrentEntry, info,
                                                    int(container.GetOptionInfo()));
        info->DataToBuffer();
    }
    if (CProfileDataEntry* current = container.GetProfileDataEntry(ENTRY_CALIBRATIONTARGET, 0)) {
        m_pCurrentEntry->Copy(current);
        current->DataToBuffer();
    }
    // Packing runs from the inside out: the children first, then the container, then the copy into
    // m_WorkEntry.
    container.DataToBuffer();
    container.Copy(&m_WorkEntry);
}

bool CDisplayDeltaEPage::SaveEntry()
{
    // An empty working entry or a page without an owner has nothing to store and counts as
    // success, so leaving the page is not held up.
    if (m_WorkEntry.GetSize() == 0 || !m_pOwner)
        return true;
    StoreInto(m_pOwner->GetEntry());
    return true;
}

bool CDisplayDeltaEPage::SaveEntryToProfile()
{
    if (m_WorkEntry.GetSize() == 0 || !m_pOwner)
        return true;
    const CWizardProfile* edited = m_pOwner->GetEditProfileCtrl();
    const CProfileData* data = edited ? edited->GetProfileData() : nullptr;
    auto* history = data ? dynamic_cast<CCalibrationHistoryEntry*>(
                               data->GetProfileDataEntryFromList(ENTRY_CALIBRATIONHISTORY))
                         : nullptr;
    // The history has to be prepared before its children are counted and read below.
    if (!history || !history->PrepareHistory())
        return false;
    for (int i = 0; i < history->GetEntryCount(); ++i) {
        CProfileDataEntry* child = history->GetProfileDataEntry(i);
        // Both the type and the number must agree, since a history can hold several containers.
        // The first match is written and ends the search; without one the history gains no new
        // container.
        if (child->GetUsedType() == ENTRY_CALIBRATIONCONTAINER &&
            child->GetOptionInfo() == m_WorkEntry.GetOptionInfo()) {
            StoreInto(child);
            return true;
        }
    }
    return false;
}

void CDisplayDeltaEPage::StoreInto(CProfileDataEntry* destination)
{
    CCalibrationContainerEntry working;
    m_WorkEntry.Copy(&working);
    auto* container = dynamic_cast<CCalibrationContainerEntry*>(destination);
    // All three conditions are checked before the first child is copied. The null test stands
    // before Unpacked, which takes a reference.
    if (!working.BufferToData() || !container || !Unpacked(*container))
        ThrowTWRError(IDS_NO_VALID_DATA);
    // Only these two children are replaced; the destination keeps its others, the basis
    // measurement among them.
    CopyChild(working, *container, ENTRY_CALIBRATIONINFO);
    CopyChild(working, *container, ENTRY_CALIBRATIONTARGET);
    // The time is that of storing, in seconds since the epoch. An edit-wizard print stores as
    // well, through SaveEntryToProfile, and so renews it.
    container->GetContainerData().tmTime = QDateTime::currentSecsSinceEpoch();
    container->DataToBuffer();
}

// ---- Printing ----

bool CDisplayDeltaEPage::WritePrintProfile(bool chart, QString& path)
{
    CProfileEntryCtrl* owner = GetEntryCtrl();
    const int number = owner ? owner->GetClassNumber() : 0;
    const CProfileCtrl* profile = owner ? owner->GetProfileCtrl() : nullptr;
    const CAppParamSingleton* settings = CAppParamSingleton::GetInstance();
    // A missing owner gives number 0 and fails this test, so owner can be used without a further
    // check below.
    if ((number != kClassContainer && number != kClassHistory) || !settings)
        return false;
    settings->GetPathIn(CAppParamSingleton::PATH_FILE_INTERMEDIATE_ICC,
                        profile ? profile->GetWorkFolder() : QString(), path);
    const CProfileData* source = nullptr;
    if (m_nWizardKind == WizardKind::Edit) {
        // The print shows every step's edits: each page stores its entry into the edited profile.
        if (CWizardSheet* sheet = GetWizardSheet())
            for (int i = 0; i < sheet->GetPageCount(); ++i)
                sheet->GetPage(i)->SaveEntryToProfile();
        // Read after the pages have stored their entries, so the print has their edits. In other
        // wizards source stays null and the working entry is passed without an edited profile.
        const CWizardProfile* edited = owner->GetEditProfileCtrl();
        source = edited ? edited->GetProfileData() : nullptr;
    }
    return owner->WriteIntermediateProfile(chart, path, &m_WorkEntry, source);
}

bool CDisplayDeltaEPage::GetChartImagePath(QString& path)
{
    return WritePrintProfile(true, path);
}

bool CDisplayDeltaEPage::GetTestPrintImagePath(QString& path)
{
    return WritePrintProfile(false, path);
}
