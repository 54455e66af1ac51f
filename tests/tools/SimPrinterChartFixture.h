#pragma once
// Charts of the demo installation printed through the engine library to the simulated printer,
// which appends what it receives to the chart file the simulated instrument reads.

#include "ProgramsFixture.h"
#include "RipJobFixture.h"

#include "ktxrip/RipExports.h"
#include "printing/rip/KTXRipDllCtrl.h"
#include "support/SimPrinter.h"
#include "tools/instruments/InstrumentLayout.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <memory>

namespace instruments::test {

class SimPrinterChartTest : public rip::test::RipJobTest, protected CProgramsHelper
{
protected:
    SimPrinterChartTest() : CProgramsHelper(m_install) {}

    void SetUp() override
    {
        RipJobTest::SetUp();
        Prepare();
        m_printer = std::make_unique<velmora::test::SimPrinter>(
            QStringList{QStringLiteral("-discovery:127.255.255.255:0"), QStringLiteral("-status:127.0.0.2:0"),
                        QStringLiteral("-print:127.0.0.2:0"), QStringLiteral("-print-file:") + ChartFile(),
                        QStringLiteral("-model:VJ-1638")});
        ASSERT_TRUE(m_printer->Ready());
        m_install.SetMachineDword(rip::test::kEngineKey, QString::fromLatin1(ktxrip::kValuePrintPort),
                                  m_printer->PrintPort());
    }
    void TearDown() override
    {
        m_printer.reset();
        RipJobTest::TearDown();
    }

    // Prints the demo chart's pages with the profile to the simulated printer, over its print
    // port, as the chart print job's worker does, and waits until the printer has them all.
    void PrintChart(const QString& chart, const QString& profile)
    {
        CInstrumentLayout layout;
        QString error;
        ASSERT_TRUE(layout.Load(DemoLayout(chart), error));
        QStringList pages;
        for (int p = 1; p <= layout.PageCount(); ++p)
            pages << DemoChartPage(chart, p);
        const qint64 before = QFileInfo(ChartFile()).size();
        CPrintCondition print;
        print.m_bNoPort = false;
        print.m_port.m_nPortKind = CPrinterPortInfo::PORT_ETHER;
        print.m_port.SetPlotPath("127.0.0.2");
        print.m_nLabelSize = 0;
        print.m_bMirror = true; // the page as it is
        print.m_nBitDepth = 8;
        m_profilePath = profile;
        CKTXRipDllCtrl bridge;
        Run(bridge, print, pages);
        ASSERT_EQ(m_messages, QStringList());
        // The printer appends each connection's bytes: wait until every page has come.
        const auto printed = [&] { return ReadAll(ChartFile()).mid(before).count("EOPG"); };
        QElapsedTimer clock;
        clock.start();
        while (printed() < pages.size() && clock.elapsed() < 60000)
            QThread::msleep(20);
        ASSERT_EQ(printed(), pages.size());
    }

    std::unique_ptr<velmora::test::SimPrinter> m_printer;
};

} // namespace instruments::test
