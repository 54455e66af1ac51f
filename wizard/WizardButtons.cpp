/*
 * Derives the button flags from the sheet mode and the active page's position and completeness. It
 * holds no state, so it has to be called again whenever one of these inputs changes.
 */
#include "wizard/WizardButtons.h"

WizardButtonState ComputeWizardButtons(int sheetMode, int activeIndex, int pageCount, bool complete,
                                       bool requiredSubPageIncomplete)
{
    WizardButtonState state;
    // No valid page, which includes an empty sheet, leaves every button flag off.
    if (activeIndex < 0 || activeIndex >= pageCount)
        return state;
    const bool first = activeIndex == 0;
    const bool last = activeIndex == pageCount - 1;
    switch (sheetMode) {
    case SHEET_MODE_CONDITION:
        // No Finish: Next on the last page ends the sheet.
        if (first)
            state.flags = complete ? PSWIZB_NEXT : 0;
        else
            state.flags = complete ? PSWIZB_BACK | PSWIZB_NEXT : PSWIZB_BACK;
        break;
    case SHEET_MODE_MAIN:
        // A single page is both first and last, so it must be tested before either alone, or it
        // would never offer Finish.
        if (first && last)
            state.flags = complete ? PSWIZB_FINISH : PSWIZB_DISABLEDFINISH;
        else if (first)
            state.flags = complete ? PSWIZB_NEXT : 0;
        else if (last)
            state.flags = PSWIZB_BACK | (complete ? PSWIZB_FINISH : PSWIZB_DISABLEDFINISH);
        else
            state.flags = complete ? PSWIZB_BACK | PSWIZB_NEXT : PSWIZB_BACK;
        break;
    case SHEET_MODE_EDIT:
        if (first) {
            state.flags = complete ? PSWIZB_FINISH : PSWIZB_DISABLEDFINISH;
            state.backHidden = true;
        } else {
            // An incomplete required sub-page blocks the return to the selection page.
            state.flags = requiredSubPageIncomplete ? 0 : PSWIZB_BACK;
            state.backLabelledOk = true;
        }
        break;
    default:
        break;
    }
    return state;
}
