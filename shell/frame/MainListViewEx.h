#pragma once
// The base of the main view: a list in report form (rows of columns, whole rows selected).

#include <QTreeView>

class CMainListViewEx : public QTreeView
{
public:
    explicit CMainListViewEx(QWidget* parent);
};
