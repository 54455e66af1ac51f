#pragma once
// What the wizard launcher reads of the process-wide data and how it ends it: the load checks
// of its initialisation, the installation mode, the job root, the media list, and the
// program's end (the sibling tool's terminate notice and the singletons' deletion). The
// program's environment asks the singletons; tests give a recording double.

#include <QString>
#include <memory>

class CLauncherEnvironment
{
public:
    virtual ~CLauncherEnvironment();

    // The load checks of CScreenCtrl::Initialize, in the order it asks them.
    virtual bool IsSettingsLoaded() = 0;
    // The installation code (settings flag 0).
    virtual int GetAppMode() = 0;
    virtual bool IsModelParamLoaded() = 0;
    // The factory preset libraries: 0 variable 8-bit, 1 variable 16-bit, 2 light-ink 8-bit,
    // 3 light-ink 16-bit.
    virtual bool IsFactoryPresetLoaded(int index) = 0;
    virtual bool IsOutputConditionLoaded() = 0;
    virtual bool IsInputProfileLoaded() = 0;
    virtual bool IsChartLoaded() = 0;

    // Application path 11, the root joined with FLD_JOB ("/" at the end); empty when unset.
    virtual QString GetJobRoot() = 0;
    // The media of the output-condition data: how many, and whether one is a metallic-colour
    // medium (all three names end with " Si").
    virtual int GetMediaCount() = 0;
    virtual bool HasMetallicMedia() = 0;

    // The program's end.
    virtual void NotifyTerminate() = 0;
    // Every process-wide singleton in the exit order.
    virtual void DeleteSingletons() = 0;

    // The program's own.
    static std::unique_ptr<CLauncherEnvironment> CreateProgramEnvironment();
};
