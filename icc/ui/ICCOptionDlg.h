#pragma once
// "Adjustment Option": what "Adjustment..." of the ICC pages does with the profile. "Improvement
// on Yellow" ends the dialog with 100, "Black Replacement" with 101, "Cancel" (or closing the
// window) with IDCANCEL.

#include <QDialog>

class CIconButton;

class CICCOptionDlg : public QDialog
{
    Q_OBJECT

public:
    enum : unsigned
    {
        IDD = 272,
        IDC_IMPROVE_YELLOW = 1259,
        IDC_BLACK_REPLACEMENT = 1261,
        IDC_CANCEL = 2,
        IDI_IMPROVE_YELLOW = 273,
        IDI_BLACK_REPLACEMENT = 274,
    };
    enum : int
    {
        RESULT_IMPROVE_YELLOW = 100,
        RESULT_BLACK_REPLACEMENT = 101,
    };

    explicit CICCOptionDlg(QWidget* parent = nullptr);
    ~CICCOptionDlg() override;

    int DoModal() { return exec(); }
    void reject() override;

private:
    CIconButton* m_btnYellow;
    CIconButton* m_btnBlack;
};
