/*
 * Runs an up-down control without a native one. Arrow presses, the repeat timer, the wheel and the
 * buddy's filtered keys all end in DoAction, which reads the buddy, asks OnDeltaPos, moves the
 * position and writes it back. The position, range and style are the shared state. The range may
 * be given in either order, so code that needs its ends sorts them first.
 */
#include "foundation/controls/SpinButtonCtrl.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <climits>

namespace {
constexpr int kFirstRepeatMs = 400;
constexpr int kRepeatMs = 60;
constexpr int kWheelDelta = 120;
} // namespace

CSpinButtonCtrl::CSpinButtonCtrl(QWidget* parent, unsigned style)
    : QWidget(parent), m_style(style), m_repeat(new QTimer(this))
{
    setFocusPolicy(Qt::NoFocus);
    connect(m_repeat, &QTimer::timeout, this, &CSpinButtonCtrl::Repeat);
}

CSpinButtonCtrl::~CSpinButtonCtrl()
{
    SetBuddy(nullptr);
}

void CSpinButtonCtrl::ModifyStyle(unsigned remove, unsigned add)
{
    // Bits are removed before others are added, so a bit named in both ends up set.
    m_style = (m_style & ~remove) | add;
}

QWidget* CSpinButtonCtrl::SetBuddy(QWidget* buddy)
{
    QWidget* old = m_buddy;
    if (m_buddy)
        m_buddy->removeEventFilter(this);
    m_buddy = buddy;
    // A click on the arrows leaves the focus where it is: with the buddy when it has it.
    setFocusProxy(m_buddy);
    if (m_buddy) {
        m_buddy->installEventFilter(this);
        // The connection to an earlier buddy stays in place, hence the comparison: the end of a
        // former buddy must not clear the present one.
        connect(m_buddy, &QObject::destroyed, this, [this, buddy] {
            if (m_buddy == buddy)
                m_buddy = nullptr;
        });
    }
    return old;
}

int CSpinButtonCtrl::IntFromFloat(float bound)
{
    // The clamp is done in double because a float can't hold INT_MAX exactly, and converting an
    // out-of-range value to int is undefined. 3.9 gives 3, -3.9 gives -3 and 1e20 gives INT_MAX.
    return static_cast<int>(
        std::clamp(static_cast<double>(bound), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

void CSpinButtonCtrl::SetRange32(int lower, int upper)
{
    // Stored in the order given, since DoAction reads the direction from it. The position is not
    // clamped here; the next SetPos or move does that.
    m_min = lower;
    m_max = upper;
}

void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const
{
    lower = m_min;
    upper = m_max;
}

bool CSpinButtonCtrl::InBounds(int value) const
{
    return value >= std::min(m_min, m_max) && value <= std::max(m_min, m_max);
}

int CSpinButtonCtrl::SetPos(int pos)
{
    // The value returned is the last stored position; text typed into the buddy since then is not
    // read. positionChanged is not emitted, so it reports only moves made through DoAction.
    int old = m_pos;
    m_pos = std::clamp(pos, std::min(m_min, m_max), std::max(m_min, m_max));
    SetBuddyInt();
    return old;
}

int CSpinButtonCtrl::GetPos()
{
    GetBuddyInt();
    return m_pos;
}

QLineEdit* CSpinButtonCtrl::BuddyEdit() const
{
    return qobject_cast<QLineEdit*>(m_buddy);
}

void CSpinButtonCtrl::SetBuddyInt()
{
    QLineEdit* edit = BuddyEdit();
    if (!edit || !(m_style & UDS_SETBUDDYINT))
        return;
    // Widened first, because the absolute value of INT_MIN does not fit an int. The sign is added
    // after grouping, so that it is not counted as a digit.
    QString digits = QString::number(std::abs(static_cast<long long>(m_pos)));
    if (!(m_style & UDS_NOTHOUSANDS)) {
        // Works from the right so that earlier insertions don't shift later ones: 1234567 gets a
        // comma at 4, then at 1, and becomes 1,234,567.
        for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
            digits.insert(i, u',');
    }
    // Like setting a window text: the caret goes to the start.
    edit->setText(m_pos < 0 ? u'-' + digits : digits);
    edit->setCursorPosition(0);
}

bool CSpinButtonCtrl::GetBuddyInt()
{
    QLineEdit* edit = BuddyEdit();
    if (!edit || !(m_style & UDS_SETBUDDYINT))
        return false;
    QString text = edit->text();
    if (!(m_style & UDS_NOTHOUSANDS))
        text.remove(u',');
    bool ok = false;
    int value = text.trimmed().toInt(&ok);
    // Empty text, other characters, an overflow or a number outside the range leave m_pos as it
    // was.
    if (!ok || !InBounds(value))
        return false;
    m_pos = value;
    return true;
}

bool CSpinButtonCtrl::OffsetPos(int delta)
{
    const int low = std::min(m_min, m_max);
    const int high = std::max(m_min, m_max);
    // Summed in 64 bits, so a large delta can't overflow.
    long long target = static_cast<long long>(m_pos) + delta;
    if (target < low || target > high) {
        if (m_style & UDS_WRAP) {
            long long span = static_cast<long long>(high) - low + 1;
            // The remainder keeps the sign of its left side, so span is added before the second
            // one. In a range of 0 to 9, 9 + 1 wraps to 0, and 0 - 3 gives -3, then 7.
            target = low + ((target - low) % span + span) % span;
        } else {
            target = std::clamp<long long>(target, low, high);
        }
    }
    bool moved = target != m_pos;
    m_pos = static_cast<int>(target);
    return moved;
}

bool CSpinButtonCtrl::OnDeltaPos(int& pos, int& delta)
{
    return true;
}

void CSpinButtonCtrl::OnRButtonDown(const QPoint& globalPos) {}

void CSpinButtonCtrl::DoAction(int delta)
{
    // Turned round before OnDeltaPos, so an override sees the change the position will make. With
    // the default range, the upper arrow at 50 leads to 49.
    if (m_max < m_min)
        delta = -delta;
    GetBuddyInt();
    int pos = m_pos;
    if (!OnDeltaPos(pos, delta))
        return;
    // An override may have replaced pos. OffsetPos starts from the new value, and only a move away
    // from it writes the buddy and emits the signal.
    m_pos = pos;
    if (OffsetPos(delta)) {
        SetBuddyInt();
        emit positionChanged(m_pos);
    }
}

void CSpinButtonCtrl::paintEvent(QPaintEvent*)
{
    if (width() <= 0 || height() <= 0)
        return;
    QPainter painter(this);
    const int half = height() / 2;
    // The lower half takes the odd pixel: a height of 21 gives 10 and 11.
    const QRect halves[2] = {QRect(0, 0, width(), half), QRect(0, half, width(), height() - half)};
    for (int i = 0; i < 2; ++i) {
        QStyleOption option;
        option.initFrom(this);
        option.rect = halves[i];
        if (m_pressed == (i == 0 ? 1 : -1))
            option.state |= QStyle::State_Sunken;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &option, &painter, this);
        style()->drawPrimitive(i == 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, &option,
                               &painter, this);
    }
}

void CSpinButtonCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        OnRButtonDown(event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = event->position().y() < height() / 2.0 ? 1 : -1;
    update();
    // Acts at once, then after kFirstRepeatMs, then every kRepeatMs. If a release is handled while
    // DoAction runs, the timer still starts below, and Repeat stops it on finding m_pressed at 0.
    DoAction(m_pressed);
    m_repeat->start(kFirstRepeatMs);
}

void CSpinButtonCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_repeat->stop();
    m_pressed = 0;
    update();
}

void CSpinButtonCtrl::Repeat()
{
    if (!m_pressed) {
        m_repeat->stop();
        return;
    }
    m_repeat->start(kRepeatMs);
    DoAction(m_pressed);
}

void CSpinButtonCtrl::TakeWheel(int angleDelta)
{
    m_wheelAccumulator += angleDelta;
    // Small deltas add up until they make a whole notch: three of 50 give 150, which is one notch
    // with 30 kept. Several notches go out as one action with a larger delta.
    int notches = m_wheelAccumulator / kWheelDelta;
    if (notches == 0)
        return;
    m_wheelAccumulator -= notches * kWheelDelta;
    DoAction(notches);
}

void CSpinButtonCtrl::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) {
        // Left unaccepted, so the event goes on to the parent widget.
        event->ignore();
        return;
    }
    TakeWheel(event->angleDelta().y());
    event->accept();
}

bool CSpinButtonCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_buddy || !isEnabled())
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress && (m_style & UDS_ARROWKEYS)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            DoAction(key->key() == Qt::Key_Up ? 1 : -1);
            // Returning true keeps the event from the buddy, which would otherwise act on it as
            // well. A disabled control takes nothing from its buddy.
            return true;
        }
    } else if (event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (!(wheel->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier))) {
            TakeWheel(wheel->angleDelta().y());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
