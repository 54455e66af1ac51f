// The ink-limit and comment steps of the calibration wizards offscreen, in the sheet the
// calibration container's own controller builds for a run (the factory's controllers of the
// calibration route on a RIP V3 profile): the limits of the container shown and typed limits
// stored as ramps; the kind, start time and comment of the run, the comment's limit, the
// default comment after a question, Enter that finishes nothing.

#include "CurveUiFixture.h"

#include "../CalibrationTestUtil.h"
#include "calibration/ui/CalibrationInklimitPage.h"
#include "calibration/ui/CalibrationNamePage.h"
#include "profile/calibration/CalibrationContainerCtrl.h"
#include "profile/entries/EntryItem.h"
#include "profile/label/ProfileLabelData.h"
#include "wizard/ui/WizardMultiPage.h"
#include "wizard/ui/WizardSheet.h"
#include "tintcore/ContainerEntry.h"
#include "tintcore/Entries.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>

namespace curveui::test {
namespace {

using wizardtest::Click;
using wizardtest::RunSheet;

// A fixed start, so that the pictures stay the same from run to run.
constexpr qint64 kStarted = 1765000000;

// Builds a measurement of 283 patches that all have the same Lab colour. Since shift is added to
// the first coordinate alone, the basis (shift 0) has 50 throughout and the current measurement
// (shift 3) has 53, which gives the pages two sets that differ by a known amount.
std::unique_ptr<CCalibrationTargetEntry> Measurement(int type, double shift)
{
    // The cast is unchecked, so type must be one for which CreateDataEntry makes a
    // CCalibrationTargetEntry; the fixture passes ENTRY_CALIBRATIONBASIS and
    // ENTRY_CALIBRATIONTARGET.
    std::unique_ptr<CCalibrationTargetEntry> entry(
        static_cast<CCalibrationTargetEntry*>(CProfileDataEntry::CreateDataEntry(type)));
    entry->SetMeasurement(1700000000, caltest::ChartText(caltest::LabSet(std::vector<std::array<double, 3>>(
                                          283, std::array<double, 3>{50 + shift, 2, -3}))));
    return entry;
}

// Keeps one history and one container controller per test and runs the wizard on that container. A
// script checks the pages while the sheet is running, and the test body then checks what the run
// left in the same container.
class CalibrationPagesTest : public CurveUiTest
{
protected:
    void SetUp() override
    {
        CurveUiTest::SetUp();
        m_ctrl.SetWorkFolder(QStringLiteral("20240102_030405/"));
        // The calibration wizard's list: the history, then a new container in it.
        m_items.BuildCalibration(ROUTE_4 | ROUTE_200, m_ctrl.GetProcessDataType(),
                                 CEntryItem::LIST_CALIBRATION);
        m_history.reset(m_items.CreateEntryCtrlAt(m_items.FindEntryType(ENTRY_CALIBRATIONHISTORY), &m_ctrl));
        m_container.reset(
            m_items.CreateEntryCtrlAt(m_items.FindEntryType(ENTRY_CALIBRATIONCONTAINER), &m_ctrl));
        // RunWizard casts this controller statically, so its type is proved here once; a failure
        // ends the set-up before a test can use it.
        ASSERT_NE(dynamic_cast<CCalibrationContainerCtrl*>(m_container.get()), nullptr);
    }
    void TearDown() override
    {
        // Taken down in reverse order of creation: the pages were built by the container's
        // controller, and both controllers were created with m_ctrl, which belongs to the base
        // fixture.
        m_pages.clear();
        m_container.reset();
        m_history.reset();
        CurveUiTest::TearDown();
    }

    // Goes through the controller to the entry the pages work on, so a change made here before a
    // run is seen by the pages, and what they store is seen here afterwards.
    CContainerEntry& Container() const { return static_cast<CContainerEntry&>(*m_container->GetEntry()); }

    // The run's pages as the controller builds them, in a main-stage sheet as the launcher adds
    // them, started at the page given; the script runs inside the sheet.
    int RunWizard(bool equalization, int mode, int startPage,
                  const std::function<void(CWizardSheet&, const std::vector<CWizardPage*>&)>& script)
    {
        // The sheet is local and is gone when RunWizard returns, while the pages live on in
        // m_pages; a script must not keep the sheet's address.
        CWizardSheet sheet(SHEET_MODE_MAIN, 3);
        CWizardPageArray pages;
        auto& ctrl = static_cast<CCalibrationContainerCtrl&>(*m_container);
        // Both branches take the same two measurements as plain pointers, which the fixture keeps
        // alive. The tests rely on the mode for the page order: mode 1 has the comment page at
        // index 1, mode 2 has the ink-limit step at index 0.
        if (equalization)
            ctrl.AddEqualizationPages(&sheet, pages, m_basis.get(), m_current.get(), mode);
        else
            ctrl.AddCalibrationPages(&sheet, pages, m_basis.get(), m_current.get(), mode);
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // with EXPECT and the run is left by hand. This also keeps pages.back() and pages.front()
        // in the scripts from meeting an empty list.
        EXPECT_FALSE(pages.empty());
        if (pages.empty())
            return -1;
        for (size_t i = 0; i < pages.size(); ++i) {
            // m_pages takes ownership before the page is set up, so the page is freed even if a
            // later step ends the test; the plain pointers in pages stay valid for the script.
            m_pages.emplace_back(pages[i]);
            pages[i]->SetEndMode(2);
            // Captions count from 1 while page indexes count from 0: the page at index 1 of two is
            // step 2 of 2.
            pages[i]->SetStepCaption(int(i) + 1, int(pages.size()));
            sheet.AddPage(pages[i]);
        }
        sheet.SetWizardMode();
        // The run started now; the pictures show a fixed start.
        Container().GetContainerData().tmTime = kStarted;
        // Activated after the start time has been overwritten, so that the page comes up with
        // kStarted and not with the time of the test run.
        sheet.SetActivePage(startPage);
        return RunSheet(sheet, [&] { script(sheet, pages); });
    }

    // Relies on the comment page being the last of the run. Any other page there gives null, which
    // is why each script asserts the result before using it.
    static CCalibrationNamePage* NamePage(const std::vector<CWizardPage*>& pages)
    {
        return dynamic_cast<CCalibrationNamePage*>(pages.back());
    }
    static QLineEdit* Comment(const CWizardPage& page)
    {
        return qobject_cast<QLineEdit*>(page.GetDlgItem(CCalibrationNamePage::IDC_COMMENT));
    }
    // Reads the Qt property by name, so one helper serves labels and edits alike without a cast.
    // The id must exist on the page, as the pointer is used unchecked.
    static QString Text(const CWizardPage& page, unsigned id)
    {
        return page.GetDlgItem(id)->property("text").toString();
    }
    // The whole limit of the ink in the container's ink-limit child.
    long WholeLimit(int ink) const
    {
        auto* child =
            static_cast<CProfileCurveEntry*>(Container().GetProfileDataEntry(ENTRY_CALIBRATIONINKLIMIT, 0));
        const CCurveDataEntry* curve = child->GetCurveData()->FindInkIDEntryonSize(ink, 12);
        return curve ? curve->GetMax() : -1;
    }

    CEntryItem m_items;
    std::unique_ptr<CProfileEntryCtrl> m_history;
    std::unique_ptr<CProfileEntryCtrl> m_container;
    // The two measurements must outlive each run, because the controller receives plain pointers
    // to them.
    std::unique_ptr<CCalibrationTargetEntry> m_basis = Measurement(ENTRY_CALIBRATIONBASIS, 0);
    std::unique_ptr<CCalibrationTargetEntry> m_current = Measurement(ENTRY_CALIBRATIONTARGET, 3);
    // Declared last, so the pages are also destroyed first if the fixture goes without TearDown
    // having emptied the list.
    std::vector<std::unique_ptr<CWizardPage>> m_pages;
};

TEST_F(CalibrationPagesTest, TheCommentPageShowsTheRunAndStoresTheCommentCutToItsLimit)
{
    // An old comment is planted on purpose: the edit must still come up empty, which shows that
    // the run does not carry it over.
    Container().GetContainerData().strComment = QStringLiteral("from before");
    const int result =
        RunWizard(false, 1, 1, [&](CWizardSheet& sheet, const std::vector<CWizardPage*>& pages) {
            CCalibrationNamePage* page = NamePage(pages);
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(sheet.GetActiveIndex(), 1);
            EXPECT_EQ(page->GetStepTitle(), QStringLiteral("Input your comments"));
            EXPECT_EQ(sheet.GetPageMessage(), platform::LoadString(7046));
            EXPECT_EQ(Text(*page, CCalibrationNamePage::IDC_KIND), QStringLiteral("Calibration"));
            // The expected text comes from the same formatter, so the check holds in whatever time
            // zone or locale the test runs.
            EXPECT_EQ(Text(*page, CCalibrationNamePage::IDC_CREATED),
                      CProfileLabelData::FormatDateTime(QDateTime::fromSecsSinceEpoch(kStarted), false));
            QLineEdit* comment = Comment(*page);
            ASSERT_NE(comment, nullptr);
            EXPECT_TRUE(comment->text().isEmpty()) << "a run starts without a comment";
            EXPECT_TRUE(wizardtest::ButtonState(sheet).finish);

            // 25 characters: said when the focus leaves, and cut to 20.
            QTest::mouseClick(comment, Qt::LeftButton);
            QTest::keyClicks(comment, QStringLiteral("Head cleaning 12 Nov 2025"));
            Click(sheet, ID_WIZBACK); // the focus leaves the edit
            // Back to the comment page, at index 1 again. Two page changes must have produced one
            // message and not two.
            Click(sheet, ID_WIZNEXT);
            ASSERT_EQ(m_messages.size(), 1);
            EXPECT_EQ(m_messages.back(), QStringLiteral("Your Comment is too long."));
            // The first 20 characters end exactly after "Nov"; the space and the year, five
            // characters, are dropped.
            EXPECT_EQ(comment->text(), QStringLiteral("Head cleaning 12 Nov"));

            // Enter in the comment finishes nothing.
            comment->setFocus();
            QTest::keyClick(comment, Qt::Key_Return);
            // Lets queued events run first, so that a finish posted by the Enter key would have
            // taken effect before the checks below.
            wizardtest::Pump();
            EXPECT_TRUE(sheet.IsRunning());
            EXPECT_EQ(sheet.GetActiveIndex(), 1);
            SaveGalleryPicture(
                &sheet, QStringLiteral("CCalibrationNamePage"),
                QStringLiteral("Calibration wizard, last step: the kind and start of the run and "
                               "the operator's comment on it"));
            Click(sheet, ID_WIZFINISH);
        });
    EXPECT_EQ(result, ID_WIZFINISH);
    // Reads the container back from its buffer into a fresh entry, which proves that finishing
    // wrote the data out and did not just change the object in memory.
    CContainerEntry stored;
    stored.SetBufferData(Container().GetBufferData());
    ASSERT_TRUE(stored.BufferToData());
    EXPECT_EQ(stored.GetContainerData().strComment, QStringLiteral("Head cleaning 12 Nov"));
    EXPECT_EQ(stored.GetContainerData().nKind, 1);
}

// Runs both kinds on the same container, one after the other. The number set on the container is
// padded to three digits behind the name of the kind: 7 gives Calibration007 and 12 gives
// Equalization012.
TEST_F(CalibrationPagesTest, FinishingWithoutACommentAsksAndGivesTheKindAndNumber)
{
    struct Case
    {
        bool equalization;
        long number;
        const char* comment;
    };
    const Case cases[] = {{false, 7, "Calibration007"}, {true, 12, "Equalization012"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.comment);
        Container().SetOptionInfo(c.number);
        // Made anew for each case, so the box count starts at zero and the answers are used from
        // the front: No for the first Finish, Yes for the second.
        wizardtest::BoxRecorder boxes;
        boxes.answers = {platform::IDNO, platform::IDYES};
        const int result =
            RunWizard(c.equalization, 1, 1, [&](CWizardSheet& sheet, const std::vector<CWizardPage*>& pages) {
                CCalibrationNamePage* page = NamePage(pages);
                ASSERT_NE(page, nullptr);
                EXPECT_EQ(Text(*page, CCalibrationNamePage::IDC_KIND),
                          QString::fromLatin1(c.equalization ? "Equalization" : "Calibration"));
                // No: the page stays, nothing stored.
                Click(sheet, ID_WIZFINISH);
                ASSERT_EQ(boxes.boxes.size(), 1u);
                EXPECT_EQ(boxes.boxes.back().text, platform::LoadString(7150));
                // The style also carries the bits for the buttons, so the icon is masked out
                // before it is compared.
                EXPECT_EQ(boxes.boxes.back().style & platform::MB_ICONMASK,
                          unsigned(platform::MB_ICONWARNING));
                EXPECT_EQ(sheet.GetActiveIndex(), 1);
                // In the second case this also shows that Calibration007, left in the container by
                // the first, was dropped when the new run began.
                EXPECT_TRUE(Container().GetContainerData().strComment.isEmpty());
                // Yes: the default comment, shown and stored.
                Click(sheet, ID_WIZFINISH);
                EXPECT_EQ(boxes.boxes.size(), 2u) << "the sheet went on after No";
                // The sheet has finished by now, but the page and its edit still exist because
                // m_pages owns them.
                EXPECT_EQ(Comment(*page)->text(), QString::fromLatin1(c.comment));
            });
        EXPECT_EQ(result, ID_WIZFINISH);
        EXPECT_EQ(Container().GetContainerData().strComment, QString::fromLatin1(c.comment));
        EXPECT_EQ(Container().GetContainerData().nKind, c.equalization ? 2 : 1);
        // Drops the pages of this run before the next case builds its own on the same controller.
        m_pages.clear();
    }
}

TEST_F(CalibrationPagesTest, ACommentTooLongThatNeverLostTheFocusIsCutWhenStored)
{
    const int result =
        RunWizard(false, 1, 1, [&](CWizardSheet& sheet, const std::vector<CWizardPage*>& pages) {
            CCalibrationNamePage* page = NamePage(pages);
            ASSERT_NE(page, nullptr);
            // Put there without the edit losing the focus: no length check ran.
            Comment(*page)->setText(QStringLiteral("A comment of 25 letters.."));
            Click(sheet, ID_WIZFINISH);
        });
    EXPECT_EQ(result, ID_WIZFINISH);
    // The limit of 20 is applied again on storing: "A comment of 25 " takes 16 characters, which
    // leaves room for "lett".
    EXPECT_EQ(Container().GetContainerData().strComment, QStringLiteral("A comment of 25 lett"));
}

// Builds the page by hand on a controller whose entry is a measurement, since RunWizard needs a
// container. The page must stay blank, and finishing must neither ask for a comment nor alter the
// entry.
TEST_F(CalibrationPagesTest, TheCommentPageOfAnEntryThatIsNoContainerShowsAndStoresNothing)
{
    std::unique_ptr<CProfileEntryCtrl> target(CProfileEntryCtrl::CreateProfileEntryCtrl(25));
    target->SetProfileCtrl(&m_ctrl);
    target->SetEntry(m_basis.get());
    // A copy taken before the page exists, compared at the end to show that not one byte of the
    // entry changed.
    const QByteArray before = m_basis->GetBufferData();
    std::unique_ptr<CWizardPage> page(
        CProfilePageFactory::Create(QStringLiteral("CCalibrationNamePage"), 1910, 10, target.get()));
    ASSERT_NE(page, nullptr);
    wizardtest::TestPage first(nullptr, "first", 900, 10, nullptr, 1906);
    // Declared after the controller and both pages, so it is destroyed before them and never holds
    // a page that is already gone.
    CWizardSheet sheet(SHEET_MODE_MAIN, 3);
    // The cast gives both list elements the same type, without which the braced list could not be
    // deduced. The order puts the tested page at index 1, where the run starts.
    for (CWizardPage* p : {static_cast<CWizardPage*>(&first), page.get()}) {
        p->SetEndMode(2);
        sheet.AddPage(p);
    }
    sheet.SetWizardMode();
    sheet.SetActivePage(1);
    const int result = RunSheet(sheet, [&] {
        EXPECT_TRUE(Text(*page, CCalibrationNamePage::IDC_KIND).isEmpty());
        EXPECT_TRUE(Text(*page, CCalibrationNamePage::IDC_CREATED).isEmpty());
        Click(sheet, ID_WIZFINISH);
    });
    EXPECT_EQ(result, ID_WIZFINISH) << "nothing asked";
    EXPECT_TRUE(m_messages.isEmpty());
    EXPECT_EQ(m_basis->GetBufferData(), before);
}

TEST_F(CalibrationPagesTest, TheInkLimitStepShowsTheContainersLimitsAndStoresTypedOnesAsRamps)
{
    // Limits of an earlier adjustment: cyan 90 %, magenta 85 %.
    auto* child =
        static_cast<CProfileCurveEntry*>(Container().GetProfileDataEntry(ENTRY_CALIBRATIONINKLIMIT, 0));
    CCalibrationInklimitValues::Store(*child->GetCurveData(), {{1, 90}, {2, 85}, {3, 100}, {4, 100}});
    // The child goes first, because the container's buffer carries the child's data: written the
    // other way round, it would pack the limits from before the change.
    child->DataToBuffer();
    Container().DataToBuffer();
    RunWizard(false, 2, 0, [&](CWizardSheet& sheet, const std::vector<CWizardPage*>& pages) {
        auto* step = dynamic_cast<CWizardMultiPage*>(pages.front());
        ASSERT_NE(step, nullptr);
        auto* page = dynamic_cast<CCalibrationInklimitPage*>(step->GetSubPage(0));
        ASSERT_NE(page, nullptr);
        EXPECT_FALSE(page->IsHeadMode());
        EXPECT_EQ(sheet.GetPageMessage(), platform::LoadString(7043));
        EXPECT_EQ(page->GetDlgItem(CListAndMeasurePage::IDC_LIST_CAPTION)->property("text").toString(),
                  QStringLiteral("Ink limit"));
        // Asks isHidden and not isVisible, so that the check concerns the buttons' own state and
        // not whether the windows around them are shown.
        for (const unsigned id :
             {CWizardPage::IDC_CHART_PRINT, CWizardPage::IDC_MEASURE, CWizardPage::IDC_TEST_PRINT})
            EXPECT_FALSE(page->GetDlgItem(id)->isHidden()) << id;
        CPropertyListCtrl* list = page->GetRowList();
        ASSERT_EQ(list->GetCount(), 4);
        const QStringList shown{"90.000%", "85.000%", "100.000%", "100.000%"};
        // Rows count from 0 and ink ids from 1, so row 1 is ink 2, magenta, with its 85 %.
        for (int r = 0; r < 4; ++r) {
            EXPECT_EQ(list->GetItemDataPtr(r)->m_strLabel, profile::test::InkName(r + 1)) << r;
            EXPECT_EQ(list->GetItemDataPtr(r)->GetValueText(), shown[r]) << r;
        }
        SaveGalleryPicture(&sheet, QStringLiteral("CCalibrationInklimitPage"),
                           QStringLiteral("Calibration wizard, advanced: the ink limit of each ink, printed, "
                                          "measured and adjusted toward the basis"));
        // The operator lowers cyan to 80 % and presses Enter, the sheet's Next: the step stores
        // the limit typed.
        TypeIntoRow(list, 0, QStringLiteral("80"));
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        // Cancelling now must not take the limit back: it was stored when Enter left the step, and
        // the checks below look for it. The result of the run is therefore not compared.
        Click(sheet, platform::IDCANCEL);
    });
    // Stored into the container's ink-limit child: 80 % of 16 bits, a straight ramp.
    CContainerEntry stored;
    stored.SetBufferData(Container().GetBufferData());
    ASSERT_TRUE(stored.BufferToData());
    auto* limits = static_cast<CProfileCurveEntry*>(stored.GetProfileDataEntry(ENTRY_CALIBRATIONINKLIMIT, 0));
    // The child may come out of the container still as a buffer, so it is parsed here if that has
    // not been done; its curves can be read only after that.
    ASSERT_TRUE(limits->IsParsed() || limits->BufferToData());
    const CCurveDataEntry* cyan = limits->GetCurveData()->FindInkIDEntryonSize(1, 12);
    ASSERT_NE(cyan, nullptr);
    // 65535 × 0.80 is exactly 52428, so no rounding is involved here.
    EXPECT_EQ(cyan->GetMax(), 52428);
    const std::vector<long> points = Values(cyan);
    // In a straight ramp the first step is the limit divided by the number of intervals, cut to a
    // whole number; with 256 points it would be 52428 / 255 = 205. The last point must reach the
    // full limit in spite of that.
    EXPECT_EQ(points[1], 52428 / long(points.size() - 1));
    EXPECT_EQ(points.back(), 52428);
    // 65535 × 0.85 is 55704.75, which is rounded up to 55705. Typing a limit for cyan must leave
    // the other inks' limits as they were.
    EXPECT_EQ(limits->GetCurveData()->FindInkIDEntryonSize(2, 12)->GetMax(), 55705) << "magenta kept at 85 %";
}

} // namespace
} // namespace curveui::test
