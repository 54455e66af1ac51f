#pragma once
// The list of chart pictures an ink-limit chart is chosen from: one row per chart, its 80 x 80
// picture under "Image" and the chart definition's name and description under "Note". A row
// keeps its chart number as item data; chart -1 stands for an image file of the operator's own.
// Rows are drawn by the list itself: the selected row highlighted, the others alternately grey
// (even rows) and white, the picture at the row's top-left corner.

#include "printing/charts/InkLimitCharts.h"

#include <QTreeWidget>

class CChartListCtrl : public QTreeWidget
{
    Q_OBJECT

public:
    static constexpr int kImageSize = 80;
    static constexpr int kRowHeight = kImageSize + 4;
    static constexpr int kImageColumnWidth = 90;
    static constexpr int kNoteColumnWidth = 180;
    enum : int
    {
        COLUMN_IMAGE = 0,
        COLUMN_NOTE = 1,
    };
    enum : unsigned
    {
        IDS_OTHER_IMAGE = 1118, // "Select a other image..."
    };

    explicit CChartListCtrl(QWidget* parent = nullptr);
    ~CChartListCtrl() override;

    // Appends one row per item with the item's picture; its chart number becomes the row's data.
    void AddChartItems(const tagChartItem* items, int count);
    void DeleteAllItems();
    int GetItemCount() const;
    // The chart number of a row; 0 outside the rows.
    int GetItemData(int row) const;
    QString GetNoteText(int row) const;
    // -1 without a selection.
    int GetSelectedRow() const;
    void SetSelectedRow(int row);
    // The chart number of the selected row; 0 without a selection.
    int GetSelectedChart() const;

    // The note of a chart: the name and the description of its first definition on two lines,
    // 1118 for an image file of the operator's own (chart 0 or below), empty without a definition.
    static QString NoteText(int chart);
};
