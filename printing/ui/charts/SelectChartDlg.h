#pragma once
// "Select output image": the operator picks one chart from a given list of chart pictures. The
// caller hands over the items (SetChartItems) and, where it has one, the note above the list
// before DoModal; after IDOK m_nSelectedChart is the chosen row's chart number.

#include "printing/charts/InkLimitCharts.h"

#include <QDialog>
#include <vector>

class CChartListCtrl;
class QLabel;
class QPushButton;

class CSelectChartDlg : public QDialog
{
    Q_OBJECT

public:
    enum : unsigned
    {
        IDD = 394,
        IDC_NOTE = 1355,
        IDC_CHART_LIST = 1356,
    };

    explicit CSelectChartDlg(QWidget* parent = nullptr);
    ~CSelectChartDlg() override;

    void SetChartItems(const tagChartItem* items, int count);
    // Replaces the dialog's own note ("Select output image").
    void SetNoteText(const QString& note);
    // IDOK or IDCANCEL.
    int DoModal();

    CChartListCtrl* GetChartList() const { return m_chartList; }

    int m_nSelectedChart = 0;

protected:
    void showEvent(QShowEvent* event) override;
    void OnOK();

private:
    // Fills the list, selects the first row and shows the note; done when the dialog first shows.
    void OnInitDialog();

    CChartListCtrl* m_chartList;
    QLabel* m_pNote;
    QPushButton* m_pOk;
    QPushButton* m_pCancel;
    std::vector<tagChartItem> m_items;
    QString m_strNote;
    bool m_bInitialized = false;
};
