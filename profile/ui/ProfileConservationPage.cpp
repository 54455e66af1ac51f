/*
 * Collects a path, a creator's name and a label-file choice, and turns them into a written profile
 * when the wizard finishes. Edits to the path feed OnChangePath, which alone decides here whether
 * the step counts as complete. On Finish the device variant goes through SaveProfile, which packs
 * the controls and the file kind into one request, while the ICC variant calls its own save
 * sequence directly. Both leave the written path in m_strSavedPath. The device variant must settle
 * file kind and filter before a save or a browse, because both read them from the shared members.
 */
#include "profile/ui/ProfileConservationPage.h"

#include "foundation/controls/FileDialog.h"
#include "foundation/peer/ZEPCommunicationSingleton.h"
#include "foundation/settings/AppParamSingleton.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "profile/entries/ProfileEntryCtrl.h"
#include "profile/save/ProfileSave.h"
#include "profile/save/SavePath.h"
#include "profile/ui/EnterKeyFilter.h"
#include "profile/ui/ProfileUiSupport.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "tintcore/ProfileData.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

enum : unsigned
{
    IDS_FILTER_V2 = 1056,
    IDS_FILTER_V3 = 1059,
    IDS_FILTER_ICC = 1099,
    IDS_STEP_SAVE = 1904,
    IDS_PROMPT_KT = 7017,
    IDS_PROMPT_ICC = 7030,
};

} // namespace

CProfileConservationPage::CProfileConservationPage(unsigned captionId, int wizardKind, int unused,
                                                   CProfileEntryCtrl* owner, QWidget* parent)
    : CWizardPage(IDD, captionId, wizardKind, unused, owner, parent)
{
    auto* pathCaption = new QLabel(QStringLiteral("Profile name and path"), this);
    m_editPath = MakeControl<QLineEdit>(this, IDC_PATH);
    m_pBrowse = MakeControl<QPushButton>(this, IDC_BROWSE, QStringLiteral("Browse..."));
    // Keeps Enter in one of the edits from pressing Browse, which a dialog's auto-default button
    // would otherwise receive.
    m_pBrowse->setAutoDefault(false);
    m_pCreatorCaption = MakeControl<QLabel>(this, IDC_CREATOR_CAPTION, QStringLiteral("Creator's name"));
    m_editCreator = MakeControl<QLineEdit>(this, IDC_CREATOR);
    m_pLabelFileCheck =
        MakeControl<QCheckBox>(this, IDC_LABEL_FILE, QStringLiteral("Save profile information to text file."));

    auto* grid = new QGridLayout;
    grid->addWidget(pathCaption, 0, 0, 1, 2);
    grid->addWidget(m_editPath, 1, 0);
    grid->addWidget(m_pBrowse, 1, 1);
    grid->addWidget(m_pCreatorCaption, 2, 0, 1, 2);
    grid->addWidget(m_editCreator, 3, 0);
    grid->addWidget(m_pLabelFileCheck, 4, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setVerticalSpacing(8);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 12);
    layout->addLayout(grid);
    layout->addStretch();
    setMinimumSize(440, 260);

    // textEdited reports only the user's typing, not setText. Code that fills the path edit itself
    // therefore has to call OnChangePath afterwards, as OnInitDialog and the ICC page's OnBrowse
    // do.
    connect(m_editPath, &QLineEdit::textEdited, this, [this] { RunCommand([this] { OnChangePath(); }); });
    connect(m_editCreator, &QLineEdit::textEdited, this, [this] { RunCommand([this] { OnChangeCreator(); }); });
    ConnectCommand(IDC_BROWSE, [this] { OnBrowse(); });
}

CProfileConservationPage::~CProfileConservationPage() = default;

// Null when the owner is missing or is not a CProfileEntryCtrl, so callers have to allow for a
// page without a profile.
CProfileCtrl* CProfileConservationPage::GetProfile() const
{
    auto* owner = dynamic_cast<CProfileEntryCtrl*>(GetOwner());
    return owner ? owner->GetProfileCtrl() : nullptr;
}

bool CProfileConservationPage::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    m_editCreator->setText(ReadUserName(m_strUserNameFile));
    m_pLabelFileCheck->setChecked(m_bWriteLabelFile);
    // Sets the completed state from whatever the path edit holds at the start, since no edit
    // signal has arrived yet.
    OnChangePath();
    return true;
}

// With true the check box is read into m_bWriteLabelFile, with false the member is shown in the
// check box. Nothing is validated, so the exchange never refuses.
bool CProfileConservationPage::DoDataExchange(bool bSaveAndValidate)
{
    if (bSaveAndValidate)
        m_bWriteLabelFile = m_pLabelFileCheck->isChecked();
    else
        m_pLabelFileCheck->setChecked(m_bWriteLabelFile);
    return true;
}

QString CProfileConservationPage::GetStepTitle()
{
    return platform::LoadString(IDS_STEP_SAVE);
}

void CProfileConservationPage::OnChangePath()
{
    SetCompleted(CheckTypedPath(this, m_editPath->text(), IsSavePathComplete) ? 1 : 0);
}

void CProfileConservationPage::OnChangeCreator()
{
    // A local copy goes through the check, and it is written back only when the check fails. The
    // setText does not emit textEdited, so this handler does not call itself again.
    QString name = m_editCreator->text();
    if (!CheckUserName(this, name))
        m_editCreator->setText(name);
}

void CProfileConservationPage::OnBrowse()
{
    if (BrowseSaveProfilePath(m_editPath, m_nFilterId))
        OnChangePath();
}

// Gathers the request, runs the common save sequence and takes its outcome back into the page. The
// path and the saved flag are handled separately: a result without a path keeps the earlier
// m_strSavedPath, whatever the flag says.
bool CProfileConservationPage::SaveProfile()
{
    // Has to come before the request is filled, because request.writeLabelFile is copied from the
    // member and not from the check box.
    UpdateData(true);
    ProfileSaveRequest request;
    request.path = m_editPath->text();
    request.creator = m_editCreator->text();
    request.filterId = m_nFilterId;
    request.fileKind = m_nFileKind;
    request.writeLabelFile = m_bWriteLabelFile;
    request.userNameFile = m_strUserNameFile;
    const ProfileSaveResult result =
        SaveProfileSequence(this, dynamic_cast<CProfileEntryCtrl*>(GetOwner()), request);
    // The sequence may hand back another name than the one typed, so the edit shows the name it
    // returned.
    m_editCreator->setText(result.creator);
    if (!result.path.isEmpty())
        m_strSavedPath = result.path;
    return result.saved;
}

// ---- The device profile ----

CProfileConservationPageKT::CProfileConservationPageKT(unsigned captionId, int wizardKind, int unused,
                                                       CProfileEntryCtrl* owner, QWidget* parent)
    : CProfileConservationPage(captionId, wizardKind, unused, owner, parent)
{
    m_strMessage = platform::LoadString(IDS_PROMPT_KT);
    SwallowEnterKey(m_editPath);
    ChooseFileKind();
}

// A missing profile or missing profile data counts as V2. Kind and filter are set together so that
// the file dialog and the save agree on the format.
void CProfileConservationPageKT::ChooseFileKind()
{
    const CProfileCtrl* profile = GetProfile();
    const bool v3 = profile && profile->GetProfileData() && profile->GetProfileData()->IsV3();
    m_nFileKind = v3 ? CProfileCtrl::KIND_V3 : CProfileCtrl::KIND_V2;
    m_nFilterId = v3 ? IDS_FILTER_V3 : IDS_FILTER_V2;
}

bool CProfileConservationPageKT::OnSetActive()
{
    // The profile's version is settled by the steps before this one.
    ChooseFileKind();
    return CProfileConservationPage::OnSetActive();
}

bool CProfileConservationPageKT::SaveProfile()
{
    // The base copies m_nFileKind and m_nFilterId into its request, so they are brought up to date
    // right before it runs.
    ChooseFileKind();
    return CProfileConservationPage::SaveProfile();
}

// The flag starts as false, so a command that ends before the assignment counts as not saved and
// the wizard stays open. The peer is told only after a successful save, because m_strSavedPath is
// filled in by that save.
bool CProfileConservationPageKT::OnWizardFinish()
{
    bool saved = false;
    RunCommand([this, &saved] { saved = SaveProfile(); });
    if (!saved)
        return false;
    if (InstallCode() == CAppParamSingleton::CODE_RIP_ZEP)
        if (CZEPCommunicationSingleton* peer = CZEPCommunicationSingleton::GetInstance())
            peer->NotifyProfileSavedAtFinish(m_strSavedPath);
    return true;
}

// ---- The ICC profile ----

CProfileConservationPageICCProfile::CProfileConservationPageICCProfile(unsigned captionId, int wizardKind,
                                                                       int unused, CProfileEntryCtrl* owner,
                                                                       QWidget* parent)
    : CProfileConservationPage(captionId, wizardKind, unused, owner, parent)
{
    m_strMessage = platform::LoadString(IDS_PROMPT_ICC);
    m_nFileKind = CProfileCtrl::KIND_ICC;
    m_nFilterId = IDS_FILTER_ICC;
    // The base OnInitDialog copies this into the check box, which is hidden here, so the user
    // cannot turn it on.
    m_bWriteLabelFile = false;
}

// The base fills all controls first, then those without a use for an ICC profile are hidden. They
// still exist, so base code that touches them keeps working.
bool CProfileConservationPageICCProfile::OnInitDialog()
{
    CProfileConservationPage::OnInitDialog();
    m_pCreatorCaption->hide();
    m_editCreator->hide();
    m_pLabelFileCheck->hide();
    return true;
}

// Replaces the base browse to put the chosen path into the edit unchanged. An empty result means
// nothing was chosen and leaves both the edit and the completed state as they were.
void CProfileConservationPageICCProfile::OnBrowse()
{
    QString chosen;
    ShowSaveFileDialog(chosen, m_nFilterId, m_editPath->text(), !m_editPath->text().isEmpty());
    if (chosen.isEmpty())
        return;
    m_editPath->setText(chosen);
    OnChangePath();
}

bool CProfileConservationPageICCProfile::OnWizardFinish()
{
    bool saved = false;
    RunCommand([this, &saved] {
        // Read once, so that the path remembered after the save is exactly the one handed to it.
        const QString path = m_editPath->text();
        saved = SaveIccProfileSequence(this, GetProfile(), path);
        if (saved)
            m_strSavedPath = path;
    });
    return saved;
}
