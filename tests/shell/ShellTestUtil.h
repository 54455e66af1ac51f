#pragma once
// Helpers of the shell's tests: a recorder of message boxes, a start-up job that reports when
// the test says so, and an installation whose instance lock lives in a folder of its own.

#include "platform/Message.h"
#include "platform/MessageBox.h"
#include "shell/startup/InitApp.h"
#include "support/TempInstallation.h"

#include <QCoreApplication>
#include <QTest>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <vector>

namespace shelltest {

// Records every message box and answers it.
class MessageBoxRecorder
{
public:
    explicit MessageBoxRecorder(int answer = platform::IDOK)
    {
        m_old = platform::SetMessageBoxHandler([this, answer](const platform::MessageBoxRequest& request) {
            boxes.push_back(request);
            return answer;
        });
    }
    ~MessageBoxRecorder() { platform::SetMessageBoxHandler(m_old); }
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    std::vector<platform::MessageBoxRequest> boxes;

private:
    platform::MessageBoxHandler m_old;
};

// The program's start-up job with one step of the test's instead of the fourteen singletons: it
// waits until the test lets it end (bounded, so that a failed test never hangs), then succeeds
// or fails with the code and text given, and the job reports as it always does.
struct StartupScript
{
    int errorCode = 0;
    QString errorText;
    int jobs = 0; // jobs made

    void Report(bool succeeded)
    {
        if (!m_released) {
            m_released = true;
            m_outcome.set_value(succeeded);
        }
    }
    bool Outcome() const
    {
        return m_result.wait_for(std::chrono::seconds(30)) == std::future_status::ready && m_result.get();
    }

private:
    std::promise<bool> m_outcome;
    std::shared_future<bool> m_result = m_outcome.get_future().share();
    bool m_released = false;
};

inline auto GatedStartup(std::shared_ptr<StartupScript> script)
{
    return [script]() {
        ++script->jobs;
        CInitApp::CSingletonStep step{
            QStringLiteral("gate"), [script] { return script->Outcome(); }, [script] { return script->errorCode; },
            [script] { return script->errorText; }, [] {}};
        return std::make_unique<CInitApp>(std::vector<CInitApp::CSingletonStep>{step});
    };
}

// Waits (bounded) for what a worker thread brings about through the event loop.
inline bool WaitUntil(const std::function<bool()>& condition, int ms = 15000)
{
    return QTest::qWaitFor(condition, ms);
}

inline void Pump(int rounds = 5)
{
    for (int i = 0; i < rounds; ++i)
        QCoreApplication::processEvents();
}

// A fresh installation with the lock folder (XDG_RUNTIME_DIR) inside it, so that tests running
// side by side, and a program the developer runs, never share the instance lock.
class ShellInstallationTest : public ::testing::Test
{
protected:
    ShellInstallationTest()
    {
        if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
            m_oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_install.DemoDir()));
    }
    ~ShellInstallationTest() override
    {
        if (m_oldRuntime)
            qputenv("XDG_RUNTIME_DIR", *m_oldRuntime);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }

    TempInstallation m_install;

private:
    std::optional<QByteArray> m_oldRuntime;
};

} // namespace shelltest
