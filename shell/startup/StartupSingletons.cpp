// The process-wide singletons of the program, in the orders the start-up and the exit use.

#include "shell/startup/InitApp.h"

#include "calibration/presets/PresetLibraries.h"
#include "conditions/selection/SelectConditionSingleton.h"
#include "conditions/store/OutPutConditionDataSingleton.h"
#include "foundation/peer/ZEPCommunicationSingleton.h"
#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/InputProfileDataSingleton.h"
#include "foundation/settings/ModelDataParamSingleton.h"
#include "foundation/settings/ValueToStringSingleton.h"
#include "printing/charts/ChartFileDataSingleton.h"

namespace {

// A singleton whose check is its class's process-wide load flag.
template <class T> CInitApp::CSingletonStep Loading(const char* name)
{
    // The lambdas capture nothing and go through the static functions of T, so the name is the
    // only data in a step. Error code and text are read when asked for, which has to be after
    // create returned false and before deleteInstance runs.
    return {QString::fromLatin1(name),
            [] {
                // The call is made for its effect of creating and loading the instance. The
                // pointer is dropped, so a null one goes unnoticed here and the flag alone
                // decides; it must be read after this call.
                T::GetInstance();
                return T::IsLoadSucceeded();
            },
            [] { return T::GetErrorCode(); }, [] { return T::GetErrorText(); }, [] { T::DeleteInstance(); }};
}

// A preset library: its check asks the instance, and no instance counts as failed.
template <class T> CInitApp::CSingletonStep Preset(const char* name)
{
    return {QString::fromLatin1(name),
            [] {
                // The preset classes are handled through CPresetDataInit, which answers for its
                // own instance. The null test comes first because IsLoaded needs an object.
                const CPresetDataInit* library = T::GetInstance();
                return library && library->IsLoaded();
            },
            [] { return T::GetErrorCode(); }, [] { return T::GetErrorText(); }, [] { T::DeleteInstance(); }};
}

template <class T> CInitApp::CExitStep Exit(const char* name)
{
    // An exit step has no check and no error part, as its result cannot stop the exit sequence.
    return {QString::fromLatin1(name), [] { T::DeleteInstance(); }};
}

} // namespace

std::vector<CInitApp::CSingletonStep> CInitApp::StartupSingletons()
{
    using Store = COutPutConditionDataSingleton;
    // Prepare walks this list from front to back and stops at the first false, so an entry is
    // created only after those above it passed their checks. If the third entry fails, the two
    // before it have passed and the eleven after it are not tried; SetError still runs all
    // fourteen delete operations.
    return {
        Loading<CAppParamSingleton>("CAppParamSingleton"),
        Loading<CModelDataParamSingleton>("CModelDataParamSingleton"),
        Preset<CPresetDataVariableSingleton8>("CPresetDataVariableSingleton8"),
        Preset<CPresetDataVariableSingleton16>("CPresetDataVariableSingleton16"),
        Preset<CPresetDataLightInkSingleton8>("CPresetDataLightInkSingleton8"),
        Preset<CPresetDataLightInkSingleton16>("CPresetDataLightInkSingleton16"),
        Preset<CPresetUserDataVariableSingleton8>("CPresetUserDataVariableSingleton8"),
        Preset<CPresetUserDataVariableSingleton16>("CPresetUserDataVariableSingleton16"),
        Preset<CPresetUserDataLightInkSingleton8>("CPresetUserDataLightInkSingleton8"),
        Preset<CPresetUserDataLightInkSingleton16>("CPresetUserDataLightInkSingleton16"),
        // No store at all (installation code 99) still passes: the check is the load flag.
        {QStringLiteral("COutPutConditionDataSingleton"),
         [] {
             Store::GetInstance();
             return Store::IsLoadOK();
         },
         [] { return Store::GetErrorCode(); }, [] { return Store::GetErrorText(); },
         [] { Store::DeleteInstance(); }},
        // Created empty; it has no check.
        {QStringLiteral("CSelectConditionSingleton"),
         [] {
             // Since create returns true, Prepare never asks this step for its code or text; the 0
             // and the empty string only fill the fields.
             CSelectConditionSingleton::GetInstance();
             return true;
         },
         [] { return 0; }, [] { return QString(); }, [] { CSelectConditionSingleton::DeleteInstance(); }},
        Loading<CInputProfileDataSingleton>("CInputProfileDataSingleton"),
        Loading<CChartFileDataSingleton>("CChartFileDataSingleton"),
    };
}

std::vector<CInitApp::CExitStep> CInitApp::ExitSingletons()
{
    // This is not the reverse of the creation order: the chart definitions come fourteenth at the
    // start and second here. The last two entries have no start-up step. The two lists are kept by
    // hand, so a singleton added to one must be considered for the other.
    return {
        Exit<CAppParamSingleton>("CAppParamSingleton"),
        Exit<CChartFileDataSingleton>("CChartFileDataSingleton"),
        Exit<CInputProfileDataSingleton>("CInputProfileDataSingleton"),
        Exit<CModelDataParamSingleton>("CModelDataParamSingleton"),
        Exit<COutPutConditionDataSingleton>("COutPutConditionDataSingleton"),
        Exit<CPresetDataVariableSingleton8>("CPresetDataVariableSingleton8"),
        Exit<CPresetDataVariableSingleton16>("CPresetDataVariableSingleton16"),
        Exit<CPresetDataLightInkSingleton8>("CPresetDataLightInkSingleton8"),
        Exit<CPresetDataLightInkSingleton16>("CPresetDataLightInkSingleton16"),
        Exit<CPresetUserDataVariableSingleton8>("CPresetUserDataVariableSingleton8"),
        Exit<CPresetUserDataVariableSingleton16>("CPresetUserDataVariableSingleton16"),
        Exit<CPresetUserDataLightInkSingleton8>("CPresetUserDataLightInkSingleton8"),
        Exit<CPresetUserDataLightInkSingleton16>("CPresetUserDataLightInkSingleton16"),
        Exit<CSelectConditionSingleton>("CSelectConditionSingleton"),
        Exit<CValueToStringSingleton>("CValueToStringSingleton"),
        Exit<CZEPCommunicationSingleton>("CZEPCommunicationSingleton"),
    };
}

void CInitApp::DeleteSingletonsAtExit()
{
    // The installation code is read before the settings go.
    const CAppParamSingleton* settings = CAppParamSingleton::GetInstance();
    if (settings && settings->GetFlag(CAppParamSingleton::CODE_RIP) == CAppParamSingleton::CODE_RIP_ZEP) {
        // The notice goes out before the loop below, which deletes the settings first and the peer
        // object last.
        if (CZEPCommunicationSingleton* peer = CZEPCommunicationSingleton::GetInstance())
            peer->NotifyTerminate();
    }
    for (const CExitStep& step : ExitSingletons())
        step.deleteInstance();
}
