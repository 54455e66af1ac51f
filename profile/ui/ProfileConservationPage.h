#pragma once
// The last step of a profile wizard: where the finished profile goes and who made it. The
// device-profile variant writes the RIP's profile (V3 ".icc" or V2 ".cot") with a label text
// file beside it and tells the peer in sibling-tool mode; the ICC variant writes an ICC
// profile as typed, without creator and label file. The owner controller binds the profile's
// information entry, which receives the creator's name.

#include "wizard/ui/WizardPage.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class CProfileCtrl;
class CProfileEntryCtrl;

class CProfileConservationPage : public CWizardPage
{
    Q_OBJECT

public:
    enum : unsigned
    {
        IDD = 146,
        IDC_PATH = 1039,
        IDC_BROWSE = 1040,
        IDC_CREATOR = 1186,
        IDC_LABEL_FILE = 1245,
        IDC_CREATOR_CAPTION = 1256,
    };

    CProfileConservationPage(unsigned captionId, int wizardKind, int unused, CProfileEntryCtrl* owner,
                             QWidget* parent = nullptr);
    ~CProfileConservationPage() override;

    bool OnInitDialog() override;
    bool DoDataExchange(bool bSaveAndValidate) override;
    QString GetStepTitle() override;

    // The common save; true when the profile was written.
    virtual bool SaveProfile();
    const QString& GetSavedPath() const { return m_strSavedPath; }

protected:
    CProfileCtrl* GetProfile() const;
    // The path edit's text changed: too long (5318) or a complete path.
    void OnChangePath();
    void OnChangeCreator();
    virtual void OnBrowse();

    QLineEdit* m_editPath;
    QLineEdit* m_editCreator;
    QPushButton* m_pBrowse;
    QLabel* m_pCreatorCaption;
    QCheckBox* m_pLabelFileCheck;
    unsigned m_nFilterId = 0;
    int m_nFileKind = 0;
    QString m_strSavedPath;
    QString m_strUserNameFile;
    bool m_bWriteLabelFile = true;
};

// The RIP's device profile: V3 (".icc", kind 4) or V2 (".cot", kind 3) by the owner's profile.
class CProfileConservationPageKT : public CProfileConservationPage
{
    Q_OBJECT

public:
    CProfileConservationPageKT(unsigned captionId, int wizardKind, int unused, CProfileEntryCtrl* owner,
                               QWidget* parent = nullptr);

    bool OnSetActive() override;
    bool OnWizardFinish() override;
    bool SaveProfile() override;

private:
    void ChooseFileKind();
};

// An ICC profile (kind 5), saved under the path as typed.
class CProfileConservationPageICCProfile : public CProfileConservationPage
{
    Q_OBJECT

public:
    CProfileConservationPageICCProfile(unsigned captionId, int wizardKind, int unused, CProfileEntryCtrl* owner,
                                       QWidget* parent = nullptr);

    bool OnInitDialog() override;
    bool OnWizardFinish() override;

protected:
    void OnBrowse() override;
};
