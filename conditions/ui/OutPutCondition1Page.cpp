/*
 * Lets the user pick the output condition through a column of combos that mirror a model. A combo
 * change goes to the model, and the whole page is then shown again from it, so the combos hold no
 * state of their own. Each activation loads the model from the owner's profile before anything is
 * shown. Next writes the model's selection back to the condition and the profile, and then updates
 * the model-entry controller if the owner is one.
 */
#include "conditions/ui/OutPutCondition1Page.h"

#include "conditions/firstsheet/OutPutCondition1ModelTOVA4.h"
#include "conditions/records/PassData.h"
#include "conditions/ui/ChoiceWidgets.h"
#include "conditions/ui/FirstSheetProfile.h"
#include "platform/StringTable.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/entries/ModelCtrl.h"
#include "profile/wrapper/ProfileCtrl.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace {

enum : unsigned
{
    IDS_GUIDE = 7001,
    IDS_STEP_TITLE = 1039,
};

} // namespace

// The template decides the first rows: kTemplateTOVA4 puts the mode in row 0 and the resolution in
// row 1, others put printer and ink set in rows 0 and 1 and the resolution in row 2.
COutPutCondition1Page::COutPutCondition1Page(unsigned captionId, int wizardKind, int value,
                                             CProfileEntryCtrl* owner, unsigned templateId,
                                             std::unique_ptr<COutPutCondition1Model> model)
    : CFirstSheetPage(templateId, captionId, wizardKind, value, owner), m_pModel(std::move(model)),
      m_pConditionOwner(owner)
{
    m_strMessage = platform::LoadString(IDS_GUIDE);
    QGridLayout* grid = MakePageLayout();
    int row = 0;
    if (templateId == kTemplateTOVA4) {
        AddCombo(grid, row++, IDC_MODE, QStringLiteral("Mode"), IDC_MODE_LABEL);
    } else {
        AddCombo(grid, row++, IDC_PRINTER, QStringLiteral("Printer"));
        AddCombo(grid, row++, IDC_INKSET, QStringLiteral("Ink set"));
    }
    AddCombo(grid, row++, IDC_RESOLUTION, QStringLiteral("Resolution"));
    AddCombo(grid, row++, IDC_PASS, QStringLiteral("Pass"));
    AddCombo(grid, row++, IDC_OVERPRINT, QStringLiteral("Overprint"));
    AddCombo(grid, row++, IDC_DIRECTION, QStringLiteral("Direction"));
    AddCombo(grid, row++, IDC_HALFTONE, QStringLiteral("Half tone"));
    AddCombo(grid, row++, IDC_HIGHSPEED, QStringLiteral("Hi speed print"));
}

COutPutCondition1Page::~COutPutCondition1Page() = default;

QComboBox* COutPutCondition1Page::AddCombo(QGridLayout* grid, int row, unsigned id, const QString& label,
                                           unsigned labelId)
{
    auto* text = new QLabel(label, this);
    // GetLabel builds the same names to find the label again, so the two must change together: id
    // 12 without a label id gives "label12".
    text->setObjectName(labelId ? QString::number(labelId) : QStringLiteral("label%1").arg(id));
    auto* combo = new QComboBox(this);
    combo->setObjectName(QString::number(id));
    combo->setMinimumContentsLength(24);
    text->setBuddy(combo);
    grid->addWidget(text, row, 0);
    grid->addWidget(combo, row, 1);
    // The handler runs for changes of the current index, whether by the user or by code. ShowModel
    // may refill the combos from inside it because ShowChoices emits no change signal; otherwise
    // it would call itself again.
    connect(combo, &QComboBox::currentIndexChanged, this, [this, id](int index) {
        RunCommand([&] { OnComboChanged(id, index); }, __FILE__, __LINE__);
    });
    return combo;
}

// Null for a combo that the template did not create, such as the printer with kTemplateTOVA4.
QComboBox* COutPutCondition1Page::GetCombo(unsigned id) const
{
    return findChild<QComboBox*>(QString::number(id));
}

QLabel* COutPutCondition1Page::GetLabel(unsigned comboId) const
{
    return findChild<QLabel*>(comboId == IDC_MODE ? QString::number(IDC_MODE_LABEL)
                                                  : QStringLiteral("label%1").arg(comboId));
}

// The index is the position in the list the combo shows, so it fits the model just as long as the
// combos were last filled from that model.
void COutPutCondition1Page::OnComboChanged(unsigned id, int index)
{
    // A combo without a selection changes nothing.
    if (index < 0)
        return;
    COutPutCondition1Model& model = *m_pModel;
    switch (id) {
    case IDC_PRINTER: model.ChangePrinter(index); break;
    case IDC_INKSET: model.ChangeInkSet(index); break;
    case IDC_RESOLUTION: model.ChangeResolution(index); break;
    case IDC_PASS: model.ChangePass(index); break;
    case IDC_OVERPRINT: model.ChangeOverprint(index); break;
    case IDC_DIRECTION: model.ChangeDirection(index); break;
    case IDC_HALFTONE: model.ChangeHalftone(index); break;
    case IDC_HIGHSPEED: model.ChangeHighSpeed(index); break;
    case IDC_MODE:
        // With any other kind of model the cast gives null and the mode change is ignored.
        if (auto* tova4 = dynamic_cast<COutPutCondition1ModelTOVA4*>(&model))
            tova4->ChangeMode(index);
        break;
    default: break;
    }
    // Showing every list again, not just the changed one, brings out whatever the model altered in
    // the others.
    ShowModel();
}

void COutPutCondition1Page::ShowModel()
{
    const COutPutCondition1Model& model = *m_pModel;
    ShowChoices(GetCombo(IDC_PRINTER), model.m_printers);
    ShowChoices(GetCombo(IDC_INKSET), model.m_inkSets);
    ShowChoices(GetCombo(IDC_RESOLUTION), model.m_resolutions);
    ShowChoices(GetCombo(IDC_PASS), model.m_passes);
    ShowChoices(GetCombo(IDC_OVERPRINT), model.m_overprints);
    ShowChoices(GetCombo(IDC_DIRECTION), model.m_directions);
    ShowChoices(GetCombo(IDC_HALFTONE), model.m_halftones);
    ShowChoices(GetCombo(IDC_HIGHSPEED), model.m_highSpeeds);
    if (const auto* tova4 = dynamic_cast<const COutPutCondition1ModelTOVA4*>(&model))
        ShowChoices(GetCombo(IDC_MODE), tova4->m_modes);
    // This also sets the completed state, so Next follows each change: a nonzero id blocks it, 0
    // frees it.
    ShowMissingChoice(model.GetMissingChoice());
}

// The snapshot must be set before Activate, so that the model works from the profile as it is now,
// and the combos come last.
void COutPutCondition1Page::ActivateModel()
{
    m_pModel->SetProfile(MakeConditionSnapshot(OwnerProfile(m_pConditionOwner)));
    m_pModel->Activate();
    ShowModel();
}

// Saving has nothing to collect, because each combo change has already gone to the model.
bool COutPutCondition1Page::DoDataExchange(bool bSaveAndValidate)
{
    // The model holds the choice; the combos only show it.
    if (!bSaveAndValidate)
        ShowModel();
    return true;
}

bool COutPutCondition1Page::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    // A starting value: ShowModel sets it again from the missing choice when the page becomes
    // active.
    SetCompleted(1);
    return true;
}

bool COutPutCondition1Page::OnSetActive()
{
    ActivateModel();
    return CWizardPage::OnSetActive();
}

// A condition implies a profile, since ConditionOf gives null for a null one; the one test
// therefore covers both pointers. Without a condition nothing is written, not even the print
// settings.
void COutPutCondition1Page::ApplySelection()
{
    CProfileCtrl* profile = OwnerProfile(m_pConditionOwner);
    CProfileCondition* condition = ConditionOf(profile);
    if (!condition)
        return;
    const COutPutCondition1Model& model = *m_pModel;
    condition->SetPrinter(model.GetSelectedPrintData());
    condition->SetInkSet(model.GetSelectedInkSet());
    condition->SetOutputSetting(model.GetSelectedDpi());
    profile->SetPass(model.GetSelectedPass());
    profile->SetOverprint(model.GetSelectedOverprint());
    profile->SetDirection(model.GetSelectedDirection());
    profile->SetHighSpeed(model.GetSelectedHighSpeed());
    profile->SetHalftone(model.GetSelectedHalftone());
    // These calls come after the writes because they carry the new condition on to the items and
    // the model entry; run earlier, they would work from the old one.
    if (CModelCtrl* modelCtrl = ModelCtrlOf(m_pConditionOwner)) {
        modelCtrl->ApplyConditionToItems();
        modelCtrl->UpdateModelEntry(1);
        modelCtrl->SetEntryComplete(true);
    }
}

// The missing choice is asked of the model again here. On a missing choice or a reported
// CTWRException the result is -1, and the base class's Next step is not run.
int COutPutCondition1Page::OnWizardNext()
{
    if (!CommitChoice(m_pModel->GetMissingChoice(), [this] { ApplySelection(); }))
        return -1;
    return CWizardPage::OnWizardNext();
}

QString COutPutCondition1Page::GetStepTitle()
{
    return platform::LoadString(IDS_STEP_TITLE);
}
