// The pictures the chart steps show of their charts: the chart's own first page, read from its
// page file, or, where the installation holds no page of the chart, a sheet drawn in the manner
// of its kind; never the picture of another chart.

#include "ChartPageFixture.h"

#include "foundation/settings/AppParamSingleton.h"
#include "imaging/RasterImage.h"
#include "printing/charts/ChartFileDataSingleton.h"
#include "printing/charts/ChartPictures.h"
#include "printing/ui/charts/ChartOutPutPageGrayBalance.h"
#include "printing/ui/charts/ChartOutPutPageInkLimit.h"
#include "profile/curves/GrayBalanceCtrl.h"
#include "profile/curves/InkLimitCtrl.h"
#include "profile/curves/LinearizationCtrl.h"
#include "support/Gallery.h"
#include "tintcore/Entries.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTreeWidget>
#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace chartpages::test {
namespace {

using namespace tintcore;
using wizardtest::RunSheet;

// The pixels of a picture by what they show.
struct Colours
{
    int cyan = 0, magenta = 0, yellow = 0, black = 0, red = 0, green = 0, blue = 0;
    int tinted = 0; // any pixel that is not a gray
};

Colours CountColours(const QImage& picture)
{
    Colours n;
    const auto is = [](const QColor& c, int r, int g, int b) {
        return std::abs(c.red() - r) <= 24 && std::abs(c.green() - g) <= 24 && std::abs(c.blue() - b) <= 24;
    };
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            n.cyan += is(c, 0, 255, 255);
            n.magenta += is(c, 255, 0, 255);
            n.yellow += is(c, 255, 255, 0);
            n.black += is(c, 0, 0, 0);
            n.red += is(c, 255, 0, 0);
            n.green += is(c, 0, 255, 0);
            n.blue += is(c, 0, 0, 255);
            n.tinted +=
                std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 8;
        }
    return n;
}

class ChartPicturesTest : public ChartPageTest
{
protected:
    QString Layout(const QString& name) const
    {
        return m_install.Path(QStringLiteral("Layout/SpectroTable/") + name);
    }
    // A 200 x 100 CMYK page: its left half solid in one ink (0 cyan .. 3 black), its right half
    // in another; no chart of the demo looks like it.
    static void WriteTwoInkPage(const QString& path, int leftInk, int rightInk)
    {
        imaging::CRasterImage page;
        ASSERT_TRUE(page.Create(200, 100, 32));
        for (int y = 0; y < page.GetHeight(); ++y)
            for (int x = 0; x < page.GetWidth(); ++x)
                page.GetRow(y)[x * 4 + (x < 100 ? leftInk : rightInk)] = 255;
        ASSERT_TRUE(page.Save(path, imaging::IMAGE_TIFF));
    }
    // That page fitted into a 289 x 173 picture: the left ink left, the right ink right, white
    // above and below.
    static void ExpectTwoInkPicture(const QImage& picture, QColor left, QColor right)
    {
        ASSERT_EQ(picture.size(), QSize(289, 173));
        EXPECT_EQ(picture.pixelColor(70, 86), left);
        EXPECT_EQ(picture.pixelColor(220, 86), right);
        EXPECT_EQ(picture.pixelColor(144, 3), QColor(Qt::white));
        EXPECT_EQ(picture.pixelColor(144, 170), QColor(Qt::white));
    }
    static QImage Picture(const CWizardPage& page)
    {
        const auto* label = qobject_cast<const QLabel*>(page.GetDlgItem(CChartOutPutPage::IDC_PICTURE));
        EXPECT_TRUE(label && label->isVisible());
        return label ? label->pixmap().toImage() : QImage();
    }
};

TEST_F(ChartPicturesTest, AStepShowsTheFirstPageOfItsChartOrADrawingOfItsKind)
{
    // The linearization step: its chart's page file.
    WriteTwoInkPage(Layout(QStringLiteral("Linear4_001.tif")), 0, 2);
    Own<CLinearizationCtrl16>(ENTRY_LINEARIZATION);
    {
        CWizardSheet sheet(SHEET_MODE_MAIN, 1);
        CChartOutPutPage* page = CreationPages(sheet);
        ASSERT_NE(page, nullptr);
        RunSheet(sheet, [&] {
            ExpectTwoInkPicture(Picture(*page), Qt::cyan, Qt::yellow);
            sheet.EndSheet(ID_WIZFINISH);
        });
    }
    // A page that cannot be read, or none: ramps of the four inks, no overprints.
    m_install.WriteFile(QStringLiteral("Layout/SpectroTable/Linear4_001.tif"), "II* not a page");
    for (const bool broken : {true, false}) {
        if (!broken) {
            ASSERT_TRUE(QFile::remove(Layout(QStringLiteral("Linear4_001.tif"))));
        }
        CWizardSheet sheet(SHEET_MODE_MAIN, 1);
        CChartOutPutPage* page = CreationPages(sheet);
        ASSERT_NE(page, nullptr);
        RunSheet(sheet, [&] {
            const Colours n = CountColours(Picture(*page));
            EXPECT_GT(n.cyan, 0) << broken;
            EXPECT_GT(n.magenta, 0) << broken;
            EXPECT_GT(n.yellow, 0) << broken;
            EXPECT_GT(n.black, 0) << broken;
            EXPECT_EQ(n.red + n.green + n.blue, 0) << broken;
            sheet.EndSheet(ID_WIZFINISH);
        });
    }
}

TEST_F(ChartPicturesTest, AnUnchangedPageIsReadOnceAndAPageLaidOutAgainIsReadAgain)
{
    const QString file = Layout(QStringLiteral("Linear4_001.tif"));
    WriteTwoInkPage(file, 0, 2);
    const QSize size(289, 173);
    const QImage first = chartpictures::PagePicture(file, size);
    ExpectTwoInkPicture(first, Qt::cyan, Qt::yellow);
    // The picture made before, not a new one read from the file: for the page and for its chart.
    EXPECT_EQ(chartpictures::PagePicture(file, size).cacheKey(), first.cacheKey());
    const CChartFileDataSingleton* charts = CChartFileDataSingleton::GetInstance();
    ASSERT_NE(charts, nullptr);
    EXPECT_EQ(chartpictures::ChartPicture(*charts, 4, 0, size).cacheKey(), first.cacheKey());
    EXPECT_EQ(chartpictures::PagePicture(file, QSize(80, 80)).size(), QSize(80, 80)) << "another size";
    EXPECT_EQ(chartpictures::PagePicture(file, size).cacheKey(), first.cacheKey());

    // Laid out again with other inks, of the same length: its new time tells.
    WriteTwoInkPage(file, 1, 3);
    const std::filesystem::path path(QFile::encodeName(file).toStdString());
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(2));
    const QImage again = chartpictures::PagePicture(file, size);
    ExpectTwoInkPicture(again, Qt::magenta, Qt::black);
    EXPECT_NE(again.cacheKey(), first.cacheKey());
}

TEST_F(ChartPicturesTest, TheGrayBalanceStepShowsTheChartChosen)
{
    // Gray A has a page in the installation; Gray B has none.
    m_install.SetMachineDword(TempInstallation::MachineKey(), QStringLiteral("FLG_GRAY_SHOW_OPTION"), 1);
    CAppParamSingleton::DeleteInstance();
    WriteTwoInkPage(Layout(QStringLiteral("Gray4A_001.tif")), 1, 3);
    ASSERT_FALSE(QFileInfo::exists(Layout(QStringLiteral("Gray4B_001.tif"))));
    Own<CGrayBalanceCtrl16>(ENTRY_GRAYBALANCE);
    CWizardSheet sheet(SHEET_MODE_MAIN, 1);
    CChartOutPutPage* page = CreationPages(sheet);
    ASSERT_NE(page, nullptr);
    RunSheet(sheet, [&] {
        ExpectTwoInkPicture(Picture(*page), Qt::magenta, Qt::black);
        auto* charts = qobject_cast<QComboBox*>(page->GetDlgItem(CChartOutPutPage::IDC_CHART_CHOICE));
        ASSERT_NE(charts, nullptr);
        charts->setFocus();
        QTest::keyClick(charts, Qt::Key_Down);
        Pump();
        ASSERT_EQ(charts->currentText(), QStringLiteral("Gray B"));
        // Grays only, from paper to a dark gray.
        const Colours n = CountColours(Picture(*page));
        EXPECT_EQ(n.tinted, 0);
        EXPECT_GT(n.black, 0);
        EXPECT_TRUE(
            SaveGalleryPicture(&sheet, QStringLiteral("CChartOutPutPageGrayBalanceKT-drawn"),
                               QStringLiteral("Auto gray balance with the chart Gray B, of which the "
                                              "demo holds no page: its sheet drawn from its definition")));
        QTest::keyClick(charts, Qt::Key_Up);
        Pump();
        ExpectTwoInkPicture(Picture(*page), Qt::magenta, Qt::black);
        sheet.EndSheet(ID_WIZFINISH);
    });
}

TEST_F(ChartPicturesTest, TheInkLimitListShowsEachChartsImage)
{
    // Chart 1's image in the image folder; chart 2 and chart 26 have none.
    WriteTwoInkPage(m_install.Path(QStringLiteral("Image/InkLimit4.tif")), 3, 0);
    Own<CInkLimitCtrl>(ENTRY_INKLIMIT);
    CWizardSheet sheet(SHEET_MODE_MAIN, 1);
    auto* page = dynamic_cast<CChartOutPutPageInkLimit*>(CreationPages(sheet));
    ASSERT_NE(page, nullptr);
    RunSheet(sheet, [&] {
        QTreeWidget* list = page->GetChartList();
        ASSERT_EQ(list->topLevelItemCount(), 4);
        const auto icon = [&](int row) { return list->topLevelItem(row)->icon(0).pixmap(80, 80).toImage(); };
        const QImage own = icon(0);
        ASSERT_EQ(own.size(), QSize(80, 80));
        EXPECT_EQ(own.pixelColor(20, 40), QColor(Qt::black));
        EXPECT_EQ(own.pixelColor(60, 40), QColor(Qt::cyan));
        // Drawn: every ink and overprint at its heaviest.
        for (const int row : {1, 2}) {
            const Colours n = CountColours(icon(row));
            EXPECT_GT(std::min({n.cyan, n.magenta, n.yellow, n.black, n.red, n.green, n.blue}), 0) << row;
        }
        // An image of the operator's own: no chart's colours.
        EXPECT_EQ(CountColours(icon(3)).tinted, 0);
        sheet.EndSheet(ID_WIZFINISH);
    });
}

} // namespace
} // namespace chartpages::test
