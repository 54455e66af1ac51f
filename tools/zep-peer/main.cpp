// zep-peer: a stand-in for the sibling profile tool. It listens on a loopback port, takes one
// message per connection, checks it against the peer wire format, answers print-chart
// requests with an 18-byte reply and records every message as one line.
//
//   zep-peer [-port:N] [-log:FILE] [-count:N] [-print-file:FILE]
//
// With -print-file it also prints what it is asked to print, as the sibling tool hands a chart
// job to the printer: the raster streams the engine left in the job folder's page folders
// ("00001/", "00002/", ... of the folder the request names) are appended to FILE in page order,
// where the simulated instrument reads prints from.
//
// With port 0 (the default) the system picks the port; the first line on standard output is
// "port N" either way.

#include "platform/Socket.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <cstdio>

namespace {

constexpr int kWaitMs = 5000;

quint32 BE(const QByteArray& b, qsizetype at, int width)
{
    quint32 v = 0;
    for (int i = 0; i < width; ++i)
        v = (v << 8) | quint8(b[at + i]);
    return v;
}

// Checks a message; returns its description, or an empty text with `error` set.
QString Check(const QByteArray& m, QString& error)
{
    if (m.size() < 20 || !m.startsWith("ZEPP2P"))
        return error = QStringLiteral("no magic"), QString();
    const quint32 code = BE(m, 6, 2);
    const quint32 length = BE(m, 12, 4);
    if (length != quint32(m.size()))
        return error = QStringLiteral("length %1 for %2 bytes").arg(length).arg(m.size()), QString();
    int texts = 0;
    qsizetype at = 22;
    quint32 port = 0;
    switch (code)
    {
    case 0x4F03:
    case 0x4F04:
        break;
    case 0x4E01:
    case 0x4E02:
    case 0x4E03:
        texts = 1;
        break;
    case 0x0E01:
        texts = 2;
        at = 20;
        break;
    default:
        return error = QStringLiteral("unknown code %1").arg(code, 4, 16, QLatin1Char('0')), QString();
    }
    if (at == 22)
    {
        if (m.size() < 22 || BE(m, 16, 2) != 0)
            return error = QStringLiteral("reserved field not 0"), QString();
        port = BE(m, 18, 4);
    }
    else
        port = BE(m, 16, 4);
    QStringList values;
    for (int i = 0; i < texts; ++i)
    {
        if (at + 2 > m.size() || at + 2 + qsizetype(BE(m, at, 2)) > m.size())
            return error = QStringLiteral("text %1 overruns the message").arg(i + 1), QString();
        const qsizetype n = BE(m, at, 2);
        values << QString::fromUtf8(m.mid(at + 2, n));
        at += 2 + n;
    }
    if (at != m.size())
        return error = QStringLiteral("%1 bytes after the texts").arg(m.size() - at), QString();
    return QStringLiteral("code=%1 seq=%2 port=%3 texts=[%4]")
        .arg(code, 4, 16, QLatin1Char('0'))
        .arg(BE(m, 8, 4))
        .arg(port)
        .arg(values.join(QStringLiteral("|")));
}

// Reads by the length field; the sender half-closes, and a silent sender is given up after
// kWaitMs.
QByteArray ReadMessage(platform::CSocketLayer& layer, int s)
{
    QByteArray data;
    for (int idle = 0; idle < kWaitMs / 100 && (data.size() < 16 || data.size() < qsizetype(BE(data, 12, 4)));)
    {
        char buffer[4096];
        qsizetype got = 0;
        const int rc = layer.Receive(s, buffer, sizeof buffer, got);
        if ((rc == 0 && got == 0) || (rc != 0 && rc != platform::kSocketWouldBlock))
            break;
        data.append(buffer, got);
        if (got == 0)
        {
            ++idle;
            layer.WaitReady(s, false, 100);
        }
    }
    return data;
}

void WriteAll(platform::CSocketLayer& layer, int s, const QByteArray& bytes)
{
    qsizetype at = 0;
    for (int idle = 0; at < bytes.size() && idle < kWaitMs / 100;)
    {
        qsizetype sent = 0;
        const int rc = layer.Send(s, bytes.constData() + at, bytes.size() - at, sent);
        if (rc != 0 && rc != platform::kSocketWouldBlock)
            return;
        at += sent;
        if (sent == 0)
        {
            ++idle;
            layer.WaitReady(s, true, 100);
        }
    }
}

QByteArray Reply(const QByteArray& request)
{
    QByteArray r("ZEPP2P\x0E\x01", 8);
    r += request.mid(8, 4);
    r += QByteArray("\x00\x00\x00\x12\x00\x00", 6);
    return r;
}

// The job's page files in page order: in each page folder, every file that holds a raster stream.
bool PrintJob(const QString& jobFolder, const QString& printFile)
{
    QFile out(printFile);
    if (!out.open(QIODevice::Append))
        return false;
    const QDir job(jobFolder);
    for (const QString& page : job.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir folder(job.filePath(page));
        for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
            QFile in(folder.filePath(name));
            if (!in.open(QIODevice::ReadOnly) || in.peek(4) != "KTXR")
                continue;
            if (out.write(in.readAll()) < 0)
                return false;
        }
    }
    return out.flush();
}

// The job folder of a print-chart request: its second text, after the chart's file name.
QString JobFolderOf(const QByteArray& m)
{
    qsizetype at = 20;
    for (int i = 0; i < 2; ++i) {
        if (at + 2 > m.size() || at + 2 + qsizetype(BE(m, at, 2)) > m.size())
            return QString();
        if (i == 1)
            return QString::fromUtf8(m.mid(at + 2, BE(m, at, 2)));
        at += 2 + BE(m, at, 2);
    }
    return QString();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    quint16 port = 0;
    QString logPath;
    int count = -1;
    QString printFile;
    for (const QString& a : app.arguments().mid(1))
    {
        if (a.startsWith(QLatin1String("-port:")))
            port = quint16(a.mid(6).toUInt());
        else if (a.startsWith(QLatin1String("-log:")))
            logPath = a.mid(5);
        else if (a.startsWith(QLatin1String("-count:")))
            count = a.mid(7).toInt();
        else if (a.startsWith(QLatin1String("-print-file:")))
            printFile = a.mid(12);
        else
        {
            std::fprintf(stderr, "usage: zep-peer [-port:N] [-log:FILE] [-count:N] [-print-file:FILE]\n");
            return 2;
        }
    }
    platform::CSocketLayer layer;
    int listener = -1;
    quint16 bound = 0;
    if (const int rc = layer.Listen(port, listener, bound))
    {
        std::fprintf(stderr, "zep-peer: cannot listen: %s\n", qPrintable(platform::SocketErrorText(rc)));
        return 1;
    }
    std::printf("port %u\n", unsigned(bound));
    std::fflush(stdout);
    QFile log(logPath);
    if (!logPath.isEmpty() && !log.open(QIODevice::Append | QIODevice::Text))
    {
        std::fprintf(stderr, "zep-peer: cannot open %s\n", qPrintable(logPath));
        return 1;
    }
    int bad = 0;
    for (int handled = 0; count < 0 || handled < count; ++handled)
    {
        int s = -1;
        if (const int rc = layer.Accept(listener, -1, s))
        {
            std::fprintf(stderr, "zep-peer: accept: %s\n", qPrintable(platform::SocketErrorText(rc)));
            break;
        }
        const QByteArray message = ReadMessage(layer, s);
        QString error;
        const QString described = Check(message, error);
        if (error.isEmpty() && BE(message, 6, 2) == 0x0E01 && !printFile.isEmpty() &&
            !PrintJob(JobFolderOf(message), printFile))
            error = QStringLiteral("cannot print the job into %1").arg(printFile);
        const QString line = error.isEmpty() ? QStringLiteral("OK ") + described
                                             : QStringLiteral("BAD %1 %2").arg(error, QString::fromLatin1(message.toHex()));
        bad += error.isEmpty() ? 0 : 1;
        if (error.isEmpty() && BE(message, 6, 2) == 0x0E01)
            WriteAll(layer, s, Reply(message));
        layer.Close(s);
        if (log.isOpen())
        {
            log.write(line.toUtf8() + '\n');
            log.flush();
        }
        std::printf("%s\n", line.toUtf8().constData());
        std::fflush(stdout);
    }
    return bad ? 1 : 0;
}
