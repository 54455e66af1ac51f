/*
 * Supplies the shared output-condition page with the TOVA4 rule model and its own template. Each
 * activation first sets whether the print mode can be seen, then has the model read the owner's
 * profile and fill the lists. The widget's show and hide events are passed on to OnShowPage, which
 * updates the hosting sheet when the page appears.
 */
#include "conditions/ui/OutPutCondition1PageTOVA4.h"

#include "conditions/store/OutPutConditionDataSingleton.h"
#include "foundation/settings/AppParamSingleton.h"

#include <QComboBox>
#include <QLabel>

COutPutCondition1PageTOVA4::COutPutCondition1PageTOVA4(unsigned captionId, int wizardKind, int value,
                                                       CProfileEntryCtrl* owner)
    : COutPutCondition1PageTOVA4(
          captionId, wizardKind, value, owner,
          std::make_unique<COutPutCondition1ModelTOVA4>(COutPutConditionDataSingleton::GetInstance()))
{
}

COutPutCondition1PageTOVA4::COutPutCondition1PageTOVA4(unsigned captionId, int wizardKind, int value,
                                                       CProfileEntryCtrl* owner,
                                                       std::unique_ptr<COutPutCondition1ModelTOVA4> model)
    : COutPutCondition1Page(captionId, wizardKind, value, owner, kTemplateTOVA4, std::move(model))
{
}

COutPutCondition1ModelTOVA4& COutPutCondition1PageTOVA4::GetTOVA4Model() const
{
    // The cast holds because the constructors take only a COutPutCondition1ModelTOVA4 or a class
    // derived from it.
    return static_cast<COutPutCondition1ModelTOVA4&>(GetModel());
}

void COutPutCondition1PageTOVA4::ShowModeByFlag()
{
    const CAppParamSingleton* app = CAppParamSingleton::GetInstance();
    // Without the settings object the print mode counts as switched off.
    const bool shown = app && app->GetFlag(CAppParamSingleton::FLG_TOVA4_SHOW) != 0;
    GetCombo(IDC_MODE)->setVisible(shown);
    GetLabel(IDC_MODE)->setVisible(shown);
}

bool COutPutCondition1PageTOVA4::OnSetActive()
{
    ShowModeByFlag();
    ActivateModel();
    // Goes straight to CWizardPage, past the activation of COutPutCondition1Page.
    return CWizardPage::OnSetActive();
}

void COutPutCondition1PageTOVA4::OnShowPage(bool show)
{
    if (show)
        if (QWidget* sheet = GetSheet())
            sheet->update();
}

void COutPutCondition1PageTOVA4::showEvent(QShowEvent* event)
{
    COutPutCondition1Page::showEvent(event);
    OnShowPage(true);
}

void COutPutCondition1PageTOVA4::hideEvent(QHideEvent* event)
{
    COutPutCondition1Page::hideEvent(event);
    OnShowPage(false);
}
