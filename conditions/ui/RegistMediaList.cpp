#include "conditions/ui/RegistMediaList.h"

#include "conditions/registration/MediaRegistration.h"
#include "platform/Format.h"
#include "platform/StringTable.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QStyle>
#include <algorithm>
#include <array>

namespace {

constexpr int kNumberWidth = 55;
constexpr int kNameJPWidth = 192;
constexpr int kNamesWidth = 384;
constexpr int kTypeWidth = 100;

const QColor kForeignBackground(220, 220, 220);
const QColor kMetallicBackground(200, 255, 255);
const QLatin1String kMetallicSuffix(" Si");

struct SortState
{
    int column = -1;
    std::array<int, CRegistMediaList::COLUMN_COUNT> directions;
    SortState() { directions.fill(CRegistMediaList::SORT_ASCENDING); }
};

SortState& Sort()
{
    static SortState state;
    return state;
}

// Sorts by UTF-16 code units, whatever the locale.
class CMediaListItem : public QTableWidgetItem
{
public:
    using QTableWidgetItem::QTableWidgetItem;
    bool operator<(const QTableWidgetItem& other) const override
    {
        const QString a = text();
        const QString b = other.text();
        return std::lexicographical_compare(a.utf16(), a.utf16() + a.size(), b.utf16(), b.utf16() + b.size());
    }
};

// Refuses the double click on a column divider (which fits the column to its texts) for the
// name and code columns, and for every column unless the Japanese name column is shown.
class CRegistMediaHeader : public QHeaderView
{
public:
    CRegistMediaHeader(bool japanese, QWidget* parent)
        : QHeaderView(Qt::Horizontal, parent), m_bJapanese(japanese)
    {
    }

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        const int handle = HandleAt(event->position().toPoint().x());
        if (handle >= 0 && (!m_bJapanese || handle == CRegistMediaList::COL_NAME_EN ||
                            handle == CRegistMediaList::COL_CODE)) {
            event->accept();
            return;
        }
        QHeaderView::mouseDoubleClickEvent(event);
    }

private:
    // The section whose divider lies under x, as the header finds it; -1 for none.
    int HandleAt(int x) const
    {
        int visual = visualIndexAt(x);
        if (visual < 0)
            return -1;
        const int logical = logicalIndex(visual);
        const int start = sectionViewportPosition(logical);
        const int grip = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
        if (x < start + grip) {
            while (--visual >= 0)
                if (!isSectionHidden(logicalIndex(visual)))
                    return logicalIndex(visual);
            return -1;
        }
        return x > start + sectionSize(logical) - grip ? logical : -1;
    }

    bool m_bJapanese;
};

} // namespace

CRegistMediaList::CRegistMediaList(bool japanese, bool mediaIdExport, QWidget* parent)
    : QTableWidget(0, COLUMN_COUNT, parent), m_bMediaIdExport(mediaIdExport)
{
    setObjectName(QString::number(IDC_MEDIA_LIST));
    setHorizontalHeader(new CRegistMediaHeader(japanese, this));
    setHorizontalHeaderLabels(
        {platform::LoadString(IDS_COLUMN_NUMBER), platform::LoadString(IDS_COLUMN_NAME_JP),
         platform::LoadString(IDS_COLUMN_NAME), QString(), platform::LoadString(IDS_COLUMN_TYPE), QString()});
    QHeaderView* header = horizontalHeader();
    header->setHighlightSections(false);
    header->setSectionsClickable(true);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setStretchLastSection(false);
    const int nameJPWidth = japanese ? kNameJPWidth : 0;
    const int widths[COLUMN_COUNT] = {kNumberWidth, nameJPWidth, kNamesWidth - nameJPWidth, 0, kTypeWidth, 0};
    for (int column = 0; column < COLUMN_COUNT; ++column) {
        if (widths[column] == 0)
            setColumnHidden(column, true);
        else
            setColumnWidth(column, widths[column]);
    }
    // The code column, and the Japanese one where it is not shown, cannot be pulled open.
    header->setSectionResizeMode(COL_CODE, QHeaderView::Fixed);
    if (!japanese)
        header->setSectionResizeMode(COL_NAME_JP, QHeaderView::Fixed);
    connect(header, &QHeaderView::sectionClicked, this, &CRegistMediaList::SortByColumn);

    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    setShowGrid(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setSortingEnabled(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void CRegistMediaList::AddMediaRow(int row, const QString& first, const QString& code, const QString& nameJP,
                                   const QString& nameEN, const QString& materialText, quint32 itemValue)
{
    insertRow(row);
    SetMediaRow(row, first, code, nameJP, nameEN, materialText, itemValue);
}

void CRegistMediaList::SetMediaRow(int row, const QString& first, const QString& code, const QString& nameJP,
                                   const QString& nameEN, const QString& materialText, quint32 itemValue)
{
    const QString texts[COLUMN_COUNT] = {first, nameJP, nameEN, code, materialText, QString()};
    QBrush background;
    if (nameJP.endsWith(kMetallicSuffix))
        background = kMetallicBackground;
    else if (itemValue & CMediaRegistration::kForeignMark)
        background = kForeignBackground;
    for (int column = 0; column < COLUMN_COUNT; ++column) {
        auto* item = new CMediaListItem(texts[column]);
        if (column == COL_NUMBER)
            item->setData(Qt::UserRole, itemValue);
        if (background.style() != Qt::NoBrush)
            item->setBackground(background);
        setItem(row, column, item);
    }
}

QString CRegistMediaList::GetCode(int row) const
{
    const QTableWidgetItem* cell = item(row, COL_CODE);
    return cell ? cell->text() : QString();
}

quint32 CRegistMediaList::GetItemValue(int row) const
{
    const QTableWidgetItem* cell = item(row, COL_NUMBER);
    return cell ? cell->data(Qt::UserRole).toUInt() : 0;
}

QList<int> CRegistMediaList::GetSelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

void CRegistMediaList::SelectRow(int row)
{
    clearSelection();
    if (row < 0 || row >= rowCount())
        return;
    setCurrentCell(row, COL_NUMBER, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QString CRegistMediaList::FormatRowNumber(int row)
{
    return platform::Format(QStringLiteral("%5.d"), {row + 1});
}

void CRegistMediaList::RenumberRows()
{
    for (int row = 0; row < rowCount(); ++row)
        if (QTableWidgetItem* cell = item(row, COL_NUMBER))
            cell->setText(FormatRowNumber(row));
}

void CRegistMediaList::SortByColumn(int column)
{
    if (column < 0 || column >= COLUMN_COUNT || (column == COL_NUMBER && !m_bMediaIdExport))
        return;
    SortState& state = Sort();
    state.column = column;
    int& direction = state.directions[size_t(column)];
    direction = direction == SORT_ASCENDING ? SORT_DESCENDING : SORT_ASCENDING;
    sortItems(column, direction == SORT_ASCENDING ? Qt::AscendingOrder : Qt::DescendingOrder);
    if (!m_bMediaIdExport)
        RenumberRows();
}

int CRegistMediaList::GetSortColumn()
{
    return Sort().column;
}

int CRegistMediaList::GetSortDirection(int column)
{
    return column >= 0 && column < COLUMN_COUNT ? Sort().directions[size_t(column)] : 0;
}

void CRegistMediaList::ResetSortState()
{
    Sort() = SortState();
}
