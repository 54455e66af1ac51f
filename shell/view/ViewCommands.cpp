/*
 * Maps tab-page buttons onto menu commands and decides which commands are enabled from the inputs
 * the view collects. IsCommandEnabled does not map ids itself: button 1156 falls to its default
 * and is enabled, while the copy command it stands for depends on the media registration.
 */
#include "shell/view/ViewCommands.h"

#include "platform/StringTable.h"
#include "printing/info/ViewInfoCtrl.h"
#include "shell/view/ProfileColumns.h"

namespace viewcommands {

namespace {

struct ButtonCommand
{
    unsigned button;
    unsigned command;
};

constexpr ButtonCommand kButtons[] = {
    {ID_BUTTON_CREATION, ID_NEW_CREATION}, {ID_BUTTON_COPY, ID_PROFILE_COPY},
    {ID_BUTTON_RESUME, ID_RESUME_CREATION}, {ID_BUTTON_MEDIA, ID_MEDIA_REGISTRATION},
    {ID_BUTTON_DEVICE, ID_DEVICE_SELECTION}, {ID_BUTTON_PORT, ID_OUTPUT_PORT},
    {ID_BUTTON_INSTALL, ID_INSTALL_PROFILE}, {ID_BUTTON_OPTION, ID_OPTION},
};

// A single row of version 3 that is not a metallic colour profile.
bool IsEditableV3(const CViewCommandInputs& in, const profilecolumns::CRowState& state)
{
    // The texts describe a row only when exactly one is selected, so the count is tested along
    // with them.
    return in.m_nSelectedRows == 1 && in.m_strType != platform::LoadString(CViewInfoCtrl::IDS_METALLIC) &&
           state.m_nVersion == 3;
}

} // namespace

unsigned MenuCommandOf(unsigned id)
{
    for (const ButtonCommand& b : kButtons)
        if (b.button == id)
            return b.command;
    return id;
}

bool IsTabButton(unsigned id)
{
    // This relies on no table entry mapping a button to its own id.
    return MenuCommandOf(id) != id;
}

const std::vector<unsigned>& RuledCommands()
{
    // These are the ids with a case in IsCommandEnabled; a new rule needs its id in both places.
    static const std::vector<unsigned> ids = {
        ID_NEW_CREATION,     ID_RESUME_CREATION,    ID_METALLIC_CREATION, ID_PROFILE_COPY,    ID_PROFILE_EDIT,
        ID_DELETE_FROM_LIST, ID_INK_CONSUMPTION,    ID_ADD_REPLACEMENT,   ID_SET_BASIS,       ID_CALIBRATION,
        ID_EQUALIZATION,     ID_MEDIA_REGISTRATION, ID_OUTPUT_PORT,       ID_INSTALL_PROFILE, ID_ICC_EDIT,
    };
    return ids;
}

bool InkSetRuleBlocks(const QString& inkSet, bool setBasis)
{
    static const char* const kTexts[] = {"CMYKOrG", "CMYKOrG+W", "CMYKLcLmOrG", "CMYKLcLmLkOr", "CMYKLkOr"};
    // The shorter count drops the last text, so "CMYKLkOr" must stay at the end of the table.
    const int count = setBasis ? 5 : 4;
    for (int i = 0; i < count; ++i)
        if (inkSet.indexOf(QLatin1String(kTexts[i])) > 0)
            return true;
    return false;
}

bool IsCommandEnabled(unsigned id, const CViewCommandInputs& in)
{
    // For example, "50397184" is (3 x 256 + 1) x 65536: version 3 with the basis bit set.
    const profilecolumns::CRowState state = profilecolumns::ParseState(in.m_strState);
    const bool zep = in.m_nMode == kModeZep;
    switch (id) {
    case ID_NEW_CREATION:
    case ID_RESUME_CREATION:
    case ID_PROFILE_COPY:
        return in.m_bMediaRegistered;
    case ID_METALLIC_CREATION:
    case ID_ICC_EDIT:
        // The sibling tool's installation runs neither the metallic nor the ICC edit second stage.
        return !zep;
    case ID_PROFILE_EDIT:
    case ID_INK_CONSUMPTION:
        return in.m_nSelectedRows == 1;
    case ID_DELETE_FROM_LIST:
        return in.m_nSelectedRows >= 1;
    case ID_ADD_REPLACEMENT:
        return !zep && IsEditableV3(in, state);
    case ID_SET_BASIS:
        return !zep && IsEditableV3(in, state) && !InkSetRuleBlocks(in.m_strInkSet, true);
    case ID_CALIBRATION:
        // Mode 10 needs no basis here; Set Basis is disabled in that mode.
        return IsEditableV3(in, state) && (state.m_bBasis || zep) && !InkSetRuleBlocks(in.m_strInkSet, false);
    case ID_EQUALIZATION:
        return !zep && IsEditableV3(in, state) && state.m_bBasis && !InkSetRuleBlocks(in.m_strInkSet, false);
    case ID_MEDIA_REGISTRATION:
    case ID_OUTPUT_PORT:
        return in.m_nMode != kModeNone;
    case ID_INSTALL_PROFILE:
        return in.m_bInstallTool;
    default:
        return true;
    }
}

} // namespace viewcommands
