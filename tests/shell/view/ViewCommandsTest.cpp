// The view's command-enable rules, as one table over the selected rows, the installation mode
// and the ink set of the selected row.

#include "printing/info/ViewInfoCtrl.h"
#include "shell/view/ProfileColumns.h"
#include "shell/view/ViewCommands.h"

#include <gtest/gtest.h>

using namespace viewcommands;

namespace {

// The states are made with StateNumber, as the hidden state column of the list holds them, so the
// rules are tested on the text form that they have to parse.
const QString kV3 = QString::number(profilecolumns::StateNumber(3, 0));
const QString kV3Basis = QString::number(profilecolumns::StateNumber(3, CViewInfoCtrl::FLAG_CALIBRATION_BASIS));
const QString kV2Basis = QString::number(profilecolumns::StateNumber(2, CViewInfoCtrl::FLAG_CALIBRATION_BASIS));

// One selected-row situation and the four answers expected for it. With no row the type, ink set
// and state stay empty, as there is nothing to take them from.
struct Case
{
    const char* name;
    int rows;
    int mode;
    const char* type;
    const char* inkSet;
    QString state;
    // Add Information for Replacement, Set Basis, Calibration, Equalization.
    bool replacement, basis, calibration, equalization;
};

TEST(ViewCommandsTest, ProfileCommandsOverRowsModesAndInkSets)
{
    // In mode 2 a version 3 profile allows Replacement and Set Basis, and with a basis also
    // Calibration and Equalization; version 2 and metallic profiles allow none of the four. Mode
    // 10 allows Calibration alone, with or without a basis. The ink-set rows turn on the position
    // of the match: "HS CMYKOrG" matches at 3 and disables, "CMYKOrG" matches at 0 and does not. A
    // plain test for containing the name would change the rows with a match at the start.
    const Case cases[] = {
        {"no row", 0, 2, "", "", QString(), false, false, false, false},
        {"two rows", 2, 2, "Full color", "CMYK", kV3Basis, false, false, false, false},
        {"V3 without basis", 1, 2, "Full color", "CMYK", kV3, true, true, false, false},
        {"V3 with basis", 1, 2, "Full color", "CMYK", kV3Basis, true, true, true, true},
        {"V2 with basis", 1, 2, "Full color", "CMYK", kV2Basis, false, false, false, false},
        {"metallic", 1, 2, "Metallic color", "CMYK", kV3Basis, false, false, false, false},
        {"sibling tool: calibration without basis", 1, 10, "Full color", "CMYK", kV3, false, false, true, false},
        {"sibling tool with basis", 1, 10, "Full color", "CMYK", kV3Basis, false, false, true, false},
        {"mode 20", 1, 20, "Full color", "CMYK", kV3Basis, true, true, true, true},
        // The ink-set rule: a match after the first character disables, a match at the start
        // does not.
        {"CMYKOrG inside", 1, 2, "Full color", "HS CMYKOrG", kV3Basis, true, false, false, false},
        {"CMYKOrG at the start", 1, 2, "Full color", "CMYKOrG", kV3Basis, true, true, true, true},
        {"CMYKOrG+W inside", 1, 2, "Full color", "UV CMYKOrG+W", kV3Basis, true, false, false, false},
        {"CMYKLcLmOrG inside", 1, 2, "Full color", "x CMYKLcLmOrG", kV3Basis, true, false, false, false},
        {"CMYKLcLmLkOr inside", 1, 2, "Full color", "xCMYKLcLmLkOr", kV3Basis, true, false, false, false},
        // "CMYKLkOr" holds for Set Basis only.
        {"CMYKLkOr inside", 1, 2, "Full color", "ES CMYKLkOr", kV3Basis, true, false, true, true},
        {"CMYKLkOr at the start", 1, 2, "Full color", "CMYKLkOr", kV3Basis, true, true, true, true},
        // Only the first occurrence counts: one at the start hides a later one.
        {"twice, first at the start", 1, 2, "Full color", "CMYKOrG CMYKOrG", kV3Basis, true, true, true, true},
    };
    for (const Case& c : cases) {
        // New inputs for each case, so nothing is carried over. The fields for the registered
        // medium and the installation tool stay at their defaults, since the table does not vary
        // them.
        CViewCommandInputs in;
        in.m_nSelectedRows = c.rows;
        in.m_nMode = c.mode;
        in.m_strType = QString::fromUtf8(c.type);
        in.m_strInkSet = QString::fromUtf8(c.inkSet);
        in.m_strState = c.state;
        // All four commands are asked with the same inputs, so each row also shows which of them
        // differ: a "CMYKLkOr" match at 3 takes away Set Basis and leaves the other three.
        EXPECT_EQ(IsCommandEnabled(ID_ADD_REPLACEMENT, in), c.replacement) << c.name;
        EXPECT_EQ(IsCommandEnabled(ID_SET_BASIS, in), c.basis) << c.name;
        EXPECT_EQ(IsCommandEnabled(ID_CALIBRATION, in), c.calibration) << c.name;
        EXPECT_EQ(IsCommandEnabled(ID_EQUALIZATION, in), c.equalization) << c.name;
    }
}

TEST(ViewCommandsTest, ListSettingAndInstallCommands)
{
    // A command with one change of the inputs that enables it and one that disables it.
    struct Rule
    {
        unsigned id;
        std::function<void(CViewCommandInputs&)> enable; // makes the rule hold
        std::function<void(CViewCommandInputs&)> disable;
    };
    // Each helper takes a value and returns the function that sets it. The value is captured by
    // copy, because the function is called long after the helper has returned.
    auto rows = [](int n) { return [n](CViewCommandInputs& in) { in.m_nSelectedRows = n; }; };
    auto media = [](bool on) { return [on](CViewCommandInputs& in) { in.m_bMediaRegistered = on; }; };
    auto mode = [](int m) { return [m](CViewCommandInputs& in) { in.m_nMode = m; }; };
    // The values lie where the rules part: editing holds for one row and not for two, while
    // deletion holds for three rows and fails for none. Mode 99 allows ICC editing but neither
    // media registration nor the output port; mode 10 is the other way round for ICC editing and
    // registration.
    const Rule rules[] = {
        {ID_NEW_CREATION, media(true), media(false)},
        {ID_RESUME_CREATION, media(true), media(false)},
        {ID_PROFILE_COPY, media(true), media(false)},
        {ID_PROFILE_EDIT, rows(1), rows(2)},
        {ID_INK_CONSUMPTION, rows(1), rows(0)},
        {ID_DELETE_FROM_LIST, rows(3), rows(0)},
        {ID_METALLIC_CREATION, mode(2), mode(10)},
        {ID_ICC_EDIT, mode(99), mode(10)},
        {ID_MEDIA_REGISTRATION, mode(10), mode(99)},
        {ID_OUTPUT_PORT, mode(2), mode(99)},
        {ID_INSTALL_PROFILE, [](CViewCommandInputs& in) { in.m_bInstallTool = true; },
         [](CViewCommandInputs& in) { in.m_bInstallTool = false; }},
    };
    for (const Rule& r : rules) {
        // Both start from the same defaults and then differ in one field, so a different answer
        // can come from that field alone.
        CViewCommandInputs on, off;
        r.enable(on);
        r.disable(off);
        EXPECT_TRUE(IsCommandEnabled(r.id, on)) << r.id;
        EXPECT_FALSE(IsCommandEnabled(r.id, off)) << r.id;
    }
    // Without a rule: always, whatever the state.
    CViewCommandInputs none;
    // Mode 99 switches off several commands in the table above, which makes it a good state to
    // show that these ones do not look at the mode.
    none.m_nMode = 99;
    for (unsigned id : {ID_OPEN_PROFILE, ID_BACK, ID_SWITCH_TO_LIST, ID_DEVICE_SELECTION,
                        ID_OPTION, ID_ICC_CMYK, ID_EXIT})
        EXPECT_TRUE(IsCommandEnabled(id, none)) << id;
}

TEST(ViewCommandsTest, TabButtonsSendTheirMenuCommands)
{
    // The tab buttons have numbers of their own, which are mapped to the menu commands so that
    // both ways end in the same handling and the same enable rule.
    EXPECT_EQ(MenuCommandOf(ID_BUTTON_CREATION), ID_NEW_CREATION);
    EXPECT_EQ(MenuCommandOf(ID_BUTTON_INSTALL), ID_INSTALL_PROFILE);
    EXPECT_EQ(MenuCommandOf(ID_BUTTON_DEVICE), ID_DEVICE_SELECTION);
    EXPECT_TRUE(IsTabButton(ID_BUTTON_OPTION));
    EXPECT_FALSE(IsTabButton(ID_OPTION));
    // A number that is not a tab button comes back unchanged, so a caller can map any command
    // without asking IsTabButton first.
    EXPECT_EQ(MenuCommandOf(ID_METALLIC_CREATION), ID_METALLIC_CREATION);
}

} // namespace
