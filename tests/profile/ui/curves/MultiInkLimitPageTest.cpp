/*
 * Drives the multi-ink-limit page offscreen and checks what it shows, stores, prints and imports.
 * The fixture puts a limits entry into route 4 of a profile, gives it to an owner controller, and
 * has the page factory build a page on that owner. Tests then type into the rows and click buttons
 * by control id. Results are read in three places: the page's rows and ratios, the owner's entry
 * after a save, and the doubles that record print calls and messages. Limits are percentages on
 * the page but 16-bit maxima in the entry, so many expected values follow from converting and
 * rounding between the two.
 */
#include "ProfileSamples.h"
#include "curves/CurveFixture.h"
#include "wizard/WizardTestSupport.h"
#include "support/Gallery.h"

#include "foundation/controls/NumRangeEdit.h"
#include "foundation/controls/NumSpinEdit.h"
#include "foundation/controls/SpinButtonCtrl.h"
#include "foundation/propertylist/PropertyItemDecimal.h"
#include "foundation/propertylist/PropertyListCtrl.h"
#include "foundation/settings/AppParamSingleton.h"
#include "profile/curves/InkLimitCtrl.h"
#include "profile/curves/LimitArithmetic.h"
#include "profile/curves/MultiInkLimitCtrl.h"
#include "profile/entries/ProfilePageFactory.h"
#include "profile/ui/curves/MultiInkLimitPage.h"
#include "profile/ui/curves/RegisterCurvePages.h"
#include "tintcore/ProfileFile.h"

#include <QDir>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>

namespace profile::test {
namespace {

using namespace tintcore;
using wizardtest::Pump;

// A multi-ink-limit controller whose import reads the file the test names.
class ImportingCtrl : public CMultiInkLimitCtrl
{
public:
    // Hands over the test's path in place of a choice by the operator, so a click on the import
    // button runs through without a file dialog.
    void SelectImportFile(QString& path) override { path = m_strPath; }
    QString m_strPath;
};

// The page works on a raw pointer to the owner, so the owner must outlive it. MakeOwner therefore
// comes before MakePage, and a test that changes the owner builds its page afterwards.
class MultiInkLimitPageTest : public CurveTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first because the condition and the profile used below belong to
        // it. The pages must be registered before MakePage can get one from the factory.
        CurveTest::SetUp();
        RegisterCurvePages();
        // The demo's six-colour set: cyan, magenta, yellow, black and the two light inks.
        ASSERT_TRUE(Condition()->SelectInkSet(QStringLiteral("0060100101")));
        Condition()->SetWorkFolder(QStringLiteral("20240102_030405/"));
        MakeOwner<CMultiInkLimitCtrl>();
    }
    void TearDown() override
    {
        // The page goes while its owner and the base fixture still exist. The chart chooser is
        // static and may hold a lambda that refers to a finished test's local variables, so it is
        // cleared before another test can reach it.
        m_page.reset();
        CMultiInkLimitPage::SetChartChooser({});
        CurveTest::TearDown();
    }

    // The owner of the page with its entry in the profile: cyan whole 80 %, tertiary 50 % of it.
    template <typename Ctrl> Ctrl* MakeOwner()
    {
        auto owner = Make<Ctrl>();
        CProfileDataEntry* entry = CProfileDataEntry::CreateDataEntry(ENTRY_MULTIINKLIMIT);
        EXPECT_TRUE(owner->InitEntry(entry));
        // 65535 stands for 100 %, so 52428 is exactly 80 %. The tertiary maximum is a share of the
        // whole limit, not of the ink: 32768 is about half, and half of 80 % shows as 40 % on the
        // page.
        Curves(entry)->FindInkIDEntryonSize(1, 12)->SetMax(52428);
        Curves(entry)->FindInkIDEntryonSize(1, 14)->SetMax(32768);
        entry->DataToBuffer();
        // SetUp has already put an entry into the route, so a second call from a test must take
        // that one out and delete it before the new one goes in.
        if (CProfileDataEntry* old = m_ctrl.GetProfileData()->GetProfileDataEntryFromList(ENTRY_MULTIINKLIMIT))
            delete m_ctrl.GetProfileData()->GetProfileRoute(ROUTE_4)->RemoveEntry(old);
        EXPECT_TRUE(m_ctrl.GetProfileData()->SetProfileDataEntry(entry, ROUTE_4));
        owner->SetEntry(entry);
        Ctrl* raw = owner.get();
        m_owner = std::move(owner);
        return raw;
    }

    // The page of that class through the page factory, its window made.
    CMultiInkLimitPage* MakePage(const char* className, int wizardKind, unsigned caption = 1044)
    {
        // The owner is passed as it is now; a later MakeOwner does not reach a page already made.
        // Calling this again replaces the previous page, so pointers to its lists or controls end
        // there.
        m_page.reset(static_cast<CMultiInkLimitPage*>(
            CProfilePageFactory::Create(QString::fromLatin1(className), caption, wizardKind, m_owner.get())));
        EXPECT_NE(m_page, nullptr);
        return m_page.get();
    }

    // A key is the ink number combined with a flag that says which limit is meant, and the same
    // flag picks the list to search. Whole and Tertiary use the result directly, so the ink must
    // have a row; light inks have none.
    CPropertyItemDecimal* Row(int key) const
    {
        CPropertyListCtrl* list = key & CMultiInkLimitPage::kWholeKey ? m_page->GetWholeList() : m_page->GetTertiaryList();
        return static_cast<CPropertyItemDecimal*>(list->FindItem(key));
    }
    float Whole(int ink) const { return Row(ink | CMultiInkLimitPage::kWholeKey)->GetValue(); }
    float Tertiary(int ink) const { return Row(ink | CMultiInkLimitPage::kTertiaryKey)->GetValue(); }

    // Types a value into the row of a list, as the operator does.
    void TypeIntoRow(CPropertyListCtrl* list, int row, const QString& value)
    {
        // The row is a position from the top, not an ink number: row 0 is cyan, row 1 magenta. The
        // click opens the row's editor, which counts as visible only if the page itself is shown,
        // so a test without a sheet calls show() first.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(20, row * CPropertyListCtrl::kRowHeight + 12));
        Pump();
        auto* editor = list->findChild<CNumSpinEdit*>(QString::number(CPropertyListCtrl::kDecimalId));
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(editor->isVisible());
        editor->GetEdit()->selectAll();
        QTest::keyClicks(editor->GetEdit(), value);
        QTest::keyClick(editor->GetEdit(), Qt::Key_Return);
        Pump();
    }

    QWidget* Control(unsigned id) const { return m_page->GetDlgItem(id); }
    // Asks whether the control was hidden explicitly, not whether it is on screen, so it also
    // works for a page that was never shown. A control that does not exist counts as not shown.
    bool Shown(unsigned id) const { return Control(id) && !Control(id)->isHidden(); }
    void ClickControl(unsigned id)
    {
        // click() does nothing on a disabled button but does work on a hidden one, so visibility
        // has to be checked separately with Shown.
        auto* button = qobject_cast<QAbstractButton*>(Control(id));
        ASSERT_NE(button, nullptr);
        button->click();
        Pump();
    }

    CProfileCurveEntry* OwnerEntry() const { return static_cast<CProfileCurveEntry*>(m_owner->GetEntry()); }
    QString JobFile(int pathId) const
    {
        QString path;
        CAppParamSingleton::GetInstance()->GetPathIn(pathId, Condition()->GetWorkFolder(), path);
        return path;
    }

    wizardtest::ServiceDoubles m_services;
    std::unique_ptr<CProfileEntryCtrl> m_owner;
    // Declared after the owner, so that it is also destroyed before the owner if the fixture ends
    // without a reset.
    std::unique_ptr<CMultiInkLimitPage> m_page;
};

TEST_F(MultiInkLimitPageTest, CreationPageLoadsEditsAndStores)
{
    MakePage("CMultiInkLimitPage", 1);
    // A second page gives Next somewhere to go, so the test can leave the limit page in the normal
    // way before the sheet finishes.
    wizardtest::TestPage after(nullptr, "after", 502);
    CWizardSheet sheet(SHEET_MODE_MAIN, 1);
    sheet.AddPage(m_page.get());
    sheet.AddPage(&after);
    sheet.SetWizardMode();
    const int result = wizardtest::RunSheet(sheet, [&] {
        // One row pair per ink, light inks left out; cyan 80 % with 40 % (half of it).
        ASSERT_EQ(m_page->GetWholeList()->GetCount(), 4);
        EXPECT_EQ(m_page->GetTertiaryList()->GetItemDataPtr(3)->m_strLabel, QStringLiteral("Black"));
        EXPECT_EQ(Whole(1), 80);
        EXPECT_EQ(Tertiary(1), 40);
        // The tertiary row cannot go above the ink's whole limit, so its upper bound is 80 here
        // and not 100.
        EXPECT_EQ(Row(1 | CMultiInkLimitPage::kTertiaryKey)->m_fMax, 80);
        EXPECT_DOUBLE_EQ(m_page->GetValues().GetRatio(1), 0.5);
        EXPECT_EQ(Whole(2), 100);
        EXPECT_EQ(Row(2 | CMultiInkLimitPage::kWholeKey)->GetValueText(), QStringLiteral("100%"));
        EXPECT_EQ(Row(1 | CMultiInkLimitPage::kWholeKey)->m_crBack, QColor(100, 255, 255)) << "cyan raised by 100";
        // Every ink's name reads on its row: black on the light rows, white on black's dark grey.
        for (int ink = 1; ink <= 4; ++ink) {
            const CPropertyItem* row = Row(ink | CMultiInkLimitPage::kWholeKey);
            ASSERT_NE(row, nullptr) << ink;
            // Compares grey values rather than colours, so that the test holds for any ink colour
            // as long as text and background differ by at least 100 of 255.
            EXPECT_GE(std::abs(qGray(row->m_crText.rgb()) - qGray(row->m_crBack.rgb())), 100)
                << row->m_strLabel.toStdString();
        }
        EXPECT_EQ(Row(4 | CMultiInkLimitPage::kWholeKey)->m_crText, QColor(255, 255, 255));
        EXPECT_EQ(sheet.GetPageMessage(), platform::LoadString(7011));
        EXPECT_EQ(m_page->GetStepTitle(), QStringLiteral("Adjustment"));
        EXPECT_FALSE(Shown(1024)) << "no import in a creation";
        EXPECT_TRUE(Shown(1026));
        EXPECT_TRUE(Shown(1027));

        // The whole limit keeps the ratio; the tertiary maximum follows.
        TypeIntoRow(m_page->GetWholeList(), 0, QStringLiteral("60"));
        EXPECT_EQ(Whole(1), 60);
        // Cyan's ratio of 0.5 is kept: 60 times 0.5 gives 30, and the upper bound drops to 60 with
        // the whole limit.
        EXPECT_EQ(Tertiary(1), 30);
        EXPECT_EQ(Row(1 | CMultiInkLimitPage::kTertiaryKey)->m_fMax, 60);
        TypeIntoRow(m_page->GetTertiaryList(), 1, QStringLiteral("50"));
        EXPECT_DOUBLE_EQ(m_page->GetValues().GetRatio(2), 0.5);

        // Enter stays on the page.
        auto* amount = qobject_cast<QLineEdit*>(Control(1186));
        QTest::keyClick(amount, Qt::Key_Return);
        Pump();
        EXPECT_EQ(sheet.GetActiveIndex(), 0);

        // The amount: a third of 100 is 33 % of each whole limit.
        EXPECT_EQ(amount->text(), QStringLiteral("300"));
        amount->setText(QStringLiteral("100"));
        // Setting the text in code does not count as finished typing. The focus-out event sent by
        // hand makes the page take over the amount, which then appears in the spin control.
        QFocusEvent left(QEvent::FocusOut);
        QCoreApplication::sendEvent(amount, &left);
        EXPECT_EQ(static_cast<CSpinButtonCtrl*>(Control(1241))->GetPos(), 100);
        // The edits above may already have marked the owner as changed; clearing the mark ties the
        // check below to the button alone.
        m_owner->SetChanged(false);
        ClickControl(1117);
        // The amount is spread over three inks: 100 / 3 gives a ratio of 0.33. Cyan gets 60 * 0.33
        // = 19.8, shown as 19, and magenta 100 * 0.33 = 33. The ratio itself stays at 0.33 and is
        // not recalculated from the 19.
        EXPECT_EQ(Tertiary(1), 19);
        EXPECT_EQ(Tertiary(2), 33);
        EXPECT_DOUBLE_EQ(m_page->GetValues().GetRatio(1), 0.33);
        EXPECT_TRUE(m_owner->IsChanged());
        SaveGalleryPicture(&sheet, QStringLiteral("CMultiInkLimitPage"),
                           QStringLiteral("Multi-ink-limit adjustment in a creation: whole and tertiary limits of "
                                          "the demo's six-colour set"));

        wizardtest::Click(sheet, ID_WIZNEXT);
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        sheet.EndSheet(ID_WIZFINISH);
    });
    EXPECT_EQ(result, ID_WIZFINISH);

    // Stored into the owner's entry: maxima, points, label, complete.
    CProfileCurveEntry* entry = OwnerEntry();
    EXPECT_TRUE(entry->IsComplete());
    const CCurveData* curves = entry->GetCurveData();
    const CCurveDataEntry* cyan = curves->FindInkIDEntryonSize(1, 12);
    // 60 % of 65535 is 39321. The curve rises in a straight line to that maximum, so point 1 is
    // 39321 / 255 = 154.2, stored as 154, and point 255 is the maximum itself.
    EXPECT_EQ(cyan->GetMax(), 39321);
    EXPECT_EQ(Point(cyan, 1), 154);
    EXPECT_EQ(Point(cyan, 255), 39321);
    // The stored share comes from the displayed percentages, 19 / 60 = 31.7 %, rounded to 32, and
    // not from the ratio of 0.33. The label below gives the tertiary limit as a percentage of the
    // ink, hence 19 % there.
    EXPECT_EQ(curves->FindInkIDEntryonSize(1, 14)->GetMax(), CLimitArithmetic::MaxOfPercent(32)) << "19 of 60";
    EXPECT_EQ(entry->GetLabelString(), QByteArray("Ink limit : Whole[Cyan:60%][Magenta:100%][Yellow:100%][Black:100%]"
                                                  "Tertiary color[Cyan:19%][Magenta:33%][Yellow:33%][Black:33%]"));
}

// Import belongs to wizard kind 2 and interrupt to kind 1, while the test print depends on kind,
// ink set, metallic flag and page variant. The frame 1191 follows import and test print only:
// interrupt alone leaves it hidden, and so does the test print of the All page, whose button sits
// outside it.
TEST_F(MultiInkLimitPageTest, ButtonsByWizardKindInkSetAndVariant)
{
    const struct
    {
        const char* page;
        int kind;
        const char* inkSet;
        bool metallic;
        bool import, testPrint, interrupt;
        bool option; // the frame shows only around a button
    } cases[] = {
        {"CMultiInkLimitPage", 1, "0040100101", false, false, true, true, true},
        {"CMultiInkLimitPage", 1, "0030100101", false, false, false, true, false},   // hi-fi A
        {"CMultiInkLimitPage", 1, "0210100101", false, false, false, true, false},   // hi-fi B
        {"CMultiInkLimitPage", 1, "0210100101", true, false, true, true, true},      // metallic
        {"CMultiInkLimitPageTri", 1, "0200100101", true, false, true, true, true},
        {"CMultiInkLimitPageAll", 1, "0210100101", true, false, false, true, false}, // not the All page
        {"CMultiInkLimitPageAll", 1, "0040100101", true, false, true, true, false},  // moved out of it
        {"CMultiInkLimitPage", 2, "0040100101", false, true, false, false, true},
        {"CMultiInkLimitPage", 2, "0210100101", true, true, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 kind %2 %3 %4").arg(c.page).arg(c.kind).arg(c.inkSet).arg(c.metallic).toStdString());
        // Inks and metallic flag are set before the page is made, because the buttons are decided
        // for the condition in force when it initializes.
        UseInks({1, 2, 3, 4}, QString::fromLatin1(c.inkSet));
        SetMetallic(c.metallic);
        MakePage(c.page, c.kind);
        m_page->EnsureInitialized();
        EXPECT_EQ(Shown(1024), c.import);
        EXPECT_EQ(Shown(1026), c.testPrint);
        EXPECT_EQ(Shown(1027), c.interrupt);
        EXPECT_EQ(Shown(1191), c.option);
        EXPECT_EQ(m_page->GetCompleted(), 1);
        // Qt line edits accept input methods by default, so the page has to switch this off for
        // the amount.
        EXPECT_FALSE(Control(1186)->testAttribute(Qt::WA_InputMethodEnabled));
    }
    MakePage("CMultiInkLimitPage", 2);
    EXPECT_EQ(m_page->GetMessage(), platform::LoadString(7012));
}

TEST_F(MultiInkLimitPageTest, AllAndTriVariants)
{
    MakePage("CMultiInkLimitPage", 1);
    m_page->EnsureInitialized();
    // Measured now because the next MakePage destroys this page. The All page hides the tertiary
    // list and widens the whole list by 100 pixels.
    const int baseWidth = m_page->GetWholeList()->width();

    MakePage("CMultiInkLimitPageAll", 1, 1428);
    m_page->EnsureInitialized();
    m_page->LoadEntry();
    EXPECT_TRUE(m_page->GetTertiaryList()->isHidden());
    for (unsigned id : {1117u, 1186u, 1241u, 1270u, 1118u, 1271u})
        EXPECT_FALSE(Shown(id)) << id;
    EXPECT_EQ(m_page->GetWholeList()->width(), baseWidth + 100);
    EXPECT_EQ(Control(1026)->geometry(), Control(1107)->geometry());

    MakePage("CMultiInkLimitPageTri", 1, 1430);
    m_page->EnsureInitialized();
    m_page->LoadEntry();
    // The Tri page is the reverse of the All page: whole limits can only be read, while the button
    // that spreads the amount over the tertiary limits stays.
    EXPECT_FALSE(m_page->GetWholeList()->isEnabled());
    EXPECT_FALSE(m_page->GetWholeList()->m_bValueEditable);
    EXPECT_FALSE(Control(1272)->isEnabled());
    EXPECT_TRUE(Shown(1117));
}

TEST_F(MultiInkLimitPageTest, LoadAndStoreAreStable)
{
    // Neither value is a whole percentage: 12345 is about 18.8 % and 40000 about 61.0 %. The first
    // save may round them, so the reference is taken after it; further loads and saves must then
    // leave every byte unchanged, or limits would drift each time the page is opened.
    Curves(OwnerEntry())->FindInkIDEntryonSize(2, 12)->SetMax(12345);
    Curves(OwnerEntry())->FindInkIDEntryonSize(2, 14)->SetMax(40000);
    OwnerEntry()->DataToBuffer();
    MakePage("CMultiInkLimitPage", 2);
    m_page->EnsureInitialized();
    m_page->show();
    ASSERT_TRUE(m_page->LoadEntry());
    ASSERT_TRUE(m_page->SaveEntry());
    const QByteArray once = OwnerEntry()->GetBufferData();
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(m_page->LoadEntry());
        ASSERT_TRUE(m_page->SaveEntry());
    }
    EXPECT_EQ(OwnerEntry()->GetBufferData(), once);

    // A whole limit of 0 leaves the tertiary limit at 0.
    TypeIntoRow(m_page->GetWholeList(), 0, QStringLiteral("0"));
    EXPECT_EQ(Tertiary(1), 0);
    TypeIntoRow(m_page->GetTertiaryList(), 0, QStringLiteral("0"));
    // With a whole limit of 0 the ratio would be 0 / 0; it has to come out as 0 so that a maximum
    // of 0 can be stored.
    EXPECT_DOUBLE_EQ(m_page->GetValues().GetRatio(1), 0.0);
    ASSERT_TRUE(m_page->SaveEntry());
    EXPECT_EQ(Curves(OwnerEntry())->FindInkIDEntryonSize(1, 14)->GetMax(), 0);

    // An owner without data cannot be shown: 4009, reported, and nothing stored.
    m_owner->GetEntry()->DeleteBuffer();
    m_messages.clear();
    EXPECT_FALSE(m_page->LoadEntry());
    EXPECT_FALSE(m_page->SaveEntry());
    // One message for each refused call, the load and the save.
    ASSERT_EQ(m_messages.size(), 2);
    EXPECT_EQ(m_messages[0], platform::LoadString(4009));
}

TEST_F(MultiInkLimitPageTest, TestPrintWritesTheScratchProfile)
{
    MakePage("CMultiInkLimitPage", 1);
    m_page->EnsureInitialized();
    m_page->show();
    m_page->LoadEntry();
    const QString scratch = JobFile(CAppParamSingleton::PATH_FILE_INTERMEDIATE_ICC);
    // The test print writes its profile into the job's work folder, which does not exist yet in
    // the test installation.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(scratch).path()));
    TypeIntoRow(m_page->GetWholeList(), 1, QStringLiteral("70"));
    ClickControl(1026);
    ASSERT_EQ(m_services.printer.testImages.size(), 1u);
    EXPECT_EQ(m_services.printer.testImages[0], scratch);

    // The printed profile carries the page's limits, not yet the owner's.
    std::unique_ptr<CProfileFile> reader(CProfileFile::CreateProfileFile(scratch));
    ASSERT_NE(reader, nullptr);
    CProfileData printed;
    ASSERT_TRUE(reader->LoadData(&printed));
    auto* limits = static_cast<CProfileCurveEntry*>(printed.GetProfileDataEntryFromList(ENTRY_MULTIINKLIMIT));
    ASSERT_NE(limits, nullptr);
    // The entry read from the file has to be unpacked from its buffer before its curves can be
    // read.
    ASSERT_TRUE(limits->BufferToData());
    EXPECT_EQ(limits->GetCurveData()->FindInkIDEntryonSize(2, 12)->GetMax(), CLimitArithmetic::MaxOfPercent(70));
    // Magenta still has its full maximum here: a test print works from the page's values, and only
    // SaveEntry changes the owner's entry.
    EXPECT_EQ(Curves(OwnerEntry())->FindInkIDEntryonSize(2, 12)->GetMax(), 65535);

    // Only a multi-ink-limit owner has a test print.
    auto other = Make<CInkLimitCtrl>();
    CMultiInkLimitPage foreign(1044, 1, 0, other.get());
    QString path;
    EXPECT_FALSE(foreign.GetTestPrintImagePath(path));
}

TEST_F(MultiInkLimitPageTest, OrangeInkTestPrint)
{
    UseInks({1, 2, 3, 4, 13}, QStringLiteral("0210100101"));
    SetMetallic(true);
    MakePage("CMultiInkLimitPage", 1);
    m_page->EnsureInitialized();
    m_page->LoadEntry();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(JobFile(CAppParamSingleton::PATH_FILE_INTERMEDIATE_ICC)).path()));
    const QString layout = TempPath(QStringLiteral("Orange.tif"));
    // The page images are found from the layout's name: Orange.tif leads to Orange.dat, whose
    // Pages=2 calls for Orange_001.bmp and Orange_002.bmp beside it. Only chart 32 gets a layout,
    // which leaves chart 31 as the case without a definition.
    m_install.WriteFile(QStringLiteral("../Orange.dat"), "[Chart.001]\r\nPages=2\r\n");
    for (const char* page : {"Orange_001.bmp", "Orange_002.bmp"})
        m_install.WriteFile(QStringLiteral("../") + page, "BM");
    m_services.catalogue.layouts[{32, 0}] = layout;

    std::vector<CMultiInkLimitPage::ChartChoice> offered;
    QString note;
    int answer = 32;
    // The chooser captures by reference, so changing answer later steers the next click: 32 or 31
    // picks a chart, and 0 makes it return false, which is a cancel.
    CMultiInkLimitPage::SetChartChooser(
        [&](QWidget*, const std::vector<CMultiInkLimitPage::ChartChoice>& charts, const QString& text, int& chosen) {
            offered = charts;
            note = text;
            chosen = answer;
            return answer != 0;
        });
    ClickControl(1026);
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0].nChart, 32);
    EXPECT_EQ(offered[0].nBitmapId, 395u);
    EXPECT_EQ(offered[1].nChart, 31);
    EXPECT_EQ(note, QStringLiteral("Please select a output image for orange ink."));
    ASSERT_EQ(m_services.printer.charts.size(), 1u);
    const wizardtest::PrintCall& call = m_services.printer.charts[0];
    EXPECT_EQ(call.files, (QStringList{TempPath("Orange_001.bmp"), TempPath("Orange_002.bmp")}));
    EXPECT_EQ(call.chartKind, 32);
    EXPECT_EQ(call.flags, 0x200000u);
    EXPECT_EQ(call.imagePath, JobFile(CAppParamSingleton::PATH_FILE_INTERMEDIATE_ICC));
    EXPECT_TRUE(m_services.printer.testImages.empty());

    // A missing page, a chart without definition, a cancel: nothing printed.
    QFile::remove(TempPath("Orange_002.bmp"));
    m_messages.clear();
    ClickControl(1026);
    EXPECT_EQ(m_messages, QStringList{platform::LoadString(5012)});
    answer = 31;
    m_messages.clear();
    ClickControl(1026);
    EXPECT_EQ(m_messages, QStringList{platform::LoadString(4010)});
    answer = 0;
    m_messages.clear();
    ClickControl(1026);
    EXPECT_TRUE(m_messages.isEmpty());
    // Still the single call from the first click, so none of the three failed attempts reached the
    // printer.
    EXPECT_EQ(m_services.printer.charts.size(), 1u);
}

TEST_F(MultiInkLimitPageTest, ImportFromAnotherProfile)
{
    // A profile file whose limits differ: magenta whole 50 %.
    CProfileCtrl source;
    BuildV3Profile(source, kGloss);
    auto maker = std::make_unique<CMultiInkLimitCtrl>();
    maker->SetProfileCtrl(&source);
    CProfileDataEntry* limits = CProfileDataEntry::CreateDataEntry(ENTRY_MULTIINKLIMIT);
    ASSERT_TRUE(maker->InitEntry(limits));
    // 32768 of 65535 shows as 50 %. The other inks keep their full maximum, so the file differs
    // from the page's owner in cyan as well.
    Curves(limits)->FindInkIDEntryonSize(2, 12)->SetMax(32768);
    limits->DataToBuffer();
    ASSERT_TRUE(source.GetProfileData()->SetProfileDataEntry(limits, ROUTE_4));
    const QString path = TempPath(QStringLiteral("limits.icc"));
    ASSERT_TRUE(source.SaveProfileFile(path, CProfileCtrl::KIND_V3, false));

    ASSERT_TRUE(Condition()->SelectInkSet(QStringLiteral("0040100101")));
    // Replaces the owner from SetUp and its entry; the new one again starts with cyan at 80 % and
    // magenta at 100 %. The page is made with kind 2 because import is offered only there.
    MakeOwner<ImportingCtrl>()->m_strPath = path;
    MakePage("CMultiInkLimitPage", 2, 1018);
    m_page->EnsureInitialized();
    m_page->LoadEntry();
    EXPECT_EQ(Whole(2), 100);
    m_messages.clear();
    ClickControl(1024);
    EXPECT_EQ(m_messages, QStringList{platform::LoadString(4015)});
    EXPECT_EQ(Whole(2), 50);
    // Cyan goes from 80 to 100, which shows that the import takes over the limits of the file as a
    // set and does not merge only the lower ones.
    EXPECT_EQ(Whole(1), 100) << "the file's cyan";
}

} // namespace
} // namespace profile::test
