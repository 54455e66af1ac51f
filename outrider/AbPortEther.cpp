#include "outrider/AbPortEther.h"
#include "outrider/Settings.h"
#include "outrider/StatusProtocol.h"
#include "platform/Datagram.h"
#include "platform/Socket.h"

#include <QDeadlineTimer>

#include <cerrno>

namespace outrider {

// What Close may wait for the printer's answer when the session's time is (nearly) spent, so
// that a read that ends just in time still closes in order.
constexpr int kCloseGraceMs = 250;

struct AbPortEther::Impl
{
    bool initialized = false;
    Settings settings;
    int socket = -1;
    // One time-out for the whole session, from Open to Close: a status read (open, read,
    // close) ends within it whatever the printer does.
    QDeadlineTimer deadline;
    // The error code of a wait that ran out, an answer left unread or a broken connection:
    // the session is out of step, and Close ends it without asking the printer (and without
    // waiting again). 0 while the session is in order.
    int cutOff = COutputError::ERR_NONE;

    qint64 Left() const { return qMax<qint64>(0, deadline.remainingTime()); }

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

    bool CutOff(int code, const QString& text, COutputError& error)
    {
        cutOff = code;
        error.Set(code, text);
        return false;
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
                    return CutOff(COutputError::ERR_TIMEOUT,
                                  QStringLiteral("The printer did not answer in time."), error);
                sockets.WaitReady(socket, sending, int(qMin<qint64>(Left(), 100)));
                continue;
            }
            if (rc != 0)
                return CutOff(COutputError::ERR_OPEN, platform::SocketErrorText(rc), error);
            if (!sending && moved == 0)
                return CutOff(COutputError::ERR_PROTOCOL,
                              QStringLiteral("The printer closed the connection."), error);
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
    m_impl->deadline = QDeadlineTimer(qint64(m_impl->settings.timeoutMs));
    m_impl->cutOff = COutputError::ERR_NONE;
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
    if (m_impl->cutOff)
        return error.Set(m_impl->cutOff, QStringLiteral("The session was cut off.")), false;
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

void AbPortEther::LeaveAnswer()
{
    m_impl->cutOff = COutputError::ERR_PROTOCOL;
}

bool AbPortEther::Close(COutputError& error)
{
    error.Clear();
    if (m_impl->socket < 0)
        return error.Set(COutputError::ERR_NOT_OPEN, QStringLiteral("The port is not open.")), false;
    if (m_impl->cutOff) {
        m_impl->Disconnect();
        return error.Set(m_impl->cutOff,
                         QStringLiteral("The session was cut off: closed without the printer.")),
               false;
    }
    if (m_impl->Left() < kCloseGraceMs)
        m_impl->deadline = QDeadlineTimer(kCloseGraceMs);
    const bool ok = Request(kRequestClose, error);
    m_impl->Disconnect();
    return ok;
}

} // namespace outrider
