// The selection pages and the chart page choice, offscreen on the demo installation: the file
// format that builds the entry list anew, the calibration mode marks, the page buttons of the
// chart page choice, and the head page printing its chart, measuring it and choosing a head.

#include "conditions/FirstSheetPages.h"

#include "../../calibration/CalibrationTestUtil.h"
#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/ModelDataParamSingleton.h"
#include "printing/charts/ChartFileDataSingleton.h"
#include "printing/selection/HeadSelection.h"
#include "printing/ui/selection/SelectCalibrationModePage.h"
#include "printing/ui/selection/SelectFileFormatPage.h"
#include "printing/ui/selection/SelectHeadPage.h"
#include "printing/ui/selection/SelectPrintPageDlg.h"
#include "support/Gallery.h"
#include "tintcore/Entries.h"

#include <QButtonGroup>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRadioButton>
#include <cmath>

namespace conditions::test {
namespace {

using namespace wizardtest;

// Control ids double as Qt object names, so the id is turned into its decimal text for the lookup.
// The search goes through nested children too and gives null when the page has no such radio
// button, so callers that dereference the result rely on the id being there.
QRadioButton* Radio(const QWidget* page, unsigned id)
{
    return page->findChild<QRadioButton*>(QString::number(id));
}

// The click lands 6 pixels from the left edge at half height, because a radio button reacts only
// over its mark and label; the default click at the widget's centre could miss on a wide button. A
// failed ASSERT here returns from this helper only: the test is marked as failed, but the caller
// runs on.
void ClickRadio(const QWidget* page, unsigned id)
{
    QRadioButton* radio = Radio(page, id);
    ASSERT_NE(radio, nullptr) << id;
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
    Pump();
    ASSERT_TRUE(radio->isChecked()) << id;
}

// Keeps the list's order and its duplicates, so a comparison also catches entries that moved or
// were added twice. Type 17, for one, is expected twice in the V3 list.
std::vector<int> Types(const CEntryItem& items)
{
    std::vector<int> types;
    for (int i = 0; i < items.GetCount(); ++i)
        types.push_back(items.GetEntryType(i));
    return types;
}

using Pair = std::pair<int, int>;
// Basic comes first, advanced second: Pair(1, 0) is a basic mark alone.
Pair Marks(const CSelectCalibrationModePage& page)
{
    return {page.m_bBasic, page.m_bAdvanced};
}

using SelectionPagesTest = FirstSheetPagesTest;

// Walks forward, back and forward again with the same list object, so the second pass starts from
// what the first one left behind.
TEST_F(SelectionPagesTest, FileFormatBuildsTheEntryListForTheChosenFormat)
{
    CSelectFileFormatPage format(3037, 1, 0, &m_owner);
    // The page fills the list through this pointer. Without it the page refuses to go on, as the
    // next test shows.
    format.m_pEntryItems = &m_items;
    CConditionConfirm confirm(CConditionConfirmModel::IDS_CONFIRM_CONDITION, 1, 0, &m_owner);
    RunPages({&format, &confirm}, [&](CWizardSheet& sheet) {
        EXPECT_TRUE(Radio(&format, CSelectFileFormatPage::IDC_FORMAT_V3)->isChecked()) << "V3 by default";
        EXPECT_FALSE(Radio(&format, CSelectFileFormatPage::IDC_FORMAT_V2)->isChecked());
        EXPECT_TRUE(ButtonState(sheet).next) << "complete from the start";
        EXPECT_EQ(sheet.GetPageMessage(), platform::LoadString(7031));
        EXPECT_EQ(format.GetStepTitle(), QStringLiteral("Select Format"));
        // (Pictured in the real creation sheet by the launcher's tests.)

        Click(sheet, ID_WIZNEXT);
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        // Leaving the page has to bring three things in line: the list's route flags, the process
        // data type of both list and profile, and the entries themselves.
        EXPECT_EQ(m_items.GetRouteFlags(), tintcore::ROUTE_4);
        EXPECT_EQ(m_items.GetProcessDataType(), 2);
        EXPECT_EQ(m_profile.GetProcessDataType(), 2);
        EXPECT_EQ(Types(m_items), (std::vector<int>{1, 16, 30, 28, 27, 4, 17, 5, 6, 17, 7, 10, 19, 21, 14}));

        // Back, the other format: the list is built anew, not added to.
        Click(sheet, ID_WIZBACK);
        // The first pass left 15 entries and V2 expects exactly 10. An appended list would fail on
        // length, and one that kept V3's flags or data type would fail on the checks beside it.
        ClickRadio(&format, CSelectFileFormatPage::IDC_FORMAT_V2);
        EXPECT_FALSE(Radio(&format, CSelectFileFormatPage::IDC_FORMAT_V3)->isChecked());
        Click(sheet, ID_WIZNEXT);
        EXPECT_EQ(m_items.GetRouteFlags(), tintcore::ROUTE_1 | tintcore::ROUTE_2);
        EXPECT_EQ(m_items.GetProcessDataType(), 1);
        EXPECT_EQ(m_profile.GetProcessDataType(), 1);
        EXPECT_EQ(Types(m_items), (std::vector<int>{1, 16, 4, 2, 3, 5, 6, 7, 10, 14}));
        Click(sheet, platform::IDCANCEL);
    });
}

// m_pEntryItems is left unset on purpose, so Next has no list to build and the sheet must stay on
// page 0 with the profile's process data type still 1.
TEST_F(SelectionPagesTest, FileFormatWithoutAnEntryListStays)
{
    CSelectFileFormatPage format(3037, 1, 0, &m_owner);
    CConditionConfirm confirm(CConditionConfirmModel::IDS_CONFIRM_CONDITION, 1, 0, &m_owner);
    // A second entry makes the list recognisable: the count of 2 below is this entry and the one
    // already there, so a list emptied or rebuilt by the page would show.
    m_items.AddItem(tintcore::ENTRY_INFO);
    RunPages({&format, &confirm}, [&](CWizardSheet& sheet) {
        Click(sheet, ID_WIZNEXT);
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        EXPECT_EQ(m_items.GetCount(), 2) << "the launcher's list is untouched";
        EXPECT_EQ(m_profile.GetProcessDataType(), 1);
        Click(sheet, platform::IDCANCEL);
    });
}

// The marks record what was chosen on leaving the page, not what is selected at the moment: with
// Basic already checked they are still (0, 0) until Next is clicked.
TEST_F(SelectionPagesTest, CalibrationModeMarksTheChoiceAndKeepsAnEarlierMark)
{
    CSelectCalibrationModePage mode(3051, 10, 0, nullptr);
    CConditionConfirm confirm(CConditionConfirmModel::IDS_CONFIRM_CONDITION, 1, 0, &m_owner);
    RunPages({&mode, &confirm}, [&](CWizardSheet& sheet) {
        EXPECT_TRUE(Radio(&mode, CSelectCalibrationModePage::IDC_BASIC)->isChecked());
        EXPECT_EQ(Marks(mode), Pair(0, 0));
        EXPECT_TRUE(ButtonState(sheet).next);
        EXPECT_EQ(sheet.GetPageMessage(), platform::LoadString(7041));
        SaveGalleryPicture(&sheet, QStringLiteral("CSelectCalibrationModePage"),
                           QStringLiteral("Calibration wizard: basic or advanced calibration"));
        Click(sheet, ID_WIZNEXT);
        EXPECT_EQ(Marks(mode), Pair(1, 0));
        Click(sheet, ID_WIZBACK);
        ClickRadio(&mode, CSelectCalibrationModePage::IDC_ADVANCED);
        Click(sheet, ID_WIZNEXT);
        // Going back does not take the basic mark away, so choosing Advanced on the second pass
        // gives (1, 1) and not (0, 1). Code that reads the marks must expect both to be set.
        EXPECT_EQ(Marks(mode), Pair(1, 1)) << "the launcher decides what both marks mean";
        Click(sheet, platform::IDCANCEL);
    });
    // Set up again: no mark.
    mode.OnInitDialog();
    // Only a new OnInitDialog clears the marks; closing the sheet leaves them readable on the page
    // object.
    EXPECT_EQ(Marks(mode), Pair(0, 0));
}

// The dialog is shown without exec(), so the loop can inspect each layout directly. It has to be
// shown, since isVisible() is false for all children of a hidden window.
TEST(SelectPrintPageDlgTest, OneButtonPerPageDoubleWidthUpToFive)
{
    BoxRecorder boxes;
    struct Case
    {
        int pages;
        int shown;
        bool wide;
    };
    // The cases sit on the layout's limits: 5 is the last count with one wide column, 6 the first
    // with two narrow ones, and 12 goes beyond the ten buttons that can be shown. The title still
    // names all 12 pages.
    for (const Case c : {Case{1, 1, true}, Case{5, 5, true}, Case{6, 6, false}, Case{12, 10, false}}) {
        CSelectPrintPageDlg dialog(nullptr, c.pages);
        dialog.show();
        Pump();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("There are %1 pages of charts").arg(c.pages));
        int shown = 0;
        // Buttons without a page are hidden, not absent, so the lookup must succeed for each index
        // and only the visible ones are counted.
        for (int i = 0; i < CSelectPrintPageDlg::kButtonCount; ++i) {
            auto* button =
                dialog.findChild<QPushButton*>(QString::number(CSelectPrintPageDlg::IDC_FIRST_PAGE + i));
            ASSERT_NE(button, nullptr);
            shown += button->isVisible();
            // Index 0 is left out because the first button would intersect itself. The others are
            // compared with the first button only, not with one another.
            if (button->isVisible() && i > 0) {
                const auto* first =
                    dialog.findChild<QPushButton*>(QString::number(CSelectPrintPageDlg::IDC_FIRST_PAGE));
                EXPECT_EQ(button->width(), first->width());
                EXPECT_EQ(button->geometry().intersects(first->geometry()), false);
            }
        }
        EXPECT_EQ(shown, c.shown) << c.pages;
        const auto* first =
            dialog.findChild<QPushButton*>(QString::number(CSelectPrintPageDlg::IDC_FIRST_PAGE));
        // The sixth button opens the second column. Its position is checked even for 1 and 5
        // pages, where it is hidden, so hidden buttons have to be laid out as well.
        const auto* sixth =
            dialog.findChild<QPushButton*>(QString::number(CSelectPrintPageDlg::IDC_FIRST_PAGE + 5));
        EXPECT_EQ(first->width() > dialog.width() / 2, c.wide) << c.pages;
        EXPECT_EQ(sixth->x() > first->x(), true) << "the second column";
        EXPECT_EQ(first->text(), QStringLiteral("Prints the first page"));
        if (c.pages == 12)
            SaveGalleryPicture(&dialog, QStringLiteral("CSelectPrintPageDlg"),
                               QStringLiteral("The chart page to print, for a chart of twelve pages"));
    }
}

// exec() blocks until the dialog ends, so the click is queued beforehand with a zero timer and
// runs inside the dialog's own event loop. Queued after exec() it would never come.
TEST(SelectPrintPageDlgTest, APageButtonEndsWithItsPageAndCloseCancels)
{
    for (int page : {0, 2}) {
        CSelectPrintPageDlg dialog(nullptr, 3);
        QTimer::singleShot(0, &dialog, [&dialog, page] {
            QTest::mouseClick(
                dialog.findChild<QPushButton*>(QString::number(CSelectPrintPageDlg::IDC_FIRST_PAGE + page)),
                Qt::LeftButton);
        });
        EXPECT_EQ(dialog.exec(), platform::IDOK);
        // The selected page counts from 0: the third button, page 2 here, gives 2 and not 3.
        EXPECT_EQ(dialog.m_nSelectedPage, page);
    }
    CSelectPrintPageDlg dialog(nullptr, 3);
    QTimer::singleShot(0, &dialog, [&dialog] {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QString::number(platform::IDCANCEL)),
                          Qt::LeftButton);
    });
    EXPECT_EQ(dialog.exec(), platform::IDCANCEL);
    CSelectPrintPageDlg closed(nullptr, 3);
    // Closing the window takes another way out than the Cancel button, yet must return the same
    // IDCANCEL.
    QTimer::singleShot(0, &closed, [&closed] { closed.close(); });
    EXPECT_EQ(closed.exec(), platform::IDCANCEL);
}

// Covers the choice without any page: which area wins, how many heads are offered, and which
// patches belong to a head.
TEST(HeadSelectionTest, SmallestComputedAreaWinsTheFirstOnTies)
{
    using headselection::ChooseHead;
    EXPECT_EQ(ChooseHead({30, 20, 25}), 1);
    EXPECT_EQ(ChooseHead({20, 30, 20}), 0) << "the first on ties";
    // A negative area stands for a failed one and is skipped; taken as a number, -1 would win.
    // Zero is a valid area, so {0, 5} gives head 0. With nothing valid the answer is -1, which
    // callers must not use as an index.
    EXPECT_EQ(ChooseHead({-1, 30, 40}), 1) << "a head whose area failed takes no part";
    EXPECT_EQ(ChooseHead({-1, -1}), -1);
    EXPECT_EQ(ChooseHead({}), -1);
    EXPECT_EQ(ChooseHead({0, 5}), 0);
    // The offered count is the model's count held between 0 and 6: -1 becomes 0, and both 7 and
    // 999999 become 6, the number of radio buttons on the page.
    for (const auto& [model, offered] :
         std::vector<std::pair<int, int>>{{-1, 0}, {0, 0}, {2, 2}, {6, 6}, {7, 6}, {999999, 6}})
        EXPECT_EQ(headselection::OfferedHeadCount(model), offered) << model;
    // The callback records the ranges it is asked for; the area it returns does not matter here.
    std::vector<std::pair<int, int>> ranges;
    headselection::HeadAreas(3, [&ranges](int first, int end) {
        ranges.emplace_back(first, end);
        return 0.0;
    });
    // The end is exclusive: 282 - 160 = 122 patches. Areas start 282 apart, so the third begins at
    // 160 + 2 * 282 = 724. Targets step by 285 and count from 1, giving 2 * 285 + 1 = 571, so an
    // area start cannot serve as a target start.
    EXPECT_EQ(ranges, (std::vector<std::pair<int, int>>{{160, 282}, {442, 564}, {724, 846}}));
    EXPECT_EQ(headselection::TargetFirst(0), 1);
    EXPECT_EQ(headselection::TargetFirst(2), 571);
}

// The head chart measured: per head, 122 patches on a circle of its radius from the head's
// first patch on, on a page of 285 patches per head.
QByteArray HeadChart(const std::vector<double>& radii)
{
    // Starts with every patch at the same neutral colour; the extra 160 leave room for the last
    // head's area. Two heads give 2 * 285 + 160 = 730 patches.
    std::vector<std::array<double, 3>> labs(radii.size() * 285 + 160, {50, 0, 0});
    for (size_t h = 0; h < radii.size(); ++h)
        for (int i = 0; i < 122; ++i) {
            // Dividing by 122 spaces the points evenly without repeating the first one at the end.
            // Lightness stays at 50, so the radius alone decides the area: 12 encloses less than
            // 30.
            const double t = 2 * M_PI * i / 122;
            labs[size_t(headselection::AreaFirst(int(h)) + i)] = {50, radii[h] * std::cos(t),
                                                                  radii[h] * std::sin(t)};
        }
    return caltest::ChartText(caltest::LabSet(labs));
}

// Sets up a two-head printer model and replaces the measuring program by a script, so the page
// runs a real process whose result each test decides beforehand.
class SelectHeadPageTest : public FirstSheetPagesTest
{
protected:
    void SetUp() override
    {
        FirstSheetPagesTest::SetUp();
        SetHeadCount(2);
        m_profile.GetCondition()->SetPrinter(Printer(QStringLiteral("VM1601001")));
        m_profile.SetWorkFolder(QStringLiteral("20240102_030405_006/"));
        // The script copies with cp, which does not create folders, so the result's folder must
        // exist first. ResultPath() depends on the work folder, which is why that is set one line
        // earlier.
        QDir().mkpath(ResultPath().left(ResultPath().lastIndexOf(u'/')));
        // The measuring program writes the prepared measurement as its result.
        m_services.catalogue.layouts[{CSelectHeadPage::kChart, 0}] = QStringLiteral("/layouts/Head.lay");
        // The eighth argument is used as the result path. The source file is read only when the
        // script runs, so a test may write its measurement after SetUp, but must do so before
        // Measure().
        WriteScript(AppPath(CAppParamSingleton::PATH_FILE_PS_EXE_CREATE),
                    "cp \"" + m_install.Path(QStringLiteral("measured.txt")).toUtf8() + "\" \"$8\"\n");
    }

    // Rewrites the model table with the given number of heads. Call it before building the page
    // that should see the new count.
    void SetHeadCount(int count)
    {
        QByteArray heads = "HeadCount=" + QByteArray::number(count) + "\r\n";
        for (int n = 1; n <= count; ++n)
            heads += "HeadWidth" + QByteArray::number(n) + "=360\r\nHeadOverlapPxls" + QByteArray::number(n) +
                     "=0\r\n";
        // The table is kept as it was before the first change, and each call starts from that
        // copy. Reading the file every time would stack a second HeadCount block on the first when
        // a test calls this again.
        if (m_modelTable.isEmpty())
            m_modelTable = m_install.ReadFile(QStringLiteral("Parameter/ModelData.ini"));
        QByteArray ini = m_modelTable;
        // The match includes the line's CRLF ending. If the table has no such line, nothing is
        // replaced and the head count is silently left out.
        ini.replace("Code=VM1601001\r\n", "Code=VM1601001\r\n" + heads);
        m_install.WriteFile(QStringLiteral("Parameter/ModelData.ini"), ini);
        // Drops the loaded parameters so that the next access creates the singleton again and
        // reads the file just written.
        CModelDataParamSingleton::DeleteInstance();
    }
    void WriteMeasurement(const QByteArray& text)
    {
        m_install.WriteFile(QStringLiteral("measured.txt"), text);
    }
    static QString AppPath(int id)
    {
        QString path;
        CAppParamSingleton::GetInstance()->GetPath(id, path);
        return path;
    }
    QString ResultPath() const
    {
        QString path;
        CAppParamSingleton::GetInstance()->GetPathIn(CAppParamSingleton::PATH_FILE_MEASURE_RST,
                                                     m_profile.GetWorkFolder(), path);
        return path;
    }
    // "Measurement..." clicked; true once the page has reported the measuring program's end.
    bool Measure(CSelectHeadPage& page, size_t boxesBefore)
    {
        // The page reports the end of the measurement with a message box, on success and on
        // failure alike, so a grown box count is the signal. boxesBefore must be the count before
        // the click, or an older box would end the wait at once.
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("1038")), Qt::LeftButton);
        QElapsedTimer clock;
        clock.start();
        // qWait keeps the event loop running, which the page needs to notice that the process has
        // ended; a plain sleep would block it. After 20 seconds the wait gives up and the function
        // returns false.
        while (m_boxes.boxes.size() == boxesBefore && clock.elapsed() < 20000)
            QTest::qWait(20);
        Pump();
        return m_boxes.boxes.size() > boxesBefore;
    }
    // Returns the index from 0, or -1 when none is checked. All six radio buttons must exist, even
    // for a model with fewer heads.
    int CheckedHead(const CSelectHeadPage& page) const
    {
        for (int i = 0; i < 6; ++i)
            if (Radio(&page, CSelectAndMeasurePage::IDC_FIRST_CHOICE + unsigned(i))->isChecked())
                return i;
        return -1;
    }

    ServiceDoubles m_services;
    QByteArray m_modelTable; // without head counts
};

// Follows the choice from the default head 0 to the measured head 1, and then to the operator's
// own pick, which must outlast the measurement.
TEST_F(SelectHeadPageTest, MeasuringChoosesTheHeadOfTheSmallestArea)
{
    WriteMeasurement(HeadChart({30, 12}));
    CSelectHeadPage head(1190, 1, 0, &m_owner);
    RunWithConfirm(&head, [&](CWizardSheet& sheet) {
        EXPECT_EQ(CheckedHead(head), 0);
        EXPECT_EQ(head.m_nHead, 0);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(Radio(&head, CSelectAndMeasurePage::IDC_FIRST_CHOICE + unsigned(i))->text(),
                      QStringLiteral("Head %1").arg(i + 1));
            EXPECT_FALSE(head.GetDlgItem(CSelectAndMeasurePage::IDC_FIRST_TEXT + unsigned(i))->isVisible());
        }
        EXPECT_TRUE(head.GetDlgItem(CWizardPage::IDC_CHART_PRINT)->isVisible());
        EXPECT_TRUE(head.GetDlgItem(CWizardPage::IDC_MEASURE)->isVisible());
        EXPECT_FALSE(head.GetDlgItem(CWizardPage::IDC_TEST_PRINT)->isVisible());
        EXPECT_FALSE(ButtonState(sheet).next) << "a creation measures the heads first";
        EXPECT_EQ(sheet.GetPageMessage(), platform::LoadString(7050));
        EXPECT_EQ(head.GetStepTitle(), QStringLiteral("The choice of the head to use"));

        ASSERT_TRUE(Measure(head, 0));
        EXPECT_EQ(m_boxes.boxes.back().text, QStringLiteral("Measurement has been finished successfully."));
        EXPECT_EQ(m_boxes.boxes.back().style & platform::MB_ICONMASK, unsigned(platform::MB_ICONINFORMATION));
        EXPECT_EQ(CheckedHead(head), 1) << "head 2 spans the smaller area";
        // m_nHead counts from 0 while the labels count from 1, so 1 here is the button "Head 2".
        EXPECT_EQ(head.m_nHead, 1);
        EXPECT_TRUE(ButtonState(sheet).next);
        EXPECT_TRUE(sheet.isVisible()) << "the sheet is back after the measuring program";

        // The operator may choose another; leaving the page keeps it as the profile's head.
        ClickRadio(&head, CSelectAndMeasurePage::IDC_FIRST_CHOICE);
        Click(sheet, ID_WIZNEXT);
        EXPECT_EQ(m_profile.GetHeadNumber(), 0);
        Click(sheet, ID_WIZBACK);
        EXPECT_EQ(CheckedHead(head), 0) << "shown from the profile's head";
        Click(sheet, platform::IDCANCEL);
    });
}

// Each case builds its own page after setting the head count and the measurement, so no choice
// carries over from the case before.
TEST_F(SelectHeadPageTest, FailedAreasTakeNoPartAndHeadsBeyondTheModelNone)
{
    struct Case
    {
        int headCount;
        std::vector<double> radii; // per head; 0: the head's block is missing from the file
        int chosen;
    };
    const Case cases[] = {
        {2, {20, 10, 5}, 1},           // only the model's two heads take part
        {3, {20, 0}, 0},               // head 3 has no patches: its area fails and does not win
        {8, {9, 9, 9, 9, 9, 3, 1}, 5}, // a model of eight heads: six are offered
        {2, {}, 1},                    // no area at all: the current choice stays
    };
    for (const Case& c : cases) {
        SetHeadCount(c.headCount);
        std::vector<double> radii = c.radii;
        // Drops only trailing zeros, which shortens the file. For {20, 0} one head is left, 285 +
        // 160 = 445 patches: the second area, 442 up to 564, runs past the end, and the third
        // would start at 724. Only head 0 has an area.
        while (!radii.empty() && radii.back() == 0)
            radii.pop_back();
        WriteMeasurement(radii.empty() ? QByteArray("IT8.7/2\n") : HeadChart(radii));
        CSelectHeadPage head(1190, 1, 0, &m_owner);
        // Measure() is told that no box was there before, so boxes from the previous case have to
        // go first.
        m_boxes.boxes.clear();
        RunWithConfirm(&head, [&](CWizardSheet& sheet) {
            // Starting from head 1 rather than the default 0 makes the outcomes distinct: 0 and 5
            // are real changes, and in the last case 1 shows that the choice was kept, not reset.
            ClickRadio(&head, CSelectAndMeasurePage::IDC_FIRST_CHOICE + 1);
            ASSERT_TRUE(Measure(head, 0));
            EXPECT_EQ(CheckedHead(head), c.chosen) << c.headCount;
            Click(sheet, platform::IDCANCEL);
        });
    }
}

TEST_F(SelectHeadPageTest, MissingResultFileIsReportedAndChangesNoHead)
{
    // The program ends with success but writes nothing, so the page has to look for the result
    // file and not trust the exit code.
    WriteScript(AppPath(CAppParamSingleton::PATH_FILE_PS_EXE_CREATE), "exit 0\n");
    CSelectHeadPage head(1190, 1, 0, &m_owner);
    RunWithConfirm(&head, [&](CWizardSheet& sheet) {
        ClickRadio(&head, CSelectAndMeasurePage::IDC_FIRST_CHOICE + 1);
        ASSERT_TRUE(Measure(head, 0));
        ASSERT_EQ(m_boxes.boxes.size(), 1u);
        EXPECT_EQ(m_boxes.boxes[0].text, platform::LoadString(5010));
        EXPECT_EQ(CheckedHead(head), 1);
        // Without a measurement the step stays incomplete, although a head is selected.
        EXPECT_FALSE(ButtonState(sheet).next);
        Click(sheet, platform::IDCANCEL);
    });
}

TEST_F(SelectHeadPageTest, CalibrationStoresTheChosenHeadsPatchesAsTheTarget)
{
    // Three heads of 285 patches each; the target is the second head's block.
    std::vector<std::array<double, 3>> labs(3 * 285, {50, 0, 0});
    // Each patch tells its place: lightness repeats every 100 patches and the second value is the
    // head's index. Patch 285 becomes {85, 1, 0} and patch 569 {69, 1, 0}, both of head 1.
    for (int i = 0; i < int(labs.size()); ++i)
        labs[size_t(i)] = {double(i % 100), double(i / 285), 0};
    const QByteArray chart = caltest::ChartText(caltest::LabSet(labs));
    SetHeadCount(3);
    tintcore::CCalibrationTargetEntry measurement, target;
    // The time of 1 is deliberately low: the target's time is later expected to be greater, so a
    // target that took over the measurement's own time would fail.
    measurement.SetMeasurement(1, chart);
    CSelectHeadPage head(1190, 10, 0, &m_owner);
    head.m_pMeasureEntry = &measurement;
    RunWithConfirm(&head, [&](CWizardSheet& sheet) {
        EXPECT_EQ(sheet.GetPageMessage(), platform::LoadString(7051));
        // The measurement is in: the page may be left, but not without a target.
        head.SetCompleted(1);
        Pump();
        Click(sheet, ID_WIZNEXT);
        EXPECT_EQ(sheet.GetActiveIndex(), 0) << "no target to store into";
        // The same page object is given its target while the sheet is open, so the earlier refusal
        // must not have left the page stuck.
        head.m_pTargetEntry = &target;
        ClickRadio(&head, CSelectAndMeasurePage::IDC_FIRST_CHOICE + 1);
        Click(sheet, ID_WIZNEXT);
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        Click(sheet, platform::IDCANCEL);
    });
    // Checked after Cancel: the head and the target were stored on leaving the page, and
    // cancelling the sheet later does not take them back.
    EXPECT_EQ(m_profile.GetHeadNumber(), 1);
    EXPECT_GT(target.GetMeasurementTime(), 1);
    const tagMeasureSource stored = caltest::Memory(target.GetMeasurement());
    const tagMeasureSource own = caltest::Memory(chart);
    // The range 0 to 284 covers all 285 patches of a head. Storing the first head's block instead
    // would show at once, as its first patch is {0, 0, 0} and the second head's is {85, 1, 0}.
    EXPECT_DOUBLE_EQ(CCalibrationAlgorithmIF::CalcBlockRangeDeltaE(1, 0, 284, &stored, &own), 0.0)
        << "the second head's block";
}

// Prints twice, first with a page file missing and then with all present, to show that the printer
// gets either the whole chart or nothing.
TEST_F(SelectHeadPageTest, ChartPrintHandsTheHeadChartsPagesToThePrinter)
{
    const CChartFileDataSingleton* charts = CChartFileDataSingleton::GetInstance();
    ASSERT_NE(charts, nullptr);
    const CChartFileData* definition = charts->GetChartFileData(CSelectHeadPage::kChart, 0);
    ASSERT_NE(definition, nullptr);
    const QString layout =
        charts->GetChartFileInfo(CSelectHeadPage::kChart, CChartFileDataSingleton::INFO_LAYOUT_PATH, 0);
    // Page files share the layout's path without its extension, followed by an underscore and the
    // page number.
    const QString base = layout.left(layout.lastIndexOf(u'.'));
    // Without the demo's own page of the chart.
    QFile::remove(base + QStringLiteral("_001.tif"));
    // The chart catalogue answers for the demo's definition, with a Flag of its own.
    m_services.catalogue.layouts[{CSelectHeadPage::kChart, 0}] = layout;
    // The page count comes from the demo's definition, so the files made below match what the page
    // asks for. The 3 must turn up in the profile as its chart flag.
    m_services.catalogue.pages[{CSelectHeadPage::kChart, 0}] = {definition->m_nPages, 3};
    CSelectHeadPage head(1190, 1, 0, &m_owner);
    RunWithConfirm(&head, [&](CWizardSheet& sheet) {
        // A page file missing: nothing printed.
        QTest::mouseClick(head.findChild<QPushButton*>(QStringLiteral("1037")), Qt::LeftButton);
        Pump();
        EXPECT_TRUE(m_services.printer.charts.empty());
        ASSERT_EQ(m_boxes.boxes.size(), 1u);
        EXPECT_EQ(m_boxes.boxes[0].text, platform::LoadString(5012));
        EXPECT_TRUE(sheet.isVisible());

        QStringList pages;
        for (int p = 1; p <= definition->m_nPages; ++p) {
            // Numbers are padded to three digits: page 1 ends in _001.tif, page 12 would end in
            // _012.tif.
            pages << base + QStringLiteral("_%1.tif").arg(p, 3, 10, QLatin1Char('0'));
            QDir().mkpath(QFileInfo(pages.last()).path());
            // Empty files are enough, since the recorded call is checked for names only. The
            // temporary QFile closes itself at the end of the statement.
            QFile(pages.last()).open(QIODevice::WriteOnly);
        }
        QTest::mouseClick(head.findChild<QPushButton*>(QStringLiteral("1037")), Qt::LeftButton);
        Pump();
        // One call carries all the pages in page order, not one call per page.
        ASSERT_EQ(m_services.printer.charts.size(), 1u);
        const PrintCall& call = m_services.printer.charts[0];
        EXPECT_EQ(call.files, pages);
        EXPECT_EQ(call.chartKind, CSelectHeadPage::kChart);
        EXPECT_EQ(call.flags, 2u);
        QString intermediate;
        CAppParamSingleton::GetInstance()->GetPathIn(CAppParamSingleton::PATH_FILE_INTERMEDIATE_ICC,
                                                     m_profile.GetWorkFolder(), intermediate);
        EXPECT_EQ(call.imagePath, intermediate);
        EXPECT_TRUE(QFileInfo::exists(intermediate)) << "the profile to print from";
        EXPECT_EQ(m_profile.GetChartFlag(), 3);
        EXPECT_TRUE(sheet.isVisible());
        Click(sheet, platform::IDCANCEL);
    });
}

} // namespace
} // namespace conditions::test
