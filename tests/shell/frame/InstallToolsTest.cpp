/*
 * Checks how the installation tool is looked up on disk and which program is chosen when a
 * stand-alone tool and a suite tool can both be present. The settings give one path for each; the
 * stand-alone path also has variants with a suffix. Tests create and remove empty files as they
 * go, so each expectation depends on the files left by the steps before it.
 */
#include "shell/frame/InstallTools.h"

#include "foundation/settings/AppParamSingleton.h"
#include "support/TempInstallation.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(InstallToolsTest, VariantGoesBeforeTheFileNamesExtension)
{
    const std::vector<std::pair<QString, QString>> cases = {
        {"/opt/rip/tool.exe", "/opt/rip/tool3.exe"},
        {"/opt/rip/velmora-tintkeeper", "/opt/rip/velmora-tintkeeper3"}, // no extension
        {"/opt/rip.d/tool", "/opt/rip.d/tool3"},                         // a dot in a folder is none
        {"/opt/rip/.tool", "/opt/rip/.tool3"},                           // nor is a leading dot
        {"/opt/rip/tool.tar.gz", "/opt/rip/tool.tar3.gz"},
        {"tool.bin", "tool3.bin"},
    };
    for (const auto& [path, variant] : cases)
        EXPECT_EQ(installtools::VariantPath(path, QStringLiteral("3")), variant) << path.toStdString();
}

class InstallToolsFindTest : public InstallationTest
{
protected:
    // The tool is an empty file, since the lookups tested here go by existence. The name has to be
    // the configured one, or that name with a suffix, to be found.
    QString Tool(const char* name)
    {
        const QString path = m_install.DemoDir() + QStringLiteral("/Isolarc/") + QString::fromLatin1(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return path;
    }
    QString Configured() const
    {
        QString path;
        CAppParamSingleton::GetInstance()->GetPath(CAppParamSingleton::PATH_FILE_EXE_TINT_KEEPER, path);
        return path;
    }
};

TEST_F(InstallToolsFindTest, FirstExistingOfThePathAndItsVariants)
{
    const QString configured = Configured();
    ASSERT_FALSE(configured.isEmpty());
    EXPECT_TRUE(installtools::FindStandAloneTool(configured).isEmpty());
    EXPECT_FALSE(installtools::AnyInstallToolExists());

    // The files appear in reverse order of preference, so each new one must displace the last: 4
    // is found while alone, then 3 wins over it, then the plain name over both.
    const QString four = Tool("velmora-tintkeeper4");
    EXPECT_EQ(installtools::FindStandAloneTool(configured), four);
    const QString three = Tool("velmora-tintkeeper3");
    EXPECT_EQ(installtools::FindStandAloneTool(configured), three);
    const QString plain = Tool("velmora-tintkeeper");
    EXPECT_EQ(installtools::FindStandAloneTool(configured), plain);
    EXPECT_TRUE(installtools::AnyInstallToolExists());
    EXPECT_TRUE(installtools::FindStandAloneTool(QString()).isEmpty());
}

TEST_F(InstallToolsFindTest, SuiteToolAloneCounts)
{
    QString suite;
    CAppParamSingleton::GetInstance()->GetPath(CAppParamSingleton::PATH_FILE_EXE_TINT_KEEPER_SUITE, suite);
    ASSERT_FALSE(suite.isEmpty());
    // No stand-alone tool is made in this test, so the true result can come from the suite's file
    // alone.
    QFile f(suite);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    EXPECT_TRUE(installtools::AnyInstallToolExists());
}

TEST_F(InstallToolsFindTest, ChoiceBetweenTheInstallations)
{
    QString suite;
    CAppParamSingleton::GetInstance()->GetPath(CAppParamSingleton::PATH_FILE_EXE_TINT_KEEPER_SUITE, suite);
    // Counts how often the question is put; the callable made by answer() returns a fixed result
    // in place of the operator's choice.
    int asked = 0;
    auto answer = [&asked](int result) {
        return [&asked, result] {
            ++asked;
            return result;
        };
    };
    const QString suiteParameters = QStringLiteral(" -r:Quillon_KT01");

    // Neither: no program; the runner reports it.
    installtools::CInstallToolChoice choice = installtools::ChooseInstallTool(answer(100));
    EXPECT_TRUE(choice.m_strProgram.isEmpty());
    // The suite's folder is known but its tool is missing: it counts as absent, nothing asked.
    const QString three = Tool("velmora-tintkeeper3");
    choice = installtools::ChooseInstallTool(answer(200));
    EXPECT_EQ(choice.m_strProgram, three) << "the stand-alone variant with the suffix 3";
    EXPECT_TRUE(choice.m_strParameters.isEmpty());
    EXPECT_EQ(asked, 0);

    QFile f(suite);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    choice = installtools::ChooseInstallTool(answer(100));
    EXPECT_EQ(choice.m_strProgram, three);
    EXPECT_TRUE(choice.m_strParameters.isEmpty());
    // Of the results tried, 100 alone picks the stand-alone tool; the others fall to the suite,
    // which is started with its parameters.
    for (int result : {200, 0, 2}) { // the suite's button, the close box
        choice = installtools::ChooseInstallTool(answer(result));
        EXPECT_EQ(choice.m_strProgram, suite) << result;
        EXPECT_EQ(choice.m_strParameters, suiteParameters) << result;
    }
    // One question for 100 and three in the loop; the calls made before the suite's file existed
    // added none.
    EXPECT_EQ(asked, 4);

    // With the suite alone left there is nothing to ask: the answer 100 goes unused and the count
    // stays at 4.
    ASSERT_TRUE(QFile::remove(three));
    choice = installtools::ChooseInstallTool(answer(100));
    EXPECT_EQ(choice.m_strProgram, suite);
    EXPECT_EQ(choice.m_strParameters, suiteParameters);
    EXPECT_EQ(asked, 4);
}

} // namespace
