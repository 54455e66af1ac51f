/*
 * Runs the mask selection page against a pass-mask entry and checks three results: the items
 * offered, the one selected on opening, and what ends up in the entry's block and in the
 * controller's mask flag. A case first writes the model parameters, then has the controller make
 * the entry from them, then builds the page and drives it in a wizard sheet. Results are read back
 * from the entry's buffer through a fresh copy, so a value that never reached the buffer does not
 * count.
 */
#include "CurveUiFixture.h"

#include "calibration/ui/CurveSelectPageMskDL.h"
#include "conditions/records/DpiData.h"
#include "foundation/settings/ModelDataParamSingleton.h"
#include "profile/passmask/MaskDownLoadCtrl.h"
#include "wizard/ui/WizardSheet.h"
#include "tintcore/Entries.h"

#include <QComboBox>
#include <QLabel>

namespace curveui::test {
namespace {

using wizardtest::Click;
using wizardtest::RunSheet;

// The pass-mask controller on the profile of printer VM1601001 with an output setting of its own
// (feed resolution 1200, mode key 000100303) and the model parameters each case writes; its page
// as the controller's builders make it.
class CurveSelectPageMskDLTest : public CurveUiTest
{
protected:
    void SetUp() override
    {
        CurveUiTest::SetUp();
        ASSERT_TRUE(Condition()->SelectInkSet(QStringLiteral("0040100101")));
        m_setting.SetKeys(QStringLiteral("000100303"), QStringLiteral("0001003001"));
        // The band pass below depends on this 1200, and the 600 it is divided by is the HeadRes
        // that SetModel writes. A feed resolution of 2400 would give 8 / 4 / 1 = 2, the lower end
        // of the range.
        m_setting.SetResolution(1200, 1200, 1, 0);
        m_setting.SetPrintMode(3, QStringLiteral("0040100101"), short(0x0A01), -1);
        Condition()->SetOutputSetting(&m_setting);
        // Band pass 8 / (1200 / 600) / 1 = 4, within the models' range of 2 to 8.
        m_ctrl.SetPass(8);
        m_ctrl.SetHighSpeed(0);
        SetFlag("FLG_MSK_DL_SHOW", 1);
        // InitEntry and the page builders work through this controller and entry, so both are set
        // before a test makes either.
        m_mask.SetProfileCtrl(&m_ctrl);
        m_mask.SetEntry(&m_entry);
    }
    void TearDown() override
    {
        // Members are destroyed only after TearDown has returned, so without this the pages would
        // still exist while the base fixture is taken down.
        m_pages.clear();
        CurveUiTest::TearDown();
    }

    // VM1601001 with its level (MskDl), display pass 8 and layer 2, and further keys.
    void SetModel(int mskDl, const QByteArray& keys = "CmdVer=2\r\n")
    {
        // BandPassRange packs two limits into one number, the upper in the high word and the lower
        // in the low word: (8 << 16) | 2 = 524290 stands for 2 to 8. The further keys come last so
        // that they still belong to section [0].
        m_install.WriteFile(
            QStringLiteral("Parameter/ModelData.ini"),
            "[MODEL]\r\nCOUNT=1\r\n[0]\r\nCode=VM1601001\r\nRZ_FLT=0\r\nDotSize=0\r\n"
            "MediaRevisionMax=0\r\nMediaRevisionMin=0\r\nInputRGB=a.icc\r\nInputCMYK=b.icc\r\n"
            "PrintDirection=1\r\nPort_1394=0\r\nPort_USB2=1\r\nMediaFeedCorrectParm=0\r\n"
            "Variable=1\r\nHeadRes=600\r\nBandPassRange=" +
                QByteArray::number((8 << 16) | 2) +
                "\r\nDisplayPass=8\r\nDisplayLayer=2\r\nMskDl=" + QByteArray::number(mskDl) + "\r\n" + keys);
        // Parameters already loaded would hide the file just written; with the instance gone, the
        // next use starts from the new file.
        CModelDataParamSingleton::DeleteInstance();
    }
    // The entry as the controller makes it, its level set.
    void NewEntry(std::optional<int> level = std::nullopt)
    {
        ASSERT_TRUE(m_mask.InitEntry(&m_entry));
        // The model's keys decide which of the two blocks exists, and the null check skips the
        // other. The level is tested for being present, not for being non-zero, so a stored 0 (the
        // machine mask) is written too.
        for (const int kind : {3, 4})
            if (tagTovaDatas* block = m_entry.GetTovaData(kind); block && level)
                block->aParam[0] = *level;
        // The level was changed only in the decoded block; this carries it into the buffer that
        // Stored reads.
        m_entry.DataToBuffer();
    }
    // The page of the wizard (1 creation, 2 edit, 3 copy) from the controller, in a sheet.
    CCurveSelectPageMskDL* BuildPage(CWizardSheet& sheet, int wizardKind)
    {
        CWizardPageArray pages;
        if (wizardKind == 1)
            m_mask.AddCreationPages(&sheet, pages);
        else if (wizardKind == 2)
            m_mask.AddEditPages(&sheet, pages);
        else
            m_mask.AddCopyPages(&sheet, pages);
        EXPECT_EQ(pages.size(), 1u);
        for (CWizardPage* page : pages) {
            // The fixture owns the pages and the sheet is handed plain pointers, so the pages must
            // last as long as the sheet is in use.
            m_pages.emplace_back(page);
            sheet.AddPage(page);
        }
        // A second page gives Next somewhere to go, so that the page under test can be left.
        m_after = std::make_unique<wizardtest::TestPage>(nullptr, "after", 502, wizardKind);
        sheet.AddPage(m_after.get());
        sheet.SetWizardMode();
        // A page of another class gives null here, which the caller asserts on before using it.
        return pages.empty() ? nullptr : dynamic_cast<CCurveSelectPageMskDL*>(pages[0]);
    }
    // The entry's block as stored.
    tagTovaDatas Stored(int kind) const
    {
        // Decoding into a separate entry leaves m_entry's own blocks as they are. A kind that is
        // not in the buffer comes back as a value-initialised block.
        CMaskDownLoadEntry copy;
        copy.SetBufferData(m_entry.GetBufferData());
        copy.BufferToData();
        const tagTovaDatas* block = copy.GetTovaData(kind);
        return block ? *block : tagTovaDatas{};
    }
    static QStringList Items(const CCurveSelectPage& page)
    {
        QStringList items;
        for (int i = 0; i < page.GetPresetList()->count(); ++i)
            items << page.GetPresetList()->itemText(i);
        return items;
    }

    CDpiData m_setting{QStringLiteral("Fine 1200")};
    CMaskDownLoadEntry m_entry;
    CMaskDownLoadCtrl m_mask;
    // Declared after the controller and the entry, so the pages are destroyed before the objects
    // they were built from.
    std::vector<std::unique_ptr<CWizardPage>> m_pages;
    std::unique_ptr<wizardtest::TestPage> m_after;
};

// Each case runs the whole path from model file to stored block. The selection is checked on
// opening and, where the operator chooses, again while the sheet is open; block and flag are
// checked once more after it has closed.
TEST_F(CurveSelectPageMskDLTest, TheMasksOfTheDataAndWhatAChoiceWrites)
{
    struct Case
    {
        const char* what;
        // Also the number in the item text: 7 gives "RIP MASK 7".
        int mskDl;
        QByteArray keys; // of the model: the kind of data its entries get
        int wizardKind;
        // Level put into the entry before the page opens; empty keeps what InitEntry made.
        std::optional<int> stored;
        bool chooseFirst; // the operator chooses the first item
        QStringList items;
        // Index on opening, before any choice: "machine mask chosen" expects 1 here although it
        // ends on 0.
        int selected;
        int kind;
        // Only the values listed are compared. The TOVA case lists 1, 8 and 2, the numbers
        // SetModel writes for MskDl, DisplayPass and DisplayLayer.
        std::vector<int> params; // of the entry's block after leaving
        int flag;
    };
    // A creation opens on the RIP mask, while an edit or a copy follows the stored level: with
    // MskDl 7, a stored 7 selects item 1 and a stored 0 selects item 0. The flag expected at the
    // end is 0 for the machine mask and 1 otherwise.
    const Case cases[] = {
        {"RIP mask preselected",
         1,
         "CmdVer=2\r\n",
         1,
         {},
         false,
         {"MACHINE MASK", "RIP MASK 1"},
         1,
         3,
         {1},
         1},
        {"machine mask chosen", 1, "CmdVer=2\r\n", 1, {}, true, {"MACHINE MASK", "RIP MASK 1"}, 1, 3, {0}, 0},
        {"TOVA data",
         1,
         "MskID=2\r\nTOVARes=000100303\r\nCmdVer=2\r\n",
         1,
         {},
         false,
         {"TOVA 1"},
         0,
         4,
         {1, 8, 2},
         1},
        {"edit with the model's mask",
         7,
         "CmdVer=2\r\n",
         2,
         7,
         false,
         {"MACHINE MASK", "RIP MASK 7"},
         1,
         3,
         {7},
         1},
        {"edit with the machine mask",
         7,
         "CmdVer=2\r\n",
         2,
         0,
         false,
         {"MACHINE MASK", "RIP MASK 7"},
         0,
         3,
         {0},
         0},
        {"copy of a machine mask",
         3,
         "CmdVer=2\r\n",
         3,
         0,
         false,
         {"MACHINE MASK", "RIP MASK 3"},
         0,
         3,
         {0},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The model comes before the entry, because InitEntry takes the kind of data and its
        // values from the model parameters.
        SetModel(c.mskDl, c.keys);
        NewEntry(c.stored);
        m_pages.clear();
        CWizardSheet sheet(SHEET_MODE_MAIN, c.wizardKind);
        CCurveSelectPageMskDL* page = BuildPage(sheet, c.wizardKind);
        ASSERT_NE(page, nullptr);
        RunSheet(sheet, [&] {
            EXPECT_EQ(Items(*page), c.items);
            EXPECT_EQ(page->GetPresetList()->currentIndex(), c.selected);
            if (c.chooseFirst) {
                // A choice is written at once.
                page->GetPresetList()->setFocus();
                // The list stands on item 1, so one step up reaches the machine mask.
                QTest::keyClick(page->GetPresetList(), Qt::Key_Up);
                Pump();
                EXPECT_EQ(page->GetPresetList()->currentIndex(), 0);
                EXPECT_EQ(Stored(c.kind).aParam[0], 0);
                EXPECT_EQ(m_ctrl.GetMaskDownLoadFlag(), 0);
            }
            // Texts and hidden controls are checked in one case only. The conversion to
            // std::string makes this compare characters, not pointers.
            if (std::string(c.what) == "RIP mask preselected") {
                EXPECT_EQ(sheet.GetPageMessage(), platform::LoadString(7053));
                EXPECT_EQ(static_cast<QLabel*>(page->GetDlgItem(1194))->text(), QStringLiteral("Mask"));
                for (const unsigned id : {1120u, 1200u, 1036u, 1209u, 1026u, 1211u, 1210u, 1191u})
                    EXPECT_TRUE(page->GetDlgItem(id)->isHidden()) << id;
                SaveGalleryPicture(
                    &sheet, QStringLiteral("CCurveSelectPageMskDL"),
                    QStringLiteral("Mask download setting in a creation: the printer's mask or the RIP's"));
            }
            // Next leaves the page before the sheet is ended, so the checks below see the entry as
            // it is after leaving.
            Click(sheet, ID_WIZNEXT);
            sheet.EndSheet(ID_WIZFINISH);
        });
        const tagTovaDatas block = Stored(c.kind);
        for (size_t i = 0; i < c.params.size(); ++i)
            EXPECT_EQ(block.aParam[i], c.params[i]) << i;
        EXPECT_EQ(m_ctrl.GetMaskDownLoadFlag(), c.flag);
    }
}

TEST_F(CurveSelectPageMskDLTest, WithoutLevelDataOnlyTheMachineMaskAndNoOtherOwner)
{
    // A model without a RIP mask number, and an entry of output-setting data (kind 6): only the
    // printer's own mask; the flag is left as it was when the data has neither kind.
    const std::pair<int, QByteArray> models[] = {{0, "CmdVer=2\r\n"}, {1, "CmdVer=9\r\n"}};
    for (const auto& [mskDl, keys] : models) {
        SCOPED_TRACE(mskDl);
        SetModel(mskDl, keys);
        NewEntry();
        // Starting from 1 tells the two outcomes apart: the model without a mask number must bring
        // the flag to 0, the one with the other kind of data must leave the 1 alone.
        m_ctrl.SetMaskDownLoadFlag(1);
        // The page is used without a sheet here, so the test itself calls the initialisation and
        // the writing of the selection.
        CCurveSelectPageMskDL page(1125, 1, 0, &m_mask);
        ASSERT_TRUE(page.OnInitDialog());
        EXPECT_EQ(Items(page), QStringList{"MACHINE MASK"});
        page.ApplyMaskSelection();
        EXPECT_EQ(m_ctrl.GetMaskDownLoadFlag(), mskDl == 0 ? 0 : 1);
    }

    // A plain entry controller is not a mask controller: initialisation must fail and leave the
    // list empty.
    auto other = Make<CProfileEntryCtrl>();
    CCurveSelectPageMskDL foreign(1125, 1, 0, other.get());
    EXPECT_FALSE(foreign.OnInitDialog());
    EXPECT_EQ(foreign.GetPresetList()->count(), 0);
}

} // namespace
} // namespace curveui::test
