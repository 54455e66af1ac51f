/*
 * Supplies the job that loads the application settings and then the model data on a worker thread.
 * Start passes on the window to notify and begins the thread; Prepare does the loading, and
 * OnSucceeded or OnFailed posts the outcome. On failure the code and text stay in the job for the
 * receiver of the message to read.
 */
#include "shell/app/StartupJobs.h"

#include "foundation/runner/ModuleManager.h"
#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/ModelDataParamSingleton.h"
#include "shell/frame/AppTexts.h"

namespace {

// Loads what the program has of its process-wide data on a worker thread and reports with
// message 1528. Stands in for the full start-up job until that job is in the tree.
class CLoadSettingsJob : public CModuleManager, public CStartupJob
{
public:
    // Waits here, while the error fields and the overrides still exist; in a base class destructor
    // they would already be gone.
    ~CLoadSettingsJob() override { WaitForThread(); }

    bool Start(QObject* notify) override
    {
        SetReport(false);
        // Set before the thread begins, since the outcome is posted to this object.
        SetNotifyWnd(notify);
        return BeginThread();
    }
    int GetErrorCode() const override { return m_nErrorCode; }
    QString GetErrorText() const override { return m_strErrorText; }

    int Prepare() override
    {
        if (!CAppParamSingleton::GetInstance() || !CAppParamSingleton::IsLoadSucceeded())
            return Fail(CAppParamSingleton::GetErrorCode(), CAppParamSingleton::GetErrorText());
        if (!CModelDataParamSingleton::GetInstance() || !CModelDataParamSingleton::IsLoadSucceeded())
            return Fail(CModelDataParamSingleton::GetErrorCode(), CModelDataParamSingleton::GetErrorText());
        return 0;
    }
    int OnSucceeded() override
    {
        platform::PostMessage(GetNotifyWnd(), WM_STARTUP_DONE, 0, 0);
        return 0;
    }
    int OnFailed() override
    {
        // The first message parameter tells the outcomes apart: 1 here, 0 after success.
        platform::PostMessage(GetNotifyWnd(), WM_STARTUP_DONE, 1, 0);
        return 0;
    }

private:
    int Fail(int code, const QString& text)
    {
        // Deletes in reverse order of loading, so that no half-loaded settings stay behind.
        CModelDataParamSingleton::DeleteInstance();
        CAppParamSingleton::DeleteInstance();
        m_nErrorCode = code;
        m_strErrorText = text;
        return int(apptexts::IDS_INIT_FAILED);
    }

    int m_nErrorCode = 0;
    QString m_strErrorText;
};

} // namespace

std::unique_ptr<CStartupJob> MakeStartupJob()
{
    return std::make_unique<CLoadSettingsJob>();
}
