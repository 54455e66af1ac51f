// The chart list of the ink-limit step and "Select output image", offscreen on the demo
// installation: which charts a profile's step offers per printer model and ink set, the notes
// from the chart definitions, the rows as drawn, a choice by click, and the multi-ink-limit page
// asking for its orange-ink chart through the dialog.

#include "ChartPagesFixture.h"
#include "DemoChart.h"

#include "conditions/records/InkSetData.h"
#include "conditions/store/OutPutConditionDataSingleton.h"
#include "printing/charts/ChartCatalogueService.h"
#include "printing/charts/InkLimitCharts.h"
#include "printing/ui/charts/ChartListCtrl.h"
#include "printing/ui/charts/RegisterSaveChartPages.h"
#include "printing/ui/charts/SelectChartDlg.h"
#include "profile/curves/MultiInkLimitCtrl.h"
#include "profile/entries/ProfilePageFactory.h"
#include "profile/ui/curves/MultiInkLimitPage.h"
#include "profile/ui/curves/RegisterCurvePages.h"
#include "support/Gallery.h"
#include "tintcore/CurveEntries.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

namespace charttest {
namespace {

using namespace tintcore;

const QString kOtherImage = QStringLiteral("Select a other image...");

// The charts a list holds, by row.
std::vector<int> Charts(const CChartListCtrl& list)
{
    std::vector<int> charts;
    for (int row = 0; row < list.GetItemCount(); ++row)
        charts.push_back(list.GetItemData(row));
    return charts;
}

QStringList Notes(const CChartListCtrl& list)
{
    QStringList notes;
    for (int row = 0; row < list.GetItemCount(); ++row)
        notes << list.GetNoteText(row);
    return notes;
}

// What the ink-limit step of a profile with that ink set offers, as a page of it decides.
int StepChart(const QString& inkSetCode, bool metallic, bool wholeLimitOwner)
{
    wizardtest::FakeProfile profile;
    profile.inkSetCode = inkSetCode;
    wizardtest::FakeOwner owner;
    owner.profile = &profile;
    wizardtest::TestPage page(nullptr, "ink limit", 141, 1, &owner);
    return CInkLimitCharts::ChartNumber(metallic, wholeLimitOwner, page.IsHiFiInkSetA(),
                                        page.IsHiFiInkSetB());
}

class ChartListTest : public ChartPagesTest
{
protected:
    // Answers the chart dialog that comes: the row of that chart is clicked, then OK (a chart
    // of 0: Cancel). Records the dialog's rows and note.
    void AnswerChartDialog(int chart)
    {
        QTimer::singleShot(0, [this, chart] {
            ASSERT_TRUE(
                WaitUntil([] { return qobject_cast<CSelectChartDlg*>(QApplication::activeModalWidget()); }));
            auto* dialog = qobject_cast<CSelectChartDlg*>(QApplication::activeModalWidget());
            CChartListCtrl* list = dialog->GetChartList();
            m_shownCharts = Charts(*list);
            m_shownNote = dialog->findChild<QLabel*>(QString::number(CSelectChartDlg::IDC_NOTE))->text();
            QPushButton* button = dialog->findChild<QPushButton*>(QString::number(platform::IDCANCEL));
            for (int row = 0; chart != 0 && row < list->GetItemCount(); ++row)
                if (list->GetItemData(row) == chart) {
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                      list->visualItemRect(list->topLevelItem(row)).center());
                    button = dialog->findChild<QPushButton*>(QString::number(platform::IDOK));
                }
            QTest::mouseClick(button, Qt::LeftButton);
        });
    }

    std::vector<int> m_shownCharts;
    QString m_shownNote;
};

TEST_F(ChartListTest, ChartsPerPrinterModelAndInkSet)
{
    // Every printer model and ink set of the demo: the four-colour list with an image of one's own.
    const COutPutConditionDataSingleton* store = COutPutConditionDataSingleton::GetInstance();
    ASSERT_NE(store, nullptr);
    int pairs = 0;
    for (int p = 0; p < store->GetPrintDataCount(); ++p) {
        const CPrintData* printer = store->GetPrintDataAt(p);
        for (int i = 0; i < printer->GetInkSetCount(); ++i, ++pairs) {
            const QString code = printer->GetInkSetAt(i)->GetCode();
            SCOPED_TRACE((printer->GetModelCode() + u' ' + code).toStdString());
            const int chart = StepChart(code, false, false);
            EXPECT_EQ(chart, 1);
            CChartListCtrl list;
            const std::vector<tagChartItem> items = CInkLimitCharts::Items(chart);
            list.AddChartItems(items.data(), int(items.size()));
            EXPECT_EQ(Charts(list), (std::vector<int>{1, 2, 26, -1}));
            EXPECT_EQ(Notes(list),
                      (QStringList{QStringLiteral("Ink limit\nFour-colour ink-limit chart"),
                                   QStringLiteral("Ink limit\nSix-colour ink-limit chart"),
                                   QStringLiteral("White limit\nWhite ink-limit chart"), kOtherImage}));
        }
    }
    EXPECT_GE(pairs, 4);

    // Hi-fi ink sets and metallic-colour profiles.
    struct Case
    {
        const char* inkSet;
        bool metallic;
        bool wholeLimitOwner;
        int chart;
        std::vector<int> rows;
        unsigned picture;
    };
    const Case cases[] = {
        {"0030100101", false, false, 14, {14}, 0},
        {"0190100101", false, true, 14, {14}, 0},
        {"0200100101", false, false, 14, {14}, 0},
        {"0210100101", false, false, 19, {19}, 0},
        {"0220100101", false, true, 19, {19}, 0},
        // A metallic profile shows one picture instead of a list.
        {"0040100101", true, false, 25, {}, 387},
        {"0210100101", true, false, 25, {}, 387},
        {"0040100101", true, true, 24, {}, 386},
        {"0210100101", true, true, 27, {}, 391},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inkSet);
        const int chart = StepChart(QString::fromLatin1(c.inkSet), c.metallic, c.wholeLimitOwner);
        EXPECT_EQ(chart, c.chart);
        std::vector<int> rows;
        for (const tagChartItem& item : CInkLimitCharts::Items(chart))
            rows.push_back(item.nChart);
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(CInkLimitCharts::MetallicPicture(chart), c.picture);
    }
    // The notes of the hi-fi charts come from their definitions; a chart without one has none.
    EXPECT_EQ(CChartListCtrl::NoteText(19), QStringLiteral("Ink limit\nSix-colour limit chart"));
    EXPECT_EQ(CChartListCtrl::NoteText(0), kOtherImage);
    EXPECT_EQ(CChartListCtrl::NoteText(40), QString());
}

TEST_F(ChartListTest, TheOperatorChoosesAChartByClick)
{
    const std::vector<tagChartItem> items = CInkLimitCharts::Items(1);
    CSelectChartDlg dialog;
    dialog.SetChartItems(items.data(), int(items.size()));
    dialog.show();
    wizardtest::Pump();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select output image"));
    EXPECT_EQ(dialog.findChild<QLabel*>(QString::number(CSelectChartDlg::IDC_NOTE))->text(),
              QStringLiteral("Select output image"));
    CChartListCtrl* list = dialog.GetChartList();
    EXPECT_EQ(list->objectName(), QString::number(CSelectChartDlg::IDC_CHART_LIST));
    EXPECT_EQ(list->headerItem()->text(0), QStringLiteral("Image"));
    EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("Note"));
    EXPECT_EQ(list->header()->sectionSize(0), 90);
    EXPECT_EQ(list->GetSelectedRow(), 0);
    SaveGalleryPicture(&dialog, QStringLiteral("CSelectChartDlg"),
                       QStringLiteral("Select output image: the ink-limit charts of a four-colour profile"));

    // The rows as drawn: the selected one highlighted, then white and light grey by turns.
    const QImage rows = list->viewport()->grab().toImage();
    const int x = list->header()->sectionPosition(1) + list->header()->sectionSize(1) - 3;
    auto rowColour = [&](int row) {
        return QColor(rows.pixel(x, list->visualItemRect(list->topLevelItem(row)).top() + 2));
    };
    EXPECT_EQ(rowColour(0), list->palette().color(QPalette::Highlight));
    EXPECT_EQ(rowColour(1), list->palette().color(QPalette::Base));
    EXPECT_EQ(rowColour(2), QColor(240, 240, 240));
    EXPECT_EQ(rowColour(3), list->palette().color(QPalette::Base));
    dialog.hide();

    AnswerChartDialog(26);
    EXPECT_EQ(dialog.DoModal(), platform::IDOK);
    EXPECT_EQ(dialog.m_nSelectedChart, 26);

    CSelectChartDlg cancelled;
    cancelled.SetChartItems(items.data(), int(items.size()));
    AnswerChartDialog(0);
    EXPECT_EQ(cancelled.DoModal(), platform::IDCANCEL);
    EXPECT_EQ(cancelled.m_nSelectedChart, 0);
}

TEST_F(ChartListTest, MultiInkLimitPageAsksForItsOrangeInkChart)
{
    RegisterCurvePages();
    InstallChartChooser();
    InstallChartCatalogue();
    wizardtest::FakeChartPrinter printer;
    CWizardServices::SetChartPrinter(&printer);
    // A metallic-colour profile of a hi-fi B ink set with an orange ink.
    CInkSetData inkSet(QStringLiteral("0210100101"), QStringLiteral("Hi-fi B"));
    inkSet.SetInkColorCount(5);
    const char* names[] = {"Cyan", "Magenta", "Yellow", "Black", "Orange"};
    const int ids[] = {1, 2, 3, 4, 13};
    for (int i = 0; i < 5; ++i)
        inkSet.SetInkColor(i, ids[i], 0, QString::fromLatin1(names[i]), i + 1);
    m_profile.GetCondition()->SetInkSet(&inkSet);
    m_profile.GetProfileData()->GetProfileInfo().nProcessKind = 3;
    CMultiInkLimitCtrl owner;
    owner.SetProfileCtrl(&m_profile);
    CProfileDataEntry* entry = CProfileDataEntry::CreateDataEntry(ENTRY_MULTIINKLIMIT);
    ASSERT_TRUE(owner.InitEntry(entry));
    ASSERT_TRUE(m_profile.GetProfileData()->SetProfileDataEntry(entry, ROUTE_4));
    owner.SetEntry(entry);
    // The orange charts' page files.
    const QString orangeA = rip::test::WriteChartPage(Layout("OrangeA.lay"), 1, 72, false, Layout(""));
    ASSERT_FALSE(orangeA.isEmpty());

    std::unique_ptr<CWizardPage> made(
        CProfilePageFactory::Create(QStringLiteral("CMultiInkLimitPage"), 1044, 1, &owner));
    auto* page = dynamic_cast<CMultiInkLimitPage*>(made.get());
    ASSERT_NE(page, nullptr);
    page->EnsureInitialized();
    page->LoadEntry();
    AnswerChartDialog(31);
    EXPECT_TRUE(page->OnTestPrint());
    EXPECT_EQ(m_shownCharts, (std::vector<int>{32, 31}));
    EXPECT_EQ(m_shownNote, platform::LoadString(4302));
    ASSERT_EQ(printer.charts.size(), 1u);
    EXPECT_EQ(printer.charts[0].chartKind, 31);
    EXPECT_EQ(printer.charts[0].files, QStringList{orangeA});

    // Cancelled: nothing printed.
    AnswerChartDialog(0);
    EXPECT_TRUE(page->OnTestPrint());
    EXPECT_EQ(printer.charts.size(), 1u);
    EXPECT_TRUE(m_boxes->boxes.empty());

    made.reset();
    CMultiInkLimitPage::SetChartChooser({});
    CWizardServices::SetChartPrinter(nullptr);
    CWizardServices::SetChartCatalogue(nullptr);
}

} // namespace
} // namespace charttest
