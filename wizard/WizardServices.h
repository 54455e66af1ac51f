#pragma once
// What the wizard framework calls on the subsystems built above it. Those subsystems link the
// framework, not the reverse, so the framework names here only what a page needs of them:
//   - CWizardProfile: the profile wrapper (CProfileCtrl implements it);
//   - CWizardPageOwner: the entry controller that owns a page (CProfileEntryCtrl);
//   - CWizardCurveEditor: the curve editor a page attaches (CCurveEditDialog);
//   - CWizardChartPrinter: the chart print job (CChartPrintJob);
//   - CWizardChartCatalogue: the chart definitions (CChartFileDataSingleton);
//   - CWizardProfileSaveDialog: the profile-save dialog (CProfileConservationDlg).
// The last three are process-wide services that the program installs at start-up (tests
// install doubles). The framework never owns them; without one, the operation that needs it
// does nothing and reports failure.

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

namespace tintcore {
class CProfileData;
class CProfileDataEntry;
} // namespace tintcore

class CWizardProfile
{
public:
    virtual ~CWizardProfile();

    virtual tintcore::CProfileData* GetProfileData() const = 0;
    // The path of the last load or save; where Save writes.
    virtual QString GetFilePath() const = 0;
    virtual void SetFilePath(const QString& path) = 0;
    // Writes the profile to its own path; false on failure.
    virtual bool Save(bool keepCalibration) = 0;
    // The job sub-folder ("...\" form as stored), the sub-folder of GetPathIn.
    virtual QString GetWorkFolder() const = 0;
    // The second counter: 0 for a new profile in application mode 10, -1 otherwise.
    virtual int GetHeadNumber() const = 0;
    // The print settings of the profile information; -1 when unset.
    virtual int GetPass() const = 0;
    virtual int GetDirection() const = 0;
    virtual int GetHighSpeed() const = 0;
    virtual int GetHalftone() const = 0;
    virtual int GetOverprint() const = 0;
    // The chart definition's Flag, which the chart print job reads; set before a chart prints.
    // A profile that prints no charts ignores it.
    virtual void SetChartFlag(int flag);
    // Of the profile's condition.
    virtual QString GetInkSetCode() const = 0;
    virtual bool HasListedMedia() const = 0;
};

class CWizardPageOwner
{
public:
    virtual ~CWizardPageOwner();

    virtual CWizardProfile* GetProfileCtrl() const = 0;
    // The profile of the profile edit wizard (bound by the launcher), or null.
    virtual CWizardProfile* GetEditProfileCtrl() const = 0;
    // The bound entry, or null.
    virtual tintcore::CProfileDataEntry* GetEntry() const = 0;
    virtual void SetChanged(bool changed) = 0;
    // Imports an entry of the owner's type from a profile file the operator chooses into the
    // target; may throw CTWRException.
    virtual bool ImportEntry(tintcore::CProfileDataEntry* target) = 0;
    // Rewrites the label of the entry (null: the owner's own).
    virtual void UpdateLabelString(tintcore::CProfileDataEntry* entry) = 0;
    virtual bool IsMetallicProfile() const = 0;
    // An ink-limit or multi-ink-limit controller (its charts print with their own flags).
    virtual bool IsInkLimitCtrl() const = 0;
};

class CWizardCurveEditor
{
public:
    virtual ~CWizardCurveEditor();
    // Modal; IDOK when the operator accepted the edited curves.
    virtual int DoModal() = 0;
};

class CWizardChartPrinter
{
public:
    virtual ~CWizardChartPrinter();
    virtual bool PrintChartFiles(const QString& imagePath, CWizardProfile* profile,
                                 tintcore::CProfileDataEntry* workingEntry, const QStringList& chartFiles,
                                 int chartKind, unsigned printFlags) = 0;
    virtual bool PrintTestImage(const QString& imagePath, CWizardProfile* profile,
                                tintcore::CProfileDataEntry* workingEntry) = 0;
};

class CWizardChartCatalogue
{
public:
    virtual ~CWizardChartCatalogue();
    // kind 0: the chart's layout file path; empty when the chart has no definition.
    virtual QString GetChartFileInfo(int chartNumber, int kind, int index) const = 0;
    // The page count and the Flag value of the chart's definition; false when the chart has no
    // definition (a catalogue that knows no definitions: always).
    virtual bool GetChartDefinition(int chartNumber, int index, int& pages, int& flag) const;
    // The instrument name of the measuring-device file; empty when it is missing.
    virtual QString GetMeasureDeviceName() const = 0;
    // The chart's picture at size: its first page, or drawn from its definition where the
    // installation holds no page; null when the chart has no definition (a catalogue that
    // knows no definitions: always).
    virtual QImage GetChartPicture(int chartNumber, int index, QSize size) const;
};

class CWizardProfileSaveDialog
{
public:
    virtual ~CWizardProfileSaveDialog();
    // Runs the dialog starting at initialPath; true with the chosen path on OK.
    virtual bool Run(QWidget* parent, unsigned filterId, int secondValue, const QString& initialPath,
                     QString& chosenPath) = 0;
};

class CWizardServices
{
public:
    static void SetChartPrinter(CWizardChartPrinter* printer);
    static CWizardChartPrinter* GetChartPrinter();
    static void SetChartCatalogue(CWizardChartCatalogue* catalogue);
    static CWizardChartCatalogue* GetChartCatalogue();
    static void SetProfileSaveDialog(CWizardProfileSaveDialog* dialog);
    static CWizardProfileSaveDialog* GetProfileSaveDialog();
};
