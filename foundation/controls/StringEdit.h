#pragma once
// An edit that refuses input which would make its text unusable as a file name, that the ANSI
// code page cannot represent, that is half-width katakana, or that would pass a length limit.
// Typed characters, pastes (Ctrl+V, Shift+Insert, the middle button), drops and input-method
// text all pass the same filters; refused input is dropped silently.

#include <QLineEdit>

class CStringEdit : public QLineEdit
{
public:
    // The ten characters refused by the file-name test.
    static constexpr const char16_t* FILE_NAME_CHARS = u"/><?:\"\\*|'";

    explicit CStringEdit(QWidget* parent = nullptr);

    // Settings, set by the owning dialog before the edit takes input.
    bool m_bCheckFileName = false;
    bool m_bCheckInvalidChar = false;
    // The longest text allowed: ANSI bytes, or characters in developer mode; 0 for no limit.
    int m_nLimitLength = 0;
    bool m_bCheckHalfKana = true;

    // The text the edit would hold with inserted in place of the selection. True, with the new
    // text and the caret after the insertion, when it fits the limit.
    bool BuildNewText(const QString& inserted, QString& newText, int& caret) const;
    // True when the text has a character that the ANSI code page cannot represent.
    static bool HasInvalidChar(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

    // A typed character: true when it was taken.
    virtual bool OnChar(const QString& typed);
    // Whether a text may be pasted (or dropped) over the selection.
    virtual bool CanPaste(const QString& text) const;

private:
    int Measure(const QString& text) const;
    // True when a check in force refuses the text: a character ANSI can't carry, then a refused one.
    bool RefusedText(const QString& text) const;
};
