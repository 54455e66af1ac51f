#pragma once
// Doubles for the launcher's tests: an environment and a view that record what the launcher
// asks of them, the program's own pages with test pages in place of those not built yet, and a
// launcher whose sheets are answered by a script and whose owned objects report when they come
// and go.

#include "foundation/controls/MessageDialogTWR.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/entries/EntryItem.h"
#include "profile/entries/ProfileEntryCtrl.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "shell/launcher/LauncherEnvironment.h"
#include "shell/launcher/LauncherView.h"
#include "shell/launcher/ScreenCtrl.h"
#include "wizard/ui/WizardPage.h"
#include "wizard/ui/WizardSheet.h"
#include "support/TempInstallation.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace launchertest {

using Log = std::vector<std::string>;

// Registers media in the media database of an installation made without the demo's media (no
// database instance may be open):
// "000100001" Gloss vinyl, and with metallic also "000100002", a metallic-colour medium.
bool AddMedia(const TempInstallation& install, bool metallic);
// Picks the demo printer VM1601001, ink set 0040100101, its first output setting and the medium
// "000100001", with 8 passes in direction 1.
void ChooseDemoCondition(CProfileCtrl* profile);

// The environment: the load checks answer true until the one named fails; the program's end is
// logged.
class FakeEnvironment : public CLauncherEnvironment
{
public:
    explicit FakeEnvironment(Log* log) : m_log(log) {}

    // The check that fails: "settings", "model", "preset0" .. "preset3", "output", "input",
    // "chart"; empty for none.
    std::string failing;
    int mode = 2;
    QString jobRoot;
    int mediaCount = 1;
    bool metallicMedia = true;

    bool IsSettingsLoaded() override { return Check("settings"); }
    int GetAppMode() override
    {
        m_log->push_back("mode");
        return mode;
    }
    bool IsModelParamLoaded() override { return Check("model"); }
    bool IsFactoryPresetLoaded(int index) override { return Check("preset" + std::to_string(index)); }
    bool IsOutputConditionLoaded() override { return Check("output"); }
    bool IsInputProfileLoaded() override { return Check("input"); }
    bool IsChartLoaded() override { return Check("chart"); }
    QString GetJobRoot() override { return jobRoot; }
    int GetMediaCount() override { return mediaCount; }
    bool HasMetallicMedia() override { return metallicMedia; }
    void NotifyTerminate() override { m_log->push_back("terminate notice"); }
    void DeleteSingletons() override { m_log->push_back("singletons"); }

private:
    bool Check(const std::string& name)
    {
        m_log->push_back(name);
        return name != failing;
    }
    Log* m_log;
};

// The view: timers and frame switches are recorded; the main window is the test's.
class FakeView : public CLauncherView
{
public:
    std::vector<std::pair<unsigned, int>> timers;
    std::vector<std::pair<bool, bool>> frame; // (enable, first)
    QPointer<QWidget> window;

    void SetWizardTimer(unsigned id, int ms) override { timers.emplace_back(id, ms); }
    QWidget* GetMainWindow() const override { return window; }
    void SetFrameEnabled(bool enable, bool first) override { frame.emplace_back(enable, first); }
    bool FrameRestored() const { return !frame.empty() && frame.back() == std::make_pair(true, false); }
};

// A stand-in for a page no issue has built yet (NotYetBuiltPages): knows the class it stands
// for and is complete once shown.
class LaunchTestPage : public CWizardPage
{
public:
    LaunchTestPage(const QString& className, unsigned templateId, unsigned captionId, int wizardKind,
                   CProfileEntryCtrl* owner)
        : CWizardPage(templateId, captionId, wizardKind, 0, owner), className(className)
    {
        setMinimumSize(360, 240);
        (new QLabel(QStringLiteral("Not built yet: test page in place of ") + className, this))
            ->setGeometry(12, 12, 340, 24);
    }

    QString className;

    bool OnSetActive() override
    {
        CWizardPage::OnSetActive();
        SetCompleted(1);
        return true;
    }
    QString GetStepTitle() override { return QStringLiteral("Step of ") + className; }
};

// The demo's profiles: one with a calibration basis and replacement information, one without.
inline const QString kBased = QStringLiteral("/Profiles/Ardent160 SX-CMYKLcLm Backlit banner.icc");
inline const QString kPlain = QStringLiteral("/Profiles/Ardent160 SX-CMYK Gloss vinyl.icc");
// A V2 profile of the demo's printer VM1601001 and medium "000100001", with its ICM route and a
// gray-balance route, written to the path; the path, empty when it could not be written.
QString WriteV2BothRoutes(const QString& to);

// The pages the entry controllers ask for by class name that no issue has built yet (none
// now). Until they are built, the launcher's tests stand test pages in for
// them (LaunchPages) or run without them (the end-to-end runs, on the program's registrations
// only); every other name the program asks for must be registered.
const QStringList& NotYetBuiltPages();

// Watches the page factory while it lives: a class name the program asks for that nothing
// registers fails the test, unless it is tolerated (the not-yet-built pages, or one the test
// removed on purpose).
class MissingPageWatch
{
public:
    explicit MissingPageWatch(QStringList tolerated = NotYetBuiltPages());
    ~MissingPageWatch();
    MissingPageWatch(const MissingPageWatch&) = delete;
    MissingPageWatch& operator=(const MissingPageWatch&) = delete;

    void Tolerate(const QString& className) { m_tolerated << className; }
    // The names asked for without a maker, in order.
    QStringList missing;

private:
    QStringList m_tolerated;
};

// The program's own pages, controllers and binders (as at its start-up), and test pages in
// place of the not-yet-built ones (restored afterwards); a missing name fails the test.
class LaunchPages
{
public:
    // Stand-ins made, in the order they were made (the live ones).
    std::vector<QPointer<LaunchTestPage>> made;

    LaunchPages();
    ~LaunchPages();
    // From now on the not-yet-built pages are missing, as in the program (and tolerated).
    void RemoveStandIns();
    LaunchPages(const LaunchPages&) = delete;
    LaunchPages& operator=(const LaunchPages&) = delete;

    MissingPageWatch watch;
};

// The class name of a page of a wizard: a stand-in's own, else the page's C++ class.
QString ClassOf(const CWizardPage* page);

// What a scripted sheet showed when it ran.
struct SheetRun
{
    int mode = 0;
    int headerKind = 0;
    int startPage = 0;
    QStringList classes;  // of its pages, in order
    QStringList captions; // the pages' titles
    std::vector<bool> activated;
    std::vector<int> endModes;
    QStringList steps;    // the step tree's titles
    QStringList info;     // "label=value" of the information list
    bool busyWindowOpen = false;
    bool cancelWithoutAsking = false;
};

// The launcher with its sheets answered by a script (the sheet is never shown) and its owned
// objects logged as they come and go.
class ScriptedLauncher : public CScreenCtrl
{
public:
    ScriptedLauncher(std::unique_ptr<CLauncherEnvironment> env, Log* log)
        : CScreenCtrl(std::move(env)), m_log(log)
    {
    }

    // Answers one sheet: its end code. Without a script every sheet is cancelled.
    std::function<int(CWizardSheet&, SheetRun&)> script;
    std::vector<SheetRun> sheets;
    // The second stages the dispatcher ran; with recordStages set none of them runs.
    bool recordStages = false;
    std::vector<std::string> stages;

    using CScreenCtrl::CreateEntryControllers;
    using CScreenCtrl::RunCreationWizard;
    using CScreenCtrl::RunMetallicWizard;
    using CScreenCtrl::RunRemakeWizard;

protected:
    int RunSheet(CWizardSheet& sheet, int startPage) override;

    std::unique_ptr<CProfileCtrl> NewProfileCtrl() override;
    std::unique_ptr<CEntryItem> NewEntryItems() override;
    std::unique_ptr<CMessageDialogTWR> NewBusyWindow(unsigned textId, QWidget* parent) override;

    QString RunCreationWizard(int startPage) override
    {
        return Stage("creation", [&] { return CScreenCtrl::RunCreationWizard(startPage); });
    }
    QString RunRemakeWizard() override
    {
        return Stage("remake", [&] { return CScreenCtrl::RunRemakeWizard(); });
    }
    QString RunMetallicWizard() override
    {
        return Stage("metallic", [&] { return CScreenCtrl::RunMetallicWizard(); });
    }
    QString RunCopyWizard() override { return Stage("copy", [] { return QString(); }); }
    QString RunICCEditWizard() override { return Stage("icc edit", [] { return QString(); }); }
    QString RunCalibrationWizard() override
    {
        return Stage("calibration", [&] { return CScreenCtrl::RunCalibrationWizard(); });
    }
    QString RunCalibrationWizardLinked() override
    {
        return Stage("linked calibration", [&] { return CScreenCtrl::RunCalibrationWizardLinked(); });
    }
    QString RunEqualizationWizard() override
    {
        return Stage("equalization", [&] { return CScreenCtrl::RunEqualizationWizard(); });
    }

private:
    QString Stage(const std::string& name, const std::function<QString()>& run)
    {
        if (!recordStages)
            return run();
        stages.push_back(name);
        return QString::fromStdString(name);
    }
    Log* m_log;
};

} // namespace launchertest
