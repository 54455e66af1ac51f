#pragma once
// The modeless "please wait" window: a one-line message above a row of progress cells in
// which a green block moves to and fro. It stays on top, cannot be closed by the operator
// (Enter, Esc and Alt+F4 do nothing) and is closed by its owner with WM_CLOSE or close().

#include "platform/Message.h"

#include <QDialog>
#include <QRect>
#include <vector>

class QLabel;

class CMessageDialogTWR : public QDialog
{
public:
    static constexpr unsigned IDD = 157;
    static constexpr unsigned TIMER_STEP = 1;
    static constexpr unsigned WM_CLOSE = 0x0010;

    CMessageDialogTWR(unsigned messageId, QWidget* parent);
    CMessageDialogTWR(unsigned messageId, QWidget* parent, unsigned templateId, int stepInterval,
                      int cellCount);
    ~CMessageDialogTWR() override;

    // Creates and shows the window as a modeless dialog from its template: lays out the
    // cells, starts the step timer, centres it over the main window, on top.
    bool Create();
    // Advances the block: 1, 2, ..., n, n - 1, ..., 1, 2, ...
    void StepProgress();
    void CreateProgressCells();

    int GetCurrentCell() const { return m_nCurrent; }
    const std::vector<QRect>& GetCells() const { return m_cells; }
    QRect GetCellRegion() const { return m_cellRegion; }
    QLabel* TextControl() const { return m_pText; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void DestroyWindow();

    unsigned m_nMessageId;
    unsigned m_nTemplateId;
    int m_nStepInterval;
    int m_nCellCount;
    QLabel* m_pText = nullptr;
    std::vector<QRect> m_cells; // left, top, right, bottom as given by the layout
    QRect m_cellRegion;
    int m_nCurrent = 0;
    bool m_bBackward = false;
};
