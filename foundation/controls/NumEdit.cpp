/*
 * Filters keystrokes so that a line edit holds a decimal number, and posts notices of changes and
 * focus loss to the parent. Key presses are sorted in keyPressEvent: editing characters go to
 * OnChar, special keys to OnKeyDown, and clipboard and undo keys are swallowed. OnChar either
 * passes a character on to DefaultChar or rewrites the whole text through the virtual SetValue, so
 * a derived class's own rules apply there too.
 */
#include "foundation/controls/NumEdit.h"

#include "foundation/files/NumberText.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>

#include <cmath>

namespace {
constexpr unsigned kBackspace = 8;
// A keystroke that the system would deliver as a character outside the edit's alphabet.
constexpr unsigned kOtherChar = 0xFFFF;

bool IsDigit(unsigned ch)
{
    return ch >= '0' && ch <= '9';
}
} // namespace

CNumEdit::CNumEdit(QWidget* parent) : QLineEdit(parent)
{
    // textChanged also fires when code sets the text, so the parent hears of those changes as well
    // as of typing.
    connect(this, &QLineEdit::textChanged, this,
            [this] { platform::PostMessage(parentWidget(), WM_NUMEDIT_CHANGE, GetDlgCtrlID(), 0); });
}

float CNumEdit::GetValue() const
{
    return static_cast<float>(TextToDouble(text()));
}

QString CNumEdit::FormatValue(float value) const
{
    const int d = std::max(m_nDecimals, 0);
    const QByteArray format = QString::asprintf("%%0.%df", d).toLatin1();
    // The small addition lifts ties upwards: with one decimal 0.005 is added, so 2.25 becomes
    // 2.255 and prints as 2.3, where plain formatting would give 2.2.
    return QString::asprintf(format.constData(), static_cast<double>(value) + 0.5 / std::pow(10.0, d + 1));
}

void CNumEdit::SetValue(float value)
{
    setText(FormatValue(value));
    setCursorPosition(text().size());
}

void CNumEdit::SetWindowText(const QString& value)
{
    setText(value);
    setCursorPosition(0);
}

void CNumEdit::SetSel(int start, int end, bool noScroll)
{
    const int length = static_cast<int>(text().size());
    start = std::clamp(start, 0, length);
    // A negative end means the end of the text, so (0, -1) selects everything.
    end = (end < 0) ? length : std::clamp(end, 0, length);
    if (start == end)
        setCursorPosition(start);
    else
        setSelection(std::min(start, end), std::abs(end - start));
}

void CNumEdit::GetSel(int& start, int& end) const
{
    if (hasSelectedText()) {
        start = selectionStart();
        end = selectionEnd();
    } else {
        start = end = cursorPosition();
    }
}

bool CNumEdit::CanInsertDigit(unsigned)
{
    const int caret = cursorPosition();
    const qsizetype minus = text().indexOf(u'-');
    // A digit must not land in front of the minus sign: in "-5" the caret has to be at 1 or later.
    if (minus >= 0 && caret <= minus)
        return false;
    // A maximum of 0 means no limit; otherwise the sign and the point count towards the length
    // too.
    return m_nMaxLength == 0 || m_nMaxLength > text().size();
}

void CNumEdit::DefaultChar(unsigned ch)
{
    if (ch == kBackspace)
        backspace();
    else
        insert(QString(QChar(static_cast<char16_t>(ch))));
}

void CNumEdit::OnChar(unsigned ch, unsigned, unsigned)
{
    int start = 0;
    int end = 0;
    GetSel(start, end);

    // With a selection the character replaces it, so a sign is taken only if the selection begins
    // at the start of the text.
    if (start != end) {
        if (IsDigit(ch) || ch == kBackspace || (ch == '.' && m_nDecimals > 0))
            DefaultChar(ch);
        else if ((ch == '+' || ch == '-') && m_bSignAllowed && start == 0)
            DefaultChar(ch);
        return;
    }

    if (IsDigit(ch)) {
        if (!CanInsertDigit(ch))
            return;
        DefaultChar(ch);
        const qsizetype point = text().indexOf(u'.');
        // One decimal too many reformats the number: with two decimals, "1.236" becomes "1.24".
        if (point >= 0 && text().size() - point - 1 > m_nDecimals)
            SetValue(GetValue());
        return;
    }
    if (ch == kBackspace) {
        DefaultChar(ch);
        return;
    }
    if (ch == '+' && GetValue() > 0)
        return;
    // At the start of a non-empty text either sign key flips the value, so both turn -5 into 5; a
    // plus on a positive number has already returned above.
    if (ch == '-' || ch == '+') {
        if (!text().isEmpty() && start == 0)
            SetValue(-GetValue());
        return;
    }
    if (ch == '.') {
        if (text().isEmpty())
            return;
        // The point goes to the end of the text wherever the caret stands; when it can't be added,
        // the number is only reformatted.
        if (m_nDecimals > 0 && !text().contains(u'.') && CanInsertDigit(ch)) {
            setText(text() + u'.');
            setCursorPosition(text().size());
        } else {
            SetValue(GetValue());
        }
    }
}

void CNumEdit::OnKeyDown(QKeyEvent* event)
{
    QLineEdit::keyPressEvent(event);
}

void CNumEdit::keyPressEvent(QKeyEvent* event)
{
    // Clipboard and undo keys would change the text behind the filter's back.
    if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut) ||
        event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        event->accept();
        return;
    }
    const int key = event->key();
    // Qt's Backspace code lies above Key_Escape, so this test must precede the special-key branch
    // or the filter would miss it.
    if (key == Qt::Key_Backspace) {
        OnChar(kBackspace, 1, 0);
        event->accept();
        return;
    }
    // Special keys (navigation, Delete, Enter, Escape, Tab) are key-downs for the edit and the
    // dialog, never characters for the filter.
    if (key >= Qt::Key_Escape || event->text().isEmpty()) {
        OnKeyDown(event);
        return;
    }
    // A key pressed with Ctrl, Alt or Meta keeps this value, which matches no case in OnChar and
    // so leaves the text alone.
    unsigned ch = kOtherChar;
    if (!(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        ch = event->text().at(0).unicode();
    OnChar(ch, 1, 0);
    event->accept();
}

void CNumEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A pop-up taking the keyboard for a moment is no loss of focus to another window.
    if (event->reason() != Qt::PopupFocusReason)
        OnKillFocus();
}

void CNumEdit::OnKillFocus()
{
    platform::PostMessage(parentWidget(), WM_NUMEDIT_KILLFOCUS, GetDlgCtrlID(), 0);
}

void CNumEdit::contextMenuEvent(QContextMenuEvent* event)
{
    // QLineEdit's handler is not called, so its standard menu with Cut and Paste does not appear;
    // a derived class can show its own from this hook.
    OnContextMenu();
    event->accept();
}
