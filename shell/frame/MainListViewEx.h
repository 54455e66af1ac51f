#pragma once
// The base of the main view: a list in report form (rows of columns with grid lines, whole
// rows selected, the selection shown also without the focus).

#include <QTableView>

class CMainListViewEx : public QTableView
{
public:
    explicit CMainListViewEx(QWidget* parent);
};
