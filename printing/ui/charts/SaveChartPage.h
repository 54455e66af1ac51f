#pragma once
// The step in which the operator saves the chart page images to files of their choice, to print
// them elsewhere, instead of printing the chart from the program; a measurement made later is
// read by the steps that follow. The step may be skipped.
//
// "Save as..." asks for one file per chart page. CSaveChartPageLinearization saves the
// linearization chart as it is; CSaveChartPageICC saves the ICC profile chart of its wizard kind
// passed through the linearization curves of the profile being made, when it has some.

#include "wizard/ui/WizardPage.h"

#include <QString>

namespace tintcore {
class CProfileData;
}
class CChartImage;
class QLabel;
class QLineEdit;
class QPushButton;

class CSaveChartPage : public CWizardPage
{
    Q_OBJECT

public:
    enum : unsigned
    {
        IDD = 271,
        IDC_PICTURE = 1244,
        IDC_NO_PICTURE = 1263,
        IDC_FILE_NAME = 1130,
        IDC_SAVE_AS = 1043,
        IDC_PAGE_COUNT = 1320,
    };
    enum : unsigned
    {
        IDS_FILTER_TIFF = 1067,    // "Tiff file(*.tif)|*.tif||"
        IDS_STEP_TITLE = 3030,     // "Save chart"
        IDS_NO_LAYOUT = 4010,      // "Cannot find the layout file."
        IDS_TRANSFORM_INIT = 4110, // "Initialization of color transform failed. "
        IDS_TRANSFORM = 4111,      // "Color transform failed."
        IDS_CANNOT_SAVE = 4112,    // "Cannot save image file."
        IDS_SAVED = 4113,          // "An image file has been saved."
        IDS_PAGE_COUNT = 4120,     // "Save an image %d times."
        IDS_SAVE_PAGES = 4121,     // "Save an image %d times.\nA dialog is displayed ..."
    };
    // The measurement request state while "Save as..." waits for the device set-up program.
    static constexpr int kRequestSave = 4;

    CSaveChartPage(int chart, unsigned guideId, unsigned captionId, int wizardKind, int unused,
                   CWizardPageOwner* owner, QWidget* parent = nullptr);
    ~CSaveChartPage() override;

    bool OnInitDialog() override;
    bool DoDataExchange(bool bSaveAndValidate) override;
    int ContinueAfterDeviceTool() override;
    QString GetStepTitle() override;

    // The image as it is saved; the base saves it unchanged.
    virtual bool TransformImage(CChartImage& image);
    virtual bool NeedsTransform();
    // "Save as...".
    virtual void OnSaveAs();
    // One save dialog per page file; true when every page found was saved.
    virtual bool SaveChartFiles();

    int GetChartNumber() const { return m_nChartKind; }
    // The pages counted when the page was set up (0 not yet known).
    int GetPageCount() const { return m_nPageCount; }
    QString GetFileName() const { return m_strFileName; }

    // The file of page p (1-based) of a chart whose first page image is firstPage
    // ("<name>_001.tif" gives "<name>_%03d.tif").
    static QString PageFilePath(const QString& firstPage, int page);

protected:
    // Passes the page file through TransformImage into the chosen file; false after a message.
    bool TransformAndSave(const QString& source, const QString& target);
    // The chart's picture for the installed measuring instrument, or the text that there is none.
    void ShowPicture();
    // The first page image of the chart; empty when it does not exist.
    QString FirstPageImage() const;
    tintcore::CProfileData* GetOwnerProfileData() const;

    QLabel* m_pPicture;
    QLabel* m_pNoPicture;
    QLineEdit* m_editFileName;
    QPushButton* m_pSaveAs;
    QLabel* m_pPageCount;
    QString m_strFileName;
    int m_nPageCount = 0;
};

// The linearization chart (chart 4), saved as it is.
class CSaveChartPageLinearization : public CSaveChartPage
{
    Q_OBJECT

public:
    static constexpr int kChart = 4;
    CSaveChartPageLinearization(unsigned captionId, int wizardKind, int unused, CWizardPageOwner* owner,
                                QWidget* parent = nullptr);
};

// The ICC profile chart of the wizard kind (5: 9, 6: 8, 7: 13), passed through the curves of the
// profile's linearization entry when it has one.
class CSaveChartPageICC : public CSaveChartPage
{
    Q_OBJECT

public:
    // The chart of an ICC wizard kind; 0 for other kinds.
    static int ChartOfWizardKind(int wizardKind);

    CSaveChartPageICC(unsigned captionId, int wizardKind, int unused, CWizardPageOwner* owner,
                      QWidget* parent = nullptr);

    bool TransformImage(CChartImage& image) override;
    bool NeedsTransform() override;
};
