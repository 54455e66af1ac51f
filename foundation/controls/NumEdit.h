#pragma once
// An edit box that takes only a number with a fixed count of decimals. Every typed character
// goes through OnChar, which lets the edit's own handling see only what keeps the text a
// number; navigation keys pass unchanged. The parent hears of focus loss (0x4E9) and text
// changes (0x4F4), posted with the control id (the object name) in wParam.

#include "platform/Message.h"

#include <QLineEdit>

class CNumEdit : public QLineEdit
{
    Q_OBJECT
public:
    static constexpr unsigned WM_NUMEDIT_KILLFOCUS = platform::WM_USER + 233; // 0x4E9
    static constexpr unsigned WM_NUMEDIT_CHANGE = platform::WM_USER + 244;    // 0x4F4

    explicit CNumEdit(QWidget* parent = nullptr);

    void SetDecimals(int decimals) { m_nDecimals = decimals; }
    int GetDecimals() const { return m_nDecimals; }
    void SetMaxLength(int maxLength) { m_nMaxLength = maxLength; }
    int GetMaxLength() const { return m_nMaxLength; }
    void SetSignAllowed(bool allowed) { m_bSignAllowed = allowed; }

    // The leading number of the text; 0 when there is none.
    virtual float GetValue() const;
    virtual void SetValue(float value);
    // The keystroke filter: ch is the typed character (8 for backspace).
    virtual void OnChar(unsigned ch, unsigned repeatCount, unsigned flags);
    // True when a digit may be typed at the caret (the character itself is not examined).
    virtual bool CanInsertDigit(unsigned ch);

    // Selection by character index, end exclusive; the caret goes to the end.
    void SetSel(int start, int end, bool noScroll = false);
    void GetSel(int& start, int& end) const;
    int CharFromPos(const QPoint& point) { return cursorPositionAt(point); }
    // The control id: the object name read as a number.
    unsigned GetDlgCtrlID() const { return objectName().toUInt(); }

protected:
    virtual void OnContextMenu() {}
    virtual void OnKeyDown(QKeyEvent* event);
    // The edit lost the focus to another window.
    virtual void OnKillFocus();

    // The edit's own handling of a character: it replaces the selection.
    void DefaultChar(unsigned ch);
    // Sets the text as the system sets a window text: the caret goes to the start.
    void SetWindowText(const QString& text);
    // x printed with the decimals, half a unit of the next decimal added.
    QString FormatValue(float value) const;

    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

    int m_nDecimals = 0;
    int m_nMaxLength = 0;
    bool m_bSignAllowed = false;
};
