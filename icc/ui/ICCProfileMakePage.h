#pragma once
// The step that makes an ICC profile from a printed chart: "Chart Print..." prints the chart,
// "ICC Profile Creation..." has the outside program measure it and make the profile,
// "Adjustment..." improves it; the step is complete once a profile is in the working entry.
//   - CICCProfileMakePageICC: the ICC creation wizards for CMYK, RGB and a monitor (kinds 5 to
//     7), which print their chart on the save-chart step before it;
//   - CICCProfileMakePageKT: the ICC entry of a device-profile creation (kind 1) and the
//     information for precise colour replacement (kind 8), which can also import a profile.

#include "icc/ui/ICCProfileCtrlPage.h"

class CICCProfileMakePage : public CICCProfileCtrlPage
{
    Q_OBJECT

public:
    enum : unsigned
    {
        IDD = 144,
        IDC_IMPORT_LOWER = 1210,
        IDC_TARGET_CHART = 1258,
        IDC_CHART_PICTURE = 1202,
        IDC_CHART_TEXT = 1204,
    };

    CICCProfileMakePage(unsigned captionId, int wizardKind, int unused, CWizardPageOwner* owner,
                        QWidget* parent = nullptr);
    ~CICCProfileMakePage() override;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    int OnWizardNext() override;
    int ContinueAfterDeviceTool() override;
    int OnMeasureToolFinished() override;
    // Always in the picture 1202 and the text 1204.
    void ShowChartImage(unsigned pictureId, unsigned textId) override;
    QString GetStepTitle() override;

    // "Chart Print...": the measuring device is checked (its set-up program run first when
    // missing), then the chart pages are printed.
    virtual void OnChartPrint();
    // Prints the chart's page files; false (reported) when nothing could be printed.
    virtual bool PrintChartPages();

    int GetChartNumber() const { return m_nChartKind; }

protected:
    // The profile made: loaded, the step complete, the buttons that need a profile enabled,
    // then 4037 (made) or 4039 (made again).
    void OnProfileCreated() override;
    // The buttons that work on the profile, enabled or not.
    virtual void EnableProfileButtons(bool enable);

private:
    void PrintFiles(const QStringList& files);
};

class CICCProfileMakePageICC : public CICCProfileMakePage
{
    Q_OBJECT

public:
    CICCProfileMakePageICC(unsigned captionId, int wizardKind, int unused, CWizardPageOwner* owner,
                           QWidget* parent = nullptr);

    bool OnInitDialog() override;
    bool OnSetActive() override;
    QString GetStepTitle() override;

protected:
    void EnableProfileButtons(bool enable) override;
};

class CICCProfileMakePageKT : public CICCProfileMakePage
{
    Q_OBJECT

public:
    CICCProfileMakePageKT(unsigned captionId, int wizardKind, int unused, CWizardPageOwner* owner,
                          QWidget* parent = nullptr);

    bool OnInitDialog() override;
    bool OnWizardFinish() override;
    bool GetChartImagePath(QString& path) override;
    bool GetTestPrintImagePath(QString& path) override;
    // "Import ICC Profile...": an imported profile completes the step.
    void OnImport() override;

protected:
    void EnableProfileButtons(bool enable) override;
};
