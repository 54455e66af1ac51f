#pragma once
// A loopback stand-in for the peer: accepts connections on 127.0.0.1, reads each message by
// its length field and answers as told. It uses the system's socket layer directly, so tests
// that inject failures into the client's layer leave it alone.

#include "platform/Socket.h"

#include <QByteArray>
#include <QList>
#include <QThread>
#include <atomic>
#include <cerrno>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

class PeerTestServer
{
public:
    enum class Mode { Answer, CloseEarly, Silent };

    // onAccept runs on the server's thread as each connection arrives, before any byte is read.
    explicit PeerTestServer(Mode mode, int connections = 1, std::function<void()> onAccept = {})
        : m_mode(mode), m_onAccept(std::move(onAccept))
    {
        m_layer.Listen(0, m_listen, m_port);
        m_thread = std::thread([this, connections] { Run(connections); });
    }
    ~PeerTestServer()
    {
        m_stop = true;
        Join();
        m_layer.Close(m_listen);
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
        return (quint32(quint8(b[at])) << 24) | (quint32(quint8(b[at + 1])) << 16) |
               (quint32(quint8(b[at + 2])) << 8) | quint32(quint8(b[at + 3]));
    }

    void Write(int s, const QByteArray& bytes)
    {
        qsizetype sent = 0;
        m_layer.Send(s, bytes.constData(), bytes.size(), sent);
    }

    void Run(int connections)
    {
        for (int i = 0; i < connections && !m_stop; ++i)
        {
            int s = -1;
            if (m_layer.Accept(m_listen, 5000, s) != 0)
                return;
            if (m_onAccept)
                m_onAccept();
            QByteArray data;
            for (int idle = 0; !m_stop && idle < 50 && (data.size() < 16 || data.size() < qsizetype(BE32(data, 12)));)
            {
                char buffer[512];
                qsizetype got = 0;
                const int rc = m_layer.Receive(s, buffer, sizeof buffer, got);
                if (rc == 0 && got == 0)
                    break;
                data.append(buffer, got);
                if (got == 0)
                {
                    ++idle;
                    m_layer.WaitReady(s, false, 100);
                }
            }
            {
                std::lock_guard lock(m_mutex);
                m_received.append(data);
            }
            if (data.size() >= 8 && data[6] == '\x0E')
            {
                if (m_mode == Mode::Answer)
                {
                    // The reply in two pieces, to be joined by the client.
                    Write(s, QByteArray::fromHex("5A45505032500E010000"));
                    QThread::msleep(150);
                    Write(s, QByteArray::fromHex("000100000012ABCD"));
                }
                else if (m_mode == Mode::CloseEarly)
                    Write(s, "ZEPP2");
                else
                    while (!m_stop)
                        QThread::msleep(20);
            }
            m_layer.Close(s);
        }
    }

    platform::CSocketLayer m_layer;
    Mode m_mode;
    std::function<void()> m_onAccept;
    int m_listen = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    QList<QByteArray> m_received;
    std::thread m_thread;
};

// A loopback port nobody listens on.
inline quint16 ClosedPort()
{
    platform::CSocketLayer layer;
    int s = -1;
    quint16 port = 0;
    layer.Listen(0, s, port);
    layer.Close(s);
    return port;
}
