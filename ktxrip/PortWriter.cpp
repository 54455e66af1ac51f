/*
 * Carries output bytes to a file or over a socket to a printer, behind the one CPortWriter
 * interface. The two factories at the end open the target first and return a writer only when that
 * worked; otherwise they return null and fill in the error text. The caller then writes as often
 * as needed and calls Finish() last, whose result tells whether the ending worked too.
 */
#include "ktxrip/PortWriter.h"

#include "platform/Datagram.h"
#include "platform/Socket.h"

#include <QElapsedTimer>
#include <QFile>

#include <cerrno>

namespace ktxrip {

namespace {

class CFileWriter : public CPortWriter
{
public:
    explicit CFileWriter(const QString& path) : m_file(path) {}

    bool Open(bool append, QString& error)
    {
        // Unbuffered hands each write straight to the system, so a full disk shows up in the
        // Write() that hit it and not later in Finish().
        const QIODevice::OpenMode mode =
            QIODevice::WriteOnly | (append ? QIODevice::Append : QIODevice::Truncate) | QIODevice::Unbuffered;
        if (m_file.open(mode))
            return true;
        error = m_file.errorString();
        return false;
    }

    bool Write(const void* data, std::size_t size) override
    {
        // A short write counts as a failure, as does the -1 that QFile returns on an error.
        return m_file.write(static_cast<const char*>(data), qint64(size)) == qint64(size);
    }

    bool Finish() override
    {
        // The result is taken before close(), so that closing cannot change the error state it
        // reads.
        const bool ok = m_file.flush() && m_file.error() == QFileDevice::NoError;
        m_file.close();
        return ok;
    }

private:
    QFile m_file;
};

class CSocketWriter : public CPortWriter
{
public:
    explicit CSocketWriter(unsigned timeoutMs) : m_timeoutMs(timeoutMs) {}
    // Covers a writer dropped without Finish(): the socket is released, but without the shutdown.
    ~CSocketWriter() override { Close(); }

    bool Connect(const QByteArray& address, unsigned port, QString& error)
    {
        auto& sockets = platform::Sockets();
        quint32 ip = 0;
        QList<platform::SocketAddress> found;
        // The address has to parse as IPv4 before it is resolved, so a host name is refused; the
        // parsed ip is not used further.
        if (!platform::ParseIPv4(address, ip) || sockets.Resolve(address, QByteArray::number(port), found) != 0 ||
            found.isEmpty()) {
            error = QStringLiteral("No printer address: %1").arg(QString::fromLatin1(address));
            return false;
        }
        // Started after the lookup, so the timeout bounds connecting alone.
        m_clock.start();
        int connectError = 0;
        int rc = sockets.Create(found.first(), m_socket);
        if (rc == 0)
            rc = sockets.StartConnect(m_socket, found.first());
        if (rc == 0)
            rc = sockets.WaitConnected(m_socket, int(Left()), connectError);
        // Waiting can succeed while the connection itself failed; that outcome comes in
        // connectError and is merged into rc here.
        if (rc == 0)
            rc = connectError;
        if (rc != 0) {
            error = platform::SocketErrorText(rc);
            Close();
            return false;
        }
        return true;
    }

    bool Write(const void* data, std::size_t size) override
    {
        if (m_socket < 0)
            return false;
        auto& sockets = platform::Sockets();
        const char* bytes = static_cast<const char*>(data);
        std::size_t done = 0;
        // The bound runs from the last byte the printer took, so that a long page may take long.
        m_clock.start();
        while (done < size) {
            qsizetype moved = 0;
            // Send may take only a part: of 1000 bytes with 400 moved, the next round sends 600
            // from offset 400.
            const int rc = sockets.Send(m_socket, bytes + done, qsizetype(size - done), moved);
            if (rc == platform::kSocketWouldBlock) {
                if (Left() == 0)
                    return false;
                // The wait's result is ignored because the loop simply tries Send again. With 250
                // ms left and a printer that stays busy, the waits are about 100, 100 and 50 ms
                // before Write() gives up.
                sockets.WaitReady(m_socket, true, int(qMin<qint64>(Left(), 100)));
                continue;
            }
            if (rc != 0)
                return false;
            done += std::size_t(moved);
            m_clock.start();
        }
        return true;
    }

    bool Finish() override
    {
        if (m_socket < 0)
            return false;
        const bool ok = platform::Sockets().Shutdown(m_socket, false) == 0;
        // Closes even when the shutdown failed; a second Finish() then finds no socket and returns
        // false.
        Close();
        return ok;
    }

private:
    // Clamped at zero: a 5000 ms timeout with 5200 ms elapsed gives 0, not -200. The cast to
    // signed keeps the subtraction from wrapping.
    qint64 Left() const { return qMax<qint64>(0, qint64(m_timeoutMs) - m_clock.elapsed()); }

    void Close()
    {
        if (m_socket >= 0)
            platform::Sockets().Close(m_socket);
        // -1 marks the socket as gone, so the destructor after Finish() does not close the same
        // descriptor twice.
        m_socket = -1;
    }

    unsigned m_timeoutMs;
    int m_socket = -1;
    QElapsedTimer m_clock;
};

} // namespace

std::unique_ptr<CPortWriter> CPortWriter::OpenFile(const QString& path, bool append, QString& error)
{
    if (path.isEmpty()) {
        error = QStringLiteral("No output file.");
        return nullptr;
    }
    auto writer = std::make_unique<CFileWriter>(path);
    if (!writer->Open(append, error))
        return nullptr;
    return writer;
}

std::unique_ptr<CPortWriter> CPortWriter::OpenSocket(const QByteArray& address, unsigned port, unsigned timeoutMs,
                                                     QString& error)
{
    auto writer = std::make_unique<CSocketWriter>(timeoutMs);
    // Connect() is not part of the interface, hence the concrete type until here; on failure the
    // writer is destroyed on return.
    if (!writer->Connect(address, port, error))
        return nullptr;
    return writer;
}

} // namespace ktxrip
