#pragma once
// The media list of the registration dialog: six columns (number or code, Japanese name, name,
// code, type, and an empty one), grid lines, whole rows selected, rows 20 pixels high. A row
// of another installation is grey, a metallic-colour medium light cyan. A click on a column
// header sorts by its texts, compared by UTF-16 code units, in the other direction than the
// last sort of that column; the directions are kept for the whole process.

#include <QTableWidget>

class CRegistMediaList : public QTableWidget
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

    // japanese: the Japanese name column is shown; mediaIdExport: column 0 holds codes and
    // sorts, and rows are not renumbered.
    CRegistMediaList(bool japanese, bool mediaIdExport, QWidget* parent = nullptr);

    // Inserts a row at the index; first is the text of column 0.
    void AddMediaRow(int row, const QString& first, const QString& code, const QString& nameJP,
                     const QString& nameEN, const QString& materialText, quint32 itemValue);
    // Fills a row that exists already (after setRowCount), as AddMediaRow does.
    void SetMediaRow(int row, const QString& first, const QString& code, const QString& nameJP,
                     const QString& nameEN, const QString& materialText, quint32 itemValue);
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
    bool m_bMediaIdExport;
};
