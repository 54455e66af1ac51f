#pragma once
// The splash window of the start-up: the product picture above a grey strip with the text
// "Initializing the application..." and a row of progress cells in which a block moves to and
// fro while the start-up job loads. It steps on a timer of the user-interface thread, which is
// free all along because the loading runs on the worker. The operator cannot close it; the
// application does when the start-up has reported.

#include "foundation/controls/MessageDialogTWR.h"

#include <QImage>

class CSplashWnd : public CMessageDialogTWR
{
public:
    static constexpr unsigned IDD = 182;
    static constexpr unsigned IDC_TEXT = 1133;
    static constexpr unsigned IDB_SPLASH = 190;
    static constexpr int kStripHeight = 40;
    static const QColor kStrip;

    CSplashWnd(QWidget* parent, int stepInterval, int cellCount);

    // Creates the window from its template and loads the picture; false when it cannot.
    bool Create();
    QLabel* GetTextControl() const { return m_pText; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
    QLabel* m_pText = nullptr;
};
