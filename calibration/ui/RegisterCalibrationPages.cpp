/*
 * Hands the page factory and the curve-editor factory one creating function per class, stored
 * under the class name as text. The two templates adapt each constructor to the signature its
 * factory expects, so a page or editor can later be made from its name alone.
 */
#include "calibration/ui/RegisterCalibrationPages.h"

#include "calibration/ui/CalibrationInklimitPage.h"
#include "calibration/ui/CalibrationNamePage.h"
#include "calibration/ui/CurveEditDialogVariants.h"
#include "calibration/ui/CurveSelectPageLightInk.h"
#include "calibration/ui/CurveSelectPageMskDL.h"
#include "calibration/ui/CurveSelectPageVariable.h"
#include "calibration/ui/DisplayDeltaEPage.h"
#include "calibration/ui/InkLimitPage.h"
#include "profile/curves/CurveEditorFactory.h"
#include "profile/entries/ProfilePageFactory.h"

namespace {

// The lambda captures nothing; the class to build is fixed by the template argument. The 0 fills
// the constructor's third parameter, for which the factory signature has no counterpart.
template <typename Page> void RegisterPage(const char* className)
{
    CProfilePageFactory::Register(
        QString::fromLatin1(className),
        [](unsigned captionId, int wizardKind, CProfileEntryCtrl* owner) -> CWizardPage* {
            return new Page(captionId, wizardKind, 0, owner);
        });
}

// The editors are made without a parent window: a modal dialog of its own, owned by its page.
template <typename Editor> void RegisterEditor(const char* className)
{
    CCurveEditorFactory::Register(
        QString::fromLatin1(className),
        [](unsigned titleId, CProfileEntryCtrl* owner, QWidget*, int mode) -> CWizardCurveEditor* {
            // The choice is made at compile time for each editor: one that can be built with a
            // mode receives it, for the others the mode is dropped. The branch not taken is not
            // instantiated, so an editor needs only one of the two constructors.
            if constexpr (std::is_constructible_v<Editor, unsigned, CProfileEntryCtrl*, QWidget*, int>)
                return new Editor(titleId, owner, nullptr, mode);
            else
                return new Editor(titleId, owner, nullptr);
        });
}

} // namespace

// Type and text are written separately and the compiler does not compare them; a misspelt text
// would register the class under the wrong name.
void RegisterCalibrationPages()
{
    RegisterPage<CCurveSelectPageLightInkKT>("CCurveSelectPageLightInkKT");
    RegisterPage<CCurveSelectPageVariableKT>("CCurveSelectPageVariableKT");
    RegisterPage<CCurveSelectPageMskDL>("CCurveSelectPageMskDL");
    RegisterPage<CInkLimitPageNormalKT>("CInkLimitPageNormalKT");
    RegisterPage<CInkLimitPageVariableKT>("CInkLimitPageVariableKT");
    RegisterPage<CDisplayDeltaEPage>("CDisplayDeltaEPage");
    RegisterPage<CCalibrationInklimitPage>("CCalibrationInklimitPage");
    RegisterPage<CCalibrationNamePage>("CCalibrationNamePage");
    RegisterEditor<CCurveEditDialogLinearization>("CCurveEditDialogLinearization");
    RegisterEditor<CCurveEditDialogGrayBalance>("CCurveEditDialogGrayBalance");
    RegisterEditor<CCurveEditDialogInkLimit>("CCurveEditDialogInkLimit");
    RegisterEditor<CCurveEditDialogLightInk>("CCurveEditDialogLightInk");
    RegisterEditor<CCurveEditDialogVariable>("CCurveEditDialogVariable");
}
