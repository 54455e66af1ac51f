#pragma once
// The ICC profile of a profile entry in an edit wizard: "Adjustment..." improves impure yellow
// or has the profile made again from its own data ("Black Replacement"), "Import ICC
// Profile..." takes another one, "Test Print..." prints through it.
//   - CICCProfileEditPageICC: the ICC edit wizard (kind 4), on a plain ICC profile file;
//   - CICCProfileEditPageKT: the ICC entry of a device profile in the profile edit (kind 2).

#include "icc/ui/ICCProfileCtrlPage.h"

class CICCProfileEditPage : public CICCProfileCtrlPage
{
    Q_OBJECT

public:
    enum : unsigned
    {
        IDD = 145,
        IDC_EDIT = 1114,
        IDC_IMPORT_ICC = 1024,
    };
    static constexpr int kChartNumber = 6;

    CICCProfileEditPage(unsigned captionId, int wizardKind, int unused, CWizardPageOwner* owner,
                        QWidget* parent = nullptr);
    ~CICCProfileEditPage() override;

    // Both kinds show the entry's profile from the start.
    bool OnInitDialog() override;
    int ContinueAfterDeviceTool() override;
    int OnMeasureToolFinished() override;

protected:
    // The profile made again: loaded, then 4039.
    void OnProfileCreated() override;
};

class CICCProfileEditPageICC : public CICCProfileEditPage
{
    Q_OBJECT

public:
    CICCProfileEditPageICC(unsigned captionId, int wizardKind, int unused, CWizardPageOwner* owner,
                           QWidget* parent = nullptr);

    bool OnKillActive() override;
};

class CICCProfileEditPageKT : public CICCProfileEditPage
{
    Q_OBJECT

public:
    CICCProfileEditPageKT(unsigned captionId, int wizardKind, int unused, CWizardPageOwner* owner,
                          QWidget* parent = nullptr);

    bool OnKillActive() override;
    bool OnApply() override;
    bool GetTestPrintImagePath(QString& path) override;
};
