// Every chart page prints its chart to the simulated printer on loopback: "Chart Print..." on
// the page, the print settings chosen with clicks, the chart job through the engine library, and
// the printer receiving one page more for each chart.

#include "ChartPageFixture.h"

#include "printing/ui/charts/ChartOutPutPageInkLimit.h"
#include "profile/curves/GrayBalanceCtrl.h"
#include "profile/curves/InkLimitCtrl.h"
#include "profile/curves/LinearizationCtrl.h"
#include "support/SimPrinter.h"
#include "tintcore/ContainerEntry.h"
#include "tintcore/ProfileData.h"

#include <QFile>

namespace chartpages::test {
namespace {

using namespace tintcore;
using wizardtest::RunSheet;

// Six cases, one for each chart step, run against one simulated printer that stays up for the
// whole test. Each case builds its page in a new sheet, prints with clicks and ends the sheet; the
// test then looks at the bytes the printer has written to one file. That file grows from case to
// case, so the expected page count is a running total and the cases depend on their order.
TEST_F(ChartPageTest, EveryChartPagePrintsItsChartToTheSimulatedPrinter)
{
    const QString received = m_install.Path(QStringLiteral("Job/printer.bin"));
    velmora::test::SimPrinter printer(StudioPrinterArguments(received));
    ASSERT_TRUE(printer.Ready());
    UsePrinter(printer.DiscoveryPort(), printer.StatusPort(), printer.PrintPort());
    UseLoopbackPrinterModel();
    // Five layouts get page files. The ink-limit chart is printed from an image instead, drawn
    // below.
    for (const char* layout : {"Linear4", "Gray4A", "Target4", "CalLinear4", "CalGray4"})
        DrawChartPage(QString::fromLatin1(layout));
    DrawImage(QStringLiteral("InkLimit4"));
    const QByteArray basis = caltest::ChartText(caltest::BasisChart(m_printer, 4, 10));

    struct Case
    {
        const char* what;
        // Called only after the fixture has been cleared for the case, since it adds an owner, and
        // for the calibration cases a calibration, to the fixture.
        std::function<CChartOutPutPage*(CWizardSheet&)> make;
    };
    const Case cases[] = {
        {"linearization",
         [&](CWizardSheet& sheet) {
             Own<CLinearizationCtrl16>(ENTRY_LINEARIZATION);
             return CreationPages(sheet);
         }},
        {"gray balance",
         [&](CWizardSheet& sheet) {
             // The 16-bit controller offers no gray-balance step for this ink set.
             Own<CGrayBalanceCtrl16>(ENTRY_GRAYBALANCE);
             CChartOutPutPage* page = MakePage(sheet, "CChartOutPutPageGrayBalanceKT", 1049, 1);
             AddLastPage(sheet);
             return page;
         }},
        {"ink limit",
         [&](CWizardSheet& sheet) {
             Own<CInkLimitCtrl>(ENTRY_INKLIMIT);
             return CreationPages(sheet);
         }},
        {"calibration target",
         [&](CWizardSheet& sheet) {
             AddCalibration(basis);
             // The target page edits the basis entry held in the history, so the calibration has
             // to be added before the entry is looked up.
             OwnNumbered(25, m_history->GetProfileDataEntry(ENTRY_CALIBRATIONBASIS, 0));
             CChartOutPutPage* page = MakePage(sheet, "CChartOutPutPageCalibrationTarget", 7106, 9);
             AddLastPage(sheet);
             return page;
         }},
        {"calibration linearization",
         [&](CWizardSheet& sheet) {
             OwnNumbered(24, AddCalibration(basis));
             CChartOutPutPage* page = MakePage(sheet, "CChartOutPutPageCalibrationLinearization", 1047, 10);
             AddLastPage(sheet);
             return page;
         }},
        {"calibration gray balance",
         [&](CWizardSheet& sheet) {
             OwnNumbered(24, AddCalibration(basis));
             CChartOutPutPage* page = MakePage(sheet, "CChartOutPutPageCalibrationGrayBalance", 1049, 10);
             AddLastPage(sheet);
             return page;
         }},
    };
    int pages = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The pages of the case before go only now, after its sheet was destroyed at the end of
        // the loop body.
        m_pages.clear();
        m_messages.clear();
        m_profile.GetProfileData()->DeleteProfileRoute(ROUTE_200);
        CWizardSheet sheet(SHEET_MODE_MAIN, 1);
        CChartOutPutPage* page = c.make(sheet);
        ASSERT_NE(page, nullptr);
        RunSheet(sheet, [&] {
            rip::test::ModalDriver driver;
            // The answers to the print dialogs are set up before the click that opens them.
            PrintToPrinter(driver);
            ClickButton(*page, CWizardPage::IDC_CHART_PRINT);
            EXPECT_EQ(m_messages, QStringList());
            EXPECT_TRUE(sheet.isVisible());
            sheet.EndSheet(ID_WIZFINISH);
        });
        ++pages;
        // The job arrives after the click has returned, so the file is opened again at each poll.
        // The count must match exactly: the third case waits for three marks in all, and a chart
        // sent as two pages would fail.
        EXPECT_TRUE(WaitUntil([&] {
            QFile file(received);
            return file.open(QIODevice::ReadOnly) && file.readAll().count("EOPG") == pages;
        })) << "the printer received the chart";
    }
    QFile file(received);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // This checks the start of the first job only, as the later ones follow it in the file.
    EXPECT_TRUE(file.readAll().startsWith("KTXR"));
}

} // namespace
} // namespace chartpages::test
