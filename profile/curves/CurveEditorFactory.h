#pragma once
// The seam through which the curve and ink-limit controllers attach curve-edit dialogs to the
// pages they make. The dialogs belong to the curve-editing library above this one, so a
// controller asks for one by its class name with the arguments its constructor takes (title
// string id, owner controller, parent page, mode value; the ink-limit, light-ink and variable
// editors ignore the mode). That library registers one maker per dialog class once at the
// program's start-up, like the pages of CProfilePageFactory:
//
//   CCurveEditorFactory::Register("CCurveEditDialogLinearization",
//       [](unsigned titleId, CProfileEntryCtrl* owner, QWidget* parent, int mode) -> CWizardCurveEditor* {
//           return new CCurveEditDialogLinearization(titleId, owner, parent, mode);
//       });
//
// A class nobody registered gives no dialog: the page then has no curve editor (its curve-edit
// command does nothing). The dialog belongs to the caller, which hands it to its page
// (CWizardPage::SetCurveEditDialog).

#include <QString>
#include <functional>

class CProfileEntryCtrl;
class CWizardCurveEditor;
class QWidget;

class CCurveEditorFactory
{
public:
    using Maker = std::function<CWizardCurveEditor*(unsigned titleId, CProfileEntryCtrl* owner, QWidget* parent,
                                                    int mode)>;

    // Replaces an earlier maker of that class name; an empty maker removes it.
    static void Register(const QString& className, Maker maker);
    static Maker Find(const QString& className);
    // A new dialog owned by the caller; null for a class name without a maker.
    static CWizardCurveEditor* Create(const QString& className, unsigned titleId, CProfileEntryCtrl* owner,
                                      QWidget* parent, int mode);
};
