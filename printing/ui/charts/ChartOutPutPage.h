#pragma once
// The chart step of a profile wizard: the operator prints the step's test chart, has it measured
// by the outside measuring program, and the page turns the measurement into the entry it edits
// (linearization or gray-balance curves, calibration data, a target measurement); the ink-limit
// page only prints, its chart is judged by eye.
//
// This base holds what every chart step shares: the controls, collecting the chart's page
// files and handing them to the chart print job, the measuring program's steps, the curve-edit
// and import buttons, and the spline re-fit every computed curve set goes through. The
// subclasses choose the chart, compute (OnMeasurementFinished) and store.
//
// Buttons and what they run (each through the page's exception guard):
//   1037 "Chart Print..."   OnChartPrint         1024 "Import..."      the owner's import
//   1038 "Measurement..."   OnMeasure            1034 "Curve Edit..."  the curve editor
//   1026 "Test Print..."    TestPrint            1027 "Interrupt..."   the base's interruption

#include "wizard/ui/WizardPage.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace tintcore {
class CCurveData;
class CProfileData;
class CProfileCurveEntry;
class CProfileDataEntry;
} // namespace tintcore

struct tagMeasureSource;
class CChartFileDataSingleton;
class CProfileCtrl;
class CProfileEntryCtrl;

class CChartOutPutPage : public CWizardPage
{
    Q_OBJECT

public:
    enum : unsigned
    {
        IDD = 141,
        IDC_IMPORT_ENTRY = 1024,
        IDC_EDIT_CURVES = 1034,
        IDC_MEASURE_OTHER = 1039,
        IDC_OPTION = 1191,
        IDC_MEASURE_FRAME = 1192,
        IDC_CHART_FRAME = 1193,
        IDC_PICTURE = 1201,
        IDC_NO_PICTURE = 1203,
        IDC_TARGET_FRAME = 1257,
        IDC_SOLID_GRAY = 1127,
        IDC_SOLID_GRAY_LABEL = 1128,
        IDC_CHART_CHOICE = 1129,
        IDC_GRAY_LABEL = 1130,
        IDC_GRAY_CHOICE = 1131,
        IDC_DESCRIPTION = 1120,
        IDC_DESCRIPTION_LABEL = 1144,
        IDC_CHART_LIST = 1115,
        IDC_CHART_LIST_LABEL = 1346,
    };
    // The measuring way whose device file the chart print checks.
    static constexpr int kMeasureWay = 700;

    CChartOutPutPage(unsigned captionId, int wizardKind, int reserved, CProfileEntryCtrl* owner,
                     QWidget* parent = nullptr);
    ~CChartOutPutPage() override;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    // The measuring program follows the device set-up only when a measurement was asked for.
    int ContinueAfterDeviceTool() override;
    // The measuring program's result file must be there (5010).
    int OnMeasureToolFinished() override;
    // After the measuring program ended with a result: OnMeasurementFinished.
    platform::LRESULT WindowProc(unsigned message, platform::WPARAM wParam, platform::LPARAM lParam) override;
    // "Import...": the owner's import into the working entry, which then counts as complete.
    void OnImport() override;
    // "Curve Edit...": the editor, its result applied unless it was cancelled.
    void OnCurveEdit() override;

    // ---- In their fixed order ----
    // The KT and target pages enable "Test Print..." and "Curve Edit..." with it.
    virtual void EnablePrintButtons(bool enable);
    // "Chart Print...": the device file checked (its set-up program started when missing), then
    // the chart's pages printed.
    virtual void OnChartPrint();
    // Collects the chart's page files and prints them; false after a reported error.
    virtual bool PrintChartPages();
    // After a curve edit that was not cancelled: the edited copy into the working entry.
    virtual void ApplyMeasureResult();

    void DeleteEditEntry();
    // The edit wizards put "Curve Edit..." where "Chart Print..." is, "Import..." where
    // "Interrupt..." is.
    void MoveCurveEditButton();
    void MoveImportButton();
    // Replaces every curve by the spline through its values at the 21 inputs RefitInput gives.
    static void RefitCurves(tintcore::CCurveData* curves);

    int GetChartNumber() const { return m_nChartKind; }
    int GetSecondChartNumber() const { return m_nSecondChartKind; }
    int GetChartIndex() const { return m_nChartVariant; }
    bool IsForward() const { return m_bForward; }
    const tintcore::CProfileDataEntry* GetEditEntry() const { return m_pEditEntry.get(); }

protected:
    // The computation of a page that makes its entry from a measurement; nothing in the base.
    virtual void OnMeasurementFinished() {}

    CProfileEntryCtrl* GetEntryCtrl() const;
    CProfileCtrl* GetProfileCtrl() const;
    bool IsV3Profile() const;
    int GetInkSetKind() const;
    // The installation code (CODE_RIP); 0 without settings.
    static int InstallCode();
    static int SettingsFlag(int index);
    static CChartFileDataSingleton* Charts();
    // The measuring program's result file in the condition's work folder.
    QString MeasureResult() const { return MeasureResultPath(); }
    // The intermediate profile in the condition's work folder: the ICC one (path 70) when v3,
    // else the V2 one (path 40).
    QString IntermediateProfilePath(bool v3) const;

    // Has the owner write the intermediate profile a print of this page prints from (path 70 when
    // v3Path, else 40), the working entry in place of its own and the source profile (null: the
    // owner's) as the rest; a chart print clears the labels and needs an output port (5105).
    // False without an owner or when the owner cannot write it.
    bool WritePrintProfile(CProfileEntryCtrl* owner, bool v3Path, bool chartPrint, QString& path,
                           const tintcore::CProfileData* source = nullptr);

    // The chart's page files of that definition into the chart file list: ".bmp" pages of the
    // chart layout's page count for a combined (hi-fi) sheet, whose flag and page count are read
    // first, else the definition's ".tif" pages. The chart flag goes to the profile. 4010 without
    // a definition, 5012 when pages are missing.
    void CollectChartPages(int chart, int index, bool combinedSheet);

    // The curve edit of a curve page: the source (mostly the working entry) copied into the new entry (with
    // the defaults of the owner given when it has no curves) and loaded into the editor, the copy kept; 5050
    // when the working entry holds nothing. 0 when the editor refuses.
    int PrepareEntryCurveEdit(const tintcore::CProfileDataEntry& source, tintcore::CProfileCurveEntry* entry,
                              CProfileEntryCtrl* defaultsOwner);
    // The edited copy, written back to its buffer, into the working entry.
    void ApplyEditEntryTo(tintcore::CProfileDataEntry* target);

    // A measurement set the computation reads from a file.
    static tagMeasureSource FileSource(const QString& path);
    // The zeroed work area handed to a computation: one value per curve, at least 32.
    static std::vector<int> WorkArea(int curveCount);
    // The reference measurement of the chart (kind 3 of the chart definitions).
    QString ReferencePath(int chart, int index) const;
    // The working entry copied into the entry and parsed, then the measurement computed against
    // the chart's reference over its curves: the gray balance with the page's two gray options,
    // else the linearization. A failure raises as FailComputation.
    void ComputeCurves(tintcore::CProfileCurveEntry& entry, const std::vector<int>* grayOptions);
    // A computation that failed: its message when the result table has one, then 6200.
    [[noreturn]] void FailComputation(std::uint32_t result, bool linearizationPage);
    // Shows a message of this page with the icon (MB_ICON*).
    void ShowMessage(unsigned messageId, unsigned icon);

    // The set-up of a creation or edit step of the curve pages: in a creation the curve buttons
    // follow whether the page was shown before (a resumed creation), in an edit the editing
    // buttons take the places of the chart's. The test print is hidden where asked.
    void SetUpCurveStep(bool hideTestPrint);
    // "Test Print..." and "Curve Edit..." enabled together.
    void EnableCurveButtons(bool enable);
    // Outside the edit wizard, the owner's entry loaded and the curve buttons by its state.
    void LoadCurveStep();

    void ShowControl(unsigned id, bool show);
    // The chart's picture, in the wizards that show one.
    void ShowChartPicture();
    void SetControlEnabled(unsigned id, bool enable);

    bool m_bForward = true;
    int m_nConfirmChartChange = 0;
    std::unique_ptr<tintcore::CProfileDataEntry> m_pEditEntry;
};
