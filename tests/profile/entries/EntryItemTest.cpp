/*
 * Checks the item list that decides which profile entries can be edited, and the controllers made
 * from it. The first tests need only the list: routes and list kind choose its items, switches
 * turn items on and off, and type, kind and data type give a controller number. The others run on
 * a built V3 profile, where a controller is bound to a stored entry or to a new one that is then
 * placed on a route. A calibration basis or container goes inside the calibration history, so the
 * history has to be stored first. Entries pass to the profile or the history only when storing
 * succeeds, which is why the tests release their pointers at that point.
 */
#include "ProfileFixture.h"
#include "ProfileSamples.h"
#include "TestEntryCtrls.h"

#include "conditions/records/InkSetData.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/entries/EntryItem.h"
#include "profile/entries/EntryItemForResume.h"
#include "profile/entries/ProfileDataEntryString.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "tintcore/ContainerEntry.h"
#include "tintcore/ProfileData.h"

#include <stdexcept>

namespace profile::test {
namespace {

using namespace tintcore;

// "type" or "type/kind" for every item, and "-" for a disabled one.
QStringList Items(const CEntryItem& list)
{
    // The text form puts order, kind and enabled state into one comparison: a disabled item of
    // type 17 and kind 1 reads "-17/1", and kind 0 is left out.
    QStringList items;
    for (int i = 0; i < list.GetCount(); ++i) {
        QString item = QString::number(list.GetEntryType(i));
        if (list.GetKind(i) != 0)
            item += QStringLiteral("/%1").arg(list.GetKind(i));
        items << (list.IsEnabled(i) ? item : QStringLiteral("-") + item);
    }
    return items;
}

QStringList Split(const char* text)
{
    return QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts);
}

TEST(EntryItemTest, BuildByRoutesAndListKind)
{
    const struct
    {
        int routes;
        int listKind;
        const char* items;
    } cases[] = {
        {ROUTE_4, 0, "1 16 30 28 27 4 17/1 5 6 17/2 7 10 19 21 14"},
        {ROUTE_4 | ROUTE_100 | ROUTE_200, 0, "1 16 30 28 27 4 17/1 5 6 17/2 7 10 19 21 14 18"},
        {ROUTE_4, 1, "1 16 30 28 27 4 5 6 17 7 10 14"},
        {ROUTE_4 | ROUTE_100 | ROUTE_200, 1, "1 16 30 28 27 4 5 6 17 7 10 14 18 19"},
        {ROUTE_1 | ROUTE_2, 0, "1 16 4 2 3 5 6 7 10 14"},
        {ROUTE_2, 1, "1 16 4 2 3 5 6 7 14"},
        {ROUTE_1 | ROUTE_200, 0, "1 16 4 2 3 5 6 10 14"},
        {ROUTE_4 | ROUTE_200, 2, "1 19 21"},
        {ROUTE_4 | ROUTE_200, 3, "1 19 20"},
        {ROUTE_4 | ROUTE_200, 4, "1 19 20"},
        {ROUTE_4, 3, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.routes << " kind " << c.listKind);
        CEntryItem list;
        list.Build(c.routes, 2, c.listKind);
        EXPECT_EQ(Items(list), Split(c.items));
        EXPECT_EQ(list.GetRouteFlags(), c.routes);
        EXPECT_EQ(list.GetProcessDataType(), 2);
    }

    CEntryItem history;
    history.BuildCalibrationHistory(ROUTE_4 | ROUTE_200, 2, 3);
    EXPECT_EQ(Items(history), Split("1 19 21 20 20/1 20/2"));

    // A new list already holds the model item, yet Build must not add a second one. After
    // RemoveAll the list is empty, so there Build has to supply the model itself.
    CEntryItem twice;
    EXPECT_EQ(Items(twice), Split("1"));
    twice.Build(ROUTE_2, 1, 1);
    EXPECT_EQ(twice.FindEntryType(ENTRY_MODEL), 0);
    twice.RemoveAll();
    twice.Build(ROUTE_2, 1, 1);
    EXPECT_EQ(Items(twice), Split("1 16 4 2 3 5 6 7 14")) << "one model item after RemoveAll";
}

TEST(EntryItemTest, EnablingSwitchesAndIndexChecks)
{
    CEntryItem v2;
    v2.Build(ROUTE_1 | ROUTE_2, 1, 0);
    // The switch picks between two groups: true enables 4 and 3 and disables 2, false does the
    // reverse. Calling it both ways shows that each call also enables the group that the call
    // before had disabled.
    v2.EnableInkLimitKind(true);
    EXPECT_EQ(Items(v2), Split("1 16 4 -2 3 5 6 7 10 14"));
    v2.EnableInkLimitKind(false);
    EXPECT_EQ(Items(v2), Split("1 16 -4 2 -3 5 6 7 10 14"));
    v2.EnableLightInk(false);
    v2.EnableMaskDownLoad(false); // no such item: nothing
    EXPECT_EQ(Items(v2), Split("1 16 -4 2 -3 -5 6 7 10 14"));

    CEntryItem v3;
    v3.Build(ROUTE_4, 2, 1);
    // This list has neither 2 nor 3, so the ink limit switch reaches only item 4. Items 30, 28 and
    // 27 are turned off by the three calls after it.
    v3.EnableInkLimitKind(false);
    v3.EnableMaskDownLoad(false);
    v3.EnableLargeParameter(false);
    v3.EnableSpecialColorInfo(false);
    EXPECT_EQ(Items(v3), Split("1 16 -30 -28 -27 -4 5 6 17 7 10 14"));
    v3.DisableAll();
    EXPECT_FALSE(v3.IsEnabled(0));

    // RemoveAll drops the model too, which puts the mask item at index 0, where the switch does
    // not look.
    CEntryItem first;
    first.RemoveAll();
    first.AddItem(ENTRY_MASKDOWNLOAD);
    first.EnableMaskDownLoad(false);
    EXPECT_TRUE(first.IsEnabled(0)) << "only at index 1 or later";

    // Reading past either end throws, whereas SetEnabled ignores a bad index and FindEntryType
    // answers -1 for a type that is not there.
    EXPECT_THROW(first.GetEntryType(1), std::invalid_argument);
    EXPECT_THROW(first.IsEnabled(-1), std::invalid_argument);
    first.SetEnabled(5, false);
    EXPECT_EQ(first.FindEntryType(ENTRY_INFO), -1);
}

TEST(EntryItemTest, ControllerClassNumbersAndNames)
{
    CEntryItem eight;
    eight.Build(ROUTE_1 | ROUTE_2, 1, 0);
    CEntryItem sixteen;
    sixteen.Build(ROUTE_4, 2, 0);
    const struct
    {
        // The last two columns are the expected numbers for data type 1 and data type 2. They
        // differ only for types 4 to 7, where the second is one higher: type 4 gives 8 or 9. A 0
        // means that no controller serves the type, as for 8 and 29.
        int type, kind, eightBit, sixteenBit;
    } cases[] = {
        {1, 0, 1, 1},    {2, 0, 3, 3},    {3, 0, 4, 4},    {4, 0, 8, 9},    {4, 2, 8, 9},    {5, 0, 10, 11},
        {6, 1, 12, 13},  {7, 0, 14, 15},  {8, 0, 0, 0},    {10, 0, 16, 16}, {10, 1, 17, 17}, {10, 2, 18, 18},
        {14, 0, 19, 19}, {16, 0, 2, 2},   {17, 0, 5, 5},   {17, 1, 6, 6},   {17, 2, 7, 7},   {18, 1, 21, 21},
        {19, 0, 23, 23}, {20, 3, 24, 24}, {21, 0, 25, 25}, {26, 0, 30, 30}, {27, 0, 31, 31}, {28, 0, 32, 32},
        {30, 0, 33, 33}, {30, 3, 34, 34}, {29, 0, 0, 0},   {0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.type << "/" << c.kind);
        EXPECT_EQ(eight.GetCtrlClassNumber(c.type, c.kind), c.eightBit);
        EXPECT_EQ(sixteen.GetCtrlClassNumber(c.type, c.kind), c.sixteenBit);
    }

    CProfileDataEntryString name;
    // The same fallback title serves a name without an entry and a type that has no title of its
    // own, such as the calibration history.
    EXPECT_EQ(name.GetTypeName(), QStringLiteral("Title undefined"));
    std::unique_ptr<CProfileDataEntry> entry(CProfileDataEntry::CreateDataEntry(ENTRY_LINEARIZATION));
    name.SetEntry(entry.get());
    EXPECT_EQ(name.GetTypeName(), QStringLiteral("Linearization"));
    EXPECT_EQ(CEntryItem::GetTypeName(ENTRY_SPECIALCOLORINFO), QStringLiteral("SP color info"));
    EXPECT_EQ(CEntryItem::GetTypeName(ENTRY_CALIBRATIONCONTAINER), QStringLiteral("Calibration"));
    EXPECT_EQ(CEntryItem::GetTypeName(ENTRY_CALIBRATIONHISTORY), QStringLiteral("Title undefined"));
}

class EntryItemProfileTest : public ProfileTest
{
protected:
    void SetUp() override
    {
        ProfileTest::SetUp();
        // A fatal failure here ends SetUp before the profile is built, and the test body is then
        // skipped.
        ASSERT_NE(Store(), nullptr);
        BuildV3Profile(m_ctrl, kGloss);
    }

    CProfileData* Profile() const { return m_ctrl.GetProfileData(); }

    // Declared before m_ctrl, so it is constructed first and destroyed last.
    CTestControllers m_controllers;
    CProfileCtrl m_ctrl;
};

// The kind argument is 0 for each row, so differences in the controller number come from the ink
// set, the process kind and the entry type. Ink set 0030100101 turns the ICC number from 16 into
// 17, and process kind 3 turns the special colour number from 33 into 34. Linearization stays at
// 13 even with process kind 3.
TEST_F(EntryItemProfileTest, KindFollowsTheCondition)
{
    CEntryItem list;
    list.Build(ROUTE_4, 2, 0);
    const struct
    {
        const char* inkSet;
        bool metallic;
        int type;
        int number;
    } cases[] = {
        {"0040100101", false, ENTRY_ICM, 16},
        {"0030100101", false, ENTRY_ICM, 17},
        {"0190100101", false, ENTRY_ICM, 17},
        {"0220100101", false, ENTRY_ICM, 18},
        // Factory numbers 21 and 22: the ICC controller of kind 1 and 2 on route 0x100.
        {"0200100101", false, ENTRY_ICM_REPLACEMENT, 17},
        {"0210100101", false, ENTRY_ICM_REPLACEMENT, 18},
        {"0040100101", false, ENTRY_SPECIALCOLORINFO, 33},
        {"0040100101", true, ENTRY_SPECIALCOLORINFO, 34},
        {"0030100101", true, ENTRY_LINEARIZATION, 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.inkSet << " type " << c.type);
        CInkSetData inkSet(QString::fromLatin1(c.inkSet), QStringLiteral("set"));
        m_ctrl.GetCondition()->SetInkSet(&inkSet);
        Profile()->GetProfileInfo().nProcessKind = c.metallic ? 3 : 0;
        std::unique_ptr<CProfileDataEntry> entry(CProfileDataEntry::CreateDataEntry(c.type));
        // Declared after the entry it is bound to, so the controller is destroyed first.
        std::unique_ptr<CProfileEntryCtrl> ctrl(list.CreateEntryCtrl(&m_ctrl, entry.get(), 0));
        ASSERT_NE(ctrl, nullptr);
        EXPECT_EQ(ctrl->GetClassNumber(), c.number);
        if (c.type == ENTRY_ICM || c.type == ENTRY_ICM_REPLACEMENT) {
            EXPECT_EQ(ctrl->GetRouteMask() & (ROUTE_4 | ROUTE_100),
                      c.type == ENTRY_ICM ? ROUTE_4 : ROUTE_100);
        }
        EXPECT_EQ(ctrl->GetEntry(), entry.get());
        EXPECT_EQ(ctrl->GetProfileCtrl(), &m_ctrl);
        // inkSet lives for one pass only, so the condition must let go of its address before the
        // pass ends.
        m_ctrl.GetCondition()->SetInkSet(nullptr);
    }
    std::unique_ptr<CProfileDataEntry> hifi(CProfileDataEntry::CreateDataEntry(ENTRY_HIFICOLOR));
    EXPECT_EQ(list.CreateEntryCtrl(&m_ctrl, hifi.get(), 0), nullptr) << "no controller serves type 8";
}

// For the data type 2 list the highest route in the controller's mask wins, even one the list was
// not built with, such as ROUTE_800. The data type 1 list considers only routes 1 and 2 here and
// prefers 2, so a mask of ROUTE_4 alone is refused.
TEST_F(EntryItemProfileTest, AddEntryToProfileChoosesOneRoute)
{
    CEntryItem v3;
    v3.Build(ROUTE_4, 2, 0);
    CEntryItem v2;
    v2.Build(ROUTE_1 | ROUTE_2, 1, 0);
    const struct
    {
        const CEntryItem* list;
        int mask;
        int route; // 0: refused
    } cases[] = {
        {&v3, ROUTE_1 | ROUTE_2 | ROUTE_4, ROUTE_4},
        {&v3, ROUTE_1 | ROUTE_100, ROUTE_100},
        {&v3, ROUTE_1 | ROUTE_2 | ROUTE_4 | ROUTE_8, ROUTE_8},
        {&v3, ROUTE_1 | ROUTE_2 | ROUTE_4 | ROUTE_400, ROUTE_400},
        {&v3, ROUTE_1 | ROUTE_2 | ROUTE_4 | ROUTE_800, ROUTE_800},
        {&v2, ROUTE_1 | ROUTE_2 | ROUTE_4, ROUTE_2},
        {&v2, ROUTE_1 | ROUTE_4, ROUTE_1},
        {&v2, ROUTE_2 | ROUTE_4, ROUTE_2},
        {&v2, ROUTE_1 | ROUTE_2, ROUTE_2},
        {&v2, ROUTE_4, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mask << (c.list == &v2 ? " V2" : " V3"));
        CProfileData profile;
        auto entry = std::unique_ptr<CProfileDataEntry>(CProfileDataEntry::CreateDataEntry(ENTRY_INKLIMIT));
        CTestEntryCtrl ctrl(3, c.mask);
        ctrl.SetEntry(entry.get());
        // The table keeps const pointers, but v2 and v3 are not const objects, so casting the
        // const away is legal.
        const bool stored = const_cast<CEntryItem*>(c.list)->AddEntryToProfile(&ctrl, &profile);
        EXPECT_EQ(stored, c.route != 0);
        if (stored) {
            EXPECT_EQ(profile.GetSpecifiedRoutes(), c.route) << "one route only";
            // Once stored, the entry belongs to the profile and the smart pointer has to give it
            // up. A refused entry stays with the smart pointer and is deleted there.
            EXPECT_EQ(profile.GetProfileDataEntry(c.route, ENTRY_INKLIMIT), entry.release());
        }
    }

    // The calibration history: the history into route 0x200, the rest into the history, a
    // container with the next number.
    CProfileData profile;
    CTestEntryCtrl calibration(24, ROUTE_200);
    std::unique_ptr<CProfileDataEntry> container(
        CProfileDataEntry::CreateDataEntry(ENTRY_CALIBRATIONCONTAINER));
    calibration.SetEntry(container.get());
    EXPECT_FALSE(v3.AddEntryToProfile(&calibration, &profile)) << "no history yet";
    EXPECT_FALSE(v2.AddEntryToProfile(&calibration, &profile));
    CProfileDataEntry* history = CProfileDataEntry::CreateDataEntry(ENTRY_CALIBRATIONHISTORY);
    CTestEntryCtrl historyCtrl(23, ROUTE_200);
    historyCtrl.SetEntry(history);
    ASSERT_TRUE(v3.AddEntryToProfile(&historyCtrl, &profile));
    EXPECT_EQ(profile.GetProfileDataEntry(ROUTE_200, ENTRY_CALIBRATIONHISTORY), history);
    ASSERT_TRUE(v3.AddEntryToProfile(&calibration, &profile));
    // The history owns the first container now. Releasing it before the reset keeps the reset from
    // deleting an entry that is still in use.
    CProfileDataEntry* second = container.release();
    container.reset(CProfileDataEntry::CreateDataEntry(ENTRY_CALIBRATIONCONTAINER));
    calibration.SetEntry(container.get());
    ASSERT_TRUE(v3.AddEntryToProfile(&calibration, &profile));
    auto* children = static_cast<CContainerEntry*>(history);
    ASSERT_EQ(children->GetEntryCount(), 2);
    // A container's number is the count of those stored before it: 0 for the first, 1 for the
    // second.
    EXPECT_EQ(second->GetOptionInfo(), 0);
    EXPECT_EQ(container.release()->GetOptionInfo(), 1);
}

TEST_F(EntryItemProfileTest, CreateEntryCtrlAtFindsOrMakesTheEntry)
{
    CEntryItem list;
    list.Build(ROUTE_4, 2, 0);
    // A stored entry is bound, not initialised.
    std::unique_ptr<CProfileEntryCtrl> lin(
        list.CreateEntryCtrlAt(list.FindEntryType(ENTRY_LINEARIZATION), &m_ctrl));
    ASSERT_NE(lin, nullptr);
    EXPECT_EQ(lin->GetEntry(), Profile()->GetProfileDataEntryFromList(ENTRY_LINEARIZATION));
    EXPECT_EQ(lin->GetClassNumber(), 13);
    EXPECT_EQ(CTestEntryCtrl::s_initCount, 0);

    // A missing entry is made, initialised and stored by the mask.
    std::unique_ptr<CProfileEntryCtrl> media(
        list.CreateEntryCtrlAt(list.FindEntryType(ENTRY_MEDIAPROPERTY), &m_ctrl));
    ASSERT_NE(media, nullptr);
    EXPECT_EQ(media->GetEntry(), Profile()->GetProfileDataEntry(ROUTE_4, ENTRY_MEDIAPROPERTY));
    EXPECT_EQ(media->GetEntry()->GetLabelString(), QByteArray("default 2"));
    std::unique_ptr<CProfileEntryCtrl> large(
        list.CreateEntryCtrlAt(list.FindEntryType(ENTRY_LARGEPARAMETER), &m_ctrl));
    EXPECT_EQ(large->GetEntry(), Profile()->GetProfileDataEntry(ROUTE_400, ENTRY_LARGEPARAMETER));

    // Disabled, out of range, failed initialisation or no place: nothing made, nothing left.
    // (The special-colour controller is a stand-in here, so its initialisation can fail.)
    const int special = list.FindEntryType(ENTRY_SPECIALCOLORINFO);
    list.SetEnabled(special, false);
    EXPECT_EQ(list.CreateEntryCtrlAt(special, &m_ctrl), nullptr);
    EXPECT_EQ(list.CreateEntryCtrlAt(99, &m_ctrl), nullptr);
    list.SetEnabled(special, true);
    // The flag is static and outlives this controller, so it is set back right after the check.
    // The failed attempt must also leave no half-made entry in the profile.
    CTestEntryCtrl::s_failInit = true;
    EXPECT_EQ(list.CreateEntryCtrlAt(special, &m_ctrl), nullptr);
    EXPECT_EQ(Profile()->GetProfileDataEntryFromList(ENTRY_SPECIALCOLORINFO), nullptr);
    CTestEntryCtrl::s_failInit = false;
    const int basis = list.FindEntryType(ENTRY_CALIBRATIONBASIS);
    EXPECT_EQ(list.CreateEntryCtrlAt(basis, &m_ctrl), nullptr) << "no calibration history to hold it";

    // The history first, then the basis inside it; never through the no-calibration form.
    EXPECT_EQ(list.CreateEntryCtrlAtNoCalibration(basis, &m_ctrl), nullptr);
    // The list reads "... 10 19 21 14", so the item just before the basis (21) is the history
    // (19).
    std::unique_ptr<CProfileEntryCtrl> history(list.CreateEntryCtrlAtNoCalibration(basis - 1, &m_ctrl));
    ASSERT_NE(history, nullptr);
    std::unique_ptr<CProfileEntryCtrl> basisCtrl(list.CreateEntryCtrlAt(basis, &m_ctrl));
    ASSERT_NE(basisCtrl, nullptr);
    EXPECT_EQ(static_cast<CContainerEntry*>(history->GetEntry())->GetProfileDataEntry(0),
              basisCtrl->GetEntry());
    // The history exists by now and the ordinary call has just succeeded, so this refusal depends
    // on the item's type and not on a missing container.
    EXPECT_EQ(list.CreateEntryCtrlAtNoCalibration(basis, &m_ctrl), nullptr) << "even when enabled";
}

TEST_F(EntryItemProfileTest, ResumeWalksTheProfilesEntries)
{
    auto* history =
        static_cast<CContainerEntry*>(CProfileDataEntry::CreateDataEntry(ENTRY_CALIBRATIONHISTORY));
    // The history goes in empty, so the first walk has to make a basis inside it and the second
    // has to find that one.
    ASSERT_TRUE(Profile()->SetProfileDataEntry(history, ROUTE_200));

    QStringList walked;
    auto walk = [&] {
        walked.clear();
        CEntryItemForResume list;
        list.Build(ROUTE_1, 1, 0); // does nothing
        EXPECT_EQ(list.GetCount(), 1);
        // Position 0 marks the end of the walk, so the start is 1, although the first controller
        // made is the model's.
        POSITION pos = list.BuildFromProfile(&m_ctrl);
        EXPECT_EQ(pos, 1);
        int steps = 0;
        // CreateNextCtrl moves pos on through its reference and may return null for an item
        // without ending the walk. The step limit turns a position that never reaches 0 into a
        // failed check instead of an endless loop.
        while (pos && ++steps < 100) {
            std::unique_ptr<CProfileEntryCtrl> ctrl(list.CreateNextCtrl(pos));
            if (ctrl)
                walked << QString::number(ctrl->GetClassNumber());
        }
        EXPECT_EQ(pos, 0);
    };
    walk();
    // Routes 4, 8 and 0x200: the model, linearization, ICC, information, pass mask, the history
    // and a basis made inside it.
    EXPECT_EQ(walked, Split("1 31 13 16 23 25 19"));
    ASSERT_EQ(history->GetEntryCount(), 1);
    CProfileDataEntry* basis = history->GetProfileDataEntry(0);
    // This walk uses a fresh list on the same profile. An equal result, a count of 1 and the same
    // pointer together show that the stored basis was reused, neither duplicated nor replaced.
    walk();
    EXPECT_EQ(walked, Split("1 31 13 16 23 25 19"));
    EXPECT_EQ(history->GetEntryCount(), 1) << "the basis is owned once";
    EXPECT_EQ(history->GetProfileDataEntry(0), basis);
}

} // namespace
} // namespace profile::test
