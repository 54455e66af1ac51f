#include "foundation/runner/ModuleManager.h"

#include "foundation/settings/TWRException.h"
#include "platform/MessageBox.h"

#include <future>

CModuleManager::CModuleManager() = default;

CModuleManager::~CModuleManager()
{
    WaitForThread();
}

int CModuleManager::ModuleManagerThreadProc(CModuleManager* manager)
{
    if (!manager)
        return kWrongClass;
    manager->m_nState = 1;
    int result = 0;
    try {
        result = manager->Prepare();
        if (result != 0)
            ThrowTWRError(unsigned(result));
        result = manager->Execute();
        if (result != 0)
            ThrowTWRError(unsigned(result));
        result = manager->OnSucceeded();
    } catch (const CTWRException& e) {
        if (manager->m_bReport) {
            const unsigned icon = e.GetErrorType() == CTWRException::TYPE_INFORMATION
                                      ? platform::MB_ICONINFORMATION
                                      : platform::MB_ICONERROR;
            e.ReportError(icon);
        }
        result = manager->OnFailed();
    }
    return result;
}

bool CModuleManager::BeginThread()
{
    WaitForThread();
    std::promise<void> begun;
    std::future<void> started = begun.get_future();
    try {
        m_pThread = std::make_unique<std::thread>([this, &begun] {
            begun.set_value();
            m_nThreadResult = ModuleManagerThreadProc(this);
        });
    } catch (const std::system_error&) {
        return false;
    }
    started.wait();
    return true;
}

void CModuleManager::WaitForThread()
{
    if (m_pThread && m_pThread->joinable())
        m_pThread->join();
    m_pThread.reset();
}
