/*
 * Runs the calibration of several print heads over one calibration history. The wizard entry
 * points lead to BuildHeadCalibration, which first starts a run in each head's container, where
 * the installation allows it, and then appends the three adjustment pages with their lines in the
 * step tree. Those pages work through this controller, and their print files come from
 * WritePrintProfile, which hands over to calibrationrun. The container controllers are a separate
 * list that BindContainers rebuilds from the history; it must be called again when the history's
 * containers change.
 */
#include "profile/calibration/CalibrationHistoryCtrl.h"

#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/ModelDataParamSingleton.h"
#include "platform/StringTable.h"
#include "profile/calibration/CalibrationContainerCtrl.h"
#include "profile/calibration/CalibrationGrayBalanceCtrl.h"
#include "profile/calibration/CalibrationInklimitCtrl.h"
#include "profile/calibration/CalibrationLinearizationCtrl.h"
#include "profile/calibration/CalibrationRun.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/curves/CurvePages.h"
#include "profile/entries/EntryItem.h"
#include "wizard/WizardKind.h"
#include "wizard/ui/WizardPage.h"
#include "wizard/ui/WizardSheet.h"
#include "tintcore/ContainerEntry.h"

using namespace tintcore;

namespace {

enum : unsigned
{
    IDS_INK_LIMIT_ADJUSTMENT = 1044,
    IDS_AUTO_LINEARIZATION = 1047,
    IDS_AUTO_GRAY_BALANCE = 1049,
    IDS_AUTO_ADJUSTMENT = 1906,
    IDS_LINEARIZATION_EDITOR = 1028,
    IDS_GRAY_BALANCE_EDITOR = 1029,
};

// The one mode that BuildHeadCalibration accepts; with any other it returns before touching the
// containers or the pages.
constexpr int kModeHeads = 10;
constexpr int kEditorMode = 0;

// Also false while no settings object exists, so containers are then treated as records of earlier
// runs and stay untouched.
bool IsHeadInstallation()
{
    const CAppParamSingleton* settings = CAppParamSingleton::GetInstance();
    return settings && settings->GetFlag(CAppParamSingleton::CODE_RIP) == CAppParamSingleton::CODE_RIP_ZEP;
}

// Gives null for a null entry, another type or a history that cannot be unpacked. The type is
// tested first, so an entry of another kind is never unpacked here.
CContainerEntry* AsHistory(CProfileDataEntry* entry)
{
    auto* history = dynamic_cast<CContainerEntry*>(entry);
    return history && history->GetUsedType() == ENTRY_CALIBRATIONHISTORY && calibrationrun::Unpacked(*history)
               ? history
               : nullptr;
}

} // namespace

CCalibrationHistoryCtrl::CCalibrationHistoryCtrl()
{
    m_nClassNumber = kClassNumber;
    // Derived from the value the base constructor left in the field, so the old mask is read
    // before it is replaced.
    m_nRouteMask = calibrationrun::RouteMaskOf(m_nRouteMask);
}

CCalibrationHistoryCtrl::~CCalibrationHistoryCtrl() = default;

bool CCalibrationHistoryCtrl::InitEntry(CProfileDataEntry* entry)
{
    auto* history = dynamic_cast<CCalibrationHistoryEntry*>(entry);
    if (!history)
        return false;
    history->SetComplete(false);
    history->SetLabelString(QByteArray());
    history->SetOptionInfo(0);
    // Packs last, so that the buffer carries the three values reset above.
    history->DataToBuffer();
    return true;
}

bool CCalibrationHistoryCtrl::InitContainer(CProfileDataEntry* entry)
{
    return calibrationrun::InitContainer(*this, entry);
}

void CCalibrationHistoryCtrl::AddCalibrationPages(CWizardSheet* sheet, CWizardPageArray& pages,
                                                  CProfileDataEntry* basisEntry,
                                                  CProfileDataEntry* currentEntry, int mode)
{
    if (!IsHeadInstallation())
        return;
    // Happens before the mode is looked at, so the container controllers are rebuilt even when the
    // mode then adds no pages.
    BindContainers(m_pEntry);
    BuildHeadCalibration(sheet, pages, basisEntry, currentEntry, mode, WizardKind::Calibration);
}

void CCalibrationHistoryCtrl::AddEqualizationPages(CWizardSheet* sheet, CWizardPageArray& pages,
                                                   CProfileDataEntry* basisEntry,
                                                   CProfileDataEntry* currentEntry, int mode)
{
    // Unlike calibration, this neither tests the installation nor binds containers. Elsewhere the
    // pages are still added in mode 10, but no run is started, and GetContainerCtrl keeps giving
    // whatever was bound before.
    BuildHeadCalibration(sheet, pages, basisEntry, currentEntry, mode, WizardKind::Equalization);
}

void CCalibrationHistoryCtrl::BindContainers(CProfileDataEntry* entry)
{
    // Cleared before the entry is checked, so an unusable history leaves an empty list. Pointers
    // obtained earlier from GetContainerCtrl are dangling from here on.
    m_arrContainerCtrls.clear();
    CContainerEntry* history = AsHistory(entry);
    if (!history)
        return;
    CEntryItem items;
    // The history holds its basis and the containers.
    for (int i = 0; i + 1 < history->GetEntryCount(); ++i) {
        // With four entries, one of them the basis, the loop asks for containers 0 to 2. Writing
        // the bound as i + 1 also makes an empty history run no pass.
        CProfileDataEntry* container = history->GetProfileDataEntry(ENTRY_CALIBRATIONCONTAINER, i);
        if (!container)
            break;
        std::unique_ptr<CProfileEntryCtrl> made(items.CreateEntryCtrl(m_pProfileCtrl, container, 0));
        auto* ctrl = dynamic_cast<CCalibrationContainerCtrl*>(made.get());
        // Stops instead of skipping, so that controller i always belongs to container i; the
        // rejected controller is freed by its unique_ptr.
        if (!ctrl)
            break;
        made.release();
        ctrl->BindChildren(container);
        m_arrContainerCtrls.emplace_back(ctrl);
    }
}

CCalibrationContainerCtrl* CCalibrationHistoryCtrl::GetContainerCtrl(int index) const
{
    return index >= 0 && index < GetContainerCtrlCount() ? m_arrContainerCtrls[size_t(index)].get() : nullptr;
}

void CCalibrationHistoryCtrl::BuildHeadCalibration(CWizardSheet* sheet, CWizardPageArray& pages,
                                                   CProfileDataEntry* basis, CProfileDataEntry* current,
                                                   int mode, int wizardKind)
{
    if (mode != kModeHeads)
        return;
    // Outside the sibling tool's installation the containers are earlier runs, whose records stay.
    if (CContainerEntry* history = IsHeadInstallation() ? AsHistory(m_pEntry) : nullptr) {
        const CProfileCondition* condition = GetCondition();
        const CModelDataParamSingleton* models = CModelDataParamSingleton::GetInstance();
        // Without a condition or the model data there are no heads: no run starts, but the history
        // is still packed and the pages are still added.
        const int heads = condition && models ? models->GetHeadCount(condition->GetModelCode()) : 0;
        // Every head gets the same basis and current measurement. A head without a container is
        // passed over: with six heads and four containers, 0 to 3 start a run and 4 and 5 do
        // nothing.
        for (int i = 0; i < heads; ++i)
            if (auto* container = dynamic_cast<CContainerEntry*>(
                    history->GetProfileDataEntry(ENTRY_CALIBRATIONCONTAINER, i)))
                calibrationrun::StartRun(*container, basis, current, wizardKind);
        // Packed once, after the last run has started, so that the history's bytes include all the
        // containers changed above.
        history->DataToBuffer();
    }
    struct Step
    {
        // Made only to supply the entry name for the step tree; it is never bound to an entry and
        // is destroyed when the function returns.
        std::unique_ptr<CProfileEntryCtrl> namer;
        QString page;
        unsigned captionId;
        QString editor;
        unsigned editorTitleId;
    };
    // The array order is the page order in the wizard. It is a plain array because the unique_ptr
    // makes Step move-only, and a vector's initializer list would have to copy it.
    Step steps[] = {
        {std::make_unique<CCalibrationInklimitCtrl>(), QStringLiteral("CCalibrationInklimitPage"),
         IDS_INK_LIMIT_ADJUSTMENT, QString(), 0},
        {std::make_unique<CCalibrationLinearizationCtrl>(),
         QStringLiteral("CChartOutPutPageCalibrationLinearization"), IDS_AUTO_LINEARIZATION,
         QStringLiteral("CCurveEditDialogLinearization"), IDS_LINEARIZATION_EDITOR},
        {std::make_unique<CCalibrationGrayBalanceCtrl>(),
         QStringLiteral("CChartOutPutPageCalibrationGrayBalance"), IDS_AUTO_GRAY_BALANCE,
         QStringLiteral("CCurveEditDialogGrayBalance"), IDS_GRAY_BALANCE_EDITOR},
    };
    for (Step& step : steps) {
        CWizardPage* page = AppendPage(pages, step.page, step.captionId, wizardKind);
        // A page that cannot be made loses its tree lines as well, while the remaining steps still
        // follow.
        if (!page)
            continue;
        page->SetSheet(sheet);
        // The editor is given this history controller, not the step's namer, which does not
        // outlive the function.
        CCurvePages::AttachCurveEditor(page, step.editor, step.editorTitleId, this, kEditorMode);
        QString name;
        step.namer->GetEntryName(name);
        // Both lines point to the same page: first the entry's own name, then the adjustment text
        // common to the three steps.
        AddStatusStep(sheet, page, name, 1);
        AddStatusStep(sheet, page, platform::LoadString(IDS_AUTO_ADJUSTMENT), 0);
    }
}

bool CCalibrationHistoryCtrl::WriteIntermediateProfile(bool clearLabels, const QString& path,
                                                       const CProfileDataEntry* workingEntry,
                                                       const CProfileData* sourceProfile)
{
    // The working entry holds the history's bytes, whatever its class.
    if (workingEntry && workingEntry->GetUsedType() == ENTRY_CALIBRATIONHISTORY)
        return WritePrintProfile(clearLabels, path, workingEntry, 0, sourceProfile);
    // A null working entry ends up here too.
    return CProfileEntryCtrl::WriteIntermediateProfile(clearLabels, path, workingEntry, sourceProfile);
}

bool CCalibrationHistoryCtrl::WritePrintProfile(bool chart, const QString& path,
                                                const CProfileDataEntry* working, int entryType,
                                                const CProfileData* profile)
{
    return calibrationrun::WritePrintProfile(*this, chart, path, working, entryType, profile);
}
