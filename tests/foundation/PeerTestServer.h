/*
 * Runs a blocking socket loop on a thread of its own, so that a client can be driven from the test
 * thread. The constructor returns once Run has reported its port; Run then serves the connections
 * one after another, stores what each sent and replies by mode. The received list is shared under
 * the mutex, and the stop flag is polled by the loops.
 */
#pragma once
// A loopback stand-in for the peer: accepts connections on 127.0.0.1, reads each message by
// its length field and answers as told.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <atomic>
#include <future>
#include <mutex>
#include <thread>

class PeerTestServer
{
public:
    enum class Mode { Answer, CloseEarly, Silent };

    explicit PeerTestServer(Mode mode, int connections = 1) : m_mode(mode)
    {
        std::promise<quint16> port;
        auto portReady = port.get_future();
        m_thread = std::thread([this, connections, &port] { Run(connections, port); });
        m_port = portReady.get();
    }
    ~PeerTestServer()
    {
        // The flag has to be set before the join, since a Silent connection is held until it
        // changes.
        m_stop = true;
        Join();
    }

    quint16 Port() const { return m_port; }
    QList<QByteArray> Received()
    {
        std::lock_guard lock(m_mutex);
        return m_received;
    }
    void Join()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    static quint32 BE32(const QByteArray& b, int at)
    {
        // Each byte goes through quint8 first, because a signed char of 0xFF would otherwise widen
        // to 0xFFFFFFFF.
        return (quint32(quint8(b[at])) << 24) | (quint32(quint8(b[at + 1])) << 16) |
               (quint32(quint8(b[at + 2])) << 8) | quint32(quint8(b[at + 3]));
    }

    void Run(int connections, std::promise<quint16>& port)
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        port.set_value(server.serverPort());
        for (int i = 0; i < connections && !m_stop; ++i)
        {
            if (!server.waitForNewConnection(5000))
                return;
            std::unique_ptr<QTcpSocket> s(server.nextPendingConnection());
            QByteArray data;
            // The length sits in bytes 12 to 15 and counts the whole message, so it is read only
            // once 16 bytes are there.
            while (!m_stop && (data.size() < 16 || data.size() < qsizetype(BE32(data, 12))))
            {
                if (!s->waitForReadyRead(100) && s->state() != QAbstractSocket::ConnectedState)
                    break;
                data += s->readAll();
            }
            {
                std::lock_guard lock(m_mutex);
                m_received.append(data);
            }
            // The message is already recorded here, so one that is too short or of another type is
            // kept but gets no reply.
            if (data.size() < 8 || data[6] != '\x0E')
                continue;
            if (m_mode == Mode::Answer)
            {
                // The reply in two pieces, to be joined by the client.
                s->write(QByteArray::fromHex("5A45505032500E010000"));
                s->flush();
                s->waitForBytesWritten(1000);
                QThread::msleep(150);
                // Ten bytes went out before, ending ahead of the length field; these eight make
                // 18, which is the length 0x12 they carry.
                s->write(QByteArray::fromHex("000100000012ABCD"));
                s->waitForBytesWritten(1000);
                s->waitForDisconnected(2000);
            }
            else if (m_mode == Mode::CloseEarly)
            {
                s->write("ZEPP2");
                s->waitForBytesWritten(1000);
                s->close();
            }
            else
            {
                while (!m_stop)
                    QThread::msleep(20);
            }
        }
    }

    Mode m_mode;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    QList<QByteArray> m_received;
    std::thread m_thread;
};
