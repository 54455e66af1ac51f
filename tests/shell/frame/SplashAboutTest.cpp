// The splash window and the about box offscreen.

#include "ShellTestUtil.h"

#include "platform/Singleton.h"
#include "shell/frame/AboutDlg.h"
#include "shell/frame/SplashWnd.h"
#include "support/Gallery.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using shelltest::Pump;

// Checks the start-up splash window and the about box, each shown without the main frame. The
// splash is left to its own timer first, then stepped by hand to a fixed cell and sent closing
// keys. The about box takes its version text from the installation and its link from the language
// setting, so those tests change the installation and build a new dialog for each look.
TEST(SplashWndTest, StepsOnItsTimerAndIgnoresTheClosingKeys)
{
    CSplashWnd splash(nullptr, 110, 18);
    ASSERT_TRUE(splash.Create());
    splash.show();
    EXPECT_EQ(splash.objectName(), "182");
    EXPECT_EQ(splash.size(), QSize(500, 264 + CSplashWnd::kStripHeight));
    EXPECT_EQ(splash.GetTextControl()->text(), "Initializing the application...");
    ASSERT_EQ(splash.GetCells().size(), 18u);
    // The cells lie in the grey strip below the picture.
    EXPECT_GE(splash.GetCellRegion().top(), splash.height() - CSplashWnd::kStripHeight);

    QTest::qWait(500);
    // Only a lower bound, since a timer gives no exact number of steps in half a second; it shows
    // that the block moves without StepProgress being called.
    EXPECT_GE(splash.GetCurrentCell(), 2);
    // Pictured with its block at a fixed place, so that two galleries compare.
    for (int i = 0; i < 40 && splash.GetCurrentCell() != 5; ++i)
        splash.StepProgress();
    // The loop above stops after 40 steps at the latest, more than twice the 18 cells, so it ends
    // even if cell 5 is not reached.
    EXPECT_TRUE(SaveGalleryPicture(&splash, QStringLiteral("CSplashWnd"),
                                   QStringLiteral("The splash window while the start-up data loads")));

    // Return, Escape and Alt+F4 commonly close a dialog; the start-up window has to stay through
    // all three.
    for (const auto& [key, modifiers] : std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>{
             {Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Escape, Qt::NoModifier}, {Qt::Key_F4, Qt::AltModifier}}) {
        QTest::keyClick(&splash, key, modifiers);
        Pump();
        EXPECT_TRUE(splash.isVisible()) << key;
    }
}

class AboutDlgTest : public shelltest::ShellInstallationTest
{
protected:
    // Builds a fresh dialog for each call, so a version file rewritten between two calls is seen.
    QString VersionShown()
    {
        CAboutDlg about(nullptr);
        return about.GetVersionControl()->text();
    }
};

TEST_F(AboutDlgTest, ShowsTheVersionFileOrSaysThereIsNone)
{
    // The demo's version file: 2.05 without a modifier.
    EXPECT_EQ(VersionShown(), "VelmoraTintwrightII Version 2.05");
    // The modifier is appended after a space.
    m_install.WriteFile(QStringLiteral("Bin/Version.ini"), "[VersionInfo]\r\nDispVersion=2.05\r\nModifier=R2\r\n");
    EXPECT_EQ(VersionShown(), "VelmoraTintwrightII Version 2.05 R2");
    // DispVersion is the required key: a modifier alone gives the same message as a missing file.
    m_install.WriteFile(QStringLiteral("Bin/Version.ini"), "[VersionInfo]\r\nModifier=R2\r\n");
    EXPECT_EQ(VersionShown(), "Cannot find a version information.");
    QFile::remove(m_install.Path(QStringLiteral("Bin/Version.ini")));
    EXPECT_EQ(VersionShown(), "Cannot find a version information.");
}

TEST_F(AboutDlgTest, LinkOpensTheMakersPage)
{
    std::vector<QUrl> opened;
    // Catches the link in a list instead of starting a browser, and keeps the previous opener for
    // the end of the test.
    const auto old = CAboutDlg::SetUrlOpener([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    {
        CAboutDlg about(nullptr);
        about.show();
        EXPECT_EQ(about.windowTitle(), "About VelmoraTintwrightII");
        QLabel* link = about.GetLinkControl();
        EXPECT_EQ(link->objectName(), "1297");
        EXPECT_TRUE(link->font().underline());
        QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
        EXPECT_TRUE(SaveGalleryPicture(&about, QStringLiteral("CAboutDlg"), QStringLiteral("The about box")));
    }
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QUrl(QStringLiteral("https://www.velmora.example/en/")));

    m_install.SetJapanese(true);
    // Must follow the language change: the next dialog then loads the settings anew and picks the
    // other link.
    platform::ResetSingletonsForTest(); // the settings see the language when they load
    {
        CAboutDlg about(nullptr);
        EXPECT_EQ(about.GetLinkUrl(), QUrl(QStringLiteral("https://www.velmora.example/ja/")));
    }
    // The opener is static and the test's one refers to the local list, so it is put back before
    // that list goes away.
    CAboutDlg::SetUrlOpener(old);
}

} // namespace
