#pragma once
// A push button that shows an icon beside, above or below its caption, a grayed copy of the
// icon when disabled, and the style's hot look while the mouse is over it.

#include <QImage>
#include <QPushButton>

class CIconButton : public QPushButton
{
public:
    enum IconAlign
    {
        ICON_LEFT = 0,
        ICON_RIGHT = 1,
        ICON_TOP = 2,
        ICON_BOTTOM = 3
    };
    // The push-button states of the visual style, as drawn.
    enum ThemeState
    {
        STATE_NORMAL = 1,
        STATE_HOT = 2,
        STATE_PRESSED = 3,
        STATE_DISABLED = 4,
        STATE_FOCUSED = 5
    };

    explicit CIconButton(QWidget* parent = nullptr);

    // Loads the icon resource at width x height (0: the icon's own size) and builds the grayed
    // copy. False when the icon cannot be loaded.
    bool SetIcon(unsigned iconId, int width, int height);
    bool SetIcon(const QImage& icon, int width, int height);
    // Every pixel that is not black becomes gray g = trunc(0.587 G + 0.299 R + 0.114 B); black
    // pixels and the transparency stay as they are.
    static QImage CreateGrayIcon(const QImage& icon);

    // Where the icon and the caption go within the item rectangle.
    void CalcLayout(const QRect& item, QRect& iconRect, QRect& textRect) const;
    int GetThemeState() const;
    bool IsHover() const { return m_bHover; }
    const QImage& GetIcon() const { return m_icon; }
    const QImage& GetGrayIcon() const { return m_grayIcon; }

    // Set by the owner.
    int m_nIconAlign = ICON_LEFT;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QImage m_icon;
    QImage m_grayIcon;
    int m_nIconWidth = 0;
    int m_nIconHeight = 0;
    bool m_bHover = false;
};
