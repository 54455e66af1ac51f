/*
 * Answers the launcher's questions about process-wide data by asking the singletons at the moment
 * of each call, with nothing cached. Callers see only the abstract class, and
 * CreateProgramEnvironment is the one way to the implementation, which stays private to this
 * source. Where an instance is fetched, a null one turns into a plain answer such as false, 0 or
 * an empty string, so callers need no null checks of their own.
 */
#include "shell/launcher/LauncherEnvironment.h"

#include "calibration/presets/PresetLibraries.h"
#include "conditions/store/OutPutConditionDataSingleton.h"
#include "foundation/peer/ZEPCommunicationSingleton.h"
#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/InputProfileDataSingleton.h"
#include "foundation/settings/ModelDataParamSingleton.h"
#include "printing/charts/ChartFileDataSingleton.h"
#include "shell/startup/InitApp.h"

CLauncherEnvironment::~CLauncherEnvironment() = default;

namespace {

// T's instance pointer must convert to CPresetDataInit, which lets one body serve all four
// libraries. A library without an instance counts as not loaded.
template <class T> bool PresetLoaded()
{
    const CPresetDataInit* library = T::GetInstance();
    return library && library->IsLoaded();
}

class CProgramEnvironment final : public CLauncherEnvironment
{
public:
    bool IsSettingsLoaded() override { return CAppParamSingleton::IsLoadSucceeded(); }
    int GetAppMode() override
    {
        const CAppParamSingleton* settings = CAppParamSingleton::GetInstance();
        return settings ? settings->GetFlag(CAppParamSingleton::CODE_RIP) : 0;
    }
    bool IsModelParamLoaded() override { return CModelDataParamSingleton::IsLoadSucceeded(); }
    bool IsFactoryPresetLoaded(int index) override
    {
        switch (index) {
        case 0:
            return PresetLoaded<CPresetDataVariableSingleton8>();
        case 1:
            return PresetLoaded<CPresetDataVariableSingleton16>();
        case 2:
            return PresetLoaded<CPresetDataLightInkSingleton8>();
        case 3:
            return PresetLoaded<CPresetDataLightInkSingleton16>();
        default:
            return false;
        }
    }
    bool IsOutputConditionLoaded() override { return COutPutConditionDataSingleton::IsLoadOK(); }
    bool IsInputProfileLoaded() override { return CInputProfileDataSingleton::IsLoadSucceeded(); }
    bool IsChartLoaded() override { return CChartFileDataSingleton::IsLoadSucceeded(); }

    QString GetJobRoot() override
    {
        // Stays empty without settings, and MakeJobFolder and DeleteJobFolder both refuse an empty
        // root.
        QString root;
        if (const CAppParamSingleton* settings = CAppParamSingleton::GetInstance())
            settings->GetPath(CAppParamSingleton::PATH_FLD_JOB, root);
        return root;
    }
    int GetMediaCount() override
    {
        const COutPutConditionDataSingleton* store = COutPutConditionDataSingleton::GetInstance();
        return store ? store->GetMediaCount() : 0;
    }
    bool HasMetallicMedia() override
    {
        const COutPutConditionDataSingleton* store = COutPutConditionDataSingleton::GetInstance();
        // The store is tested in the loop condition, so a null store ends the loop before its
        // first pass. Null media are skipped and the first match ends the search.
        for (int i = 0; store && i < store->GetMediaCount(); ++i)
            if (const CMediaData* media = store->GetMediaAt(i); media && media->IsSiMedia())
                return true;
        return false;
    }

    void NotifyTerminate() override
    {
        if (CZEPCommunicationSingleton* peer = CZEPCommunicationSingleton::GetInstance())
            peer->NotifyTerminate();
    }
    void DeleteSingletons() override
    {
        // The list's order is the order of deletion, so moving a step in ExitSingletons changes
        // which singletons still exist when a later one goes.
        for (const CInitApp::CExitStep& step : CInitApp::ExitSingletons())
            step.deleteInstance();
    }
};

} // namespace

std::unique_ptr<CLauncherEnvironment> CLauncherEnvironment::CreateProgramEnvironment()
{
    return std::make_unique<CProgramEnvironment>();
}
