// sim-printer: a simulated printer of the maker, for tests and the demo. It answers the
// Ethernet discovery, serves its status block over the status channel of the device-status
// library (outrider/StatusProtocol.h), takes print data into a file, and can lay out the
// status node of a device tree.
//
//   sim-printer [options]
//
// Where it listens (ADDR:PORT, port 0 = chosen by the system):
//   -discovery:ADDR:PORT   UDP discovery (default 0.0.0.0:8002). Several printers share a port
//                          on 127.255.255.255, the loopback broadcast address.
//   -status:ADDR:PORT      TCP status channel (default 0.0.0.0:8003)
//   -print:ADDR:PORT       TCP print data (default: none); each connection's bytes are
//                          appended to -print-file:FILE (default print.bin)
// What it reports:
//   -maker:TEXT -fwtype:N -model:TEXT -firmware:TEXT -state:N -width:MM -length:MM
//   -ink:SLOT=KIND (repeatable, slots 0-15) -name:TEXT (the name after the record)
//   -machine:TEXT -serial:TEXT -address:TEXT (the discovery reply; the address defaults to
//                          the status address, or 127.0.0.1 when that is 0.0.0.0)
//   Firmware type 3 sends the newer record, any other the older one (StatusBlock.h).
// Faults, each for one call (discovery, open, status, close, print):
//   -fail:CALL             answers the call with a failure (discovery, print: no answer / the
//                          connection is closed at once)
//   -hang:CALL             never answers the call
//   -short:N               sends only the first N bytes of the status block (announced as N)
//   -stall:N               announces the whole status block, sends its first N bytes and falls
//                          silent (the connection stays open)
//   -slow:MS               answers every status-channel call MS milliseconds late
// Other:
//   -log:FILE              one line per call received
//   -node:FILE             writes the status block to FILE (and -identity:TEXT to FILE.id,
//                          the identity a device tree's node answers) and ends
//   -stdin                 ends when standard input closes (a parent that dies takes it along)
//
// Standard output: "discovery N", "status N" and "print N" (the ports listened on), then
// "ready". Numbers may be decimal or 0x hexadecimal.
//
// Bytes it cannot keep or send (print data the print file does not take, a log line, an
// answer) are reported on standard error when it happens; a print connection whose data is lost
// is cut off, and the printer then ends with exit code 1.

#include "outrider/StatusProtocol.h"
#include "tools/sim-printer/StatusBlock.h"

#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QPointer>
#include <QSaveFile>
#include <QSet>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>
#include <cstdio>
#include <deque>
#include <memory>

namespace {

struct Options
{
    simprinter::Status status;
    QString discovery = QStringLiteral("0.0.0.0:8002");
    QString statusAddress = QStringLiteral("0.0.0.0:8003");
    QString print;
    QString printFile = QStringLiteral("print.bin");
    QByteArray machine = "VJ-1600";
    QByteArray serial = "SN000001";
    QByteArray address;
    QSet<QString> fail;
    QSet<QString> hang;
    int shortBytes = -1;
    int stallBytes = -1;
    int slowMs = 0;
    QString log;
    QString node;
    QByteArray identity;
    bool watchStdin = false;
};

bool Number(const QString& text, long long& value)
{
    bool ok = false;
    value = text.startsWith(QStringLiteral("0x")) ? text.mid(2).toLongLong(&ok, 16) : text.toLongLong(&ok);
    return ok;
}

bool SplitAddress(const QString& text, QHostAddress& address, quint16& port)
{
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    long long p = 0;
    if (colon < 0 || !Number(text.mid(colon + 1), p) || p < 0 || p > 0xFFFF ||
        !address.setAddress(text.left(colon)))
        return false;
    port = quint16(p);
    return true;
}

QString ParseOptions(const QStringList& args, Options& o)
{
    static const QSet<QString> calls{QStringLiteral("discovery"), QStringLiteral("open"),
                                     QStringLiteral("status"), QStringLiteral("close"),
                                     QStringLiteral("print")};
    for (const QString& arg : args) {
        const qsizetype colon = arg.indexOf(QLatin1Char(':'));
        const QString name = arg.left(colon);
        const QString value = colon < 0 ? QString() : arg.mid(colon + 1);
        const QByteArray bytes = value.toUtf8();
        long long n = 0;
        const bool isNumber = Number(value, n);
        if (name == QStringLiteral("-discovery"))
            o.discovery = value;
        else if (name == QStringLiteral("-status"))
            o.statusAddress = value;
        else if (name == QStringLiteral("-print"))
            o.print = value;
        else if (name == QStringLiteral("-print-file"))
            o.printFile = value;
        else if (name == QStringLiteral("-maker"))
            o.status.maker = bytes;
        else if (name == QStringLiteral("-fwtype") && isNumber)
            o.status.fwType = int(n);
        else if (name == QStringLiteral("-model"))
            o.status.model = bytes;
        else if (name == QStringLiteral("-firmware"))
            o.status.firmware = bytes;
        else if (name == QStringLiteral("-state") && isNumber && n >= 0 && n <= 0xFFFF)
            o.status.state = quint16(n);
        else if (name == QStringLiteral("-width") && isNumber && n >= 0 && n <= 0xFFFF)
            o.status.mediaWidth = quint16(n);
        else if (name == QStringLiteral("-length") && isNumber && n >= 0 && n <= 0xFFFF)
            o.status.mediaLength = quint16(n);
        else if (name == QStringLiteral("-ink")) {
            long long slot = 0, kind = 0;
            const QStringList parts = value.split(QLatin1Char('='));
            if (parts.size() != 2 || !Number(parts[0], slot) || !Number(parts[1], kind) || slot < 0 ||
                slot >= simprinter::Status::kSlots || kind < 0 || kind > 0xFF)
                return arg;
            o.status.inks[size_t(slot)] = quint8(kind);
        } else if (name == QStringLiteral("-name"))
            o.status.name = bytes;
        else if (name == QStringLiteral("-machine"))
            o.machine = bytes;
        else if (name == QStringLiteral("-serial"))
            o.serial = bytes;
        else if (name == QStringLiteral("-address"))
            o.address = bytes;
        else if (name == QStringLiteral("-fail") && calls.contains(value))
            o.fail.insert(value);
        else if (name == QStringLiteral("-hang") && calls.contains(value))
            o.hang.insert(value);
        else if (name == QStringLiteral("-short") && isNumber && n >= 0 &&
                 n <= simprinter::Status::kBlockBytes)
            o.shortBytes = int(n);
        else if (name == QStringLiteral("-stall") && isNumber && n >= 0 &&
                 n <= simprinter::Status::kBlockBytes)
            o.stallBytes = int(n);
        else if (name == QStringLiteral("-slow") && isNumber && n >= 0 && n <= 600000)
            o.slowMs = int(n);
        else if (name == QStringLiteral("-log"))
            o.log = value;
        else if (name == QStringLiteral("-node"))
            o.node = value;
        else if (name == QStringLiteral("-identity"))
            o.identity = bytes;
        else if (arg == QStringLiteral("-stdin"))
            o.watchStdin = true;
        else
            return arg;
    }
    return {};
}

bool WriteFile(const QString& path, const QByteArray& data)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit();
}

class Printer : public QObject
{
public:
    explicit Printer(const Options& o) : m_o(o), m_block(simprinter::ComposeStatusBlock(o.status))
    {
        if (m_o.shortBytes >= 0)
            m_block.truncate(m_o.shortBytes);
    }

    // True once bytes were lost.
    bool Failed() const { return m_failed; }

    bool Start()
    {
        if (!m_o.log.isEmpty()) {
            m_log.setFileName(m_o.log);
            if (!m_log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
                return Fail(QStringLiteral("cannot write the log %1: %2").arg(m_o.log, m_log.errorString()));
        }
        QHostAddress address;
        quint16 port = 0;
        if (!SplitAddress(m_o.discovery, address, port) ||
            !m_udp.bind(address, port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint))
            return Fail(QStringLiteral("cannot listen for discovery on ") + m_o.discovery);
        std::printf("discovery %u\n", unsigned(m_udp.localPort()));
        connect(&m_udp, &QUdpSocket::readyRead, this, &Printer::Discovery);

        if (!SplitAddress(m_o.statusAddress, address, port) || !m_status.listen(address, port))
            return Fail(QStringLiteral("cannot listen for status on ") + m_o.statusAddress);
        std::printf("status %u\n", unsigned(m_status.serverPort()));
        if (m_o.address.isEmpty())
            m_o.address =
                address == QHostAddress::AnyIPv4 ? QByteArray("127.0.0.1") : address.toString().toLatin1();
        connect(&m_status, &QTcpServer::newConnection, this, &Printer::StatusConnection);

        if (!m_o.print.isEmpty()) {
            if (!SplitAddress(m_o.print, address, port) || !m_print.listen(address, port))
                return Fail(QStringLiteral("cannot listen for print data on ") + m_o.print);
            std::printf("print %u\n", unsigned(m_print.serverPort()));
            connect(&m_print, &QTcpServer::newConnection, this, &Printer::PrintConnection);
        }
        std::printf("ready\n");
        std::fflush(stdout);
        return true;
    }

private:
    bool Fail(const QString& text)
    {
        std::fprintf(stderr, "sim-printer: %s\n", qPrintable(text));
        return false;
    }

    // Bytes that did not go where they should: said at once, and the exit code tells.
    void Lost(const QString& text)
    {
        m_failed = true;
        Fail(text);
    }

    void Log(const QString& line)
    {
        if (!m_log.isOpen())
            return;
        const QByteArray bytes = line.toUtf8() + '\n';
        if (m_log.write(bytes) != bytes.size() || !m_log.flush())
            Lost(QStringLiteral("cannot write the log %1: %2").arg(m_o.log, m_log.errorString()));
    }

    void Discovery()
    {
        while (m_udp.hasPendingDatagrams()) {
            const QNetworkDatagram d = m_udp.receiveDatagram(1024);
            const QByteArray request("netconfig:inf:who?:", 20);
            if (d.data() != request) {
                Log(QStringLiteral("discovery ignored %1 bytes").arg(d.data().size()));
                continue;
            }
            Log(QStringLiteral("discovery"));
            if (m_o.fail.contains(QStringLiteral("discovery")) ||
                m_o.hang.contains(QStringLiteral("discovery")))
                continue;
            const QByteArray reply =
                "netconfig:inf:this:" + m_o.machine + ' ' + m_o.serial + ' ' + m_o.address + '\0';
            if (m_udp.writeDatagram(reply, d.senderAddress(), quint16(d.senderPort())) != reply.size())
                Lost(QStringLiteral("cannot answer the discovery: %1").arg(m_udp.errorString()));
        }
    }

    void StatusConnection()
    {
        while (QTcpSocket* s = m_status.nextPendingConnection()) {
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            connect(s, &QTcpSocket::readyRead, this, [this, s] { StatusRequests(s); });
        }
    }

    // Answers each whole request waiting on the connection.
    void StatusRequests(QTcpSocket* s)
    {
        while (s->bytesAvailable() >= outrider::kRequestBytes) {
            const QByteArray request = s->read(outrider::kRequestBytes);
            QString call;
            if (request == outrider::kRequestOpen)
                call = QStringLiteral("open");
            else if (request == outrider::kRequestStatus)
                call = QStringLiteral("status");
            else if (request == outrider::kRequestClose)
                call = QStringLiteral("close");
            Log(call.isEmpty() ? QStringLiteral("unknown request") : call);
            if (call.isEmpty()) {
                s->disconnectFromHost();
                return;
            }
            if (m_o.hang.contains(call))
                continue;
            const bool fail = m_o.fail.contains(call);
            QByteArray answer(1, char(fail ? 1 : outrider::kResultOk));
            if (!fail && call == QStringLiteral("status")) {
                answer += char(m_block.size() >> 8);
                answer += char(m_block.size() & 0xFF);
                answer += m_o.stallBytes >= 0 ? m_block.left(m_o.stallBytes) : m_block;
            }
            const bool last = !fail && call == QStringLiteral("close");
            if (m_o.slowMs > 0)
                QTimer::singleShot(m_o.slowMs, s, [this, s, answer, last] { Answer(s, answer, last); });
            else
                Answer(s, answer, last);
        }
    }

    void Answer(QTcpSocket* s, const QByteArray& answer, bool last)
    {
        if (s->write(answer) != answer.size())
            Lost(QStringLiteral("cannot answer on the status channel: %1").arg(s->errorString()));
        if (last)
            s->disconnectFromHost();
    }

    void PrintConnection()
    {
        while (QTcpSocket* s = m_print.nextPendingConnection()) {
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            if (m_o.fail.contains(QStringLiteral("print"))) {
                Log(QStringLiteral("print refused"));
                s->abort();
                continue;
            }
            auto job = std::make_shared<PrintJob>();
            job->socket = s;
            m_printOrder.push_back(job);
            connect(s, &QTcpSocket::readyRead, this, [this, s, job] {
                if (m_o.hang.contains(QStringLiteral("print")))
                    return;
                Receive(*job, s->readAll());
            });
            connect(s, &QTcpSocket::disconnected, this, [this, s, job] {
                if (!m_o.hang.contains(QStringLiteral("print")))
                    Receive(*job, s->isReadable() ? s->readAll() : QByteArray());
                job->closed = true;
                WriteInOrder();
                Log(job->lost > 0
                        ? QStringLiteral("print %1 bytes, %2 lost").arg(job->received).arg(job->lost)
                        : QStringLiteral("print %1 bytes").arg(job->received));
            });
        }
    }

    // A sender may open the next connection while the last one's tail is still unread here:
    // each connection's bytes go to the file only after every earlier connection's, so the
    // file holds the jobs in the order they were sent.
    struct PrintJob
    {
        QPointer<QTcpSocket> socket;
        QByteArray pending;
        qint64 received = 0;
        qint64 lost = 0;
        bool closed = false;
    };

    void Receive(PrintJob& job, const QByteArray& data)
    {
        job.pending += data;
        job.received += data.size();
        WriteInOrder();
    }

    void WriteInOrder()
    {
        while (!m_printOrder.empty()) {
            PrintJob& first = *m_printOrder.front();
            if (!first.pending.isEmpty()) {
                QFile out(m_o.printFile);
                if (!out.open(QIODevice::WriteOnly | QIODevice::Append) ||
                    out.write(first.pending) != first.pending.size() || !out.flush()) {
                    // The sender is cut off, so that it hears of the loss too; later (not here,
                    // where the socket's own signals would run this again).
                    first.lost += first.pending.size();
                    Lost(QStringLiteral("lost %1 bytes of print data: %2: %3")
                             .arg(first.pending.size())
                             .arg(m_o.printFile, out.errorString()));
                    if (first.socket)
                        QMetaObject::invokeMethod(first.socket.data(), &QTcpSocket::abort,
                                                  Qt::QueuedConnection);
                }
                first.pending.clear();
            }
            if (!first.closed)
                return;
            m_printOrder.pop_front();
        }
    }

    std::deque<std::shared_ptr<PrintJob>> m_printOrder;
    bool m_failed = false;
    Options m_o;
    QByteArray m_block;
    QFile m_log;
    QUdpSocket m_udp;
    QTcpServer m_status;
    QTcpServer m_print;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Options options;
    if (const QString bad = ParseOptions(app.arguments().mid(1), options); !bad.isEmpty()) {
        std::fprintf(stderr, "sim-printer: bad option %s (see the header of tools/sim-printer/main.cpp)\n",
                     qPrintable(bad));
        return 2;
    }
    if (!options.node.isEmpty()) {
        const bool ok =
            WriteFile(options.node, simprinter::ComposeStatusBlock(options.status)) &&
            (options.identity.isEmpty() || WriteFile(options.node + QStringLiteral(".id"), options.identity));
        if (!ok)
            std::fprintf(stderr, "sim-printer: cannot write the status node %s\n", qPrintable(options.node));
        return ok ? 0 : 1;
    }
    Printer printer(options);
    if (!printer.Start())
        return 1;
    QFile input;
    std::unique_ptr<QSocketNotifier> watch;
    if (options.watchStdin && input.open(0, QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        watch = std::make_unique<QSocketNotifier>(0, QSocketNotifier::Read);
        QObject::connect(watch.get(), &QSocketNotifier::activated, &app, [&] {
            char c[256];
            if (input.read(c, sizeof c) <= 0)
                app.quit();
        });
    }
    const int code = app.exec();
    return printer.Failed() ? 1 : code;
}
