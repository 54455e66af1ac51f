/*
 * Checks the messages to the peer program from their bytes up to complete exchanges. A CTcpClient
 * builds each message, numbering it from its own counter, and Transact sends it and, for a print
 * request, takes in the reply. The first tests look at bytes and numbering without a connection,
 * the next ones use a loopback server, then a replaced socket layer forces failures that are hard
 * to cause for real. The last test talks to a separate peer process and reads its log.
 */
#include "PeerTestServer.h"
#include "foundation/peer/ScktReqPrintChart.h"
#include "foundation/peer/TcpClient.h"

#include <cerrno>
#include <gtest/gtest.h>

struct TcpClientTestAccess
{
    // Sets the counter directly, since reaching the wrap by counting would take more than two
    // billion calls.
    static void SetCounter(CTcpClient& c, quint32 v) { c.m_sequence = v; }
};

namespace {

const QString kHost = QStringLiteral("127.0.0.1");

QByteArray Hex(const char* hex)
{
    return QByteArray::fromHex(hex);
}

TEST(PeerProtocol, GoldenBytesOfEveryMessage)
{
    // 0x1234 ends the header of each message below. Port 1 is not used, because this test builds
    // messages without sending them.
    CTcpClient client(0x1234, 1, kHost);
    struct Case
    {
        const char* name;
        std::unique_ptr<AbClientSocket> message;
        QByteArray expected;
    };
    // The rows are built from top to bottom, as the language guarantees for a braced list, so they
    // carry sequences 1 to 6; a row inserted in the middle shifts the later numbers. The length
    // counts the whole message: abcd.icc gives 22 + 2 + 8 = 32, or 0x20. The Japanese path counts
    // UTF-8 bytes, 6 for two characters. A print request has a header of 20 bytes instead of 22
    // and carries the file name before the folder.
    Case cases[] = {
        {"start", client.CreateNtfyStart(), Hex("5A45505032504F030000000100000016000000001234")},
        {"terminate", client.CreateNtfyTerminate(), Hex("5A45505032504F040000000200000016000000001234")},
        {"ascii path", client.CreateNtfyProfileSavedAtFinish(QStringLiteral("abcd.icc")),
         Hex("5A45505032504E010000000300000020000000001234" "0008" "616263642E696363")},
        {"japanese path", client.CreateNtfyProfileSavedByDialog(QString::fromUtf8("\xE6\x97\xA5\xE6\x9C\xAC")),
         Hex("5A45505032504E02000000040000001E0000000012340006E697A5E69CAC")},
        {"empty text", client.CreateNtfyProfileChange3(QString()),
         Hex("5A45505032504E030000000500000018000000001234" "0000")},
        {"print chart", client.CreateReqPrintChart(QStringLiteral("D\\"), QStringLiteral("c.tif")),
         Hex("5A45505032500E01000000060000001F00001234" "0005632E746966" "0002445C")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.message);
        EXPECT_EQ(c.message->Message().toHex(), c.expected.toHex());
    }
}

TEST(PeerProtocol, SequenceWrapsAndIsUsedUpByFailedBuilds)
{
    CTcpClient client(1, 1, kHost);
    // Two steps below the wrap: the counter still gives 0x7FFFFFFF and 0x80000000 and then starts
    // again at 1, leaving out 0.
    TcpClientTestAccess::SetCounter(client, 0x7FFFFFFE);
    EXPECT_EQ(client.NextSequence(), 0x7FFFFFFFu);
    EXPECT_EQ(client.NextSequence(), 0x80000000u);
    EXPECT_EQ(client.NextSequence(), 1u);

    // Makes the allocation of the next message fail. The function has to be put back before
    // another message is built, which the nullptr below does.
    AbRoot::SetAllocFunction([](std::size_t) -> void* { return nullptr; });
    testing::internal::CaptureStdout();
    EXPECT_FALSE(client.CreateNtfyStart());
    const std::string out = testing::internal::GetCapturedStdout();
    AbRoot::SetAllocFunction(nullptr);
    EXPECT_NE(out.find("HeapAlloc"), std::string::npos) << out;
    // The failed build took number 2, so the next message has 3: a gap in the sequence is normal
    // for the peer's reader.
    EXPECT_EQ(client.CreateNtfyStart()->Sequence(), 3u);
}

TEST(PeerProtocol, ReplyStatusKeepsBytesAsReceived)
{
    // The status is the two bytes at offset 16. They are compared as memory and not as a number,
    // because they are not swapped: on a little-endian machine the value reads 0x3412.
    const QByteArray reply = Hex("000000000000000000000000000000001234");
    const quint16 status = CScktReqPrintChart::ReplyStatus(reply);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&status), 2), Hex("1234"));
}

TEST(PeerLoopback, NoticesAndPrintChartReachThePeer)
{
    PeerTestServer peer(PeerTestServer::Mode::Answer, 2);
    CTcpClient client(7, peer.Port(), kHost);
    auto notice = client.CreateNtfyProfileSavedAtFinish(QString::fromUtf8("/p/\xE6\x97\xA5.icc"));
    // The bytes are copied before sending, because Transact works on the message itself and a
    // message may be empty afterwards, as the failure test below shows.
    const QByteArray noticeBytes = notice->Message();
    EXPECT_TRUE(client.Transact(notice.get()));
    auto request = client.CreateReqPrintChart(QStringLiteral("/charts/x\\"), QStringLiteral("a.tif"));
    const QByteArray requestBytes = request->Message();
    EXPECT_TRUE(client.Transact(request.get()));
    const quint16 status = request->GetReplyStatus();
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&status), 2), Hex("ABCD"));
    // The server has to finish before its list is read; the comparison then covers content and
    // order of both messages.
    peer.Join();
    EXPECT_EQ(peer.Received(), (QList<QByteArray>{noticeBytes, requestBytes}));
}

TEST(PeerLoopback, FailuresEndBoundedWithAnErrorLine)
{
    // refused selects a port on which nobody listens; api is the call that the printed error line
    // must name.
    struct Case
    {
        const char* name;
        PeerTestServer::Mode mode;
        bool refused;
        const char* api;
    };
    const Case cases[] = {
        {"refused", PeerTestServer::Mode::Answer, true, "connect"},
        {"peer closes early", PeerTestServer::Mode::CloseEarly, false, "recv"},
        {"peer never answers", PeerTestServer::Mode::Silent, false, "recv"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The refused case never reaches this server, so it is told to expect no connection.
        PeerTestServer peer(c.mode, c.refused ? 0 : 1);
        CTcpClient client(7, c.refused ? ClosedPort() : peer.Port(), kHost);
        client.SetIoTimeout(300);
        auto request = client.CreateReqPrintChart(QStringLiteral("f\\"), QStringLiteral("n"));
        // A silent peer ends the wait after the time-out instead of hanging the test.
        testing::internal::CaptureStdout();
        EXPECT_FALSE(client.Transact(request.get()));
        const std::string out = testing::internal::GetCapturedStdout();
        // A refused connect shows either at connect or in the connect's own result.
        const bool named = out.find(c.api) != std::string::npos || (c.refused && out.find("iErrorCode") != std::string::npos);
        EXPECT_TRUE(named) << out;
        // rfind with position 0 matches at the start alone, so the error line must be the first
        // thing printed.
        EXPECT_EQ(out.rfind("Error {", 0), 0u) << out;
        // After a failed exchange the message is empty, so the same object cannot be sent a second
        // time.
        EXPECT_TRUE(request->Message().isEmpty());
    }
}

// A socket layer that fails where told, and counts what it was asked.
class FailingSockets : public platform::CSocketLayer
{
public:
    bool failResolve = false;
    bool timeOutConnect = false;
    bool failShutdown = false;
    int created = 0;
    int closed = 0;

    int Resolve(const QByteArray& h, const QByteArray& s, QList<platform::SocketAddress>& out) override
    {
        // A nonzero result stands for failure, and the address list stays as it was.
        return failResolve ? -2 : CSocketLayer::Resolve(h, s, out);
    }
    int Create(const platform::SocketAddress& a, int& socket) override
    {
        // Counted before the real call, so the number covers attempts and not just sockets that
        // were created.
        ++created;
        return CSocketLayer::Create(a, socket);
    }
    int WaitConnected(int socket, int timeoutMs, int& error) override
    {
        // Reports the time-out at once. The real connect has already been started by then, which
        // is why the socket still has to be closed.
        return timeOutConnect ? ETIMEDOUT : CSocketLayer::WaitConnected(socket, timeoutMs, error);
    }
    int Shutdown(int socket, bool both) override
    {
        // Fails just the shutdown of both directions. Closing one direction goes to the real
        // layer, so the exchange gets as far as its end before the error appears.
        return failShutdown && both ? EIO : CSocketLayer::Shutdown(socket, both);
    }
    int Close(int socket) override
    {
        ++closed;
        return CSocketLayer::Close(socket);
    }
};

class PeerInjected : public testing::Test
{
protected:
    FailingSockets m_sockets;
    // The replacement stays in force until it is taken back, so TearDown resets it before
    // m_sockets is destroyed; otherwise later tests would call into a dead object.
    void SetUp() override { platform::SetSockets(&m_sockets); }
    void TearDown() override { platform::SetSockets(nullptr); }
};

TEST_F(PeerInjected, UnresolvableHostCreatesNoSocket)
{
    m_sockets.failResolve = true;
    // The name is not looked up, since failResolve answers first and the test needs no network.
    CTcpClient client(7, 1, QStringLiteral("no.such.host.invalid"));
    auto notice = client.CreateNtfyStart();
    testing::internal::CaptureStdout();
    EXPECT_FALSE(client.Transact(notice.get()));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("GetAddrInfoW"), std::string::npos) << out;
    // Resolving comes before creating a socket, so after this failure there is nothing to close.
    EXPECT_EQ(m_sockets.created, 0);
    EXPECT_EQ(m_sockets.closed, 0);
}

TEST_F(PeerInjected, ConnectTimeOutIsNamedAndClosesTheSocket)
{
    // The peer does listen; the time-out comes from the replaced layer alone. The error line must
    // name the wait rather than the connect.
    m_sockets.timeOutConnect = true;
    PeerTestServer peer(PeerTestServer::Mode::Answer);
    CTcpClient client(7, peer.Port(), kHost);
    auto notice = client.CreateNtfyStart();
    testing::internal::CaptureStdout();
    EXPECT_FALSE(client.Transact(notice.get()));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("WSAWaitForMultipleEvents"), std::string::npos) << out;
    // One close for the one socket: 0 would be a leak, 2 a double close.
    EXPECT_EQ(m_sockets.closed, 1);
}

TEST_F(PeerInjected, FailedShutdownStillClosesTheSocket)
{
    // The failure comes at the end of the exchange. It still makes Transact return false, but must
    // not skip the close.
    m_sockets.failShutdown = true;
    PeerTestServer peer(PeerTestServer::Mode::Answer);
    CTcpClient client(7, peer.Port(), kHost);
    auto notice = client.CreateNtfyTerminate();
    testing::internal::CaptureStdout();
    EXPECT_FALSE(client.Transact(notice.get()));
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("shutdown"), std::string::npos) << out;
    EXPECT_EQ(m_sockets.closed, 1);
}

} // namespace

#include <QProcess>
#include <QTemporaryDir>

namespace {

TEST(PeerStandIn, ChecksAndAnswersEveryMessage)
{
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("zep.log"));
    QProcess peer;
    // The peer runs as a process of its own, ends after four messages and writes a line for each
    // to the log.
    peer.start(QStringLiteral(VELMORA_BINARY_DIR "/bin/zep-peer"),
               {QStringLiteral("-count:4"), QStringLiteral("-log:") + log});
    ASSERT_TRUE(peer.waitForStarted(5000));
    ASSERT_TRUE(peer.waitForReadyRead(5000));
    // The peer announces its port on the first line of its output, after five leading characters.
    // Text that is not a number turns into 0, which the next check catches.
    const quint16 port = quint16(peer.readLine().trimmed().mid(5).toUInt());
    ASSERT_NE(port, 0);
    CTcpClient client(4711, port, kHost);
    // The message is a temporary that lives until the end of the full expression, so the raw
    // pointer stays valid for the whole of Transact.
    EXPECT_TRUE(client.Transact(client.CreateNtfyStart().get()));
    EXPECT_TRUE(client.Transact(client.CreateNtfyProfileSavedByDialog(QString::fromUtf8("/p/\xE6\x97\xA5.icc")).get()));
    EXPECT_TRUE(client.Transact(client.CreateReqPrintChart(QStringLiteral("/c/1\\"), QStringLiteral("a.tif")).get()));
    EXPECT_TRUE(client.Transact(client.CreateNtfyTerminate().get()));
    // The log is read after the process has ended, when its lines are complete.
    ASSERT_TRUE(peer.waitForFinished(5000));
    EXPECT_EQ(peer.exitCode(), 0);
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The sequence runs on over the different kinds of message, and the print request shows its
    // texts in the order sent, file name before folder.
    EXPECT_EQ(QString::fromUtf8(f.readAll()),
              QString::fromUtf8("OK code=4f03 seq=1 port=4711 texts=[]\n"
                                "OK code=4e02 seq=2 port=4711 texts=[/p/\xE6\x97\xA5.icc]\n"
                                "OK code=0e01 seq=3 port=4711 texts=[a.tif|/c/1\\]\n"
                                "OK code=4f04 seq=4 port=4711 texts=[]\n"));
}

} // namespace
