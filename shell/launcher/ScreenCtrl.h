#pragma once
// The main view's wizard launcher. It holds the profile a wizard works on, makes the pages,
// runs the sheets modally and releases everything afterwards. It is no window: a plain QObject
// that the view owns (created with it, deleted with it), and its destructor ends the program's
// process-wide data.
//
// The profile wizards run in two stages. A condition sheet (sheet mode 1) fixes the printer,
// ink set, medium and print mode or picks the creation to resume; when it finishes, the
// launcher shows the busy window and sets a timer on the view's window. The view's timer
// handler kills the timer and calls OnWizardTimer, which builds the main wizard (sheet mode 2)
// from the pages of the profile's entry controllers and returns the path of the profile saved.
//
// The view hides and disables the main frame before it calls an entry point. A condition
// stage that is cancelled restores the frame here; after a second stage the view restores it.
// No exception leaves an entry point or OnWizardTimer: a failure is reported (its message box,
// the error icon), the busy window closed, the frame restored and every page, controller and
// job folder of the failed run released.
//
// Every page comes from the page factory by class name (profile/entries/ProfilePageFactory.h),
// with what it needs beyond its owner handed over by CLaunchPageBinder.

#include "shell/launcher/LaunchPageBinder.h"
#include "shell/launcher/LauncherRules.h"
#include "shell/view/ScreenCtrlBase.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace tintcore {
class CCalibrationHistoryEntry;
class CProfileDataEntry;
} // namespace tintcore

class CEntryItem;
class CLauncherEnvironment;
class CLauncherView;
class CMessageDialogTWR;
class CProfileCtrl;
class CProfileEntryCtrl;
class CVelmoraTintwrightView;
class CWizardPage;
class CWizardSheet;

class CScreenCtrl : public QObject, public CScreenCtrlBase
{
    Q_OBJECT

public:
    // Strings of the launcher.
    enum : unsigned
    {
        IDS_NO_WORK_FOLDER = 4047, // "Couldn't create a work folder.\nPlease make sure of free space of HDD."
        IDS_NO_METALLIC_MEDIA = 3533,
        IDS_NO_ENTRY_CONTROLLER = 4090,
        IDS_NO_PAGE = 4091, // "Cannot create the wizard: its page %s is not available."
        IDS_CANNOT_SAVE_AT_END = 4092,
        IDS_CANNOT_SAVE_ICC = 4093, // "Cannot save the ICC profile %s."
    };
    // Strings of the calibration family.
    enum : unsigned
    {
        IDS_CANNOT_SAVE_PROFILE = 4180,  // "Cannot save the profile %s."
        IDS_NO_CALIBRATION_BASIS = 4181, // the history or its basis is missing or damaged
    };

    // With the program's environment (the process-wide singletons).
    explicit CScreenCtrl(QObject* parent = nullptr);
    CScreenCtrl(std::unique_ptr<CLauncherEnvironment> environment, QObject* parent = nullptr);
    // In the sibling-tool mode (10) the tool hears that the program ends; then every
    // process-wide singleton goes, then the launcher's profiles, its busy window and entries.
    ~CScreenCtrl() override;
    CScreenCtrl(const CScreenCtrl&) = delete;
    CScreenCtrl& operator=(const CScreenCtrl&) = delete;

    // The main view, once its window exists and before any wizard can start.
    void SetView(CVelmoraTintwrightView* view) override;
    // Another view (tests); not owned, null for none.
    void SetViewLink(CLauncherView* view);

    // Reads the installation mode, checks that the settings, the model parameters, the four
    // factory preset libraries, the output conditions, the input profiles and the chart
    // definitions loaded, then resets the working profile. At the first failed check it stops
    // and creates nothing; false then.
    bool Initialize();
    // The view calls it when it has loaded its settings after start-up.
    void Reinitialize() override;
    void CloseBusyWindow();
    // A new empty working profile and an entry-item list with the model entry only; the target
    // entry and a reference entry of the launcher's own go.
    void ResetWorkingProfile();

    // The string id of the open dialog's file filter (LauncherRules.h).
    unsigned GetImportFilterId() override;
    // True in modes 2, 10 and 20 when the output-condition data lists a medium.
    bool HasMedia() override;

    // "New Profile Creation": the creation's condition sheet (modes 2, 10 and 20).
    void StartCreation() override;
    // "Resume Profile Creation": the sheet that picks an interrupted creation.
    void StartRemake() override;
    // The metallic-colour creation: refused with message 3533 when no " Si" medium is
    // registered. Not offered in mode 10, which runs no metallic second stage: there it
    // restores the frame and does nothing (the view's command is disabled in that mode).
    void StartMetallicCreationWizard() override;

    // A wizard timer has expired: the second stage it stands for in the installation mode
    // (LauncherRules.h), or nothing. The path of the profile saved, or empty. The busy window
    // is closed on every way out.
    QString OnWizardTimer(unsigned timerId) override;

    // The ICC creation (timer 1539 CMYK, 1543 RGB, 1544 monitor): a working profile of the
    // ICC and information entries, the busy window and the timer; no condition sheet.
    void StartICCCreation(unsigned timerId) override;
    // The ICC creation's only sheet, from the view's timer handler in every mode. A failure
    // before the sheet (no ICC condition, no work folder) leaves no busy window.
    void RunICCCreationWizard(unsigned timerId) override;
    // "ICC Profile Edit...": the sheet that picks the ICC profile file (modes 2, 20 and 99;
    // elsewhere the frame comes back and nothing opens).
    void StartICCEdit() override;

    // "Profile Copy": the condition sheet of a copy of the profile at path (modes 2, 10, 20).
    void StartCopy(const QString& path) override;
    // "Profile Edit": the edit sheet of the profile at path (modes 2, 10, 20); the path it was
    // saved to, or empty. A file that cannot be read or edited, or an edit that cannot be saved,
    // is reported.
    QString EditProfile(const QString& path) override;

    // ---- The calibration family (CalibrationWizards.cpp) ----
    // Each loads the profile at path (6100 when it cannot) into a new working profile. A
    // profile that cannot be saved at the end of a wizard is reported (4180) and gives no
    // result; a calibration or head selection of a profile without a calibration history with
    // a basis is refused (4181).
    //
    // "Add Information for Replacement": the replacement-information sheet; saved on Finish.
    void RunReplacementInfoWizard(const QString& path) override;
    // "Set Basis": the basis sheet; 1 when the profile was saved with its new basis, else 0.
    int RunCalibrationBasisWizard(const QString& path) override;
    // "Calibration" in mode 10 (elsewhere the frame comes back and nothing opens): the head
    // and the current state of the printer against the basis; a profile without a history
    // first gets one with a basis and a container per head of its model. Then timer 1541.
    void StartHeadSelectionWizard(const QString& path) override;
    // "Calibration": the current state measured and compared with the basis, and the mode
    // chosen (basic 1, advanced 2). Then timer 1541.
    void StartCalibrationWizard(const QString& path) override;
    // "Equalization": the target printer's profile chosen and measured, then the source
    // printer; the calibration mode is 2. Then timer 1542.
    void StartDeviceEqualizationWizard(const QString& path) override;

    int GetAppMode() const { return m_nAppMode; }
    CProfileCtrl* GetWorkingProfile() const { return m_pWorkingProfile.get(); }
    CEntryItem* GetEntryItems() const { return m_pEntryItems.get(); }
    CProfileCtrl* GetLastConditions() const { return m_pLastConditions.get(); }
    // The copy's source between its two stages; null otherwise.
    CProfileCtrl* GetSecondProfile() const { return m_pSecondProfile.get(); }
    CMessageDialogTWR* GetBusyWindow() const { return m_pBusyWindow.get(); }
    // What the first stage of a calibration wizard leaves for its second stage.
    int GetCalibrationMode() const { return m_nCalibrationMode; }
    tintcore::CProfileDataEntry* GetTargetEntry() const { return m_pTargetEntry.get(); }
    tintcore::CProfileDataEntry* GetReferenceEntry() const { return m_pReferenceEntry; }

protected:
    // ---- The stages ----
    virtual void StartCreationWizard(int startPage);
    virtual void StartRemakeWizard();
    virtual void RunMetallicConditionStage();
    virtual QString RunCreationWizard(int startPage);
    virtual QString RunRemakeWizard();
    virtual QString RunMetallicWizard();
    virtual void StartICCEditWizard();
    // The ICC edit sheet: a plain tabbed sheet of the ICC edit pages of the profile's entries;
    // OK writes the profile as an ICC profile at the working profile's path, and a failed
    // write is thrown (4093). Always empty: the profile list shows device profiles.
    virtual QString RunICCEditWizard();
    // The copy: its condition sheet on the source at path, and its main wizard of the copy
    // pages of the new profile's entries, which take over the source's.
    virtual void StartCopyWizard(const QString& path);
    virtual QString RunCopyWizard();
    // The edit sheet of the profile at path; the path saved to, or empty.
    virtual QString StartProfileEdit(const QString& path);
    // The source's media property and special-colour information into the first controller of
    // that kind.
    void CopyMediaPropertyFrom(const CProfileCtrl& source, const std::vector<CProfileEntryCtrl*>& controllers);
    void CopySpecialColorInfoFrom(const CProfileCtrl& source, const std::vector<CProfileEntryCtrl*>& controllers);
    // The second stages of the calibration family: the path of the profile saved, or empty.
    // The job folder of their first stage goes whatever the end.
    virtual QString RunCalibrationWizard();
    // Mode 10: a profile whose head selection built no history gives the wizard no step and
    // is refused (4090) instead of an empty sheet.
    virtual QString RunCalibrationWizardLinked();
    virtual QString RunEqualizationWizard();

    // Runs a sheet modally from the start page; its end code.
    virtual int RunSheet(CWizardSheet& sheet, int startPage);

    // What the launcher owns is made here, so that tests can watch it come and go.
    virtual std::unique_ptr<CProfileCtrl> NewProfileCtrl();
    virtual std::unique_ptr<CEntryItem> NewEntryItems();
    virtual std::unique_ptr<CMessageDialogTWR> NewBusyWindow(unsigned textId, QWidget* parent);

    // ---- Shared by the wizards ----
    // One page of a condition stage: counted pages are numbered steps of the step tree; an
    // uncounted one carries the step number of the page before it.
    struct CConditionPage
    {
        CWizardPage* page;
        bool counted = true;
    };
    struct CConditionStage
    {
        int headerKind = 1;
        int startPage = 0;
        bool stepTree = true; // the counted pages are steps of the step tree
        launcher::CStageTimer timer{};
        std::vector<CConditionPage> pages; // owned by the stage until it runs
        std::function<void()> onFinish;
        std::function<void()> onCancel;

        CConditionStage() = default;
        ~CConditionStage();
        CConditionStage(const CConditionStage&) = delete;
        CConditionStage& operator=(const CConditionStage&) = delete;
    };
    // Runs a condition sheet (sheet mode 1) with the stage's pages; the pages are deleted
    // whatever the end. Finished: the busy window and the timer; else the frame is restored.
    // True when it finished.
    bool RunConditionStage(CConditionStage& stage);

    // A page by class name from the page factory, bound (CLaunchPageBinder); throws 4091 with
    // the class name when no library registered the class.
    CWizardPage* MakePage(const QString& className, unsigned captionId, int wizardKind,
                          CProfileEntryCtrl* owner, const CLaunchPageContext& context = {});

    // The controllers of the entry list's items on the working profile, from the second item
    // when the profile holds a model entry already.
    void CreateEntryControllers(std::vector<CProfileEntryCtrl*>& controllers);
    void CreateEntryControllersNoCalibration(std::vector<CProfileEntryCtrl*>& controllers);
    // A controller for each entry the working profile holds, in the order of the entry list of
    // its routes.
    void CreateIccEditControllers(std::vector<CProfileEntryCtrl*>& controllers);

    // The working profile's job folder; throws 4047 when it cannot be made.
    QString MakeJobFolderOrThrow();
    bool DeleteJobFolder(const QString& workFolder);
    // Adds the nine rows of the working profile's condition to the sheet's information list.
    void FillInfoList(CWizardSheet& sheet);

    // The environment's reads.
    CLauncherEnvironment& Environment() const { return *m_pEnvironment; }
    QWidget* MainWindow() const;
    void RestoreFrame();

private:
    // Runs an operation of the view: a failure is reported, the busy window closed and the
    // frame restored. False when it failed.
    bool Guarded(const std::function<void()>& operation);
    void ShowBusyWindow(const launcher::CStageTimer& timer);
    // A new profile of the entry list's routes 4 is a RIP V3 profile: marked so with version
    // 3.0. True for a V3 profile.
    bool PrepareVersion();
    // The condition stages of the creation and the metallic creation: the model controller
    // that owns their pages, and their finish (new last conditions, the model entry into the
    // profile) and cancel (the model entry deleted, the profile reset).
    struct CConditionModel;
    void SetCreationEnds(CConditionStage& stage, CConditionModel& model);
    // A command with a first stage: reset, then the first stage where the command is offered
    // (the creation and resume in modes 2, 10 and 20), else the frame back.
    void StartProfileCommand(bool offered, const std::function<void()>& firstStage);
    void AppendEntryControllers(std::vector<CProfileEntryCtrl*>& controllers, bool noCalibration);
    // The controllers of the profile's own entries, in the order of its routes' entry list.
    void AppendResumeControllers(std::vector<CProfileEntryCtrl*>& controllers);
    // The information list, the busy window closed, the sheet run as a wizard; the working
    // profile's path after Finish, else empty.
    QString RunMainSheet(CWizardSheet& sheet, int startPage);
    // A main sheet is shown only with pages and for a profile that can be saved at its end:
    // throws 4090 without pages, 4092 when the profile could not be saved.
    void CheckMainStage(const std::vector<CWizardPage*>& pages) const;
    // The pages of a main stage: end mode 2, step i+1 of n, added to the sheet.
    void AddMainStagePages(CWizardSheet& sheet, const std::vector<CWizardPage*>& pages);

    // ---- The calibration family's own (CalibrationWizards.cpp) ----
    // A new working profile with the file's content; throws 6100 when it cannot be loaded.
    void LoadWorkingProfile(const QString& path);
    // The working profile's calibration history, parsed; throws 4181 without one, or, with
    // needBasis, when it holds no basis.
    tintcore::CCalibrationHistoryEntry* CalibrationHistory(bool needBasis) const;
    // A new entry of the type as the target (26) or the launcher's reference (21); throws 6204
    // when none can be made.
    std::unique_ptr<tintcore::CProfileDataEntry> NewCalibrationEntry(int type);
    // The end of a cancelled first stage: its job folder deleted, the working profile reset.
    void CancelCalibrationStage();
    // The pages of a calibration-family main stage: step i+1 of n, added to the sheet, and
    // (clearFlag) Cancel asks first. The sheet is not shown without pages, nor for a profile
    // that could not be saved at its end.
    void AddCalibrationStagePages(CWizardSheet& sheet, const std::vector<CWizardPage*>& pages, bool clearFlag);
    // The second stage of the calibration and the equalization: the controllers of the
    // calibration list of that kind, each asked for its pages by addPages; after Finish the
    // history brought up to date and the profile saved (SaveWorkingProfile).
    using HistoryStageHook = std::function<void(CProfileEntryCtrl&, CWizardSheet*, std::vector<CWizardPage*>&)>;
    QString RunHistoryStage(int listKind, const HistoryStageHook& addPages);
    // Runs the main sheet from its first page; true after Finish.
    bool RunCalibrationStage(CWizardSheet& sheet);
    // Saves the working profile to its file (calibration route only when complete, or always
    // with keepCalibration); its path, or throws 4180 naming it.
    QString SaveWorkingProfile(bool keepCalibration = false);

    std::unique_ptr<CLauncherEnvironment> m_pEnvironment;
    std::unique_ptr<CLauncherView> m_pOwnView; // the adapter of SetView
    CLauncherView* m_pView = nullptr;
    std::unique_ptr<CMessageDialogTWR> m_pBusyWindow;
    int m_nAppMode = 0;
    std::unique_ptr<CEntryItem> m_pEntryItems;
    std::unique_ptr<CProfileCtrl> m_pWorkingProfile;
    std::unique_ptr<CProfileCtrl> m_pLastConditions;
    std::unique_ptr<CProfileCtrl> m_pSecondProfile;
    tintcore::CProfileDataEntry* m_pReferenceEntry = nullptr;
    bool m_bOwnsReferenceEntry = false;
    std::unique_ptr<tintcore::CProfileDataEntry> m_pTargetEntry;
    int m_nCalibrationMode = 0;
};
