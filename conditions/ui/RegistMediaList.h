#pragma once
// The media list of the registration dialog: six columns (number or code, Japanese name, name,
// code, type, and an empty one), grid lines, whole rows selected, rows 20 pixels high. A row
// of another installation is grey, a metallic-colour medium light cyan. A click on a column
// header sorts by its texts, compared by UTF-16 code units, in the other direction than the
// last sort of that column; the directions are kept for the whole process.
//
// The rows live in a model of their own (texts and value per row, no item per cell), so a list
// of tens of thousands of media fills at once.

#include <QColor>
#include <QTableView>
#include <array>
#include <vector>

class CRegistMediaModel;

class CRegistMediaList : public QTableView
{
    Q_OBJECT
public:
    enum Column
    {
        COL_NUMBER = 0,
        COL_NAME_JP = 1,
        COL_NAME_EN = 2,
        COL_CODE = 3,
        COL_TYPE = 4,
        COL_EMPTY = 5,
        COLUMN_COUNT = 6,
    };
    enum Direction
    {
        SORT_ASCENDING = 1,
        SORT_DESCENDING = 2,
    };
    static constexpr int IDC_MEDIA_LIST = 1084;
    // Column titles.
    static constexpr unsigned IDS_COLUMN_NUMBER = 1120;
    static constexpr unsigned IDS_COLUMN_NAME_JP = 1121;
    static constexpr unsigned IDS_COLUMN_NAME = 1122;
    static constexpr unsigned IDS_COLUMN_TYPE = 1126;
    static constexpr int kRowHeight = 20;

    // One row: the texts of the columns and the row's value.
    struct Row
    {
        std::array<QString, COLUMN_COUNT> texts;
        quint32 itemValue = 0;
    };

    // japanese: the Japanese name column is shown; mediaIdExport: column 0 holds codes and
    // sorts, and rows are not renumbered.
    CRegistMediaList(bool japanese, bool mediaIdExport, QWidget* parent = nullptr);
    ~CRegistMediaList() override;

    static Row MakeRow(const QString& first, const QString& code, const QString& nameJP, const QString& nameEN,
                       const QString& materialText, quint32 itemValue);
    // Replaces every row.
    void SetRows(std::vector<Row> rows);
    // Inserts a row at the index; first is the text of column 0.
    void AddMediaRow(int row, const QString& first, const QString& code, const QString& nameJP,
                     const QString& nameEN, const QString& materialText, quint32 itemValue);
    void RemoveRow(int row);
    int rowCount() const;
    // The cell's text; empty outside the list.
    QString GetText(int row, int column) const;
    // The row's background; invalid for the default one.
    QColor GetBackground(int row) const;
    QRect GetCellRect(int row, int column) const;
    void ScrollToRow(int row);
    QString GetCode(int row) const;
    quint32 GetItemValue(int row) const;
    // The selected rows in list order.
    QList<int> GetSelectedRows() const;
    // Selects only that row and makes it current.
    void SelectRow(int row);

    // Column 0 of every row becomes its 1-based position.
    void RenumberRows();
    static QString FormatRowNumber(int row);
    void SortByColumn(int column);

    // The process-wide sort state: the last sorted column (-1 none) and each column's direction.
    static int GetSortColumn();
    static int GetSortDirection(int column);
    static void ResetSortState();

private:
    CRegistMediaModel* m_pModel = nullptr;
    bool m_bMediaIdExport;
};
