/*
 * Draws the sheet's tabs itself in place of the style's look. The size hints fix each tab's
 * rectangle, TabShapeRect cuts the visible shape out of it, and DrawTab, the base line and the
 * focus rectangle all build on that shape, so a change there moves them together.
 */
#include "shell/frame/MainTabCtrl.h"

#include "foundation/settings/AppParamSingleton.h"

#include <QPainter>
#include <QPainterPath>

const QColor CMainTabCtrl::kSelected(255, 0, 0);
const QColor CMainTabCtrl::kUnselected(136, 136, 136);

namespace {

constexpr int kTabHeight = 30;
constexpr int kTextPadding = 14;

QFont TabFont(const QFont& base)
{
    CAppParamSingleton* settings = CAppParamSingleton::GetInstance();
    const bool japanese = settings && settings->IsJapanese();
    QFont font(base);
    // Without a settings object the larger size, 16, is used.
    font.setPixelSize(japanese ? 14 : 16); // cell heights 17 and 20
    return font;
}

} // namespace

CMainTabCtrl::CMainTabCtrl(QWidget* parent) : QTabBar(parent)
{
    setObjectName(QStringLiteral("12320")); // the sheet's tab control
    setFont(TabFont(font()));
    setDrawBase(false);
    setExpanding(false);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    // A new selection repaints without erasing.
    connect(this, &QTabBar::currentChanged, this, [this] { update(); });
}

QSize CMainTabCtrl::tabSizeHint(int index) const
{
    // A text 50 pixels wide gives a tab of 78 by 30.
    const int text = fontMetrics().horizontalAdvance(tabText(index));
    return QSize(text + 2 * kTextPadding, kTabHeight);
}

QSize CMainTabCtrl::minimumTabSizeHint(int index) const
{
    // The same as the normal hint, so that tabs are not squeezed below their text.
    return tabSizeHint(index);
}

QRect CMainTabCtrl::TabShapeRect(int index) const
{
    // Room below for the base line.
    return tabRect(index).adjusted(1, 2, -1, -4);
}

int CMainTabCtrl::BaseLineY() const
{
    // A tab 30 high from y = 0 has its shape's bottom at 25 and the line at 27. Without tabs,
    // height() - 5 gives the same 25 for a bar 30 high.
    return (count() > 0 ? TabShapeRect(0).bottom() : height() - 5) + 2;
}

void CMainTabCtrl::DrawTab(QPainter& painter, int index, bool selected) const
{
    const QRect r = TabShapeRect(index);
    QPainterPath shape;
    shape.moveTo(r.left(), r.bottom());
    shape.lineTo(r.left(), r.top() + 4);
    // Cuts the top left corner by 8 across and 4 down; the right one stays square.
    shape.lineTo(r.left() + 8, r.top());
    shape.lineTo(r.right(), r.top());
    shape.lineTo(r.right(), r.bottom());
    if (selected) {
        painter.setPen(QPen(kSelected, 2));
        painter.setBrush(Qt::white);
        painter.drawPath(shape);
        // Open below: wipe the outline's bottom edge.
        painter.fillRect(QRect(r.left() + 1, r.bottom() - 1, r.width() - 2, 3), Qt::white);
    } else {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(kUnselected);
        painter.drawPath(shape);
    }
    painter.setPen(selected ? kSelected : Qt::white);
    // Moves the text area 1 to the right and its top 4 down while the bottom stays, so the centred
    // text sits about 2 lower.
    painter.drawText(r.translated(1, 4).adjusted(0, 0, 0, -4), Qt::AlignHCenter | Qt::AlignVCenter, tabText(index));
}

void CMainTabCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const int selected = currentIndex();
    // The selected tab is drawn after the others, so its thicker outline is not painted over by a
    // neighbour.
    for (int i = 0; i < count(); ++i)
        if (i != selected)
            DrawTab(painter, i, false);
    if (selected < 0)
        return;
    DrawTab(painter, selected, true);
    // The red base line left and right of the selected tab, leaving it open below.
    const QRect r = TabShapeRect(selected);
    const int y = BaseLineY();
    painter.setPen(QPen(kSelected, 2));
    painter.drawLine(0, y, r.left(), y);
    painter.drawLine(r.right(), y, width(), y);
    if (hasFocus()) {
        // The focus rectangle: the tab inset 6 by 1, from 3 below its top.
        const QRect focus = r.adjusted(6, 3, -6, -1);
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(focus);
    }
}
