/*
 * Makes numbered messages for the peer and carries each over a connection of its own. The Create
 * methods give a message the next sequence number with the client's ports and host, and Built
 * passes it on only when its bytes could be prepared. Transact then connects, exchanges, frees the
 * message bytes and closes, while the caller keeps owning the object.
 */
#include "foundation/peer/TcpClient.h"

#include "foundation/peer/ScktNtfyProfileChange.h"
#include "foundation/peer/ScktNtfyStart.h"
#include "foundation/peer/ScktNtfyTerminate.h"
#include "foundation/peer/ScktReqPrintChart.h"

CTcpClient::CTcpClient(quint32 ownPort, quint32 serverPort, const QString& serverHost)
    : m_ownPort(ownPort), m_serverPort(serverPort), m_serverHost(serverHost.left(255))
{
}

bool CTcpClient::Start()
{
    AB_GUARD_BEGIN
    QByteArray name;
    if (const int rc = platform::Sockets().HostName(name))
    {
        LogError(rc, "gethostname", __FILE__, __LINE__);
        return false;
    }
    // Resolves this machine's own name with its own port; the server's host plays no part in
    // starting.
    if (const int rc = platform::Sockets().Resolve(name, QByteArray::number(m_ownPort), m_localAddresses))
    {
        LogError(rc, "GetAddrInfoW", __FILE__, __LINE__);
        return false;
    }
    return true;
    AB_GUARD_END(false)
}

bool CTcpClient::Stop()
{
    m_localAddresses.clear();
    return true;
}

quint32 CTcpClient::NextSequence()
{
    // Zero is never handed out: after 0x80000000 the counter restarts and the next number is 1.
    if (m_sequence > 0x7FFFFFFFu)
        m_sequence = 0;
    return ++m_sequence;
}

bool CTcpClient::Transact(AbClientSocket* message)
{
    if (!message)
        return false;
    bool ok = false;
    // Caught here instead of with the guard macros, which would return at once and skip the
    // freeing and closing below.
    try
    {
        message->SetIoTimeout(m_ioTimeoutMs);
        ok = message->Connect() && message->Exchange();
    }
    catch (const CPeerFailure& f)
    {
        LogException(f.code, f.text, __FILE__, __LINE__);
        ok = false;
    }
    catch (const std::exception& e)
    {
        LogException(0xE06D7363u, QString::fromLocal8Bit(e.what()), __FILE__, __LINE__);
        ok = false;
    }
    // The calls stand before "&& ok" so that both run even after a failed exchange; a failure in
    // either one also makes the result false.
    ok = message->FreeMessage() && ok;
    ok = message->Close() && ok;
    return ok;
}

std::unique_ptr<AbClientSocket> CTcpClient::Built(std::unique_ptr<AbClientSocket> message)
{
    if (message->BuildMessage())
        return message;
    // The object is destroyed on return and the caller gets nullptr. Its sequence number is used
    // up all the same, so numbers may have gaps.
    message->FreeMessage();
    return nullptr;
}

std::unique_ptr<AbClientSocket> CTcpClient::CreateNtfyStart()
{
    return Built(std::make_unique<CScktNtfyStart>(NextSequence(), m_ownPort, m_serverPort, m_serverHost));
}

std::unique_ptr<AbClientSocket> CTcpClient::CreateNtfyTerminate()
{
    return Built(std::make_unique<CScktNtfyTerminate>(NextSequence(), m_ownPort, m_serverPort, m_serverHost));
}

std::unique_ptr<AbClientSocket> CTcpClient::CreateNtfyProfileSavedAtFinish(const QString& path)
{
    return Built(std::make_unique<CScktNtfyProfileChange>(NextSequence(), m_ownPort, m_serverPort, m_serverHost,
                                                          CScktNtfyProfileChange::kSavedAtFinish, path));
}

std::unique_ptr<AbClientSocket> CTcpClient::CreateNtfyProfileSavedByDialog(const QString& path)
{
    return Built(std::make_unique<CScktNtfyProfileChange>(NextSequence(), m_ownPort, m_serverPort, m_serverHost,
                                                          CScktNtfyProfileChange::kSavedByDialog, path));
}

std::unique_ptr<AbClientSocket> CTcpClient::CreateNtfyProfileChange3(const QString& text)
{
    return Built(std::make_unique<CScktNtfyProfileChange>(NextSequence(), m_ownPort, m_serverPort, m_serverHost,
                                                          CScktNtfyProfileChange::kChange3, text));
}

std::unique_ptr<AbClientSocket> CTcpClient::CreateReqPrintChart(const QString& chartFolder, const QString& chartFileName)
{
    // The argument order changes here: this method takes the folder first, the message's
    // constructor the file name first.
    return Built(std::make_unique<CScktReqPrintChart>(NextSequence(), m_ownPort, m_serverPort, m_serverHost,
                                                      chartFileName, chartFolder));
}
