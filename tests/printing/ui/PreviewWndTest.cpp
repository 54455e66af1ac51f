// The page preview offscreen: the page fitted into the window, rotation and mirror applied
// without a reload (and, set during a load, at its end), the loading animation, and a stop or
// a destruction during a load that returns at once and drops the result.

#include "DemoChart.h"

#include "imaging/RasterImage.h"
#include "printing/ui/PreviewWnd.h"
#include "support/Gallery.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class PreviewWndTest : public ::testing::Test
{
protected:
    // A CMYK page of width x height pixels: cyan on the left half, black at the top right
    // corner, the rest white.
    QString Page(int width, int height, const QString& name = QStringLiteral("page.tif"))
    {
        imaging::CRasterImage image;
        EXPECT_TRUE(image.Create(width, height, 32));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                std::uint8_t* p = image.GetRow(y) + x * 4;
                p[0] = x < width / 2 ? 255 : 0;
                p[3] = x >= width * 3 / 4 && y < height / 4 ? 255 : 0;
            }
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(image.Save(path, imaging::IMAGE_TIFF));
        return path;
    }
    static bool WaitLoaded(CPreviewWnd& preview, QSignalSpy& spy)
    {
        QElapsedTimer clock;
        clock.start();
        while (spy.isEmpty() && clock.elapsed() < 20000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        return !spy.isEmpty() && !preview.IsLoading();
    }

    QTemporaryDir m_dir;
};

TEST_F(PreviewWndTest, PageFittedAndTurnedWithoutReloading)
{
    CPreviewWnd preview;
    preview.resize(400, 300);
    preview.show();
    QSignalSpy loaded(&preview, &CPreviewWnd::loadFinished);
    preview.StartLoading(Page(800, 400));
    // Set while loading: kept, and applied when the load ends.
    EXPECT_TRUE(preview.IsLoading());
    preview.SetRotation(90);
    EXPECT_TRUE(preview.GetDisplayImage().isNull());
    ASSERT_TRUE(WaitLoaded(preview, loaded));
    EXPECT_EQ(preview.GetSourceImage().size(), QSize(300, 150));
    EXPECT_EQ(preview.GetDisplayImage().size(), QSize(150, 300));
    // Turned clockwise: the black corner (top right) comes to the bottom right.
    EXPECT_EQ(preview.GetDisplayImage().pixel(149, 299), qRgb(0, 0, 0));
    EXPECT_EQ(preview.GetDisplayImage().pixel(0, 0), qRgb(0, 255, 255));

    preview.SetMirror(true);
    preview.SetRotation(0);
    EXPECT_EQ(preview.GetDisplayImage().size(), QSize(300, 150));
    EXPECT_EQ(preview.GetDisplayImage().pixel(0, 0), qRgb(0, 0, 0)); // the corner, mirrored
    EXPECT_EQ(loaded.size(), 1);

    // An extension the preview does not take: nothing is shown, the animation stops.
    loaded.clear();
    preview.StartLoading(Page(10, 10, QStringLiteral("PAGE.TIF")));
    ASSERT_TRUE(WaitLoaded(preview, loaded));
    EXPECT_TRUE(preview.GetDisplayImage().isNull());
    EXPECT_FALSE(preview.findChild<QTimer*>(QString::number(CPreviewWnd::kLoadingTimer))->isActive());
}

TEST_F(PreviewWndTest, DemoChartPagePictured)
{
    const QString page = rip::test::WriteChartPage(
        QStringLiteral(VELMORA_SOURCE_DIR "/resources/demo/Tintwright/Layout/SpectroTable/Linear4.lay"), 1,
        150, true, m_dir.path());
    ASSERT_FALSE(page.isEmpty());
    CPreviewWnd preview;
    preview.resize(300, 300);
    QSignalSpy loaded(&preview, &CPreviewWnd::loadFinished);
    preview.StartLoading(page);
    preview.SetRotation(90);
    ASSERT_TRUE(WaitLoaded(preview, loaded));
    EXPECT_EQ(preview.GetDisplayImage().height(), 300);
    SaveGalleryPicture(
        &preview, QStringLiteral("CPreviewWnd"),
        QStringLiteral("The page preview: a demo chart page (CMYK) fitted and turned by 90 degrees"));
}

TEST_F(PreviewWndTest, LoadingAnimationCountsTheDots)
{
    CPreviewWnd preview;
    preview.resize(200, 200);
    preview.StartLoading(Page(50, 50));
    QTimer* timer = preview.findChild<QTimer*>(QString::number(CPreviewWnd::kLoadingTimer));
    ASSERT_TRUE(timer && timer->isActive());
    EXPECT_EQ(timer->interval(), CPreviewWnd::kLoadingPeriodMs);
    EXPECT_EQ(preview.GetDots(), 0);
    std::vector<int> dots;
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection));
        dots.push_back(preview.GetDots());
    }
    EXPECT_EQ(dots, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2}));
    preview.StopLoading();
    EXPECT_FALSE(timer->isActive());
}

TEST_F(PreviewWndTest, StopAndDestroyDuringALoadReturnAtOnceAndDropTheResult)
{
    const QString big = Page(2000, 2000);
    const QString small = Page(40, 20, QStringLiteral("small.tif"));
    {
        CPreviewWnd preview;
        preview.resize(300, 300);
        QSignalSpy loaded(&preview, &CPreviewWnd::loadFinished);
        preview.StartLoading(big);
        preview.StopLoading();
        EXPECT_FALSE(preview.IsLoading());
        // Whenever the loader ends, its image never arrives.
        ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(20000));
        QApplication::processEvents();
        EXPECT_TRUE(loaded.isEmpty());
        EXPECT_TRUE(preview.GetDisplayImage().isNull());

        // A new load after a stopped one shows the new page only.
        preview.StartLoading(big);
        preview.StartLoading(small);
        ASSERT_TRUE(WaitLoaded(preview, loaded));
        ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(20000));
        QApplication::processEvents();
        EXPECT_EQ(loaded.size(), 1);
        EXPECT_EQ(preview.GetSourceImage().size(), QSize(40, 20));
        EXPECT_EQ(preview.GetPath(), small);

        // Destroyed while loading: the loader ends on its own.
        preview.StartLoading(big);
    }
    EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(20000));
    QApplication::processEvents();
}

} // namespace
