/*
 * Prepares its images once and picks between them when painting. SetIcon scales the icon and
 * derives the grayed copy; paintEvent asks GetThemeState for one state, draws the style's bevel
 * for it and places icon and caption by CalcLayout. The hover flag is kept here, set by the first
 * mouse move and cleared on leaving, with a repaint at each change. m_nIconAlign is read at paint
 * time, so changing it shows at the next repaint.
 */
#include "foundation/controls/IconButton.h"

#include "foundation/controls/IconResource.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

CIconButton::CIconButton(QWidget* parent) : QPushButton(parent)
{
    // Without tracking, moves arrive only while a mouse button is held, and the hot look would not
    // appear on plain hovering.
    setMouseTracking(true);
}

bool CIconButton::SetIcon(unsigned iconId, int width, int height)
{
    return SetIcon(LoadIconImage(iconId), width, height);
}

bool CIconButton::SetIcon(const QImage& icon, int width, int height)
{
    // A null image leaves the previous icon, its gray copy and the sizes in place.
    if (icon.isNull())
        return false;
    // Each dimension falls back on its own: a 16 x 16 icon with width 0 and height 32 is stretched
    // to 16 x 32, since the aspect ratio is ignored.
    m_nIconWidth = width > 0 ? width : icon.width();
    m_nIconHeight = height > 0 ? height : icon.height();
    m_icon = icon.convertToFormat(QImage::Format_ARGB32);
    if (m_icon.size() != QSize(m_nIconWidth, m_nIconHeight))
        m_icon = m_icon.scaled(m_nIconWidth, m_nIconHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Made from the scaled image, so both copies have the same size and fit the same layout.
    m_grayIcon = CreateGrayIcon(m_icon);
    update();
    return true;
}

QImage CIconButton::CreateGrayIcon(const QImage& icon)
{
    if (icon.isNull())
        return {};
    // This format stores each pixel as a QRgb with colours not multiplied by alpha, which the cast
    // and the weights below rely on.
    QImage gray = icon.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < gray.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(gray.scanLine(y));
        for (int x = 0; x < gray.width(); ++x) {
            const QRgb p = line[x];
            if ((p & 0xFFFFFF) == 0)
                continue;
            // Pure red (255, 0, 0) gives 0.299 * 255 = 76.245, cut to 76.
            const int g = int(0.587 * qGreen(p) + 0.299 * qRed(p) + 0.114 * qBlue(p));
            line[x] = qRgba(g, g, g, qAlpha(p));
        }
    }
    return gray;
}

void CIconButton::CalcLayout(const QRect& item, QRect& iconRect, QRect& textRect) const
{
    // Edges as left, top, right, bottom with right and bottom outside the item.
    const int l = item.left();
    const int t = item.top();
    const int r = item.left() + item.width();
    const int b = item.top() + item.height();
    const int w = m_nIconWidth;
    const int h = m_nIconHeight;
    int x = 0;
    int y = 0;
    int textLeft = l, textTop = t, textRight = r, textBottom = b;
    // For a 100 x 40 item at the origin and a 16 x 16 icon, ICON_RIGHT puts the icon at x = 100 -
    // 16 - 10 = 74 and y = (40 - 16) / 2 = 12, and the caption ends where the icon starts. Values
    // other than the three cases place the icon on the left.
    switch (m_nIconAlign) {
    case ICON_RIGHT:
        x = r - w - 10;
        y = t + (b - t - h) / 2;
        textRight = x;
        break;
    case ICON_TOP:
        x = l + (r - l - w) / 2;
        y = t + 10;
        textTop = t + 10 + h;
        break;
    case ICON_BOTTOM:
        x = l + (r - l - w) / 2;
        y = b - h - 10;
        textBottom = y;
        break;
    default:
        x = l + 10;
        y = t + (b - t - h) / 2;
        textLeft = 2 * l + 10 + w;
        break;
    }
    iconRect = QRect(x, y, w, h);
    // This QRect constructor takes inclusive corners, so the outside edges lose 1.
    textRect = QRect(QPoint(textLeft, textTop), QPoint(textRight - 1, textBottom - 1));
}

// The order sets the precedence: disabled beats pressed, pressed beats hot, and hot beats focused.
int CIconButton::GetThemeState() const
{
    if (!isEnabled())
        return STATE_DISABLED;
    if (isDown())
        return STATE_PRESSED;
    if (m_bHover)
        return STATE_HOT;
    if (hasFocus())
        return STATE_FOCUSED;
    return STATE_NORMAL;
}

void CIconButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    // initFrom fills in the widget's own mouse and focus flags; they are removed so that
    // GetThemeState alone decides the look. A disabled button gets none of them back.
    option.state &=
        ~(QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_HasFocus | QStyle::State_Raised);
    switch (GetThemeState()) {
    case STATE_PRESSED:
        option.state |= QStyle::State_Sunken;
        break;
    case STATE_HOT:
        option.state |= QStyle::State_MouseOver | QStyle::State_Raised;
        break;
    case STATE_FOCUSED:
        option.state |= QStyle::State_HasFocus | QStyle::State_Raised;
        break;
    case STATE_NORMAL:
        option.state |= QStyle::State_Raised;
        break;
    default:
        break;
    }
    // Draws just the bevel, without the style's own label, so icon and caption are painted
    // afterwards on top of it.
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    QRect iconRect, textRect;
    CalcLayout(rect(), iconRect, textRect);
    const QImage& icon = !isEnabled() && !m_grayIcon.isNull() ? m_grayIcon : m_icon;
    // The icon already has its final size, so the top left corner suffices and nothing is scaled
    // while painting.
    if (!icon.isNull())
        painter.drawImage(iconRect.topLeft(), icon);

    if (!text().isEmpty()) {
        painter.setPen(
            palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        painter.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine, text());
    }
    // Tested apart from the theme state, so a focused button keeps its focus frame while hot or
    // pressed.
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(3, 3, -3, -3);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

void CIconButton::mouseMoveEvent(QMouseEvent* event)
{
    QPushButton::mouseMoveEvent(event);
    // Moves keep coming while the mouse is inside; the check limits the repaint to the first one.
    if (!m_bHover) {
        m_bHover = true;
        update();
    }
}

void CIconButton::leaveEvent(QEvent* event)
{
    QPushButton::leaveEvent(event);
    if (m_bHover) {
        m_bHover = false;
        update();
    }
}

void CIconButton::focusOutEvent(QFocusEvent* event)
{
    QPushButton::focusOutEvent(event);
    // Repaints so that the focused look and the focus frame disappear.
    update();
}
