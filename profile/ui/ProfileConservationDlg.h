#pragma once
// "Setting to save profile": asked once per wizard run before an edited profile is saved. It
// chooses the save path and the creator's name and, for a profile of another user (mode 1),
// the registered medium the profile is to carry. It writes no profile itself: the wizard saves
// afterwards. In sibling-tool mode the peer is told of the saved profile once that save has
// written it, not before; a wizard that ends without saving tells it nothing.

#include "wizard/WizardServices.h"

#include <QDialog>
#include <QStringList>
#include <vector>

class CProfileCtrl;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CProfileConservationDlg : public QDialog
{
    Q_OBJECT

public:
    enum : unsigned
    {
        IDD = 250,
        IDC_PREFIX_MEDIA = 1017,
        IDC_MEDIA_CAPTION = 1022,
        IDC_MEDIA_NAME_CAPTION = 1023,
        IDC_PATH = 1039,
        IDC_BROWSE = 1040,
        IDC_MEDIA = 1102,
        IDC_CREATOR = 1186,
        IDC_GROUP = 1215,
        IDC_PATH_CAPTION = 1217,
        IDC_PROMPT = 1218,
    };
    enum
    {
        MODE_NEW = 0,        // the profile's medium is registered
        MODE_OTHER_USER = 1, // the medium is chosen here
    };

    CProfileConservationDlg(unsigned filterId, int mode, QWidget* parent = nullptr);
    ~CProfileConservationDlg() override;

    // The profile whose information, model entry and condition OK updates.
    void SetProfileCtrl(CProfileCtrl* profile) { m_pProfileCtrl = profile; }
    void SetProfilePath(const QString& path) { m_strProfilePath = path; }
    QString GetProfilePath() const { return m_strProfilePath; }

    // IDOK when a path was chosen.
    int DoModal();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool OnInitDialog();
    void FillMediaList();
    void LayoutForMode();
    // Moves the control and every one after it in window order, and the dialog's bottom edge.
    void MoveFrom(QWidget* first, int shift);
    void OnChangePath();
    void OnChangeCreator();
    void OnSelectMedia();
    void OnBrowse();
    void OnOK();

    unsigned m_nFilterId;
    int m_nMode;
    QString m_strUserNameFile;
    QString m_strProfilePath;
    QStringList m_astrMediaNameEN; // per combo item
    QStringList m_astrMediaCode;   // per combo item
    CProfileCtrl* m_pProfileCtrl = nullptr;
    bool m_bInitialized = false;

    QLabel* m_pPrompt;
    QGroupBox* m_pGroup;
    QLabel* m_pMediaCaption;
    QComboBox* m_pMedia;
    QLabel* m_pMediaNameCaption;
    QLabel* m_pMediaNameEN;
    QLabel* m_pPathCaption;
    QLineEdit* m_editPath;
    QPushButton* m_pBrowse;
    QLabel* m_pCreatorCaption;
    QLineEdit* m_editCreator;
    QPushButton* m_pOk;
    QPushButton* m_pCancel;
    // The controls in window order, for the mode-0 layout.
    std::vector<QWidget*> m_apControls;
};

// The wizard framework's save-path dialog: runs CProfileConservationDlg on the profile of the
// page that asks (its owner controller's wrapper).
class CProfileConservationDlgService : public CWizardProfileSaveDialog
{
public:
    bool Run(QWidget* parent, unsigned filterId, int secondValue, const QString& initialPath,
             QString& chosenPath) override;
};
