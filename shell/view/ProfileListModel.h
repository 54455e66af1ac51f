#pragma once
// The rows of the profile list: twenty texts per row (ProfileColumns.h) and a row key. A new
// row's key is the row count before it was appended; after rows are removed every row's key
// is its position, so keys stay unique. The sort keeps each row's selection with the row.
//
// Sorting by a column header: the key column is the clicked one, except that "MediaType"
// sorts by "Input order"; each column keeps its direction, which toggles on every click and
// starts at descending. "Size" compares as decimal numbers, every other column by comparing
// the texts code unit by code unit.

#include "shell/view/ProfileColumns.h"

#include <QAbstractTableModel>
#include <vector>

// The sort state of the list.
struct CListSortState
{
    static constexpr int kAscending = 1;
    static constexpr int kDescending = 2;

    int m_nKeyColumn = -1; // -1 until the first sort
    std::array<int, profilecolumns::kColumnCount> m_direction;

    CListSortState() { m_direction.fill(kAscending); }

    // A click on a header: the new key column, whose direction has toggled. numeric: the
    // clicked column sorts as numbers.
    int Click(int clickedColumn, bool& numeric);
    bool IsDescending() const { return m_nKeyColumn >= 0 && m_direction[m_nKeyColumn] == kDescending; }
    // The column whose header shows the sort (the clicked one), -1 when none.
    int HeaderColumn() const;
};

class CProfileListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int kMaxRows = 20000;
    // SortRows: numeric when the key column is "Size".
    static constexpr int kSortByKeyColumn = 9;

    explicit CProfileListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The first row whose path (column 1) is exactly this one, -1 when none.
    int FindRow(const QString& path) const;
    // Appends an empty row and returns its position.
    int AppendRow();
    void SetRowTexts(int row, const profilecolumns::RowTexts& texts);
    QString Text(int row, int column) const;
    void SetText(int row, int column, const QString& text);
    int GetRowKey(int row) const;
    // Removes the rows (positions in any order) and gives every row its position as its key.
    void RemoveRows(std::vector<int> rows);

    CListSortState& SortState() { return m_sort; }
    const CListSortState& SortState() const { return m_sort; }
    // Sorts by the key column in its direction (nothing without a key column). how: 0 text,
    // 1 numbers, kSortByKeyColumn numbers when the key column is "Size".
    void SortRows(int how);
    // A header click: sorts and returns the column whose header shows it.
    int SortByClick(int clickedColumn);

private:
    struct Row
    {
        profilecolumns::RowTexts texts;
        int key = 0;
    };
    std::vector<Row> m_rows;
    CListSortState m_sort;
};
