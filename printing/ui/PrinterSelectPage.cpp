/*
 * Lets the operator pick a printer and then one of its ink sets, with two lists that mirror the
 * selection held in the model. Each activation gives the model a fresh snapshot of the profile and
 * fills it before the lists are shown. Clicks change only the model; the profile's condition is
 * written by ApplySelection on Next.
 */
#include "printing/ui/PrinterSelectPage.h"

#include "conditions/store/OutPutConditionDataSingleton.h"
#include "conditions/ui/ChoiceWidgets.h"
#include "conditions/ui/FirstSheetProfile.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "platform/StringTable.h"
#include "profile/condition/ProfileCondition.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>

namespace {

enum : unsigned
{
    IDS_GUIDE = 7001,
    IDS_STEP_TITLE = 1039,
};

QListWidget* AddList(QWidget* page, unsigned id)
{
    auto* list = new QListWidget(page);
    list->setObjectName(QString::number(id));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

} // namespace

// Supplies the standard choice rules and leaves the rest to the protected constructor, through
// which a derived page brings its own model.
CPrinterSelectPage::CPrinterSelectPage(unsigned captionId, int wizardKind, int /*value*/,
                                       CProfileEntryCtrl* owner)
    : CPrinterSelectPage(captionId, wizardKind, owner,
                         std::make_unique<CPrinterSelectModel>(COutPutConditionDataSingleton::GetInstance()))
{
}

CPrinterSelectPage::CPrinterSelectPage(unsigned captionId, int wizardKind, CProfileEntryCtrl* owner,
                                       std::unique_ptr<CPrinterSelectModel> model)
    : CFirstSheetPage(kTemplate, captionId, wizardKind, 0, owner), m_pModel(std::move(model)),
      m_pConditionOwner(owner)
{
    m_strMessage = platform::LoadString(IDS_GUIDE);
    QGridLayout* grid = MakePageLayout(false);
    m_pPrinters = AddList(this, IDC_PRINTER_LIST);
    m_pInkSets = AddList(this, IDC_INKSET_LIST);
    grid->addWidget(new QLabel(QStringLiteral("Printer"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Ink set"), this), 0, 1);
    grid->addWidget(m_pPrinters, 1, 0);
    grid->addWidget(m_pInkSets, 1, 1);
    connect(m_pPrinters, &QListWidget::currentRowChanged, this, [this](int row) {
        // The current row becomes -1 when a list is emptied, which is no choice of the operator.
        if (row < 0)
            return;
        // The ink sets depend on the printer, so both lists and the missing-choice notice are
        // shown again. A new ink set changes no list and is just stored.
        RunCommand(
            [&] {
                m_pModel->ChangePrinter(row);
                ShowModel();
            },
            __FILE__, __LINE__);
    });
    connect(m_pInkSets, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            m_pModel->ChangeInkSet(row);
    });
}

CPrinterSelectPage::~CPrinterSelectPage() = default;

void CPrinterSelectPage::ShowModel()
{
    ShowChoices(m_pPrinters, m_pModel->m_printers);
    ShowChoices(m_pInkSets, m_pModel->m_inkSets);
    ShowMissingChoice(m_pModel->GetMissingChoice());
}

// Works in one direction only, from model to lists. Saving needs nothing here, since the list
// handlers keep the model up to date.
bool CPrinterSelectPage::DoDataExchange(bool bSaveAndValidate)
{
    if (!bSaveAndValidate)
        ShowModel();
    return true;
}

bool CPrinterSelectPage::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    SetCompleted(1);
    return true;
}

bool CPrinterSelectPage::OnSetActive()
{
    // The profile must be set before Fill, which works out the choices from it.
    m_pModel->SetProfile(MakeConditionSnapshot(OwnerProfile(m_pConditionOwner)));
    if (!m_pModel->Fill()) {
        // The lists are brought up to date even when the page refuses activation, so they don't
        // keep the choices of an earlier visit.
        ShowModel();
        return false;
    }
    ShowModel();
    return CWizardPage::OnSetActive();
}

// Virtual, and called through the lambda in OnWizardNext, so a derived page can write more or
// other values.
void CPrinterSelectPage::ApplySelection()
{
    CProfileCondition* condition = ConditionOf(OwnerProfile(m_pConditionOwner));
    if (!condition)
        return;
    condition->SetPrinter(m_pModel->GetSelectedPrinter());
    condition->SetInkSet(m_pModel->GetSelectedInkSet());
}

int CPrinterSelectPage::OnWizardNext()
{
    // A refused commit returns -1 and skips the base class, so the wizard doesn't move on.
    if (!CommitChoice(m_pModel->GetMissingChoice(), [this] { ApplySelection(); }))
        return -1;
    return CWizardPage::OnWizardNext();
}

QString CPrinterSelectPage::GetStepTitle()
{
    return platform::LoadString(IDS_STEP_TITLE);
}
