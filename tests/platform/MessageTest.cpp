/*
 * Messages sent and posted to a QObject, timers by number, message boxes and texts by id are
 * checked here. A receiver records the messages its event() gets and answers with a sum, so a
 * sender can tell that its own call was handled. The message box handler and the program's string
 * table are shared by the whole process, so the tests that set them put them back.
 */
#include "platform/Message.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class Receiver : public QObject
{
public:
    std::vector<std::tuple<unsigned, platform::WPARAM, platform::LPARAM>> seen;
    bool event(QEvent* e) override
    {
        if (e->type() == platform::MessageEvent::Type()) {
            auto* m = static_cast<platform::MessageEvent*>(e);
            seen.emplace_back(m->message(), m->wParam(), m->lParam());
            // The sum depends on both parameters, so a right result shows that both arrived and
            // that the answer came back.
            m->setResult(static_cast<platform::LRESULT>(m->wParam() + m->lParam()));
            return true;
        }
        // Events of other types go on to QObject, which needs them for its own work.
        return QObject::event(e);
    }
};

} // namespace

TEST(Message, SendIsSynchronousAndReturnsResult)
{
    Receiver r;
    EXPECT_EQ(platform::SendMessage(&r, 1525, 3, 4), 7);
    ASSERT_EQ(r.seen.size(), 1u);
    EXPECT_EQ(std::get<0>(r.seen[0]), 1525u);
}

TEST(Message, PostArrivesThroughTheEventLoop)
{
    Receiver r;
    platform::PostMessage(&r, 1528, 1, 0);
    // Posting only queues the message: nothing may reach the receiver before the event loop runs.
    EXPECT_TRUE(r.seen.empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(r.seen.size(), 1u);
    EXPECT_EQ(std::get<1>(r.seen[0]), 1u);
}

TEST(Message, SendFromWorkerBlocksUntilHandledOnOwnerThread)
{
    Receiver r;
    platform::LRESULT result = 0;
    // The receiver belongs to the test's thread, so the send waits there until loop.exec() below
    // handles the message. Waiting for the worker without running the loop would leave both
    // threads stuck.
    QThread* worker = QThread::create([&] { result = platform::SendMessage(&r, 1525, 10, 5); });
    QEventLoop loop;
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    // The result is read only after the thread has ended, and a QThread must not be deleted while
    // it runs.
    worker->wait();
    delete worker;
    EXPECT_EQ(result, 15);
    EXPECT_EQ(r.seen.size(), 1u);
}

TEST(Message, NumberedTimerPostsItsId)
{
    Receiver r;
    platform::SetTimer(&r, 1526, 1);
    QElapsedTimer clock;
    clock.start();
    // Ends at the first message, or after 5 seconds so that a timer that never fires fails the
    // test instead of hanging it.
    while (r.seen.empty() && clock.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // Stopping a timer tells whether there was one: true the first time, false once it is gone.
    EXPECT_TRUE(platform::KillTimer(&r, 1526));
    EXPECT_FALSE(platform::KillTimer(&r, 1526));
    ASSERT_FALSE(r.seen.empty());
    EXPECT_EQ(std::get<0>(r.seen[0]), platform::WM_TIMER);
    EXPECT_EQ(std::get<1>(r.seen[0]), 1526u);
}

TEST(MessageBox, HandlerRecordsAndAnswers)
{
    // The handler holds a reference to this vector, so the old handler must be back before the
    // vector goes out of scope.
    std::vector<platform::MessageBoxRequest> shown;
    auto old = platform::SetMessageBoxHandler([&](const platform::MessageBoxRequest& r) {
        shown.push_back(r);
        return platform::IDNO;
    });
    EXPECT_EQ(platform::MessageBox(nullptr, "Delete?", {}, platform::MB_YESNO), platform::IDNO);
    // A box by id goes through the same handler, with its text taken from the string table.
    EXPECT_EQ(platform::MessageBoxId(nullptr, 61472), platform::IDNO);
    platform::SetMessageBoxHandler(old);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "Delete?");
    EXPECT_EQ(shown[0].style, platform::MB_YESNO);
    EXPECT_EQ(shown[1].text, "No error message is available.");
}

TEST(StringTable, KnownAndUnknownIds)
{
    EXPECT_EQ(platform::LoadString(100), "English");
    EXPECT_TRUE(platform::HasString(100));
    EXPECT_EQ(platform::LoadString(4294967), QString());
    EXPECT_FALSE(platform::HasString(4294967));
}

TEST(StringTable, ProgramTableComesFirstAndFallsBackToTheShared)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("program.tsv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file holds a backslash and an "n" here, not a line break. The reader turns the pair into
    // one, and skips the line that starts with "#".
    file.write("# own texts\n100\tOwn\\ntext\n4294967\tOnly here\n");
    file.close();
    platform::UseProgramStringTable(path);
    EXPECT_EQ(platform::LoadString(100), "Own\ntext");
    EXPECT_EQ(platform::LoadString(4294967), "Only here");
    EXPECT_TRUE(platform::HasString(4294967));
    // This id is not in the program's table, so the shared one answers.
    EXPECT_EQ(platform::LoadString(61472), "No error message is available.");
    // An empty path takes the program's table away again. Without this, later tests would still
    // read "Own\ntext" for id 100.
    platform::UseProgramStringTable(QString());
    EXPECT_EQ(platform::LoadString(100), "English");
    EXPECT_FALSE(platform::HasString(4294967));
}
