/*
 * Pins the exact wording of the start-up failure message and of the version line built from an ini
 * file, so that a changed space or line break fails here.
 */
#include "shell/frame/AppTexts.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(AppTextsTest, StartupFailureText)
{
    // Code 0 leaves out the bracketed part altogether, and the text passed with it is dropped.
    EXPECT_EQ(apptexts::StartupFailureText(0, QStringLiteral("ignored")), "Failed to initialize the application.");
    EXPECT_EQ(apptexts::StartupFailureText(1010012, QString()), "Failed to initialize the application.\n[1010012]");
    EXPECT_EQ(apptexts::StartupFailureText(1010013, QStringLiteral("FLD_JOB")),
              "Failed to initialize the application.\n[1010013]:(FLD_JOB)");
    // A text is shown as it is, placeholders and all.
    EXPECT_EQ(apptexts::StartupFailureText(-1, QStringLiteral("%1 %2")), "Failed to initialize the application.\n[-1]:(%1 %2)");
}

TEST(AppTextsTest, DisplayVersionText)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Version.ini"));
    // Each call truncates the file, so a case sees no keys left over from the one before.
    auto write = [&](const QByteArray& text) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    };
    EXPECT_EQ(apptexts::DisplayVersionText(file), QString()); // no file
    write("[VersionInfo]\r\nModifier=Beta\r\n");
    EXPECT_EQ(apptexts::DisplayVersionText(file), QString());
    write("[VersionInfo]\r\nDispVersion=2.05\r\nModifier=\r\n");
    EXPECT_EQ(apptexts::DisplayVersionText(file), "VelmoraTintwrightII Version 2.05");
    // Section and key names match in any case. The empty Modifier in the case above leaves no
    // trailing space.
    write("[versioninfo]\r\ndispversion=2.05\r\nModifier=Beta 3\r\n");
    EXPECT_EQ(apptexts::DisplayVersionText(file), "VelmoraTintwrightII Version 2.05 Beta 3");
}

} // namespace
