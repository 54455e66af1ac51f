/*
 * Checks how the pass-mask controller picks the kind of data block for an entry, when it sets the
 * profile's flags and adds wizard pages, and which entries it accepts for import. The page tests
 * put one block into a shared entry, call the controller and compare the live block, the block
 * unpacked from the entry's buffer and the flags. Live and packed block can differ, because the
 * controller may change a block without packing it. Model and application parameters are cached in
 * singletons, so the helpers write the setting first and then drop the singleton before the
 * controller is used.
 */
#include "ProfileFixture.h"
#include "TestEntryCtrls.h"

#include "conditions/records/DpiData.h"
#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/ModelDataParamSingleton.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/passmask/MaskDownLoadCtrl.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "wizard/ui/WizardSheet.h"
#include "wizard/ui/WizardStatusTree.h"
#include "tintcore/Entries.h"
#include "tintcore/ProfileData.h"

#include <climits>
#include <memory>

namespace profile::test {
namespace {

using namespace tintcore;

// The pass-mask controller on a new profile of printer VM1601001 whose model parameters each
// test writes, with an output setting of its own (feed resolution, mode key, print-mode set).
class MaskDownLoadCtrlTest : public ProfileTest
{
protected:
    void SetUp() override
    {
        ProfileTest::SetUp();
        ASSERT_NE(Store(), nullptr);
        ASSERT_TRUE(m_profile.CreateNew());
        CProfileCondition* condition = m_profile.GetCondition();
        ASSERT_TRUE(condition->SelectPrinter(QStringLiteral("VM1601001")));
        ASSERT_TRUE(condition->SelectInkSet(QStringLiteral("0040100101")));
        // The first key is the one the TOVARes values of the model are compared with in the test
        // of the initial kind.
        m_setting.SetKeys(QStringLiteral("000100303"), QStringLiteral("0001003001"));
        // The second number is the feed resolution, which the band pass is calculated from; 1200
        // over a head resolution of 600 gives 2.
        m_setting.SetResolution(1200, 1200, 1, 0);
        // The 3 and the 0x0A01 reappear in output-setting data: 3 as the mask ID, and 0x0A01 split
        // into its high byte 0x0A and low byte 0x01.
        m_setting.SetPrintMode(3, QStringLiteral("0040100101"), short(0x0A01), -1);
        condition->SetOutputSetting(&m_setting);
        m_ctrl.SetProfileCtrl(&m_profile);
        m_ctrl.SetEntry(&m_entry);
        m_stand_ins.RegisterPages({CMaskDownLoadCtrl::kSelectPageClass});
    }

    void TearDown() override
    {
        // Deletes the pages a test left behind when an ASSERT ended it early, before the fixture
        // is taken down.
        ClearPages();
        ProfileTest::TearDown();
    }

    // VM1601001 with these keys besides the ones every model needs.
    void SetModel(const QByteArray& keys)
    {
        // Writes the whole file with a single printer. The keys are appended to the printer's
        // section, so every line in them needs its own line end. A key left out here is missing
        // from the model, not inherited from an earlier call.
        m_install.WriteFile(
            QStringLiteral("Parameter/ModelData.ini"),
            "[MODEL]\r\nCOUNT=1\r\n[0]\r\nCode=VM1601001\r\nRZ_FLT=0\r\nDotSize=0\r\n"
            "MediaRevisionMax=0\r\nMediaRevisionMin=0\r\nInputRGB=a.icc\r\nInputCMYK=b.icc\r\n"
            "PrintDirection=1\r\nPort_1394=0\r\nPort_USB2=1\r\nMediaFeedCorrectParm=0\r\n"
            "Variable=1\r\n" +
                keys);
        CModelDataParamSingleton::DeleteInstance();
        // Loads the new file at once, so that a failure is reported together with the keys that
        // caused it.
        ASSERT_NE(CModelDataParamSingleton::GetInstance(), nullptr) << keys.toStdString();
    }

    void ShowPage(bool show)
    {
        m_install.SetMachineDword(TempInstallation::MachineKey(), QStringLiteral("FLG_MSK_DL_SHOW"),
                                  show ? 1 : 0);
        // The switch is cached with the application parameters, so a changed value is seen once
        // the singleton is dropped.
        CAppParamSingleton::DeleteInstance();
    }

    // A fresh entry with one block of that kind and level.
    tagTovaDatas* Block(int kind, int level = 0)
    {
        // The entry is packed before the level is set, so its buffer holds level 0 and the level
        // is in the live block alone. A test that finds another level through Packed therefore
        // knows that the controller packed the entry. The pointer refers into m_entry; take a new
        // one after each call.
        m_entry.Initialize();
        m_entry.SetTovaDataParameter(0, kind);
        m_entry.DataToBuffer();
        tagTovaDatas* block = m_entry.GetTovaData(kind);
        block->aParam[0] = level;
        return block;
    }

    // The entry as packed: the block of that kind in its buffer.
    tagTovaDatas Packed(int kind)
    {
        // Unpacks into a copy, because unpacking m_entry itself could overwrite the live block the
        // tests are still comparing.
        CMaskDownLoadEntry copy;
        copy.SetBufferData(m_entry.GetBufferData());
        EXPECT_TRUE(copy.BufferToData());
        const tagTovaDatas* block = copy.GetTovaData(kind);
        EXPECT_NE(block, nullptr);
        // A missing block has already been reported above; the zeroed block lets the test go on
        // without following a null pointer.
        return block ? *block : tagTovaDatas{};
    }

    // Describes each page as its caption ID and wizard kind, for example "1125 1", and deletes the
    // pages. It can be asked once per call of the controller; a second call gives an empty list.
    QStringList Pages()
    {
        QStringList list;
        for (CWizardPage* page : m_pages)
            list << QStringLiteral("%1 %2").arg(page->GetCaptionId()).arg(page->GetWizardKind());
        ClearPages();
        return list;
    }

    void ClearPages()
    {
        for (CWizardPage* page : m_pages)
            delete page;
        m_pages.clear();
    }

    CTestControllers m_stand_ins;
    CProfileCtrl m_profile;
    CDpiData m_setting{QStringLiteral("Fine 1200")};
    CMaskDownLoadEntry m_entry;
    // Declared after the profile and the entry it points to, so it is destroyed before them.
    CMaskDownLoadCtrl m_ctrl;
    CWizardPageArray m_pages;
};

// Bit 1 of MskID decides the path. With it set (2, or 7 = 4 + 2 + 1) the kind is 4 if TOVARes
// equals the mode key and 3 otherwise, whatever the command version. Without it (1 or 5) the
// command version decides: 4 gives kind 3 and 5 gives kind 6.
TEST_F(MaskDownLoadCtrlTest, InitialKindFollowsTheModel)
{
    const struct
    {
        const char* keys;
        int kind;
    } cases[] = {
        {"MskID=2\r\nTOVARes=000100303\r\nCmdVer=2\r\n", 4}, // the resolution of the mode key
        {"MskID=7\r\nTOVARes=000100303\r\nCmdVer=9\r\n", 4},
        {"MskID=2\r\nTOVARes=720x720\r\nCmdVer=9\r\n", 3}, // bit 1: never 6
        {"MskID=2\r\nCmdVer=9\r\n", 3},
        {"MskID=1\r\nTOVARes=000100303\r\nCmdVer=4\r\n", 3}, // without bit 1: by command version
        {"MskID=5\r\nTOVARes=000100303\r\nCmdVer=5\r\n", 6},
        {"CmdVer=-3\r\n", 3},
        {"CmdVer=12\r\n", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        SetModel(c.keys);
        // A leftover block of an unrelated kind with level 5: InitEntry must replace it, not add
        // to it, and must not carry its level over.
        Block(9, 5);
        ASSERT_TRUE(m_ctrl.InitEntry(&m_entry));
        ASSERT_EQ(m_entry.GetTovaDataCount(), 1);
        EXPECT_EQ(m_entry.GetTovaData(c.kind)->aParam[0], 0) << "a fresh block";
        EXPECT_TRUE(m_entry.IsSuportVersion());
        EXPECT_EQ(Packed(c.kind).nKind, c.kind);
    }
    // A printer the table does not list: command version -1, kind 3.
    m_profile.GetCondition()->SetPrinter(nullptr);
    // The model file in place still has CmdVer=12, which would give kind 6; getting kind 3 shows
    // that it no longer counts without a printer.
    ASSERT_TRUE(m_ctrl.InitEntry(&m_entry));
    EXPECT_NE(m_entry.GetTovaData(3), nullptr);
    CInfoEntry other;
    EXPECT_FALSE(m_ctrl.InitEntry(&other));
}

// The band pass is pass / (feed / head resolution) / (high speed + 1), with integer division at
// each step. Each divisor can become 0, and then the answer is false. The last case has a divisor
// of -1: the lowest int divided by -1 does not fit an int, so it must be refused before dividing.
TEST_F(MaskDownLoadCtrlTest, BandPassFitsTheModelRangeAndNeverDividesByZero)
{
    const struct
    {
        const char* what;
        int pass, feed, headRes, highSpeed, low, high, level;
        bool fits;
    } cases[] = {
        {"8 / (1200 / 600) / 1 = 4", 8, 1200, 600, 0, 2, 8, 1, true},
        {"with high speed: 2", 8, 1200, 600, 1, 2, 8, 1, true},
        {"2 below the range", 8, 1200, 600, 1, 3, 8, 1, false},
        {"4 above the range", 8, 1200, 600, 0, 2, 3, 1, false},
        {"the bounds count", 8, 1200, 600, 0, 4, 4, 1, true},
        {"integer division: 9 / 2 = 4", 9, 1200, 600, 0, 4, 4, 1, true},
        {"level 0", 8, 1200, 600, 0, 2, 8, 0, false},
        {"no head resolution", 8, 1200, 0, 0, 0, 8, 1, false},
        {"feed below the head resolution (300 / 600 = 0)", 8, 300, 600, 0, 0, 32767, 1, false},
        {"no output setting (feed -1)", 8, -1, 600, 0, 0, 32767, 1, false},
        {"high speed unset (-1 + 1 = 0)", 8, 1200, 600, -1, 0, 32767, 1, false},
        {"high speed -2: a negative band pass", 8, 1200, 600, -2, 0, 32767, 1, false},
        {"no pass set (-1 / 2 = 0)", -1, 1200, 600, 0, 1, 32767, 1, false},
        {"the lowest pass over -1", INT_MIN, 1200, -1200, 0, 0, 32767, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The range is one number with the upper bound in the high 16 bits and the lower bound in
        // the low 16; 2 to 8 becomes 524290. The bound 32767 is the largest that keeps the number
        // positive.
        SetModel(QByteArray("CmdVer=2\r\nHeadRes=") + QByteArray::number(c.headRes) +
                 "\r\nBandPassRange=" + QByteArray::number(c.high << 16 | c.low) + "\r\n");
        m_setting.SetResolution(1200, c.feed, 1, 0);
        // A negative feed in the table means that the condition has no output setting at all.
        m_profile.GetCondition()->SetOutputSetting(c.feed < 0 ? nullptr : &m_setting);
        m_profile.SetPass(c.pass);
        m_profile.SetHighSpeed(c.highSpeed);
        EXPECT_EQ(m_ctrl.IsBandPassInRange(c.level), c.fits);
    }
}

// Takes the block kinds through the creation wizard one after another on the same profile. Flags
// and high speed carry over from one part to the next, so the order of the parts matters.
TEST_F(MaskDownLoadCtrlTest, CreationSetsTheFlagWhenTheConditionQualifies)
{
    // The model's level is 3. With pass 8, feed 1200 and high speed 0 the band pass is 8 / 2 / 1 =
    // 4, inside the range 2 to 8.
    const QByteArray model =
        "CmdVer=2\r\nMskDl=3\r\nHeadRes=600\r\nBandPassRange=" + QByteArray::number((8 << 16) | 2) +
        "\r\nDisplayPass=4\r\nDisplayLayer=2\r\n";
    SetModel(model);
    ShowPage(true);
    m_profile.SetPass(8);
    m_profile.SetHighSpeed(0);

    // Level data without a level: the model's; the band pass fits: flag, packed, the page.
    CWizardSheet sheet(1, 1);
    tagTovaDatas* block = Block(3);
    m_ctrl.AddCreationPages(&sheet, m_pages);
    EXPECT_EQ(m_ctrl.GetTovaData(), block);
    EXPECT_EQ(block->aParam[0], 3);
    EXPECT_EQ(Packed(3).aParam[0], 3);
    EXPECT_EQ(m_profile.GetMaskDownLoadFlag(), 1);
    EXPECT_EQ(m_profile.GetTovaKind6Flag(), 0);
    ASSERT_EQ(m_pages.size(), 1u);
    EXPECT_EQ(m_pages[0]->GetSheet(), &sheet);
    const auto& steps = sheet.GetStatusTree()->GetItems();
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0]->m_strTitle, QStringLiteral("Mask download"));
    EXPECT_TRUE(steps[0]->m_bIsStep);
    EXPECT_FALSE(steps[1]->m_bIsStep);
    EXPECT_EQ(Pages(), QStringList{QStringLiteral("1125 1")});

    // A level already set stays. FLG_MSK_DL_SHOW 0: the flag and the entry, but no page.
    ShowPage(false);
    block = Block(3, 7);
    m_ctrl.AddCreationPages(nullptr, m_pages);
    // Block packed level 0, so the 7 shows that the entry was packed again even though no page was
    // added.
    EXPECT_EQ(Packed(3).aParam[0], 7);
    EXPECT_EQ(m_profile.GetMaskDownLoadFlag(), 1);
    EXPECT_EQ(Pages(), QStringList());

    // The band pass does not fit (high speed unset): the flag is cleared, nothing packed.
    ShowPage(true);
    m_profile.SetHighSpeed(-1);
    block = Block(3);
    m_ctrl.AddCreationPages(nullptr, m_pages);
    // The model's level is already in the live block when the band pass is tested, but the buffer
    // keeps its 0, because packing waits for a band pass that fits.
    EXPECT_EQ(block->aParam[0], 3);
    EXPECT_EQ(Packed(3).aParam[0], 0);
    EXPECT_EQ(m_profile.GetMaskDownLoadFlag(), 0);
    EXPECT_EQ(Pages(), QStringList());

    // Display data: level 1 with the model's display pass and layer, whatever the band pass.
    block = Block(4);
    // High speed is still -1 here, which ruled out level data just above; display data gets its
    // page and flag all the same.
    m_ctrl.AddCreationPages(nullptr, m_pages);
    const tagTovaDatas display = Packed(4);
    EXPECT_EQ(display.aParam[0], 1);
    EXPECT_EQ(display.aParam[1], 4);
    EXPECT_EQ(display.aParam[2], 2);
    EXPECT_EQ(m_profile.GetMaskDownLoadFlag(), 1);
    EXPECT_EQ(Pages(), QStringList{QStringLiteral("1125 1")});
    block = Block(4, 2);
    block->aParam[1] = 9;
    m_ctrl.AddCreationPages(nullptr, m_pages);
    EXPECT_EQ(Packed(4).aParam[1], 9) << "a set level keeps its display values";
    ClearPages();

    // Output-setting data: the print-mode set, action and name of the output setting, both
    // flags, never a page.
    m_profile.SetMaskDownLoadFlag(0);
    // The flag was set to 0 first, so the 1 expected below must come from this call.
    Block(6);
    m_ctrl.AddCreationPages(nullptr, m_pages);
    const tagTovaDatas kind6 = Packed(6);
    EXPECT_EQ(kind6.wMaskID, 3);
    EXPECT_EQ(kind6.byMaskValue1, 0x0A);
    EXPECT_EQ(kind6.byMaskValue2, 0x01);
    EXPECT_STREQ(kind6.szName, "Fine 1200");
    EXPECT_EQ(m_profile.GetMaskDownLoadFlag(), 1);
    EXPECT_EQ(m_profile.GetTovaKind6Flag(), 1);
    EXPECT_EQ(Pages(), QStringList());

    // No data of these kinds: nothing.
    m_profile.SetTovaKind6Flag(0);
    Block(9);
    // The mask flag is still 1 from the part before, so this also shows that an entry without a
    // usable block clears it.
    m_ctrl.AddCreationPages(nullptr, m_pages);
    EXPECT_EQ(m_profile.GetMaskDownLoadFlag(), 0);
    EXPECT_EQ(m_profile.GetTovaKind6Flag(), 0);
    EXPECT_EQ(Pages(), QStringList());
}

// Both wizards put the model's level into the block while the pages are built and then restore the
// stored one. The flag follows the stored level: 2 sets it and 0 clears it, even though a page is
// added in both cases. A copy also needs a fitting band pass; without it there is no page and no
// flag.
TEST_F(MaskDownLoadCtrlTest, EditAndCopyShowTheModelLevelAndKeepTheStoredOne)
{
    SetModel("CmdVer=2\r\nMskDl=3\r\nHeadRes=600\r\nBandPassRange=" + QByteArray::number((8 << 16) | 2) +
             "\r\n");
    ShowPage(true);
    m_profile.SetPass(8);
    m_profile.SetHighSpeed(0);
    const struct
    {
        bool copy;
        int stored;
        int highSpeed;
        int flag;
        QStringList pages;
    } cases[] = {
        {false, 2, -1, 1, {QStringLiteral("1431 2")}}, // the edit asks no band pass
        {false, 0, 0, 0, {QStringLiteral("1431 2")}},  {true, 2, 0, 1, {QStringLiteral("1125 3")}},
        {true, 0, 0, 0, {QStringLiteral("1125 3")}},   {true, 2, -1, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.copy << " " << c.stored << " " << c.highSpeed);
        m_profile.SetHighSpeed(c.highSpeed);
        // Starts at 1, so that the cases expecting 0 prove that the flag is cleared.
        m_profile.SetMaskDownLoadFlag(1);
        tagTovaDatas* block = Block(3, c.stored);
        CWizardSheet sheet(1, 1);
        if (c.copy)
            m_ctrl.AddCopyPages(&sheet, m_pages);
        else
            m_ctrl.AddEditPages(&sheet, m_pages);
        EXPECT_EQ(block->aParam[0], c.stored) << "the stored level is put back";
        EXPECT_EQ(block->nMarker, 1);
        EXPECT_EQ(m_profile.GetMaskDownLoadFlag(), c.flag);
        // The copy packs the entry at the model's level once the band pass fits.
        EXPECT_EQ(Packed(3).aParam[0], c.copy && !c.pages.isEmpty() ? 3 : 0);
        for (CWizardPage* page : m_pages)
            EXPECT_EQ(page->GetSheet(), &sheet);
        // A copy adds two steps to the status tree for its page, while an edit adds none. The tree
        // may not exist at all, which counts as no steps.
        EXPECT_EQ(sheet.GetStatusTree() ? sheet.GetStatusTree()->GetItems().size() : 0u,
                  c.copy ? 2u * c.pages.size() : 0u);
        EXPECT_EQ(Pages(), c.pages);
    }

    // A model without a level: the edit adds nothing.
    SetModel("CmdVer=2\r\n");
    tagTovaDatas* block = Block(4, 1);
    // Without MskDl in the model there is no level to show, so even display data with a level of
    // its own gets neither page nor flag.
    m_ctrl.AddEditPages(nullptr, m_pages);
    EXPECT_EQ(block->aParam[0], 1);
    EXPECT_EQ(m_profile.GetMaskDownLoadFlag(), 0);
    EXPECT_EQ(Pages(), QStringList());

    // Output-setting data: both flags; the copy also takes the new output setting.
    for (bool copy : {false, true}) {
        SCOPED_TRACE(copy);
        m_profile.SetMaskDownLoadFlag(0);
        m_profile.SetTovaKind6Flag(0);
        Block(6);
        if (copy)
            m_ctrl.AddCopyPages(nullptr, m_pages);
        else
            m_ctrl.AddEditPages(nullptr, m_pages);
        EXPECT_EQ(m_profile.GetMaskDownLoadFlag(), 1);
        EXPECT_EQ(m_profile.GetTovaKind6Flag(), 1);
        // An edit leaves the mask ID of the fresh block at 0; a copy fills in the 3 of the current
        // output setting.
        EXPECT_EQ(m_entry.GetTovaData(6)->wMaskID, copy ? 3 : 0);
        EXPECT_EQ(Pages(), QStringList());
    }
}

// Level data decides first: level 0 is accepted and a set level refused, even when display data
// stands before it in the entry. Display data counts only when there is no level data, and then
// its own level does not matter. Output-setting data alone is not enough.
TEST_F(MaskDownLoadCtrlTest, ImportTakesLevelDataNotYetSet)
{
    // Builds an entry from pairs of kind and level, giving the blocks the slots 0, 1 and so on.
    // The entry is not packed, so CheckImport has to work on the live blocks. The version is
    // written last and replaces whatever Initialize put there; 1 is the one accepted below.
    const auto entry = [](std::initializer_list<std::pair<int, int>> blocks, int version) {
        auto e = std::make_unique<CMaskDownLoadEntry>();
        e->Initialize();
        int index = 0;
        for (const auto& [kind, level] : blocks) {
            e->SetTovaDataParameter(index++, kind);
            e->GetTovaData(kind)->aParam[0] = level;
        }
        e->GetTovaHeader().nVersion = version;
        return e;
    };
    const struct
    {
        const char* what;
        std::unique_ptr<CMaskDownLoadEntry> source;
        bool accepted;
    } cases[] = {
        {"level data, level 0", entry({{3, 0}}, 1), true},
        {"level data with a level", entry({{3, 2}}, 1), false},
        {"display data only", entry({{4, 1}}, 1), true},
        {"level data with a level decides over display data", entry({{4, 0}, {3, 2}}, 1), false},
        {"output-setting data only", entry({{6, 0}}, 1), false},
        {"no data", entry({}, 1), false},
        {"a data version this library does not read", entry({{3, 0}}, 2), false},
        {"no version", entry({{3, 0}}, 0), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.accepted) {
            EXPECT_TRUE(m_ctrl.CheckImport(c.source.get(), &m_entry, nullptr));
            continue;
        }
        // A refusal comes as an exception with message 4014, not as a false result, so returning
        // at all counts as a failure here.
        try {
            m_ctrl.CheckImport(c.source.get(), &m_entry, nullptr);
            ADD_FAILURE() << "accepted";
        } catch (const CTWRException& e) {
            EXPECT_TRUE(IsMessage(e, 4014));
        }
    }
    CInfoEntry other;
    // An entry of another type is refused by exception too; the message is not checked for this
    // case.
    EXPECT_THROW(m_ctrl.CheckImport(&other, &m_entry, nullptr), CTWRException);
}

} // namespace
} // namespace profile::test
