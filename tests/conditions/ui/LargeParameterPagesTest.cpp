// The "Extended information" carrier with its UV illumination page offscreen, in a wizard on the
// demo installation (VM1601002 and its UV-curing presets): the presets offered, the recommended
// conditions, the warning and the change of the print condition, the wizard's end without
// presets, the edit wizard's unknown preset, the import and the Enter key.

#include "ConditionsFixture.h"

#include "conditions/records/DpiData.h"
#include "conditions/records/PrintData.h"
#include "conditions/store/OutPutConditionDataSingleton.h"
#include "conditions/ui/ChangeConditionDlg.h"
#include "conditions/ui/largeparam/LargeParameterBasePage.h"
#include "conditions/ui/largeparam/LargeParameterInfoCuring500Page.h"
#include "conditions/ui/RegisterConditionPages.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/largeparam/LargeParameterCtrl.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "wizard/WizardButtons.h"
#include "wizard/WizardTestSupport.h"
#include "wizard/ui/WizardInfoListCtrl.h"
#include "support/Gallery.h"
#include "platform/Ansi.h"
#include "platform/Locale.h"
#include "wizard/ui/ProfileEditSheet.h"
#include "tintcore/Entries.h"
#include "tintcore/ParameterEntries.h"
#include "tintcore/ProfileData.h"

#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabBar>

namespace conditions::test {
namespace {

using namespace wizardtest;
using namespace tintcore;
using CuringPage = CLargeParameterInfoCuring500Page;

// The texts of the demo presets in list order, so their positions are 0 to 3. The controller's
// m_nCuringPreset counts the same way: 1 is "Standard curing", 2 is "High speed curing".
const QString kPanel = QStringLiteral("Panel Setting");
const QString kStandard = QStringLiteral("Standard curing");
const QString kHighSpeed = QStringLiteral("High speed curing");
const QString kUnderlay = QStringLiteral("White underlay curing");

// Holds one profile with an empty large-parameter entry and the controller working on both. A test
// first prepares presets or records, then calls Build, which lets the controller create the
// carrier page and puts it into a sheet, and then drives the page inside RunSheet. What was stored
// is read back from m_entry, not from the widgets, so a choice that never reached the profile is
// noticed.
class LargeParameterPagesTest : public ConditionsTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, since the statements below already use its database and
        // installation.
        ConditionsTest::SetUp();
        // MakeProfile selects the medium by this code and asserts that it succeeds, so the row has
        // to exist before it runs.
        Sql(QStringLiteral("INSERT INTO MediaName_TWR VALUES "
                           "('000100001','光沢塩ビ','Gloss vinyl','Gloss vinyl IN','PVC0');"));
        ASSERT_NE(COutPutConditionDataSingleton::GetInstance(), nullptr);
        RegisterConditionPages();
        MakeProfile(m_profile);
        m_entry = new CLargeParameterEntry;
        m_entry->SetUsedType(ENTRY_LARGEPARAMETER);
        // The entry goes into the profile data, which holds it from here on; m_entry is just a way
        // to reach it, and TearDown does not delete it.
        ASSERT_TRUE(m_profile.GetProfileData()->SetProfileDataEntry(m_entry, ROUTE_400));
        // The controller gets the profile and the entry before InitEntry, which sets up the
        // entry's starting content. A new profile then shows preset 0 on the page.
        m_ctrl.SetProfileCtrl(&m_profile);
        m_ctrl.SetEntry(m_entry);
        ASSERT_TRUE(m_ctrl.InitEntry(m_entry));
    }

    void TearDown() override
    {
        // The controller hands the pages out as plain pointers, so the fixture deletes them. This
        // happens before m_sheet goes, because members are destroyed after TearDown.
        for (CWizardPage* page : m_pages)
            delete page;
        // The factory's registrations are static and would outlive the fixture, so both page
        // classes are taken out again for the next test.
        CProfilePageFactory::Unregister(CLargeParameterCtrl::kCarrierPageClass);
        CProfilePageFactory::Unregister(CLargeParameterCtrl::kCuringPageClass);
        ConditionsTest::TearDown();
    }

    // An Ardent 160 UV profile (VM1601002, its only ink set and output setting) on gloss vinyl,
    // pass 6 uni-directional without high speed.
    static void MakeProfile(CProfileCtrl& profile)
    {
        // The ASSERT macros return from the function they stand in, which is why this helper and
        // Build return void. They leave just the helper, not the calling test.
        ASSERT_TRUE(profile.CreateNew());
        profile.GetProfileData()->GetProfileInfo().nHeaderVersion = 3;
        CProfileCondition* condition = profile.GetCondition();
        ASSERT_TRUE(condition->SelectPrinter(QStringLiteral("VM1601002")));
        ASSERT_TRUE(condition->SelectInkSet(QStringLiteral("0040200101")));
        // The setting is taken from the printer selected above, so the printer must be chosen
        // first. The key check on the next line stops the helper if the demo data lists another
        // setting in first place.
        condition->SetOutputSetting(condition->GetPrinter()->GetOutputSettingAt(0));
        ASSERT_EQ(condition->GetOutputSettingModeKey(), "1OS720V");
        ASSERT_TRUE(condition->SelectMedia(QStringLiteral("000100001")));
        // Pass 6, direction 1 (uni-directional) and high speed 0 are picked with the presets in
        // mind: they meet the first pattern of "Standard curing" and miss "High speed curing" on
        // all three values.
        profile.SetPass(6);
        profile.SetDirection(1);
        profile.SetHighSpeed(0);
        profile.SetOverprint(1);
        profile.SetHalftone(1);
    }

    // The wizard: the carrier the controller makes, then a page after it.
    void Build(int sheetMode, int wizardKind)
    {
        m_sheet = std::make_unique<CWizardSheet>(sheetMode, 1);
        m_sheet->SetWizardMode();
        // Wizard kind 2 is the edit wizard, and the controller has a separate way of adding its
        // pages for that; the other tests pass 1 for creation.
        if (wizardKind == 2)
            m_ctrl.AddEditPages(m_sheet.get(), m_pages);
        else
            m_ctrl.AddCreationPages(m_sheet.get(), m_pages);
        // The tests rely on one carrier with one sub-page. Checking it here gives a clear failure
        // instead of a wrong cast or a null page later.
        ASSERT_EQ(m_pages.size(), 1u);
        m_carrier = dynamic_cast<CLargeParameterBasePage*>(m_pages[0]);
        ASSERT_NE(m_carrier, nullptr);
        ASSERT_EQ(m_carrier->GetSubPageCount(), 1);
        m_page = dynamic_cast<CuringPage*>(m_carrier->GetSubPage(0));
        ASSERT_NE(m_page, nullptr);
        m_after = std::make_unique<TestPage>(&m_log, "after", 600, wizardKind);
        // The edit wizard opens on its selection page and goes to the carrier from there.
        if (wizardKind == 2) {
            m_before = std::make_unique<TestPage>(&m_log, "selection", 500, wizardKind);
            // The selection page is added before the carrier, which moves the carrier from index 0
            // to index 1. The active page set below depends on this order.
            m_sheet->AddPage(m_before.get());
        }
        m_sheet->AddPage(m_carrier);
        m_sheet->AddPage(m_after.get());
        if (wizardKind == 2)
            m_sheet->SetActivePage(1);
        m_sheet->resize(900, 560);
    }

    template <class T = QWidget> T* Control(unsigned id) const
    {
        // The controls carry their numeric id as object name, so an id such as IDC_PRESET is
        // turned into text and searched below the curing page. A wrong id or type gives null.
        return m_page->findChild<T*>(QString::number(id));
    }
    QComboBox* Presets() const { return Control<QComboBox>(CuringPage::IDC_PRESET); }
    QStringList PresetTexts() const
    {
        QStringList texts;
        for (int i = 0; i < Presets()->count(); ++i)
            texts << Presets()->itemText(i);
        return texts;
    }
    // Qt reports a widget as visible only while its parents are shown too, so this is meaningful
    // inside RunSheet and not before or after it.
    bool Warned() const { return Control(CuringPage::IDC_WARNING)->isVisible(); }
    bool NextEnabled() const { return ButtonState(*m_sheet).next; }

    // The operator picks a preset from the list (keys: the list stays closed offscreen).
    void Pick(const QString& name)
    {
        QComboBox* combo = Presets();
        const int index = combo->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        combo->setFocus();
        // Each key press moves the choice one row towards the target, and the page sees every row
        // on the way as if the operator had stepped through. The combo has to be enabled, since a
        // key that moves nothing would never end the loop.
        while (combo->currentIndex() != index)
            QTest::keyClick(combo, combo->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
        Pump();
    }

    // Decodes the entry's buffer anew and gives its record just when there is exactly one; a
    // failed decode, no record or several records give null. The record belongs to the entry, so
    // the caller must not delete it.
    const CLargeParameterDataEntry* StoredRecord() const
    {
        return m_entry->BufferToData() && m_entry->GetLargeParameterData()->GetCount() == 1
                   ? m_entry->GetLargeParameterData()->GetAt(0)
                   : nullptr;
    }
    // The preset ID sits in parameter 1, column 0 of the record. It is the ID from the preset
    // file, not the list position: "Standard curing" is position 1 but ID 11. Without a readable
    // record the result is -1.
    int StoredPresetId() const
    {
        long id = -1;
        return StoredRecord() && StoredRecord()->GetParameter(1, 0, id) ? int(id) : -1;
    }

    // The order of the members matters, as they are destroyed from the last to the first: m_after
    // and m_before go before the sheet they were added to, and m_ctrl goes before the profile it
    // points to.
    CProfileCtrl m_profile;
    CLargeParameterEntry* m_entry = nullptr; // the profile's
    CLargeParameterCtrl m_ctrl;
    CWizardPageArray m_pages;
    std::unique_ptr<CWizardSheet> m_sheet;
    std::unique_ptr<TestPage> m_before;
    std::unique_ptr<TestPage> m_after;
    // Neither pointer owns anything: the carrier is deleted through m_pages, and the curing page
    // is reached through the carrier. Both are null until Build has run.
    CLargeParameterBasePage* m_carrier = nullptr;
    CuringPage* m_page = nullptr;
    std::vector<std::string> m_log;
    // Records the message boxes and answers them from a list, so a test has to fill in the answers
    // before the action that raises the box.
    BoxRecorder m_boxes;
};

TEST_F(LargeParameterPagesTest, OffersTheDemoPresetsAndStoresTheChosenOne)
{
    Build(SHEET_MODE_MAIN, 1);
    RunSheet(*m_sheet, [&] {
        EXPECT_EQ(PresetTexts(), (QStringList{kPanel, kStandard, kHighSpeed, kUnderlay})) << "not the hidden one";
        EXPECT_EQ(Presets()->currentText(), kPanel) << "a new profile has preset 0";
        // The panel setting recommends nothing: the text is a single blank and there is no pattern
        // list at all. With nothing to compare, the profile suits it, so there is no warning and
        // Next is open.
        EXPECT_EQ(m_page->GetRecommendedText(), " ");
        EXPECT_FALSE(m_page->GetPatterns().has_value());
        EXPECT_FALSE(Warned());
        EXPECT_FALSE(Control(CuringPage::IDC_WARNING_ICON)->isVisible());
        EXPECT_FALSE(Control(CuringPage::IDC_CHANGE_CONDITION)->isEnabled());
        EXPECT_TRUE(NextEnabled());
        EXPECT_EQ(m_sheet->GetPageMessage(), platform::LoadString(7054));
        EXPECT_FALSE(m_carrier->findChild<QWidget*>(QStringLiteral("1211"))->isVisible());
        EXPECT_FALSE(m_carrier->findChild<QWidget*>(QStringLiteral("1210"))->isVisible());
        // Control 1027 is shown in the creation wizard; the edit wizard test below expects it
        // hidden.
        EXPECT_TRUE(m_carrier->findChild<QWidget*>(QStringLiteral("1027"))->isVisible());

        Pick(kStandard);
        // Each pattern is one row with a tab after every value, and CR LF separates the rows. One
        // fitting row is enough, so pass 6 uni-directional is accepted although the second row
        // asks for pass 8.
        EXPECT_EQ(m_page->GetRecommendedText(),
                  "Pass:6\tUni-directional\t1 Layer\t\r\nPass:8\tBi-directional\t1 Layer\t");
        // The same text read from the widget has a bare line feed, because QPlainTextEdit keeps
        // its lines as blocks and joins them with "\n".
        EXPECT_EQ(Control<QPlainTextEdit>(CuringPage::IDC_RECOMMENDED)->toPlainText(),
                  "Pass:6\tUni-directional\t1 Layer\t\nPass:8\tBi-directional\t1 Layer\t");
        EXPECT_FALSE(Warned()) << "pass 6 uni-directional is the first pattern";
        EXPECT_TRUE(NextEnabled());
        SaveGalleryPicture(m_sheet.get(), QStringLiteral("CLargeParameterBasePage"),
                           QStringLiteral("Extended information: the UV illumination preset and the print "
                                          "conditions it recommends"));
        Click(*m_sheet, 12324);
        EXPECT_EQ(m_sheet->GetActivePage(), m_after.get());
        Click(*m_sheet, platform::IDCANCEL);
    });
    // Cancel came after the page had been left forwards, so the choice was already stored. The
    // controller keeps the list position 1, while the record keeps the preset ID 11.
    EXPECT_EQ(m_ctrl.m_nCuringPreset, 1);
    EXPECT_EQ(StoredPresetId(), 11);
    EXPECT_TRUE(m_entry->IsComplete());
}

TEST_F(LargeParameterPagesTest, ARecommendedConditionTheProfileDoesNotMeetIsChangedOnRequest)
{
    Build(SHEET_MODE_MAIN, 1);
    // A deliberately incomplete list with one row. After the change the list has nine rows and a
    // longer printer name, which shows that it was built again and not just amended.
    m_sheet->AddInfoItem(QStringLiteral("Printer"), QStringLiteral("Ardent 160 UV"));
    RunSheet(*m_sheet, [&] {
        Pick(kHighSpeed);
        EXPECT_EQ(m_page->GetRecommendedText(), "Pass:8\tBi-directional\tHigh speed print:ON\t");
        // The preset asks for pass 8, bi-directional and high speed ON; the profile has pass 6,
        // uni-directional and OFF. The warning closes Next and opens the button that changes the
        // condition.
        EXPECT_TRUE(Warned());
        EXPECT_EQ(Control<QLabel>(CuringPage::IDC_WARNING)->text(), platform::LoadString(5320));
        EXPECT_TRUE(Control(CuringPage::IDC_WARNING_ICON)->isVisible());
        EXPECT_FALSE(NextEnabled());
        EXPECT_TRUE(Control(CuringPage::IDC_CHANGE_CONDITION)->isEnabled());
        SaveGalleryPicture(m_sheet.get(), QStringLiteral("CLargeParameterInfoCuring500Page"),
                           QStringLiteral("UV illumination: a preset whose print condition the profile does not "
                                          "meet, with the warning and the change of the print condition"));

        // The dialog offers the preset's condition; accepting it changes the profile.
        m_boxes.answers = {platform::IDYES};
        // The click below opens a modal dialog and does not return until it closes. The steps
        // inside the dialog are therefore queued first and run in the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<CChangeConditionDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // The dialog writes the pattern with blanks between the values, not with the tabs of
            // the recommended text.
            EXPECT_EQ(dialog->GetList()->item(0)->text(), "Pass: 8  Bi-directional  High speed print:ON  ");
            // Button "1" accepts the dialog, and button "2", used in the two-layer test, closes it
            // without a change. The recorder then answers the question that follows with Yes.
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
        });
        QTest::mouseClick(Control<QPushButton>(CuringPage::IDC_CHANGE_CONDITION), Qt::LeftButton);
        Pump();
        // All three values come from the preset's pattern. With them in the profile the comparison
        // succeeds, so the warning goes and Next opens without another choice in the list.
        EXPECT_EQ(m_profile.GetPass(), 8);
        EXPECT_EQ(m_profile.GetDirection(), 0);
        EXPECT_EQ(m_profile.GetHighSpeed(), 1);
        EXPECT_FALSE(Warned());
        EXPECT_TRUE(NextEnabled());

        // The information list anew, the three changed settings highlighted.
        CWizardInfoListCtrl* list = m_sheet->GetInfoList();
        ASSERT_NE(list, nullptr);
        QStringList rows;
        for (const CInfoListItem& item : list->GetItems())
            rows << item.m_strName + u'=' + item.m_strValue;
        EXPECT_EQ(rows.join(u'|'), "Printer=Ardent 160-Ardent 160 UV|Ink set=UV-Flex ink CMYK|"
                                   "Output condition=UV Standard|Media=Gloss vinyl|Pass=8|Overprint=1|"
                                   "Print Direction=Bi-directional|High speed print=ON|Half tone=N/A");
        // Counting from 0, rows 4, 6 and 7 are pass, print direction and high speed print. Row 5,
        // overprint, lies between them and stays plain because the preset did not change it.
        for (int row = 0; row < 9; ++row)
            EXPECT_EQ(list->IsRowHighlighted(row), row == 4 || row == 6 || row == 7) << row;
        Click(*m_sheet, platform::IDCANCEL);
    });
}

// The pattern section also names Speed=1 and Direction=0, but the flag value 1 lets just the pass
// count. Those two values differ from the profile's 0 and 1, so writing them by mistake would be
// noticed.
TEST_F(LargeParameterPagesTest, ChangeWritesOnlyWhatThePresetGives)
{
    // One pattern, pass 8, nothing else given (flag 1).
    m_install.WriteFile(QStringLiteral("Parameter/UvCuring500.ini"),
                        "[VM1601002]\r\nInksetCount=1\r\nSelectionCount=2\r\n[VM1601002:0]\r\nName=Panel Setting\r\n"
                        "Creatable=1\r\nPresetID=10\r\n[VM1601002:1]\r\nName=Pass 8\r\nCreatable=1\r\nPresetID=11\r\n"
                        "PatternCount=1\r\nPrintConditionFlag=1\r\n[VM1601002:1:0]\r\nPass=8\r\nSpeed=1\r\n"
                        "Direction=0\r\n");
    // The preset file is replaced before the wizard is built, so the page offers these two presets
    // and not the demo ones.
    Build(SHEET_MODE_MAIN, 1);
    RunSheet(*m_sheet, [&] {
        Pick(QStringLiteral("Pass 8"));
        // A value the preset does not give is -1 in the row. Such a value is neither compared nor
        // written: after the change the pass is 8, while direction 1 and high speed 0 are as
        // before.
        EXPECT_EQ(m_page->GetPatterns(), (std::vector<tagPrintConditionRow>{{8, -1, -1, -1}}));
        EXPECT_TRUE(Warned()) << "pass 6";
        m_boxes.answers = {platform::IDYES};
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<CChangeConditionDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("1")), Qt::LeftButton);
        });
        QTest::mouseClick(Control<QPushButton>(CuringPage::IDC_CHANGE_CONDITION), Qt::LeftButton);
        Pump();
        EXPECT_EQ(m_profile.GetPass(), 8);
        EXPECT_EQ(m_profile.GetDirection(), 1) << "not given: kept";
        EXPECT_EQ(m_profile.GetHighSpeed(), 0) << "not given: kept";
        EXPECT_FALSE(Warned());
        EXPECT_TRUE(NextEnabled());
        Click(*m_sheet, platform::IDCANCEL);
    });
}

// "White underlay curing" asks for two layers, which the profile cannot be changed to here. The
// dialog therefore has no row to offer, and the one way out is another preset.
TEST_F(LargeParameterPagesTest, TwoLayersNeverSuitAndOfferNothingToChange)
{
    Build(SHEET_MODE_MAIN, 1);
    RunSheet(*m_sheet, [&] {
        Pick(kUnderlay);
        EXPECT_EQ(m_page->GetRecommendedText(), "Pass:6\t2 Layer\t");
        EXPECT_TRUE(Warned()) << "pass 6 fits, the layer does not";
        EXPECT_FALSE(NextEnabled());
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<CChangeConditionDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // With no row in the list there is nothing to accept, so button "1" is disabled and
            // the dialog has to be closed with "2". Otherwise the modal loop would not end.
            EXPECT_EQ(dialog->GetList()->count(), 0);
            EXPECT_FALSE(dialog->findChild<QPushButton*>(QStringLiteral("1"))->isEnabled());
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("2")), Qt::LeftButton);
        });
        QTest::mouseClick(Control<QPushButton>(CuringPage::IDC_CHANGE_CONDITION), Qt::LeftButton);
        Pump();
        EXPECT_TRUE(Warned());
        // The pass was 6 before the dialog and fits the preset, so this also shows that closing
        // the dialog wrote nothing.
        EXPECT_EQ(m_profile.GetPass(), 6);
        // Next is refused while the choice does not suit.
        EXPECT_EQ(m_carrier->OnWizardNext(), -1);

        // Back to the panel setting, which always suits; Enter does not end the step.
        Pick(kPanel);
        EXPECT_FALSE(Warned());
        // Enter in a dialog usually presses the default button, and Next is open again at this
        // point. The page must keep the key from moving the wizard on.
        QTest::keyClick(Presets(), Qt::Key_Return);
        Pump();
        EXPECT_EQ(m_sheet->GetActivePage(), m_carrier);
        Click(*m_sheet, platform::IDCANCEL);
    });
}

TEST_F(LargeParameterPagesTest, NoPresetsForTheConditionEndTheWizard)
{
    // The printer's section exists but counts no ink sets, so no preset can be found for the
    // condition.
    m_install.WriteFile(QStringLiteral("Parameter/UvCuring500.ini"), "[VM1601002]\r\nInksetCount=0\r\n");
    Build(SHEET_MODE_MAIN, 1);
    // The callback presses nothing and just lets queued events run. The wizard has to close by
    // itself; without that, the run would not come back with IDCANCEL.
    const int result = RunSheet(*m_sheet, [&] { Pump(); });
    EXPECT_EQ(result, platform::IDCANCEL);
    ASSERT_EQ(m_boxes.boxes.size(), 1u);
    EXPECT_EQ(m_boxes.boxes[0].text, "Cannot find preset data.\nQuits the wizard.");
    // The style also holds the button bits, so the mask leaves just the icon for the comparison.
    EXPECT_EQ(m_boxes.boxes[0].style & platform::MB_ICONMASK, platform::MB_ICONERROR);
}

TEST_F(LargeParameterPagesTest, EditWizardKeepsAPresetTheFileNoLongerHas)
{
    // The profile as stored: a curing record of a preset the file does not have.
    std::unique_ptr<CLargeParameterDataEntry> stored(
        CLargeParameterDataEntry::CreateLargeParameterDataEntry(2, {17, 5}));
    // Every parameter gets its own value, 100 to 116, so a value lost or moved while the record is
    // written back shows up in the comparison at the end.
    for (int i = 0; i < 17; ++i)
        stored->SetParameter(i, 0, 100 + i);
    // Parameter 1 is the preset ID. 555 is not in the preset file, which makes the controller
    // report position -1 once the entry is set again below.
    stored->SetParameter(1, 0, 555);
    stored->SetCountValue(1);
    m_entry->GetLargeParameterData()->DeleteLargeParameter();
    // The entry gets a copy, so stored remains untouched as the measure for both comparisons at
    // the end. DataToBuffer must follow, since the record is later read from the buffer.
    m_entry->GetLargeParameterData()->AddTail(stored->Clone());
    m_entry->DataToBuffer();
    m_ctrl.SetEntry(m_entry);
    ASSERT_EQ(m_ctrl.m_nCuringPreset, -1);
    // The edit wizard's second wrapper: the profile as read from its file.
    CProfileCtrl fileProfile;
    MakeProfile(fileProfile);
    auto* fileEntry = new CLargeParameterEntry;
    fileEntry->SetUsedType(ENTRY_LARGEPARAMETER);
    ASSERT_TRUE(fileProfile.GetProfileData()->SetProfileDataEntry(fileEntry, ROUTE_400));
    // The controller now knows two profiles: the one being edited and the one read from the file.
    // SaveEntryToProfile writes to the second, SaveEntry to the first, and both are checked below.
    m_ctrl.SetFileProfileCtrl(&fileProfile);

    Build(SHEET_MODE_EDIT, 2);
    RunSheet(*m_sheet, [&] {
        EXPECT_EQ(Presets()->currentText(), "Not registered data.");
        // The added item carries -1 as its data, the same value as the controller's position, so
        // it cannot be mistaken for a preset from the file.
        EXPECT_EQ(Presets()->currentData().toInt(), -1);
        // The list is locked while the preset is unknown, so the operator cannot replace a record
        // that the file no longer describes.
        EXPECT_FALSE(Presets()->isEnabled());
        EXPECT_TRUE(m_page->IsNotRegistered());
        EXPECT_EQ(PresetTexts().count(QStringLiteral("Not registered data.")), 1);
        EXPECT_FALSE(Control(CuringPage::IDC_CHANGE_CONDITION)->isVisible());
        EXPECT_FALSE(m_carrier->findChild<QWidget*>(QStringLiteral("1027"))->isVisible());
        EXPECT_FALSE(Warned());
        SaveGalleryPicture(m_sheet.get(), QStringLiteral("CLargeParameterBasePage-edit"),
                           QStringLiteral("Extended information in the edit wizard: a preset the preset file no "
                                          "longer has"));
        // Going back and forth keeps it so.
        m_carrier->OnSetActive();
        // The page was entered a second time just above. The extra item must not be added again,
        // hence the count of exactly one.
        EXPECT_EQ(PresetTexts().count(QStringLiteral("Not registered data.")), 1);
        EXPECT_FALSE(Presets()->isEnabled());
        EXPECT_TRUE(m_carrier->SaveEntryToProfile());
        Click(*m_sheet, platform::IDCANCEL);
    });
    ASSERT_TRUE(fileEntry->BufferToData());
    ASSERT_EQ(fileEntry->GetLargeParameterData()->GetCount(), 1);
    EXPECT_TRUE(*fileEntry->GetLargeParameterData()->GetAt(0) == *stored) << "written back unchanged";
    // The sheet has ended, but the carrier lives until TearDown and can still store its entry. The
    // unknown record has to come out equal here as well.
    ASSERT_TRUE(m_carrier->SaveEntry());
    ASSERT_NE(StoredRecord(), nullptr);
    EXPECT_TRUE(*StoredRecord() == *stored);
}

TEST_F(LargeParameterPagesTest, EditWizardWithAListedPresetLeavesTheListEnabled)
{
    // Position 2 is "High speed curing". It is stored in the entry before the wizard is built, so
    // the page starts from a record whose preset the file does have.
    m_ctrl.m_nCuringPreset = 2;
    ASSERT_TRUE(m_ctrl.StoreParameters());
    Build(SHEET_MODE_EDIT, 2);
    RunSheet(*m_sheet, [&] {
        EXPECT_EQ(Presets()->currentText(), kHighSpeed);
        EXPECT_TRUE(Presets()->isEnabled());
        EXPECT_FALSE(m_page->IsNotRegistered());
        EXPECT_EQ(PresetTexts(), (QStringList{kPanel, kStandard, kHighSpeed, kUnderlay}));
        EXPECT_TRUE(m_page->IsCurrentPresetListed());
        EXPECT_TRUE(Warned());
        // The profile still has pass 6, so the preset does not suit it. The edit wizard explains
        // this with text 5321, where the creation wizard uses 5320.
        EXPECT_EQ(Control<QLabel>(CuringPage::IDC_WARNING)->text(), platform::LoadString(5321));
        Click(*m_sheet, platform::IDCANCEL);
    });
}

TEST_F(LargeParameterPagesTest, JapaneseSystemsGetTheProgramFont)
{
    // The language setting is shared by the whole process, so it is set before the pages are built
    // and taken back at the end; otherwise later tests would run as on a Japanese system.
    platform::SetSystemDefaultLangIdForTest(platform::LANG_ID_JAPANESE);
    Build(SHEET_MODE_MAIN, 1);
    RunSheet(*m_sheet, [&] {
        EXPECT_EQ(m_page->font().family(), platform::LoadString(200));
        EXPECT_EQ(m_page->font().pointSize(), 9);
        EXPECT_EQ(m_carrier->GetChildSheet()->GetTabControl()->font().family(), platform::LoadString(200));
        Click(*m_sheet, platform::IDCANCEL);
    });
    platform::SetSystemDefaultLangIdForTest(std::nullopt);
}

TEST_F(LargeParameterPagesTest, ImportLoadsTheOtherProfilesPreset)
{
    // Another profile that uses "Standard curing".
    CProfileCtrl source;
    // The source gets the same condition as the profile being made, so the two differ in the
    // curing preset alone.
    MakeProfile(source);
    auto* entry = new CLargeParameterEntry;
    entry->SetUsedType(ENTRY_LARGEPARAMETER);
    ASSERT_TRUE(source.GetProfileData()->SetProfileDataEntry(entry, ROUTE_4));
    // Its pass-mask data name the output setting its header restores to.
    const CDpiData* setting = source.GetCondition()->GetOutputSetting();
    auto* mask = new CMaskDownLoadEntry;
    mask->SetUsedType(ENTRY_MASKDOWNLOAD);
    mask->Initialize();
    // The data is set up for 6 here and fetched with 6 on the next line; the two numbers have to
    // agree.
    mask->SetTovaDataParameter(0, 6);
    tagTovaDatas* tova = mask->GetTovaData(6);
    tova->wMaskID = std::uint16_t(setting->m_nPrintModeSetNumber);
    // The 16-bit action is split over two bytes, high byte first: 0x1234 would give 0x12 here and
    // 0x34 in byMaskValue2. The cast to an unsigned type makes the shift bring in zeros even for a
    // negative value.
    tova->byMaskValue1 = std::uint8_t(std::uint16_t(setting->m_sAction) >> 8);
    tova->byMaskValue2 = std::uint8_t(setting->m_sAction);
    tova->SetName(platform::ToAnsi(setting->m_strDisplayName));
    // The fields above live in the decoded data. They must be put into the buffer before the entry
    // is added and the profile saved.
    mask->DataToBuffer();
    ASSERT_TRUE(source.GetProfileData()->SetProfileDataEntry(mask, ROUTE_4));
    CLargeParameterCtrl other;
    other.SetProfileCtrl(&source);
    other.SetEntry(entry);
    // A second controller writes "Standard curing" into the source's entry, so the import has a
    // preset other than the panel setting to bring over.
    other.m_nCuringPreset = 1;
    ASSERT_TRUE(other.StoreParameters());
    const QString path = m_install.DemoDir() + QStringLiteral("/source.cot");
    ASSERT_TRUE(source.SaveProfileFile(path, CProfileCtrl::KIND_V2, false));

    Build(SHEET_MODE_MAIN, 1);
    RunSheet(*m_sheet, [&] {
        EXPECT_EQ(Presets()->currentText(), kPanel);
        // The answer for the file dialog is prepared first, because OnImport opens the dialog and
        // waits for it.
        AnswerFileDialog(path);
        m_carrier->OnImport();
        Pump();
        EXPECT_EQ(Presets()->currentText(), kStandard);
        EXPECT_TRUE(m_boxes.Shown(4015)) << m_boxes.Texts().front().toStdString();
        Click(*m_sheet, platform::IDCANCEL);
    });
    // Next was never pressed in this test, yet the entry holds ID 11: the import itself stores the
    // preset, and Cancel does not take it back.
    EXPECT_EQ(StoredPresetId(), 11);
}

} // namespace
} // namespace conditions::test
