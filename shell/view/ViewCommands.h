#pragma once
// The main view's commands and the rules that enable them on the menus, the tool bar and the
// keys. The tab pages' buttons send commands of their own, which the view maps onto these;
// their pages enable them, so the rules do not hold for them.

#include <QString>
#include <vector>

namespace viewcommands {

enum : unsigned
{
    ID_NEW_CREATION = 32788,
    ID_RESUME_CREATION = 32794,
    ID_METALLIC_CREATION = 2500,
    ID_PROFILE_COPY = 32790,
    ID_OPEN_PROFILE = 57601,
    ID_PROFILE_EDIT = 32789,
    ID_DELETE_FROM_LIST = 32865,
    ID_BACK = 32808,
    ID_SWITCH_TO_LIST = 1114,
    ID_INK_CONSUMPTION = 32876,
    ID_ADD_REPLACEMENT = 32883,
    ID_SET_BASIS = 32884,
    ID_CALIBRATION = 32885,
    ID_EQUALIZATION = 32886,
    ID_MEDIA_REGISTRATION = 32797,
    ID_DEVICE_SELECTION = 32803,
    ID_OUTPUT_PORT = 32805,
    ID_OPTION = 32868,
    ID_ICC_CMYK = 1245,
    ID_ICC_RGB = 1246,
    ID_ICC_MONITOR = 1248,
    ID_ICC_EDIT = 32887, // the ICC edit wizard, from the Edit menu
    ID_INSTALL_PROFILE = 32791,
    ID_EXIT = 1098,

    // Tab-page buttons that send a menu command of their own.
    ID_BUTTON_CREATION = 1151,
    ID_BUTTON_COPY = 1156,
    ID_BUTTON_RESUME = 1157,
    ID_BUTTON_MEDIA = 1158,
    ID_BUTTON_DEVICE = 1159,
    ID_BUTTON_PORT = 1160,
    ID_BUTTON_INSTALL = 1161,
    ID_BUTTON_OPTION = 1247,
};

// Application modes (the installation code).
constexpr int kModeZep = 10;
constexpr int kModeNone = 99;

// What the rules look at.
struct CViewCommandInputs
{
    int m_nSelectedRows = 0;
    int m_nMode = 2;
    bool m_bMediaRegistered = false;
    bool m_bInstallTool = false;
    // Of the selected row when exactly one is selected: "Type", "Ink set" and the state number.
    QString m_strType;
    QString m_strInkSet;
    QString m_strState;
};

// The menu command of a tab-page button, or the id itself.
unsigned MenuCommandOf(unsigned id);
// True for a tab-page button id.
bool IsTabButton(unsigned id);

// The commands the rules enable and disable.
const std::vector<unsigned>& RuledCommands();
// Whether the command is enabled; commands without a rule always are.
bool IsCommandEnabled(unsigned id, const CViewCommandInputs& in);

// The ink-set rule: true (the command is disabled) when the ink-set text holds one of the
// texts "CMYKOrG", "CMYKOrG+W", "CMYKLcLmOrG", "CMYKLcLmLkOr" (and, for Set Basis,
// "CMYKLkOr") found at a position after its first character; a match at its start does not
// count.
bool InkSetRuleBlocks(const QString& inkSet, bool setBasis);

} // namespace viewcommands
