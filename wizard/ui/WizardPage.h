#pragma once
// The base of every wizard step. A page edits a working copy of its owner controller's
// entry, tells its sheet whether the step is complete, shows a guidance message in the
// sheet's header, runs the outside measuring programs, prints charts, saves an interrupted
// creation and asks before a wizard is cancelled.
//
// How a page plugs in:
//   - Build the controls in the constructor (they are the page's template); give a control
//     that the system names by id that id as its object name ("1027").
//   - The sheet calls the hooks below on the UI thread, always recomputing its buttons first:
//       OnInitDialog      once, when the page is first activated (lazy: "the page window
//                         exists" from then on); the base hides "Interrupt..." (1027) unless
//                         the wizard kind is 1 and wires it to OnInterrupt
//       OnSetActive       every activation; false skips the page in the direction of travel
//       OnKillActive      before leaving it; false keeps it
//       OnWizardNext/Back 0 = to the next / previous page, -1 = stay, > 0 = to the page whose
//                         template id is that value
//       OnWizardFinish    true ends the sheet with ID_WIZFINISH
//       OnQueryCancel     true lets the sheet end with IDCANCEL
//       OnApply           tabbed sheets only, on OK
//     Overrides call the base first or last as the base's own rules require.
//   - DoDataExchange(save) moves values between controls and members; UpdateData calls it.
//   - SetCompleted(1) when the step's input is complete: the sheet recomputes its buttons.
//   - A button handler runs through RunCommand (or ConnectCommand), so that an exception is
//     reported and never leaves the handler.
// The page never owns or ends its sheet; the launcher owns the page.

#include "foundation/runner/ExeRunManager.h"
#include "platform/Message.h"
#include "tintcore/ProfileDataEntry.h"

#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>

class CWizardSheet;
class CWizardPageOwner;
class CWizardProfile;
class CWizardCurveEditor;
struct CChartLayout;

class CWizardPage : public QWidget
{
    Q_OBJECT

public:
    // Command buttons of the page templates.
    enum : unsigned
    {
        IDC_TEST_PRINT = 1026,
        IDC_INTERRUPT = 1027,
        IDC_CURVE_EDIT = 1036,
        IDC_CHART_PRINT = 1037,
        IDC_MEASURE = 1038,
        IDC_IMPORT = 1211,
    };
    // Tool states (m_nToolState).
    enum : int
    {
        TOOL_DEVICE_SETUP = 0,
        TOOL_MEASURE = 1,
        TOOL_PROFILE_CREATION = 2
    };
    // The measuring way that needs the measuring-device file.
    static constexpr int kMeasureWayDeviceFile = 700;
    static constexpr unsigned WM_TOOL_END = CExeRunManager::WM_EXE_END;

    CWizardPage(unsigned templateId, unsigned captionId, int wizardKind, int unused, CWizardPageOwner* owner,
                QWidget* parent = nullptr);
    ~CWizardPage() override;

    // ---- Property-page operations, driven by the sheet ----
    virtual bool OnInitDialog();
    // Moves values between the controls and the page's members (save = controls to members);
    // false keeps the page when a value is not acceptable.
    virtual bool DoDataExchange(bool bSaveAndValidate);
    virtual void OnCancel();
    virtual bool OnSetActive();
    virtual bool OnKillActive();
    virtual int OnWizardNext();
    virtual int OnWizardBack();
    virtual bool OnWizardFinish();
    virtual bool OnQueryCancel();
    virtual bool OnApply();

    // ---- The page protocol's own operations, in their fixed order ----
    virtual int DoCurveEdit();
    virtual CWizardCurveEditor* GetCurveEditDialog() const;
    virtual bool IsInputValid();
    virtual void UpdateInputState();
    virtual void SetCompletionRequired(bool required);
    virtual bool IsCompletionRequired() const;
    virtual int PrepareCurveEdit();
    virtual void ShowSheet(bool show);
    virtual int ContinueAfterDeviceTool();
    virtual int OnMeasureToolFinished();
    virtual void PrintChart();
    virtual void TestPrint();
    virtual bool GetChartImagePath(QString& path);
    virtual bool GetTestPrintImagePath(QString& path);
    virtual bool IsReady();
    virtual bool ImportEntry();
    virtual void OnToolExitCode2();
    virtual void OnToolExitCode1();
    // Around the page's command handlers: an exception that is no CTWRException goes to
    // ReportException when FilterException answers nonzero.
    virtual int FilterException(const std::exception* info, const char* file, int line);
    virtual void ReportException(const std::exception* info, const char* file, int line);
    virtual void OnCurveEdit();
    virtual void OnImport();
    virtual void EnableNextButton(bool enable);
    virtual bool LoadEntry();
    virtual bool SaveEntry();
    virtual void ShowChartImage(unsigned pictureId, unsigned textId);
    virtual QString GetStepTitle();
    virtual bool SaveEntryToProfile();

    // ---- Operations that pages, sheets and the launcher call ----
    unsigned GetTemplateId() const { return m_nTemplateId; }
    unsigned GetCaptionId() const { return m_nCaptionId; }
    int GetWizardKind() const { return m_nWizardKind; }
    CWizardPageOwner* GetOwner() const { return m_pOwner; }

    void SetEndMode(int mode) { m_nEndMode = mode < 0 ? 0 : mode; }
    int GetEndMode() const { return m_nEndMode; }
    // The page owns the dialog; a previous one is deleted.
    void SetCurveEditDialog(CWizardCurveEditor* dialog);
    tintcore::CProfileDataEntry* GetDataEntry() { return &m_WorkEntry; }

    // The sheet that hosts the page: the explicit sheet when set, else the sheet (or a
    // carrier's child sheet) the page was added to.
    QWidget* GetSheet() const;
    void SetSheet(QWidget* sheet) { m_pExplicitSheet = sheet; }
    // GetSheet when it is a wizard sheet, else null.
    CWizardSheet* GetWizardSheet() const;

    void SetCompleted(int state);
    int GetCompleted() const { return m_nCompleted; }
    // Closes the hosting wizard without the cancel question.
    void CancelWizard();
    // True once OnInitDialog has run (the page window exists).
    bool IsWindowCreated() const { return m_bWindowCreated; }
    // Runs OnInitDialog the first time; the sheets call it before the first activation.
    void EnsureInitialized();

    bool IsActivated() const { return m_bActivated; }
    // The resumed creation marks the steps done before the interruption as visited.
    void SetActivated(bool activated) { m_bActivated = activated; }

    // Page titles: "<wizard>  [step/count] ------- <caption>" and "<caption> [<file>]".
    void SetStepCaption(int step, int count, int unused = 0);
    void SetCaptionDetail(const QString& filePath);
    // The title the sheet shows for the page: the page title, else the caption string.
    QString GetPageTitle() const;

    const QString& GetMessage() const { return m_strMessage; }
    void SetGuideMessage(const QString& message) { m_strMessage = message; }
    void ShowMessageInSheet(const QString& message);

    // Outside programs.
    void OnMeasure();
    bool CheckMeasureDevice(int way);
    bool RunDeviceSetupTool();
    bool RunMeasureTool();
    bool CheckDeviceFile();
    bool CheckMeasureDataFile();
    platform::LRESULT OnToolFinished(unsigned message, platform::WPARAM wParam, platform::LPARAM lParam);
    // The window messages the page handles itself, once the sender has let go: the runner's end
    // message goes to OnToolFinished. A page that acts on what a program left behind overrides
    // it and calls the base first.
    virtual platform::LRESULT WindowProc(unsigned message, platform::WPARAM wParam, platform::LPARAM lParam);
    int HandleToolResult(platform::WPARAM wParam, platform::LPARAM lParam);
    // Says what failed (by the tool state), how the program ended and the reason it gave.
    void ReportToolFailure();

    // Where the finished profile is saved, asked once per wizard run.
    bool ChooseProfilePath();
    bool ChooseProfilePathWithDialog();
    bool ChooseProfilePathAsFile();

    bool IsHiFiInkSetA() const;
    bool IsHiFiInkSetB() const;
    void ReadChartLayout(CChartLayout& record, const QString& layoutPath);

    // Saves the creation so far to an interruption file and closes the wizard (button 1027).
    void OnInterrupt();

    bool UpdateData(bool bSaveAndValidate = true) { return DoDataExchange(bSaveAndValidate); }
    // Runs a command handler so that no exception leaves it (see FilterException).
    void RunCommand(const std::function<void()>& handler, const char* file = "", int line = 0);
    // Connects the clicks of the child button with that id (object name) to the handler,
    // run through RunCommand. False when the page has no such button.
    bool ConnectCommand(unsigned controlId, const std::function<void()>& handler);
    // The child control with that id (object name), or null.
    QWidget* GetDlgItem(unsigned controlId) const;

    // The process-wide flags of the protocol. The sheet sets the cancel flag for every run
    // (set for first-stage sheets, clear otherwise); CancelWizard sets it.
    static bool IsCancelWithoutAsking();
    static void SetCancelWithoutAsking(bool set);
    static bool IsSavePathChosen();
    static void SetSavePathChosen(bool chosen);

    // The host a sheet gives the pages it holds.
    void SetHostSheet(QWidget* host) { m_pHostSheet = host; }

    // The room the page's controls take (its layout's minimum, else the rectangle of its
    // controls with a margin), never less than the page's minimum size. Sheets give a page at
    // least this.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // The margin right of and below a page's controls, as their left and top usually are.
    static constexpr int kControlMargin = 8;

    bool event(QEvent* event) override;
    // The rectangle of the page's own controls, leaving out those hidden on purpose and skip.
    QRect ControlsRect(std::initializer_list<const QWidget*> skip = {}) const;

    // The wizard kind's cancel question (Yes/No, No by default) unless the cancel flag is set;
    // true when the wizard may end.
    bool ConfirmCancel();
    // For the pages that take a measurement over, from their WindowProc: the base's handling of
    // the message first. After a measuring run that left its result file, readResult reads it and
    // gives the id of the message to show (0: "Measurement has been finished successfully."),
    // then measured runs and the page is redrawn; an exception on the way is reported. A run
    // that failed, could not start or left no file was reported by the base. The base's result.
    platform::LRESULT TakeOverMeasurement(unsigned message, platform::WPARAM wParam, platform::LPARAM lParam,
                                          const std::function<unsigned()>& readResult,
                                          const std::function<void()>& measured, const char* file, int line);
    // The wizard sheet that gets this page's button requests: its own, or the one hosting the
    // carrier page whose child sheet holds it.
    CWizardSheet* FindRequestSheet() const;
    CWizardProfile* GetOwnerProfile() const;
    // The measurement result file of the owner's work folder.
    QString MeasureResultPath() const;
    // Runs collect, which fills the chart file list, and prints the list with PrintChart, the
    // sheet shown first (nothing when collect left it empty); the list is emptied whatever
    // happens. False after an error of collect, reported with the error icon.
    bool PrintCollectedChartPages(const std::function<void()>& collect);
    // The pages of the page's chart (FindChartPageFiles) printed so, the definition's Flag
    // stored in the owner's profile first; 4010 without a definition, 5012 when a page file is
    // missing: nothing is printed.
    bool PrintChartPagesOfDefinition();
    // Starts an outside program with the page's runner; reports 4008 when it cannot.
    bool StartTool(const QString& program, const QString& parameters, int toolState);

    int m_nEndMode = 0;
    std::unique_ptr<CWizardCurveEditor> m_pCurveEditDialog;
    int m_nCompleted = 0;
    QString m_strPageTitle;
    bool m_bActivated = false;
    QPointer<QWidget> m_pExplicitSheet;
    unsigned m_nCaptionId;
    CWizardPageOwner* m_pOwner;
    tintcore::CProfileDataEntry m_WorkEntry;
    CExeRunManager m_ExeRunManager;
    int m_nToolState = TOOL_DEVICE_SETUP;
    int m_nWizardKind;
    int m_nMeasureRequested = 0;
    int m_nChartKind = 0;    // chart number
    QString m_strMessage;    // guidance message
    int m_nChartVariant = 0; // chart index, the second key of the chart definition
    QStringList m_astrChartFiles;
    QPixmap m_ChartPicture;
    bool m_bCompletionRequired = false;
    int m_nSecondChartKind = 0;  // second chart number
    int m_nRequestKind = 0;      // 1 measurement, 2 profile creation
    bool m_bToolRunning = false; // an outside program started by this page has not ended
    int m_nRouteTag = 0;         // set by the profile edit wizard per profile route

private:
    unsigned m_nTemplateId;
    QPointer<QWidget> m_pHostSheet;
    bool m_bWindowCreated = false;
    bool m_bFirstSetActive = true;
    bool m_bInterruptConnected = false;
};
