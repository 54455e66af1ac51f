/*
 * Joins a range edit and a spin button into one control that the owner treats as a single field.
 * Settings are handed to the child or children concerned, while the value lives only in the edit's
 * text. Notices travel the other way: the children's messages arrive in event, which reposts them
 * to this window's parent. Page keys are caught by an event filter on the edit before the edit
 * handles them, and the layout is redone on a resize or a frame change.
 */
#include "foundation/controls/NumSpinEdit.h"

#include "foundation/controls/NumRangeEdit.h"
#include "foundation/controls/Spin.h"

#include <QKeyEvent>
#include <QMenu>
#include <QResizeEvent>

#include <algorithm>

namespace {
constexpr int kPageSteps = 10;

} // namespace

CNumSpinEdit::CNumSpinEdit(QWidget* parent)
    : QFrame(parent), m_pSpin(new CSpin(this, CSpinButtonCtrl::UDS_ARROWKEYS)), m_pEdit(new CNumRangeEdit(this))
{
    m_pEdit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pEdit->setAttribute(Qt::WA_InputMethodEnabled, false);
    // Lets eventFilter see the edit's key presses first; without it the page keys would not step.
    m_pEdit->installEventFilter(this);
    m_pSpin->SetBuddy(m_pEdit);
    // Focus given to this window lands in the edit, so the owner can treat the pair as one tab
    // stop.
    setFocusProxy(m_pEdit);
    setFocusPolicy(Qt::StrongFocus);
    SetTextColor(m_crText);
    // Both children carry this window's control id.
    auto carryId = [this](const QString& id) {
        m_pEdit->setObjectName(id);
        m_pSpin->setObjectName(id);
    };
    // The ids are copied only when the name changes, so the owner has to name this window after
    // constructing it.
    connect(this, &QObject::objectNameChanged, this, carryId);
}

void CNumSpinEdit::SetRange(float minimum, float maximum, bool wrap)
{
    m_pEdit->SetRange(minimum, maximum);
    m_pEdit->SetWrap(wrap);
    // The full integer range rather than 16 bits: a maximum of 65535 would turn into -1 and
    // make the up arrow step down.
    m_pSpin->SetRange32(CSpinButtonCtrl::IntFromFloat(minimum), CSpinButtonCtrl::IntFromFloat(maximum));
}

void CNumSpinEdit::SetDecimals(int decimals)
{
    m_pEdit->SetDecimals(decimals);
    m_pSpin->m_nDecimals = decimals;
}

void CNumSpinEdit::SetStep(float step, bool alsoEdit)
{
    m_pSpin->SetStep(step);
    // This also switches snapping on in the edit, which cuts towards zero on leaving the field:
    // with a step of 5, 13 becomes 10.
    if (alsoEdit)
        m_pEdit->SetStep(step);
}

void CNumSpinEdit::SetStepMenu(const QStringList& texts)
{
    auto* menu = new QMenu(m_pSpin);
    for (const QString& text : texts)
        menu->addAction(text);
    m_pSpin->SetStepMenu(menu);
}

void CNumSpinEdit::EnableStepMenu(bool enable)
{
    m_pSpin->m_bStepMenuEnabled = enable;
}

float CNumSpinEdit::GetValue() const
{
    // Reads the text as it stands, so while the operator is still typing the result may lie
    // outside the range.
    return m_pEdit->GetValue();
}

void CNumSpinEdit::SetValue(float value)
{
    // The edit applies its range: for 0 to 10, a value of 12 shows as 10, or as 0 with wrap on.
    m_pEdit->SetValue(value);
}

void CNumSpinEdit::SetFont(const QFont& font, bool)
{
    m_pEdit->setFont(font);
}

void CNumSpinEdit::SetTextColor(const QColor& colour)
{
    m_crText = colour;
    QPalette palette = m_pEdit->palette();
    palette.setColor(QPalette::Text, colour);
    m_pEdit->setPalette(palette);
}

void CNumSpinEdit::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    LayOut();
}

void CNumSpinEdit::LayOut()
{
    const QRect r = contentsRect();
    if (r.width() >= kNarrowWidth) {
        m_pEdit->setGeometry(r.x(), r.y(), r.width() - kSpinWidth, r.height());
        // QRect::right() is the last column inside, hence the + 1: with x 0 and width 100 the edit
        // covers 0 to 84 and the spin starts at 85.
        m_pSpin->setGeometry(r.right() + 1 - kSpinWidth, r.y(), kSpinWidth, r.height());
    } else {
        m_pEdit->setGeometry(r);
        // Below the narrow width the edit takes all the room and the spin shrinks to zero width
        // beside it.
        m_pSpin->setGeometry(r.right() + 1, r.y(), 0, r.height());
    }
}

bool CNumSpinEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            m_pSpin->Step(key == Qt::Key_PageUp ? kPageSteps : -kPageSteps);
            // The key is used up here, so the edit does not handle it as well.
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

bool CNumSpinEdit::event(QEvent* event)
{
    if (event->type() == platform::MessageEvent::Type()) {
        auto* message = static_cast<platform::MessageEvent*>(event);
        switch (message->message()) {
        case CNumEdit::WM_NUMEDIT_KILLFOCUS:
        case CNumEdit::WM_NUMEDIT_CHANGE:
            // The edit posts to its direct parent, which is this window, so the owner hears of it
            // only through this repost.
            platform::PostMessage(parentWidget(), message->message(), 0, 0);
            return true;
        case CSpin::WM_SPIN_STEPCHOSEN:
            platform::PostMessage(parentWidget(), message->message(), message->wParam(), 0);
            return true;
        default:
            break;
        }
    }
    // A frame given or taken changes the room inside it.
    if (event->type() == QEvent::ContentsRectChange)
        LayOut();
    return QFrame::event(event);
}
