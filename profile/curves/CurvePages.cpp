/*
 * Equips wizard pages with their curve editor, step lines and sheet. The two Dress methods combine
 * the smaller helpers, which check their own pointers, so a missing page or sheet simply skips
 * that part.
 */
#include "profile/curves/CurvePages.h"

#include "profile/curves/CurveEditorFactory.h"
#include "profile/entries/ProfileEntryCtrl.h"
#include "wizard/WizardServices.h"
#include "wizard/ui/WizardPage.h"
#include "wizard/ui/WizardSheet.h"

void CCurvePages::AttachCurveEditor(CWizardPage* page, const QString& dialogClass, unsigned titleId,
                                    CProfileEntryCtrl* owner, int mode)
{
    if (!page || dialogClass.isEmpty())
        return;
    if (CWizardCurveEditor* editor = CCurveEditorFactory::Create(dialogClass, titleId, owner, page, mode))
        page->SetCurveEditDialog(editor);
}

void CCurvePages::AddSteps(CWizardSheet* sheet, CWizardPage* page, CProfileEntryCtrl* owner)
{
    if (!sheet || !page)
        return;
    QString name;
    // Without an owner the name stays empty, yet the step is still added so that the page title
    // has a step before it.
    if (owner)
        owner->GetEntryName(name);
    sheet->AddStatusStep(page, name, true);
    AddStepTitle(sheet, page);
}

void CCurvePages::AddStepTitle(CWizardSheet* sheet, CWizardPage* page)
{
    if (sheet && page)
        sheet->AddStatusStep(page, page->GetStepTitle(), false);
}

void CCurvePages::DressCreationPage(CWizardSheet* sheet, CWizardPage* page, CProfileEntryCtrl* owner,
                                    const QString& dialogClass, unsigned titleId, int mode)
{
    AttachCurveEditor(page, dialogClass, titleId, owner, mode);
    AddSteps(sheet, page, owner);
}

void CCurvePages::DressEditPage(CWizardSheet* sheet, CWizardPage* page, CProfileEntryCtrl* owner,
                                const QString& dialogClass, unsigned titleId, int mode)
{
    // Needed here because SetSheet is called on the page directly. The sheet is set first, so the
    // page has it before an editor is created with the page as parent.
    if (!page)
        return;
    page->SetSheet(sheet);
    AttachCurveEditor(page, dialogClass, titleId, owner, mode);
}
