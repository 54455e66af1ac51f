// The label data of a print: the profile's label lines for the print condition, with the output
// target as the print settings list it, and the report heading of the ink estimate.

#include "printing/rip/RipFixture.h"

#include "platform/StringTable.h"
#include "printing/condition/PrintCondition.h"

#include <QBuffer>

namespace rip::test {
namespace {

class PrintLabelDataTest : public RipTest
{
protected:
    void SetUp() override
    {
        RipTest::SetUp();
        ASSERT_TRUE(NewProfile(m_profile, kModelV3, QStringLiteral("0040200101"), 720));
        m_profile.SetFilePath(m_install.Path(QStringLiteral("Job/label.icc")));
    }
    static QString Target(const QString& value)
    {
        return platform::LoadString(1124) + QStringLiteral(":[") + value + u']';
    }

    CProfileCtrl m_profile;
};

TEST_F(PrintLabelDataTest, LabelLinesNameTheOutputTarget)
{
    CPrinterPortInfo printer;
    printer.m_nPortKind = CPrinterPortInfo::PORT_ETHER;
    printer.SetModelName("VJ-1638");
    printer.SetPrinterName(QStringLiteral("Studio A"));
    CPrinterPortInfo file;
    file.m_nPortKind = CPrinterPortInfo::PORT_FILE;
    const struct
    {
        const CPrinterPortInfo* port;
        QString target;
    } cases[] = {{&printer, Target(QStringLiteral("VJ-1638(Studio A)"))},
                 {&file, Target(QStringLiteral("File"))}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        CPrintCondition print;
        print.m_port = *c.port;
        print.m_bChartPrint = true;
        ASSERT_TRUE(print.BuildLabelData(&m_profile));
        ASSERT_NE(print.m_pLabelData, nullptr);
        const QString lines = print.m_pLabelData->GetLines().join(u'\n');
        EXPECT_TRUE(lines.contains(c.target)) << lines.toStdString();
        // The report heading lists the same description.
        QBuffer report;
        ASSERT_TRUE(report.open(QIODevice::WriteOnly));
        ASSERT_TRUE(print.m_pLabelData->WriteReport(&report));
        EXPECT_TRUE(report.data().contains(platform::LoadString(2406).toUtf8() + ':')); // "Printer:"
    }
}

// A new label replaces the old one; a profile file the print names that cannot be read gives
// a label of no lines, so nothing is printed beside the page.
TEST_F(PrintLabelDataTest, AProfileThatCannotBeReadGivesNoLines)
{
    CPrintCondition print;
    ASSERT_TRUE(print.BuildLabelData(&m_profile));
    const auto first = print.m_pLabelData;
    print.SetProfilePath(m_install.Path(QStringLiteral("Job/missing.icc")));
    EXPECT_FALSE(print.BuildLabelData(&m_profile));
    ASSERT_NE(print.m_pLabelData, nullptr);
    EXPECT_NE(print.m_pLabelData, first);
    EXPECT_EQ(print.m_pLabelData->GetLines(), QStringList());
}

} // namespace
} // namespace rip::test
