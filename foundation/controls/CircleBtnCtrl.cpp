/*
 * Nests three widgets and passes mouse activity outwards as messages. The inner button reports
 * hovering to the outer control itself, while its clicks go through the middle window; the outer
 * control's event() then forwards both kinds to the page under the page's id and hands the page's
 * result back. The on or off state lives in the inner button, and a click does not change it: the
 * owner does so through SetCheck.
 */
#include "foundation/controls/CircleBtnCtrl.h"

#include "foundation/controls/IconResource.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

CCircleBtn::CCircleBtn(CCircleBtnWnd* parent, const QRect& rect, unsigned commandId, unsigned onIconId,
                       unsigned offIconId)
    : QAbstractButton(parent), m_pParent(parent), m_nCommandId(commandId), m_onIcon(LoadIconImage(onIconId)),
      m_offIcon(LoadIconImage(offIconId))
{
    setObjectName(QStringLiteral("1"));
    setText(QStringLiteral("Circle"));
    setGeometry(rect);
    setMouseTracking(true);
}

// Just stores the flag; SetCheck follows with the repaint that makes the change visible.
void CCircleBtn::ShowIcon(bool on)
{
    m_bOn = on;
}

void CCircleBtn::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), g_circleBtnBackground);
    const QImage& icon = m_bOn ? m_onIcon : m_offIcon;
    if (!icon.isNull())
        painter.drawImage(QPoint(7, 7), icon);
}

void CCircleBtn::mouseMoveEvent(QMouseEvent* event)
{
    // Mouse tracking is on, so this runs on moves without a pressed button and the message repeats
    // with each move.
    if (m_pParent->Ctrl()->isEnabled())
        platform::SendMessage(m_pParent->Ctrl(), CCircleBtnCtrl::WM_CIRCLE_HOVER, m_nCommandId, 1);
    QAbstractButton::mouseMoveEvent(event);
}

void CCircleBtn::mouseReleaseEvent(QMouseEvent* event)
{
    // Sent before the base class call, which emits clicked, so the page gets the end of the hover
    // ahead of the click.
    if (event->button() == Qt::LeftButton && m_pParent->Ctrl()->isEnabled())
        platform::SendMessage(m_pParent->Ctrl(), CCircleBtnCtrl::WM_CIRCLE_HOVER, m_nCommandId, 0);
    QAbstractButton::mouseReleaseEvent(event);
    // Runs after the click has been handled and takes the keyboard focus away from the button to
    // its top-level window.
    if (event->button() == Qt::LeftButton)
        if (QWidget* main = window())
            main->setFocus();
}

CCircleBtnWnd::CCircleBtnWnd(CCircleBtnCtrl* parent, const QRect& rect, unsigned commandId, unsigned onIconId,
                             unsigned offIconId)
    : QWidget(parent), m_pCtrl(parent), m_nCommandId(commandId)
{
    setGeometry(rect);
    // The button fills the middle window, so the ellipse mask set on that window clips the button
    // as well.
    m_pButton = new CCircleBtn(this, QRect(QPoint(0, 0), rect.size()), commandId, onIconId, offIconId);
    QObject::connect(m_pButton, &QAbstractButton::clicked, this, [this] {
        platform::SendMessage(m_pCtrl, CCircleBtnCtrl::WM_CIRCLE_CLICKED, m_nCommandId, 0);
    });
}

void CCircleBtnWnd::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), g_circleBtnBackground);
}

CCircleBtnCtrl::CCircleBtnCtrl(QWidget* page, const QRect& rect, unsigned commandId, unsigned onIconId,
                               unsigned offIconId, unsigned controlId)
    : QWidget(page), m_pPage(page), m_nCommandId(commandId), m_nControlId(controlId)
{
    setObjectName(QString::number(controlId));
    setGeometry(rect);
    setMouseTracking(true);
    const int w = rect.width();
    const int h = rect.height();
    // A 100 x 100 rect gives a 93 x 93 middle window at (2, 2) and an 83 x 83 ellipse inside it,
    // which is also the inner size kept below.
    m_pWnd = new CCircleBtnWnd(this, QRect(2, 2, w - 7, h - 7), commandId, onIconId, offIconId);
    // The ellipse from (5, 5) to (w - 12, h - 12) of the middle window: inset 5 on each side.
    m_pWnd->setMask(QRegion(QRect(5, 5, w - 17, h - 17), QRegion::Ellipse));
    m_nInnerWidth = w - 17;
    m_nInnerHeight = h - 17;
    show();
}

void CCircleBtnCtrl::SetCheck(bool check)
{
    CCircleBtn* button = Button();
    if (button->IsOnShown() == check)
        return;
    button->ShowIcon(check);
    repaint(); // the button with it, as a child
}

bool CCircleBtnCtrl::GetCheck() const
{
    return Button()->IsOnShown();
}

bool CCircleBtnCtrl::event(QEvent* event)
{
    if (event->type() == platform::MessageEvent::Type()) {
        auto* message = static_cast<platform::MessageEvent*>(event);
        // The sender's command id is replaced by PageId() while lParam passes through unchanged,
        // so the page can tell hover on (1) from off (0). Other messages go to QWidget.
        if (message->message() == WM_CIRCLE_CLICKED || message->message() == WM_CIRCLE_HOVER) {
            message->setResult(
                platform::SendMessage(m_pPage, message->message(), PageId(), message->lParam()));
            return true;
        }
    }
    return QWidget::event(event);
}

void CCircleBtnCtrl::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), g_circleBtnBackground);
}

// The mask leaves the area around the ellipse to this widget, so leaving the button across it
// tells the page that the hover is over.
void CCircleBtnCtrl::mouseMoveEvent(QMouseEvent* event)
{
    // Over the ring outside the inner button.
    platform::SendMessage(m_pPage, WM_CIRCLE_HOVER, PageId(), 0);
    QWidget::mouseMoveEvent(event);
}
