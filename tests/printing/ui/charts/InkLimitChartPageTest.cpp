// The ink-limit chart page in the ink-limit controllers' creation: the list of ink-limit charts
// with their notes, the image of the chosen chart (or an image of the operator's own) handed to
// the chart print job, the entry stored only when the step is left forward, and the metallic
// chart shown as one picture.

#include "ChartPageFixture.h"

#include "printing/charts/ChartFileDataSingleton.h"
#include "printing/ui/charts/ChartOutPutPageInkLimit.h"
#include "profile/curves/InkLimitCtrl.h"
#include "profile/curves/MultiInkLimitCtrl.h"
#include "support/Gallery.h"
#include "tintcore/CurveEntries.h"
#include "tintcore/ProfileData.h"

#include <QLabel>
#include <QTreeWidget>

namespace chartpages::test {
namespace {

using namespace tintcore;
using wizardtest::Click;
using wizardtest::RunSheet;

// The helpers are static and work only on the page or entry passed in, so they carry nothing from
// one test to the next. Their ASSERT checks return from the helper alone, which is why those
// helpers must stay void.
class InkLimitChartPageTest : public ChartPageTest
{
protected:
    // Chooses a row of the chart list with a click.
    static void ChooseRow(CChartOutPutPageInkLimit& page, int row)
    {
        QTreeWidget* list = page.GetChartList();
        QTreeWidgetItem* item = list->topLevelItem(row);
        ASSERT_NE(item, nullptr);
        // The click position comes from visualItemRect, which is relative to the viewport, so the
        // row has to be scrolled into view before its centre can be hit.
        list->scrollToItem(item);
        Pump();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        Pump();
        ASSERT_EQ(list->currentItem(), item);
    }
    // The first curve's maximum of the entry.
    static long FirstMaximum(const CProfileDataEntry& entry) { return CurvesOf(entry).GetAt(0)->GetMax(); }
    // Gives the working entry's first curve another maximum.
    static void ChangeFirstMaximum(CWizardPage& page, long maximum)
    {
        // The curves are edited in a typed local copy: BufferToData unpacks them, SetMax changes
        // the first one, and DataToBuffer packs them again before the copy goes back to the page.
        // The owner's entry is not touched here.
        CInkLimitEntry entry;
        page.GetDataEntry()->Copy(&entry);
        entry.BufferToData();
        entry.GetCurveData()->GetAt(0)->SetMax(maximum);
        entry.DataToBuffer();
        entry.Copy(page.GetDataEntry());
    }
};

// One run of the sheet covers three ways of printing in turn: a listed chart without an image, a
// listed chart with one, and the operator's own file. The counts in printer.charts build on each
// other, so the order of the steps matters.
TEST_F(InkLimitChartPageTest, TheListOffersTheChartsAndPrintsTheChosenImage)
{
    // Declared ahead of the sheet, so it outlives the sheet that prints through it. The test reads
    // the recorded jobs back from its charts list.
    wizardtest::FakeChartPrinter printer;
    CWizardServices::SetChartPrinter(&printer);
    // This 4 is the value GetChartFlag must return as soon as the sheet runs, so it is set before
    // the pages are made.
    CChartFileDataSingleton::GetInstance()->GetChartFileData(1, 0)->m_nFlag = 4;
    Own<CInkLimitCtrl>(ENTRY_INKLIMIT);
    CWizardSheet sheet(SHEET_MODE_MAIN, 1);
    // The cast gives access to the chart list and also proves that this controller creates the
    // ink-limit page class.
    auto* page = dynamic_cast<CChartOutPutPageInkLimit*>(CreationPages(sheet));
    ASSERT_NE(page, nullptr);
    const QString own = DrawImage(QStringLiteral("MyChart"));
    RunSheet(sheet, [&] {
        EXPECT_EQ(page->GetChartNumber(), 1);
        EXPECT_EQ(sheet.GetPageMessage(), platform::LoadString(7008));
        EXPECT_EQ(m_profile.GetChartFlag(), 4) << "the chart's flag, from the start";
        QTreeWidget* list = page->GetChartList();
        ASSERT_EQ(list->topLevelItemCount(), 4);
        const QStringList notes{"Ink limit\nFour-colour ink-limit chart",
                                "Ink limit\nSix-colour ink-limit chart", "White limit\nWhite ink-limit chart",
                                "Select a other image..."};
        // Parallel to notes, one number per row: row 1 holds chart 2, row 2 holds chart 26. The
        // last row stands for the own image and carries -1 instead of a chart number.
        const QList<int> charts{1, 2, 26, -1};
        for (int row = 0; row < 4; ++row) {
            EXPECT_EQ(list->topLevelItem(row)->text(1), notes[row]);
            EXPECT_EQ(list->topLevelItem(row)->data(0, Qt::UserRole).toInt(), charts[row]);
            EXPECT_FALSE(list->topLevelItem(row)->icon(0).isNull());
        }
        EXPECT_EQ(page->GetSelectedChart(), 1);
        EXPECT_TRUE(list->isVisible());
        EXPECT_FALSE(Shown(*page, CChartOutPutPage::IDC_PICTURE));
        // A braced list in a range-for needs elements of a single type, hence the casts to
        // unsigned.
        for (const unsigned id : {unsigned(CWizardPage::IDC_MEASURE), unsigned(CWizardPage::IDC_TEST_PRINT),
                                  unsigned(CChartOutPutPage::IDC_EDIT_CURVES)})
            EXPECT_FALSE(Shown(*page, id)) << id;
        EXPECT_TRUE(wizardtest::ButtonState(sheet).next) << "nothing to measure";
        EXPECT_TRUE(
            SaveGalleryPicture(&sheet, QStringLiteral("CChartOutPutPageInkLimit"),
                               QStringLiteral("The ink-limit chart of a creation: the charts to choose "
                                              "from, or an image of the operator's own")));

        // The chosen chart's image is missing: the print job is not called with nothing.
        ClickButton(*page, CWizardPage::IDC_CHART_PRINT);
        EXPECT_TRUE(printer.charts.empty());
        // Comparing the whole list also proves that the message came exactly once.
        EXPECT_EQ(m_messages, QStringList{platform::LoadString(5012)});

        // Drawn only now, and expected as the file of row 1, which is chart 2, the six-colour one.
        // Nothing was drawn for row 0, so the print before this one found no image.
        const QString image = DrawImage(QStringLiteral("InkLimit6"));
        ChooseRow(*page, 1);
        // Drops the missing-image message, which would otherwise fail the isEmpty check after this
        // print.
        m_messages.clear();
        ClickButton(*page, CWizardPage::IDC_CHART_PRINT);
        // ASSERT rather than EXPECT, because the next lines index the first job.
        ASSERT_EQ(printer.charts.size(), 1u);
        EXPECT_EQ(printer.charts[0].files, QStringList{image});
        EXPECT_EQ(printer.charts[0].chartKind, 1);
        EXPECT_EQ(printer.charts[0].flags, 0x12u) << "an ink-limit owner's chart";
        EXPECT_TRUE(m_messages.isEmpty());

        // An own image: a cancelled dialog prints nothing and says nothing; a chosen file prints.
        ChooseRow(*page, 3);
        // The empty name plays the cancelled dialog. The answer has to be ready before the click,
        // since the click asks for the file. The job count then stays at 1, from the chart printed
        // earlier.
        wizardtest::AnswerFileDialog(QString());
        ClickButton(*page, CWizardPage::IDC_CHART_PRINT);
        EXPECT_EQ(printer.charts.size(), 1u);
        EXPECT_TRUE(m_messages.isEmpty());
        wizardtest::AnswerFileDialog(own);
        ClickButton(*page, CWizardPage::IDC_CHART_PRINT);
        ASSERT_EQ(printer.charts.size(), 2u);
        EXPECT_EQ(printer.charts[1].files, QStringList{own});
        sheet.EndSheet(ID_WIZFINISH);
    });
}

TEST_F(InkLimitChartPageTest, TheEntryIsStoredOnlyWhenLeftForward)
{
    Own<CInkLimitCtrl>(ENTRY_INKLIMIT);
    CWizardSheet sheet(SHEET_MODE_MAIN, 1);
    // Added before the creation pages, so that the chart page comes second and Back has a page to
    // return to.
    auto* first = new wizardtest::TestPage(nullptr, "first", 503);
    m_pages.emplace_back(first);
    sheet.AddPage(first);
    CChartOutPutPage* page = CreationPages(sheet);
    ASSERT_NE(page, nullptr);
    // The baseline is read from the owner's entry before any change, to compare with after Back.
    const long stored = FirstMaximum(*m_owner->GetEntry());
    RunSheet(sheet, [&] {
        Click(sheet, ID_WIZNEXT);
        ASSERT_EQ(sheet.GetActivePage(), page);
        // Only the page's working entry gets 230; the owner's entry must still hold the baseline
        // after Back.
        ChangeFirstMaximum(*page, 230);
        Click(sheet, ID_WIZBACK);
        EXPECT_FALSE(page->IsForward());
        EXPECT_EQ(FirstMaximum(*m_owner->GetEntry()), stored) << "Back stores nothing";

        Click(sheet, ID_WIZNEXT);
        // Set again after returning, so the check does not depend on whether the working entry
        // kept its 230 across Back.
        ChangeFirstMaximum(*page, 230);
        Click(sheet, ID_WIZNEXT);
        EXPECT_TRUE(page->IsForward());
        EXPECT_EQ(FirstMaximum(*m_owner->GetEntry()), 230);
        // On a scale of 0 to 255, 230 is 90.2 percent, which agrees with the 90 expected in the
        // label.
        EXPECT_TRUE(m_owner->GetEntry()->GetLabelString().contains(":90%]"))
            << "the label follows the limits";
        sheet.EndSheet(ID_WIZFINISH);
    });
}

TEST_F(InkLimitChartPageTest, AMetallicProfileShowsItsOneChart)
{
    // The ink set and process kind are in place before the controller and pages are made, so both
    // are built for the metallic case.
    UseInkSet(QStringLiteral("0210100101"));
    m_profile.GetProfileData()->GetProfileInfo().nProcessKind = 3;
    Own<CMultiInkLimitCtrlAll>(ENTRY_MULTIINKLIMIT);
    CWizardSheet sheet(SHEET_MODE_MAIN, 4);
    // A different controller and entry type, yet the same page class is expected.
    auto* page = dynamic_cast<CChartOutPutPageInkLimit*>(CreationPages(sheet));
    ASSERT_NE(page, nullptr);
    RunSheet(sheet, [&] {
        EXPECT_EQ(page->GetChartNumber(), 27) << "whole limits of hi-fi set B";
        // The reverse of the plain ink-limit case: here the list is hidden and the picture control
        // is shown.
        EXPECT_FALSE(page->GetChartList()->isVisible());
        EXPECT_TRUE(Shown(*page, CChartOutPutPage::IDC_PICTURE));
        const auto* picture = static_cast<QLabel*>(page->GetDlgItem(CChartOutPutPage::IDC_PICTURE));
        // The exact size is pinned, so a change to the picture or its scaling shows up here.
        EXPECT_EQ(picture->pixmap().size(), QSize(289, 173));
        EXPECT_TRUE(
            SaveGalleryPicture(&sheet, QStringLiteral("CChartOutPutPageInkLimit-metallic"),
                               QStringLiteral("The ink-limit chart of a metallic-colour creation: its one "
                                              "chart, 27, which the demo's chart list fills with its head "
                                              "chart")));
        sheet.EndSheet(ID_WIZFINISH);
    });
}

} // namespace
} // namespace chartpages::test
