#pragma once
// A temporary installation for the profile tests: the demo media database (printer models
// VM1601001, VM1601002 and VB6402001 with their ink sets and output settings), two registered
// media, a model-parameter table keyed by the model joint codes and a version file. Message
// boxes are recorded and answered with OK. Every singleton and database instance is reset
// around each test.

#include "support/DemoDatabases.h"
#include "support/TempInstallation.h"

#include "conditions/store/OutPutConditionDataSingleton.h"
#include "foundation/settings/TWRException.h"
#include "ledgerwell/engine/ProfileDataBase.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <QDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace profile::test {

// Two registered media (prefix 0001) and one code no medium has.
inline const QString kGloss = QStringLiteral("000100001");
inline const QString kCanvas = QStringLiteral("000100002");
inline const QString kUnlisted = QStringLiteral("000100077");

// The exception carries that message: by id, or as the id's text (errors of type 4).
inline bool IsMessage(const CTWRException& e, unsigned id)
{
    return e.GetMessageID() == id || e.GetText() == platform::LoadString(id);
}

class ProfileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_install.IsValid());
        ASSERT_TRUE(velmora::test::MakeInstallationDatabase(m_install, velmora::test::DemoMedia::None));
        Sql(QStringLiteral("INSERT INTO MediaName_TWR VALUES "
                           "('000100001','光沢塩ビ','Gloss vinyl','Gloss vinyl IN','PVC0'),"
                           "('000100002','キャンバス','Canvas','Canvas IN','TEX0');"));
        WriteModelTable();
        m_install.WriteFile(QStringLiteral("Bin/Version.ini"),
                            "[VersionInfo]\r\nInner=2.10\r\nBuild=0345\r\n");
        m_previousHandler =
            platform::SetMessageBoxHandler([this](const platform::MessageBoxRequest& request) {
                m_messages.append(request.text);
                m_styles.append(request.style);
                return platform::IDOK;
            });
    }

    void TearDown() override
    {
        platform::SetMessageBoxHandler(m_previousHandler);
        ledgerwell::CProfileDataBase::DeleteAllInstance();
        QDir::setCurrent(QDir::tempPath());
    }

    static COutPutConditionDataSingleton* Store() { return COutPutConditionDataSingleton::GetInstance(); }

    // Runs SQL on the media database file; the file must not be open in the library.
    void Sql(const QString& sql)
    {
        ledgerwell::CProfileDataBase::DeleteAllInstance();
        sqlite3* db = nullptr;
        const QString path = velmora::test::LocalProfileFolder(m_install) + QStringLiteral("Profile");
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
        char* message = nullptr;
        const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message);
        const std::string text = message ? message : "";
        sqlite3_free(message);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << text;
    }

    // VM1601001: mask download, media information (heaters), one large parameter, white ink
    // set 0060100101 with setting 2, colour-reverse ink set 0040100201, RZ_FLT 0.
    // VM1601002: special-colour information. VB6402001: nothing optional, RZ_FLT 1.
    void WriteModelTable()
    {
        const char* common = "InputRGB=a.icc\r\nInputCMYK=b.icc\r\nPrintDirection=1\r\nPort_1394=0\r\n"
                             "Port_USB2=1\r\nCmdVer=2\r\nMediaFeedCorrectParm=0\r\nVariable=1\r\n";
        QByteArray ini = "[MODEL]\r\nCOUNT=3\r\n";
        ini += QByteArray("[0]\r\nCode=VM1601001\r\nRZ_FLT=0\r\nDotSize=0\r\nMediaRevisionMax=0\r\n"
                          "MediaRevisionMin=0\r\nHeaterCount=1\r\nHeaterMax1=50\r\nHeaterMin1=20\r\n"
                          "HeaterDef1=40\r\nHeaterNameID1=3001\r\nMskDl=1\r\nLargeParameterCount=1\r\n"
                          "LargeParameterID1=7\r\nWhiteInksetCount=1\r\nWhiteInksetID1=0060100101\r\n"
                          "WhiteInkSetting1=2\r\nColorReverseInksetCount=1\r\n"
                          "ColorReverseInksetID1=0040100201\r\n") +
               common;
        ini += QByteArray("[1]\r\nCode=VM1601002\r\nRZ_FLT=0\r\nDotSize=2\r\nMediaRevisionMax=0\r\n"
                          "MediaRevisionMin=0\r\nSpecialColorInfoCount=1\r\nSpecialColorInfoID1=5\r\n") +
               common;
        ini += QByteArray("[2]\r\nCode=VB6402001\r\nRZ_FLT=1\r\nDotSize=0\r\nMediaRevisionMax=0\r\n"
                          "MediaRevisionMin=0\r\n") +
               common;
        m_install.WriteFile(QStringLiteral("Parameter/ModelData.ini"), ini);
    }

    void SetInstallCode(quint32 code)
    {
        m_install.SetMachineDword(TempInstallation::MachineKey(), QStringLiteral("CODE_RIP"), code);
    }

    QString TempPath(const QString& name) const { return m_install.DemoDir() + QStringLiteral("/") + name; }

    TempInstallation m_install;
    QStringList m_messages;
    QList<unsigned> m_styles;
    platform::MessageBoxHandler m_previousHandler;
};

} // namespace profile::test
