#pragma once
// The system's owner-drawn list box with fixed row height: each row carries a data pointer
// and is drawn by DrawItem; the list keeps no text of its own.

#include <QListWidget>

class COwnerDrawListBox : public QListWidget
{
    Q_OBJECT
public:
    COwnerDrawListBox(QWidget* parent, int rowHeight);

    int GetCount() const { return count(); }

protected:
    // Draws one row into rect (viewport coordinates).
    virtual void DrawItem(QPainter& painter, const QRect& rect, int row) = 0;

    // Appends a row with empty text carrying data; returns its index.
    int AddRow(void* data);
    void* GetRowData(int row) const;

    // An etched edge: a shadow line with a light line beside it.
    static void DrawEtchedLine(QPainter& painter, QPoint from, QPoint to, bool vertical, const QPalette& palette);

private:
    friend class COwnerDrawDelegate;
    int m_nRowHeight;
};
