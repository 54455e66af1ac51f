/*
 * The two dialog layouts build their edits, labels and frames through the shared Make helpers,
 * which name each widget after its decimal id. TextOf and SetText find the edits again by that
 * name, so no edit pointers are kept. Run fills the edits through OnInitDialog and then blocks in
 * exec; OK copies the edits into the four result strings before the dialog closes, and GetTexts
 * hands those strings out afterwards.
 */
#include "calibration/ui/PresetCommentDialog.h"

#include "calibration/ui/DialogEnterKey.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr unsigned IDS_SAVE_CURVES = 2209;
constexpr unsigned IDS_JAPANESE = 2230;
constexpr unsigned IDS_ENGLISH = 2231;
constexpr unsigned IDS_TITLE = 2232;
constexpr unsigned IDS_COMMENT = 2233;

const QChar kBar = u'|';

} // namespace

// The bar is tested first, so typed text that holds one never reaches the checks of CStringEdit;
// all other text still has to pass them.
bool CPresetTitleEdit::OnChar(const QString& typed)
{
    return !typed.contains(kBar) && CStringEdit::OnChar(typed);
}

// One bar anywhere refuses the whole text: for "a|b" the answer is false, and the bar is not cut
// out to let the rest in.
bool CPresetTitleEdit::CanPaste(const QString& text) const
{
    return !text.contains(kBar) && CStringEdit::CanPaste(text);
}

CPresetCommentDialog::CPresetCommentDialog(QWidget* parent) : QDialog(parent)
{
    m_pOk = new QPushButton(QStringLiteral("OK"), this);
    m_pOk->setObjectName(QString::number(platform::IDOK));
    m_pCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_pCancel->setObjectName(QString::number(platform::IDCANCEL));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in an edit would
    // then click one of them.
    for (QPushButton* button : {m_pOk, m_pCancel})
        button->setAutoDefault(false);
    // OK goes through the virtual OnOK, not straight to accept, because the layout must copy its
    // edits into the result strings before the dialog closes.
    connect(m_pOk, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// OnInitDialog is pure virtual here, so it is called from Run, when the derived layout has built
// its edits, and not from the base constructor. It must come before exec, which returns only once
// the dialog is closed.
int CPresetCommentDialog::Run(const QString& initialText)
{
    m_strInitial = initialText;
    OnInitDialog();
    setWindowTitle(platform::LoadString(IDS_SAVE_CURVES));
    return exec() == QDialog::Accepted ? platform::IDOK : platform::IDCANCEL;
}

// The comments come before the titles, each Japanese before English. All four are QString
// references, so swapped arguments would still compile.
void CPresetCommentDialog::GetTexts(QString& commentJ, QString& commentE, QString& titleJ,
                                    QString& titleE) const
{
    commentJ = m_strCommentJ;
    commentE = m_strCommentE;
    titleJ = m_strTitleJ;
    titleE = m_strTitleE;
}

// The object name is the key for TextOf and SetText, so an id may be used once per dialog. A title
// gets the edit that refuses the bar and the 30-byte limit, a comment the plain edit and 34 bytes.
CStringEdit* CPresetCommentDialog::MakeEdit(unsigned id, bool title, bool checkAnsi, const QRect& geometry)
{
    CStringEdit* edit = title ? new CPresetTitleEdit(this) : new CStringEdit(this);
    edit->setObjectName(QString::number(id));
    edit->setGeometry(geometry);
    edit->m_nLimitLength = title ? kTitleBytes : kCommentBytes;
    edit->m_bCheckInvalidChar = checkAnsi;
    return edit;
}

void CPresetCommentDialog::MakeLabel(unsigned id, unsigned textId, const QRect& geometry)
{
    auto* label = new QLabel(platform::LoadString(textId), this);
    label->setObjectName(QString::number(id));
    label->setGeometry(geometry);
}

void CPresetCommentDialog::MakeFrame(unsigned id, unsigned textId, const QRect& geometry)
{
    auto* frame = new QGroupBox(platform::LoadString(textId), this);
    frame->setObjectName(QString::number(id));
    frame->setGeometry(geometry);
    // The frame is a sibling of the edits and labels inside its rectangle, not their parent; at
    // the bottom of the stacking order it cannot cover them.
    frame->lower();
}

// An id the current layout did not create reads as an empty text.
QString CPresetCommentDialog::TextOf(unsigned id) const
{
    const auto* edit = findChild<CStringEdit*>(QString::number(id));
    return edit ? edit->text() : QString();
}

void CPresetCommentDialog::SetText(unsigned id, const QString& text)
{
    if (auto* edit = findChild<CStringEdit*>(QString::number(id)))
        edit->setText(text);
}

// The Enter rule is asked first; only a key it does not handle reaches QDialog, which among other
// things closes the dialog on Escape.
void CPresetCommentDialog::keyPressEvent(QKeyEvent* event)
{
    if (!HandleDialogEnterKey(event, focusWidget(), m_pOk, m_pCancel))
        QDialog::keyPressEvent(event);
}

// Only the two English edits have the invalid-character check switched on; the Japanese ones are
// made without it.
CPresetCommentDialog_J::CPresetCommentDialog_J(QWidget* parent) : CPresetCommentDialog(parent)
{
    setFixedSize(380, 250);
    MakeFrame(IDC_FRAME_J, IDS_JAPANESE, QRect(10, 8, 360, 92));
    MakeLabel(IDC_TITLE_J_LABEL, IDS_TITLE, QRect(22, 34, 70, 20));
    MakeEdit(IDC_TITLE_J, true, false, QRect(96, 32, 262, 24));
    MakeLabel(IDC_COMMENT_J_LABEL, IDS_COMMENT, QRect(22, 66, 70, 20));
    MakeEdit(IDC_COMMENT_J, false, false, QRect(96, 64, 262, 24));
    MakeFrame(IDC_FRAME_E, IDS_ENGLISH, QRect(10, 108, 360, 92));
    MakeLabel(IDC_TITLE_E_LABEL, IDS_TITLE, QRect(22, 134, 70, 20));
    MakeEdit(IDC_TITLE_E, true, true, QRect(96, 132, 262, 24));
    MakeLabel(IDC_COMMENT_E_LABEL, IDS_COMMENT, QRect(22, 166, 70, 20));
    MakeEdit(IDC_COMMENT_E, false, true, QRect(96, 164, 262, 24));
    m_pOk->setGeometry(160, 212, 100, 28);
    m_pCancel->setGeometry(270, 212, 100, 28);
}

// The lookup result is used without a test, so the constructor must have made both English edits.
// Both titles start with the same initial text and both comments start blank.
void CPresetCommentDialog_J::OnInitDialog()
{
    // English is typed without an input method.
    for (unsigned id : {unsigned(IDC_TITLE_E), unsigned(IDC_COMMENT_E)})
        findChild<QWidget*>(QString::number(id))->setAttribute(Qt::WA_InputMethodEnabled, false);
    SetText(IDC_TITLE_J, m_strInitial);
    SetText(IDC_TITLE_E, m_strInitial);
    SetText(IDC_COMMENT_J, QString());
    SetText(IDC_COMMENT_E, QString());
}

void CPresetCommentDialog_J::OnOK()
{
    m_strTitleJ = TextOf(IDC_TITLE_J);
    m_strTitleE = TextOf(IDC_TITLE_E);
    m_strCommentJ = TextOf(IDC_COMMENT_J);
    m_strCommentE = TextOf(IDC_COMMENT_E);
    accept();
}

CPresetCommentDialog_E::CPresetCommentDialog_E(QWidget* parent) : CPresetCommentDialog(parent)
{
    setFixedSize(380, 164);
    MakeFrame(IDC_FRAME_E, IDS_ENGLISH, QRect(10, 8, 360, 104));
    MakeLabel(IDC_TITLE_E_LABEL, IDS_TITLE, QRect(22, 34, 70, 20));
    MakeEdit(IDC_TITLE_E, true, true, QRect(96, 32, 262, 24));
    MakeLabel(IDC_COMMENT_E_LABEL, IDS_COMMENT, QRect(22, 66, 70, 20));
    MakeEdit(IDC_COMMENT_E, false, true, QRect(96, 64, 262, 36));
    m_pOk->setGeometry(160, 126, 100, 28);
    m_pCancel->setGeometry(270, 126, 100, 28);
}

void CPresetCommentDialog_E::OnInitDialog()
{
    SetText(IDC_TITLE_E, m_strInitial);
    SetText(IDC_COMMENT_E, QString());
}

// One read fills both languages, so the caller gets four texts from GetTexts whichever layout ran.
void CPresetCommentDialog_E::OnOK()
{
    m_strTitleE = m_strTitleJ = TextOf(IDC_TITLE_E);
    m_strCommentE = m_strCommentJ = TextOf(IDC_COMMENT_E);
    accept();
}
