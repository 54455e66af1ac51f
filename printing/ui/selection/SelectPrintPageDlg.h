#pragma once
// Which page of a chart to print: one button per page for up to ten pages ("Prints the first
// page" ... "Prints the tenth page"); a page button ends the dialog with IDOK and the chosen
// page in m_nSelectedPage (0-based), "Close" or closing the window with IDCANCEL. With five
// pages or fewer the buttons stand in one column of double width.

#include <QDialog>

class CSelectPrintPageDlg : public QDialog
{
    Q_OBJECT

public:
    static constexpr unsigned IDD = 349;
    static constexpr unsigned IDC_FIRST_PAGE = 1381; // to 1390
    static constexpr int kButtonCount = 10;

    CSelectPrintPageDlg(QWidget* parent, int pageCount);

    void reject() override;

    int m_nSelectedPage = 0;
};
