#pragma once
// One print of a chart, a test image, or an image whose ink consumption is estimated: built on
// the caller's stack for one call. It examines the page images, has the print settings dialog
// fill one print condition, attaches the job's colour-replacement files, and runs the page files
// under the RIP progress dialog, whose worker drives the engine library. In the sibling tool's
// installation (installation code 10) the pages are rasterised into a dated job folder and the
// tool is asked to print them.
//
// Every refusal is shown at once and ends the print with false; nothing is printed then. A
// failure while the job runs is shown by whoever met it, and the print ends with false too.
// A print into a spool file writes a temporary file beside it that replaces the chosen file
// only when the whole job succeeded, so a cancelled or failed job leaves no half-written spool
// file (and a job folder of the sibling tool that was not handed over is removed again).

#include <QString>
#include <QStringList>
#include <functional>

class CPrintCondition;
class CProfileCondition;
class CProfileCtrl;
class CRipProgressDlg;
class QWidget;

namespace tintcore {
class CProfileDataEntry;
}

class CChartPrintJob
{
public:
    // Modes of PrintImage.
    enum Mode : int
    {
        MODE_TEST_PRINT = 0,
        MODE_ESTIMATE = 1,
    };

    // Dialogs and messages are shown over parent (the active window when null).
    explicit CChartPrintJob(QWidget* parent = nullptr);
    virtual ~CChartPrintJob();
    CChartPrintJob(const CChartPrintJob&) = delete;
    CChartPrintJob& operator=(const CChartPrintJob&) = delete;

    // The chart pages (at least one) of the profile saved at profilePath for printing.
    bool PrintChartFiles(const QString& profilePath, CProfileCtrl* profile,
                         tintcore::CProfileDataEntry* entry, const QStringList& pageFiles, int chartNumber,
                         unsigned printFlags);
    // One image the operator chooses (or the silver chart of a silver-only profile).
    bool PrintImage(const QString& profilePath, CProfileCtrl* profile, tintcore::CProfileDataEntry* entry,
                    int mode);
    bool PrintTestImage(const QString& profilePath, CProfileCtrl* profile,
                        tintcore::CProfileDataEntry* entry);
    // Loads the profile file and estimates the ink of an image printed with it.
    bool EstimateInkConsumption(const QString& profilePath);

    // The steps, in the order they run.
    // The image type of the path's extension; 4004 and 0 for a type the job does not print.
    int GetImageType(const QString& path);
    // Checks one page (it exists, loads, has a format and size the job prints) and stores its
    // sizes and name in the print condition; false after the message.
    bool CheckPageImage(const QString& path, int imageType, CPrintCondition& print,
                        const tintcore::CProfileDataEntry* entry, unsigned printFlags);
    // The print settings of the last print offered again, the dialog, the replacement files,
    // the label, the engine route and the data type; false when the dialog was cancelled.
    bool RunPrintSettings(const QString& profilePath, CProfileCtrl& profile, CPrintCondition& print,
                          unsigned printFlags, tintcore::CProfileDataEntry* entry, int mode, int chartNumber);
    // The spool file of the file port; false when none was chosen.
    bool SelectSpoolFile(CPrintCondition& print);
    // The image to print; empty when none was chosen.
    QString SelectImageFile(const tintcore::CProfileDataEntry* entry);
    // The sibling tool's job folder, made under its chart folder; false when it cannot be.
    bool MakeJobFolder(QString& path);
    // Run inside the print's exception handler: a CTWRException is shown and gives false.
    bool RunChartFiles(const QStringList& pageFiles, const QString& profilePath, CPrintCondition& print,
                       const CProfileCondition& condition, bool modelFlag);
    bool RunSingleImage(const QString& imagePath, const QString& profilePath, CPrintCondition& print,
                        const CProfileCondition& condition, bool modelFlag);

protected:
    // The print settings dialog over the print condition: IDOK or IDCANCEL.
    virtual int RunSettingsDialog(CProfileCtrl& profile, CPrintCondition& print, unsigned printFlags,
                                  tintcore::CProfileDataEntry* entry, int mode);
    QWidget* Parent() const;

private:
    // The page files under the progress dialog, the spool file or job folder kept only when the
    // job succeeded; then the sibling tool's request. single: one image (RunSingle).
    bool RunJob(const QStringList& files, bool single, const QString& profilePath, CPrintCondition& print,
                const CProfileCondition& condition, bool modelFlag);
    // Metallic-colour profiles: which inks print (5828 or 5829).
    void ShowMetallicNotice(const tintcore::CProfileDataEntry* entry) const;
    // Runs the hand-over (RunChartFiles, RunSingleImage) with the engine's model flag inside the
    // print's exception handler: a CTWRException is shown and gives false.
    bool HandOver(const CProfileCondition& condition, const std::function<bool(bool modelFlag)>& run) const;

    QWidget* m_pParent;
};
