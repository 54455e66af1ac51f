/*
 * Sends notices and print requests through one client and passes the profile database between this
 * program and the peer. Connect must come first, since the sending methods return false without a
 * client. A process-wide flag tells whether this program has the database: NotifyStart and
 * AcquireDataBase set it, NotifyTerminate and the profile notices clear it. A profile notice
 * closes the database before the peer is told.
 */
#include "foundation/peer/ZEPCommunicationSingleton.h"

#include "foundation/peer/TcpClient.h"
#include "ledgerwell/catalogue/ACInfoModelTWR.h"
#include "ledgerwell/engine/Error.h"
#include "ledgerwell/engine/ProfileDataBase.h"
#include "platform/MessageBox.h"
#include "platform/Singleton.h"

#include <QThread>
#include <atomic>

namespace {

// Whether the program holds the profile database towards the peer.
std::atomic<bool> g_dataBaseHeld{false};

// The pause after closing the database, so that the files are free before the peer hears of it.
constexpr unsigned long kReleasePauseMs = 500;

constexpr unsigned kOtherProgramHoldsDataBase = 1608;

platform::SingletonHolder<CZEPCommunicationSingleton>& Holder()
{
    static platform::SingletonHolder<CZEPCommunicationSingleton> holder;
    return holder;
}

} // namespace

CZEPCommunicationSingleton::CZEPCommunicationSingleton()
{
    // The flag lives outside the object, so it is reset here and in the destructor to keep one
    // instance's state from reaching the next.
    g_dataBaseHeld = false;
}

CZEPCommunicationSingleton::~CZEPCommunicationSingleton()
{
    if (m_pClient)
        m_pClient->Stop();
    m_pClient.reset();
    g_dataBaseHeld = false;
}

CZEPCommunicationSingleton* CZEPCommunicationSingleton::GetInstance()
{
    return Holder().Get([] { return new CZEPCommunicationSingleton; });
}

void CZEPCommunicationSingleton::DeleteInstance()
{
    Holder().Delete();
}

bool CZEPCommunicationSingleton::IsDataBaseHeld()
{
    return g_dataBaseHeld;
}

bool CZEPCommunicationSingleton::Connect(quint32 ownPort, quint32 serverPort, const QString& serverHost)
{
    // A second call replaces the client: the last addresses given are the ones in force.
    if (m_pClient)
        m_pClient->Stop();
    m_pClient = std::make_unique<CTcpClient>(ownPort, serverPort, serverHost);
    // A failed start is printed by the client but does not stop later messages, as Transact does
    // not check for it.
    m_pClient->Start();
    return m_pClient != nullptr;
}

template <class Build> bool CZEPCommunicationSingleton::SendNotice(Build build)
{
    if (!m_pClient)
        return false;
    std::unique_ptr<AbClientSocket> message = build(*m_pClient);
    if (!message)
        return false;
    m_pClient->Transact(message.get());
    return true;
}

bool CZEPCommunicationSingleton::NotifyStart()
{
    if (!SendNotice([](CTcpClient& c) { return c.CreateNtfyStart(); }))
        return false;
    // Reached only when the start notice could be built; otherwise the flag keeps its value.
    g_dataBaseHeld = true;
    return true;
}

bool CZEPCommunicationSingleton::NotifyTerminate()
{
    if (!SendNotice([](CTcpClient& c) { return c.CreateNtfyTerminate(); }))
        return false;
    g_dataBaseHeld = false;
    return true;
}

void CZEPCommunicationSingleton::ReleaseDataBase()
{
    // A second profile notice without AcquireDataBase in between skips the closing and the pause.
    if (!g_dataBaseHeld)
        return;
    // The order matters: close the instances, wait, then clear the flag. The wait blocks the
    // calling thread for half a second, and the notice goes out only after this method returns.
    ledgerwell::CProfileDataBase::DeleteAllInstance();
    QThread::msleep(kReleasePauseMs);
    g_dataBaseHeld = false;
}

bool CZEPCommunicationSingleton::NotifyProfileSavedAtFinish(const QString& profilePath)
{
    // The release comes before the client check in SendNotice, so the database is given up even
    // when no notice can be sent.
    ReleaseDataBase();
    return SendNotice([&](CTcpClient& c) { return c.CreateNtfyProfileSavedAtFinish(profilePath); });
}

bool CZEPCommunicationSingleton::NotifyProfileSavedByDialog(const QString& profilePath)
{
    ReleaseDataBase();
    return SendNotice([&](CTcpClient& c) { return c.CreateNtfyProfileSavedByDialog(profilePath); });
}

bool CZEPCommunicationSingleton::NotifyProfileChange3(const QString& text)
{
    ReleaseDataBase();
    return SendNotice([&](CTcpClient& c) { return c.CreateNtfyProfileChange3(text); });
}

bool CZEPCommunicationSingleton::RequestPrintChart(const QString& chartFolder, const QString& chartFileName)
{
    if (!m_pClient)
        return false;
    std::unique_ptr<AbClientSocket> message = m_pClient->CreateReqPrintChart(chartFolder, chartFileName);
    if (!message)
        return false;
    // The transport result counts here, unlike for notices. Any complete reply gives true,
    // whatever its status.
    return m_pClient->Transact(message.get());
}

bool CZEPCommunicationSingleton::AcquireDataBase()
{
    // Already holding the database gives false without a message box, so false alone does not mean
    // that another program has it.
    if (g_dataBaseHeld)
        return false;
    ledgerwell::CACInfoModelTWR model;
    ledgerwell::CError error;
    // Asked before GetDataBase, so that the database is not opened here while another program has
    // it.
    if (model.IsOtherAppOpenDB(&error)) {
        platform::MessageBoxId(nullptr, kOtherProgramHoldsDataBase, platform::MB_ICONWARNING | platform::MB_OK);
        return false;
    }
    model.GetDataBase(&error);
    g_dataBaseHeld = true;
    return true;
}
