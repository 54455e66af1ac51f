#pragma once
// The choice of the RIP installation that receives the profiles when both are installed:
// 1350 ends it with 100 (the stand-alone RIP), 1351 with 200 (the product suite's RIP);
// closing it gives 0.

#include <QDialog>

class CSelectTintkeeperDlg : public QDialog
{
    Q_OBJECT
public:
    static constexpr unsigned IDD = 401;
    static constexpr int IDC_STAND_ALONE = 1350;
    static constexpr int IDC_SUITE = 1351;
    static constexpr int kStandAlone = 100;
    static constexpr int kSuite = 200;
    static constexpr unsigned IDI_STAND_ALONE = 385;
    static constexpr unsigned IDI_SUITE = 384;

    explicit CSelectTintkeeperDlg(QWidget* parent = nullptr);
};
