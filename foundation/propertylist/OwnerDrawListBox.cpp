/*
 * Shows a list whose rows are painted by the derived class. The delegate installed in the
 * constructor passes each paint call to DrawItem and answers size queries with the fixed row
 * height. A row's pointer is stored under Qt::UserRole by AddRow and read back by GetRowData.
 */
#include "foundation/propertylist/OwnerDrawListBox.h"

#include <QAbstractItemDelegate>
#include <QPainter>

class COwnerDrawDelegate : public QAbstractItemDelegate
{
public:
    explicit COwnerDrawDelegate(COwnerDrawListBox* list) : QAbstractItemDelegate(list), m_list(list) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Saving and restoring keeps a pen, brush or clip set by DrawItem from affecting the next
        // row.
        painter->save();
        m_list->DrawItem(*painter, option.rect, index.row());
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return QSize(0, m_list->m_nRowHeight);
    }

private:
    COwnerDrawListBox* m_list;
};

COwnerDrawListBox::COwnerDrawListBox(QWidget* parent, int rowHeight) : QListWidget(parent), m_nRowHeight(rowHeight)
{
    // setItemDelegate takes no ownership; the delegate is deleted with the list because the list
    // is its parent.
    setItemDelegate(new COwnerDrawDelegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

int COwnerDrawListBox::AddRow(void* data)
{
    auto* entry = new QListWidgetItem(QString(), this);
    // Only the pointer is stored: the list never deletes what it points to.
    entry->setData(Qt::UserRole, QVariant::fromValue(data));
    return row(entry);
}

void* COwnerDrawListBox::GetRowData(int row) const
{
    const QListWidgetItem* entry = item(row);
    // A row index out of range gives nullptr, the same as a row added with null data.
    return entry ? entry->data(Qt::UserRole).value<void*>() : nullptr;
}

void COwnerDrawListBox::DrawEtchedLine(QPainter& painter, QPoint from, QPoint to, bool vertical,
                                       const QPalette& palette)
{
    painter.setPen(palette.color(QPalette::Dark));
    painter.drawLine(from, to);
    painter.setPen(palette.color(QPalette::Light));
    // The light line lies one pixel right of a vertical line or below a horizontal one: a line at
    // y = 10 gets its light at y = 11.
    const QPoint step = vertical ? QPoint(1, 0) : QPoint(0, 1);
    painter.drawLine(from + step, to + step);
}
