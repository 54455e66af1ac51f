/*
 * Runs the start-up on a worker thread: Start fixes the end of the grace time and launches the
 * job, Prepare does the real work, and OnSucceeded or OnFailed waits and posts the outcome.
 * Prepare fills the error fields, through SetError, and the list of unsaved files without a lock,
 * so the view must not read them before the message arrives.
 */
#include "shell/startup/InitApp.h"

#include "foundation/params/OptionDispCtrl.h"
#include "foundation/params/PortParamCtrl.h"
#include "ledgerwell/engine/DataBase.h"
#include "platform/Locale.h"

#include <chrono>
#include <thread>

CInitApp::CInitApp() : CInitApp(StartupSingletons()) {}

CInitApp::CInitApp(std::vector<CSingletonStep> steps) : m_steps(std::move(steps)) {}

CInitApp::~CInitApp()
{
    // The worker uses this object's members, so it must have ended before they are destroyed.
    WaitForThread();
}

bool CInitApp::Start(QObject* notifyWnd)
{
    // The window and m_graceEnd are both set before the thread begins, since the worker reads them
    // without a lock.
    SetNotifyWnd(notifyWnd);
    // The grace runs out on the worker (OnSucceeded), so the splash paints meanwhile; the
    // view still hears of the end no sooner.
    m_graceEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_nStartGraceMs);
    return BeginThread();
}

int CInitApp::Prepare()
{
    ledgerwell::CDataBase::InitializeConponent(nullptr);
    for (const CSingletonStep& step : m_steps) {
        if (!step.create()) {
            // Code and text are fetched as arguments, that is, before SetError deletes the
            // singletons they come from.
            SetError(step.errorCode(), step.errorText());
            return kFailureMessage;
        }
    }
    // A default that cannot be written does not stop the start-up; the operator hears of it.
    if (!WriteDisplayUnitDefault())
        m_unsavedFiles << COptionDispCtrl().GetFilePath();
    if (!WriteEthernetDefaults())
        m_unsavedFiles << CPortParamCtrl().GetFilePath();
    return 0;
}

int CInitApp::Execute()
{
    return 0;
}

int CInitApp::OnSucceeded()
{
    ledgerwell::CDataBase::FinishConponent(nullptr);
    // A start-up that took 200 of the 500 ms waits the other 300 here; one that took 800 goes on
    // at once.
    std::this_thread::sleep_until(m_graceEnd);
    platform::PostMessage(m_pNotifyWnd, WM_INITAPP_FINISHED, kSucceeded, 0);
    return 0;
}

int CInitApp::OnFailed()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(kFailurePauseMilliseconds));
    // After the 1000 ms pause the usual 500 ms grace is already over; this waits only when a
    // longer grace was set.
    std::this_thread::sleep_until(m_graceEnd);
    platform::PostMessage(m_pNotifyWnd, WM_INITAPP_FINISHED, kFailed, 0);
    return 0;
}

void CInitApp::SetError(int code, const QString& text)
{
    for (const CSingletonStep& step : m_steps)
        step.deleteInstance();
    m_nErrorCode = code;
    m_strErrorText = text;
}

bool CInitApp::WriteDisplayUnitDefault()
{
    const COptionDispCtrl options;
    const QString section = QStringLiteral("DISP_UNIT"), key = QStringLiteral("UnitID");
    int unit = 0;
    // A stored 0 stays as it is: the result of the read, not the value, tells that the key is
    // absent.
    if (options.ReadInt(section, key, unit) && unit != 999)
        return true;
    const bool usEnglish = platform::SystemDefaultLangId() == platform::LANG_ID_ENGLISH_US;
    return options.WriteString(section, key, usEnglish ? QStringLiteral("1") : QStringLiteral("0"));
}

bool CInitApp::WriteEthernetDefaults()
{
    const CPortParamCtrl ports;
    int value = 0;
    if (ports.ReadInt(QStringLiteral("ETHER_BUFF"), QStringLiteral("Value"), value))
        return true;
    const struct
    {
        const char* section;
        int value, defaultValue, max, min;
    } defaults[] = {{"ETHER_BUFF", 4096, 4096, 4096, 1024}, {"ETHER_TIMEOUT", 3, 3, 3600, 1}};
    // The first failure ends the writing: each write may wait for another program's lock.
    for (const auto& d : defaults) {
        const QString section = QString::fromLatin1(d.section);
        if (!ports.WriteString(section, QStringLiteral("Value"), QString::number(d.value)) ||
            !ports.WriteString(section, QStringLiteral("Default"), QString::number(d.defaultValue)) ||
            !ports.WriteString(section, QStringLiteral("Max"), QString::number(d.max)) ||
            !ports.WriteString(section, QStringLiteral("Min"), QString::number(d.min)))
            return false;
    }
    return true;
}
