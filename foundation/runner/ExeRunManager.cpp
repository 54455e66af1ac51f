#include "foundation/runner/ExeRunManager.h"

#include "foundation/settings/TWRException.h"
#include "platform/Ansi.h"
#include "platform/CommandLine.h"
#include "platform/Format.h"
#include "platform/Message.h"
#include "platform/StringTable.h"

#include <QFileInfo>
#include <QProcess>
#include <cstdio>

namespace {
// A start that the system has not confirmed by then has failed.
constexpr int kStartTimeoutMs = 30000;
// How often a running program's standard error is taken while it is waited for.
constexpr int kReadIntervalMs = 250;
// What is kept of it: the tail, in bytes, and the last lines of that for the message.
constexpr qsizetype kKeptBytes = 16384;
constexpr int kReasonLines = 8;
constexpr qsizetype kReasonLineLength = 300;

enum : unsigned
{
    IDS_EXIT_CODE = 4995,
    IDS_CRASHED = 4996,
};

// Passes what the program wrote on standard error on to ours and keeps its tail.
void TakeErrors(QProcess& process, QByteArray& tail)
{
    const QByteArray chunk = process.readAllStandardError();
    if (chunk.isEmpty())
        return;
    std::fwrite(chunk.constData(), 1, size_t(chunk.size()), stderr);
    std::fflush(stderr);
    tail += chunk;
    if (tail.size() > kKeptBytes)
        tail.remove(0, tail.size() - kKeptBytes);
}

QString LastLines(const QByteArray& tail)
{
    QStringList lines;
    for (QString line : platform::FromAnsi(tail).split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        if (line.size() > kReasonLineLength)
            line = line.left(kReasonLineLength) + QStringLiteral("...");
        lines << line;
    }
    return lines.mid(std::max<qsizetype>(0, lines.size() - kReasonLines)).join(u'\n');
}

} // namespace

CExeRunManager::CExeRunManager()
{
    Initialize(0, 1);
}

CExeRunManager::~CExeRunManager()
{
    // A program that still runs is left to its worker, which reports to nobody.
    ReleaseThread();
}

void CExeRunManager::Initialize(int successValue, int failureValue)
{
    ReleaseThread();
    m_strProgramPath.clear();
    m_dwExitCode = 0;
    m_bStarted = false;
    m_bCrashed = false;
    m_strReason.clear();
    m_nSuccessValue = successValue;
    m_nFailureValue = failureValue;
}

void CExeRunManager::SetPaths(const QString& programPath, const QString& parameters)
{
    m_strProgramPath = programPath;
    m_strParameters = parameters;
}

bool CExeRunManager::ProgramExists() const
{
    return !m_strProgramPath.isEmpty() && QFileInfo(m_strProgramPath).isFile();
}

bool CExeRunManager::Start(const QString& programPath, const QString& parameters, QObject* notifyWnd)
{
    SetPaths(programPath, parameters);
    SetNotifyWnd(notifyWnd);
    return BeginThread();
}

QString CExeRunManager::WorkingFolder(const QString& programPath)
{
    const qsizetype slash = programPath.lastIndexOf(u'/');
    return slash < 0 ? QString() : programPath.left(slash + 1);
}

int CExeRunManager::Prepare()
{
    // The page that started it may run several programs: the message names the one missing.
    if (!ProgramExists())
        ThrowTWRError(kCannotFindFile, m_strProgramPath);
    m_pProcess = std::make_unique<QProcess>();
    m_pProcess->setProgram(m_strProgramPath);
    m_pProcess->setArguments(platform::SplitCommandLine(m_strParameters));
    m_pProcess->setWorkingDirectory(WorkingFolder(m_strProgramPath));
    // The program shows its own window; its output is not ours to read, its errors are.
    m_pProcess->setProcessChannelMode(QProcess::ForwardedOutputChannel);
    m_pProcess->setStandardInputFile(QProcess::nullDevice());
    m_pProcess->start();
    if (!m_pProcess->waitForStarted(kStartTimeoutMs)) {
        const QString reason = m_strProgramPath + QStringLiteral(": ") + m_pProcess->errorString();
        m_pProcess.reset();
        ThrowTWRError(kFailedToExecute, reason);
    }
    m_bStarted = true;
    return 0;
}

int CExeRunManager::Execute()
{
    // The process belongs to this worker from here on: the owner may let go of the run while
    // the program runs, and the object is then gone or serves another run.
    std::unique_ptr<QProcess> process = std::move(m_pProcess);
    quint32 exitCode = 0;
    bool crashed = false;
    QByteArray errors;
    const bool held = Unlocked([&] {
        // The operator works in the program for as long as it takes: no time-out.
        while (process->state() != QProcess::NotRunning) {
            process->waitForFinished(kReadIntervalMs);
            TakeErrors(*process, errors);
        }
        TakeErrors(*process, errors);
        crashed = process->exitStatus() != QProcess::NormalExit;
        exitCode = crashed ? quint32(-1) : quint32(process->exitCode());
        process.reset();
    });
    if (!held)
        return 0;
    m_dwExitCode = exitCode;
    m_bCrashed = crashed;
    m_strReason = LastLines(errors);
    return 0;
}

int CExeRunManager::OnSucceeded()
{
    Notify(platform::WPARAM(m_nSuccessValue), platform::LPARAM(m_dwExitCode));
    return 0;
}

int CExeRunManager::OnFailed()
{
    m_pProcess.reset();
    Notify(platform::WPARAM(m_dwExitCode), platform::LPARAM(m_nFailureValue));
    return 0;
}

QString CExeRunManager::FailureText(unsigned whatId) const
{
    const QString program = QFileInfo(m_strProgramPath).fileName();
    QString text =
        platform::LoadString(whatId) + u'\n' +
        (m_bCrashed ? platform::Format(platform::LoadString(IDS_CRASHED), {program})
                    : platform::Format(platform::LoadString(IDS_EXIT_CODE), {program, int(m_dwExitCode)}));
    if (!m_strReason.isEmpty())
        text += QStringLiteral("\n\n") + m_strReason;
    return text;
}

void CExeRunManager::Notify(platform::WPARAM wParam, platform::LPARAM lParam)
{
    // The owner handles the notice on its own thread and may start the next run from there, or
    // destroy this object: nothing of it is touched once the message is sent.
    QObject* const wnd = m_pNotifyWnd;
    Unlocked([&] { platform::SendMessage(wnd, WM_EXE_END, wParam, lParam); });
}
