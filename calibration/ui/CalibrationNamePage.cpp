/*
 * Shows the kind and start time of the owner's calibration container and writes the operator's
 * comment back into it. OnInitDialog fills the controls, the event filter has an overlong comment
 * cut when the edit loses the focus, and OnWizardFinish stores the comment and packs the
 * container. They reach the data through Container, whose null result makes the page pass through
 * without reading or storing.
 */
#include "calibration/ui/CalibrationNamePage.h"

#include "platform/Format.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "profile/calibration/CalibrationRun.h"
#include "profile/entries/ProfileEntryCtrl.h"
#include "profile/label/ProfileLabelData.h"
#include "profile/ui/EnterKeyFilter.h"
#include "profile/ui/ProfileUiSupport.h"
#include "tintcore/ContainerEntry.h"

#include <QDateTime>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>

using namespace tintcore;

namespace {

enum : unsigned
{
    IDS_GUIDE = 7046,
    IDS_STEP_TITLE = 1910,
    IDS_COMMENT_TOO_LONG = 5317,
    IDS_NO_COMMENT = 7150,
};

} // namespace

CCalibrationNamePage::CCalibrationNamePage(unsigned captionId, int wizardKind, int reserved,
                                           CProfileEntryCtrl* owner, QWidget* parent)
    : CWizardPage(IDD, captionId, wizardKind, reserved, owner, parent)
{
    m_strMessage = platform::LoadString(IDS_GUIDE);
    setMinimumSize(630, 330);
    const int captionLeft = 24, valueLeft = 150, width = 300, height = 24;
    const char* const captions[] = {"Type", "Create Date", "User Comment"};
    // Row tops are 24 + 40 * row, so 24, 64 and 104; the value controls below repeat these numbers
    // and have to move with them.
    for (int row = 0; row < 3; ++row)
        (new QLabel(QString::fromLatin1(captions[row]), this))
            ->setGeometry(captionLeft, 24 + 40 * row, 120, height);
    m_pKind = MakeControl<QLabel>(this, IDC_KIND);
    m_pKind->setGeometry(valueLeft, 24, width, height);
    m_pCreated = MakeControl<QLabel>(this, IDC_CREATED);
    m_pCreated->setGeometry(valueLeft, 64, width, height);
    m_pComment = MakeControl<QLineEdit>(this, IDC_COMMENT);
    m_pComment->setGeometry(valueLeft, 104, width, height);
    SwallowEnterKey(m_pComment);
    m_pComment->installEventFilter(this);
}

CCalibrationNamePage::~CCalibrationNamePage() = default;

QString CCalibrationNamePage::GetStepTitle()
{
    return platform::LoadString(IDS_STEP_TITLE);
}

CContainerEntry* CCalibrationNamePage::Container() const
{
    // The cast of a null entry is null too, so a missing owner, an owner without an entry and an
    // entry of another class all take the same path.
    auto* container = dynamic_cast<CContainerEntry*>(m_pOwner ? m_pOwner->GetEntry() : nullptr);
    return container && calibrationrun::Unpacked(*container) ? container : nullptr;
}

bool CCalibrationNamePage::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    if (const CContainerEntry* container = Container()) {
        const tag_ContainerData& data = container->GetContainerData();
        m_pKind->setText(calibrationrun::KindText(data.nKind));
        m_pCreated->setText(
            CProfileLabelData::FormatDateTime(QDateTime::fromSecsSinceEpoch(data.tmTime), false));
        m_pComment->setText(data.strComment);
    }
    SetCompleted(1);
    return true;
}

bool CCalibrationNamePage::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed: it still goes on to the base class, so the edit handles its loss
    // of focus as usual.
    if (watched == m_pComment && event->type() == QEvent::FocusOut)
        CheckCommentLength();
    return CWizardPage::eventFilter(watched, event);
}

void CCalibrationNamePage::CheckCommentLength()
{
    // A text of exactly 20 passes, one of 21 loses its last character. QString counts UTF-16
    // units, so a character outside the basic plane counts as two.
    if (m_pComment->text().size() <= kCommentLimit)
        return;
    platform::MessageBoxId(this, IDS_COMMENT_TOO_LONG, platform::MB_OK | platform::MB_ICONINFORMATION);
    m_pComment->setText(m_pComment->text().left(kCommentLimit));
}

bool CCalibrationNamePage::OnWizardFinish()
{
    if (CContainerEntry* container = Container()) {
        QString comment = m_pComment->text();
        if (comment.isEmpty()) {
            if (platform::MessageBoxId(this, IDS_NO_COMMENT, platform::MB_YESNO | platform::MB_ICONWARNING) !=
                platform::IDYES)
                return false;
            // The number is padded to three digits but not cut to them: 7 gives 007, 1234 stays
            // 1234.
            comment = platform::Format(QStringLiteral("%s%03d"),
                                       {calibrationrun::KindText(container->GetContainerData().nKind),
                                        int(container->GetOptionInfo())});
            m_pComment->setText(comment);
        }
        // The length is checked when the edit loses the focus, which finishing need not do.
        container->GetContainerData().strComment = comment.left(kCommentLimit);
        // The comment has to be in the data before this call, which packs the data into the
        // entry's buffer.
        container->DataToBuffer();
    }
    return CWizardPage::OnWizardFinish();
}
