/*
 * Controls a calibration container entry: it binds a controller to each child entry, labels the
 * container, and assembles the pages for editing, calibration and equalization. InitEntry has to
 * come first, since it fills the child table that the wizard builders use. A calibration or
 * equalization run starts by giving the basis and current measurements to the container, then
 * computes color differences, packs the container into its buffer and only then creates the pages.
 * Each adjustment becomes a multi-page step that pairs the adjustment page with a color-difference
 * page.
 */
#include "profile/calibration/CalibrationContainerCtrl.h"

#include "platform/Ansi.h"
#include "platform/StringTable.h"
#include "profile/calibration/CalibrationInfoCtrl.h"
#include "profile/calibration/CalibrationRun.h"
#include "profile/curves/CurvePages.h"
#include "profile/curves/CurveRecords.h"
#include "profile/entries/EntryItem.h"
#include "wizard/WizardKind.h"
#include "wizard/ui/WizardPage.h"
#include "wizard/ui/WizardSheet.h"
#include "wizard/ui/WizardMultiPage.h"
#include "tintcore/ContainerEntry.h"
#include "tintcore/Entries.h"

using namespace tintcore;

namespace {

enum : unsigned
{
    IDS_CALIBRATION = 7132,
    IDS_LABEL_SEPARATOR = 1100,
    IDS_INK_LIMIT_ADJUSTMENT = 1044,
    IDS_AUTO_LINEARIZATION = 1047,
    IDS_AUTO_GRAY_BALANCE = 1049,
    IDS_CONFIRM_DELTA_E = 1908,
    IDS_INPUT_COMMENTS = 1910,
    IDS_AUTO_ADJUSTMENT = 1906,
    IDS_LINEARIZATION_EDITOR = 1028,
    IDS_GRAY_BALANCE_EDITOR = 1029,
    IDS_GUIDE_HUE = 7043,
    IDS_GUIDE_LINEARIZATION = 7044,
    IDS_GUIDE_GRAY_BALANCE = 7045,
};

// The calibration wizards' editors run in mode 0.
constexpr int kEditorMode = 0;
constexpr int kModeAdvanced = 2;

// AppendPage creates pages from these class names, so each string must match the name the page is
// known by.
const QString kInklimitPage = QStringLiteral("CCalibrationInklimitPage");
const QString kLinearizationPage = QStringLiteral("CChartOutPutPageCalibrationLinearization");
const QString kGrayBalancePage = QStringLiteral("CChartOutPutPageCalibrationGrayBalance");
const QString kDeltaEPage = QStringLiteral("CDisplayDeltaEPage");
const QString kNamePage = QStringLiteral("CCalibrationNamePage");
const QString kLinearizationEditor = QStringLiteral("CCurveEditDialogLinearization");
const QString kGrayBalanceEditor = QStringLiteral("CCurveEditDialogGrayBalance");

bool IsCalibrationContainer(const CProfileDataEntry* entry)
{
    // Both the type number and the C++ class are tested, which is what allows BoundContainer and
    // UpdateLabelString to use static_cast afterwards.
    return entry && entry->GetUsedType() == ENTRY_CALIBRATIONCONTAINER &&
           dynamic_cast<const CContainerEntry*>(entry) != nullptr;
}

// A page made in the hosting sheet, completed.
void Dress(CWizardPage* page, CWizardSheet* sheet)
{
    // A null page is let through, so the result of AppendPage can be passed in directly.
    if (!page)
        return;
    page->SetSheet(sheet);
    page->SetCompleted(1);
}

} // namespace

CCalibrationContainerCtrl::CCalibrationContainerCtrl()
{
    m_nClassNumber = kClassNumber;
    m_nRouteMask = calibrationrun::RouteMaskOf(m_nRouteMask);
}

CCalibrationContainerCtrl::~CCalibrationContainerCtrl() = default;

bool CCalibrationContainerCtrl::InitEntry(CProfileDataEntry* entry)
{
    if (!InitContainer(entry))
        return false;
    // The children are bound only once the container has been initialized; if that fails, the
    // earlier bindings stay.
    BindChildren(entry);
    return true;
}

bool CCalibrationContainerCtrl::InitContainer(CProfileDataEntry* entry)
{
    return calibrationrun::InitContainer(*this, entry);
}

void CCalibrationContainerCtrl::BindChildren(CProfileDataEntry* entry)
{
    // The old controllers are destroyed and all indexes set to -1 first, so an entry that is no
    // container or cannot be unpacked leaves nothing stale. Pointers obtained earlier from
    // FindChildCtrl become invalid here.
    m_arrChildCtrls.clear();
    std::fill(std::begin(m_nChildIndex), std::end(m_nChildIndex), -1);
    auto* container = dynamic_cast<CContainerEntry*>(entry);
    if (!container || !calibrationrun::Unpacked(*container))
        return;
    CEntryItem items;
    for (int i = 0; i < calibrationrun::kChildCount; ++i) {
        CProfileDataEntry* child = container->GetProfileDataEntry(calibrationrun::kChildTypes[i], 0);
        std::unique_ptr<CProfileEntryCtrl> ctrl(child ? items.CreateEntryCtrl(m_pProfileCtrl, child, 0)
                                                      : nullptr);
        if (!ctrl)
            continue;
        // The index table has one place per child kind, while the controller array has no gaps. If
        // the second kind is missing, the first three places read 0, -1, 1.
        m_nChildIndex[i] = int(m_arrChildCtrls.size());
        m_arrChildCtrls.push_back(std::move(ctrl));
    }
}

CProfileEntryCtrl* CCalibrationContainerCtrl::FindChildCtrl(int classNumber) const
{
    // The first controller with that class number is returned. It stays owned by this object and
    // must not be deleted or kept across a new BindChildren.
    for (const auto& ctrl : m_arrChildCtrls)
        if (ctrl->GetClassNumber() == classNumber)
            return ctrl.get();
    return nullptr;
}

CContainerEntry* CCalibrationContainerCtrl::BoundContainer() const
{
    // Null for a missing entry, one of another type, or one that cannot be unpacked. Callers take
    // null to mean that there is no container to work on.
    if (!IsCalibrationContainer(m_pEntry) || !calibrationrun::Unpacked(*m_pEntry))
        return nullptr;
    return static_cast<CContainerEntry*>(m_pEntry);
}

void CCalibrationContainerCtrl::UpdateLabelString(CProfileDataEntry* entry)
{
    // A null argument means the bound entry. Anything that is not an unpacked calibration
    // container keeps its label.
    CProfileDataEntry* target = entry ? entry : m_pEntry;
    if (!IsCalibrationContainer(target) || !calibrationrun::Unpacked(*target))
        return;
    const tag_ContainerData& data = static_cast<CContainerEntry*>(target)->GetContainerData();
    // The label is the word for calibration, the separator, the comment and the kind in
    // parentheses: comment "A" with kind text "K" ends in "A(K)".
    CCurveRecords::SetLabel(target, platform::LoadString(IDS_CALIBRATION) +
                                        platform::LoadString(IDS_LABEL_SEPARATOR) + data.strComment + u'(' +
                                        calibrationrun::KindText(data.nKind) + u')');
}

void CCalibrationContainerCtrl::AddEditPages(CWizardSheet* sheet, CWizardPageArray& pages)
{
    CContainerEntry* container = BoundContainer();
    if (!container)
        return;
    // The two measurements are unpacked before any page is made. A missing one is skipped, and the
    // pages are still added.
    for (const int type : {ENTRY_CALIBRATIONBASIS, ENTRY_CALIBRATIONTARGET})
        if (CProfileDataEntry* child = container->GetProfileDataEntry(type, 0))
            calibrationrun::Unpacked(*child);
    container->SetComplete(true);
    Dress(AppendPage(pages, kInklimitPage, IDS_INK_LIMIT_ADJUSTMENT, WizardKind::Edit), sheet);
    CWizardPage* linearization =
        AppendPage(pages, kLinearizationPage, IDS_AUTO_LINEARIZATION, WizardKind::Edit);
    Dress(linearization, sheet);
    CCurvePages::AttachCurveEditor(linearization, kLinearizationEditor, IDS_LINEARIZATION_EDITOR, this,
                                   kEditorMode);
    CWizardPage* grayBalance = AppendPage(pages, kGrayBalancePage, IDS_AUTO_GRAY_BALANCE, WizardKind::Edit);
    Dress(grayBalance, sheet);
    CCurvePages::AttachCurveEditor(grayBalance, kGrayBalanceEditor, IDS_GRAY_BALANCE_EDITOR, this,
                                   kEditorMode);
    // The colour-difference page compares the container's basis and current measurement.
    Dress(AppendPage(pages, kDeltaEPage, IDS_CONFIRM_DELTA_E, WizardKind::Edit), sheet);
    // The child controllers are made anew now that the measurements have been unpacked; this
    // replaces those from InitEntry.
    BindChildren(container);
}

void CCalibrationContainerCtrl::AddCalibrationPages(CWizardSheet* sheet, CWizardPageArray& pages,
                                                    CProfileDataEntry* basisEntry,
                                                    CProfileDataEntry* currentEntry, int mode)
{
    // Calibration and equalization share one builder and differ only in the wizard kind, which
    // reaches StartRun and each page.
    BuildCalibrationWizard(sheet, pages, basisEntry, currentEntry, mode, WizardKind::Calibration);
}

void CCalibrationContainerCtrl::AddEqualizationPages(CWizardSheet* sheet, CWizardPageArray& pages,
                                                     CProfileDataEntry* basisEntry,
                                                     CProfileDataEntry* currentEntry, int mode)
{
    BuildCalibrationWizard(sheet, pages, basisEntry, currentEntry, mode, WizardKind::Equalization);
}

void CCalibrationContainerCtrl::FillColorDifferences(CContainerEntry& container)
{
    // The offset from ENTRY_CALIBRATIONBASIS is used as the place in the index table. This holds
    // only while kChildTypes lists consecutive type numbers beginning with that one; AppendStep
    // relies on the same order.
    const int index = m_nChildIndex[ENTRY_CALIBRATIONINFO - ENTRY_CALIBRATIONBASIS];
    auto* infoCtrl =
        index >= 0 ? dynamic_cast<CCalibrationInfoCtrl*>(m_arrChildCtrls[size_t(index)].get()) : nullptr;
    auto* info =
        dynamic_cast<CCalibrationInfoEntry*>(container.GetProfileDataEntry(ENTRY_CALIBRATIONINFO, 0));
    // Without a bound info controller or an info entry the differences are left out, and the
    // wizard is built all the same.
    if (!infoCtrl || !info)
        return;
    const CProfileDataEntry* basis = container.GetProfileDataEntry(ENTRY_CALIBRATIONBASIS, 0);
    const CProfileDataEntry* current = container.GetProfileDataEntry(ENTRY_CALIBRATIONTARGET, 0);
    const int block = int(container.GetOptionInfo());
    // Both calculations use the same basis, current measurement and block number and are given the
    // same info entry.
    infoCtrl->CalcFirstColorDifferences(basis, current, info, block);
    infoCtrl->CalcColorDifferences(basis, current, info, block);
    // The info entry is packed into its own buffer here, before BuildCalibrationWizard packs the
    // container around it.
    info->DataToBuffer();
}

void CCalibrationContainerCtrl::BuildCalibrationWizard(CWizardSheet* sheet, CWizardPageArray& pages,
                                                       CProfileDataEntry* basis, CProfileDataEntry* current,
                                                       int mode, int wizardKind)
{
    // The order matters: StartRun receives the measurements, FillColorDifferences then reads basis
    // and target back from the container, and the packing comes last so that it includes the
    // differences. Without a bound container this is skipped, but the pages below are still added.
    if (CContainerEntry* container = BoundContainer()) {
        calibrationrun::StartRun(*container, basis, current, wizardKind);
        FillColorDifferences(*container);
        // The pages read the container from its buffer.
        container->DataToBuffer();
    }
    // Mode 2 yields three steps: ink limit, linearization and gray balance. Every other value
    // yields the linearization step alone.
    if (mode == kModeAdvanced) {
        AppendStep(sheet, pages, wizardKind, ENTRY_CALIBRATIONINKLIMIT, kInklimitPage,
                   IDS_INK_LIMIT_ADJUSTMENT, QString(), 0, IDS_GUIDE_HUE);
        AppendStep(sheet, pages, wizardKind, ENTRY_CALIBRATIONLINEARIZATION, kLinearizationPage,
                   IDS_AUTO_LINEARIZATION, kLinearizationEditor, IDS_LINEARIZATION_EDITOR,
                   IDS_GUIDE_LINEARIZATION);
        AppendStep(sheet, pages, wizardKind, ENTRY_CALIBRATIONGRAYBALANCE, kGrayBalancePage,
                   IDS_AUTO_GRAY_BALANCE, kGrayBalanceEditor, IDS_GRAY_BALANCE_EDITOR,
                   IDS_GUIDE_GRAY_BALANCE);
    } else {
        // The basic run adjusts the linearization alone, under the hue step's guide.
        AppendStep(sheet, pages, wizardKind, ENTRY_CALIBRATIONLINEARIZATION, kLinearizationPage,
                   IDS_AUTO_LINEARIZATION, kLinearizationEditor, IDS_LINEARIZATION_EDITOR, IDS_GUIDE_HUE);
    }
    // The name page closes the wizard in both modes. It is added directly, not inside a multi-page
    // step.
    if (CWizardPage* name = AppendPage(pages, kNamePage, IDS_INPUT_COMMENTS, wizardKind))
        AddStatusStep(sheet, name, name->GetStepTitle(), 1);
}

void CCalibrationContainerCtrl::AppendStep(CWizardSheet* sheet, CWizardPageArray& pages, int wizardKind,
                                           int childType, const QString& pageClass, unsigned captionId,
                                           const QString& editorClass, unsigned editorTitleId,
                                           unsigned guideId)
{
    // The sub-pages are collected in a local array, so only the enclosing step reaches the
    // wizard's page list.
    CWizardPageArray subPages;
    CWizardPage* page = AppendPage(subPages, pageClass, captionId, wizardKind);
    CCurvePages::AttachCurveEditor(page, editorClass, editorTitleId, this, kEditorMode);
    AppendPage(subPages, kDeltaEPage, IDS_CONFIRM_DELTA_E, wizardKind);
    auto* step = new CWizardMultiPage(captionId, wizardKind, 0, this);
    step->SetTexts(guideId, IDS_AUTO_ADJUSTMENT);
    for (CWizardPage* sub : subPages) {
        // Each sub-page is given the sheet itself, because it does not enter the wizard's page
        // list on its own.
        sub->SetSheet(sheet);
        step->AddSubPage(sub);
    }
    QString name;
    const int index = m_nChildIndex[childType - ENTRY_CALIBRATIONBASIS];
    // If the child has no controller, the name stays empty and the step is still added.
    if (index >= 0)
        m_arrChildCtrls[size_t(index)]->GetEntryName(name);
    AddStatusStep(sheet, step, name, 1);
    AddStatusStep(sheet, step, step->GetStepTitle(), 0);
    step->SetCompleted(1);
    // Steps are appended in call order, so the sequence of calls in BuildCalibrationWizard is the
    // sequence the operator sees.
    pages.push_back(step);
}

bool CCalibrationContainerCtrl::WriteIntermediateProfile(bool clearLabels, const QString& path,
                                                         const CProfileDataEntry* workingEntry,
                                                         const CProfileData* sourceProfile)
{
    // The working entry holds the container's bytes, whatever its class.
    if (workingEntry && workingEntry->GetUsedType() == ENTRY_CALIBRATIONCONTAINER)
        return WritePrintProfile(clearLabels, path, workingEntry, 0, sourceProfile);
    // A null working entry, or one of another type, takes the base class's way of writing.
    return CProfileEntryCtrl::WriteIntermediateProfile(clearLabels, path, workingEntry, sourceProfile);
}

bool CCalibrationContainerCtrl::WritePrintProfile(bool chart, const QString& path,
                                                  const CProfileDataEntry* working, int entryType,
                                                  const CProfileData* profile)
{
    // The writing is done in calibrationrun, which gets this controller along with the unchanged
    // arguments.
    return calibrationrun::WritePrintProfile(*this, chart, path, working, entryType, profile);
}
