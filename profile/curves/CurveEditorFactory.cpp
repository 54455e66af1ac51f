/*
 * Maps dialog class names to the functions that construct them, in one table that Register fills
 * and Create looks up through Find.
 */
#include "profile/curves/CurveEditorFactory.h"

#include "profile/entries/MakerRegistry.h"

namespace {

// A function-local static is built on first use, so registration works even during static
// initialization.
CMakerRegistry<QString, CCurveEditorFactory::Maker>& Editors()
{
    static CMakerRegistry<QString, CCurveEditorFactory::Maker> registry;
    return registry;
}

} // namespace

void CCurveEditorFactory::Register(const QString& className, Maker maker)
{
    Editors().Set(className, std::move(maker));
}

CCurveEditorFactory::Maker CCurveEditorFactory::Find(const QString& className)
{
    return Editors().Find(className);
}

CWizardCurveEditor* CCurveEditorFactory::Create(const QString& className, unsigned titleId,
                                                CProfileEntryCtrl* owner, QWidget* parent, int mode)
{
    const Maker maker = Find(className);
    return maker ? maker(titleId, owner, parent, mode) : nullptr;
}
