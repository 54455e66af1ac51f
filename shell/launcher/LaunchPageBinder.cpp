/*
 * Keeps one table from page class name to a function that fills in a page's extra members, and
 * loads that table for the launcher's own pages. RegisterLaunchPageBinders has to run before a
 * page is bound, because Bind passes silently over a name the table lacks. A binder receives the
 * page as its base class, casts it to the concrete class and copies values from the context into
 * it. The profiles, entries and item lists are handed on as plain pointers without taking
 * ownership, so they must live as long as the page uses them.
 */
#include "shell/launcher/LaunchPageBinder.h"

#include "calibration/ui/DisplayDeltaEPage.h"
#include "conditions/ui/ConditionConfirm.h"
#include "conditions/ui/OutPutCondition1PageTOVA4Copy.h"
#include "conditions/ui/OutPutCondition2Page.h"
#include "conditions/ui/OutPutCondition2PageRemake.h"
#include "printing/ui/PrinterSelectPageCopy.h"
#include "printing/ui/selection/SelectFileFormatPage.h"
#include "printing/ui/selection/SelectHeadPage.h"
#include "profile/entries/MakerRegistry.h"
#include "profile/ui/ProfileOpenPage.h"

namespace {

CMakerRegistry<QString, CLaunchPageBinder::Binder>& Binders()
{
    // Built on the first call, so a registration made during static initialisation finds a
    // constructed table whatever the order of the source files.
    static CMakerRegistry<QString, CLaunchPageBinder::Binder> registry;
    return registry;
}

} // namespace

void CLaunchPageBinder::Register(const QString& className, Binder binder)
{
    Binders().Set(className, std::move(binder));
}

void CLaunchPageBinder::Bind(const QString& className, CWizardPage* page, const CLaunchPageContext& context)
{
    if (!page)
        return;
    // The binder is held in a local object while it runs, so it stays valid even if the call
    // registers another one under the same name. An empty function tests false and is skipped.
    if (const Binder binder = Binders().Find(className))
        binder(page, context);
}

// Each name must equal the string later given to Bind, since a misspelt one raises no error and
// leaves the page without its data. Running this again registers the same names anew, which
// replaces binders that a test has set for them.
void RegisterLaunchPageBinders()
{
    // The open pages load the chosen file into the wizard's profile.
    for (const char* name :
         {"CProfileCopyPageKT", "CProfileOpenTargetPage", "CProfileRemakePageKT", "CICCProfileOpenPage"})
        CLaunchPageBinder::Register(QString::fromLatin1(name), [](CWizardPage* page, const CLaunchPageContext& context) {
            // One binder serves all four names because it needs only the common base
            // CProfileOpenPage. The cast gives null for a page of another type, which is then left
            // untouched; the binders below rely on the same check.
            if (auto* open = dynamic_cast<CProfileOpenPage*>(page))
                open->SetProfileCtrl(context.workingProfile);
        });
    // The format page builds the list of the profile being made anew for the chosen format.
    CLaunchPageBinder::Register(QStringLiteral("CSelectFileFormatPage"),
                                [](CWizardPage* page, const CLaunchPageContext& context) {
                                    // The pointer is copied even when it is null, so the page has
                                    // to be bound after the wizard has filled the context.
                                    if (auto* format = dynamic_cast<CSelectFileFormatPage*>(page))
                                        format->m_pEntryItems = context.entryItems;
                                });
    CLaunchPageBinder::Register(QStringLiteral("CSelectHeadPage"),
                                [](CWizardPage* page, const CLaunchPageContext& context) {
                                    if (auto* head = dynamic_cast<CSelectHeadPage*>(page)) {
                                        head->m_pMeasureEntry = context.measureEntry;
                                        head->m_pTargetEntry = context.targetEntry;
                                    }
                                });
    // The colour-difference step compares the measurement the wizard keeps with the one its
    // target page measures.
    CLaunchPageBinder::Register(QStringLiteral("CDisplayDeltaEPage"),
                                [](CWizardPage* page, const CLaunchPageContext& context) {
                                    // The order of the arguments matters: the kept measurement
                                    // goes first, the newly measured target second.
                                    if (auto* deltaE = dynamic_cast<CDisplayDeltaEPage*>(page))
                                        deltaE->SetCompareEntries(context.measureEntry, context.targetEntry);
                                });
    // The copy's condition pages choose the new condition from the source's.
    CLaunchPageBinder::Register(QStringLiteral("CPrinterSelectPageCopy"),
                                [](CWizardPage* page, const CLaunchPageContext& context) {
                                    if (auto* printer = dynamic_cast<CPrinterSelectPageCopy*>(page))
                                        printer->m_pSource = context.shownProfile;
                                });
    CLaunchPageBinder::Register(QStringLiteral("COutPutCondition2Page"),
                                [](CWizardPage* page, const CLaunchPageContext& context) {
                                    // Two values go in together: the profile to take the condition
                                    // from, and the medium to fall back on when no listed one is
                                    // named.
                                    if (auto* media = dynamic_cast<COutPutCondition2Page*>(page)) {
                                        media->m_pOtherProfile = context.shownProfile;
                                        media->m_strFallbackMedia = context.preselectMedia;
                                    }
                                });
    CLaunchPageBinder::Register(QStringLiteral("COutPutCondition1PageTOVA4Copy"),
                                [](CWizardPage* page, const CLaunchPageContext& context) {
                                    if (auto* mode = dynamic_cast<COutPutCondition1PageTOVA4Copy*>(page))
                                        mode->m_pSourceProfile = context.shownProfile;
                                });
    // Shows the resumed profile's condition instead of its (absent) owner's.
    CLaunchPageBinder::Register(QStringLiteral("CConditionConfirm"), [](CWizardPage* page,
                                                                        const CLaunchPageContext& context) {
        // Unlike the other binders, this one also tests the context: with a null shownProfile the
        // page's member keeps its value instead of being overwritten with null.
        if (auto* confirm = dynamic_cast<CConditionConfirm*>(page); confirm && context.shownProfile)
            confirm->m_pSourceProfile = context.shownProfile;
    });
    CLaunchPageBinder::Register(QStringLiteral("COutPutCondition2PageRemake"),
                                [](CWizardPage* page, const CLaunchPageContext& context) {
                                    // The source here is workingProfile, not the shownProfile that
                                    // COutPutCondition2Page gets, because a remake starts from the
                                    // profile the wizard itself works on.
                                    if (auto* media = dynamic_cast<COutPutCondition2PageRemake*>(page))
                                        media->m_pRemakeSource = context.workingProfile;
                                });
}
