#pragma once
// How the curve and ink-limit controllers dress the pages they append: the curve-edit dialog a
// page owns, the lines a creation page adds to the sheet's step tree, and the hosting sheet an
// edit page is given.

#include <QString>

class CProfileEntryCtrl;
class CWizardPage;
class CWizardSheet;

class CCurvePages
{
public:
    // Gives the page a new dialog of that class (CCurveEditorFactory); nothing without a page,
    // for an empty class name or when the class is not registered.
    static void AttachCurveEditor(CWizardPage* page, const QString& dialogClass, unsigned titleId,
                                  CProfileEntryCtrl* owner, int mode = 0);
    // The owner's entry name as a step, then the page's step title under it.
    static void AddSteps(CWizardSheet* sheet, CWizardPage* page, CProfileEntryCtrl* owner);
    // The page's step title under the step before it.
    static void AddStepTitle(CWizardSheet* sheet, CWizardPage* page);

    // A creation page: its curve editor, then its two step lines.
    static void DressCreationPage(CWizardSheet* sheet, CWizardPage* page, CProfileEntryCtrl* owner,
                                  const QString& dialogClass, unsigned titleId, int mode = 0);
    // An edit page: hosted by the sheet given (it lives in a carrier's child sheet), with its
    // curve editor.
    static void DressEditPage(CWizardSheet* sheet, CWizardPage* page, CProfileEntryCtrl* owner,
                              const QString& dialogClass, unsigned titleId, int mode = 0);
};
