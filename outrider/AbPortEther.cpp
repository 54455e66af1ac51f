#include "outrider/AbPortEther.h"
#include "outrider/Settings.h"
#include "outrider/StatusProtocol.h"
#include "platform/Datagram.h"
#include "platform/Socket.h"

#include <QElapsedTimer>

#include <cerrno>

namespace outrider {

struct AbPortEther::Impl
{
    bool initialized = false;
    Settings settings;
    int socket = -1;
    QElapsedTimer clock; // started by each call: its waits share the time-out

    qint64 Left() const { return qMax<qint64>(0, qint64(settings.timeoutMs) - clock.elapsed()); }

    void Disconnect()
    {
        if (socket >= 0)
            platform::Sockets().Close(socket);
        socket = -1;
    }

    bool Connect(const QByteArray& address, COutputError& error)
    {
        auto& sockets = platform::Sockets();
        quint32 ip = 0;
        QList<platform::SocketAddress> found;
        // Only a dotted address: a host name would wait on the resolver without bound.
        if (!platform::ParseIPv4(address, ip) ||
            sockets.Resolve(address, QByteArray::number(settings.statusPort), found) != 0 || found.isEmpty())
            return error.Set(COutputError::ERR_PATH,
                             QStringLiteral("No printer address: %1").arg(QString::fromLatin1(address))),
                   false;
        int connectError = 0;
        int rc = sockets.Create(found.first(), socket);
        if (rc == 0)
            rc = sockets.StartConnect(socket, found.first());
        if (rc == 0)
            rc = sockets.WaitConnected(socket, int(Left()), connectError);
        if (rc == 0)
            rc = connectError;
        if (rc != 0) {
            Disconnect();
            const int code = rc == ETIMEDOUT ? COutputError::ERR_TIMEOUT : COutputError::ERR_OPEN;
            error.Set(code, QStringLiteral("%1: %2").arg(QString::fromLatin1(address),
                                                         platform::SocketErrorText(rc)));
            return false;
        }
        return true;
    }

    // Moves all bytes in the direction asked before the time-out.
    bool Move(char* data, qsizetype size, bool sending, COutputError& error)
    {
        auto& sockets = platform::Sockets();
        qsizetype done = 0;
        while (done < size) {
            qsizetype moved = 0;
            const int rc = sending ? sockets.Send(socket, data + done, size - done, moved)
                                   : sockets.Receive(socket, data + done, size - done, moved);
            if (rc == platform::kSocketWouldBlock) {
                if (Left() == 0)
                    return error.Set(COutputError::ERR_TIMEOUT,
                                     QStringLiteral("The printer did not answer in time.")),
                           false;
                sockets.WaitReady(socket, sending, int(qMin<qint64>(Left(), 100)));
                continue;
            }
            if (rc != 0)
                return error.Set(COutputError::ERR_OPEN, platform::SocketErrorText(rc)), false;
            if (!sending && moved == 0)
                return error.Set(COutputError::ERR_PROTOCOL,
                                 QStringLiteral("The printer closed the connection.")),
                       false;
            done += moved;
        }
        return true;
    }
};

AbPortEther::AbPortEther() : m_impl(std::make_unique<Impl>()) {}

AbPortEther::~AbPortEther()
{
    m_impl->Disconnect();
}

bool AbPortEther::Initialize(bool, COutputError& error)
{
    m_impl->initialized = InitializeSettings(m_impl->settings, error);
    return m_impl->initialized;
}

bool AbPortEther::Open(const char* path, COutputError& error)
{
    if (!CanOpen(m_impl->initialized, path, error))
        return false;
    m_impl->Disconnect();
    m_impl->clock.start();
    if (!m_impl->Connect(QByteArray(path), error))
        return false;
    if (Request(kRequestOpen, error))
        return true;
    m_impl->Disconnect();
    return false;
}

bool AbPortEther::Request(const char* request, COutputError& error)
{
    if (m_impl->socket < 0)
        return error.Set(COutputError::ERR_NOT_OPEN, QStringLiteral("The port is not open.")), false;
    m_impl->clock.start();
    QByteArray bytes(request, kRequestBytes);
    char result = 0;
    if (!m_impl->Move(bytes.data(), bytes.size(), true, error) || !m_impl->Move(&result, 1, false, error))
        return false;
    if (static_cast<unsigned char>(result) != kResultOk)
        return error.Set(COutputError::ERR_REFUSED, QStringLiteral("The printer refused %1 (%2).")
                                                        .arg(QString::fromLatin1(request))
                                                        .arg(int(static_cast<unsigned char>(result)))),
               false;
    return true;
}

bool AbPortEther::ReadAnswer(char* data, qsizetype size, COutputError& error)
{
    return m_impl->Move(data, size, false, error);
}

bool AbPortEther::Close(COutputError& error)
{
    error.Clear();
    if (m_impl->socket < 0)
        return error.Set(COutputError::ERR_NOT_OPEN, QStringLiteral("The port is not open.")), false;
    const bool ok = Request(kRequestClose, error);
    m_impl->Disconnect();
    return ok;
}

} // namespace outrider
