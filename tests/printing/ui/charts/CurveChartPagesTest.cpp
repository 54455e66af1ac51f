// The linearization and gray-balance chart pages in their wizard sheets, as their controllers
// make them: the chart's page files collected and handed to the chart print job, the measuring
// program (and the device set-up before it), the curves computed from the measurement as the
// calibration engine computes them and re-fitted through 21 points, the gray-balance options and
// feedback rounds, the curve edit and the edit wizard's layout.

#include "ChartPageFixture.h"

#include <QFile>

#include "calibration/CalibrationAlgorithmIF.h"
#include "calibration/ui/CurveEditDialog.h"
#include "foundation/settings/AppParamSingleton.h"
#include "platform/StringTable.h"
#include "printing/charts/ChartFileDataSingleton.h"
#include "printing/ui/charts/ChartOutPutPageGrayBalance.h"
#include "printing/ui/charts/ChartOutPutPageLinearization.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/curves/GrayBalanceCtrl.h"
#include "profile/curves/LinearizationCtrl.h"
#include "profile/entries/ProfilePageFactory.h"
#include "support/Gallery.h"
#include "tintcore/CurveEntries.h"
#include "tintcore/ProfileData.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

namespace chartpages::test {
namespace {

using namespace tintcore;
using wizardtest::Click;
using wizardtest::RunSheet;

// The tests here share one pattern: the fixture's owner holds the profile entry, its controller
// makes the page, and the page works on its own entry until a result is stored to the owner.
// Expected curves are computed by calling the calibration engine directly on the same measurement
// and reference files, then compared with what the page made. They must be computed before the
// page measures, because a measurement replaces the curves they start from.
class CurveChartPagesTest : public ChartPageTest
{
protected:
    // The engine's curves of the measurement for the entry's curves, re-fitted.
    CCurveData Expected(const CProfileDataEntry& entry, const QString& measured, const QString& reference,
                        std::vector<int> options, bool gray)
    {
        // The engine changes the curves it is given, so it starts from a copy of the entry's
        // present curves, and the entry itself stays as it was for the page to work on.
        CCurveData curves = CurvesOf(entry);
        // The engine gets a bare pointer to the options, so the list is filled up with zeros to
        // one slot for each curve and at least 32. With four curves, {1, 1} becomes two ones and
        // thirty zeros; an empty list becomes 32 zeros.
        options.resize(std::size_t(std::max(curves.GetCount(), 32)), 0);
        // The first source is the measurement and the second the reference it is held against; the
        // order matters to both engine calls.
        tagMeasureSource a;
        a.path = measured;
        tagMeasureSource b;
        b.path = reference;
        CCalibrationAlgorithmIF engine;
        const std::uint32_t result = gray ? engine.ExecuteGrayBalance(&a, &b, &curves, options.data())
                                          : engine.ExecuteLinearization(&a, &b, &curves, options.data());
        EXPECT_EQ(result, 1u);
        const CCurveData raw = curves;
        Refit(curves);
        // If the re-fit left these curves alone, a page that forgot to re-fit would still match
        // the expected result, and the comparisons in the tests would prove nothing about it.
        EXPECT_FALSE(curves == raw) << "the re-fit changes the engine's curves";
        return curves;
    }
    QString Reference(const char* name) const
    {
        // Reference files carry the name of the chart's layout, so Linear4.txt belongs to the
        // chart Linear4.
        return m_install.Path(QStringLiteral("Layout/Reference/")) + name;
    }
    static QComboBox* Combo(const CWizardPage& page, unsigned id)
    {
        return qobject_cast<QComboBox*>(page.GetDlgItem(id));
    }
    // Chooses an item of a combo with the keyboard, as the operator does.
    static void ChooseItem(QComboBox* combo, const QString& text)
    {
        // findText gives -1 for a missing text. Stopping here keeps the loop below from pressing
        // Up for an index it can never reach.
        const int wanted = combo->findText(text);
        ASSERT_GE(wanted, 0) << text.toStdString();
        combo->setFocus();
        // One key press moves one item, so the page sees each change of the selection on the way,
        // as it would with an operator.
        while (combo->currentIndex() != wanted)
            QTest::keyClick(combo, combo->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
        Pump();
    }
    void UseGrayOptions()
    {
        // The settings object is dropped after the value is written, so that the next use reads
        // the installation again. Call this before the page is made.
        m_install.SetMachineDword(TempInstallation::MachineKey(), QStringLiteral("FLG_GRAY_SHOW_OPTION"), 1);
        CAppParamSingleton::DeleteInstance();
    }
    bool NextEnabled(const CWizardSheet& sheet) const { return wizardtest::ButtonState(sheet).next; }
};

// ---- Printing ----

TEST_F(CurveChartPagesTest, ChartPrintHandsTheChartsPagesToThePrintJob)
{
    wizardtest::FakeChartPrinter printer;
    CWizardServices::SetChartPrinter(&printer);
    Own<CLinearizationCtrl16>(ENTRY_LINEARIZATION);
    CWizardSheet sheet(SHEET_MODE_MAIN, 1);
    CChartOutPutPage* page = CreationPages(sheet);
    ASSERT_NE(page, nullptr);
    // This is the shared definition the page itself uses, not a copy. The test changes its page
    // count and flag while the sheet is shown, and the next click works with the new values.
    CChartFileData* definition = CChartFileDataSingleton::GetInstance()->GetChartFileData(4, 0);
    ASSERT_NE(definition, nullptr);
    const QString image = m_install.Path(QStringLiteral("Job/20240102_030405/Intermediate.icc"));
    // Without the demo's own pages of the chart.
    QFile::remove(m_install.Path(QStringLiteral("Layout/SpectroTable/Linear4_001.tif")));
    RunSheet(sheet, [&] {
        EXPECT_EQ(page->GetChartNumber(), 4);
        // No page file yet; then a chart of two pages with only its first: nothing is printed.
        ClickButton(*page, CWizardPage::IDC_CHART_PRINT);
        EXPECT_TRUE(printer.charts.empty());
        EXPECT_EQ(m_messages, QStringList{platform::LoadString(5012)});
        const QString first = DrawChartPage(QStringLiteral("Linear4"));
        definition->m_nPages = 2;
        ClickButton(*page, CWizardPage::IDC_CHART_PRINT);
        EXPECT_TRUE(printer.charts.empty());
        // The messages were not cleared after the first click, so two means that this click added
        // exactly one.
        EXPECT_EQ(m_messages.size(), 2);
        EXPECT_TRUE(sheet.isVisible()) << "an error leaves the sheet shown";

        definition->m_nPages = 1;
        // The flag is 3 so that it can be told from the job's own flags, which are expected to be
        // 2. The chart's flag travels by the profile instead, where it is read back below.
        definition->m_nFlag = 3;
        m_messages.clear();
        ClickButton(*page, CWizardPage::IDC_CHART_PRINT);
        ASSERT_EQ(printer.charts.size(), 1u);
        EXPECT_EQ(printer.charts[0].files, QStringList{first});
        EXPECT_EQ(printer.charts[0].chartKind, 4);
        EXPECT_EQ(printer.charts[0].flags, 2u);
        // The job must name the very file the owner has written; a path alone would pass even if
        // no profile had been saved there.
        EXPECT_EQ(printer.charts[0].imagePath, image);
        EXPECT_TRUE(QFileInfo(image).isFile()) << "the owner wrote the profile to print";
        EXPECT_EQ(m_profile.GetChartFlag(), 3) << "the chart's flag goes to the print job";
        EXPECT_TRUE(m_messages.isEmpty());
        sheet.EndSheet(ID_WIZFINISH);
    });
}

TEST_F(CurveChartPagesTest, AHiFiSetPrintsTheCombinedSheetsOfItsLayout)
{
    wizardtest::FakeChartPrinter printer;
    CWizardServices::SetChartPrinter(&printer);
    // Hi-fi set B (kind 21): chart 20 from the start, ".bmp" pages counted by the chart layout.
    UseInkSet(QStringLiteral("0210100101"));
    Own<CLinearizationCtrl16>(ENTRY_LINEARIZATION);
    CWizardSheet sheet(SHEET_MODE_MAIN, 1);
    CChartOutPutPage* page = CreationPages(sheet);
    ASSERT_NE(page, nullptr);
    CChartFileData* definition = CChartFileDataSingleton::GetInstance()->GetChartFileData(20, 0);
    ASSERT_NE(definition, nullptr);
    // A wrong count on purpose. If the page took it as it stands, the print would look for five
    // pages and find one; the print succeeds only because the layout's count replaces it.
    definition->m_nPages = 5; // the layout file says 1
    definition->m_nFlag = 2;
    // Unlike the four-ink charts, this one gets its page drawn in the other file form, which the
    // second argument selects.
    const QString sheetPage = DrawChartPage(QStringLiteral("HiFiB_Linear"), true);
    RunSheet(sheet, [&] {
        EXPECT_EQ(page->GetChartNumber(), 20);
        EXPECT_FALSE(Shown(*page, CWizardPage::IDC_TEST_PRINT)) << "no test print for a hi-fi set";
        ClickButton(*page, CWizardPage::IDC_CHART_PRINT);
        ASSERT_EQ(printer.charts.size(), 1u);
        EXPECT_EQ(printer.charts[0].files, QStringList{sheetPage});
        EXPECT_EQ(printer.charts[0].chartKind, 20);
        // The 5 set above has become the layout's 1, and the layout's divisions were filled in
        // with it. The flag of 2 set beside the count is kept and reaches the profile.
        EXPECT_EQ(definition->m_nPages, 1);
        EXPECT_EQ(definition->m_divInfo[2][0], 21);
        EXPECT_EQ(m_profile.GetChartFlag(), 2);
        sheet.EndSheet(ID_WIZFINISH);
    });
}

// ---- Measuring and computing ----

TEST_F(CurveChartPagesTest, LinearizationOfTheMeasurementIsTheEnginesRefitted)
{
    Own<CLinearizationCtrl16>(ENTRY_LINEARIZATION);
    const QString measured = PrepareMeasurement(
        QStringLiteral("Linear4.txt"), caltest::ChartText(caltest::LinearizationChart(m_printer, 4, 10)));
    InstallMeasuringProgram(measured);
    // Computed while the owner's entry still holds its starting curves. After the measurement the
    // same call would start from the result and give other curves.
    const CCurveData expected = Expected(*m_owner->GetEntry(), measured, Reference("Linear4.txt"), {}, false);
    CWizardSheet sheet(SHEET_MODE_MAIN, 1);
    CChartOutPutPage* page = CreationPages(sheet);
    ASSERT_NE(page, nullptr);
    RunSheet(sheet, [&] {
        EXPECT_EQ(sheet.GetPageMessage(), platform::LoadString(7009));
        EXPECT_EQ(page->GetStepTitle(), QStringLiteral("Auto adjustment"));
        // The state before measuring is checked control by control, because the same controls are
        // checked again afterwards: editing, the test print and Next must all change from disabled
        // to enabled.
        EXPECT_FALSE(Enabled(*page, CChartOutPutPage::IDC_EDIT_CURVES)) << "nothing to edit before measuring";
        EXPECT_FALSE(Enabled(*page, CWizardPage::IDC_TEST_PRINT));
        EXPECT_TRUE(Shown(*page, CWizardPage::IDC_INTERRUPT));
        EXPECT_FALSE(NextEnabled(sheet));
        EXPECT_TRUE(SaveGalleryPicture(&sheet, QStringLiteral("CChartOutPutPageLinearizationKT"),
                                       QStringLiteral("Auto linearization in a creation: print the chart, "
                                                      "measure it, and the curves are made")));

        ClickButton(*page, CWizardPage::IDC_MEASURE);
        // The measuring program runs on after the click has returned, so the test waits for the
        // message that closes a successful computation.
        ASSERT_TRUE(WaitForMessage(6282));
        // The whole list is compared, so a warning or error shown on the way to success fails the
        // test too.
        EXPECT_EQ(m_messages, QStringList{platform::LoadString(6282)});
        // Two entries are checked: the page's working entry here and the owner's entry on the next
        // line. A result that reached only the first would be lost with the page.
        EXPECT_TRUE(CurvesOf(*page->GetDataEntry()) == expected);
        EXPECT_TRUE(CurvesOf(*m_owner->GetEntry()) == expected) << "stored to the owner";
        EXPECT_TRUE(m_owner->GetEntry()->IsComplete());
        EXPECT_TRUE(Enabled(*page, CChartOutPutPage::IDC_EDIT_CURVES));
        EXPECT_TRUE(Enabled(*page, CWizardPage::IDC_TEST_PRINT));
        EXPECT_TRUE(NextEnabled(sheet));
        EXPECT_TRUE(sheet.isVisible());
        sheet.EndSheet(ID_WIZFINISH);
    });
}

TEST_F(CurveChartPagesTest, GrayBalanceRoundsCountTheirFeedbackAndMoveToTheNextChart)
{
    UseGrayOptions();
    Own<CGrayBalanceCtrl16>(ENTRY_GRAYBALANCE);
    const QByteArray chart = caltest::ChartText(caltest::GrayBalanceChart(m_printer, {25, 50, 75, 100}));
    // Each round uses the next chart, and each chart needs a reference file of its own name. All
    // three get the same patches, so one measurement serves every round.
    for (const char* name : {"Gray4A.txt", "Gray4B.txt", "Gray4C.txt"})
        PrepareMeasurement(QString::fromLatin1(name), chart);
    const QString measured = m_install.Path(QStringLiteral("Job/measured.txt"));
    InstallMeasuringProgram(measured);
    // The operator's choices of the first round: smooth tone (the default), neutral.
    const CCurveData expected =
        Expected(*m_owner->GetEntry(), measured, Reference("Gray4A.txt"), {1, 1}, true);
    CWizardSheet sheet(SHEET_MODE_MAIN, 1);
    auto* page = dynamic_cast<CChartOutPutPageGrayBalanceKT*>(CreationPages(sheet));
    ASSERT_NE(page, nullptr);
    // Reads the owner's entry anew at each call, so it shows what the last round stored and not
    // what the page has selected for the next one.
    const auto options = [&] {
        long first = 0, second = 0;
        static_cast<const CGrayBalanceEntry*>(m_owner->GetEntry())->GetOptionInfo(first, second);
        return std::make_pair(first, second);
    };
    RunSheet(sheet, [&] {
        QComboBox* charts = Combo(*page, CChartOutPutPage::IDC_CHART_CHOICE);
        QComboBox* solid = Combo(*page, CChartOutPutPage::IDC_SOLID_GRAY);
        QComboBox* gray = Combo(*page, CChartOutPutPage::IDC_GRAY_CHOICE);
        ASSERT_TRUE(charts && solid && gray);
        EXPECT_EQ(page->GetChartNumber(), 5);
        EXPECT_EQ(sheet.GetPageMessage(), platform::LoadString(7010));
        EXPECT_TRUE(charts->isVisible()) << "FLG_GRAY_SHOW_OPTION";
        EXPECT_EQ(charts->count(), 3);
        EXPECT_EQ(charts->currentText(), QStringLiteral("Gray A"));
        EXPECT_EQ(static_cast<QLabel*>(page->GetDlgItem(CChartOutPutPage::IDC_DESCRIPTION))->text(),
                  QStringLiteral("Gray balance, 33 steps"));
        EXPECT_EQ(solid->currentText(), QStringLiteral("Smooth tone"));
        EXPECT_EQ(gray->currentText(), QStringLiteral("Paper"));
        // Smooth tone is already the default of the first round, so this one choice turns the
        // options from {1, 0} into {1, 1}.
        ChooseItem(gray, QStringLiteral("Neutral"));
        EXPECT_EQ(page->GetOptions(), (std::vector<int>{1, 1}));
        EXPECT_TRUE(
            SaveGalleryPicture(&sheet, QStringLiteral("CChartOutPutPageGrayBalanceKT"),
                               QStringLiteral("Auto gray balance in a creation, with the chart and the "
                                              "gray options shown")));

        ClickButton(*page, CWizardPage::IDC_MEASURE);
        ASSERT_TRUE(WaitForMessage(6282));
        // Only the first round's curves are compared; the later rounds start from these curves and
        // are checked by their counts and labels.
        EXPECT_TRUE(CurvesOf(*m_owner->GetEntry()) == expected);
        // The option word of the round's count, the label, and the next round's chart and defaults.
        EXPECT_EQ(options(), std::make_pair(0L, 1L));
        EXPECT_EQ(m_owner->GetEntry()->GetLabelString(), QByteArray("Gray balance : Feedback 0 time(s)"));
        // The entry and the page differ by one here: the entry records the round just done as
        // feedback 0, while the page already stands at 1 for the round to come.
        EXPECT_EQ(page->GetFeedbackCount(), 1);
        EXPECT_EQ(page->GetChartIndex(), 1);
        EXPECT_EQ(charts->currentText(), QStringLiteral("Gray B"));
        EXPECT_EQ(solid->currentText(), QStringLiteral("High density"));
        EXPECT_EQ(gray->currentText(), QStringLiteral("Paper"));
        EXPECT_TRUE(NextEnabled(sheet));

        for (int round = 2; round <= 3; ++round) {
            // Without this the message of the round before would still be in the list, and the
            // wait could end before the new round is computed.
            m_messages.clear();
            ClickButton(*page, CWizardPage::IDC_MEASURE);
            ASSERT_TRUE(WaitForMessage(6282)) << round;
        }
        // The third round still counts as 2.
        EXPECT_EQ(options(), std::make_pair(2L, 0L));
        EXPECT_EQ(m_owner->GetEntry()->GetLabelString(),
                  QByteArray("Gray balance : Feedback 2 time(s) or more"));
        // Three rounds leave the count at 2, not 3, and the selection on Gray C, the last of the
        // three charts.
        EXPECT_EQ(page->GetFeedbackCount(), 2);
        EXPECT_EQ(charts->currentText(), QStringLiteral("Gray C"));
        sheet.EndSheet(ID_WIZFINISH);
    });

    // A page opened on that entry starts at the third chart with the second round's defaults.
    CWizardSheet again(SHEET_MODE_MAIN, 1);
    // A new page object has no memory of the rounds above, so its chart, count and options can
    // only come from the entry the last round stored.
    auto* reopened = dynamic_cast<CChartOutPutPageGrayBalanceKT*>(
        MakePage(again, "CChartOutPutPageGrayBalanceKT", 1049, 1));
    ASSERT_NE(reopened, nullptr);
    AddLastPage(again);
    RunSheet(again, [&] {
        EXPECT_EQ(reopened->GetChartIndex(), 2);
        EXPECT_EQ(reopened->GetFeedbackCount(), 2);
        EXPECT_EQ(reopened->GetOptions(), (std::vector<int>{0, 0}));
        again.EndSheet(ID_WIZFINISH);
    });
}

TEST_F(CurveChartPagesTest, AFailedComputationTellsWhyAndKeepsTheEntry)
{
    UseGrayOptions();
    for (const bool gray : {false, true}) {
        SCOPED_TRACE(gray ? "gray balance" : "linearization");
        m_pages.clear();
        m_messages.clear();
        // A measurement of a single patch, and the gray page's chart without a reference file: their
        // messages, then 6200.
        if (gray)
            Own<CGrayBalanceCtrl16>(ENTRY_GRAYBALANCE);
        else
            Own<CLinearizationCtrl16>(ENTRY_LINEARIZATION);
        // A chart of one patch, the bare paper, is a readable measurement but too little to
        // compute curves from.
        const QByteArray white = caltest::ChartText({m_printer.Print({0, 0, 0, 0})});
        // Only the linearization chart gets a reference file. The same call therefore leads to two
        // different failures: 6266 for the linearization, which has its reference, and 6203 for
        // the gray balance, which has none.
        InstallMeasuringProgram(PrepareMeasurement(QStringLiteral("Linear4.txt"), white));
        // Two snapshots are needed, this one of the owner's entry and a later one of the page's
        // working entry, since a failed computation must leave both byte for byte as they were.
        const QByteArray before = m_owner->GetEntry()->GetBufferData();
        CWizardSheet sheet(SHEET_MODE_MAIN, 1);
        CChartOutPutPage* page = CreationPages(sheet);
        ASSERT_NE(page, nullptr);
        RunSheet(sheet, [&] {
            const QByteArray working = page->GetDataEntry()->GetBufferData();
            ClickButton(*page, CWizardPage::IDC_MEASURE);
            // 6200 is the general message that follows the specific one, so waiting for it ensures
            // that both have arrived before they are counted.
            ASSERT_TRUE(WaitForMessage(6200));
            ASSERT_EQ(m_messages.size(), 2) << m_messages.join(u'|').toStdString();
            EXPECT_EQ(m_messages[0], platform::LoadString(gray ? 6203 : 6266));
            EXPECT_EQ(page->GetDataEntry()->GetBufferData(), working);
            EXPECT_FALSE(NextEnabled(sheet));
            sheet.EndSheet(platform::IDCANCEL);
        });
        // Compared after the sheet has been cancelled, so a store made while the sheet closes
        // would be noticed as well.
        EXPECT_EQ(m_owner->GetEntry()->GetBufferData(), before);
    }
}

TEST_F(CurveChartPagesTest, WithoutDeviceFileTheSetUpRunsFirstAndOnlyAMeasurementFollows)
{
    wizardtest::FakeChartPrinter printer;
    CWizardServices::SetChartPrinter(&printer);
    Own<CLinearizationCtrl16>(ENTRY_LINEARIZATION);
    // The chart has its page file, so the missing print below is the effect of the set-up and not
    // of a chart that could not be printed anyway.
    DrawChartPage(QStringLiteral("Linear4"));
    const QString measured = PrepareMeasurement(
        QStringLiteral("Linear4.txt"), caltest::ChartText(caltest::LinearizationChart(m_printer, 4, 10)));
    InstallMeasuringProgram(measured);
    InstallDeviceProgram();
    const QString device = ProgramPath(CAppParamSingleton::PATH_FILE_DEVICE);
    // The measuring program leaves a trace of its runs in this file beside it. While the file does
    // not exist, the program has not been started.
    const QString runs = ProgramPath(CAppParamSingleton::PATH_FILE_PS_EXE_CREATE) + QStringLiteral(".runs");
    CWizardSheet sheet(SHEET_MODE_MAIN, 1);
    CChartOutPutPage* page = CreationPages(sheet);
    ASSERT_NE(page, nullptr);
    RunSheet(sheet, [&] {
        // Chart Print: the set-up program only; nothing printed when it ends.
        ASSERT_TRUE(QFile::remove(device));
        ClickButton(*page, CWizardPage::IDC_CHART_PRINT);
        // Both conditions are needed: the device file shows that the set-up program did its work,
        // the visible sheet that the operator has the page back.
        ASSERT_TRUE(WaitUntil([&] { return QFileInfo::exists(device) && sheet.isVisible(); }));
        // A print or a measurement started by mistake would come only after the set-up has ended,
        // so it is given a moment to show itself before the checks.
        QTest::qWait(200);
        EXPECT_TRUE(printer.charts.empty());
        EXPECT_FALSE(QFileInfo::exists(runs));

        // Measurement: the set-up program, then the measuring program the operator asked for.
        ASSERT_TRUE(QFile::remove(device));
        ClickButton(*page, CWizardPage::IDC_MEASURE);
        ASSERT_TRUE(WaitForMessage(6282));
        EXPECT_TRUE(QFileInfo::exists(device));
        // The length counts the runs, so this also rules out that the measurement was started a
        // second time when the set-up ended.
        EXPECT_EQ(QFile(runs).size(), 4) << "one run";
        EXPECT_TRUE(printer.charts.empty());
        sheet.EndSheet(ID_WIZFINISH);
    });
}

// ---- Curve edit and the edit wizard ----

TEST_F(CurveChartPagesTest, CurveEditTakesTheEditorsCurvesUnlessCancelled)
{
    Own<CLinearizationCtrl16>(ENTRY_LINEARIZATION);
    // The curves of an entry that is not complete cannot be edited: the button would be disabled
    // and the click would open nothing.
    m_owner->GetEntry()->SetComplete(true);
    CWizardSheet sheet(SHEET_MODE_MAIN, 1);
    CChartOutPutPage* page = CreationPages(sheet);
    ASSERT_NE(page, nullptr);
    RunSheet(sheet, [&] {
        const QByteArray working = page->GetDataEntry()->GetBufferData();
        // Cancel has to come first. Both passes make the same change, so after an accepted edit
        // the working entry would no longer equal the snapshot.
        for (const unsigned button :
             {unsigned(CCurveEditDialog::IDC_CANCEL), unsigned(CCurveEditDialog::IDC_OK)}) {
            // The answer is registered before the click because the editor is modal: the click
            // returns only when the dialog has closed. The button is captured by value, as the
            // answer runs later.
            wizardtest::AnswerNext<CCurveEditDialog>([button](CCurveEditDialog* dialog) {
                // The point is changed in the editor's working curves, so only OK may bring the
                // 1234 into the page's entry.
                dialog->GetWorkingCurves()->GetAt(0)->SetPoint(128, 1234);
                QTest::mouseClick(dialog->findChild<QPushButton*>(QString::number(button)), Qt::LeftButton);
            });
            ClickButton(*page, CChartOutPutPage::IDC_EDIT_CURVES);
            if (button == CCurveEditDialog::IDC_CANCEL) {
                EXPECT_EQ(page->GetDataEntry()->GetBufferData(), working)
                    << "a cancelled edit changes nothing";
            }
        }
        const CCurveData edited = CurvesOf(*page->GetDataEntry());
        long value = 0;
        ASSERT_TRUE(edited.GetAt(0)->GetPoint(128, value));
        EXPECT_EQ(value, 1234);
        sheet.EndSheet(ID_WIZFINISH);
    });
}

TEST_F(CurveChartPagesTest, TheEditWizardShowsOnlyTheEditingButtons)
{
    struct Case
    {
        bool gray;
        bool testPrint; // a V3 profile: the gray page has none either
    };
    for (const Case c : {Case{false, false}, Case{true, false}}) {
        SCOPED_TRACE(c.gray ? "gray balance" : "linearization");
        m_pages.clear();
        if (c.gray)
            Own<CGrayBalanceCtrl16>(ENTRY_GRAYBALANCE);
        else
            Own<CLinearizationCtrl16>(ENTRY_LINEARIZATION);
        CWizardSheet sheet(SHEET_MODE_MAIN, 2);
        CWizardPageArray pages;
        // The controller hands over bare pointers. The fixture's list takes the page below and
        // keeps it alive for as long as the sheet shows it.
        m_owner->AddEditPages(&sheet, pages);
        ASSERT_EQ(pages.size(), 1u);
        auto* page = dynamic_cast<CChartOutPutPage*>(pages[0]);
        m_pages.emplace_back(pages[0]);
        sheet.AddPage(page);
        AddLastPage(sheet);
        RunSheet(sheet, [&] {
            EXPECT_EQ(page->GetWizardKind(), 2);
            EXPECT_EQ(sheet.GetPageMessage(), platform::LoadString(c.gray ? 7014 : 7013));
            for (const unsigned id :
                 {unsigned(CWizardPage::IDC_CHART_PRINT), unsigned(CWizardPage::IDC_INTERRUPT),
                  unsigned(CWizardPage::IDC_MEASURE), unsigned(CChartOutPutPage::IDC_TARGET_FRAME),
                  unsigned(CChartOutPutPage::IDC_PICTURE)})
                EXPECT_FALSE(Shown(*page, id)) << id;
            EXPECT_EQ(Shown(*page, CWizardPage::IDC_TEST_PRINT), c.testPrint);
            // The two editing buttons move into the places of the hidden print and interrupt
            // buttons. A hidden control keeps its geometry, so it can serve as the measure here.
            EXPECT_EQ(page->GetDlgItem(CChartOutPutPage::IDC_EDIT_CURVES)->geometry(),
                      page->GetDlgItem(CWizardPage::IDC_CHART_PRINT)->geometry());
            EXPECT_EQ(page->GetDlgItem(CChartOutPutPage::IDC_IMPORT_ENTRY)->geometry(),
                      page->GetDlgItem(CWizardPage::IDC_INTERRUPT)->geometry());
            EXPECT_TRUE(Shown(*page, CChartOutPutPage::IDC_EDIT_CURVES));
            EXPECT_TRUE(Shown(*page, CChartOutPutPage::IDC_IMPORT_ENTRY));
            sheet.EndSheet(ID_WIZFINISH);
        });
    }
}

TEST_F(CurveChartPagesTest, TheIccLinearizationPageMeasuresAChartPrintedBeforeIt)
{
    // The save-chart page before it is not built yet: a test page stands in for it.
    const QString saveChart = QStringLiteral("CSaveChartPageLinearization");
    CProfilePageFactory::Register(saveChart, [](unsigned caption, int kind, CProfileEntryCtrl* owner) {
        auto* page = new wizardtest::TestPage(nullptr, "save chart", 503, kind, owner, caption);
        page->step = QStringLiteral("Save");
        return page;
    });
    Own<CLinearizationCtrl16>(ENTRY_LINEARIZATION);
    const QString measured = PrepareMeasurement(
        QStringLiteral("Linear4.txt"), caltest::ChartText(caltest::LinearizationChart(m_printer, 4, 10)));
    InstallMeasuringProgram(measured);
    const CCurveData expected = Expected(*m_owner->GetEntry(), measured, Reference("Linear4.txt"), {}, false);
    CWizardSheet sheet(SHEET_MODE_MAIN, 2);
    CWizardPageArray pages;
    m_owner->AddIccPages(&sheet, pages, 5);
    CProfilePageFactory::Unregister(saveChart);
    ASSERT_EQ(pages.size(), 2u);
    for (CWizardPage* each : pages) {
        m_pages.emplace_back(each);
        sheet.AddPage(each);
    }
    AddLastPage(sheet);
    auto* page = dynamic_cast<CChartOutPutPageLinearizationICCProfile*>(pages[1]);
    ASSERT_NE(page, nullptr);
    RunSheet(sheet, [&] {
        Click(sheet, ID_WIZNEXT);
        EXPECT_EQ(sheet.GetPageMessage(), platform::LoadString(7027));
        for (const unsigned id :
             {unsigned(CWizardPage::IDC_CHART_PRINT), unsigned(CChartOutPutPage::IDC_OPTION),
              unsigned(CChartOutPutPage::IDC_IMPORT_ENTRY), unsigned(CWizardPage::IDC_INTERRUPT),
              unsigned(CWizardPage::IDC_TEST_PRINT), unsigned(CChartOutPutPage::IDC_EDIT_CURVES)})
            EXPECT_FALSE(Shown(*page, id)) << id;
        EXPECT_EQ(static_cast<QGroupBox*>(page->GetDlgItem(CChartOutPutPage::IDC_TARGET_FRAME))->title(),
                  QStringLiteral("Target chart"));
        EXPECT_TRUE(
            SaveGalleryPicture(&sheet, QStringLiteral("CChartOutPutPageLinearizationICCProfile"),
                               QStringLiteral("Auto linearization of an ICC profile creation: the chart "
                                              "saved before is measured")));
        ClickButton(*page, CWizardPage::IDC_MEASURE);
        ASSERT_TRUE(WaitForMessage(6282));
        // Checked before the sheet is ended: the owner has the curves as soon as they are
        // computed, without a further step by the operator.
        EXPECT_TRUE(CurvesOf(*m_owner->GetEntry()) == expected) << "stored when computed";
        sheet.EndSheet(ID_WIZFINISH);
    });
}

// ---- The re-fit ----

TEST_F(CurveChartPagesTest, TheRefitTakesAnyNumberOfCurves)
{
    // More curves than a fixed table of 60 would hold: every one is re-fitted in place.
    CCurveData curves;
    curves.SetUsedType(2);
    for (int c = 0; c < 70; ++c) {
        CCurveDataEntry* curve = CCurveDataEntry::CreateCurveDataEntry(2);
        curve->SetInkID(c + 1);
        // A straight ramp with a ripple that differs between curves, so that the re-fit has
        // something to smooth. Point 8 of curve 3 is 2056 + 1 * 97 * 3 = 2347. Near the top the
        // ripple would pass the limit: point 254 of curve 4 would be 66054 and is held at 65535.
        // Every fifth curve has no ripple.
        for (int i = 0; i < 256; ++i)
            curve->AddPoint(std::min(65535, 257 * i + (i % 7) * 97 * (c % 5)));
        curves.AddTail(curve);
    }
    CCurveData expected = curves;
    // The expected curves come from the fixture's own re-fit, called apart from the page's
    // function that is under test.
    Refit(expected);
    CChartOutPutPage::RefitCurves(&curves);
    EXPECT_TRUE(curves == expected);
    // A null pointer and a list without curves are both allowed and must have no effect.
    CChartOutPutPage::RefitCurves(nullptr);
    CCurveData none;
    CChartOutPutPage::RefitCurves(&none);
    EXPECT_EQ(none.GetCount(), 0);
}

} // namespace
} // namespace chartpages::test
