/*
 * Drives the ICC profile step of the wizard offscreen and checks what it runs, takes and prints. A
 * test chooses a working profile, makes a page through the registered factory and puts it in a
 * sheet. It then clicks inside Run while that sheet is up. Creation goes to a shell script at the
 * program's own path, which writes its arguments beside itself and copies a prepared file to the
 * /g path. WriteProgram therefore has to come before the click, and ProgramArguments after it.
 * Prints and messages are read back from m_services and m_messages.
 */
#include "IccPagesFixture.h"

#include "icc/ui/ICCProfileMakePage.h"
#include "printing/charts/ChartFileDataSingleton.h"
#include "printing/ui/selection/SelectPrintPageDlg.h"
#include "wizard/WizardKind.h"

namespace iccui::test {
namespace {

class ICCProfileMakePageTest : public IccPagesTest
{
protected:
    // Builds the expected command line in the exact order of the arguments, because it is compared
    // as a whole list. A negative colorSpace stands for a run without /t. So mode 1 with colour
    // space 5 starts with "/cm 1" and ends with "/t 5", while mode 3 with -1 ends at "/am 0".
    QStringList MakeArguments(int mode, const QString& layout, int colorSpace) const
    {
        QStringList args{QStringLiteral("/cm"), QString::number(mode),
                         QStringLiteral("/e"),  AppPath(CAppParamSingleton::PATH_FILE_PS_EXE_MEASURE),
                         QStringLiteral("/s"),  AppPath(CAppParamSingleton::PATH_FILE_DEVICE),
                         QStringLiteral("/m"),  WorkPath(CAppParamSingleton::PATH_FILE_MEASURE_RST),
                         QStringLiteral("/r"),  layout,
                         QStringLiteral("/g"),  Created(),
                         QStringLiteral("/am"), QStringLiteral("0")};
        if (colorSpace >= 0)
            args << QStringLiteral("/t") << QString::number(colorSpace);
        return args;
    }
    // The chart's layout path, used both as the expected /r argument and as the base from which
    // page file names are derived.
    static QString Layout(int chart)
    {
        return CChartFileDataSingleton::GetInstance()->GetChartFileInfo(chart, 0, 0);
    }
};

// Each ICC creation measures its own chart with its own mode of the program, and the profile it
// makes (CMYK, or RGB for a printer's RGB profile and a monitor) completes the step.
TEST_F(ICCProfileMakePageTest, EachCreationKindRunsItsModeAndTakesTheProfileMade)
{
    const struct
    {
        int kind, chart, mode, colorSpace;
        bool rgb;
        bool adjustment; // "Adjustment..." offered
    } cases[] = {
        {WizardKind::IccCmyk, 9, 1, 5, false, true},
        {WizardKind::IccRgb, 8, 3, -1, true, false},
        {WizardKind::IccMonitor, 13, 4, -1, true, false},
    };
    for (const auto& c : cases) {
        // The loop makes several pages in one test, so the trace puts the wizard kind into failure
        // output.
        SCOPED_TRACE(c.kind);
        // SetUp has already made a new profile, but a later pass would otherwise start from the
        // one that the pass before had worked on.
        m_profile.CreateNew();
        UseIccCreation();
        auto* page = MakePage<CICCProfileMakePageICC>("CICCProfileMakePageICC", 1051, c.kind);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetChartNumber(), c.chart);
        const QByteArray made = c.rgb ? RgbProfile() : CmykProfile();
        // WriteProgram also removes the argument record of the former run, so what is read after
        // the click comes from this pass.
        WriteProgram(Source(QStringLiteral("made.icc"), made), 0);
        m_messages.clear();
        // An ASSERT inside the script returns from the lambda alone. The message check and
        // DropSheet after it still run, and the loop goes on to the next kind.
        Run([&] {
            EXPECT_EQ(wizardtest::ButtonState(*m_sheet).finish, false) << "nothing made yet";
            QWidget* adjustment = page->GetDlgItem(CICCProfileCtrlPage::IDC_ADJUSTMENT);
            EXPECT_EQ(adjustment->isVisible(), c.adjustment);
            EXPECT_FALSE(adjustment->isEnabled());
            EXPECT_FALSE(page->GetDlgItem(CWizardPage::IDC_CHART_PRINT)->isVisible())
                << "printed on the step before";
            // The chart's picture, or the text that says there is none.
            EXPECT_EQ(page->GetDlgItem(CICCProfileMakePage::IDC_CHART_PICTURE)->isVisible() ||
                          page->GetDlgItem(CICCProfileMakePage::IDC_CHART_TEXT)->isVisible(),
                      c.kind != WizardKind::IccMonitor);
            // The adjustment button is offered for this kind alone, so its place is checked only
            // here: it has to share a row with the lower import button.
            if (c.kind == WizardKind::IccCmyk) {
                EXPECT_EQ(adjustment->geometry().top(),
                          page->GetDlgItem(CICCProfileMakePage::IDC_IMPORT_LOWER)->geometry().top());
            }
            ASSERT_TRUE(ClickAndWaitForProgram(page, CICCProfileCtrlPage::IDC_CREATION));
            EXPECT_EQ(ProgramArguments(), MakeArguments(c.mode, Layout(c.chart), c.colorSpace));
            EXPECT_EQ(page->GetDataEntry()->GetBufferData(), made);
            EXPECT_TRUE(page->GetDataEntry()->IsComplete());
            EXPECT_EQ(page->GetCompleted(), 1);
            // Either button will do: whether a finished step offers Finish or Next is left open
            // here, as long as the wizard can go on.
            EXPECT_TRUE(wizardtest::ButtonState(*m_sheet).finish || wizardtest::ButtonState(*m_sheet).next);
            EXPECT_EQ(adjustment->isEnabled(), true);
        });
        EXPECT_EQ(m_messages, QStringList{platform::LoadString(4037)});
        // The next pass calls UseIccCreation, which deletes the current entry, before MakePage
        // would drop the old sheet. Dropping it here keeps a page from outliving the entry its
        // controller was given.
        DropSheet();
    }
}

// Only a profile written by this run, after an exit code of 0, is taken; a run that failed says
// so, with the program's own reason.
TEST_F(ICCProfileMakePageTest, AFailedOrSilentRunLeavesTheStepAsItWas)
{
    UseIccCreation();
    auto* page = MakePage<CICCProfileMakePageICC>("CICCProfileMakePageICC", 1051, WizardKind::IccCmyk);
    ASSERT_NE(page, nullptr);
    const QString made = Source(QStringLiteral("made.icc"), CmykProfile());
    // The program's file name replaces %1 here, and the cases append the exit code and a full
    // stop. With code 2 and no reason the text ends in "exit code 2."; with a reason, a blank line
    // and the reason follow. The script's echo adds a line end that the expected message does not
    // have.
    const QString failed =
        QStringLiteral("The ICC profile has not been made.\nThe program %1 ended with exit code ")
            .arg(QFileInfo(Program()).fileName());
    // The first two cases do leave a good profile at /g, so the exit code alone must stop it from
    // being taken. The other three exit with 0 and differ in what they leave: nothing, a Lab
    // profile, or bytes that are no profile.
    const struct
    {
        QString source;
        int exitCode;
        QByteArray reason;
        QString message; // empty: none
    } cases[] = {
        {made, 1, "maker: the profiler failed", failed + QStringLiteral("1.\n\nmaker: the profiler failed")},
        {made, 2, QByteArray(), failed + QStringLiteral("2.")},
        // An earlier run's profile is still in the work folder; this run writes nothing.
        {QString(), 0, QByteArray(), platform::LoadString(5011)},
        {Source(QStringLiteral("lab.icc"), LabProfile()), 0, QByteArray(), platform::LoadString(5013)},
        {Source(QStringLiteral("text.icc"), "no profile"), 0, QByteArray(), platform::LoadString(5011)},
    };
    // The five runs share one page and one sheet, so each case also shows that the failure before
    // it left the page usable.
    Run([&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.exitCode);
            // The leftover is a valid CMYK profile, so a page that merely looked for a readable
            // file at the path would complete the step. Its 25-point grid differs from the 17
            // points of the profile the script copies.
            ASSERT_TRUE(profile::test::WriteBytes(Created(), CmykProfile(25)));
            WriteProgram(c.source, c.exitCode, c.reason);
            m_messages.clear();
            ASSERT_TRUE(ClickAndWaitForProgram(page, CICCProfileCtrlPage::IDC_CREATION));
            // The record was removed by WriteProgram, so finding one proves that the program was
            // started in this case and that the step did not simply refuse the click.
            EXPECT_NE(ProgramArguments().value(0), QStringLiteral("<not run>"));
            EXPECT_FALSE(page->GetDataEntry()->IsComplete());
            EXPECT_EQ(page->GetCompleted(), 0);
            EXPECT_EQ(m_messages, c.message.isEmpty() ? QStringList() : QStringList{c.message});
            EXPECT_TRUE(m_sheet->isVisible() && m_sheet->isEnabled());
            EXPECT_TRUE(page->GetDlgItem(CICCProfileCtrlPage::IDC_CREATION)->isEnabled())
                << "it may be tried again";
        }
    });
    EXPECT_EQ(m_ctrl.GetEntry()->IsComplete(), false) << "the owner's entry is untouched";
}

// The ICC step of a device profile: an imported profile completes it; the replacement
// information shows only what it uses.
TEST_F(ICCProfileMakePageTest, DeviceProfileStepImportsAndShowsItsControlsByKind)
{
    UseDeviceProfile();
    // BuildV3Profile supplies the ICC entry here. Marking it incomplete makes the step start
    // unfinished, which the disabled buttons below depend on.
    m_ctrl.GetEntry()->SetComplete(false);
    auto* page = MakePage<CICCProfileMakePageKT>("CICCProfileMakePageKT", 1051, WizardKind::Creation);
    ASSERT_NE(page, nullptr);
    const QString imported = Source(QStringLiteral("Imported.icc"), profile::test::MakeIccProfile());
    Run([&] {
        for (unsigned id : {1037u, 1025u, 1237u, 1026u, 1211u, 1027u})
            EXPECT_TRUE(page->GetDlgItem(id)->isVisible()) << id;
        EXPECT_FALSE(page->GetDlgItem(CICCProfileMakePage::IDC_IMPORT_LOWER)->isVisible());
        EXPECT_FALSE(page->GetDlgItem(CWizardPage::IDC_TEST_PRINT)->isEnabled());
        EXPECT_FALSE(page->GetDlgItem(CICCProfileCtrlPage::IDC_ADJUSTMENT)->isEnabled());
        EXPECT_FALSE(wizardtest::ButtonState(*m_sheet).next || wizardtest::ButtonState(*m_sheet).finish);
        SaveGalleryPicture(m_sheet.get(), QStringLiteral("CICCProfileMakePageKT"),
                           QStringLiteral("Device-profile creation: the ICC profile step"));
        // The answer is set up before the click, so it is already waiting when the import button
        // opens the file dialog.
        wizardtest::AnswerFileDialog(imported);
        QTest::mouseClick(page->GetDlgItem(CWizardPage::IDC_IMPORT), Qt::LeftButton);
        Pump();
        EXPECT_EQ(page->GetCompleted(), 1);
        EXPECT_TRUE(page->GetDataEntry()->IsComplete());
        EXPECT_TRUE(page->GetDlgItem(CWizardPage::IDC_TEST_PRINT)->isEnabled());
        EXPECT_TRUE(page->GetDlgItem(CICCProfileCtrlPage::IDC_ADJUSTMENT)->isEnabled());
        // A test print goes through the intermediate profile of the V3 profile.
        QTest::mouseClick(page->GetDlgItem(CWizardPage::IDC_TEST_PRINT), Qt::LeftButton);
        Pump();
        // Stops the script when nothing was printed, since the next line indexes the first
        // element.
        ASSERT_EQ(m_services.printer.testImages.size(), 1u);
        EXPECT_EQ(m_services.printer.testImages[0], WorkPath(CAppParamSingleton::PATH_FILE_INTERMEDIATE_ICC));
    });
    // The second half needs the opposite start: with the entry marked complete, the information
    // page must count as completed without an import or a run.
    m_ctrl.GetEntry()->SetComplete(true);
    // MakePage drops the former sheet together with its pages, so the pointer to the first page is
    // dangling from here on.
    auto* info = MakePage<CICCProfileMakePageKT>("CICCProfileMakePageKT", 7107, WizardKind::ReplacementInfo);
    ASSERT_NE(info, nullptr);
    Run([&] {
        for (unsigned id : {1211u, 1237u, 1027u, 1191u, 1026u})
            EXPECT_FALSE(info->GetDlgItem(id)->isVisible()) << id;
        for (unsigned id : {1037u, 1025u, 1210u})
            EXPECT_TRUE(info->GetDlgItem(id)->isVisible()) << id;
        EXPECT_EQ(info->GetCompleted(), 1) << "the entry holds a complete profile";
    });
}

// Made for the replacement information, the profile is stored as an entry of type 18.
TEST_F(ICCProfileMakePageTest, ReplacementInformationKeepsItsEntryType)
{
    UseDeviceProfile();
    // The entry type follows from the kind passed here; the click and the script are the same as
    // for the other kinds.
    auto* page = MakePage<CICCProfileMakePageKT>("CICCProfileMakePageKT", 7107, WizardKind::ReplacementInfo);
    ASSERT_NE(page, nullptr);
    const QByteArray made = CmykProfile();
    WriteProgram(Source(QStringLiteral("made.icc"), made), 0);
    Run([&] {
        ASSERT_TRUE(ClickAndWaitForProgram(page, CICCProfileCtrlPage::IDC_CREATION));
        EXPECT_EQ(page->GetDataEntry()->GetUsedType(), 18);
        EXPECT_EQ(page->GetDataEntry()->GetBufferData(), made);
    });
    // The record file outlives the sheet, so it can be read after Run. Just the mode is compared:
    // 1, the same as for the CMYK creation.
    EXPECT_EQ(ProgramArguments().mid(0, 2), (QStringList{QStringLiteral("/cm"), QStringLiteral("1")}));
}

// "Chart Print...": which page files are printed, and how.
TEST_F(ICCProfileMakePageTest, ChartPrintTakesThePageFilesByModelAndInkSet)
{
    UseDeviceProfile();
    auto* page = MakePage<CICCProfileMakePageKT>("CICCProfileMakePageKT", 1051, WizardKind::Creation);
    ASSERT_NE(page, nullptr);
    const QString layout = Layout(page->GetChartNumber());
    ASSERT_FALSE(layout.isEmpty());
    // Page files lie beside the layout and carry a three-digit number: for base "dir/Chart.txt",
    // page 1 and ".tif" give "dir/Chart_001.tif". Only the last suffix of the base is dropped.
    const auto pageFile = [&](const QString& base, int n, const char* ext) {
        return QFileInfo(base).path() + QStringLiteral("/") + QFileInfo(base).completeBaseName() +
               QStringLiteral("_%1").arg(n, 3, 10, QLatin1Char('0')) + QLatin1String(ext);
    };
    // The installation's own pages of the chart are not there.
    const CChartFileData* chart =
        CChartFileDataSingleton::GetInstance()->GetChartFileData(page->GetChartNumber(), 0);
    ASSERT_NE(chart, nullptr);
    // Result ignored on purpose: removing a page that does not exist fails, and that is the state
    // wanted.
    for (int n = 1; n <= chart->m_nPages; ++n)
        QFile::remove(pageFile(layout, n, ".tif"));
    Run([&] {
        // No page file of the chart: nothing printed.
        m_messages.clear();
        QTest::mouseClick(page->GetDlgItem(CWizardPage::IDC_CHART_PRINT), Qt::LeftButton);
        Pump();
        EXPECT_EQ(m_messages, QStringList{platform::LoadString(5012)});
        EXPECT_TRUE(m_services.printer.charts.empty());
        EXPECT_TRUE(m_sheet->isVisible());
        // The page files there are, printed at once.
        ASSERT_TRUE(profile::test::WriteBytes(pageFile(layout, 1, ".tif"), "tif"));
        // Drops the message of the refused print, so the empty list expected below speaks for the
        // second click alone.
        m_messages.clear();
        QTest::mouseClick(page->GetDlgItem(CWizardPage::IDC_CHART_PRINT), Qt::LeftButton);
        Pump();
        EXPECT_EQ(m_messages, QStringList());
        ASSERT_EQ(m_services.printer.charts.size(), 1u);
        // Page 1 is the sole file on disk, and it is printed without a complaint about other
        // pages.
        EXPECT_EQ(m_services.printer.charts[0].files, QStringList{pageFile(layout, 1, ".tif")});
        EXPECT_EQ(m_services.printer.charts[0].imagePath,
                  WorkPath(CAppParamSingleton::PATH_FILE_INTERMEDIATE_ICC));
    });
}

// Covers the model flag that changes both the chart and the way of printing: the page dialog comes
// back after a print and ends when it is closed without a choice.
TEST_F(ICCProfileMakePageTest, AModelThatPrintsAnyChartAsksForEachPageUntilClosed)
{
    // VM1601001 prints chart 7 whatever the step's chart.
    QByteArray table = m_install.ReadFile(QStringLiteral("Parameter/ModelData.ini"));
    // The match includes the CR LF line end, so the flag lands on a line of its own directly under
    // this model's code. It is written before UseDeviceProfile, so profile and page are built with
    // it in place.
    table.replace("Code=VM1601001\r\n", "Code=VM1601001\r\nChartAnyType=1\r\n");
    m_install.WriteFile(QStringLiteral("Parameter/ModelData.ini"), table);
    UseDeviceProfile();
    auto* page = MakePage<CICCProfileMakePageKT>("CICCProfileMakePageKT", 1051, WizardKind::Creation);
    ASSERT_NE(page, nullptr);
    const QString layout = Layout(7);
    const CChartFileData* chart = CChartFileDataSingleton::GetInstance()->GetChartFileData(7, 0);
    // The script clicks the button of the second page, so a chart of a single page could not
    // serve.
    ASSERT_TRUE(chart && chart->m_nPages >= 2);
    QStringList files;
    for (int n = 1; n <= chart->m_nPages; ++n) {
        files << QFileInfo(layout).path() + QStringLiteral("/") + QFileInfo(layout).completeBaseName() +
                     QStringLiteral("_%1.tif").arg(n, 3, 10, QLatin1Char('0'));
        ASSERT_TRUE(profile::test::WriteBytes(files.last(), "tif"));
    }
    Run([&] {
        // The second page, then the first, then Close.
        ClickInNextDialog<CSelectPrintPageDlg>(
            CSelectPrintPageDlg::IDC_FIRST_PAGE + 1, [&](CSelectPrintPageDlg*) {
                // An answer serves one dialog, so the following one is set up inside the check,
                // which runs before the button of the current dialog is clicked. Id 0 matches no
                // button, so the last dialog is closed without a choice.
                ClickInNextDialog<CSelectPrintPageDlg>(
                    CSelectPrintPageDlg::IDC_FIRST_PAGE,
                    [&](CSelectPrintPageDlg*) { ClickInNextDialog<CSelectPrintPageDlg>(0); });
            });
        QTest::mouseClick(page->GetDlgItem(CWizardPage::IDC_CHART_PRINT), Qt::LeftButton);
        Pump();
    });
    // Two jobs, in the order of the clicks and not of the pages: the first holds files[1], the
    // second files[0].
    ASSERT_EQ(m_services.printer.charts.size(), 2u);
    EXPECT_EQ(m_services.printer.charts[0].files, QStringList{files[1]});
    EXPECT_EQ(m_services.printer.charts[1].files, QStringList{files[0]});
    EXPECT_EQ(m_profile.GetChartFlag(), chart->m_nFlag);
    EXPECT_EQ(m_messages, QStringList());
}

} // namespace
} // namespace iccui::test
