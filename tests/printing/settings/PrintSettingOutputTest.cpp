// Output of the print settings without widgets: the fit of the image on the medium, the
// driver and firmware checks, what goes into the print condition from the rows or the
// profile, calculation mode, and the priority check with its pass ratio.

#include "SettingsTestSupport.h"

#include "platform/MessageBox.h"
#include "printing/ports/PrinterStatus.h"
#include "printing/settings/PrintSettingOutput.h"

using namespace velmora::test;
using Rules = CPrintSettingRules;
using Output = CPrintSettingOutput;

namespace {

// Fixture that replaces the output services with lambdas. They record the questions and opened
// pages and hand back m_answer and m_driver, so a test steers a run by setting these members
// before it and reads the records afterwards.
class PrintSettingOutputTest : public PrintSettingsTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines below already use m_pPrint.
        PrintSettingsTest::SetUp();
        m_asked.clear();
        m_opened.clear();
        m_services.message = [this](unsigned id, unsigned style) {
            m_asked.push_back(id);
            m_styles.push_back(style);
            return m_answer;
        };
        // The lambda reads m_driver when it is called, so a test can change the version between
        // runs without installing the service again.
        m_services.driverVersion = [this] { return m_driver; };
        m_services.openUrl = [this](const QUrl& url) { m_opened << url.toString(); };
        // A null status stands for a printer that reports nothing about its slots, so no test
        // needs a device.
        m_services.slotStatus = [](int) { return std::unique_ptr<CPrinterStatus>(); };
        m_pPrint->m_dScale = -1; // what Output stores is told apart from what it leaves
    }

    // An Ethernet printer chosen as the target.
    void ChoosePrinter(Rules& rules, const QByteArray& firmware = "1.20")
    {
        CPrinterPortInfo printer;
        printer.m_nPortKind = CPrinterPortInfo::PORT_ETHER;
        printer.SetStatusPath("10.0.0.5");
        printer.SetModelName("UV-300");
        printer.SetFirmwareVersion(firmware);
        // With this one printer in the list, entry 0 of the output target is the printer and entry
        // 1 the file port, which the driver test relies on. Call this after MakeRules, as it
        // changes existing rules.
        rules.SetPrinters({printer});
    }

    // All runs of a test write to the same print condition. What an earlier run stored is still
    // there in the next one, so a test that checks for storing must first put a marker such as -1
    // back.
    Output::Result Run(Rules& rules) { return Output::Output(rules, *m_pPrint, m_services); }

    tagOutputServices m_services;
    // Message ids in the order they were asked; an empty list means that the run raised no
    // question.
    std::vector<unsigned> m_asked;
    std::vector<unsigned> m_styles;
    QStringList m_opened;
    int m_answer = platform::IDYES;
    // At this default a run against a printer stops at the driver question. Tests that need a
    // printer to get further must raise it.
    quint32 m_driver = 0;
};

TEST_F(PrintSettingOutputTest, FitCheckHasThreeOutcomes)
{
    struct Case
    {
        double width, length, scan, feed, outWidth, outHeight;
        Output::Fit fit;
    };
    // Each limit still belongs to the milder outcome. Across the medium, 950 + 250 = 1200 is
    // inside and 951 + 250 = 1201 sticks out. A start at 1200 only touches the far edge and counts
    // as partly outside, while 1201 is wholly outside. Along the feed, 600 + 500 = 1100 passes the
    // length of 1050, and a start at 1051 lies beyond it.
    const Case cases[] = {
        {1200, 50000, 0, 0, 250, 500, Output::FIT_INSIDE},
        {1200, 50000, 950, 0, 250, 500, Output::FIT_INSIDE}, // edge to edge
        {1200, 50000, 951, 0, 250, 500, Output::FIT_PARTLY_OUTSIDE},
        {1200, 1050, 0, 600, 250, 500, Output::FIT_PARTLY_OUTSIDE},
        {1200, 1050, 1200, 0, 250, 500, Output::FIT_PARTLY_OUTSIDE},
        {1200, 1050, 1201, 0, 250, 500, Output::FIT_WHOLLY_OUTSIDE},
        {1200, 1050, 0, 1051, 250, 500, Output::FIT_WHOLLY_OUTSIDE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scan << "/" << c.feed);
        EXPECT_EQ(Output::CheckFit(c.width, c.length, c.scan, c.feed, c.outWidth, c.outHeight), c.fit);
    }
}

TEST_F(PrintSettingOutputTest, ImageOnTheMediumAsksOrRefuses)
{
    // 1000 x 500 mm at 50 %, turned by 90 degrees, on 1200 mm x roll: inside, no question.
    auto rules = MakeRules();
    rules->SetNumber(Rules::KEY_SCALE, 50);
    rules->ChooseValue(Rules::KEY_ROTATION, 90);
    EXPECT_EQ(Run(*rules), Output::OUTPUT_DONE);
    EXPECT_TRUE(m_asked.empty());
    EXPECT_DOUBLE_EQ(m_pPrint->m_dScale, 50);
    EXPECT_EQ(m_pPrint->m_nRotation, 90);
    // Scaling gives 500 x 250 and the quarter turn swaps the sides, so the stored size is the one
    // the image takes up on the medium.
    EXPECT_DOUBLE_EQ(m_pPrint->m_dOutWidth, 250);
    EXPECT_DOUBLE_EQ(m_pPrint->m_dOutHeight, 500);

    struct Case
    {
        double scan;
        int answer;
        std::vector<unsigned> asked;
        Output::Result result;
    };
    // The image is 250 wide here. From 1000 it reaches 1250 on a medium of 1200, and the user
    // decides. From 1300 it misses the medium, and the run stays even though the answer is yes.
    const Case cases[] = {
        {1000, platform::IDNO, {Output::IDS_PARTLY_OUTSIDE}, Output::OUTPUT_STAY},
        {1000, platform::IDYES, {Output::IDS_PARTLY_OUTSIDE}, Output::OUTPUT_DONE},
        {1300, platform::IDYES, {Output::IDS_WHOLLY_OUTSIDE}, Output::OUTPUT_STAY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scan);
        m_asked.clear();
        m_answer = c.answer;
        m_pPrint->m_dScale = -1;
        rules->SetNumber(Rules::KEY_POSITION_SCAN, c.scan);
        EXPECT_EQ(Run(*rules), c.result);
        EXPECT_EQ(m_asked, c.asked);
        // The scale must keep its marker exactly when the run stays: a refused run stores nothing,
        // an accepted one does.
        EXPECT_EQ(m_pPrint->m_dScale == -1, c.result == Output::OUTPUT_STAY);
    }
    // The last run, at 1300, was refused, so the offset is still the one from the accepted run
    // before it.
    EXPECT_DOUBLE_EQ(m_pPrint->m_dOffsetScan, 1000);
}

TEST_F(PrintSettingOutputTest, OldDriverOffersTheDownloadAndStays)
{
    auto rules = MakeRules();
    ChoosePrinter(*rules);
    struct Case
    {
        quint32 installed;
        int answer;
        bool japanese;
        QStringList opened;
        Output::Result result;
    };
    // Version 210 is the lowest accepted. Below it the run stays whatever the answer; yes only
    // opens the support page as well, in the language chosen by bJapanese.
    const Case cases[] = {
        {0, platform::IDNO, false, {}, Output::OUTPUT_STAY}, // a missing key reads as 0
        {209, platform::IDYES, false, {"https://www.velmora.example/en/support/driver/"}, Output::OUTPUT_STAY},
        {0, platform::IDYES, true, {"https://www.velmora.example/ja/support/driver/"}, Output::OUTPUT_STAY},
        {210, platform::IDYES, false, {}, Output::OUTPUT_DONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.installed);
        m_asked.clear();
        // The styles are cleared along with the ids because the check below reads the first entry,
        // which must belong to this run.
        m_styles.clear();
        m_opened.clear();
        m_driver = c.installed;
        m_answer = c.answer;
        m_services.bJapanese = c.japanese;
        m_pPrint->m_dScale = -1;
        EXPECT_EQ(Run(*rules), c.result);
        EXPECT_EQ(m_opened, c.opened);
        if (c.result == Output::OUTPUT_STAY) {
            EXPECT_EQ(m_asked, std::vector<unsigned>{Output::IDS_DRIVER_OLD});
            // The second button is the default, so pressing Enter declines and opens no page.
            EXPECT_EQ(m_styles[0], platform::MB_YESNO | platform::MB_ICONQUESTION | platform::MB_DEFBUTTON2);
            EXPECT_DOUBLE_EQ(m_pPrint->m_dScale, -1); // nothing stored
        }
    }
    // The file port needs no driver.
    m_driver = 0;
    m_asked.clear();
    // The driver version is 0 again, which the printer target refused above, so getting through
    // depends on the change of target alone.
    rules->ChooseEntry(Rules::KEY_OUTPUT_TARGET, 1);
    EXPECT_EQ(Run(*rules), Output::OUTPUT_DONE);
    EXPECT_TRUE(m_asked.empty());
}

TEST_F(PrintSettingOutputTest, ValuesComeFromTheRowsOrTheProfile)
{
    UseWhiteInkSet(0xF00F02);
    m_context.bV3 = true;
    // The condition is filled before MakeRules, and the rows are changed afterwards. The checks
    // can then tell a value taken from a row from one that was kept: this slot setting must come
    // out unchanged, while the white density of 80 must give way to the row.
    m_pPrint->m_nSlotSetting = 0xF00000;
    m_pPrint->m_nWhiteDensity = 80;
    auto rules = MakeRules();
    rules->ChooseValue(Rules::KEY_PASS, 16);
    rules->ChooseValue(Rules::KEY_HIGH_SPEED, 0);
    rules->ChooseValue(Rules::KEY_WHITE_METHOD, 2);
    rules->ChooseValue(Rules::KEY_LABEL, 3);
    rules->ChooseValue(Rules::KEY_RGB_PROFILE, 1);
    rules->ChooseValue(Rules::KEY_BIT_DEPTH, 8);
    rules->SetNumber(Rules::KEY_WHITE_DENSITY, 300);
    ASSERT_EQ(Run(*rules), Output::OUTPUT_DONE);
    EXPECT_EQ(m_pPrint->m_nPass, 16);
    EXPECT_EQ(m_pPrint->m_nHighSpeed, 0);
    EXPECT_EQ(m_pPrint->m_nDirection, 0); // the profile's, still offered
    EXPECT_EQ(m_pPrint->m_nOverprint, 2);
    EXPECT_EQ(m_pPrint->m_nHalftone, 30); // a V3 profile: the first of the second set
    EXPECT_EQ(m_pPrint->m_nLabelSize, 3);
    EXPECT_TRUE(m_pPrint->m_bMirror); // white over the colours
    EXPECT_EQ(m_pPrint->m_nLayerOrder, 2);
    // The row counts up to 400 while the condition holds a percentage: 300 * 100 / 400 = 75.
    EXPECT_EQ(m_pPrint->m_nWhiteDensity, 75); // 300 of 400
    EXPECT_EQ(m_pPrint->m_nSlotSetting, 0xF00000);
    int inks[CPrintCondition::kMaxSpecialInks] = {};
    EXPECT_EQ(m_pPrint->GetSpecialInks(inks), 4);
    // The vectors are compared element by element, so the order of the inks matters as well as
    // their number.
    EXPECT_EQ(std::vector<int>(inks, inks + 4), (std::vector<int>{15, 131, 133, 134}));
    // Only the RGB profile was chosen by hand; the CMYK profile below comes from the row's initial
    // choice.
    EXPECT_EQ(m_pPrint->m_strRGBProfile, QStringLiteral("/in/RGB/Demo sRGB i1.icc"));
    EXPECT_EQ(m_pPrint->m_strCMYKProfile, QStringLiteral("/in/CMYK/Demo Coated.icc"));
    EXPECT_EQ(m_pPrint->m_nBitDepth, 8);
    EXPECT_TRUE(m_pPrint->m_bColorMatching);
    EXPECT_TRUE(m_pPrint->m_bColorMatchOn);
    EXPECT_FALSE(m_pPrint->m_bNoPort);
    EXPECT_FALSE(m_pPrint->m_bInkEstimate);
    EXPECT_EQ(m_pPrint->m_port.m_nPortKind, CPrinterPortInfo::PORT_FILE);
    EXPECT_FALSE(m_pPrint->m_bChartPrint);

    // A chart print takes the print settings of the profile; the bit depth falls back to the
    // profile version's; without a white ink set nothing is layered.
    Reset();
    m_context.nFlags = PRINT_CHART;
    m_context.bV3 = true;
    // Both values are preset to 2 so that clearing can be told from leaving alone: after the run
    // the layer order must be 0 and the label size still 2.
    m_pPrint->m_nLayerOrder = 2;
    m_pPrint->m_nLabelSize = 2;
    rules = MakeRules();
    ASSERT_EQ(Run(*rules), Output::OUTPUT_DONE);
    // Pass 8 and high speed 1 differ from the 16 and 0 chosen in the first half, so they cannot be
    // left over from those rows.
    EXPECT_EQ(m_pPrint->m_nPass, 8);
    EXPECT_EQ(m_pPrint->m_nHighSpeed, 1);
    EXPECT_EQ(m_pPrint->m_nOverprint, 2);
    EXPECT_EQ(m_pPrint->m_nLabelSize, 2);
    EXPECT_EQ(m_pPrint->m_nLayerOrder, 0);
    EXPECT_EQ(m_pPrint->m_nBitDepth, 16);
    EXPECT_FALSE(m_pPrint->m_bColorMatching);
    EXPECT_TRUE(m_pPrint->m_bChartPrint);
    // Only the profile version changes here, and the rules are built anew for it. The bit depth
    // drops from 16 to 8.
    m_context.bV3 = false;
    ASSERT_EQ(Output::Output(*MakeRules(), *m_pPrint, m_services), Output::OUTPUT_DONE);
    EXPECT_EQ(m_pPrint->m_nBitDepth, 8);
}

TEST_F(PrintSettingOutputTest, CalculationModeSkipsThePrinterChecks)
{
    m_context.nFlags = PRINT_SINGLE_IMAGE | PRINT_DEFAULT_ROUTE;
    m_context.nMode = 1;
    // The set-up would fail the normal checks: an Ethernet port with driver version 0, and an
    // image of 2500 on a medium of 100 x 100. A run that asks nothing has therefore skipped them.
    m_pPrint->m_port.m_nPortKind = CPrinterPortInfo::PORT_ETHER;
    m_pPrint->m_port.SetStatusPath("10.0.0.9");
    m_pPrint->m_dImageWidth = 2500; // far wider than the medium
    // The job option is off, so the estimate expected below can only come from calculation mode.
    m_services.bInkCalc = false;
    auto rules = MakeRules();
    rules->SetMedium(100, 100);
    ASSERT_EQ(Run(*rules), Output::OUTPUT_DONE);
    EXPECT_TRUE(m_asked.empty());
    EXPECT_TRUE(m_pPrint->m_bInkEstimate);
    EXPECT_TRUE(m_pPrint->m_bNoPort);
    // The run marks the print as having no port but leaves the port data already in the condition
    // untouched.
    EXPECT_EQ(m_pPrint->m_port.GetStatusPath(), "10.0.0.9");
    EXPECT_EQ(m_pPrint->m_nSlotCount, 0);

    // Outside it, the job option asks for the estimate of colour-matched prints.
    Reset();
    m_services.bInkCalc = true;
    ASSERT_EQ(Output::Output(*MakeRules(), *m_pPrint, m_services), Output::OUTPUT_DONE);
    EXPECT_TRUE(m_pPrint->m_bInkEstimate);
    EXPECT_FALSE(m_pPrint->m_bNoPort);
}

TEST_F(PrintSettingOutputTest, SpeedPriorityNeedsFirmwareAndMayDivideThePass)
{
    UseWhiteInkSet(0x800F02);
    m_pPrint->m_nLayerOrder = 1;
    m_pPrint->m_nPriority = 0;
    m_pInkSet->m_mapInkShiftGroup.insert(7, 1);
    struct Case
    {
        const char* what;
        QByteArray firmware;
        int feed;
        int pass;
        std::vector<unsigned> asked;
        Output::Result result;
    };
    // Firmware equal to the required 1.20 passes, and an older one ends the run. The divided pass
    // is only a question: with the default answer of yes the run goes on. It comes up at a feed of
    // 1440 with 4 passes, but not at 720 with 8 or 180 with 4.
    const Case cases[] = {
        {"older firmware", "1.10", 720, 8, {Output::IDS_FIRMWARE_OLD}, Output::OUTPUT_STAY},
        {"firmware as required", "1.20", 720, 8, {}, Output::OUTPUT_DONE},
        {"newer firmware", "2.0", 720, 8, {}, Output::OUTPUT_DONE},
        {"one pass per head step", "1.20", 1440, 4, {Output::IDS_PASS_DIVIDED}, Output::OUTPUT_DONE},
        {"a feed finer than the head", "1.20", 180, 4, {}, Output::OUTPUT_DONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_asked.clear();
        // Well above the required 210, so the driver question cannot come before the checks tested
        // here.
        m_driver = 999;
        // The resolution is set before MakeRules so that each case gets rules built for its own
        // feed.
        m_context.nFeedResolution = c.feed;
        auto rules = MakeRules();
        ChoosePrinter(*rules, c.firmware);
        rules->ChooseValue(Rules::KEY_PASS, c.pass);
        // Confirms that speed priority is in force before the run. The rules are rebuilt from the
        // shared condition for each case, so this also catches an earlier run that changed the
        // priority.
        ASSERT_EQ(rules->GetValue(Rules::KEY_PRIORITY, -1), 0);
        EXPECT_EQ(Run(*rules), c.result);
        EXPECT_EQ(m_asked, c.asked);
    }
    // Quality priority, or no special layer, asks nothing.
    m_asked.clear();
    // Firmware 1.00 is older than the one refused above, so a run without questions shows that the
    // check depends on the priority.
    m_pPrint->m_nPriority = 1;
    auto rules = MakeRules();
    ChoosePrinter(*rules, "1.00");
    EXPECT_EQ(Run(*rules), Output::OUTPUT_DONE);
    EXPECT_TRUE(m_asked.empty());
}

TEST_F(PrintSettingOutputTest, SilverPrintStoresItsRows)
{
    m_context.nFlags = PRINT_SINGLE_IMAGE | PRINT_METALLIC;
    // These two values go in through the condition and must survive the run, while density and
    // quality are set on the rows and must reach the condition.
    m_pPrint->m_nSpecialInkKind = 5;
    m_pPrint->m_nPrintArea = 2;
    auto rules = MakeRules();
    rules->SetNumber(Rules::KEY_SILVER_DENSITY, 60);
    rules->ChooseValue(Rules::KEY_QUALITY, 2);
    ASSERT_EQ(Run(*rules), Output::OUTPUT_DONE);
    EXPECT_EQ(m_pPrint->m_nSpecialInkKind, 5);
    EXPECT_EQ(m_pPrint->m_nPrintArea, 2);
    EXPECT_EQ(m_pPrint->m_nSilverDensity, 60);
    EXPECT_EQ(m_pPrint->m_nQuality, 2);
    int inks[CPrintCondition::kMaxSpecialInks] = {};
    EXPECT_EQ(m_pPrint->GetSilverInks(inks), 1);
    EXPECT_EQ(inks[0], 133);
}

TEST_F(PrintSettingOutputTest, FirmwareVersionsCompareAsNumbers)
{
    // The required version comes first, the installed one second. They compare as decimal numbers:
    // 1.2 equals 1.20, whereas comparing text, or the parts 2 and 20, would call it older. An
    // empty version counts as 0, so it is older than 1.20 but not older than 0.00.
    EXPECT_TRUE(Output::IsFirmwareOlder(QStringLiteral("1.20"), QStringLiteral("1.10")));
    EXPECT_TRUE(Output::IsFirmwareOlder(QStringLiteral("1.20"), QStringLiteral("1.1")));
    EXPECT_FALSE(Output::IsFirmwareOlder(QStringLiteral("1.20"), QStringLiteral("1.2")));
    EXPECT_FALSE(Output::IsFirmwareOlder(QStringLiteral("1.20"), QStringLiteral("10.0")));
    EXPECT_TRUE(Output::IsFirmwareOlder(QStringLiteral("1.20"), QString()));
    EXPECT_FALSE(Output::IsFirmwareOlder(QStringLiteral("0.00"), QString()));
}

} // namespace
