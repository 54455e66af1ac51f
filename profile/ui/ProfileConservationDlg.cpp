/*
 * Asks for the path, the creator's name and, outside MODE_NEW, the media of a profile about to be
 * saved, and puts the answers into the profile in memory. It does not write the profile: OnOK
 * stores the names, leaves the completed path for the caller and accepts, and the wizard's later
 * save creates the file. The controls are built in the constructor, but lists and texts are filled
 * by OnInitDialog on first use, so the setters for profile and path have to be called before the
 * dialog is shown. Run does this in the right order.
 */
#include "profile/ui/ProfileConservationDlg.h"

#include "conditions/records/MediaData.h"
#include "conditions/store/OutPutConditionDataSingleton.h"
#include "foundation/peer/ZEPCommunicationSingleton.h"
#include "foundation/settings/AppParamSingleton.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/entries/ProfileEntryCtrl.h"
#include "profile/save/ProfileSave.h"
#include "profile/save/SavePath.h"
#include "profile/ui/ProfileUiSupport.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "wizard/WizardGuard.h"
#include "wizard/ui/WizardPage.h"
#include "tintcore/ProfileData.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

enum : unsigned
{
    IDS_CANNOT_SAVE_PROFILE = 4051,
    IDS_PROMPT_OTHER_USER = 7090,
    IDS_PROMPT_NEW = 7091,
};

const QString kNoMediaName = QStringLiteral("There is no media name!");

constexpr int kMargin = 12;
constexpr int kWidth = 470;
constexpr int kInnerLeft = 24;
constexpr int kFieldLeft = 150;
constexpr int kGap = 8;

} // namespace

CProfileConservationDlg::CProfileConservationDlg(unsigned filterId, int mode, QWidget* parent)
    : QDialog(parent), m_nFilterId(filterId), m_nMode(mode)
{
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("Setting to save profile"));

    // Built in the order of the dialog's template; the mode-0 layout moves what follows the
    // path caption.
    m_pPrompt = MakeControl<QLabel>(this, IDC_PROMPT);
    m_pPrompt->setWordWrap(true);
    m_pPrompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pGroup = MakeControl<QGroupBox>(this, IDC_GROUP, QStringLiteral("Data to update"));
    m_pMediaCaption = MakeControl<QLabel>(this, IDC_MEDIA_CAPTION, QStringLiteral("Media name"));
    m_pMedia = MakeControl<QComboBox>(this, IDC_MEDIA);
    m_pMediaNameCaption = MakeControl<QLabel>(this, IDC_MEDIA_NAME_CAPTION, QStringLiteral("English name"));
    m_pMediaNameEN = MakeControl<QLabel>(this, IDC_PREFIX_MEDIA);
    m_pPathCaption = MakeControl<QLabel>(this, IDC_PATH_CAPTION, QStringLiteral("Profile name and path"));
    m_editPath = MakeControl<QLineEdit>(this, IDC_PATH);
    m_pBrowse = MakeControl<QPushButton>(this, IDC_BROWSE, QStringLiteral("Browse..."));
    m_pCreatorCaption = new QLabel(QStringLiteral("Creator's name"), this);
    m_editCreator = MakeControl<QLineEdit>(this, IDC_CREATOR);
    m_pOk = MakeControl<QPushButton>(this, unsigned(platform::IDOK), QStringLiteral("OK"));
    m_pCancel = MakeControl<QPushButton>(this, unsigned(platform::IDCANCEL), QStringLiteral("Cancel"));
    // A QPushButton in a dialog is auto-default, so Enter could press whichever has the focus;
    // this turns that off.
    for (QPushButton* button : {m_pBrowse, m_pOk, m_pCancel})
        button->setAutoDefault(false);
    // MoveFrom depends on this order, top to bottom as laid out: moving one control also moves
    // those listed after it.
    m_apControls = {m_pPrompt,   m_pGroup,   m_pMediaCaption,   m_pMedia,      m_pMediaNameCaption,
                    m_pMediaNameEN, m_pPathCaption, m_editPath, m_pBrowse, m_pCreatorCaption,
                    m_editCreator, m_pOk, m_pCancel};

    // Rows grow with the font but are at least 24 high: a font height of 12 gives 24, one of 18
    // gives 28.
    const int row = qMax(24, fontMetrics().height() + 10);
    const int promptHeight = 2 * fontMetrics().lineSpacing() + 4;
    int y = kMargin;
    m_pPrompt->setGeometry(kMargin, y, kWidth - 2 * kMargin, promptHeight);
    y += promptHeight + kGap;
    const int groupTop = y;
    y += row;
    m_pMediaCaption->setGeometry(kInnerLeft, y, kFieldLeft - kInnerLeft - 4, row);
    m_pMedia->setGeometry(kFieldLeft, y, kWidth - kFieldLeft - kInnerLeft, row);
    y += row + kGap;
    m_pMediaNameCaption->setGeometry(kInnerLeft, y, kFieldLeft - kInnerLeft - 4, row);
    m_pMediaNameEN->setGeometry(kFieldLeft, y, kWidth - kFieldLeft - kInnerLeft, row);
    y += row + kGap;
    m_pPathCaption->setGeometry(kInnerLeft, y, kWidth - 2 * kInnerLeft, row);
    y += row;
    const int browseWidth = 90;
    m_editPath->setGeometry(kInnerLeft, y, kWidth - 2 * kInnerLeft - browseWidth - kGap, row);
    m_pBrowse->setGeometry(kWidth - kInnerLeft - browseWidth, y, browseWidth, row);
    y += row + kGap;
    m_pCreatorCaption->setGeometry(kInnerLeft, y, kWidth - 2 * kInnerLeft, row);
    y += row;
    m_editCreator->setGeometry(kInnerLeft, y, 240, row);
    y += row + kGap + 4;
    // The frame can be sized only now, when y has passed the last row inside it.
    m_pGroup->setGeometry(kMargin, groupTop, kWidth - 2 * kMargin, y - groupTop);
    y += kGap;
    m_pCancel->setGeometry(kWidth - kMargin - 88, y, 88, row + 2);
    m_pOk->setGeometry(kWidth - kMargin - 2 * 88 - kGap, y, 88, row + 2);
    y += row + 2 + kMargin;
    setFixedSize(kWidth, y);

    // textEdited fires for typing only, not for setText, so the handlers can write a corrected
    // text back without calling themselves. Code that sets the path has to call OnChangePath
    // itself.
    connect(m_editPath, &QLineEdit::textEdited, this, [this] { CallGuarded([this] { OnChangePath(); }); });
    connect(m_editCreator, &QLineEdit::textEdited, this, [this] { CallGuarded([this] { OnChangeCreator(); }); });
    connect(m_pMedia, &QComboBox::currentIndexChanged, this, [this] { OnSelectMedia(); });
    connect(m_pBrowse, &QPushButton::clicked, this, [this] { CallGuarded([this] { OnBrowse(); }); });
    connect(m_pOk, &QPushButton::clicked, this, [this] { CallGuarded([this] { OnOK(); }); });
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);
}

CProfileConservationDlg::~CProfileConservationDlg() = default;

int CProfileConservationDlg::DoModal()
{
    // Filled before exec so that the size and texts are final when the dialog appears; showEvent
    // does the same for a dialog shown without DoModal.
    if (!m_bInitialized)
        OnInitDialog();
    return exec() == QDialog::Accepted ? platform::IDOK : platform::IDCANCEL;
}

void CProfileConservationDlg::showEvent(QShowEvent* event)
{
    if (!m_bInitialized)
        OnInitDialog();
    QDialog::showEvent(event);
}

bool CProfileConservationDlg::OnInitDialog()
{
    // Set before the work starts, so that neither DoModal nor showEvent can fill the media list a
    // second time.
    m_bInitialized = true;
    FillMediaList();
    // The call also stores the user-name file's path in m_strUserNameFile, where OnOK needs it.
    m_editCreator->setText(ReadUserName(m_strUserNameFile));
    m_editPath->setText(m_strProfilePath);
    LayoutForMode();
    // setText above did not trigger the handler, so the state of OK is worked out here for the
    // initial path.
    OnChangePath();
    return true;
}

// Fills the combo box and two lists that run parallel to it: the item at index i has its English
// name and its code at the same index. A medium that is skipped must therefore be skipped in all
// three.
void CProfileConservationDlg::FillMediaList()
{
    const bool metallic = m_pProfileCtrl && m_pProfileCtrl->IsMetallicProfile();
    const COutPutConditionDataSingleton* store = COutPutConditionDataSingleton::GetInstance();
    for (int i = 0; store && i < store->GetMediaCount(); ++i) {
        const CMediaData* media = store->GetMediaAt(i);
        // A metallic-colour profile prints only on metallic media, every other one never.
        if (!media || media->m_nState == CMediaData::kStateDeleting || media->IsSiMedia() != metallic)
            continue;
        m_pMedia->addItem(media->GetDisplayName());
        m_astrMediaNameEN.append(media->GetNameEN());
        m_astrMediaCode.append(media->GetCode());
    }
    // With no usable medium the index stays -1, so OnOK leaves the profile's media as it is.
    if (m_pMedia->count() == 0) {
        platform::MessageBox(this, kNoMediaName);
        return;
    }
    const CProfileCondition* condition = m_pProfileCtrl ? m_pProfileCtrl->GetCondition() : nullptr;
    // The profile's present medium is looked up by display name; -1 for no match falls back to the
    // first item.
    const int current = condition ? m_pMedia->findText(condition->GetMediaDisplayName(), Qt::MatchExactly) : -1;
    m_pMedia->setCurrentIndex(current >= 0 ? current : 0);
    // Called directly because setCurrentIndex sends no signal when the index does not change. The
    // first addItem already selected item 0, at a moment when its English name was not in the list
    // yet, so the label would stay empty.
    OnSelectMedia();
}

// Shifts a control and those after it in m_apControls, and the dialog's height by the same amount.
// A negative shift moves them up and makes the dialog shorter.
void CProfileConservationDlg::MoveFrom(QWidget* first, int shift)
{
    bool moving = false;
    for (QWidget* control : m_apControls) {
        moving = moving || control == first;
        if (moving)
            control->move(control->x(), control->y() + shift);
    }
    setFixedSize(width(), height() + shift);
}

void CProfileConservationDlg::LayoutForMode()
{
    m_pPrompt->setText(platform::LoadString(m_nMode == MODE_NEW ? IDS_PROMPT_NEW : IDS_PROMPT_OTHER_USER));
    // The prompt takes the lines its text needs.
    const int needed = m_pPrompt->heightForWidth(m_pPrompt->width());
    if (needed > m_pPrompt->height()) {
        const int grow = needed - m_pPrompt->height();
        m_pPrompt->resize(m_pPrompt->width(), needed);
        // Starting at the group moves everything except the prompt, which has just been enlarged
        // in place.
        MoveFrom(m_pGroup, grow);
    }
    if (m_nMode != MODE_NEW)
        return;
    // MODE_NEW offers no choice of medium. Hidden controls keep their geometry, so the heights
    // read below still count.
    for (QWidget* hidden : {static_cast<QWidget*>(m_pMediaCaption), static_cast<QWidget*>(m_pMediaNameCaption),
                            static_cast<QWidget*>(m_pMedia), static_cast<QWidget*>(m_pMediaNameEN)})
        hidden->hide();
    // Two rows of 24 give a shift of 68, which closes the gap the hidden rows leave.
    const int shift = m_pMedia->height() + m_pMediaNameEN->height() + 20;
    // The group stands before the path caption in the list and is not moved by the call below, so
    // it has to be shortened on its own.
    m_pGroup->resize(m_pGroup->width(), m_pGroup->height() - shift);
    MoveFrom(m_pPathCaption, -shift);
}

void CProfileConservationDlg::OnChangePath()
{
    // OK is enabled only while the typed path passes the check, so OnOK does not test for an empty
    // path again.
    m_pOk->setEnabled(CheckTypedPath(this, m_editPath->text(), IsSavePathComplete));
}

void CProfileConservationDlg::OnChangeCreator()
{
    QString name = m_editCreator->text();
    // Written back only after a cut, since setText would otherwise move the cursor to the end at
    // each key.
    if (!CheckUserName(this, name))
        m_editCreator->setText(name);
}

void CProfileConservationDlg::OnSelectMedia()
{
    const int index = m_pMedia->currentIndex();
    // The range test matters while the list is being filled: the combo box reports its first item
    // before the name has been appended.
    m_pMediaNameEN->setText(index >= 0 && index < m_astrMediaNameEN.size() ? m_astrMediaNameEN[index] : QString());
}

void CProfileConservationDlg::OnBrowse()
{
    // A path set by the browse function is not typed, so the check is run by hand.
    if (BrowseSaveProfilePath(m_editPath, m_nFilterId))
        OnChangePath();
}

void CProfileConservationDlg::OnOK()
{
    QString creator = m_editCreator->text();
    // Unlike SaveProfileSequence, which goes on with the cut name, this stops so that the operator
    // sees the shortened name and presses OK again.
    if (!CheckUserName(this, creator)) {
        m_editCreator->setText(creator);
        return;
    }
    WriteUserNameFile(m_strUserNameFile, creator);

    const QString path = WithFilterExtension(m_editPath->text(), m_nFilterId);
    // Asked here, while the dialog is still open, so a No returns to it and another path can be
    // entered.
    if (!ConfirmWritable(this, path))
        return;
    tintcore::CProfileData* data = m_pProfileCtrl ? m_pProfileCtrl->GetProfileData() : nullptr;
    // Passing this test also proves that m_pProfileCtrl is not null, which the lines below rely
    // on.
    if (!data || !StoreCreatorName(data->GetProfileDataEntryFromList(tintcore::ENTRY_INFO), creator)) {
        platform::MessageBoxId(this, IDS_CANNOT_SAVE_PROFILE, platform::MB_OK | platform::MB_ICONERROR);
        return;
    }
    const int index = m_pMedia->currentIndex();
    CProfileCondition* condition = m_pProfileCtrl->GetCondition();
    if (condition && index >= 0 && index < m_astrMediaCode.size()) {
        // The medium is selected first because the name stored in the model entry is read from the
        // condition afterwards.
        condition->SelectMedia(m_astrMediaCode[index]);
        StoreModelMediaName(*m_pProfileCtrl, condition->GetMediaNameIN());
    }
    if (InstallCode() == CAppParamSingleton::CODE_RIP_ZEP) {
        // The peer reads the profile when told, so it is told once the wizard's save has
        // written the file; a wizard that ends without saving tells it nothing.
        m_pProfileCtrl->SetAfterSave([](const QString& saved) {
            if (CZEPCommunicationSingleton* peer = CZEPCommunicationSingleton::GetInstance())
                peer->NotifyProfileSavedByDialog(saved);
        });
    }
    // Holds the path with its extension; Run hands it to the caller after accept.
    m_strProfilePath = path;
    accept();
}

void CProfileConservationDlg::keyPressEvent(QKeyEvent* event)
{
    // Enter does not close the dialog: OK is pressed on purpose.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CProfileConservationDlgService::Run(QWidget* parent, unsigned filterId, int secondValue,
                                         const QString& initialPath, QString& chosenPath)
{
    // The profile is found through the wizard page's owner. Under another kind of parent it stays
    // null: the dialog still opens, but OnOK ends in the cannot-save message.
    CProfileCtrl* profile = nullptr;
    if (auto* page = qobject_cast<CWizardPage*>(parent))
        if (auto* owner = dynamic_cast<CProfileEntryCtrl*>(page->GetOwner()))
            profile = owner->GetProfileCtrl();
    CProfileConservationDlg dialog(filterId, secondValue, parent);
    dialog.SetProfileCtrl(profile);
    dialog.SetProfilePath(initialPath);
    if (dialog.DoModal() != platform::IDOK)
        return false;
    // Reached only after OK, so a cancelled dialog leaves the caller's chosenPath untouched.
    chosenPath = dialog.GetProfilePath();
    return true;
}
