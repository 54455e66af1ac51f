// The channel palette of a combined chart sheet: fixed first entries, then the ink values of the
// page's patches from the chart's reference data in the order the layout walks them, with the
// layout of a rotated print read from the file of its rotation.

#include "foundation/settings/TWRException.h"
#include "ktxrip/RipJobSettings.h"
#include "printing/charts/ChartFileDataSingleton.h"
#include "printing/condition/PrintCondition.h"
#include "printing/rip/KTXRipDllCtrl.h"
#include "support/TempInstallation.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using imaging::ChannelEntry;

// Chart 16: three pages; page 1 holds patches 1 to 40, 21 to a row.
constexpr int kChart = 16;

ChannelEntry Entry(std::initializer_list<int> bytes)
{
    ChannelEntry e{};
    int i = 0;
    for (int b : bytes)
        e[std::size_t(i++)] = std::uint8_t(b);
    return e;
}

class CombinedSheetTest : public InstallationTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_install.IsValid());
        // Reference data: patch n has cyan n %, magenta 0.5 %, yellow 100 %, black 12.3 % (the
        // reference reader gives the file's values times 10).
        QByteArray text = "IT8.7/2\r\nORIGINATOR\t\"Demo\"\r\nDESCRIPTOR\t\"Reference\"\r\nCREATED\t\"12/01/2026\"\r\n"
                          "NUMBER_OF_FIELDS\t5\r\nBEGIN_DATA_FORMAT\r\n"
                          "SAMPLE_ID\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K\r\nEND_DATA_FORMAT\r\n"
                          "NUMBER_OF_SETS\t60\r\nBEGIN_DATA\r\n";
        for (int n = 0; n < 60; ++n)
            text += QByteArray::number(n + 1) + '\t' + QByteArray::number(n / 10.0) + "\t0.05\t10\t1.23\r\n";
        text += "END_DATA\r\n";
        m_install.WriteFile(QStringLiteral("Job/ref.txt"), text);
        m_print.m_nLayoutChart = kChart;
        m_print.m_strLayoutFile = m_install.Path(QStringLiteral("Job/ref.txt"));
        m_bridge.SetPrintCondition(&m_print);
        m_bridge.GetRecord().SetInt(ktxrip::rjs::kEnginePlaneCount, 5);
        m_bridge.GetRecord().SetInt(ktxrip::rjs::kEngineNonColorPlanes, 1); // four colours: CMYK
        ASSERT_TRUE(m_image.Create(8, 8, 8));
    }
    ~CombinedSheetTest() override { CChartFileDataSingleton::DeleteInstance(); }

    // The palette of the page; a failure is reported with its text.
    void Palette(imaging::CRasterImage& image, int page)
    {
        try {
            m_bridge.SetChartPalette(image, page);
        } catch (const CTWRException& e) {
            QString text;
            e.GetErrorMessage(text, CTWRException::kReportBufferChars);
            ADD_FAILURE() << text.toStdString();
        }
    }
    // The entries of the patches; patch numbers index the reference data from 0.
    static ChannelEntry Patch(int patch) { return Entry({int(patch * 2.55 + 0.5), 1, 255, 31}); }

    CPrintCondition m_print;
    CKTXRipDllCtrl m_bridge;
    imaging::CRasterImage m_image;
};

TEST_F(CombinedSheetTest, PaletteOfAnUnrotatedPageFollowsTheChartsLayout)
{
    Palette(m_image, 0);
    const auto& palette = m_image.GetChannelPalette();
    ASSERT_EQ(palette.size(), 256u);
    EXPECT_EQ(palette[0], Entry({0, 0, 0, 255}));
    EXPECT_EQ(palette[1], Entry({}));
    EXPECT_EQ(palette[2], Entry({0, 255, 255, 13}));
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(palette[std::size_t(3 + i)], Patch(1 + i)) << i;
    for (std::size_t i = 43; i < 256; ++i)
        EXPECT_EQ(palette[i], Entry({})) << i;
}

// Rotation 90 with the mirror option reads the layout of rotation 270.
TEST_F(CombinedSheetTest, RotatedPageReadsTheLayoutOfItsRotation)
{
    m_install.WriteFile(QStringLiteral("Job/ref270.dat"), "[Chart.001]\r\nPages=1\r\nDivInf_001=1|10|5|0|23\r\n");
    m_install.WriteFile(QStringLiteral("Job/ref90.dat"), "[Chart.001]\r\nPages=1\r\nDivInf_001=30|0|2|0|31\r\n");
    m_print.m_nRotation = 90;
    m_print.m_bMirror = true;
    Palette(m_image, 0);
    const auto& palette = m_image.GetChannelPalette();
    ASSERT_EQ(palette.size(), 256u);
    const int walked[] = {1, 2, 3, 4, 5, 16, 17, 18, 19, 20};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(palette[std::size_t(3 + i)], Patch(walked[i])) << i;
    EXPECT_EQ(palette[13], Entry({}));

    // Without the mirror option rotation 90 stays 90.
    m_print.m_bMirror = false;
    imaging::CRasterImage other;
    ASSERT_TRUE(other.Create(8, 8, 8));
    Palette(other, 0);
    EXPECT_EQ(other.GetChannelPalette()[3], Patch(30));
    EXPECT_EQ(other.GetChannelPalette()[4], Patch(31));
    EXPECT_EQ(other.GetChannelPalette()[5], Entry({}));
}

} // namespace
