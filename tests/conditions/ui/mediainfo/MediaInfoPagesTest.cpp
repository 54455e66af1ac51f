// The media-information pages offscreen on the demo installation: which sub-pages the carrier
// gets, the carrier in a creation wizard with a refused Next, and each sub-page with real clicks
// and keys. The gallery pictures the sub-pages in the program's own sheets (EverySheetTest); here
// only the one state of a page that the demo's models do not have.

#include "mediainfo/MediaInfoFixture.h"
#include "wizard/WizardTestSupport.h"

#include "conditions/ui/mediainfo/MediaInfoAdjustmentPage.h"
#include "conditions/ui/mediainfo/MediaInfoBasePage.h"
#include "conditions/ui/mediainfo/MediaInfoChoicePage.h"
#include "conditions/ui/mediainfo/MediaInfoCuringPage.h"
#include "conditions/ui/mediainfo/MediaInfoDotSize_SDPage.h"
#include "conditions/ui/mediainfo/MediaInfoFeedSetting.h"
#include "conditions/ui/mediainfo/MediaInfoHeaterPage.h"
#include "conditions/ui/mediainfo/MediaInfoMaskParamPage.h"
#include "conditions/ui/mediainfo/MediaInfoPassPage.h"
#include "conditions/ui/mediainfo/MediaInfoSwitchComboPage.h"
#include "foundation/controls/NumRangeEdit.h"
#include "foundation/controls/NumSpinEdit.h"
#include "foundation/propertylist/PropertyItemCombo.h"
#include "foundation/propertylist/PropertyItemDecimal.h"
#include "foundation/propertylist/PropertyItemEx.h"
#include "foundation/propertylist/PropertyItemInteger.h"
#include "foundation/propertylist/PropertyListCtrl.h"
#include "foundation/propertylist/PropertyListCtrlEx.h"
#include "wizard/WizardButtons.h"
#include "wizard/ui/ProfileEditSheet.h"
#include "support/Gallery.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

namespace mediainfo::test {
namespace {

// Fixture of the page tests. A test goes through Open, or through Fresh and Build, to get a
// carrier in m_carrier, then through Show to reach a sub-page and through Control, Type and
// ClickRow to operate it. What the pages store is read back from the controller m_ctrl, the entry
// m_pEntry or the profile m_profile. A controller serves one model, so a change of model, flag or
// key takes effect in a test by building a new one.
class MediaInfoPagesTest : public MediaInfoTest
{
protected:
    void SetUp() override
    {
        MediaInfoTest::SetUp();
        RegisterMediaInfoPages();
    }
    void TearDown() override
    {
        // The carrier's pages refer to the controller, which belongs to the base fixture, so they
        // are destroyed before the base takes its part down.
        m_carrier.reset();
        MediaInfoTest::TearDown();
    }

    // A fresh controller; the carrier of the previous one goes first, as its pages refer to it.
    CTestMediaCtrl* Fresh(const QString& model, int setting = 0, int pass = 8, bool v3 = true, bool metallic = false)
    {
        m_carrier.reset();
        return MakeCtrl(model, setting, pass, v3, metallic);
    }

    // The carrier the controller builds for the wizard kind; null when it builds none.
    CMediaInfoBasePage* Build(int kind)
    {
        // The previous carrier goes before new pages are built, so two carriers of one controller
        // do not exist side by side.
        m_carrier.reset();
        // BuildPages hands its result back as plain pointers. The fixture takes the first one into
        // m_carrier, which then owns it; an empty array or a page of another class leaves
        // m_carrier null.
        CWizardPageArray pages;
        m_ctrl->BuildPages(nullptr, pages, false, kind);
        EXPECT_LE(pages.size(), 1u);
        m_carrier.reset(pages.empty() ? nullptr : dynamic_cast<CMediaInfoBasePage*>(pages.front()));
        return m_carrier.get();
    }

    // The carrier of the model's profile, shown and initialised as the wizard shows it.
    CMediaInfoBasePage* Open(const QString& model, int kind = 1, int pass = 8)
    {
        // The model is opened with setting 0, as a v3 profile and not metallic. A test that needs
        // another combination calls Fresh and Build itself and repeats the showing steps.
        Fresh(model, 0, pass);
        CMediaInfoBasePage* carrier = Build(kind);
        // Null means that the model gets no media page. Callers check it with ASSERT_NE, since
        // Show uses m_carrier without a check of its own.
        if (!carrier)
            return nullptr;
        carrier->resize(490, 270);
        carrier->show();
        carrier->activateWindow();
        // Focus and typed keys depend on the window being active, so the activation is waited for
        // before a test sends input. A failure here is reported but does not stop the test.
        EXPECT_TRUE(QTest::qWaitForWindowActive(carrier));
        // The page is initialised before it is told that it became active; the pending events are
        // then processed, so that the caller finds the layout and the enabled states settled.
        carrier->EnsureInitialized();
        carrier->OnSetActive();
        QApplication::processEvents();
        return carrier;
    }

    static QStringList SubPageClasses(const CWizardCarrierPage* carrier)
    {
        // The names come in tab order, so comparing two lists checks the order of the sub-pages as
        // well as their presence. A null carrier gives an empty list instead of a crash.
        QStringList names;
        for (int i = 0; carrier && i < carrier->GetSubPageCount(); ++i)
            names << QString::fromLatin1(carrier->GetSubPage(i)->metaObject()->className());
        return names;
    }

    // The sub-page of that class, made the carrier's active tab.
    template <class Page> Page* Show(const char* className)
    {
        // The match is on the exact class name, not on inheritance. The metallic heater page is
        // therefore asked for by its own name, though it is handled through the type
        // CMediaInfoHeaterPage. The pointer returned belongs to the carrier and is gone once
        // m_carrier is reset or rebuilt.
        for (int i = 0; i < m_carrier->GetSubPageCount(); ++i) {
            if (QString::fromLatin1(m_carrier->GetSubPage(i)->metaObject()->className()) == className) {
                EXPECT_TRUE(m_carrier->GetChildSheet()->SetActivePage(i));
                QApplication::processEvents();
                return dynamic_cast<Page*>(m_carrier->GetSubPage(i));
            }
        }
        // A missing sub-page is recorded as a failure, and the caller gets null. It is also null
        // when the page found is not of the type asked for.
        ADD_FAILURE() << "no " << className;
        return nullptr;
    }

    // Controls carry their numeric id as object name in decimal, so id 12 is looked up as "12".
    // findChild searches the whole tree below the parent and gives null when nothing of that name
    // and type exists.
    template <class T = QWidget> static T* Control(QWidget* parent, unsigned id)
    {
        return parent->findChild<T*>(QString::number(id));
    }

    // Types into an edit as the operator does: select all, type, leave.
    static void Type(QLineEdit* edit, const QString& text)
    {
        // With everything selected, the first key replaces the old text. The focus is still in the
        // edit on return, so the value counts as being typed; a test that wants it committed moves
        // the focus away itself.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // A click on the label cell of a row: the row's editor opens.
    static void ClickRow(CPropertyListCtrl* list, int row)
    {
        // visualItemRect is in viewport coordinates, so the click goes to the viewport and not to
        // the list widget. 20 pixels from the left lies in the label cell, and the height is taken
        // from the middle of the row.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          QPoint(20, list->visualItemRect(list->item(row)).center().y()));
    }

    // A picture of the carrier in a creation wizard's sheet as it shows now, for a state the
    // demo's models do not have (the program's walk pictures the others): what it shows is
    // stored first, as the sheet's activation loads it again.
    void StandInPicture(const char* name, const char* caption)
    {
        // ASSERT_TRUE in a helper leaves the helper and not the test that called it, so after a
        // failed save no picture is made and the calling test goes on.
        ASSERT_TRUE(m_carrier->SaveEntry());
        CWizardSheet sheet(SHEET_MODE_MAIN, 3);
        sheet.AddPage(m_carrier.get());
        sheet.AddStatusStep(m_carrier.get(), m_carrier->GetStepTitle(), true);
        sheet.SetWizardMode();
        // The picture is taken from inside the callback, while the sheet is running. EndSheet then
        // ends the run; the result does not matter here, so it cancels.
        wizardtest::RunSheet(sheet, [&] {
            EXPECT_TRUE(SaveStandInGalleryPicture(&sheet, QString::fromLatin1(name), QString::fromUtf8(caption)));
            sheet.EndSheet(platform::IDCANCEL);
        });
    }

    // Owns the carrier taken over by Build; null before the first Build and whenever the
    // controller built none. It must not outlive the controller it was built from.
    std::unique_ptr<CMediaInfoBasePage> m_carrier;
};

// Checks which sub-pages the carrier gets, and in which order, for combinations of model, flags
// and profile. With VM1601001 as the base, FLG_PASSGIZA 1 loses the pass page, FLG_PASSGIZA 3
// loses the mask page too, and a profile that is not v3 loses the same two.
TEST_F(MediaInfoPagesTest, SubPagesFollowTheModelFlagsAndProfile)
{
    const QString adjustment = "CMediaInfoAdjustmentPage", heater = "CMediaInfoHeaterPage",
                  metallic = "CMediaInfoHeaterPageForMetallic", dot = "CMediaInfoDotSizePage",
                  feed = "CMediaInfoFeedSetting", wave = "CMediaInfoWaveFormPage", drop = "CMediaInfoDotSize_SDPage",
                  mask = "CMediaInfoMaskParamPage", pass = "CMediaInfoPassPage", curing = "CMediaInfoCuringPage",
                  blower = "CMediaInfoTopBlowerPage", direction = "CMediaInfoFeedDirectionPage";
    struct Case
    {
        const char* what;
        // Runs before the controller is made, so that the new controller meets the changed flags,
        // keys or files.
        std::function<void()> prepare;
        QString model;
        bool v3, metallic;
        QStringList pages;
    };
    // The order of the rows matters, because files and model keys changed by one case stay for the
    // next; only the two flags are put back. The emptied DotSize.ini of "one dot size only" is
    // still there in the last case, which accordingly expects the adjustment page and no dot size
    // page.
    const Case cases[] = {
        {"VM1601001", [] {}, kVM1, true, false, {adjustment, heater, feed, wave, drop, mask, pass, blower}},
        {"metallic", [] {}, kVM1, true, true, {metallic, adjustment, feed, wave, drop, mask, pass, blower}},
        {"FLG_PASSGIZA 1", [this] { SetFlag("FLG_PASSGIZA", 1); }, kVM1, true, false,
         {adjustment, heater, feed, wave, drop, mask, blower}},
        {"FLG_PASSGIZA 3", [this] { SetFlag("FLG_PASSGIZA", 3); }, kVM1, true, false,
         {adjustment, heater, feed, wave, drop, blower}},
        {"8-bit profile", [] {}, kVM1, false, false, {adjustment, heater, feed, wave, drop, blower}},
        {"FLG_WAVE_FORM 0", [this] { SetFlag("FLG_WAVE_FORM", 0); }, kVM1, true, false,
         {adjustment, heater, feed, drop, mask, pass, blower}},
        {"VM1601002", [] {}, kUV, true, false, {heater, drop, curing}},
        {"VB6402001", [] {}, kVB, true, false, {adjustment, dot, direction}},
        {"one dot size only", [this] { m_install.WriteFile("Parameter/DotSize.ini", "; none\r\n"); }, kVB, true,
         false, {adjustment, direction}},
        {"not a colour-reverse ink set", [this] { SetModelKeys(kVB, {"ColorReverseInksetID1=0040999901"}); }, kVB,
         true, false, {adjustment}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_carrier.reset();
        c.prepare();
        Fresh(c.model, 0, 8, c.v3, c.metallic);
        EXPECT_EQ(SubPageClasses(Build(1)), c.pages);
        // Every sub-page takes the wizard kind and its caption.
        for (int i = 0; m_carrier && i < m_carrier->GetSubPageCount(); ++i)
            EXPECT_EQ(m_carrier->GetSubPage(i)->GetWizardKind(), 1);
        // Both flags go back to values under which the pass, mask and wave form pages appear.
        // Without this the 8-bit case would run with FLG_PASSGIZA 3 and could not show that the
        // profile alone removes the pages.
        SetFlag("FLG_PASSGIZA", 5);
        SetFlag("FLG_WAVE_FORM", 1);
    }
    Fresh(kUV);
    Build(2);
    ASSERT_NE(m_carrier, nullptr);
    // Index 2 is the curing page in the list expected above for VM1601002: heater, drop size,
    // curing.
    EXPECT_EQ(m_carrier->GetSubPage(2)->GetCaptionId(), 1210u);
}

// With feed correction, dot size and feed direction taken out of the model's keys, no sub-page is
// left. No page will then store the entry, so BuildPages must complete it: it is incomplete before
// the call and complete after it.
TEST_F(MediaInfoPagesTest, AModelWithoutMediaSettingsGetsNoPageAndACompleteEntry)
{
    SetModelKeys(kVB, {"MediaRevisionMax=0", "MediaRevisionMin=0", "DotSize=0", "FeedDirection=0"});
    Fresh(kVB);
    EXPECT_FALSE(m_pEntry->IsComplete());
    CWizardPageArray pages;
    m_ctrl->BuildPages(nullptr, pages, true, 1);
    EXPECT_TRUE(pages.empty());
    EXPECT_TRUE(m_pEntry->IsComplete());
}

// Runs the carrier in a real sheet with a page after it. The first Next is refused because the pre
// heater at 48 is not below the print heater at 45; with 40 and 45 the second Next passes and the
// entry is written.
TEST_F(MediaInfoPagesTest, CarrierInACreationWizardKeepsTheWizardOnARefusedHeater)
{
    Fresh(kVM1);
    CMediaInfoBasePage* carrier = Build(1);
    ASSERT_NE(carrier, nullptr);
    // Declared before the sheet, so at the end of the test the sheet is destroyed while this page
    // still exists.
    wizardtest::TestPage after(nullptr, "after", 700);
    CWizardSheet sheet(SHEET_MODE_MAIN, 1);
    sheet.AddPage(carrier);
    sheet.AddPage(&after);
    sheet.SetWizardMode();
    // The callback drives the running sheet and ends it with ID_WIZFINISH as its last step. A
    // failed ASSERT inside leaves the callback only, so the checks after RunSheet still run; the
    // result compared there shows whether the callback's own end was reached.
    const int result = wizardtest::RunSheet(sheet, [&] {
        ASSERT_EQ(sheet.GetActivePage(), carrier);
        // Kind 1 shows the import button for a creation and the interrupt button, and hides the
        // import button for an edit. The next test expects the reverse for kind 2.
        EXPECT_FALSE(Control(carrier, CMediaInfoBasePage::IDC_IMPORT_CREATION)->isHidden());
        EXPECT_TRUE(Control(carrier, CMediaInfoBasePage::IDC_IMPORT_EDIT)->isHidden());
        EXPECT_FALSE(Control(carrier, CWizardPage::IDC_INTERRUPT)->isHidden());
        auto* heater = Show<CMediaInfoHeaterPage>("CMediaInfoHeaterPage");
        ASSERT_NE(heater, nullptr);
        QTest::mouseClick(Control<QCheckBox>(heater, CMediaInfoHeaterPage::IDC_SWITCH), Qt::LeftButton);
        Type(heater->GetRow(0)->m_pEdit, QStringLiteral("48"));
        Type(heater->GetRow(1)->m_pEdit, QStringLiteral("45"));
        // Enter in a sub-page never moves the wizard.
        QTest::keyClick(heater->GetRow(1)->m_pEdit, Qt::Key_Return);
        wizardtest::Pump();
        EXPECT_EQ(sheet.GetActivePage(), carrier);
        // Leave the heater tab: Next must still find the heater page and bring it back.
        Show<CMediaInfoTopBlowerPage>("CMediaInfoTopBlowerPage");
        // Cleared just before the click, so that the single message counted below comes from Next.
        m_messages.clear();
        wizardtest::Click(sheet, ID_WIZNEXT);
        EXPECT_EQ(sheet.GetActivePage(), carrier) << "the wizard stays";
        ASSERT_EQ(m_messages.size(), 1);
        EXPECT_EQ(m_messages[0], "In the selected printer, please set \"Pre heater\" below \"Print heater\".");
        EXPECT_EQ(carrier->GetChildSheet()->GetActivePage(), heater);
        EXPECT_EQ(m_pEntry->GetMediaPropertyData()->GetCount(), 0) << "nothing written";

        // The refusal has brought the heater tab back to the front, so its edit can be typed into
        // without another Show.
        Type(heater->GetRow(0)->m_pEdit, QStringLiteral("40"));
        wizardtest::Click(sheet, ID_WIZNEXT);
        EXPECT_EQ(sheet.GetActivePage(), &after);
        sheet.EndSheet(ID_WIZFINISH);
    });
    EXPECT_EQ(result, ID_WIZFINISH);
    const std::vector<Record> records = Records(*m_pEntry);
    ASSERT_GE(records.size(), 1u);
    // The heater record has kind 2 and one value per heater. The third heater was not set, so it
    // is stored as 0, and the label spells it as OFF.
    EXPECT_EQ(records[0], (Record{2, {40, 45, 0}}));
    EXPECT_TRUE(Label(*m_pEntry).startsWith("Pre heater : 40 C  Print heater : 45 C  After heater : OFF  "));
    EXPECT_TRUE(m_pEntry->IsComplete());
}

// Covers the carrier in the edit wizard, including its write into a second profile, and then the
// import in the creation wizard, once with a good file and once with one that does not exist.
TEST_F(MediaInfoPagesTest, CarrierOfEachWizardKindAndItsImport)
{
    ASSERT_NE(Open(kVM1, 2), nullptr);
    EXPECT_TRUE(Control(m_carrier.get(), CMediaInfoBasePage::IDC_IMPORT_CREATION)->isHidden());
    EXPECT_FALSE(Control(m_carrier.get(), CMediaInfoBasePage::IDC_IMPORT_EDIT)->isHidden());
    EXPECT_TRUE(Control(m_carrier.get(), CWizardPage::IDC_INTERRUPT)->isHidden());
    EXPECT_EQ(m_carrier->GetStepTitle(), "Selection");
    EXPECT_EQ(m_carrier->GetMessage(), platform::LoadString(7005));
    // QRect::bottom() is the last row inside the rectangle, one less than top plus height, so 1 is
    // added to get the edge. The child sheet must end 5 pixels above the Option box.
    EXPECT_EQ(m_carrier->GetChildSheet()->geometry().bottom() + 1,
              Control(m_carrier.get(), CMediaInfoBasePage::IDC_OPTION)->y() - 5)
        << "above the Option box";
    // On OK the edit wizard writes into the profile as read from its file.
    CProfileCtrl file;
    ASSERT_TRUE(file.CreateNew());
    m_ctrl->SetFileProfileCtrl(&file);
    EXPECT_FALSE(m_carrier->SaveEntryToProfile()) << "no media entry to write into";
    auto* fileEntry = static_cast<tintcore::CMediaPropertyEntry*>(
        tintcore::CProfileDataEntry::CreateDataEntry(tintcore::ENTRY_MEDIAPROPERTY));
    // The same save that failed above needs this media entry in the file's profile data to
    // succeed. The entry is filled by the save, not here.
    ASSERT_TRUE(file.GetProfileData()->SetProfileDataEntry(fileEntry, tintcore::ROUTE_4));
    auto* blowerOfEdit = Show<CMediaInfoTopBlowerPage>("CMediaInfoTopBlowerPage");
    // Ticking the switch with the first choice selected stores 0, which is why the last record is
    // expected as kind 10 with value 0.
    QTest::mouseClick(blowerOfEdit->GetSwitch(), Qt::LeftButton);
    ASSERT_TRUE(m_carrier->SaveEntryToProfile());
    EXPECT_EQ(Records(*fileEntry).back(), (Record{10, {0}}));
    EXPECT_TRUE(fileEntry->IsComplete());
    // The controller was given the address of a local profile. It is cleared as soon as the edit
    // part is over, so nothing later writes through it.
    m_ctrl->SetFileProfileCtrl(nullptr);

    // Import from the creation wizard's button: the sub-pages show what came in.
    SetRecords(*m_pEntry, {{10, {1}}});
    // The source file is saved from the profile with a top blower record of 1. Open then makes a
    // new controller, and the switch is checked to be off before the import, so the tick and
    // "High" seen afterwards can only come from the file.
    const QString path = m_install.DemoDir() + QStringLiteral("/source.cot");
    AddMaskEntry(tintcore::ROUTE_2);
    ASSERT_TRUE(m_profile.SaveProfileFile(path, CProfileCtrl::KIND_V2, false));
    ASSERT_NE(Open(kVM1, 1), nullptr);
    auto* blower = Show<CMediaInfoTopBlowerPage>("CMediaInfoTopBlowerPage");
    EXPECT_FALSE(blower->GetSwitch()->isChecked());
    // The test controller takes the import path from this member, so no file dialog has to be
    // operated.
    m_ctrl->m_strImportPath = path;
    m_messages.clear();
    QTest::mouseClick(Control<QPushButton>(m_carrier.get(), CMediaInfoBasePage::IDC_IMPORT_CREATION), Qt::LeftButton);
    EXPECT_EQ(m_messages, QStringList{"The import is done successfully."});
    EXPECT_TRUE(blower->GetSwitch()->isChecked());
    EXPECT_EQ(blower->GetCombo()->currentText(), "High");
    // A path without a file behind it is refused, and the message gives the file name without its
    // folder.
    m_ctrl->m_strImportPath = m_install.DemoDir() + QStringLiteral("/nothing.cot");
    m_messages.clear();
    QTest::mouseClick(Control<QPushButton>(m_carrier.get(), CMediaInfoBasePage::IDC_IMPORT_CREATION), Qt::LeftButton);
    EXPECT_EQ(m_messages, QStringList{"The file(nothing.cot) is not supported."});
    // The carrier as a creation opens it: its first sub-page shown.
    ASSERT_NE(Open(kVM1, 1), nullptr);
    EXPECT_EQ(m_carrier->GetChildSheet()->GetActiveIndex(), 0);
}

// Checks the heater rows against the range of a heater and against the order of the two heaters,
// then the way back from the controller's values to the rows.
TEST_F(MediaInfoPagesTest, HeaterPageTypedValuesAndRefusals)
{
    SetModelKeys(kVM1, {"HeaterMinLimitHeaterID2=1", "HeaterMaxLimitHeaterID1="});
    ASSERT_NE(Open(kVM1), nullptr);
    auto* page = Show<CMediaInfoHeaterPage>("CMediaInfoHeaterPage");
    ASSERT_EQ(page->GetRowCount(), 2) << "the unused heater gets no row";
    EXPECT_EQ(page->GetList()->height(), CMediaInfoHeaterPage::kListHeight);
    EXPECT_FALSE(page->GetList()->isEnabled());
    QCheckBox* all = Control<QCheckBox>(page, CMediaInfoHeaterPage::IDC_SWITCH);
    QTest::mouseClick(all, Qt::LeftButton);
    EXPECT_TRUE(page->GetList()->isEnabled());
    EXPECT_TRUE(page->GetRow(0)->m_pCheck->isChecked());
    EXPECT_TRUE(page->GetRow(1)->m_pEdit->isEnabled());

    struct Case
    {
        QString first, second;
        bool secondTicked;
        QString message; // empty: saved
    };
    // 30 over 25 breaks the order, and 5 below 25 keeps the order but leaves the range 20 to 50.
    // With the second heater unticked 30 and 25 are accepted, as a heater that is off takes no
    // part in the order check, and 30 with 35 meets both rules.
    const Case cases[] = {
        {"30", "25", true, "In the selected printer, please set \"Print heater\" above \"Pre heater\"."},
        {"5", "25", true, "In the selected printer, please set \"Pre heater\" between 20 and 50."},
        {"30", "25", false, ""},
        {"30", "35", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.first + "/" + c.second).toStdString());
        // A click toggles the tick, so it is sent only when the state differs from the one the
        // case needs.
        if (page->GetRow(1)->m_pCheck->isChecked() != c.secondTicked)
            QTest::mouseClick(page->GetRow(1)->m_pCheck, Qt::LeftButton);
        // The first row last: its value is checked while still being typed.
        if (c.secondTicked)
            Type(page->GetRow(1)->m_pEdit, c.second);
        Type(page->GetRow(0)->m_pEdit, c.first);
        m_messages.clear();
        // The 7 sits in the slot of the heater without a row, so a successful save is seen to
        // overwrite it with 0. The 0 in slot 1 shows after a refusal that the typed 25 did not get
        // through.
        m_ctrl->m_arrHeaterValue = {0, 0, 7};
        EXPECT_EQ(page->SaveEntry(), c.message.isEmpty());
        EXPECT_EQ(m_messages, c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        if (c.message.isEmpty()) {
            EXPECT_EQ(m_ctrl->m_arrHeaterValue,
                      (std::vector<int>{c.first.toInt(), c.secondTicked ? c.second.toInt() : 0, 0}))
                << "the unused heater is saved off";
        } else {
            EXPECT_EQ(m_ctrl->m_arrHeaterValue[1], 0) << "the refused value is not stored";
        }
    }
    // Loading puts the values and ticks back; switching off clears the rows.
    m_ctrl->m_arrHeaterOn = {1, 0, 0};
    // The two arrays share their index with the rows: slot 0 is on with 42, so row 0 shows "42",
    // and slot 1 is off, so row 1 loses its tick and its edit is disabled.
    m_ctrl->m_arrHeaterValue = {42, 0, 0};
    ASSERT_TRUE(page->LoadEntry());
    EXPECT_EQ(page->GetRow(0)->m_pEdit->text(), "42");
    EXPECT_FALSE(page->GetRow(1)->m_pCheck->isChecked());
    EXPECT_FALSE(page->GetRow(1)->m_pEdit->isEnabled());
    QTest::mouseClick(all, Qt::LeftButton);
    EXPECT_FALSE(page->GetRow(0)->m_pCheck->isChecked());
    ASSERT_TRUE(page->SaveEntry());
    EXPECT_FALSE(m_ctrl->m_bHeatersSet);
    EXPECT_EQ(m_ctrl->m_arrHeaterValue[0], 42) << "switching off keeps the values";
}

// Covers a heater offered as a list of choices instead of an edit, and the metallic variant of the
// page. The choice's temperature is saved and not its index: index 2 gives 50.
TEST_F(MediaInfoPagesTest, HeaterPagesWithChoicesAndForMetallic)
{
    ASSERT_NE(Open(kUV), nullptr);
    auto* page = Show<CMediaInfoHeaterPage>("CMediaInfoHeaterPage");
    ASSERT_EQ(page->GetRowCount(), 1);
    QTest::mouseClick(Control<QCheckBox>(page, CMediaInfoHeaterPage::IDC_SWITCH), Qt::LeftButton);
    QComboBox* choices = page->GetRow(0)->m_pCombo;
    ASSERT_NE(choices, nullptr);
    EXPECT_EQ(choices->count(), 3);
    EXPECT_EQ(choices->currentText(), "Middle (40 C)") << "the default";
    choices->setCurrentIndex(2);
    ASSERT_TRUE(page->SaveEntry());
    EXPECT_EQ(m_ctrl->m_arrHeaterValue, (std::vector<int>{50}));

    // Open has no metallic argument, so its steps are repeated here. Waiting for the window to
    // become active is left out, as no keys are typed on this page.
    Fresh(kVM1, 0, 8, true, true);
    ASSERT_NE(Build(1), nullptr);
    m_carrier->resize(490, 270);
    m_carrier->show();
    m_carrier->EnsureInitialized();
    auto* metallic = Show<CMediaInfoHeaterPage>("CMediaInfoHeaterPageForMetallic");
    ASSERT_NE(metallic, nullptr);
    EXPECT_TRUE(Control<QCheckBox>(metallic, CMediaInfoHeaterPage::IDC_SWITCH)->isChecked());
    EXPECT_EQ(metallic->GetRow(0)->m_pEdit->text(), "35");
}

// Contrasts a value still being typed with one that was left: saving refuses the first when it is
// out of range, while leaving the edit corrects it. With the range 2 to 10, a typed 99 is refused
// by SaveEntry but becomes 10 once the focus moves.
TEST_F(MediaInfoPagesTest, FeedCorrectionAndFeedSpeed)
{
    SetModelKeys(kVB, {"MediaRevisionMin=2", "MediaRevisionMax=10"});
    ASSERT_NE(Open(kVB), nullptr);
    auto* adjustment = Show<CMediaInfoAdjustmentPage>("CMediaInfoAdjustmentPage");
    auto* edit = Control<CNumRangeEdit>(adjustment, CMediaInfoAdjustmentPage::IDC_VALUE);
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(edit->testAttribute(Qt::WA_InputMethodEnabled));
    QTest::mouseClick(Control<QCheckBox>(adjustment, CMediaInfoAdjustmentPage::IDC_SWITCH), Qt::LeftButton);
    EXPECT_TRUE(edit->isEnabled());
    Type(edit, "1");
    EXPECT_FALSE(adjustment->SaveEntry()) << "below the range while still typed";
    // value() gives an empty string for a missing index, so an absent message fails the comparison
    // instead of crashing. The messages are not cleared in between, so the second refusal is found
    // at index 1.
    EXPECT_EQ(m_messages.value(0), "In the selected printer, please set \"Feed correction value\" between 2 and 10.");
    EXPECT_FALSE(m_ctrl->m_bAdjustmentSet);
    Type(edit, "99");
    EXPECT_EQ(edit->text(), "99") << "typing past the maximum keeps what was typed";
    EXPECT_FALSE(adjustment->SaveEntry()) << "above the range while still typed";
    EXPECT_EQ(m_messages.value(1),
              "In the selected printer, please set \"Feed correction value\" between 2 and 10.");
    adjustment->setFocus(); // leaving the edit clamps
    QApplication::processEvents();
    EXPECT_EQ(edit->text(), "10");
    ASSERT_TRUE(adjustment->SaveEntry());
    EXPECT_TRUE(m_ctrl->m_bAdjustmentSet);
    EXPECT_EQ(m_ctrl->m_nAdjustment, 10);

    ASSERT_NE(Open(kVM1), nullptr);
    auto* feed = Show<CMediaInfoFeedSetting>("CMediaInfoFeedSetting");
    CNumSpinEdit* speed = feed->GetSpeedEdit();
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->objectName(), "7777");
    EXPECT_FALSE(speed->isEnabled());
    EXPECT_EQ(speed->GetValue(), 100.0f);
    QTest::mouseClick(Control<QCheckBox>(feed, CMediaInfoFeedSetting::IDC_SWITCH), Qt::LeftButton);
    EXPECT_TRUE(speed->isEnabled());
    Type(speed->GetEdit(), "57");
    feed->setFocus(); // leaving the edit snaps to the step
    QApplication::processEvents();
    // 57 goes down to 50 and not up to 60. Further below, 3 is raised to the minimum of 10.
    EXPECT_EQ(speed->GetValue(), 50.0f);
    ASSERT_TRUE(feed->SaveEntry());
    EXPECT_TRUE(m_ctrl->m_bFeedSpeedSet);
    EXPECT_EQ(m_ctrl->m_nFeedSpeed, 50);
    Type(speed->GetEdit(), "3");
    feed->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(speed->GetValue(), 10.0f) << "the minimum";
}

// For the top blower -1 stands for switched off, both when loading and when saving; otherwise the
// index of the choice is stored, here 1.
TEST_F(MediaInfoPagesTest, TopBlowerAndFeedDirectionSwitches)
{
    ASSERT_NE(Open(kVM1), nullptr);
    auto* blower = Show<CMediaInfoTopBlowerPage>("CMediaInfoTopBlowerPage");
    EXPECT_FALSE(blower->GetSwitch()->isChecked()) << "value -1";
    EXPECT_EQ(blower->GetCombo()->currentIndex(), 0);
    EXPECT_FALSE(blower->GetCombo()->isEnabled());
    QTest::mouseClick(blower->GetSwitch(), Qt::LeftButton);
    EXPECT_TRUE(blower->GetCombo()->isEnabled());
    blower->GetCombo()->setCurrentIndex(1);
    ASSERT_TRUE(blower->SaveEntry());
    EXPECT_TRUE(m_ctrl->m_bTopBlowerSet);
    EXPECT_EQ(m_ctrl->m_nTopBlower, 1);
    QTest::mouseClick(blower->GetSwitch(), Qt::LeftButton);
    ASSERT_TRUE(blower->SaveEntry());
    EXPECT_FALSE(m_ctrl->m_bTopBlowerSet);
    EXPECT_EQ(m_ctrl->m_nTopBlower, -1);

    ASSERT_NE(Open(kVB), nullptr);
    auto* direction = Show<CMediaInfoFeedDirectionPage>("CMediaInfoFeedDirectionPage");
    EXPECT_EQ(direction->GetCombo()->itemText(1), "Reverse");
    EXPECT_FALSE(direction->GetCombo()->isEnabled());
    // The value is set after the page was built, so LoadEntry is called by hand to bring it to the
    // controls. 1 ticks the switch and selects "Reverse".
    m_ctrl->m_nFeedDirection = 1;
    ASSERT_TRUE(direction->LoadEntry());
    EXPECT_TRUE(direction->GetSwitch()->isChecked());
    EXPECT_EQ(direction->GetCombo()->currentText(), "Reverse");
}

// Checks that a value outside the model's list survives a save the operator did not touch, and
// that the list's values are stored rather than their indexes: index 1 stores 2, for the dot size
// as well as for the wave form.
TEST_F(MediaInfoPagesTest, DotSizeAndWaveFormChoices)
{
    // A value the model's list does not know is listed and kept.
    Fresh(kVB);
    m_ctrl->m_nDotSize = 7;
    // The page is created directly by the factory, because Open makes its own controller and the
    // value 7 set here would be lost. The carrier is not involved, so made owns the page and dot
    // merely points into it.
    std::unique_ptr<CWizardPage> made(CProfilePageFactory::Create("CMediaInfoDotSizePage", 1015, 1, m_ctrl.get()));
    auto* dot = dynamic_cast<CMediaInfoDotSizePage*>(made.get());
    ASSERT_NE(dot, nullptr);
    dot->show();
    dot->EnsureInitialized();
    // The unknown 7 takes an entry of its own, which is included in the 4.
    EXPECT_EQ(dot->GetCombo()->count(), 4);
    EXPECT_EQ(dot->GetCombo()->currentText(), "Unknown setting(7)");
    ASSERT_TRUE(dot->SaveEntry());
    EXPECT_EQ(m_ctrl->m_nDotSize, 7) << "kept as it is";
    dot->GetCombo()->setCurrentIndex(1);
    ASSERT_TRUE(dot->SaveEntry());
    EXPECT_EQ(m_ctrl->m_nDotSize, 2);

    // Value 0 unknown, in the edit wizard, where the choice cannot change.
    m_ctrl->m_nDotSize = 0;
    // The new page is created before the old one is freed. dot points to the freed page from here
    // until the next line sets it again.
    made.reset(CProfilePageFactory::Create("CMediaInfoDotSizePage", 1015, 2, m_ctrl.get()));
    dot = dynamic_cast<CMediaInfoDotSizePage*>(made.get());
    dot->EnsureInitialized();
    EXPECT_EQ(dot->GetCombo()->currentText(), "Printer default setting.");
    EXPECT_FALSE(dot->GetCombo()->isEnabled());
    // Open replaces the controller this page refers to, so the page goes first.
    made.reset();

    ASSERT_NE(Open(kVB), nullptr);
    dot = Show<CMediaInfoDotSizePage>("CMediaInfoDotSizePage");
    EXPECT_EQ(dot->GetCombo()->currentText(), "Small dots");

    ASSERT_NE(Open(kVM1), nullptr);
    auto* wave = Show<CMediaInfoWaveFormPage>("CMediaInfoWaveFormPage");
    EXPECT_EQ(wave->GetCombo()->currentText(), "WF1 Standard");
    EXPECT_TRUE(wave->GetCombo()->isEnabled());
    wave->GetCombo()->setCurrentIndex(1);
    ASSERT_TRUE(wave->SaveEntry());
    EXPECT_EQ(m_ctrl->m_nWaveForm, 2);
    // The wave form reaches the profile during the page's save, not just the controller.
    EXPECT_EQ(m_profile.GetWaveForm(), 2);
}

// Covers the two forms of the drop size page: a number row per size on VM1601001, and a single row
// of ready combinations on VM1601002.
TEST_F(MediaInfoPagesTest, DropSizeRowsAndSelections)
{
    ASSERT_NE(Open(kVM1), nullptr);
    auto* page = Show<CMediaInfoDotSize_SDPage>("CMediaInfoDotSize_SDPage");
    CPropertyListCtrl* list = page->GetList();
    ASSERT_EQ(list->GetCount(), 3);
    EXPECT_EQ(list->GetItemDataPtr(0)->m_strLabel, "Small");
    EXPECT_EQ(list->GetItemDataPtr(2)->GetValueText().trimmed(), "4");
    // The operator lowers Large to 1: Middle and Small follow it down.
    ClickRow(list, 2);
    auto* editor = Control<QLineEdit>(list, CPropertyListCtrl::kIntegerId);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    Type(editor, "1");
    QApplication::processEvents();
    EXPECT_EQ(static_cast<CPropertyItemInteger*>(list->GetItemDataPtr(2))->GetValue(), 1);
    EXPECT_EQ(static_cast<CPropertyItemInteger*>(list->GetItemDataPtr(1))->GetValue(), 1);
    EXPECT_EQ(static_cast<CPropertyItemInteger*>(list->GetItemDataPtr(0))->GetValue(), 1);
    ASSERT_TRUE(page->SaveEntry());
    // The array runs from small to large, in the order of the rows.
    EXPECT_EQ(m_ctrl->m_arrDropSize, (std::vector<int>{1, 1, 1}));
    ASSERT_TRUE(page->LoadEntry());

    ASSERT_NE(Open(kUV), nullptr);
    page = Show<CMediaInfoDotSize_SDPage>("CMediaInfoDotSize_SDPage");
    list = page->GetList();
    ASSERT_EQ(list->GetCount(), 1);
    auto* row = static_cast<CPropertyItemCombo*>(list->GetItemDataPtr(0));
    EXPECT_EQ(row->GetValueText(), "(L,M,S)=(6,4,2)");
    ClickRow(list, 0);
    auto* combo = Control<QComboBox>(list, CPropertyListCtrl::kComboId);
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(2);
    // setCurrentIndex from code does not emit activated, which Qt keeps for a choice by the user.
    // It is emitted by hand so that the row takes the selection over.
    emit combo->activated(2);
    EXPECT_EQ(row->GetValueText(), "(L,M,S)=(8,6,4)");
    ASSERT_TRUE(page->SaveEntry());
    // The row's text runs from large to small and the array the other way round, so (8,6,4) is
    // stored as 4, 6, 8.
    EXPECT_EQ(m_ctrl->m_arrDropSize, (std::vector<int>{4, 6, 8}));
}

// 16 passes give 8 rows over a table of 16 entries. The densities must not fall from row to row,
// so a changed row becomes the upper limit of the one before it and the lower limit of the one
// after it.
TEST_F(MediaInfoPagesTest, PassDensityRowsBoundTheirNeighbours)
{
    ASSERT_NE(Open(kVM1, 1, 16), nullptr); // 8 effective passes
    auto* page = Show<CMediaInfoPassPage>("CMediaInfoPassPage");
    CPropertyListCtrl* list = page->GetList();
    ASSERT_EQ(list->GetCount(), 8);
    EXPECT_GE(list->height(), 100);
    EXPECT_TRUE(list->viewport()->rect().contains(list->visualItemRect(list->item(3)))) << "four whole rows";
    EXPECT_EQ(list->GetItemDataPtr(0)->m_strLabel, "Density of No.1 pass");
    auto value = [list](int row) { return static_cast<CPropertyItemDecimal*>(list->GetItemDataPtr(row))->GetValue(); };
    EXPECT_EQ(value(0), 13.0f) << "table entry 2 of the defaults";
    EXPECT_EQ(value(7), 100.0f);

    ClickRow(list, 1);
    auto* editor = Control<CNumSpinEdit>(list, CPropertyListCtrl::kDecimalId);
    ASSERT_NE(editor, nullptr);
    Type(editor->GetEdit(), "20");
    // The typed 20 reaches the row when the editor loses the focus; value(1) is read after that.
    page->setFocus(); // the editor closes
    wizardtest::Pump();
    EXPECT_EQ(value(1), 20.0f);
    // The neighbours are bounded by it.
    auto row = [list](int i) { return static_cast<CPropertyItemDecimal*>(list->GetItemDataPtr(i)); };
    EXPECT_EQ(row(0)->m_fMax, 20.0f);
    EXPECT_EQ(row(2)->m_fMin, 20.0f);
    EXPECT_EQ(value(0), 13.0f);
    ASSERT_TRUE(page->SaveEntry());
    // Row r is stored at index 2r+1: the 13 of row 0 at index 1, the 20 of row 1 at index 3 and
    // the 100 of row 7 at index 15. The entries between them are the rounded midpoints, 7 for 0
    // and 13, and 17 for 13 and 20.
    EXPECT_EQ(std::vector<int>(m_ctrl->m_anPassDensity.begin(), m_ctrl->m_anPassDensity.begin() + 4),
              (std::vector<int>{7, 13, 17, 20}));
    EXPECT_EQ(m_ctrl->m_anPassDensity[15], 100);
}

// The first stored value carries the mode: 2 with the switch on, 1 with it off. Switching off
// locks the rows against editing.
TEST_F(MediaInfoPagesTest, SerratedEdgeSwitchAndRows)
{
    ASSERT_NE(Open(kVM1), nullptr);
    auto* page = Show<CMediaInfoMaskParamPage>("CMediaInfoMaskParamPage");
    EXPECT_TRUE(page->GetSwitch()->isChecked()) << "the defaults are mode 2";
    EXPECT_TRUE(page->GetList()->isVisible());
    EXPECT_EQ(page->GetList()->GetCount(), 4);
    EXPECT_TRUE(page->GetList()->viewport()->rect().contains(page->GetList()->visualItemRect(page->GetList()->item(3))))
        << "every row whole";
    QTest::mouseClick(page->GetSwitch(), Qt::LeftButton);
    EXPECT_FALSE(page->GetList()->m_bValueEditable);
    ASSERT_TRUE(page->SaveEntry());
    EXPECT_EQ(std::vector<int>(m_ctrl->m_anSerratedEdge.begin(), m_ctrl->m_anSerratedEdge.end()),
              (std::vector<int>{1, 0, 0, 0, 5, 1, 24, 0}));

    // The flag and the key are changed before Open, whose new controller then gives a page without
    // rows and guide picture. The model's 0x0301 is saved as 0x0302: the low byte takes mode 2 and
    // the high byte 3 stays.
    SetFlag("FLG_PASSGIZA", 1);
    SetModelKeys(kVM1, {"PassControl=0x0301"});
    ASSERT_NE(Open(kVM1), nullptr);
    page = Show<CMediaInfoMaskParamPage>("CMediaInfoMaskParamPage");
    // isVisible is false for a widget on a tab that is not in front, so this check means something
    // only because Show has activated the page.
    EXPECT_FALSE(page->GetList()->isVisible());
    EXPECT_FALSE(Control(page, CMediaInfoMaskParamPage::IDC_GUIDE_EDGE)->isVisible());
    ASSERT_TRUE(page->SaveEntry());
    EXPECT_EQ(m_ctrl->m_anSerratedEdge[0], 0x0302) << "the model's high byte kept";
    EXPECT_EQ(m_ctrl->m_anSerratedEdge[1], 128);
}

// Walks through three lamp modes: a number row per lamp, a list of presets, and a mode for which
// nothing is listed.
TEST_F(MediaInfoPagesTest, UvIrradiationPerLampMode)
{
    ASSERT_NE(Open(kUV), nullptr);
    auto* page = Show<CMediaInfoCuringPage>("CMediaInfoCuringPage");
    EXPECT_TRUE(page->GetList()->isVisible());
    EXPECT_FALSE(page->GetPresetCombo()->isVisible());
    ASSERT_EQ(page->GetList()->GetCount(), 2);
    EXPECT_EQ(page->GetList()->GetItemDataPtr(1)->m_strLabel, "Lamp 2 irradiation");
    // 120 lies above the limit of a lamp row. Loading shows it as 100, and the save stores the
    // limited value, so 120 is not kept as an unknown dot size would be.
    m_ctrl->m_arrLampValue = {120, 30};
    ASSERT_TRUE(page->LoadEntry());
    EXPECT_EQ(static_cast<CPropertyItemInteger*>(page->GetList()->GetItemDataPtr(0))->GetValue(), 100);
    ASSERT_TRUE(page->SaveEntry());
    EXPECT_EQ(m_ctrl->m_arrLampValue, (std::vector<int>{100, 30}));

    m_carrier.reset();
    SetModelKeys(kUV, {"LampMode=2", "LampParameterCount=1"});
    // The presets are added before Open so that the new page finds them when it fills its list.
    AddUvPresets();
    ASSERT_NE(Open(kUV), nullptr);
    page = Show<CMediaInfoCuringPage>("CMediaInfoCuringPage");
    EXPECT_FALSE(page->GetList()->isVisible());
    ASSERT_TRUE(page->GetPresetCombo()->isVisible());
    EXPECT_EQ(page->GetPresetCombo()->count(), 4);
    EXPECT_EQ(page->GetPresetCombo()->currentIndex(), 0) << "a first lamp value of 0";
    page->GetPresetCombo()->setCurrentIndex(1);
    ASSERT_TRUE(page->SaveEntry());
    // The second preset is stored by its number 2 and not by its index 1. With one lamp parameter
    // the array has a single value.
    EXPECT_EQ(m_ctrl->m_arrLampValue, (std::vector<int>{2}));
    StandInPicture("CMediaInfoCuringPage-presets",
                   "UV irradiation: the UV-curing presets of lamp mode 2, on the Ardent 160 UV's model data "
                   "changed to that lamp mode");

    // Another lamp mode builds its rows but shows none; the page frees them.
    SetModelKeys(kUV, {"LampMode=3"});
    ASSERT_NE(Open(kUV), nullptr);
    page = Show<CMediaInfoCuringPage>("CMediaInfoCuringPage");
    EXPECT_EQ(page->GetRowCount(), 1);
    EXPECT_EQ(page->GetList()->GetCount(), 0);
    ASSERT_TRUE(page->SaveEntry());
    // Destroying the carrier here makes the freeing of a row that never entered the list part of
    // this test's body, instead of leaving it to TearDown.
    m_carrier.reset();
}

// A page or carrier without a controller can be created, but loading and saving must return false
// instead of using the null pointer. Neither is initialised or shown first.
TEST_F(MediaInfoPagesTest, PagesOfAnotherOwnerRefuse)
{
    std::unique_ptr<CWizardPage> page(CProfilePageFactory::Create("CMediaInfoHeaterPage", 1014, 1, nullptr));
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->LoadEntry());
    EXPECT_FALSE(page->SaveEntry());
    CMediaInfoBasePage carrier(1041, 1, 0, nullptr);
    EXPECT_FALSE(carrier.SaveEntry());
}

} // namespace
} // namespace mediainfo::test
