#pragma once
// The tab row of a child sheet. Stacked, the tabs wrap into as many rows as the width needs,
// each tab as wide as its whole name, every row of several rows filling the width; the row of
// the current tab lies next to the page. Otherwise it is a plain tab bar.

#include <QTabBar>
#include <vector>

class CStackedTabBar : public QTabBar
{
    Q_OBJECT

public:
    explicit CStackedTabBar(QWidget* parent = nullptr);

    void SetStacked(bool stacked);
    bool IsStacked() const { return m_bStacked; }
    // The rows the tabs need at that width (at least 1 with a tab, 0 without).
    int RowCountForWidth(int width) const;
    // Where the tab lies at the current width; empty for an index outside the tabs.
    QRect StackedTabRect(int index) const;
    // The tab at a point, -1 for none.
    int StackedTabAt(const QPoint& point) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return m_bStacked; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The tab indexes of each row, top row first, for a width.
    std::vector<std::vector<int>> Rows(int width) const;
    int RowHeight() const;
    std::vector<QRect> TabRects(int width) const;

    bool m_bStacked = false;
};
