#pragma once
// The wizard buttons: their control ids, the flags that enable them, the requests a page
// sends its sheet, and the rule that derives the flags from the sheet mode and the active
// page. The rule is pure so that it is checked as a table.

#include "platform/Message.h"

// Flags of a button request; combined.
constexpr unsigned PSWIZB_BACK = 1;
constexpr unsigned PSWIZB_NEXT = 2;
constexpr unsigned PSWIZB_FINISH = 4;         // Finish in place of Next, enabled
constexpr unsigned PSWIZB_DISABLEDFINISH = 8; // Finish in place of Next, disabled

// Buttons a page may have the sheet press (request kWmPressButton).
enum : int
{
    PSBTN_BACK = 0,
    PSBTN_NEXT = 1,
    PSBTN_FINISH = 2,
    PSBTN_OK = 3,
    PSBTN_CANCEL = 5
};

// Control ids of the sheet's buttons, and the sheet's end codes.
enum : int
{
    ID_WIZBACK = 12323,
    ID_WIZNEXT = 12324,
    ID_WIZFINISH = 12325,
    IDC_WIZ_ETCHED_LINE = 12326,
};

// Sheet modes.
enum : int
{
    SHEET_MODE_PLAIN = 0,     // no wizard uses it
    SHEET_MODE_CONDITION = 1, // first stage: Next on the last page finishes
    SHEET_MODE_MAIN = 2,      // second stage
    SHEET_MODE_EDIT = 3,      // profile edit: a selection page, then carrier pages
};

// Window messages of the sheet.
constexpr unsigned kWmSetWizButtons = platform::WM_USER + 112; // lParam: PSWIZB_* flags
constexpr unsigned kWmPressButton = platform::WM_USER + 113;   // wParam: PSBTN_*
constexpr unsigned kWmUpdateButtons = platform::WM_USER + 509; // 1533: recompute the buttons
constexpr unsigned kWmPressCancel = platform::WM_USER + 516;   // 1540: press Cancel

struct WizardButtonState
{
    unsigned flags = 0;
    bool backHidden = false;     // edit sheet, selection page
    bool backLabelledOk = false; // edit sheet, an entry's page: Back returns to the selection

    bool operator==(const WizardButtonState&) const = default;
};

// activeIndex < 0: no active page. requiredSubPageIncomplete: on an edit sheet's entry page,
// a sub-page that must be completed is not complete yet.
WizardButtonState ComputeWizardButtons(int sheetMode, int activeIndex, int pageCount, bool complete,
                                       bool requiredSubPageIncomplete);
