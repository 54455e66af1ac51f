/*
 * Makes a launcher whose wizard commands open nothing. Most of the starting commands go through
 * GiveBack, which enables the view's frame again at once, while the edit, replacement and basis
 * calls return without touching it. SetView has to come first, since GiveBack does nothing without
 * a view.
 */
#include "shell/view/ScreenCtrlFactory.h"

#include "foundation/settings/AppParamSingleton.h"
#include "shell/frame/VelmoraTintwrightView.h"
#include "shell/startup/InitApp.h"

namespace {

class CSettingsScreenCtrl : public CScreenCtrlBase
{
public:
    // Runs through the base's virtual destructor when the owner drops the launcher; code that runs
    // later must not rely on the singletons.
    ~CSettingsScreenCtrl() override { CInitApp::DeleteSingletonsAtExit(); }

    void SetView(CVelmoraTintwrightView* view) override { m_pView = view; }
    void Reinitialize() override {}
    unsigned GetImportFilterId() override
    {
        // The code is read on each call: standalone gives 1170, ZEP 1059 and other codes 0.
        // Without a settings object it counts as 0.
        const CAppParamSingleton* settings = CAppParamSingleton::GetInstance();
        const int mode = settings ? settings->GetFlag(CAppParamSingleton::CODE_RIP) : 0;
        return mode == CAppParamSingleton::CODE_RIP_STANDALONE ? 1170 : mode == CAppParamSingleton::CODE_RIP_ZEP ? 1059 : 0;
    }

    void StartCreation() override { GiveBack(); }
    void StartRemake() override { GiveBack(); }
    void StartMetallicCreationWizard() override { GiveBack(); }
    void StartCopy(const QString&) override { GiveBack(); }
    QString EditProfile(const QString&) override { return QString(); }
    void RunReplacementInfoWizard(const QString&) override {}
    int RunCalibrationBasisWizard(const QString&) override { return 0; }
    void StartHeadSelectionWizard(const QString&) override { GiveBack(); }
    void StartCalibrationWizard(const QString&) override { GiveBack(); }
    void StartDeviceEqualizationWizard(const QString&) override { GiveBack(); }
    void StartICCCreation(unsigned) override { GiveBack(); }
    QString OnWizardTimer(unsigned) override { return QString(); }
    void RunICCCreationWizard(unsigned) override {}

private:
    void GiveBack()
    {
        if (m_pView)
            m_pView->SetFrameEnabled(true, false);
    }

    CVelmoraTintwrightView* m_pView = nullptr;
};

} // namespace

std::unique_ptr<CScreenCtrlBase> CreateScreenCtrl()
{
    return std::make_unique<CSettingsScreenCtrl>();
}
