// A chart of several pages printed to the file port one page per job, as the ICC pages print it
// when the operator picks the pages one by one, into the chart file of the demo installation,
// and measured by the simulated instrument as a whole chart.

#include "ProgramsFixture.h"
#include "RipJobFixture.h"

#include "printing/rip/KTXRipDllCtrl.h"
#include "tools/instruments/InstrumentLayout.h"

namespace instruments::test {
namespace {

class FilePortChartTest : public rip::test::RipJobTest, protected CProgramsHelper
{
protected:
    FilePortChartTest() : CProgramsHelper(m_install) {}

    void SetUp() override
    {
        RipJobTest::SetUp();
        Prepare();
    }

    // Each page of the demo chart in a job of its own, to the file port with the chart file as
    // its spool file, as the operator names it in the spool file dialog every time.
    void PrintPageByPage(const QString& chart)
    {
        CInstrumentLayout layout;
        QString error;
        ASSERT_TRUE(layout.Load(DemoLayout(chart), error));
        ASSERT_GT(layout.PageCount(), 1) << "a chart of one page shows nothing here";
        for (int p = 1; p <= layout.PageCount(); ++p) {
            CPrintCondition print;
            FilePrint(print);
            print.m_port.SetListAEntry(0, ChartFile());
            CKTXRipDllCtrl bridge;
            Run(bridge, print, {DemoChartPage(chart, p)});
            ASSERT_EQ(m_messages, QStringList()) << "page " << p;
        }
    }
};

TEST_F(FilePortChartTest, AChartPrintedPageByPageToTheFilePortIsMeasuredWhole)
{
    ASSERT_NO_FATAL_FAILURE(PrintPageByPage(QStringLiteral("Icc4A")));
    EXPECT_EQ(ReadAll(ChartFile()).count("EOPG"), 2) << "both pages in the spool file";

    const Result run = RunProgram(Path(CAppParamSingleton::PATH_FILE_PS_EXE_CREATE), MeasureParameters());
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(ReadLab(Result39()).size(), ReferenceOf(QStringLiteral("Icc4A")).values.size());
    EXPECT_EQ(ReadLab(Result39()).size(), 918u);
}

} // namespace
} // namespace instruments::test
