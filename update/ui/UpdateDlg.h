#pragma once
// The updater's main dialog: the package's title and message from "Module.list", OK to
// run the update and Cancel to leave. Its window menu (here the context menu) has the
// about item.

#include <QDialog>

class QLabel;
class QPushButton;

namespace update {

class CUpdateDlg : public QDialog
{
public:
    static constexpr unsigned IDD = 102;
    static constexpr unsigned IDM_ABOUTBOX = 0x10;

    explicit CUpdateDlg(QWidget* parent = nullptr);

    // The window-menu command: the about item opens the about box.
    void OnSysCommand(unsigned id);
    // Ends the dialog, runs the update and reports its success.
    void OnOK();

    QLabel* MessageControl() const { return m_pMessage; }

private:
    void OnInitDialog();

    QLabel* m_pMessage = nullptr;
};

} // namespace update
