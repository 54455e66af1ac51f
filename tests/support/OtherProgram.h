#pragma once
// A stand-in for another program that holds a lock file (exclusively) until it is killed.
// "-o": the lock stays with flock itself, so killing it frees the file at once.

#include "platform/FileLock.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

namespace velmora::test {

class OtherProgram
{
public:
    explicit OtherProgram(const QString& lockFile)
    {
        m_process.start(QStringLiteral("flock"), {QStringLiteral("-x"), QStringLiteral("-o"), lockFile,
                                                  QStringLiteral("sleep"), QStringLiteral("60")});
        m_process.waitForStarted(5000);
        QElapsedTimer timer;
        timer.start();
        while (!platform::FileLock::IsHeldByOther(lockFile) && timer.elapsed() < 10000)
            QThread::msleep(10);
    }
    ~OtherProgram()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    bool Started() { return m_process.state() == QProcess::Running; }
    // The holder's process, to stop it (SIGSTOP) while it holds the lock.
    qint64 ProcessId() const { return m_process.processId(); }

private:
    QProcess m_process;
};

} // namespace velmora::test
