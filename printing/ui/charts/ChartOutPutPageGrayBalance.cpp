/*
 * Turns a measured gray-balance chart into gray-balance curves and leads the operator through
 * repeated feedback rounds. The base page fills the chart and option combos and keeps the chosen
 * chart, the option pair and the feedback count; the KT page adds saving, printing and the
 * computation. A finished measurement reads the options, computes the curves into a local entry,
 * copies them to the working entry and then moves count, chart and defaults on to the next round.
 * OnInitDialog has to run first, because it fills the combos that the later steps read.
 */
#include "printing/ui/charts/ChartOutPutPageGrayBalance.h"

#include "foundation/settings/AppParamSingleton.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "printing/charts/ChartFileDataSingleton.h"
#include "printing/charts/ChartPageRules.h"
#include "profile/curves/GrayBalanceCtrl.h"
#include "profile/ui/EnterKeyFilter.h"
#include "wizard/WizardKind.h"
#include "wizard/ui/WizardSheet.h"
#include "tintcore/CurveEntries.h"
#include "tintcore/ProfileData.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using namespace tintcore;

namespace {

enum : unsigned
{
    IDS_GUIDE_CREATION = 7010,
    IDS_GUIDE_EDIT = 7014,
    IDS_STEP_TITLE = 1906,
    IDS_CONFIRM_CHART = 4029,
    IDS_CURVES_ADJUSTED = 6282,
};

// The controls shown with FLG_GRAY_SHOW_OPTION.
constexpr unsigned kGrayControls[] = {
    CChartOutPutPage::IDC_SOLID_GRAY_LABEL,  CChartOutPutPage::IDC_SOLID_GRAY,
    CChartOutPutPage::IDC_GRAY_LABEL,        CChartOutPutPage::IDC_GRAY_CHOICE,
    CChartOutPutPage::IDC_MEASURE_FRAME,     CChartOutPutPage::IDC_CHART_CHOICE,
    CChartOutPutPage::IDC_DESCRIPTION_LABEL, CChartOutPutPage::IDC_DESCRIPTION,
    CChartOutPutPage::IDC_CHART_FRAME,
};

void SelectByData(QComboBox* combo, unsigned stringId)
{
    // An id that is not among the items makes findData return -1, which leaves the combo without a
    // selection.
    if (combo)
        combo->setCurrentIndex(combo->findData(stringId));
}

unsigned SelectedData(const QComboBox* combo)
{
    // 0 means no combo or no selection. It equals none of the four option string ids, so
    // TakeChoice then keeps the option's old value.
    return combo && combo->currentIndex() >= 0 ? combo->currentData().toUInt() : 0;
}

} // namespace

// ---- CChartOutPutPageGrayBalance ----

CChartOutPutPageGrayBalance::CChartOutPutPageGrayBalance(unsigned captionId, int wizardKind, int reserved,
                                                         CProfileEntryCtrl* owner, QWidget* parent)
    : CChartOutPutPage(captionId, wizardKind, reserved, owner, parent), m_options(2, 0)
{
    m_nChartKind = chartpages::GrayBalanceChart(InstallCode());
    // The activated signal comes from the operator's own choice and not from setCurrentIndex, so
    // filling the combos or selecting defaults in code runs none of these three handlers.
    connect(Combo(IDC_CHART_CHOICE), &QComboBox::activated, this,
            [this] { RunCommand([this] { OnChartChoice(); }); });
    connect(Combo(IDC_SOLID_GRAY), &QComboBox::activated, this,
            [this] { RunCommand([this] { OnSolidGrayChoice(); }); });
    connect(Combo(IDC_GRAY_CHOICE), &QComboBox::activated, this,
            [this] { RunCommand([this] { OnGrayChoice(); }); });
}

CChartOutPutPageGrayBalance::~CChartOutPutPageGrayBalance() = default;

QComboBox* CChartOutPutPageGrayBalance::Combo(unsigned id) const
{
    return qobject_cast<QComboBox*>(GetDlgItem(id));
}

QString CChartOutPutPageGrayBalance::GetStepTitle()
{
    return platform::LoadString(IDS_STEP_TITLE);
}

bool CChartOutPutPageGrayBalance::DoDataExchange(bool bSaveAndValidate)
{
    return CChartOutPutPage::DoDataExchange(bSaveAndValidate);
}

bool CChartOutPutPageGrayBalance::OnInitDialog()
{
    CChartOutPutPage::OnInitDialog();
    const CProfileDataEntry* ownerEntry = m_pOwner ? m_pOwner->GetEntry() : nullptr;
    const auto* gray = dynamic_cast<const CGrayBalanceEntry*>(ownerEntry);
    // An owner without a gray-balance entry counts as a stored word of 0.
    const long stored = gray ? gray->GetOptionInfoLW() : 0;
    m_nChartVariant = chartpages::InitialGrayChartIndex(int(stored), ownerEntry && ownerEntry->IsComplete());
    m_nFeedbackCount = chartpages::InitialFeedbackCount(stored);

    QComboBox* charts = Combo(IDC_CHART_CHOICE);
    charts->clear();
    // The names of set 5 also where the sibling tool's set 37 is printed.
    if (const CChartFileDataSingleton* store = Charts())
        for (int i = 0; i < store->GetDefinitionCount(chartpages::kGrayBalanceListSet); ++i)
            charts->addItem(store->GetChartFileInfo(chartpages::kGrayBalanceListSet,
                                                    CChartFileDataSingleton::INFO_NAME, i),
                            i);
    // The stored index can lie past the end of the list: with two charts listed, index 2 selects
    // nothing. The same happens with an empty list when there is no chart store.
    charts->setCurrentIndex(m_nChartVariant < charts->count() ? m_nChartVariant : -1);
    ShowChosenChart();

    QComboBox* solid = Combo(IDC_SOLID_GRAY);
    solid->clear();
    // The string id goes in as item data, so a choice is recognized by its id and not by its
    // translated text or its position.
    for (const unsigned id : {unsigned(IDS_HIGH_DENSITY), unsigned(IDS_SMOOTH_TONE)})
        solid->addItem(platform::LoadString(id), id);
    QComboBox* grayChoice = Combo(IDC_GRAY_CHOICE);
    grayChoice->clear();
    for (const unsigned id : {unsigned(IDS_PAPER), unsigned(IDS_NEUTRAL)})
        grayChoice->addItem(platform::LoadString(id), id);
    // Only possible once both option combos are filled, since the defaults are looked up by item
    // data.
    SelectDefaults();

    // Hidden combos still hold their default selection, so a measurement finds valid options even
    // when the operator never sees the controls.
    const bool shown = SettingsFlag(CAppParamSingleton::FLG_GRAY_SHOW_OPTION) > 0;
    for (const unsigned id : kGrayControls)
        ShowControl(id, shown);
    return true;
}

void CChartOutPutPageGrayBalance::SelectDefaults()
{
    const chartpages::GrayDefaults defaults = chartpages::GrayDefaultsOf(m_nFeedbackCount);
    SelectByData(Combo(IDC_GRAY_CHOICE), defaults.gray == 0 ? IDS_PAPER : IDS_NEUTRAL);
    SelectByData(Combo(IDC_SOLID_GRAY), defaults.solid == 0 ? IDS_HIGH_DENSITY : IDS_SMOOTH_TONE);
    // Set directly, because selecting in code does not run the choice handlers. The order is solid
    // gray first: defaults of solid 0 and gray 1 select high density and neutral and give {0, 1}.
    m_options = {defaults.solid, defaults.gray};
}

void CChartOutPutPageGrayBalance::ShowChosenChart()
{
    const CChartFileDataSingleton* store = Charts();
    // Without a selection the index is -1, and the description is cleared instead of keeping the
    // text of the chart shown before.
    const int index = Combo(IDC_CHART_CHOICE)->currentIndex();
    const QString text = store && index >= 0
                             ? store->GetChartFileInfo(chartpages::kGrayBalanceListSet,
                                                       CChartFileDataSingleton::INFO_DESCRIPTION, index)
                             : QString();
    if (auto* description = qobject_cast<QLabel*>(GetDlgItem(IDC_DESCRIPTION)))
        description->setText(text);
    ShowChartPicture();
}

void CChartOutPutPageGrayBalance::OnChartChoice()
{
    QComboBox* charts = Combo(IDC_CHART_CHOICE);
    // The combo already shows the new choice here, while m_nChartVariant still holds the previous
    // one. That is what lets a refused change be undone.
    const int chosen = charts->currentIndex();
    if (m_nConfirmChartChange != 0 && chosen != m_nChartVariant) {
        // "No" is the default button, so a hasty Enter keeps the chart. With chart 0 in use and 2
        // chosen, "No" puts the combo back to 0, and the description of chart 0 is shown again.
        if (platform::MessageBoxId(this, IDS_CONFIRM_CHART,
                                   platform::MB_YESNO | platform::MB_ICONQUESTION |
                                       platform::MB_DEFBUTTON2) == platform::IDYES)
            m_nChartVariant = chosen;
        else
            charts->setCurrentIndex(m_nChartVariant);
    } else {
        m_nChartVariant = chosen;
    }
    ShowChosenChart();
}

void CChartOutPutPageGrayBalance::OnSolidGrayChoice()
{
    TakeChoice(IDC_SOLID_GRAY, 0, IDS_HIGH_DENSITY, IDS_SMOOTH_TONE);
}

void CChartOutPutPageGrayBalance::OnGrayChoice()
{
    TakeChoice(IDC_GRAY_CHOICE, 1, IDS_PAPER, IDS_NEUTRAL);
}

void CChartOutPutPageGrayBalance::TakeChoice(unsigned comboId, int option, unsigned firstId,
                                             unsigned secondId)
{
    const unsigned chosen = SelectedData(Combo(comboId));
    if (chosen == firstId)
        m_options[std::size_t(option)] = 0;
    else if (chosen == secondId)
        m_options[std::size_t(option)] = 1;
}

void CChartOutPutPageGrayBalance::UpdateFeedbackLabel()
{
    if (CProfileEntryCtrl* owner = GetEntryCtrl())
        owner->SetLabelNote(chartpages::FeedbackLabel(m_nFeedbackCount));
}

int CChartOutPutPageGrayBalance::PrepareCurveEdit()
{
    return PrepareEntryCurveEdit(m_WorkEntry, new CGrayBalanceEntry, GetEntryCtrl());
}

void CChartOutPutPageGrayBalance::ApplyMeasureResult()
{
    ApplyEditEntryTo(&m_WorkEntry);
}

// ---- CChartOutPutPageGrayBalanceKT ----

CChartOutPutPageGrayBalanceKT::CChartOutPutPageGrayBalanceKT(unsigned captionId, int wizardKind, int reserved,
                                                             CProfileEntryCtrl* owner, QWidget* parent)
    : CChartOutPutPageGrayBalance(captionId, wizardKind, reserved, owner, parent)
{
    // Other wizard kinds keep the message the base class left.
    if (wizardKind == WizardKind::Creation)
        m_strMessage = platform::LoadString(IDS_GUIDE_CREATION);
    else if (wizardKind == WizardKind::Edit)
        m_strMessage = platform::LoadString(IDS_GUIDE_EDIT);
    // Enter prints, measures or imports when one of those has the focus; elsewhere it must not
    // press the sheet's default button.
    for (QWidget* child : findChildren<QWidget*>()) {
        // The test relies on each control carrying its id as decimal text in its object name. A
        // control named otherwise gets the key filter too.
        const QString id = child->objectName();
        if (id != QString::number(IDC_CHART_PRINT) && id != QString::number(IDC_MEASURE) &&
            id != QString::number(IDC_IMPORT_ENTRY))
            SwallowEnterKey(child);
    }
}

CChartOutPutPageGrayBalanceKT::~CChartOutPutPageGrayBalanceKT() = default;

bool CChartOutPutPageGrayBalanceKT::OnInitDialog()
{
    CChartOutPutPageGrayBalance::OnInitDialog();
    SetUpCurveStep(m_nWizardKind == WizardKind::Edit && IsV3Profile());
    return true;
}

bool CChartOutPutPageGrayBalanceKT::OnSetActive()
{
    LoadCurveStep();
    return CChartOutPutPageGrayBalance::OnSetActive();
}

bool CChartOutPutPageGrayBalanceKT::OnKillActive()
{
    // Leaving the page stores nothing here in the edit wizard, nor for a page that was never
    // activated.
    if (m_nWizardKind != WizardKind::Edit && IsActivated()) {
        if (CProfileEntryCtrl* owner = GetEntryCtrl())
            owner->UpdateLabelString(nullptr);
        SaveEntry();
    }
    return CChartOutPutPageGrayBalance::OnKillActive();
}

bool CChartOutPutPageGrayBalanceKT::GetChartImagePath(QString& path)
{
    // The cast also gives null for a missing owner, so without a gray-balance controller no print
    // profile is written and the caller gets false.
    auto* owner = dynamic_cast<CGrayBalanceCtrl*>(GetEntryCtrl());
    return owner && WritePrintProfile(owner, IsV3Profile(), true, path);
}

bool CChartOutPutPageGrayBalanceKT::GetTestPrintImagePath(QString& path)
{
    auto* owner = dynamic_cast<CGrayBalanceCtrl*>(GetEntryCtrl());
    if (!owner)
        return false;
    // Stays null outside the edit wizard, and also when the owner has no edited profile.
    const CProfileData* source = nullptr;
    if (m_nWizardKind == WizardKind::Edit) {
        if (CWizardSheet* sheet = GetWizardSheet()) {
            // C++ does not let a derived class read a protected member through a plain CWizardPage
            // pointer. A member pointer named through this class can be applied to any page.
            const int CWizardPage::*routeTag = &CChartOutPutPageGrayBalanceKT::m_nRouteTag;
            // All pages with this route tag store their entries before the profile is fetched
            // below; otherwise the test print would miss what the other steps still hold.
            for (int i = 0; i < sheet->GetPageCount(); ++i)
                if (CWizardPage* page = sheet->GetPage(i); page && page->*routeTag == m_nRouteTag)
                    page->SaveEntryToProfile();
        }
        if (const CWizardProfile* edited = owner->GetEditProfileCtrl())
            source = edited->GetProfileData();
    }
    return WritePrintProfile(owner, IsV3Profile(), false, path, source);
}

void CChartOutPutPageGrayBalanceKT::EnablePrintButtons(bool enable)
{
    EnableCurveButtons(enable);
}

void CChartOutPutPageGrayBalanceKT::OnMeasurementFinished()
{
    // The options are read from the combos again, so the computation uses what is selected at this
    // moment. This must come before SelectDefaults below, which replaces both options.
    OnGrayChoice();
    OnSolidGrayChoice();
    // The curves are built in a local entry and reach the working entry only through Copy.
    CGrayBalanceEntry entry;
    ComputeCurves(entry, &m_options);
    entry.DataToBuffer();
    // Entry and label take the count of the round just computed, so both come before the count is
    // advanced. From a count of 0, they are written with 0, and only the chart and defaults
    // further down use NextFeedbackCount(0).
    entry.SetOptionInfo(long(m_nFeedbackCount), chartpages::GrayOptionWord(m_nFeedbackCount));
    UpdateFeedbackLabel();
    RefitCurves(entry.GetCurveData());
    // Refitting changes the parsed curves after the first DataToBuffer, so the buffer has to be
    // written again before the entry is copied.
    entry.DataToBuffer();
    m_nFeedbackCount = chartpages::NextFeedbackCount(m_nFeedbackCount);
    entry.Copy(&m_WorkEntry);
    m_WorkEntry.SetComplete(true);
    SetCompleted(1);
    // The feedback count doubles as the chart index, so each round proposes the chart at that
    // position. A count past the end of the list leaves the combo empty.
    m_nChartVariant = m_nFeedbackCount;
    Combo(IDC_CHART_CHOICE)
        ->setCurrentIndex(m_nChartVariant < Combo(IDC_CHART_CHOICE)->count() ? m_nChartVariant : -1);
    ShowChosenChart();
    SelectDefaults();
    // The operator may now replace the proposed chart without being asked.
    m_nConfirmChartChange = 0;
    ShowMessage(IDS_CURVES_ADJUSTED, platform::MB_ICONINFORMATION);
    EnablePrintButtons(true);
    SaveEntry();
    LoadEntry();
}
