/*
 * Checks the ini-backed parameter controllers against a temporary installation that the fixture
 * supplies as m_install. The first test pins the file that belongs to each subclass; the others
 * pin what a read gives for a missing file, a missing key or a value that counts as absent, and
 * what a write does to the rest of the file. The tests rewrite the ini files between calls, so an
 * expectation depends on the last WriteFile or WriteString before it.
 */
#include "foundation/settings/AppParamSingleton.h"
#include "foundation/params/OptionDispCtrl.h"
#include "foundation/params/PortParamCtrl.h"
#include "foundation/params/PrintParamCtrl.h"
#include "foundation/params/SelectionDotSizeParamCtrl.h"
#include "foundation/params/SelectionDotSize_SDParamCtrl.h"
#include "foundation/params/SelectionWaveFormParamCtrl.h"
#include "foundation/params/VersionParamCtrl.h"

#include "support/TempInstallation.h"

using ParameterCtrlTest = InstallationTest;

TEST_F(ParameterCtrlTest, SubclassesUseTheirSettingsFiles)
{
    const QString param = m_install.Path(QStringLiteral("Parameter/"));
    EXPECT_EQ(CPortParamCtrl().GetFilePath(), param + QStringLiteral("PortSetting.ini"));
    EXPECT_EQ(CPrintParamCtrl().GetFilePath(), param + QStringLiteral("EtcValue.ini"));
    EXPECT_EQ(COptionDispCtrl().GetFilePath(), param + QStringLiteral("EtcValue.ini"));
    EXPECT_EQ(CVersionParamCtrl().GetFilePath(), m_install.Path(QStringLiteral("Bin/Version.ini")));
    EXPECT_EQ(CSelectionDotSizeParamCtrl().GetFilePath(), param + QStringLiteral("DotSize.ini"));
    EXPECT_EQ(CSelectionWaveFormParamCtrl().GetFilePath(), param + QStringLiteral("WaveForm.ini"));
    EXPECT_EQ(CSelectionDotSize_SDParamCtrl().GetFilePath(), param + QStringLiteral("DotSizeSD.ini"));
}

TEST_F(ParameterCtrlTest, AbsentMarkersAndWrites)
{
    CPortParamCtrl port;
    // The starting values are markers: after a refused read they must still be there, so a caller
    // can preset a default and keep it.
    int value = -1;
    QString text = QStringLiteral("untouched");
    EXPECT_FALSE(port.ReadInt(QStringLiteral("PAGE"), QStringLiteral("Index"), value)) << "no file yet";
    EXPECT_FALSE(port.ReadString(QStringLiteral("PAGE"), QStringLiteral("Index"), text));
    EXPECT_EQ(value, -1);
    EXPECT_EQ(text, QStringLiteral("untouched"));

    // Creates the file that the reads above did not find. The same controller then reads the text
    // 0 back as a number, without being rebuilt.
    ASSERT_TRUE(port.WriteString(QStringLiteral("PAGE"), QStringLiteral("Index"), QStringLiteral("0")));
    EXPECT_TRUE(port.ReadInt(QStringLiteral("PAGE"), QStringLiteral("Index"), value));
    EXPECT_EQ(value, 0);

    // Reading rules side by side: the number 999999 and the exact text NONE count as absent, None
    // in mixed case is ordinary text, and a long value is cut, here from 300 characters to 255.
    m_install.WriteFile(QStringLiteral("Parameter/PortSetting.ini"),
                        "[ETHER_BUFF]\r\nValue=999999\r\nText=NONE\r\nMixed=None\r\nLong=" +
                            QByteArray(300, 'a') + "\r\n[PAGE]\r\nIndex=2\r\n");
    value = -1;
    text = QStringLiteral("untouched");
    EXPECT_FALSE(port.ReadInt(QStringLiteral("ETHER_BUFF"), QStringLiteral("Value"), value));
    EXPECT_EQ(value, -1);
    EXPECT_FALSE(port.ReadString(QStringLiteral("ETHER_BUFF"), QStringLiteral("Text"), text));
    EXPECT_EQ(text, QStringLiteral("untouched"));
    EXPECT_TRUE(port.ReadString(QStringLiteral("ETHER_BUFF"), QStringLiteral("Mixed"), text));
    EXPECT_EQ(text, QStringLiteral("None"));
    EXPECT_TRUE(port.ReadString(QStringLiteral("ETHER_BUFF"), QStringLiteral("Long"), text));
    EXPECT_EQ(text.size(), 255);

    // A new key goes to the end of its own section, ahead of [PAGE]. The other lines must survive
    // byte for byte, so Long keeps its 300 characters in the file although a read returns 255.
    ASSERT_TRUE(port.WriteString(QStringLiteral("ETHER_BUFF"), QStringLiteral("Min"), QStringLiteral("1")));
    EXPECT_EQ(m_install.ReadFile(QStringLiteral("Parameter/PortSetting.ini")),
              "[ETHER_BUFF]\r\nValue=999999\r\nText=NONE\r\nMixed=None\r\nLong=" + QByteArray(300, 'a') +
                  "\r\nMin=1\r\n[PAGE]\r\nIndex=2\r\n");
}

TEST_F(ParameterCtrlTest, NoFileAfterASettingsFailure)
{
    // Without this key the controller has an empty path, and both reading and writing must report
    // failure.
    m_install.RemoveIniKey(QStringLiteral("FLD_JOB"));
    CPortParamCtrl port;
    EXPECT_TRUE(port.GetFilePath().isEmpty());
    int value = 0;
    EXPECT_FALSE(port.ReadInt(QStringLiteral("PAGE"), QStringLiteral("Index"), value));
    EXPECT_FALSE(port.WriteString(QStringLiteral("PAGE"), QStringLiteral("Index"), QStringLiteral("1")));
}

TEST_F(ParameterCtrlTest, FurtherValuesReadAsZeroWhenAbsent)
{
    // These getters return the value itself and have no separate failure result, so a missing file
    // and the marker 999999 both reach the caller as 0.
    EXPECT_EQ(CPrintParamCtrl().GetCmmID(), 0);
    EXPECT_EQ(CPrintParamCtrl().GetDeltaEID(), 0);
    m_install.WriteFile(QStringLiteral("Parameter/EtcValue.ini"),
                        "[CMM_SETTING]\r\nCmmID=2\r\n[DELTAE_METHOD]\r\nDeltaEID=999999\r\n");
    EXPECT_EQ(CPrintParamCtrl().GetCmmID(), 2);
    EXPECT_EQ(CPrintParamCtrl().GetDeltaEID(), 0); // the absent marker
    m_install.WriteFile(QStringLiteral("Parameter/EtcValue.ini"), "[DELTAE_METHOD]\r\nDeltaEID=1\r\n");
    EXPECT_EQ(CPrintParamCtrl().GetDeltaEID(), 1);
}
