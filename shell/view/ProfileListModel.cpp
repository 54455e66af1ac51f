/*
 * Holds the profile list's rows for a Qt view and reorders them on a header click. SortByClick
 * first lets CListSortState pick the key column and flip its direction, then SortRows reorders the
 * stored rows and moves the view's persistent indexes with them. Adding or changing a row does not
 * sort, so a caller that wants the order kept calls SortRows afterwards.
 */
#include "shell/view/ProfileListModel.h"

#include "platform/PrivateProfile.h"

#include <algorithm>
#include <numeric>

using namespace profilecolumns;

int CListSortState::Click(int clickedColumn, bool& numeric)
{
    // MediaType and Input order share one key and so one direction: a click on column 8 followed
    // by one on column 14 toggles the same entry twice.
    m_nKeyColumn = clickedColumn == COL_MEDIA_TYPE ? COL_INPUT_ORDER : clickedColumn;
    int& direction = m_direction[m_nKeyColumn];
    // Entries start at ascending and flip before use, so a column's first click gives descending
    // and its second ascending.
    direction = direction == kAscending ? kDescending : kAscending;
    numeric = clickedColumn == COL_SIZE;
    return m_nKeyColumn;
}

int CListSortState::HeaderColumn() const
{
    return m_nKeyColumn == COL_INPUT_ORDER ? COL_MEDIA_TYPE : m_nKeyColumn;
}

CProfileListModel::CProfileListModel(QObject* parent) : QAbstractTableModel(parent) {}

int CProfileListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int CProfileListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant CProfileListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return QVariant();
    // A value cut by its column reads whole when hovered.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return m_rows[index.row()].texts[index.column()];
    if (role == Qt::TextAlignmentRole)
        return int((IsRightAligned(index.column()) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return QVariant();
}

QVariant CProfileListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount)
        return QVariant();
    if (role == Qt::DisplayRole)
        return HeaderText(section);
    if (role == Qt::TextAlignmentRole)
        return int((IsRightAligned(section) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return QVariant();
}

int CProfileListModel::FindRow(const QString& path) const
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].texts[COL_PATH] == path)
            return int(i);
    return -1;
}

int CProfileListModel::AppendRow()
{
    const int row = int(m_rows.size());
    beginInsertRows(QModelIndex(), row, row);
    // The keys in use are 0 to n-1 in some order, even after a sort, so the old count n is free.
    m_rows.push_back(Row{{}, row});
    endInsertRows();
    return row;
}

void CProfileListModel::SetRowTexts(int row, const RowTexts& texts)
{
    if (row < 0 || row >= int(m_rows.size()))
        return;
    m_rows[row].texts = texts;
    emit dataChanged(index(row, 0), index(row, kColumnCount - 1));
}

QString CProfileListModel::Text(int row, int column) const
{
    if (row < 0 || row >= int(m_rows.size()) || column < 0 || column >= kColumnCount)
        return QString();
    return m_rows[row].texts[column];
}

void CProfileListModel::SetText(int row, int column, const QString& text)
{
    if (row < 0 || row >= int(m_rows.size()) || column < 0 || column >= kColumnCount)
        return;
    m_rows[row].texts[column] = text;
    emit dataChanged(index(row, column), index(row, column));
}

int CProfileListModel::GetRowKey(int row) const
{
    return row >= 0 && row < int(m_rows.size()) ? m_rows[row].key : -1;
}

void CProfileListModel::RemoveRows(std::vector<int> rows)
{
    // Going from the highest position down keeps the remaining positions valid while rows are
    // erased. Duplicates must go first: {2, 5, 2} becomes 5, 2, since a second 2 would delete the
    // row that moved up.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (int row : rows) {
        if (row < 0 || row >= int(m_rows.size()))
            continue;
        beginRemoveRows(QModelIndex(), row, row);
        m_rows.erase(m_rows.begin() + row);
        endRemoveRows();
    }
    for (size_t i = 0; i < m_rows.size(); ++i)
        m_rows[i].key = int(i);
}

void CProfileListModel::SortRows(int how)
{
    const int key = m_sort.m_nKeyColumn;
    if (key < 0 || m_rows.size() < 2)
        return;
    // The value 9 leaves the choice to the key column. Compared as text, "10" comes before "9" in
    // ascending order.
    const bool numeric = how == kSortByKeyColumn ? key == COL_SIZE : how != 0;
    const bool descending = m_sort.IsDescending();
    auto less = [&](const Row& a, const Row& b) {
        const QString& x = a.texts[key];
        const QString& y = b.texts[key];
        int order;
        if (numeric) {
            const int nx = platform::ParseProfileInt(x, 0), ny = platform::ParseProfileInt(y, 0);
            order = nx < ny ? -1 : (nx > ny ? 1 : 0);
        } else {
            order = x.compare(y, Qt::CaseSensitive);
        }
        // Equal rows give false in both directions, as a sort comparison must; negating the
        // ascending result would break that.
        return descending ? order > 0 : order < 0;
    };

    // Views turn their selection into persistent indexes on this signal, so it must come before
    // the list of those indexes is read.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> order(m_rows.size());
    std::iota(order.begin(), order.end(), 0);
    // Positions are sorted instead of rows, because the index mapping below needs to know where
    // each row came from. Equal rows keep their previous order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return less(m_rows[a], m_rows[b]); });
    std::vector<Row> sorted;
    sorted.reserve(m_rows.size());
    std::vector<int> newPosition(m_rows.size());
    for (size_t i = 0; i < order.size(); ++i) {
        sorted.push_back(std::move(m_rows[order[i]]));
        // This is the inverse of order: with order {2, 0, 1}, old row 2 lands at 0, row 0 at 1 and
        // row 1 at 2.
        newPosition[order[i]] = int(i);
    }
    m_rows = std::move(sorted);
    // Selections and the current row follow their rows.
    const QModelIndexList old = persistentIndexList();
    QModelIndexList moved;
    moved.reserve(old.size());
    for (const QModelIndex& i : old)
        moved << index(newPosition[i.row()], i.column());
    changePersistentIndexList(old, moved);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int CProfileListModel::SortByClick(int clickedColumn)
{
    if (clickedColumn < 0 || clickedColumn >= kColumnCount)
        return m_sort.HeaderColumn();
    bool numeric = false;
    m_sort.Click(clickedColumn, numeric);
    SortRows(numeric ? 1 : 0);
    return m_sort.HeaderColumn();
}
