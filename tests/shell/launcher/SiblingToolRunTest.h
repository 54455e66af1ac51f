#pragma once
// The program on the demo installation of the sibling tool's kind (CODE_RIP 10): the tool's
// stand-in listens on loopback and prints the chart jobs it is asked to print into the chart
// file the simulated instrument reads; it starts the program as its slave.

#include "ProgramRunTest.h"

#include "foundation/settings/AppParamSingleton.h"

#include <QProcess>

namespace launchertest {

class SiblingToolRunTest : public ProgramRunTest
{
protected:
    void BeforeStart() override
    {
        m_install.SetMachineDword(TempInstallation::MachineKey(), QStringLiteral("CODE_RIP"),
                                  CAppParamSingleton::CODE_RIP_ZEP);
        m_peer.start(QStringLiteral(VELMORA_BINARY_DIR "/bin/zep-peer"),
                     {QStringLiteral("-log:") + m_install.Path(QStringLiteral("zep-peer.log")),
                      QStringLiteral("-print-file:") + ChartFile(m_install)});
        ASSERT_TRUE(m_peer.waitForStarted(10000));
        ASSERT_TRUE(m_peer.waitForReadyRead(10000));
        const QString port = QString::fromLatin1(m_peer.readLine().trimmed().mid(5));
        ASSERT_FALSE(port.isEmpty());
        m_arguments = {QStringLiteral("-svrhost:127.0.0.1"), QStringLiteral("-svrport:") + port,
                       QStringLiteral("-myport:0"), QStringLiteral("-chartdir:") + ChartFolder(),
                       QStringLiteral("-slave")};
    }
    void TearDown() override
    {
        ProgramRunTest::TearDown();
        m_peer.kill();
        m_peer.waitForFinished(10000);
    }

    QByteArray PeerLog() const { return m_install.ReadFile(QStringLiteral("zep-peer.log")); }
    QString ChartFolder() const { return m_install.DemoDir() + QStringLiteral("/ZepCharts/"); }

    QProcess m_peer;
};

} // namespace launchertest
