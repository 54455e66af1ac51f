/*
 * Shows charts as rows of picture and note and gives back the number of the chosen one.
 * AddChartItems stores picture, number and note in each row's item data; the delegate paints from
 * that data, and the getters read it back by row. A row index outside the list is allowed
 * throughout, which lets "no selection" pass through the getters as row -1.
 */
#include "printing/ui/charts/ChartListCtrl.h"

#include "platform/StringTable.h"
#include "printing/charts/ChartFileDataSingleton.h"
#include "printing/charts/ChartPictures.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

constexpr int kTextTopOffset = 10;
constexpr int kTextRightMargin = 4;
const QColor kEvenRowColour(240, 240, 240);

// Paints the rows as the list's own drawing does rather than as the style would.
class CChartRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const auto* list = qobject_cast<const QTreeWidget*>(option.widget);
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& palette = option.palette;
        // Row 0 is grey, row 1 has the base colour, and so on; a selection overrides both.
        QColor back = index.row() % 2 == 0 ? kEvenRowColour : palette.color(QPalette::Base);
        QColor text = palette.color(QPalette::Text);
        if (selected) {
            back = palette.color(QPalette::Highlight);
            text = palette.color(QPalette::HighlightedText);
        }
        // The view paints its other cells with the same painter, so the pen set here must not
        // outlast the call.
        painter->save();
        painter->fillRect(option.rect, back);
        // Only the top edge moves down, so centred text sits 5 pixels below the middle: in an
        // 84-pixel row it is centred on 47 instead of 42.
        QRect textRect = option.rect.adjusted(0, kTextTopOffset, -kTextRightMargin, 0);
        painter->setPen(text);
        // Without Qt::TextSingleLine the newline in a note breaks the line.
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, index.data(Qt::DisplayRole).toString());
        if (index.column() == CChartListCtrl::COLUMN_IMAGE) {
            const QPixmap picture = index.data(Qt::DecorationRole).value<QPixmap>();
            if (!picture.isNull())
                painter->drawPixmap(option.rect.topLeft(), picture);
        }
        if (list && list->hasFocus() && (option.state & QStyle::State_HasFocus)) {
            painter->setPen(QPen(text, 1, Qt::DotLine));
            // A 1-pixel outline is drawn one pixel beyond the rectangle's width and height; the -1
            // keeps it inside the cell.
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), CChartListCtrl::kRowHeight};
    }
};

} // namespace

CChartListCtrl::CChartListCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(2);
    setHeaderLabels({QStringLiteral("Image"), QStringLiteral("Note")});
    // Otherwise the last column would fill the remaining width and ignore kNoteColumnWidth.
    header()->setStretchLastSection(false);
    header()->resizeSection(COLUMN_IMAGE, kImageColumnWidth);
    header()->resizeSection(COLUMN_NOTE, kNoteColumnWidth);
    setRootIsDecorated(false);
    // The view may measure one row for all of them; this holds because the delegate's sizeHint
    // gives each row the same height.
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIconSize(QSize(kImageSize, kImageSize));
    // A view does not own its delegate; the list as parent deletes it.
    setItemDelegate(new CChartRowDelegate(this));
}

CChartListCtrl::~CChartListCtrl() = default;

QString CChartListCtrl::NoteText(int chart)
{
    if (chart <= 0)
        return platform::LoadString(IDS_OTHER_IMAGE);
    const CChartFileDataSingleton* charts = CChartFileDataSingleton::GetInstance();
    const CChartFileData* definition = charts ? charts->GetChartFileData(chart, 0) : nullptr;
    return definition ? definition->m_strField2 + u'\n' + definition->m_strField3 : QString();
}

void CChartListCtrl::AddChartItems(const tagChartItem* items, int count)
{
    const CChartFileDataSingleton* charts = CChartFileDataSingleton::GetInstance();
    // A null array or a count of 0 or less adds no rows.
    for (int i = 0; items && i < count; ++i) {
        // The chart's own picture has no mask colour: its grays are patches, not background.
        const QPixmap picture = QPixmap::fromImage(
            chartpictures::ChartItemPicture(charts, items[i].nChart, QSize(kImageSize, kImageSize)));
        // Constructing the item with the list as parent appends the row and gives the list
        // ownership.
        auto* row = new QTreeWidgetItem(this);
        row->setData(COLUMN_IMAGE, Qt::DecorationRole, picture);
        row->setData(COLUMN_IMAGE, Qt::UserRole, items[i].nChart);
        row->setText(COLUMN_NOTE, NoteText(items[i].nChart));
    }
}

void CChartListCtrl::DeleteAllItems()
{
    clear();
}

int CChartListCtrl::GetItemCount() const
{
    return topLevelItemCount();
}

int CChartListCtrl::GetItemData(int row) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    // topLevelItem gives null for -1 or a row past the end, and GetSelectedChart relies on the 0
    // that follows.
    return item ? item->data(COLUMN_IMAGE, Qt::UserRole).toInt() : 0;
}

QString CChartListCtrl::GetNoteText(int row) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->text(COLUMN_NOTE) : QString();
}

int CChartListCtrl::GetSelectedRow() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : indexOfTopLevelItem(selected.front());
}

void CChartListCtrl::SetSelectedRow(int row)
{
    // Making a row current also selects it in single-selection mode.
    if (QTreeWidgetItem* item = topLevelItem(row))
        setCurrentItem(item);
    else
        clearSelection();
}

int CChartListCtrl::GetSelectedChart() const
{
    // A row for the operator's own image gives -1, so callers must test for 0, not for "below 1",
    // to find that nothing is selected.
    return GetItemData(GetSelectedRow());
}
