#pragma once
// The about box of the updater, opened from the main dialog's window menu.

#include <QDialog>

namespace update {

class CAboutDlg : public QDialog
{
public:
    static constexpr unsigned IDD = 100;
    explicit CAboutDlg(QWidget* parent);
};

} // namespace update
