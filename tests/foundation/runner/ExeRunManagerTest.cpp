/*
 * Runs small shell scripts through CExeRunManager and checks what comes back: the end notice with
 * its two values, the message boxes, and the text for a failed run. The end notice reaches the
 * owner through the Qt event loop, so a test has to pump events before it joins the worker with
 * WaitForThread, and reads the results after that. The Runner fixture supplies a script to start
 * and a message box handler that records requests instead of showing them. Two tests run under a
 * Watchdog, since a deadlock between runner and worker would otherwise hang the whole test
 * program.
 */
#include "foundation/runner/ExeRunManager.h"
#include "platform/CommandLine.h"
#include "platform/Message.h"
#include "platform/MessageBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

namespace {

// The owner window: records message 1525 as it arrives on the UI thread.
class Owner : public QObject
{
public:
    // Messages other than the end notice are swallowed without being recorded; events of other
    // types go on to QObject.
    bool event(QEvent* e) override
    {
        if (e->type() != platform::MessageEvent::Type())
            return QObject::event(e);
        // The type check above is what makes this downcast valid.
        auto* m = static_cast<platform::MessageEvent*>(e);
        if (m->message() == CExeRunManager::WM_EXE_END) {
            received = true;
            wParam = m->wParam();
            lParam = m->lParam();
        }
        return true;
    }
    // Runs the event loop until 1525 arrived (bounded).
    bool Wait()
    {
        // The flag is set by event(), which runs inside processEvents on this same thread, so a
        // plain bool is enough. The limit of 20 s turns a lost notice into a failed test instead
        // of an endless loop.
        QElapsedTimer clock;
        clock.start();
        while (!received && clock.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return received;
    }
    bool received = false;
    platform::WPARAM wParam = 0;
    platform::LPARAM lParam = 0;
};

// Each test gets its own temporary folder, script and list of recorded boxes.
class Runner : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Answering IDOK at once keeps a box from waiting for a user. The handler that was active
        // before is kept for TearDown.
        m_old = platform::SetMessageBoxHandler([this](const platform::MessageBoxRequest& r) {
            m_boxes.push_back(r);
            return platform::IDOK;
        });
        // An outside program in a folder whose name has blanks and a quote: it records its
        // arguments and working folder, and exits with its first argument.
        m_folder = m_dir.path() + QStringLiteral("/my \"tools\" folder/");
        QDir().mkpath(m_folder);
        m_program = m_folder + QStringLiteral("measure tool");
        QFile script(m_program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // $0 is the script's own path, so the two records land beside it as .cwd and .args.
        // Arguments are written one per line, which lets a test see where each one began and
        // ended.
        script.write("#!/bin/sh\npwd > \"$0.cwd\"\nprintf '%s\\n' \"$@\" > \"$0.args\"\nexit \"$1\"\n");
        script.close();
        // A newly written file has no execute bit, and without it the system refuses to start the
        // script.
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    }
    // The installed handler captures this fixture, so it has to be taken out before the fixture
    // goes away.
    void TearDown() override { platform::SetMessageBoxHandler(m_old); }

    QTemporaryDir m_dir;
    QString m_folder;
    QString m_program;
    // Grows with each box; tests that loop over cases clear it per case.
    std::vector<platform::MessageBoxRequest> m_boxes;
    platform::MessageBoxHandler m_old;
};

} // namespace

TEST(CommandLine, SplitsByTheWindowsRules)
{
    struct Case
    {
        QString line;
        QStringList args;
    };
    // Without the C++ escapes: a\\b keeps both backslashes because no quote follows, "a\"b" gives
    // a"b, and in "a\\" b the two backslashes become one and the quote closes the argument. A
    // doubled quote inside quotes stands for one quote, and "" alone is one empty argument. A
    // quote may open in the middle of a word, so x";rm -rf /" stays a single argument. Shell
    // syntax such as $(id) is plain text here.
    const Case cases[] = {
        {"/cm 0 /e \"/a b/x\" /s \"c\"", {"/cm", "0", "/e", "/a b/x", "/s", "c"}},
        {"  a\t\tb  ", {"a", "b"}},
        {"\"\"", {""}},
        {"a\\\\b", {"a\\\\b"}},
        {"\"a\\\"b\"", {"a\"b"}},
        {"\"a\\\\\" b", {"a\\", "b"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"x\";rm -rf /\"", {"x;rm -rf /"}},
        {"$(id) `id`", {"$(id)", "`id`"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::SplitCommandLine(c.line), c.args) << c.line.toStdString();
}

// A program that could not be run is named in its message, with the system's reason when it
// exists and would not start.
TEST_F(Runner, ExitCodesAndFailuresReachTheOwner)
{
    const QString unrunnable = m_folder + QStringLiteral("not a program");
    QFile text(unrunnable);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("just text\n");
    text.close();
    // Read and write rights without the execute bit: the file is found, yet starting it fails.
    // That separates this case from the missing program.
    ASSERT_TRUE(text.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    struct Case
    {
        const char* what;
        QString program;
        QString exitCode;
        // Handed to Initialize; they decide which values the notice carries.
        int success, failure;
        bool started;
        platform::WPARAM wParam;
        platform::LPARAM lParam;
        QString box; // empty: none; ends in "...": the text starts so
    };
    // A program that ran sends the success value and its exit code; one that did not start sends 0
    // and the failure value. With success 2 and failure 3, exit code 0 arrives as (2, 0) and an
    // empty path as (0, 3). With 0 and 1, a program ending with code 1 arrives as (0, 1), just
    // like a failed start, so WasStarted is needed to tell them apart.
    const Case cases[] = {
        {"empty path", "", "0", 0, 1, false, 0, 1, "Cannot find the selected file."},
        {"missing program", "/no/such/program", "0", 0, 1, false, 0, 1,
         "Cannot find the selected file.\n/no/such/program"},
        {"not executable", unrunnable, "0", 0, 1, false, 0, 1,
         "Failed to execute the tool.\n" + unrunnable + ": ..."},
        {"exit code 7", m_program, "7", 0, 1, true, 0, 7, ""},
        {"exit code 1 looks like failure", m_program, "1", 0, 1, true, 0, 1, ""},
        {"own values on success", m_program, "0", 2, 3, true, 2, 0, ""},
        {"own values on failure", "", "0", 2, 3, false, 0, 3, "Cannot find the selected file."},
    };
    for (const Case& c : cases) {
        m_boxes.clear();
        // Declared before the runner so that it is destroyed after it and outlives any notice.
        Owner owner;
        CExeRunManager runner;
        runner.Initialize(c.success, c.failure);
        ASSERT_TRUE(runner.Start(c.program, c.exitCode, &owner)) << c.what;
        ASSERT_TRUE(owner.Wait()) << c.what;
        // The notice alone does not prove that the worker has ended, so it is joined before the
        // runner's state is read.
        runner.WaitForThread();
        EXPECT_EQ(owner.wParam, c.wParam) << c.what;
        EXPECT_EQ(owner.lParam, c.lParam) << c.what;
        EXPECT_EQ(runner.WasStarted(), c.started) << c.what;
        // Must stop the test on a mismatch, because m_boxes[0] is read below.
        ASSERT_EQ(m_boxes.size(), c.box.isEmpty() ? 0u : 1u) << c.what;
        // The system's own wording differs between machines, so just the part before the dots is
        // compared, plus the fact that some reason follows it.
        if (c.box.endsWith(QStringLiteral("..."))) {
            const QString start = c.box.chopped(3);
            EXPECT_TRUE(m_boxes[0].text.startsWith(start) && m_boxes[0].text.size() > start.size())
                << c.what << ": " << m_boxes[0].text.toStdString();
        } else if (!c.box.isEmpty()) {
            EXPECT_EQ(m_boxes[0].text, c.box) << c.what;
        }
    }
}

// A program that ran and failed: what failed, how the program ended and the last lines it wrote
// on standard error, however much it wrote. A program that could not start or ended well has not
// failed this way.
TEST_F(Runner, AFailedRunSaysHowTheProgramEndedAndWhyInItsOwnWords)
{
    const QString what = QStringLiteral("The measurement has failed.\n");
    const QString code3 = what + QStringLiteral("The program measure tool ended with exit code 3.");
    QString lastOfMany;
    for (int i = 2992; i < 3000; ++i)
        lastOfMany += QStringLiteral("\nline %1 of the log").arg(i);
    struct Case
    {
        const char* what;
        QByteArray body; // empty: no program
        bool failed;
        QString text;
    };
    // The limits show in two cases: of 3000 lines the last eight are kept, and a line of 400 zeros
    // is cut to 300 followed by dots. In the crash case the shell sends SIGSEGV to itself, so
    // there is no exit code to name. Standard error output alone does not make a run a failure: a
    // warning with exit code 0 leaves HasFailed false.
    const Case cases[] = {
        {"exit code 3 with a reason", "echo 'measure tool: page 1 has not been printed' >&2\nexit 3\n", true,
         code3 + QStringLiteral("\n\nmeasure tool: page 1 has not been printed")},
        {"exit code 3 without a word", "exit 3\n", true, code3},
        {"exit code 1, which the owner cannot tell from a failed start by the message", "exit 1\n", true,
         what + QStringLiteral("The program measure tool ended with exit code 1.")},
        {"the last lines of a long log, which never blocks the program",
         "i=0\nwhile [ $i -lt 3000 ]; do echo \"line $i of the log\" >&2; i=$((i+1)); done\nexit 3\n", true,
         code3 + u'\n' + lastOfMany},
        {"a long line cut", "printf '%0400d\\n' 0 >&2\nexit 3\n", true,
         code3 + QStringLiteral("\n\n") + QString(300, u'0') + QStringLiteral("...")},
        {"a crash", "echo 'about to crash' >&2\nkill -SEGV $$\n", true,
         what + QStringLiteral("The program measure tool stopped abnormally.\n\nabout to crash")},
        {"words on standard error and exit code 0", "echo 'a warning' >&2\nexit 0\n", false, QString()},
        {"no program", QByteArray(), false, QString()},
    };
    for (const Case& c : cases) {
        // Replaces the fixture's script. Truncating keeps the existing file and with it the
        // execute bit set in SetUp.
        QFile script(m_program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.write("#!/bin/sh\n" + c.body);
        script.close();
        m_boxes.clear();
        Owner owner;
        CExeRunManager runner;
        // An empty body stands for a program that does not exist, which covers the failed start.
        ASSERT_TRUE(runner.Start(c.body.isEmpty() ? m_folder + QStringLiteral("missing") : m_program,
                                 QString(), &owner))
            << c.what;
        ASSERT_TRUE(owner.Wait()) << c.what;
        runner.WaitForThread();
        EXPECT_EQ(runner.HasFailed(), c.failed) << c.what;
        if (c.failed) {
            EXPECT_EQ(runner.FailureText(CExeRunManager::IDS_MEASUREMENT_FAILED), c.text) << c.what;
        }
        EXPECT_EQ(m_boxes.size(), c.body.isEmpty() ? 1u : 0u)
            << c.what << ": the runner reports a failed start only";
    }
}

// The parameters are split into arguments directly, so characters special to a shell must arrive
// unchanged.
TEST_F(Runner, ArgumentsReachTheProgramWithoutAShell)
{
    Owner owner;
    CExeRunManager runner;
    // The apostrophe, quotes, semicolon and $(...) would each be changed or acted on by a shell.
    // The path is passed as text, so no such file has to exist.
    const QString measurePath = m_dir.path() + QStringLiteral("/it's \"odd\"; $(touch pwned).txt");
    // Wraps a path in quotes and writes an inner quote as \", which the splitter turns back. It
    // takes a copy because replace changes the string in place. It relies on the paths having no
    // backslash before a quote.
    auto quoted = [](QString path) { return u'"' + path.replace(u'"', QLatin1String("\\\"")) + u'"'; };
    // The leading 0 is the script's first argument and so its exit code.
    const QString params = QStringLiteral("0 /cm 0 /e %1 /m %2").arg(quoted(m_program), quoted(measurePath));
    ASSERT_TRUE(runner.Start(m_program, params, &owner));
    ASSERT_TRUE(owner.Wait());
    runner.WaitForThread();
    QFile args(m_program + QStringLiteral(".args"));
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    // The last line break would otherwise leave an empty entry at the end of the list.
    EXPECT_EQ(QString::fromUtf8(args.readAll()).split(u'\n', Qt::SkipEmptyParts),
              QStringList({"0", "/cm", "0", "/e", m_program, "/m", measurePath}));
    // The script's working folder is m_folder, so an executed touch would have left its file
    // there.
    EXPECT_FALSE(QFile::exists(m_folder + QStringLiteral("pwned")));
    QFile cwd(m_program + QStringLiteral(".cwd"));
    ASSERT_TRUE(cwd.open(QIODevice::ReadOnly));
    // The temporary folder may be reached through a link; canonicalPath resolves it to the real
    // folder.
    EXPECT_EQ(QString::fromUtf8(cwd.readAll()).trimmed() + u'/', QDir(m_folder).canonicalPath() + u'/');
    EXPECT_EQ(CExeRunManager::WorkingFolder(QStringLiteral("/tools/x")), "/tools/");
}

namespace {
// A job whose preparation fails, with flags that show which of the later steps were called.
struct FailingJob : CModuleManager
{
    // A result other than 0 makes the run count as failed before Execute.
    int Prepare() override { return 4008; }
    int Execute() override
    {
        executed = true;
        return 0;
    }
    int OnFailed() override
    {
        failed = true;
        return 0;
    }
    bool executed = false;
    bool failed = false;
};
} // namespace

// OnFailed is called with or without reporting; SetReport decides about the message box alone.
TEST_F(Runner, FailedPrepareSkipsExecuteAndReportsOnlyWhenAsked)
{
    for (bool report : {true, false}) {
        m_boxes.clear();
        FailingJob job;
        job.SetReport(report);
        ASSERT_TRUE(job.BeginThread());
        QElapsedTimer clock;
        clock.start();
        while (!job.failed && clock.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        job.WaitForThread();
        EXPECT_TRUE(job.failed);
        EXPECT_FALSE(job.executed);
        ASSERT_EQ(m_boxes.size(), report ? 1u : 0u);
        if (report) {
            EXPECT_EQ(m_boxes[0].text, "Failed to execute the tool.");
            // The mask strips the button bits from the style and leaves the icon.
            EXPECT_EQ(m_boxes[0].style & platform::MB_ICONMASK, unsigned(platform::MB_ICONERROR));
        }
    }
    // Called directly on this thread: a null argument yields the code 5002 without needing a job.
    EXPECT_EQ(CModuleManager::ModuleManagerThreadProc(nullptr), 5002);
}

namespace {

// Ends the test process with a failure when a step that must return has not returned in time:
// a deadlock cannot be reported any other way.
class Watchdog
{
public:
    // The text is kept as a bare pointer and used by the thread later, so it must live as long as
    // the watchdog; string literals do.
    Watchdog(const char* what, int seconds)
        : m_thread([this, what, seconds] {
              std::unique_lock<std::mutex> lock(m_mutex);
              // The predicate is tested before sleeping, so a watchdog destroyed before its thread
              // gets here still ends at once. False means the time ran out with the flag unset.
              if (!m_done.wait_for(lock, std::chrono::seconds(seconds), [this] { return m_finished; })) {
                  std::fprintf(stderr, "FAILED: %s did not return within %d s (deadlock)\n", what, seconds);
                  std::fflush(stderr);
                  // Leaves without running destructors or exit handlers, which could block on the
                  // same deadlock. The message is flushed first because _Exit need not do it.
                  std::_Exit(1);
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            // Setting the flag under the lock keeps the wake-up from slipping in between the
            // thread's test and its sleep. The lock is released before the join, since the thread
            // needs it to wake.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_finished = true;
        }
        m_done.notify_all();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    // Must stay the last member: the thread starts on construction and uses the mutex, condition
    // and flag above.
    std::thread m_thread;
};

// Pumps events until the condition holds, for at most 20 s. The condition is evaluated repeatedly
// and once more at the end, so it should have no side effects.
bool WaitFor(const std::function<bool()>& condition)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

// The owner of a chain of runs: its handler of 1525 starts the next run of the same runner, as
// the chart and measuring pages do.
class ChainingOwner : public QObject
{
public:
    ChainingOwner(CExeRunManager& runner, const QString& program) : m_runner(runner), m_program(program) {}
    bool event(QEvent* e) override
    {
        if (e->type() != platform::MessageEvent::Type())
            return QObject::event(e);
        auto* m = static_cast<platform::MessageEvent*>(e);
        if (m->message() != CExeRunManager::WM_EXE_END)
            return true;
        notices.push_back({m->wParam(), m->lParam()});
        // Restarting on the first notice alone ends the chain after two runs.
        if (notices.size() == 1) {
            // New values make the second notice recognisable: (2, 5) after the first run's (0, 4).
            m_runner.Initialize(2, 3);
            restarted = m_runner.Start(m_program, QStringLiteral("5"), this);
        }
        return true;
    }
    std::vector<std::pair<platform::WPARAM, platform::LPARAM>> notices;
    bool restarted = false;

private:
    CExeRunManager& m_runner;
    QString m_program;
};

} // namespace

TEST_F(Runner, ARunStartedFromTheEndNoticeEndsAndNotifies)
{
    // Declared first and so destroyed last, which puts the runner's destructor under the time
    // limit too. Its 60 s exceed the two waits of 20 s each, so a merely missing notice shows up
    // as a normal test failure.
    Watchdog dog("a run started from the end notice of the previous run", 60);
    CExeRunManager runner;
    ChainingOwner owner(runner, m_program);
    runner.Initialize(0, 1);
    ASSERT_TRUE(runner.Start(m_program, QStringLiteral("4"), &owner));
    ASSERT_TRUE(WaitFor([&] { return owner.notices.size() >= 2; }));
    EXPECT_TRUE(owner.restarted);
    runner.WaitForThread();
    // Each notice as before: (success value, exit code).
    ASSERT_EQ(owner.notices.size(), 2u);
    EXPECT_EQ(owner.notices[0], (std::pair<platform::WPARAM, platform::LPARAM>{0, 4}));
    EXPECT_EQ(owner.notices[1], (std::pair<platform::WPARAM, platform::LPARAM>{2, 5}));
    EXPECT_TRUE(CModuleManager::WaitForReleasedThreads(20000));
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(Runner, ARunnerDestroyedWhileItsProgramRunsReturnsAndReportsNothing)
{
    // A program that runs until the test lets it end (at most 10 s on its own).
    const QString program = m_folder + QStringLiteral("waiting tool");
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The .started file reports that the program is running and .go lets it finish. Without .go it
    // gives up after 100 turns of 0.1 s.
    script.write("#!/bin/sh\ntouch \"$0.started\"\ni=0\n"
                 "while [ ! -e \"$0.go\" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i+1)); done\nexit 6\n");
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);

    for (const bool reinitialise : {false, true}) {
        SCOPED_TRACE(reinitialise ? "Initialize" : "destructor");
        // Files left from the first round would report a start too early and let the program end
        // at once.
        QFile::remove(program + QStringLiteral(".started"));
        QFile::remove(program + QStringLiteral(".go"));
        Owner owner;
        {
            // Stands before the runner in this block, so the runner's destructor runs while the
            // watchdog is still counting.
            Watchdog dog(reinitialise ? "Initialize while the program runs" : "destroying a running runner", 40);
            CExeRunManager runner;
            ASSERT_TRUE(runner.Start(program, QString(), &owner));
            // Makes sure that the runner is torn down while its program really runs, not before it
            // has started.
            ASSERT_TRUE(WaitFor([&] { return QFile::exists(program + QStringLiteral(".started")); }));
            if (reinitialise)
                runner.Initialize(0, 1);
        }
        // Created after the runner is gone, so the program outlives it in both rounds.
        QFile go(program + QStringLiteral(".go"));
        ASSERT_TRUE(go.open(QIODevice::WriteOnly));
        go.close();
        // The released worker sees its program end and goes without a word.
        EXPECT_TRUE(CModuleManager::WaitForReleasedThreads(20000));
        // Delivers a notice that might still be queued; without this the check below could pass
        // too early.
        QCoreApplication::processEvents();
        EXPECT_FALSE(owner.received);
    }
    EXPECT_TRUE(m_boxes.empty());
}
