#pragma once
// The tabs of the main tab sheet, drawn by hand: each tab a shape with a slanted upper-left
// corner; the selected one white with a red outline and red text, open below onto a red base
// line; the others grey with white text.

#include <QTabBar>

class CMainTabCtrl : public QTabBar
{
public:
    explicit CMainTabCtrl(QWidget* parent);

    static const QColor kSelected;   // red
    static const QColor kUnselected; // grey fill

    // Where the red base line runs, in the control's coordinates.
    int BaseLineY() const;

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect TabShapeRect(int index) const;
    void DrawTab(class QPainter& painter, int index, bool selected) const;
};
