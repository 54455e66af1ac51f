#pragma once
// Pages that pick an existing profile file and load it into the wizard's profile wrapper
// before the wizard works on it: the copy source, the target profile of an equalization, and
// the interruption file of a creation to resume, whose resume state is restored.

#include "wizard/ui/WizardPage.h"

class CProfileCtrl;
class QLabel;
class QLineEdit;

class CProfileOpenPage : public CWizardPage
{
    Q_OBJECT

public:
    enum : unsigned
    {
        IDD = 248,
        IDC_BROWSE = 1043,
        IDC_PATH = 1212,
        IDC_CAPTION = 1213,
    };

    CProfileOpenPage(unsigned captionId, int wizardKind, int unused, CWizardPageOwner* owner,
                     QWidget* parent = nullptr);
    ~CProfileOpenPage() override;

    // The wrapper the file is loaded into (the launcher's; not owned).
    void SetProfileCtrl(CProfileCtrl* profile) { m_pProfileCtrl = profile; }
    CProfileCtrl* GetProfileCtrl() const { return m_pProfileCtrl; }

    bool OnInitDialog() override;
    int OnWizardNext() override;

    // A path shown, and accepted as chosen, when the page opens.
    virtual void SetProfilePath(const QString& path);
    // Loads the path into the wrapper; an ICC profile is refused (4048) whether it loaded or not.
    virtual bool LoadProfile();
    // After a successful load; nothing here.
    virtual void AfterLoad();

    QString GetProfilePath() const { return m_strPath; }

protected:
    // Steps 1 to 3 of Next: the path, the load (4007, 6100), AfterLoad. Throws CTWRException.
    void LoadChosenProfile();
    // Reports a failure of Next with the warning icon; true when the action ran through.
    bool RunNextStep(const std::function<void()>& action);
    void OnChangePath();
    void OnBrowse();

    QString m_strPath;
    QLineEdit* m_editPath;
    QLabel* m_pCaption;
    unsigned m_nFilterId = 0;
    QString m_strFolderKey;
    unsigned m_nCaptionTextId = 0;
    unsigned m_nStepTitleId = 0;
    CProfileCtrl* m_pProfileCtrl = nullptr;
};

class CProfileCopyPage : public CProfileOpenPage
{
    Q_OBJECT

public:
    CProfileCopyPage(unsigned captionId, int wizardKind, int unused, CWizardPageOwner* owner,
                     QWidget* parent = nullptr);
};

// The original profile of the copy wizard.
class CProfileCopyPageKT : public CProfileCopyPage
{
    Q_OBJECT

public:
    CProfileCopyPageKT(unsigned captionId, int wizardKind, int unused, CWizardPageOwner* owner,
                       QWidget* parent = nullptr);

    int OnWizardNext() override;
    QString GetStepTitle() override;
};

// The profile printed to the target printer of a device equalization.
class CProfileOpenTargetPage : public CProfileOpenPage
{
    Q_OBJECT

public:
    CProfileOpenTargetPage(unsigned captionId, int wizardKind, int unused, CWizardPageOwner* owner,
                           QWidget* parent = nullptr);

    QString GetStepTitle() override;
};

class CProfileRemakePage : public CProfileOpenPage
{
    Q_OBJECT

public:
    CProfileRemakePage(unsigned captionId, int wizardKind, int unused, CWizardPageOwner* owner,
                       QWidget* parent = nullptr);
};

// The interruption file of a creation to resume.
class CProfileRemakePageKT : public CProfileRemakePage
{
    Q_OBJECT

public:
    // The condition confirmation page, reached at once when the medium is registered.
    static constexpr unsigned kConfirmationPage = 160;

    CProfileRemakePageKT(unsigned captionId, int wizardKind, int unused, CWizardPageOwner* owner,
                         QWidget* parent = nullptr);

    int OnWizardNext() override;
    void AfterLoad() override;
    QString GetStepTitle() override;
};
