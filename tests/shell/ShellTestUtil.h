#pragma once
// Helpers of the shell's tests: a recorder of message boxes, a start-up job that reports when
// the test says so, and an installation whose instance lock lives in a folder of its own.

#include "platform/Message.h"
#include "platform/MessageBox.h"
#include "shell/frame/StartupJob.h"
#include "support/TempInstallation.h"

#include <QCoreApplication>
#include <QPointer>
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

// What the fake start-up job does, shared between the test and the job the view owns.
struct StartupScript
{
    bool startSucceeds = true;
    int errorCode = 0;
    QString errorText;
    QPointer<QObject> notify; // set by Start
    int starts = 0;

    // Posts the job's report to the view, as the worker would.
    void Report(bool succeeded) { platform::PostMessage(notify, CStartupJob::WM_STARTUP_DONE, succeeded ? 0 : 1, 0); }
};

class FakeStartupJob : public CStartupJob
{
public:
    explicit FakeStartupJob(std::shared_ptr<StartupScript> script) : m_script(std::move(script)) {}
    bool Start(QObject* notify) override
    {
        ++m_script->starts;
        m_script->notify = notify;
        return m_script->startSucceeds;
    }
    int GetErrorCode() const override { return m_script->errorCode; }
    QString GetErrorText() const override { return m_script->errorText; }

private:
    std::shared_ptr<StartupScript> m_script;
};

inline auto FakeStartup(std::shared_ptr<StartupScript> script)
{
    return [script]() -> std::unique_ptr<CStartupJob> { return std::make_unique<FakeStartupJob>(script); };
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
