#pragma once
// "Change Print Condition": the operator picks one of the print conditions a UV-curing preset
// allows (pass count, direction, high-speed print) and confirms a second time; the dialog then
// gives the chosen row's index in the caller's table. Only rows of one layer (kind 100) or of no
// layer restriction (-1) are listed. OK is disabled while nothing is listed.

#include "conditions/uvcuring/PrintConditionRows.h"

#include <QDialog>
#include <vector>

class QListWidget;
class QPushButton;

class CChangeConditionDlg : public QDialog
{
    Q_OBJECT

public:
    enum : unsigned
    {
        IDD = 377,
        IDC_CONDITION_LIST = 1341,
    };

    explicit CChangeConditionDlg(QWidget* parent = nullptr);
    ~CChangeConditionDlg() override;

    // The caller's table (copied); the selection is an index into it.
    virtual void SetConditionList(const std::vector<tagPrintConditionRow>& rows);
    // The profile's present condition, for the confirmation (its layer kind does not show there).
    virtual void SetCurrentCondition(int pass, int direction, int highSpeed, int kind);
    virtual void SetSelection(int index);
    // The confirmed row, -1 until the operator confirms.
    virtual int GetSelection() const;

    // Lists the rows and runs the dialog: IDOK with a confirmed row, else IDCANCEL.
    int DoModal();
    QListWidget* GetList() const { return m_pList; }

private:
    void OnInitDialog();
    void OnOK();

    std::vector<tagPrintConditionRow> m_rows;
    int m_nCurrentPass = -1;
    int m_nCurrentDirection = -1;
    int m_nCurrentHighSpeed = -1;
    int m_nSelection = -1;
    QListWidget* m_pList = nullptr;
    QPushButton* m_pOk = nullptr;
};
