/*
 * Asks for a profile file and loads it into the wrapper m_pProfileCtrl when the user presses Next.
 * The path goes from the edit into m_strPath, LoadProfile reads the file from there, and the
 * AfterLoad hook runs once that has succeeded. Failures along the way are thrown and turned into a
 * message by RunNextStep, and the page then stays by returning -1. The copy, target and resume
 * variants set their filter, caption and remembered-path key in their constructors, and some add
 * checks that decide which page follows.
 */
#include "profile/ui/ProfileOpenPage.h"

#include "conditions/records/DpiData.h"
#include "conditions/records/InkSetData.h"
#include "conditions/records/MediaData.h"
#include "conditions/records/PrintData.h"
#include "conditions/store/OutPutConditionDataSingleton.h"
#include "foundation/controls/FileDialog.h"
#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/TWRException.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/save/ResumeState.h"
#include "profile/save/SavePath.h"
#include "profile/ui/EnterKeyFilter.h"
#include "profile/ui/ProfileUiSupport.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "tintcore/ProfileData.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

enum : unsigned
{
    IDS_FILTER_INTERRUPT = 1058,
    IDS_FILTER_V3 = 1059,
    IDS_FILTER_V3_V2 = 1170,
    IDS_ORIGINAL_PROFILE = 1808,
    IDS_INTERRUPTION_FILE = 1809,
    IDS_TARGET_PROFILE = 1811,
    IDS_STEP_COPY = 3000,
    IDS_STEP_SELECT = 3001,
    IDS_NEED_METALLIC_MEDIA = 3533,
    IDS_METALLIC_PROFILE = 3534,
    IDS_CANNOT_FIND_FILE = 4007,
    IDS_ICC_PROFILE_REFUSED = 4048,
    IDS_CANNOT_LOAD = 6100,
    IDS_PROMPT_COPY = 7019,
    IDS_PROMPT_REMAKE = 7021,
    IDS_PROMPT_TARGET = 7047,
};

// Names of the user values under which OnBrowse remembers the last chosen file, kept apart so that
// profiles and interruption files each have their own starting point.
const QString kProfileValue = QStringLiteral("FILE_PROFILE");
const QString kInterruptValue = QStringLiteral("FILE_SAVE_INTERRUPT");
const QString kEx002 = QStringLiteral("EX002");
const QString kEx003 = QStringLiteral("EX003");

// Stops at the first matching medium. Without a condition store the answer is false, and null
// entries are skipped.
bool HasMetallicMedia()
{
    const COutPutConditionDataSingleton* store = COutPutConditionDataSingleton::GetInstance();
    for (int i = 0; store && i < store->GetMediaCount(); ++i)
        if (const CMediaData* media = store->GetMediaAt(i); media && media->IsSiMedia())
            return true;
    return false;
}

// A loaded condition that carries a filter marking it unfit for the profile's version.
bool IsUnfitCondition(const CProfileCondition& condition, bool v3)
{
    // A V3 profile is checked for EX002 and another one for EX003. One match in the printer, ink
    // set or output setting is enough, and a part that is not there counts as fit.
    const QString& filter = v3 ? kEx002 : kEx003;
    return (condition.GetPrinter() && condition.GetPrinter()->HasFilter(filter)) ||
           (condition.GetInkSet() && condition.GetInkSet()->HasFilter(filter)) ||
           (condition.GetOutputSetting() && condition.GetOutputSetting()->HasFilter(filter));
}

} // namespace

CProfileOpenPage::CProfileOpenPage(unsigned captionId, int wizardKind, int unused, CWizardPageOwner* owner,
                                   QWidget* parent)
    : CWizardPage(IDD, captionId, wizardKind, unused, owner, parent)
{
    // Created without text, because the derived constructors set m_nCaptionTextId only after this
    // one has run. OnInitDialog fills it in.
    m_pCaption = MakeControl<QLabel>(this, IDC_CAPTION);
    m_editPath = MakeControl<QLineEdit>(this, IDC_PATH);
    auto* browse = MakeControl<QPushButton>(this, IDC_BROWSE, QStringLiteral("Browse..."));
    browse->setAutoDefault(false);
    auto* grid = new QGridLayout;
    grid->addWidget(m_pCaption, 0, 0, 1, 2);
    grid->addWidget(m_editPath, 1, 0);
    grid->addWidget(browse, 1, 1);
    grid->setColumnStretch(0, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 12);
    layout->addLayout(grid);
    layout->addStretch();
    setMinimumSize(440, 200);

    connect(m_editPath, &QLineEdit::textEdited, this, [this] { RunCommand([this] { OnChangePath(); }); });
    ConnectCommand(IDC_BROWSE, [this] { OnBrowse(); });
}

CProfileOpenPage::~CProfileOpenPage() = default;

// Only stores the path. The edit receives it in OnInitDialog, so it has to be set before the page
// is initialized.
void CProfileOpenPage::SetProfilePath(const QString& path)
{
    m_strPath = path;
}

bool CProfileOpenPage::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    if (m_nCaptionTextId != 0)
        m_pCaption->setText(platform::LoadString(m_nCaptionTextId));
    if (!m_strPath.isEmpty()) {
        m_editPath->setText(m_strPath);
        // A preset path enables the step directly, as setText does not emit textEdited and so does
        // not lead to OnChangePath.
        SetCompleted(1);
    }
    return true;
}

void CProfileOpenPage::OnChangePath()
{
    SetCompleted(CheckTypedPath(this, m_editPath->text(), IsOpenPathComplete) ? 1 : 0);
}

void CProfileOpenPage::OnBrowse()
{
    // A path already in the edit takes precedence; the remembered value is used only when the edit
    // is empty and the variant has a key.
    QString initial = m_editPath->text();
    if (initial.isEmpty() && !m_strFolderKey.isEmpty())
        initial = ReadUserValue(m_strFolderKey);
    QString chosen;
    ShowOpenFileDialog(chosen, m_nFilterId, initial);
    if (chosen.isEmpty())
        return;
    // The whole chosen file path is stored, not just its folder. A dialog left without a choice
    // returns earlier and keeps the old value.
    if (!m_strFolderKey.isEmpty())
        StoreUserValue(m_strFolderKey, chosen);
    m_editPath->setText(chosen);
    OnChangePath();
}

// Loads m_strPath into the wrapper; false without a wrapper or when the load fails. An ICC file is
// reported by an exception instead, so that the user gets its own message and not the general one
// for a failed load.
bool CProfileOpenPage::LoadProfile()
{
    if (!m_pProfileCtrl)
        return false;
    int kind = CProfileCtrl::KIND_NONE;
    // A wrapper given a job folder keeps it (the equalization's target shares the source's).
    const QString workFolder = m_pProfileCtrl->GetWorkFolder();
    const bool loaded = m_pProfileCtrl->LoadProfileFile(m_strPath, &kind);
    // The folder was read before the load and is put back only after a successful one, and only if
    // there was one.
    if (loaded && !workFolder.isEmpty())
        m_pProfileCtrl->SetWorkFolder(workFolder);
    if (kind == CProfileCtrl::KIND_ICC)
        ThrowTWRError(IDS_ICC_PROFILE_REFUSED);
    return loaded;
}

// Hook for work on a freshly loaded profile. Nothing is needed by default; the resume variant
// restores its saved state here.
void CProfileOpenPage::AfterLoad() {}

// Reports failure only by throwing, so it has to run inside RunNextStep.
void CProfileOpenPage::LoadChosenProfile()
{
    const QString path = m_editPath->text();
    if (path.isEmpty())
        ThrowTWRError(IDS_CANNOT_FIND_FILE);
    // Must be set before LoadProfile, which takes the path from the member and not from the edit.
    m_strPath = path;
    if (!LoadProfile())
        ThrowTWRError(IDS_CANNOT_LOAD);
    AfterLoad();
}

// Runs the action and turns its exceptions into messages. False means that an exception was
// caught. An action that merely returns early still gives true, so callers with further reasons to
// stay need a flag of their own. Exceptions of types other than the two caught here pass through.
bool CProfileOpenPage::RunNextStep(const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const CTWRException& e) {
        e.ReportError(platform::MB_ICONWARNING);
    } catch (const std::exception& e) {
        ReportException(&e, __FILE__, __LINE__);
    }
    return false;
}

int CProfileOpenPage::OnWizardNext()
{
    if (!RunNextStep([this] { LoadChosenProfile(); }))
        return -1;
    return CWizardPage::OnWizardNext();
}

// ---- Copy ----

CProfileCopyPage::CProfileCopyPage(unsigned captionId, int wizardKind, int unused, CWizardPageOwner* owner,
                                   QWidget* parent)
    : CProfileOpenPage(captionId, wizardKind, unused, owner, parent)
{
    m_strFolderKey = kProfileValue;
}

CProfileCopyPageKT::CProfileCopyPageKT(unsigned captionId, int wizardKind, int unused, CWizardPageOwner* owner,
                                       QWidget* parent)
    : CProfileCopyPage(captionId, wizardKind, unused, owner, parent)
{
    const int code = InstallCode();
    // These two installations are offered the V3 filter alone, all others the one for V3 and V2.
    m_nFilterId = code == CAppParamSingleton::CODE_RIP_STANDALONE_20 || code == CAppParamSingleton::CODE_RIP_ZEP
                      ? IDS_FILTER_V3
                      : IDS_FILTER_V3_V2;
    m_strMessage = platform::LoadString(IDS_PROMPT_COPY);
    m_nCaptionTextId = IDS_ORIGINAL_PROFILE;
    SwallowEnterKey(m_editPath);
}

int CProfileCopyPageKT::OnWizardNext()
{
    // Separate from the result of RunNextStep: the load can succeed while the page still has to
    // stay, because a metallic profile needs a metallic medium and none is registered.
    bool stay = false;
    const bool loaded = RunNextStep([this, &stay] {
        LoadChosenProfile();
        if (!m_pProfileCtrl->IsMetallicProfile())
            return;
        platform::MessageBoxId(this, IDS_METALLIC_PROFILE, platform::MB_OK | platform::MB_ICONINFORMATION);
        if (!HasMetallicMedia()) {
            platform::MessageBoxId(this, IDS_NEED_METALLIC_MEDIA, platform::MB_OK | platform::MB_ICONWARNING);
            stay = true;
        }
    });
    if (!loaded || stay)
        return -1;
    // Calls CWizardPage directly, since CProfileOpenPage::OnWizardNext would load the file a
    // second time.
    return CWizardPage::OnWizardNext();
}

QString CProfileCopyPageKT::GetStepTitle()
{
    return platform::LoadString(IDS_STEP_COPY);
}

// ---- Target ----

CProfileOpenTargetPage::CProfileOpenTargetPage(unsigned captionId, int wizardKind, int unused,
                                               CWizardPageOwner* owner, QWidget* parent)
    : CProfileOpenPage(captionId, wizardKind, unused, owner, parent)
{
    m_nFilterId = IDS_FILTER_V3;
    // Browsing starts from the path remembered under the save key, not from the one the copy page
    // uses.
    m_strFolderKey = kSaveProfileValue;
    m_strMessage = platform::LoadString(IDS_PROMPT_TARGET);
    m_nCaptionTextId = IDS_TARGET_PROFILE;
    SwallowEnterKey(m_editPath);
}

QString CProfileOpenTargetPage::GetStepTitle()
{
    return platform::LoadString(IDS_STEP_SELECT);
}

// ---- Resume ----

CProfileRemakePage::CProfileRemakePage(unsigned captionId, int wizardKind, int unused, CWizardPageOwner* owner,
                                       QWidget* parent)
    : CProfileOpenPage(captionId, wizardKind, unused, owner, parent)
{
    m_nFilterId = IDS_FILTER_INTERRUPT;
    m_strFolderKey = kInterruptValue;
    m_strMessage = platform::LoadString(IDS_PROMPT_REMAKE);
    m_nCaptionTextId = IDS_INTERRUPTION_FILE;
}

CProfileRemakePageKT::CProfileRemakePageKT(unsigned captionId, int wizardKind, int unused,
                                           CWizardPageOwner* owner, QWidget* parent)
    : CProfileRemakePage(captionId, wizardKind, unused, owner, parent)
{
    SwallowEnterKey(m_editPath);
}

// Runs within LoadChosenProfile, so the state is restored before OnWizardNext looks at the
// condition. The last argument is true only in sibling-tool mode.
void CProfileRemakePageKT::AfterLoad()
{
    RestoreResumeState(*m_pProfileCtrl, m_strPath, InstallCode() == CAppParamSingleton::CODE_RIP_ZEP);
}

// Loads the interrupted work and picks the page to go on with. A medium that is still registered
// leads to the confirmation page, an unregistered one to the regular next page. The choice starts
// as Stay and changes only at the end of a successful path, so exceptions and early returns both
// keep the page open and the result of RunNextStep need not be checked.
int CProfileRemakePageKT::OnWizardNext()
{
    enum class Next
    {
        Stay,
        Confirmation,
        MediaPage
    } next = Next::Stay;
    RunNextStep([this, &next] {
        LoadChosenProfile();
        // Fetched after the load, so that the checks see the loaded and restored condition.
        CProfileCondition* condition = m_pProfileCtrl->GetCondition();
        const tintcore::CProfileData* data = m_pProfileCtrl->GetProfileData();
        // Thrown inside the action, so RunNextStep shows the same message as for a file that
        // cannot be loaded.
        if (!condition || !data || IsUnfitCondition(*condition, data->IsV3()))
            ThrowTWRError(IDS_CANNOT_LOAD);
        const bool metallic = m_pProfileCtrl->IsMetallicProfile();
        if (metallic)
            platform::MessageBoxId(this, IDS_METALLIC_PROFILE, platform::MB_OK | platform::MB_ICONINFORMATION);
        const COutPutConditionDataSingleton* store = COutPutConditionDataSingleton::GetInstance();
        if (store && store->FindMedia(condition->GetMediaCode())) {
            // Set explicitly in both directions, so that an earlier attempt with another file
            // leaves no stale answer in the wrapper.
            m_pProfileCtrl->SetMediaNotListed(false);
            next = Next::Confirmation;
            return;
        }
        // The medium has to be chosen anew, but a metallic profile would find no metallic one to
        // choose. Example: metallic, code not registered, one metallic medium in the store: this
        // test passes over and the media page follows.
        if (metallic && !HasMetallicMedia()) {
            platform::MessageBoxId(this, IDS_NEED_METALLIC_MEDIA, platform::MB_OK | platform::MB_ICONWARNING);
            return;
        }
        m_pProfileCtrl->SetMediaNotListed(true);
        next = Next::MediaPage;
    });
    if (next == Next::Stay)
        return -1;
    // Called for both targets, so the base class does its work even when its page number is
    // replaced by the confirmation page.
    const int base = CWizardPage::OnWizardNext();
    return next == Next::Confirmation ? int(kConfirmationPage) : base;
}

QString CProfileRemakePageKT::GetStepTitle()
{
    return platform::LoadString(IDS_STEP_SELECT);
}
