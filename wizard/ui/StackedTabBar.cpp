/*
 * Wraps the tabs of a QTabBar into several rows and takes over the painting, hit testing and size
 * hints that the base class works out for a single row. Rows splits the tab indexes by width and
 * TabRects turns the rows into rectangles; painting, clicks and tooltips read those same
 * rectangles, so what is drawn and what is hit agree. Nothing is cached: the layout is computed
 * again from the tab size hints, the width and the current index on each call. With stacking off,
 * the work goes to QTabBar.
 */
#include "wizard/ui/StackedTabBar.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QToolTip>

#include <algorithm>
#include <numeric>

CStackedTabBar::CStackedTabBar(QWidget* parent) : QTabBar(parent)
{
    // The rows follow the current tab: its row moves next to the page.
    connect(this, &QTabBar::currentChanged, this, [this] {
        // A change of the current tab can move whole rows, so the full bar is repainted and not
        // just the two tabs concerned.
        if (m_bStacked)
            update();
    });
}

void CStackedTabBar::SetStacked(bool stacked)
{
    if (stacked == m_bStacked)
        return;
    m_bStacked = stacked;
    // Whole names, and no scroll buttons over the rows.
    setUsesScrollButtons(!stacked);
    setElideMode(stacked ? Qt::ElideNone : Qt::ElideRight);
    // The height starts or stops depending on the width here, so the surrounding layout has to ask
    // for the hints again.
    updateGeometry();
    update();
}

int CStackedTabBar::RowHeight() const
{
    // The tallest tab sets the height of all rows, so row r starts at r times this value. Without
    // tabs the plain bar's hint stands in.
    int height = 0;
    for (int i = 0; i < count(); ++i)
        height = std::max(height, tabSizeHint(i).height());
    return height > 0 ? height : QTabBar::sizeHint().height();
}

std::vector<std::vector<int>> CStackedTabBar::Rows(int width) const
{
    std::vector<std::vector<int>> rows;
    int used = 0;
    // Tabs fill a row until the next one would pass the width. Width 200 with tabs of 80, 70, 60
    // and 90 gives rows {0, 1} and {2, 3}, as 80 + 70 + 60 is 210. A tab wider than the bar gets a
    // row of its own.
    for (int i = 0; i < count(); ++i) {
        const int tab = tabSizeHint(i).width();
        if (rows.empty() || (!rows.back().empty() && used + tab > width)) {
            rows.emplace_back();
            used = 0;
        }
        rows.back().push_back(i);
        used += tab;
    }
    const int current = currentIndex();
    const auto withCurrent = std::find_if(rows.begin(), rows.end(), [current](const std::vector<int>& row) {
        return std::find(row.begin(), row.end(), current) != row.end();
    });
    // Moves the current tab's row to the bottom and closes the gap, the other rows keeping their
    // order: A, B, C with the current tab in A becomes B, C, A. Without a current tab the order
    // stays.
    if (withCurrent != rows.end())
        std::rotate(withCurrent, withCurrent + 1, rows.end());
    return rows;
}

std::vector<QRect> CStackedTabBar::TabRects(int width) const
{
    // Indexed by tab, not by place in the rows, so rects[i] is right for tab i however the rows
    // were rotated.
    std::vector<QRect> rects(size_t(std::max(count(), 0)));
    const auto rows = Rows(width);
    const int height = RowHeight();
    for (size_t r = 0; r < rows.size(); ++r) {
        const std::vector<int>& row = rows[r];
        std::vector<int> widths;
        for (int i : row)
            widths.push_back(tabSizeHint(i).width());
        // Several rows fill the width, the spare room shared out among the row's tabs.
        if (rows.size() > 1) {
            // Width 201 and tabs of 60 and 90 leave 51: each tab gets 25 and the last one the odd
            // pixel, giving 85 and 116, exactly the width. A lone tab that is too wide makes this
            // negative and keeps its own width.
            const int spare = width - std::accumulate(widths.begin(), widths.end(), 0);
            if (spare > 0) {
                const int each = spare / int(widths.size());
                for (int& w : widths)
                    w += each;
                widths.back() += spare - each * int(widths.size());
            }
        }
        int x = 0;
        for (size_t k = 0; k < row.size(); ++k) {
            rects[size_t(row[k])] = QRect(x, int(r) * height, widths[k], height);
            x += widths[k];
        }
    }
    return rects;
}

int CStackedTabBar::RowCountForWidth(int width) const
{
    return int(Rows(width).size());
}

QRect CStackedTabBar::StackedTabRect(int index) const
{
    if (index < 0 || index >= count())
        return {};
    return m_bStacked ? TabRects(width())[size_t(index)] : tabRect(index);
}

int CStackedTabBar::StackedTabAt(const QPoint& point) const
{
    if (!m_bStacked)
        return tabAt(point);
    const auto rects = TabRects(width());
    for (size_t i = 0; i < rects.size(); ++i)
        if (rects[i].contains(point))
            return int(i);
    // Reached for a point beside the tabs, for instance to the right of a single row, which is not
    // stretched to the width.
    return -1;
}

int CStackedTabBar::heightForWidth(int width) const
{
    if (!m_bStacked)
        return QTabBar::heightForWidth(width);
    return std::max(RowCountForWidth(width), 1) * RowHeight();
}

QSize CStackedTabBar::sizeHint() const
{
    const QSize plain = QTabBar::sizeHint();
    if (!m_bStacked)
        return plain;
    // The width asked for is that of one row, but the height is the one needed at the present
    // width, so a narrowed bar asks for more rows.
    return QSize(plain.width(), heightForWidth(width() > 0 ? width() : plain.width()));
}

QSize CStackedTabBar::minimumSizeHint() const
{
    if (!m_bStacked)
        return QTabBar::minimumSizeHint();
    // Below the widest tab a name would be cut even with one tab to a row, so that is the lower
    // limit.
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, tabSizeHint(i).width());
    return QSize(widest, RowHeight());
}

void CStackedTabBar::paintEvent(QPaintEvent* event)
{
    if (!m_bStacked) {
        QTabBar::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    // Rectangles and rows must come from the same width and the same current tab, since drawTab
    // looks up one by the other.
    const auto rects = TabRects(width());
    const auto rows = Rows(width());
    const int current = currentIndex();
    if (drawBase()) {
        QStyleOptionTabBarBase base;
        base.initFrom(this);
        base.shape = shape();
        base.documentMode = documentMode();
        const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this);
        base.rect = QRect(0, height() - overlap, width(), overlap);
        base.tabBarRect = rect();
        if (current >= 0)
            base.selectedTabRect = rects[size_t(current)];
        painter.drawPrimitive(QStyle::PE_FrameTabBarBase, base);
    }
    // The current tab last, so that it lies over its neighbours.
    const auto drawTab = [&](const std::vector<int>& row, size_t k) {
        const int i = row[k];
        QStyleOptionTab tab;
        initStyleOption(&tab, i);
        tab.rect = rects[size_t(i)];
        // The base class finds the hovered tab in its one-row layout, which would light up a wrong
        // tab here.
        tab.state &= ~QStyle::State_MouseOver;
        // The position counts within the row: with rows {0, 1} and {2, 3}, tab 2 is drawn as a
        // beginning although it is not the first tab.
        if (row.size() == 1)
            tab.position = QStyleOptionTab::OnlyOneTab;
        else if (k == 0)
            tab.position = QStyleOptionTab::Beginning;
        else if (k + 1 == row.size())
            tab.position = QStyleOptionTab::End;
        else
            tab.position = QStyleOptionTab::Middle;
        tab.selectedPosition = QStyleOptionTab::NotAdjacent;
        painter.drawControl(QStyle::CE_TabBarTab, tab);
    };
    const std::vector<int>* currentRow = nullptr;
    size_t currentAt = 0;
    for (const auto& row : rows)
        for (size_t k = 0; k < row.size(); ++k) {
            if (row[k] == current) {
                currentRow = &row;
                currentAt = k;
                continue;
            }
            drawTab(row, k);
        }
    if (currentRow)
        drawTab(*currentRow, currentAt);
}

void CStackedTabBar::mousePressEvent(QMouseEvent* event)
{
    if (!m_bStacked) {
        QTabBar::mousePressEvent(event);
        return;
    }
    const int index = StackedTabAt(event->position().toPoint());
    // The tab is chosen on the press itself; other buttons, disabled tabs and empty places leave
    // the event to the parent.
    if (event->button() == Qt::LeftButton && index >= 0 && isTabEnabled(index)) {
        setCurrentIndex(index);
        event->accept();
        return;
    }
    event->ignore();
}

void CStackedTabBar::mouseMoveEvent(QMouseEvent* event)
{
    // The plain bar's dragging and hovering follow its own single-row layout.
    if (m_bStacked)
        QWidget::mouseMoveEvent(event);
    else
        QTabBar::mouseMoveEvent(event);
}

void CStackedTabBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_bStacked)
        QWidget::mouseReleaseEvent(event);
    else
        QTabBar::mouseReleaseEvent(event);
}

void CStackedTabBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_bStacked)
        QWidget::mouseDoubleClickEvent(event);
    else
        QTabBar::mouseDoubleClickEvent(event);
}

bool CStackedTabBar::event(QEvent* event)
{
    // The base class would look up the tooltip's tab in its one-row layout, so the stacked case is
    // answered completely here.
    if (m_bStacked && event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = StackedTabAt(help->pos());
        if (index >= 0 && !tabToolTip(index).isEmpty())
            QToolTip::showText(help->globalPos(), tabToolTip(index), this);
        else
            QToolTip::hideText();
        return true;
    }
    // Another font changes the tab sizes and with them the number of rows.
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    return QTabBar::event(event);
}
