#pragma once
// A simulated printer (tools/sim-printer) as a real process on loopback, for the tests of the
// printer ports and the device-status library. It ends when the test lets go of it, or with
// the test process (its standard input closes).
//
// Printers on loopback: each on its own address (127.0.0.2, 127.0.0.3, …) with one shared
// status port, all listening for discovery on 127.255.255.255 and one shared port. The machine
// hive settings that point the program there are set by UseLoopbackPrinters.

#include "support/TempInstallation.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace velmora::test {

class SimPrinter
{
public:
    static constexpr int kStartMs = 10000;

    explicit SimPrinter(QStringList arguments)
    {
        m_log = m_dir.filePath(QStringLiteral("printer.log"));
        arguments << QStringLiteral("-stdin") << QStringLiteral("-log:") + m_log;
        m_process.start(QStringLiteral(VELMORA_BINARY_DIR "/bin/sim-printer"), arguments);
        if (!m_process.waitForStarted(kStartMs))
            return;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < kStartMs) {
            if (!m_process.canReadLine() && !m_process.waitForReadyRead(int(kStartMs - clock.elapsed())))
                break;
            const QByteArray line = m_process.readLine().trimmed();
            const QList<QByteArray> parts = line.split(' ');
            if (line == "ready") {
                m_ready = true;
                break;
            }
            if (parts.size() == 2 && parts[0] == "discovery")
                m_discoveryPort = quint16(parts[1].toUInt());
            else if (parts.size() == 2 && parts[0] == "status")
                m_statusPort = quint16(parts[1].toUInt());
            else if (parts.size() == 2 && parts[0] == "print")
                m_printPort = quint16(parts[1].toUInt());
        }
    }
    ~SimPrinter()
    {
        if (m_process.state() != QProcess::NotRunning)
            End();
    }
    // Ends the printer as the end of the test process would (its standard input closes): its
    // exit code, -1 when it did not end by itself, and what it wrote to standard error.
    int End(QByteArray* errors = nullptr)
    {
        m_process.closeWriteChannel();
        const bool ended = m_process.waitForFinished(3000);
        if (!ended) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
        if (errors)
            *errors = m_process.readAllStandardError();
        return ended && m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }
    SimPrinter(const SimPrinter&) = delete;
    SimPrinter& operator=(const SimPrinter&) = delete;

    bool Ready() const { return m_ready; }
    quint16 DiscoveryPort() const { return m_discoveryPort; }
    quint16 StatusPort() const { return m_statusPort; }
    quint16 PrintPort() const { return m_printPort; }
    QString Directory() const { return m_dir.path(); }
    // The calls the printer received, one per line.
    QStringList Log() const
    {
        QFile f(m_log);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Points discovery at the loopback broadcast address and the given port, and the
    // device-status library at the status port, with a time-out for every wait.
    static void UseLoopbackPrinters(TempInstallation& install, quint16 discoveryPort, quint16 statusPort,
                                    quint32 timeoutMs = 3000)
    {
        const QString network = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Velmora\\Network");
        const QString outrider = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Velmora\\Outrider");
        install.SetMachineString(network, QStringLiteral("BroadcastAddress"),
                                 QStringLiteral("127.255.255.255"));
        install.SetMachineDword(network, QStringLiteral("DiscoveryPort"), discoveryPort);
        install.SetMachineDword(outrider, QStringLiteral("StatusPort"), statusPort);
        install.SetMachineDword(outrider, QStringLiteral("TimeoutMs"), timeoutMs);
    }

private:
    QTemporaryDir m_dir;
    QString m_log;
    QProcess m_process;
    bool m_ready = false;
    quint16 m_discoveryPort = 0;
    quint16 m_statusPort = 0;
    quint16 m_printPort = 0;
};

} // namespace velmora::test
