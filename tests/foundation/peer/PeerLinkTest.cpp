/*
 * Checks how the link to the peer program shares the profile database with it. The link keeps a
 * claim, visible through IsDataBaseHeld, apart from the question whether the database instance is
 * open; a start notice or AcquireDataBase takes the claim, and a profile or terminate notice gives
 * it up. The tests run against a local PeerTestServer, a closed port or a second process that
 * holds the lock file. They then compare the claim, the open instance, the bytes received and the
 * message boxes shown.
 */
#include "PeerTestServer.h"
#include "foundation/peer/TcpClient.h"
#include "foundation/peer/ZEPCommunicationSingleton.h"
#include "ledgerwell/engine/LibrarySettings.h"
#include "ledgerwell/engine/ProfileDataBase.h"
#include "platform/MessageBox.h"
#include "platform/RegistryHive.h"
#include "platform/Singleton.h"
#include "support/DemoDatabases.h"
#include "support/OtherProgram.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

using ledgerwell::CProfileDataBase;

// The instance that AcquireDataBase is expected to open and a profile notice to close.
constexpr uint32_t kMainDb = 3;

// The main program's profile database in a temporary folder, message boxes recorded.
class PeerLink : public ::testing::Test
{
protected:
    // The registry hive and the demo databases are in place before the link is fetched, so the
    // tests run on the temporary folders. An open wait of 0 makes a refused database fail at once.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString hivePath = m_dir.filePath(QStringLiteral("machine.reg"));
        qputenv("VELMORA_MACHINE_HIVE", hivePath.toUtf8());
        m_local = m_dir.filePath(QStringLiteral("local"));
        const QString rip = m_dir.filePath(QStringLiteral("rip"));
        QDir().mkpath(m_local);
        QDir().mkpath(rip);
        platform::RegistryHive hive;
        velmora::test::RegisterProfileDirs(hive, rip, m_local);
        ASSERT_TRUE(hive.Save(hivePath));
        ASSERT_TRUE(velmora::test::MakeDemoProfileDatabases(rip, m_local));
        ledgerwell::SetOpenWaitMilliseconds(0);
        // Records the request and answers OK, so a message box can be checked without stopping the
        // test.
        platform::SetMessageBoxHandler([this](const platform::MessageBoxRequest& r) {
            m_boxes.append(r);
            return int(platform::IDOK);
        });
        m_link = CZEPCommunicationSingleton::GetInstance();
        ASSERT_NE(m_link, nullptr);
    }

    // The link goes before the database instances it works with. The message box handler captures
    // this fixture and has to be removed before the fixture is destroyed.
    void TearDown() override
    {
        CZEPCommunicationSingleton::DeleteInstance();
        CProfileDataBase::DeleteAllInstance();
        platform::SetMessageBoxHandler({});
        qunsetenv("VELMORA_MACHINE_HIVE");
    }

    // A failed ASSERT here returns from this helper but not from the calling test. The first
    // argument, 4711, is the number that ends the header of a notice, as 1267 in hex.
    void Connect(quint16 port)
    {
        ASSERT_TRUE(m_link->Connect(4711, port, QStringLiteral("127.0.0.1")));
        // No case here waits for the time-out; it only ends a test whose peer went wrong.
        m_link->GetClient()->SetIoTimeout(5000);
    }

    // This file exists while the database is open and is what another program holds to keep the
    // database for itself.
    QString LockFile() const { return QDir(m_local).filePath(QStringLiteral("Profile.ldb")); }

    QTemporaryDir m_dir;
    QString m_local;
    QList<platform::MessageBoxRequest> m_boxes;
    CZEPCommunicationSingleton* m_link = nullptr;
};

// Connect is not called here, so each send reports false. The claim must still follow the notice,
// or a missing peer would leave the database locked for the rest of the run.
TEST_F(PeerLink, WithoutAClientNothingIsSentYetANoticeStillReleasesTheDatabase)
{
    EXPECT_FALSE(m_link->NotifyStart());
    EXPECT_FALSE(CZEPCommunicationSingleton::IsDataBaseHeld());
    EXPECT_FALSE(m_link->RequestPrintChart(QStringLiteral("/c/"), QStringLiteral("a.tif")));
    EXPECT_FALSE(m_link->NotifyTerminate());

    ASSERT_TRUE(m_link->AcquireDataBase());
    EXPECT_TRUE(CZEPCommunicationSingleton::IsDataBaseHeld());
    EXPECT_TRUE(CProfileDataBase::IsExistInstance(kMainDb));
    EXPECT_FALSE(m_link->AcquireDataBase()) << "already held";

    // The result is false because nothing was sent, yet the claim is dropped, the instance closed
    // and the lock file free.
    EXPECT_FALSE(m_link->NotifyProfileSavedAtFinish(QStringLiteral("/p/a.icc")));
    EXPECT_FALSE(CZEPCommunicationSingleton::IsDataBaseHeld());
    EXPECT_FALSE(CProfileDataBase::IsExistInstance(kMainDb));
    EXPECT_TRUE(CProfileDataBase::CheckOpenFile(kMainDb)) << "nobody holds the lock file";
    EXPECT_TRUE(m_boxes.isEmpty());
}

TEST_F(PeerLink, HandOverAroundEveryNotice)
{
    struct Accept
    {
        bool dbOpen;
        bool lockFree;
        qint64 sinceCall;
    };
    QElapsedTimer sinceCall;
    std::mutex mutex;
    QList<Accept> accepts;
    const QString ldb = LockFile();
    // The callback runs on the server's side as it takes a connection and notes the state of the
    // database at that moment, under the mutex. The server expects four messages, which the test
    // sends as start, profile, print request and terminate.
    PeerTestServer zep(PeerTestServer::Mode::Answer, 4, [&] {
        std::lock_guard lock(mutex);
        accepts.append({CProfileDataBase::IsExistInstance(kMainDb), CProfileDataBase::CheckOpenFile(kMainDb),
                        sinceCall.elapsed()});
    });
    Connect(zep.Port());

    sinceCall.start();
    ASSERT_TRUE(m_link->NotifyStart());
    EXPECT_TRUE(CZEPCommunicationSingleton::IsDataBaseHeld());
    EXPECT_FALSE(m_link->AcquireDataBase()) << "the start notice claimed the database";

    // The program's own work has the database open when the profile is saved.
    ASSERT_NE(CProfileDataBase::GetInstance(kMainDb), nullptr);
    // The claim and the open file are separate: the start notice took the claim, and the
    // GetInstance above makes sure that there is an open database for the next notice to close.
    ASSERT_TRUE(QFile::exists(ldb));
    // Restarted right before the call, so the time noted by the callback covers the pause between
    // closing the database and contacting the peer.
    sinceCall.restart();
    ASSERT_TRUE(m_link->NotifyProfileSavedAtFinish(QStringLiteral("/p/a.icc")));
    EXPECT_FALSE(CZEPCommunicationSingleton::IsDataBaseHeld());
    // A notice expects no answer: let the peer take the connection before the database is
    // claimed again, or what it sees depends on which thread runs first.
    QElapsedTimer wait;
    wait.start();
    // Waits for the second connection, the first being the start notice. The lock is held just for
    // the size check, so the callback can append while this thread sleeps, and ten seconds bound
    // the wait.
    for (;;) {
        {
            std::lock_guard lock(mutex);
            if (accepts.size() >= 2)
                break;
        }
        ASSERT_LT(wait.elapsed(), 10000) << "the peer never took the profile notice";
        QThread::msleep(5);
    }

    ASSERT_TRUE(m_link->AcquireDataBase());
    EXPECT_TRUE(CProfileDataBase::IsExistInstance(kMainDb));
    EXPECT_TRUE(QFile::exists(ldb));

    sinceCall.restart();
    EXPECT_TRUE(m_link->RequestPrintChart(QStringLiteral("/c/1/"), QStringLiteral("a.tif")));
    EXPECT_TRUE(CZEPCommunicationSingleton::IsDataBaseHeld()) << "a print request leaves the database alone";
    EXPECT_TRUE(CProfileDataBase::IsExistInstance(kMainDb));

    ASSERT_TRUE(m_link->NotifyTerminate());
    EXPECT_FALSE(CZEPCommunicationSingleton::IsDataBaseHeld());
    EXPECT_TRUE(CProfileDataBase::IsExistInstance(kMainDb)) << "terminating closes nothing";

    // Waits for the server to finish, after which its messages and the accepts list can be read
    // without the mutex.
    zep.Join();
    const QList<QByteArray> got = zep.Received();
    ASSERT_EQ(got.size(), 4);
    // The complete start notice: code 4f03 at offset 6, sequence 1 at offset 8, length 0x16 or 22
    // at offset 12, and 4711 as 1267 in the last two bytes.
    EXPECT_EQ(got[0].toHex(), QByteArray("5a45505032504f030000000100000016000000001267"));
    EXPECT_EQ(got[1].mid(6, 2).toHex(), "4e01");
    // The path follows the 22-byte header as a two-byte length, here 8, and its bytes. The
    // explicit size 10 is needed because the literal begins with a zero byte.
    EXPECT_EQ(got[1].mid(22), QByteArray("\x00\x08/p/a.icc", 10));
    EXPECT_EQ(got[2].mid(6, 2).toHex(), "0e01");
    EXPECT_EQ(got[3].mid(6, 2).toHex(), "4f04");

    ASSERT_EQ(accepts.size(), 4);
    // Index 1 is the profile notice and index 2 the print request, in the order sent. Together
    // they show the database closed for the first and open again for the second.
    EXPECT_FALSE(accepts[1].dbOpen) << "closed before the peer hears of the profile";
    EXPECT_TRUE(accepts[1].lockFree);
    EXPECT_GE(accepts[1].sinceCall, 500) << "the files get time to settle";
    EXPECT_TRUE(accepts[2].dbOpen);
}

TEST_F(PeerLink, AnUnreachablePeerStillClaimsTheDatabaseAtStart)
{
    Connect(ClosedPort());
    // For the start notice an unreachable peer is no error: it returns true and takes the claim,
    // so the program can work alone. A print request has no such fallback and must fail.
    EXPECT_TRUE(m_link->NotifyStart());
    EXPECT_TRUE(CZEPCommunicationSingleton::IsDataBaseHeld());
    EXPECT_FALSE(m_link->RequestPrintChart(QStringLiteral("/c/"), QStringLiteral("a.tif")))
        << "a lost print request is reported";
}

TEST_F(PeerLink, APrintRequestWithoutAnAnswerIsAFailure)
{
    // The connection succeeds but is closed without a reply, so the failure comes from the missing
    // answer and not from connecting.
    PeerTestServer zep(PeerTestServer::Mode::CloseEarly);
    Connect(zep.Port());
    EXPECT_FALSE(m_link->RequestPrintChart(QStringLiteral("/c/"), QStringLiteral("a.tif")));
}

TEST_F(PeerLink, AnotherProgramHoldingTheDatabaseIsRefusedUntilItEnds)
{
    {
        // The other process holds the lock file for the length of this block. The refusal must
        // leave neither a claim nor an open instance behind, or the second attempt after the block
        // could not succeed.
        velmora::test::OtherProgram other(LockFile());
        ASSERT_TRUE(other.Started());
        EXPECT_FALSE(m_link->AcquireDataBase());
        EXPECT_FALSE(CZEPCommunicationSingleton::IsDataBaseHeld());
        EXPECT_FALSE(CProfileDataBase::IsExistInstance(kMainDb));
        ASSERT_EQ(m_boxes.size(), 1);
        EXPECT_EQ(m_boxes[0].text,
                  QStringLiteral("Kestrune or Tintkeeper is working.\nPlease terminate these application and restart TWR."));
        EXPECT_EQ(m_boxes[0].style, unsigned(platform::MB_ICONWARNING | platform::MB_OK));
    }
    EXPECT_TRUE(m_link->AcquireDataBase()) << "the next command asks again";
    EXPECT_TRUE(CZEPCommunicationSingleton::IsDataBaseHeld());
    // Still the one box from the refusal: a successful attempt shows none.
    EXPECT_EQ(m_boxes.size(), 1);
}

// The claim is asked for through a static function and so could outlast the object. If deletion
// left it set, the new link would be refused as already held.
TEST_F(PeerLink, DestroyingTheLinkClearsTheHeldFlag)
{
    ASSERT_TRUE(m_link->AcquireDataBase());
    CZEPCommunicationSingleton::DeleteInstance();
    EXPECT_FALSE(CZEPCommunicationSingleton::IsDataBaseHeld());
    m_link = CZEPCommunicationSingleton::GetInstance();
    EXPECT_TRUE(m_link->AcquireDataBase());
}

} // namespace
