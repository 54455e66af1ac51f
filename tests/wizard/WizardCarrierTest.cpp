// Carrier and multi pages with their child sheet of sub-pages, and the two left-pane controls
// on their own: the step tree and the information list.

#include "WizardTestSupport.h"

#include "wizard/ui/ProfileEditSheet.h"
#include "wizard/ui/StackedTabBar.h"
#include "wizard/ui/WizardCarrierPage.h"
#include "wizard/ui/WizardInfoListCtrl.h"
#include "wizard/ui/WizardMultiPage.h"
#include "wizard/ui/WizardStatusTree.h"
#include "support/Gallery.h"
#include "support/TempInstallation.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <memory>

using namespace wizardtest;

namespace {

using Log = std::vector<std::string>;

// The caller owns the returned page, while a carrier is handed the raw pointer. These pages are
// built with the same numbers, so the name written to the shared log is what tells them apart, and
// one log for all of them shows the order of calls across pages.
std::unique_ptr<TestPage> SubPage(Log* log, const std::string& name, const QString& title)
{
    auto page = std::make_unique<TestPage>(log, name, 600, 2, nullptr, 3039);
    page->completeOnActivate = -1;
    page->SetTitleForTest(title);
    page->AddText(title + QStringLiteral(" settings of the medium"));
    return page;
}

// Every test runs on an installation, with message boxes answered.
class CarrierTest : public InstallationTest
{
protected:
    BoxRecorder boxes;
};

} // namespace

TEST_F(CarrierTest, CarrierPageWithoutSubPagesThereIsNoChildSheet)
{
    CWizardCarrierPage carrier(700, 3039, 2, 0, nullptr);
    carrier.EnsureInitialized();
    EXPECT_EQ(carrier.GetChildSheet(), nullptr);
    EXPECT_EQ(carrier.findChild<CProfileEditSheet*>(), nullptr);
    // The constructor was given 3039, yet the title is still empty after initialization. It is
    // SetTexts that loads both strings, the message from its first id and the title from its
    // second, and it returns the second id.
    EXPECT_EQ(carrier.GetStepTitle(), "");
    EXPECT_EQ(carrier.SetTexts(3004, 3039), 3039u);
    EXPECT_EQ(carrier.GetStepTitle(), platform::LoadString(3039));
    EXPECT_EQ(carrier.GetMessage(), platform::LoadString(3004));
}

TEST_F(CarrierTest, CarrierPageChildSheetPlacementAndSubPageActivation)
{
    // The log is declared before the pages because they keep a pointer to it and must not outlive
    // it.
    Log log;
    auto a = SubPage(&log, "S1", QStringLiteral("Heater"));
    auto b = SubPage(&log, "S2", QStringLiteral("Feed"));
    auto c = SubPage(&log, "S3", QStringLiteral("Top blower"));
    CWizardCarrierPage carrier(700, 3039, 2, 0, nullptr);
    carrier.resize(420, 300);
    carrier.show();
    for (TestPage* page : {a.get(), b.get(), c.get()})
        carrier.AddSubPage(page);
    carrier.SetSheetTop(40);
    carrier.SetSheetLeft(-5); // ignored
    carrier.EnsureInitialized();
    CProfileEditSheet* child = carrier.GetChildSheet();
    ASSERT_NE(child, nullptr);
    // The sheet fills what is left of the carrier: 420 wide from the unchanged left edge 0, and
    // 300 - 40 = 260 high. After the resize to 500 by 320 further down, the same sum gives 500 by
    // 280.
    EXPECT_EQ(child->geometry(), QRect(0, 40, 420, 260)) << "only the top edge was set";
    // Every sub-page exists, made active from the last to the first, which ends active.
    EXPECT_EQ(log, (Log{"S3:Init", "S3:SetActive", "S3:KillActive", "S2:Init", "S2:SetActive",
                        "S2:KillActive", "S1:Init", "S1:SetActive"}));
    EXPECT_EQ(child->GetActivePage(), a.get());
    EXPECT_EQ(b->GetSheet(), child) << "a sub-page reports to the child sheet";
    EXPECT_EQ(b->GetWizardSheet(), nullptr);
    carrier.resize(500, 320);
    EXPECT_EQ(child->geometry(), QRect(0, 40, 500, 280));

    // The tabs switch sub-pages through the page protocol.
    log.clear();
    // Tab 2 is the third sub-page. The log must show no Init, since initialization already created
    // that page, and no entry for S2, which the switch passes over.
    child->GetTabControl()->setCurrentIndex(2);
    EXPECT_EQ(log, (Log{"S1:KillActive", "S3:SetActive"}));

    EXPECT_TRUE(carrier.IsInputValid());
    // The carrier does not own its sub-pages, whichever goes first.
    b.reset();
    // The slot of the deleted page stays and reads as null. S3 does not move up to index 1, so the
    // indexes of the remaining sub-pages still hold.
    EXPECT_EQ(carrier.GetSubPage(1), nullptr);
}

TEST_F(CarrierTest, SubPageTabsStackInRowsWithWholeNames)
{
    // As many sub-pages as the media-information step of a large model has.
    const QStringList titles = {QStringLiteral("Heater temperature"),
                                QStringLiteral("Feed correction"),
                                QStringLiteral("Feed speed"),
                                QStringLiteral("Top blower"),
                                QStringLiteral("UV curing"),
                                QStringLiteral("Dot size and wave form"),
                                QStringLiteral("Print mode of the special colours"),
                                QStringLiteral("Vacuum")};
    Log log;
    // The carrier keeps raw pointers to these pages. Growing the vector moves the unique_ptr
    // objects and not the pages themselves, so pointers added in earlier rounds of the loop stay
    // valid. The carrier is declared after the vector and is therefore destroyed before the pages.
    std::vector<std::unique_ptr<TestPage>> subs;
    CWizardCarrierPage carrier(700, 3039, 2, 0, nullptr);
    carrier.resize(490, 270);
    carrier.show();
    for (int i = 0; i < int(titles.size()); ++i) {
        subs.push_back(SubPage(&log, "S" + std::to_string(i + 1), titles[i]));
        carrier.AddSubPage(subs.back().get());
    }
    carrier.EnsureInitialized();
    CProfileEditSheet* child = carrier.GetChildSheet();
    ASSERT_NE(child, nullptr);
    auto* tabs = qobject_cast<CStackedTabBar*>(child->GetTabControl());
    ASSERT_NE(tabs, nullptr);
    ASSERT_TRUE(tabs->IsStacked());
    // The row count is asked for the width the bar has now, because the wrapping depends on it.
    // The height check that follows ties the layout to the same width: a bar laid out for another
    // width would cut off rows or leave a gap.
    const int rows = tabs->RowCountForWidth(tabs->width());
    EXPECT_GE(rows, 2) << "eight names do not fit in one row of 490 pixels";
    EXPECT_EQ(tabs->height(), tabs->heightForWidth(tabs->width()));
    // Every name whole, every tab inside the bar; the rows fill the width.
    const QFontMetrics metrics(tabs->font());
    int rightmost = 0;
    for (int i = 0; i < tabs->count(); ++i) {
        const QRect tab = tabs->StackedTabRect(i);
        EXPECT_TRUE(tabs->rect().contains(tab)) << i;
        // Strictly wider than the bare text, so there is room around the name as well and nothing
        // needs to be elided.
        EXPECT_GT(tab.width(), metrics.horizontalAdvance(titles[i])) << titles[i].toStdString();
        rightmost = std::max(rightmost, tab.right());
    }
    // QRect::right() is left + width - 1, so a tab that touches the right edge of a bar of width W
    // ends at W - 1.
    EXPECT_EQ(rightmost, tabs->width() - 1);
    // The pages start below the last row.
    ASSERT_NE(child->GetActivePage(), nullptr);
    EXPECT_GE(child->GetActivePage()->mapTo(child, QPoint(0, 0)).y(), tabs->geometry().bottom());

    // A click on a tab of the top row opens its sub-page; its row moves next to the page.
    int top = -1;
    // Takes the first tab that lies in the top row and is not current. The current tab has to be
    // skipped, because clicking it would switch nothing and leave the log empty.
    for (int i = 0; i < tabs->count() && top < 0; ++i)
        if (tabs->StackedTabRect(i).top() == 0 && i != tabs->currentIndex())
            top = i;
    ASSERT_GE(top, 0);
    log.clear();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->StackedTabRect(top).center());
    EXPECT_EQ(child->GetActivePage(), subs[size_t(top)].get());
    // S1 is the page being left because initialization ends with the first sub-page active. If the
    // search had found index 1, for example, the log would read S1:KillActive, S2:SetActive.
    EXPECT_EQ(log, (Log{"S1:KillActive", "S" + std::to_string(top + 1) + ":SetActive"}));
    // The rectangle is asked for again after the click, since the rows have changed places by
    // then. Its bottom at height - 1 puts the tab in the last row, and the hit test below must
    // follow the same new order.
    EXPECT_EQ(tabs->StackedTabRect(top).bottom(), tabs->height() - 1);
    EXPECT_EQ(tabs->StackedTabAt(tabs->StackedTabRect(top).center()), top);
}

TEST_F(CarrierTest, CarrierPageSubPagesOutliveTheirCarrier)
{
    Log log;
    auto sub = SubPage(&log, "S1", QStringLiteral("Heater"));
    {
        CWizardCarrierPage carrier(700, 3039, 2, 0, nullptr);
        carrier.AddSubPage(sub.get());
        carrier.EnsureInitialized();
        // Shows that the sub-page really became a child widget of the carrier. Qt deletes child
        // widgets with their parent, so the carrier has to detach this page before it goes;
        // otherwise the page would be deleted a second time by its unique_ptr.
        EXPECT_TRUE(carrier.isAncestorOf(sub.get()));
    }
    EXPECT_EQ(sub->parentWidget(), nullptr);
    sub->SetCompleted(1); // still a working object
}

namespace {
// A multi page that can refuse to be left (after forwarding the leaving to its sub-pages).
class StayingMultiPage : public CWizardMultiPage
{
public:
    using CWizardMultiPage::CWizardMultiPage;
    bool refuseLeave = false;
    // The base class runs first, so the sub-pages receive their KillActive even when the page then
    // refuses. With the operands swapped, the short circuit would keep them from being told.
    bool OnKillActive() override { return CWizardMultiPage::OnKillActive() && !refuseLeave; }
};
} // namespace

TEST_F(CarrierTest, MultiPageForwardsActivationAndCommitsOnlyWhenComplete)
{
    Log log;
    // QPointer becomes null when its object is deleted. Both are declared outside the block so
    // that they can be checked after the multi page has gone. The release() calls below hand the
    // sub-pages over, so nothing here may delete them.
    QPointer<TestPage> s1, s2;
    {
        // Declared before the sheet, which receives a raw pointer, so that the page outlives the
        // sheet at the end of the block.
        auto multi = std::make_unique<StayingMultiPage>(3039, 1, 0, nullptr);
        s1 = SubPage(&log, "S1", QStringLiteral("Special colour 1")).release();
        s2 = SubPage(&log, "S2", QStringLiteral("Special colour 2")).release();
        multi->AddSubPage(s1);
        multi->AddSubPage(s2);
        EXPECT_EQ(multi->GetTemplateId(), 318u);

        CWizardSheet sheet(SHEET_MODE_MAIN, 1);
        TestPage last(&log, "L", 501, 1);
        sheet.AddPage(multi.get());
        sheet.AddPage(&last);
        sheet.SetWizardMode();
        RunSheet(sheet, [&] {
            // Creation runs from the last sub-page to the first and leaves S1 active. Activating
            // the multi page then goes to both sub-pages in forward order, which is why
            // S1:SetActive appears twice in a row.
            EXPECT_EQ(log, (Log{"S2:Init", "S2:SetActive", "S2:KillActive", "S1:Init", "S1:SetActive",
                                "S1:SetActive", "S2:SetActive"}))
                << "activated after creating them, then every sub-page with the page";
            multi->refuseLeave = true;
            multi->SetCompleted(0);
            log.clear();
            // The press is posted and not sent, so nothing reaches the log until Pump has run the
            // event loop.
            platform::PostMessage(&sheet, kWmPressButton, PSBTN_NEXT);
            Pump();
            EXPECT_EQ(log, (Log{"S1:KillActive", "S2:KillActive"}))
                << "not complete: only the (refused) leaving";

            // The change is pumped through before the log is cleared, so that the log checked next
            // holds just what the click on Next caused.
            multi->SetCompleted(1);
            Pump();
            log.clear();
            Click(sheet, ID_WIZNEXT);
            // Each sub-page is told to leave twice: once to write back its data because the page
            // is complete, and once for the leaving itself. The leaving is still refused here, so
            // the write-back does not depend on the page being left.
            EXPECT_EQ(log, (Log{"S1:KillActive", "S2:KillActive", "S1:KillActive", "S2:KillActive"}))
                << "complete: written back on Next, then the leaving";

            multi->refuseLeave = false;
            log.clear();
            Click(sheet, ID_WIZNEXT);
            ASSERT_FALSE(log.empty());
            // With the refusal lifted, the last entry proves that the sheet moved on to the next
            // page. The sub-page entries before it were covered by the steps above.
            EXPECT_EQ(log.back(), "L:SetActive");
            Click(sheet, ID_WIZFINISH);
        });
    }
    EXPECT_TRUE(s1.isNull() && s2.isNull()) << "the multi page owns its sub-pages";
}

TEST_F(CarrierTest, CarrierPageGalleryPicture)
{
    Log log;
    auto heater = SubPage(&log, "S1", QStringLiteral("Heater"));
    auto feed = SubPage(&log, "S2", QStringLiteral("Feed"));
    auto blower = SubPage(&log, "S3", QStringLiteral("Top blower"));
    CWizardSheet sheet(SHEET_MODE_MAIN, 3);
    CWizardCarrierPage carrier(700, 3039, 1, 0, nullptr);
    carrier.setMinimumSize(480, 300);
    auto* intro = new QLabel(QStringLiteral("Media information of the profile"), &carrier);
    // The label ends at 8 + 20 = 28, above the child sheet that starts at 36, so the two do not
    // overlap.
    intro->setGeometry(8, 8, 400, 20);
    carrier.SetSheetTop(36);
    carrier.SetTexts(3004, 3039);
    carrier.SetMessage(QStringLiteral("\nCheck the media information of the profile.\n"));
    for (TestPage* page : {heater.get(), feed.get(), blower.get()})
        carrier.AddSubPage(page);
    sheet.AddPage(&carrier);
    sheet.AddStatusStep(&carrier, QStringLiteral("Media information"), true);
    sheet.SetWizardMode();
    RunSheet(sheet, [&] {
        ASSERT_NE(carrier.GetChildSheet(), nullptr);
        EXPECT_EQ(carrier.GetChildSheet()->GetTabControl()->count(), 3);
        EXPECT_EQ(carrier.GetChildSheet()->GetTabControl()->tabText(1), "Feed");
        carrier.SetCompleted(1);
        Pump();
        SaveStandInGalleryPicture(
            &sheet, QStringLiteral("CWizardCarrierPage"),
            QStringLiteral("A carrier page: its sub-pages as tabs of a child sheet under its own text"));
        Click(sheet, platform::IDCANCEL);
    });
}

namespace {
// A carrier with an "Option" frame under its child sheet, as the entry carriers have.
class BandCarrier : public CWizardCarrierPage
{
public:
    BandCarrier() : CWizardCarrierPage(700, 3039, 1, 0, nullptr)
    {
        setMinimumSize(490, 270);
        band = new QGroupBox(QStringLiteral("Option"), this);
        // At the minimum size of 490 by 270 the frame leaves 4 pixels on both sides and has its
        // last pixel row at 218 + 50 - 1 = 267, which is height - 3. The test below expects these
        // margins to be kept when the carrier grows.
        band->setGeometry(4, 218, 482, 50);
        (new QPushButton(QStringLiteral("Import..."), band))->setGeometry(12, 20, 100, 24);
    }
    bool OnInitDialog() override
    {
        SetSheetTop(0);
        // The 5 is the gap between the child sheet and the frame. With the sheet starting at 0 and
        // the frame at 218, the sheet would be 213 high at the minimum size.
        SetBandBelowSheet(band, 5);
        return CWizardCarrierPage::OnInitDialog();
    }
    QGroupBox* band;
};

// The page becomes the Qt parent and deletes the button. The far corner of the rectangle is what
// matters to the tests: it sets how large an area the page needs to be seen whole.
QPushButton* AddButton(QWidget* page, const QRect& place)
{
    auto* button = new QPushButton(QStringLiteral("Far"), page);
    button->setGeometry(place);
    return button;
}
} // namespace

TEST_F(CarrierTest, SheetsHoldTheirLargestPageWholeAndScrollOnlyWhenKeptSmaller)
{
    Log log;
    {
        // Small pages keep the sheet's own minimum area.
        TestPage small(&log, "S", 701);
        CWizardSheet sheet(SHEET_MODE_MAIN, 1);
        sheet.AddPage(&small);
        sheet.SetWizardMode();
        RunSheet(sheet, [&] { EXPECT_EQ(sheet.GetPageArea()->size(), QSize(420, 280)); });
    }
    // A wide page, and a carrier whose second sub-page reaches beyond the carrier's own size.
    TestPage wide(&log, "W", 701);
    // Reaches to 620 + 100 = 720 across and 326 down, well past the 420 by 280 area that small
    // pages get.
    QPushButton* wideFar = AddButton(&wide, QRect(620, 300, 100, 26));
    auto first = SubPage(&log, "S1", QStringLiteral("Heater"));
    auto second = SubPage(&log, "S2", QStringLiteral("Feed"));
    // Needs 650 by 406, more than the carrier's own minimum of 490 by 270. The sheet therefore has
    // to take the size from a sub-page that is not the active one at the start.
    QPushButton* subFar = AddButton(second.get(), QRect(560, 380, 90, 26));
    BandCarrier carrier;
    carrier.AddSubPage(first.get());
    carrier.AddSubPage(second.get());
    CWizardSheet sheet(SHEET_MODE_MAIN, 1);
    sheet.AddPage(&wide);
    sheet.AddPage(&carrier);
    sheet.SetWizardMode();
    RunSheet(sheet, [&] {
        QScrollArea* scroll = sheet.GetPageArea()->GetScrollArea();
        EXPECT_EQ(velmora::test::VisibleRect(wideFar), wideFar->rect()) << "in view without scrolling";
        Click(sheet, ID_WIZNEXT);
        ASSERT_EQ(sheet.GetActivePage(), &carrier);
        CProfileEditSheet* child = carrier.GetChildSheet();
        ClickTab(child->GetTabControl(), 1);
        Pump();
        ASSERT_EQ(child->GetActivePage(), second.get());
        // Equal rectangles mean that no part of the button is clipped. The two scroll bar maxima
        // of 0 below add that the room was gained by growing and not by scrolling.
        EXPECT_EQ(velmora::test::VisibleRect(subFar), subFar->rect()) << "the sheet grew for the sub-page";
        EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0);
        EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
        // The Option frame went down with the page, the child sheet ends above it.
        EXPECT_EQ(carrier.band->geometry().bottom(), carrier.height() - 3);
        EXPECT_EQ(child->geometry().bottom() + 1, carrier.band->y() - 5);
        EXPECT_EQ(carrier.band->width(), carrier.width() - 8);
        // The keyboard reaches every control of the sub-page, the tabs and the buttons.
        EXPECT_EQ(velmora::test::NotReachedByTab(&sheet, &sheet), QStringList());

        // A window kept smaller than its pages scrolls them.
        sheet.setMinimumSize(0, 0);
        sheet.resize(560, 360);
        Pump();
        // Checked before WhyNotInView, which scrolls the button into view. If the button were
        // fully visible already, the scrolling checked afterwards would prove nothing.
        EXPECT_NE(velmora::test::VisibleRect(subFar), subFar->rect());
        EXPECT_EQ(velmora::test::WhyNotInView(subFar), QString()) << "scrolled to";
        EXPECT_GT(scroll->verticalScrollBar()->value(), 0);
    });
}

// ---- Step tree and information list on their own ----

TEST_F(CarrierTest, StatusTreeNumbersStepsAndDropsOrphanSubSteps)
{
    CWizardSheet sheet(SHEET_MODE_MAIN, 1);
    TestPage a(nullptr, "A", 501), b(nullptr, "B", 502), b1(nullptr, "B1", 503), b2(nullptr, "B2", 504);
    for (TestPage* page : {&a, &b, &b1, &b2})
        sheet.AddPage(page);
    CWizardStatusTree tree(&sheet, nullptr);
    // A sub-step needs a numbered step before it to hang under. This one comes first, so it stays
    // in the item list at index 0 without a tree item, and it does not use up a number: the next
    // step is still Step 1.
    tree.AddStep(&a, QStringLiteral("Orphan"), false);
    tree.AddStep(&a, QStringLiteral("A"), true);
    tree.AddStep(&b, QStringLiteral("B"), true);
    tree.AddStep(&b1, QStringLiteral("B1"), false);
    tree.AddStep(&b2, QStringLiteral("B2"), false);
    EXPECT_TRUE(tree.BuildTree());
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_EQ(tree.GetItems()[0]->m_hItem, nullptr);
    EXPECT_EQ(tree.topLevelItem(1)->childCount(), 2);
    EXPECT_EQ(tree.GetItems()[4]->m_nNumber, 2);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), "Step 1:A");
    EXPECT_EQ(tree.topLevelItem(1)->child(1)->text(0), "B2") << "no active page";
    EXPECT_EQ(tree.GetActivePage(), nullptr);
    // Rebuilding keeps the numbering.
    EXPECT_TRUE(tree.BuildTree());
    // The numbers start afresh on a rebuild. Counting on from the first build would make this Step
    // 4.
    EXPECT_EQ(tree.topLevelItem(1)->text(0), "Step 2:B");

    b.SetActivated(true);
    tree.resize(200, 200);
    // The tree is brought up to date by this call after the page's state has changed; the colour
    // is read from the item afterwards.
    tree.RefreshItems();
    EXPECT_EQ(tree.topLevelItem(1)->foreground(0).color(), QColor(0, 0, 255));
    SaveStandInGalleryPicture(
        &tree, QStringLiteral("CWizardStatusTree"),
        QStringLiteral("The step tree: numbered steps with their sub-steps, a visited step in blue"));
}

TEST_F(CarrierTest, InfoListCtrlColumnsTooltipsAndHighlight)
{
    CWizardInfoListCtrl list;
    list.resize(200, 200);
    const QString longValue = QStringLiteral("Glossy photo paper 260 g/m2, extra wide roll 1625 mm");
    list.AddItem(QStringLiteral("Printer"), QStringLiteral("VJ-1638X"));
    list.AddItem(QStringLiteral("Output condition"), QStringLiteral("720x1080 dpi 8 pass"));
    list.AddItem(QStringLiteral("Media"), longValue);
    list.show();
    list.ShowItems();
    ASSERT_EQ(list.topLevelItemCount(), 3);
    EXPECT_GE(list.columnWidth(0), list.fontMetrics().horizontalAdvance(QStringLiteral("Output condition")));
    // The name column is as wide as its longest name needs and the value column takes the rest of
    // the viewport, so the list needs no horizontal scrolling. The price is that long values are
    // cut off, which the tooltip makes up for.
    EXPECT_EQ(list.columnWidth(0) + list.columnWidth(1), list.viewport()->width());
    EXPECT_EQ(list.topLevelItem(2)->toolTip(1), longValue) << "a cut-off value reads in full";

    // Right clicks select nothing.
    const QRect row = list.visualItemRect(list.topLevelItem(1));
    QTest::mouseClick(list.viewport(), Qt::RightButton, {}, row.center());
    EXPECT_TRUE(list.selectedItems().isEmpty());

    EXPECT_FALSE(list.SetHighlightItem(0, 1)) << "no table yet";
    // An empty table highlights nothing, not even row 0, although an unset slot counts as row 0
    // once there is one.
    list.SetHighlightCount(0);
    EXPECT_FALSE(list.IsRowHighlighted(0));
    list.SetHighlightCount(2);
    EXPECT_TRUE(list.IsRowHighlighted(0)) << "an unset slot holds row 0";
    EXPECT_EQ(list.topLevelItem(0)->foreground(1).color(), QColor(255, 0, 0));
    // The first argument is the slot and the second the row. Slot 0 now points to row 2 while slot
    // 1 still holds its initial 0, so row 0 stays highlighted until slot 1 is moved too. Slot 2 is
    // refused because a count of 2 allows slots 0 and 1.
    EXPECT_TRUE(list.SetHighlightItem(0, 2));
    EXPECT_FALSE(list.SetHighlightItem(2, 1));
    EXPECT_FALSE(list.IsRowHighlighted(1));
    EXPECT_TRUE(list.SetHighlightItem(1, 2));
    EXPECT_FALSE(list.IsRowHighlighted(0));
    EXPECT_EQ(list.topLevelItem(2)->foreground(0).color(), QColor(255, 0, 0));
    EXPECT_NE(list.topLevelItem(0)->foreground(0).color(), QColor(255, 0, 0));
    SaveGalleryPicture(&list, QStringLiteral("CWizardInfoListCtrl"),
                       QStringLiteral("The information list: names and values, the medium highlighted"));

    // Empties both the visible rows and the stored items; rows left in either would make the two
    // disagree.
    list.ClearAll();
    EXPECT_EQ(list.topLevelItemCount(), 0);
    EXPECT_TRUE(list.GetItems().empty());
}
