#pragma once
// Doubles for the launcher's tests: an environment and a view that record what the launcher
// asks of them, condition and save pages under the class names the launcher asks the page
// factory for, and a launcher whose sheets are answered by a script and whose owned objects
// report when they come and go.

#include "../../profile/TestEntryCtrls.h"

#include "calibration/ui/RegisterCalibrationPages.h"
#include "conditions/mediainfo/MediaPropertyCtrl.h"
#include "conditions/ui/mediainfo/MediaInfoBasePage.h"
#include "foundation/controls/MessageDialogTWR.h"
#include "printing/ui/charts/RegisterChartPages.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/entries/EntryItem.h"
#include "profile/ui/curves/RegisterCurvePages.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "shell/launcher/LauncherEnvironment.h"
#include "shell/launcher/LauncherView.h"
#include "shell/launcher/ScreenCtrl.h"
#include "shell/wizard/ui/WizardPage.h"
#include "shell/wizard/ui/WizardSheet.h"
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

// Registers media in the installation's media database (no database instance may be open):
// "000100001" Gloss vinyl, and with metallic also "000100002", a metallic-colour medium.
bool AddMedia(const TempInstallation& install, bool metallic);
// Picks the demo printer VM1601001, the ink set (0040100101 unless given), its first output
// setting and the medium "000100001", with 8 passes in direction 1.
void ChooseDemoCondition(CProfileCtrl* profile, const QString& inkSet = QStringLiteral("0040100101"));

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

// A page of the launcher's wizards: knows the class it was made for, what it was bound to, and
// runs the test's action when the sheet leaves it forward or finishes on it.
class LaunchTestPage : public CWizardPage
{
public:
    LaunchTestPage(const QString& className, unsigned templateId, unsigned captionId, int wizardKind,
                   CProfileEntryCtrl* owner)
        : CWizardPage(templateId, captionId, wizardKind, 0, owner), className(className)
    {
        setMinimumSize(360, 240);
        (new QLabel(QStringLiteral("Test page in place of ") + className, this))->setGeometry(12, 12, 340, 24);
    }

    QString className;
    CLaunchPageContext bound;
    std::function<void(LaunchTestPage&)> onNext;   // when leaving forward
    std::function<bool(LaunchTestPage&)> onFinish; // true lets the sheet finish

    CProfileEntryCtrl* OwnerCtrl() const { return dynamic_cast<CProfileEntryCtrl*>(GetOwner()); }
    bool OnSetActive() override
    {
        CWizardPage::OnSetActive();
        SetCompleted(1);
        return true;
    }
    int OnWizardNext() override
    {
        if (onNext)
            onNext(*this);
        return CWizardPage::OnWizardNext();
    }
    bool OnWizardFinish() override { return onFinish ? onFinish(*this) : true; }
    QString GetStepTitle() override { return QStringLiteral("Step of ") + className; }
    QString Caption() const { return m_strPageTitle; }
};

// Registers test pages and binders for the class names of the launcher's wizards whose pages
// another issue builds, and test controllers for every controller number without a real one;
// all restored afterwards. The media-property and curve controllers' pages are the program's own.
class LaunchPages
{
public:
    // Made pages, by class name, in the order they were made (the live ones).
    std::vector<QPointer<LaunchTestPage>> made;
    // Actions given to the pages of a class when they are made.
    std::map<QString, std::function<void(LaunchTestPage&)>> onNext;
    std::map<QString, std::function<bool(LaunchTestPage&)>> onFinish;

    LaunchPages()
    {
        // The media-property and curve controllers with their own pages, as the program
        // registers them.
        RegisterMediaPropertyCtrl();
        RegisterMediaInfoPages();
        RegisterChartPages();
        RegisterCalibrationPages();
        RegisterCurvePages();
        Register(QStringList{"CSelectFileFormatPage", "CPrinterSelectPage", "COutPutCondition2Page",
                             "COutPutCondition1PageTOVA4", "CConditionConfirm", "CProfileRemakePageKT",
                             "COutPutCondition2PageRemake", "COutputCondition1PageMetallic", "CSelectHeadPage",
                             "CTestCreationPage", "CProfileConservationPageKT",
                             // the ICC entry controller's page, which the ICC issue builds
                             "CICCProfileMakePageKT"});
    }
    ~LaunchPages()
    {
        for (const QString& name : m_names) {
            CProfilePageFactory::Unregister(name);
            CLaunchPageBinder::Register(name, {});
        }
    }
    LaunchPages(const LaunchPages&) = delete;
    LaunchPages& operator=(const LaunchPages&) = delete;

    std::vector<LaunchTestPage*> Alive() const
    {
        std::vector<LaunchTestPage*> pages;
        for (const auto& page : made)
            if (page)
                pages.push_back(page);
        return pages;
    }
    LaunchTestPage* LastOf(const QString& className) const
    {
        LaunchTestPage* found = nullptr;
        for (const auto& page : made)
            if (page && page->className == className)
                found = page;
        return found;
    }
    int CountOf(const QString& className) const
    {
        int n = 0;
        for (const auto& page : made)
            n += page && page->className == className;
        return n;
    }
    void Unregister(const QString& className) { CProfilePageFactory::Unregister(className); }

private:
    void Register(const QStringList& names)
    {
        unsigned templateId = 500;
        for (const QString& name : names) {
            const unsigned id = templateId++;
            CProfilePageFactory::Register(name, [this, name, id](unsigned caption, int kind, CProfileEntryCtrl* owner) {
                auto* page = new LaunchTestPage(name, id, caption, kind, owner);
                if (const auto next = onNext.find(name); next != onNext.end())
                    page->onNext = next->second;
                if (const auto finish = onFinish.find(name); finish != onFinish.end())
                    page->onFinish = finish->second;
                made.emplace_back(page);
                return page;
            });
            CLaunchPageBinder::Register(name, [](CWizardPage* page, const CLaunchPageContext& context) {
                if (auto* test = dynamic_cast<LaunchTestPage*>(page))
                    test->bound = context;
            });
            m_names << name;
        }
    }

    QStringList m_names;
    // Controllers the program has none of yet.
    profile::test::CTestControllers m_controllers;
};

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
    QString RunCalibrationWizard() override { return Stage("calibration", [] { return QString(); }); }
    QString RunCalibrationWizardLinked() override { return Stage("linked calibration", [] { return QString(); }); }
    QString RunEqualizationWizard() override { return Stage("equalization", [] { return QString(); }); }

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
