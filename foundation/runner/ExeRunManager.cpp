#include "foundation/runner/ExeRunManager.h"

#include "platform/CommandLine.h"
#include "platform/Message.h"

#include <QFileInfo>
#include <QProcess>

namespace {
// A start that the system has not confirmed by then has failed.
constexpr int kStartTimeoutMs = 30000;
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
    if (!ProgramExists())
        return kCannotFindFile;
    m_pProcess = std::make_unique<QProcess>();
    m_pProcess->setProgram(m_strProgramPath);
    m_pProcess->setArguments(platform::SplitCommandLine(m_strParameters));
    m_pProcess->setWorkingDirectory(WorkingFolder(m_strProgramPath));
    // The program shows its own window; its output is not ours to read.
    m_pProcess->setProcessChannelMode(QProcess::ForwardedChannels);
    m_pProcess->setStandardInputFile(QProcess::nullDevice());
    m_pProcess->start();
    if (!m_pProcess->waitForStarted(kStartTimeoutMs)) {
        m_pProcess.reset();
        return kFailedToExecute;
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
    const bool held = Unlocked([&] {
        // The operator works in the program for as long as it takes: no time-out.
        process->waitForFinished(-1);
        exitCode = process->exitStatus() == QProcess::NormalExit ? quint32(process->exitCode()) : quint32(-1);
        process.reset();
    });
    if (!held)
        return 0;
    m_dwExitCode = exitCode;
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

void CExeRunManager::Notify(platform::WPARAM wParam, platform::LPARAM lParam)
{
    // The owner handles the notice on its own thread and may start the next run from there, or
    // destroy this object: nothing of it is touched once the message is sent.
    QObject* const wnd = m_pNotifyWnd;
    Unlocked([&] { platform::SendMessage(wnd, WM_EXE_END, wParam, lParam); });
}
