#pragma once
// The large round icon button of the main tab pages: an outer window on the page, a middle
// window clipped to an ellipse and the icon button inside it. The outer window tells the page
// of clicks (0x5FB) and of the mouse passing over (0x5FC, lParam 1) or a release (lParam 0).

#include "platform/Message.h"

#include <QAbstractButton>
#include <QImage>
#include <QWidget>

class CCircleBtnCtrl;
class CCircleBtnWnd;

// The owner-drawn icon button, the innermost window.
class CCircleBtn : public QAbstractButton
{
public:
    CCircleBtn(CCircleBtnWnd* parent, const QRect& rect, unsigned commandId, unsigned onIconId,
               unsigned offIconId);
    void ShowIcon(bool on);
    bool IsOnShown() const { return m_bOn; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CCircleBtnWnd* m_pParent;
    unsigned m_nCommandId;
    QImage m_onIcon;
    QImage m_offIcon;
    bool m_bOn = false;
};

// The middle window, clipped to an ellipse by the outer one.
class CCircleBtnWnd : public QWidget
{
public:
    CCircleBtnWnd(CCircleBtnCtrl* parent, const QRect& rect, unsigned commandId, unsigned onIconId,
                  unsigned offIconId);
    CCircleBtn* Button() const { return m_pButton; }
    CCircleBtnCtrl* Ctrl() const { return m_pCtrl; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CCircleBtnCtrl* m_pCtrl;
    unsigned m_nCommandId;
    CCircleBtn* m_pButton;
};

class CCircleBtnCtrl : public QWidget
{
public:
    static constexpr unsigned WM_CIRCLE_CLICKED = platform::WM_USER + 507; // 0x5FB
    static constexpr unsigned WM_CIRCLE_HOVER = platform::WM_USER + 508;   // 0x5FC

    CCircleBtnCtrl(QWidget* page, const QRect& rect, unsigned commandId, unsigned onIconId,
                   unsigned offIconId, unsigned controlId);

    // Shows the on icon (true) or the off icon; redraws at once only when the icon changes.
    void SetCheck(bool check);
    bool GetCheck() const;
    int GetInnerWidth() const { return m_nInnerWidth; }
    int GetInnerHeight() const { return m_nInnerHeight; }
    CCircleBtnWnd* Window() const { return m_pWnd; }
    CCircleBtn* Button() const { return m_pWnd->Button(); }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // The id the page sees: the control id, or the command id when there is none.
    unsigned PageId() const { return m_nControlId ? m_nControlId : m_nCommandId; }

    QWidget* m_pPage;
    unsigned m_nCommandId;
    unsigned m_nControlId;
    CCircleBtnWnd* m_pWnd;
    int m_nInnerWidth;
    int m_nInnerHeight;
};

// The background of every window of the circular button.
inline const QColor g_circleBtnBackground(236, 233, 216);
