/*
 * Filters text before a QLineEdit takes it. Typed characters go through OnChar, which builds and
 * sets the whole text itself; pastes, drops and input-method commits are only judged by CanPaste,
 * and the base class then inserts them. Both routes share BuildNewText for the length limit and
 * RefusedText for the characters, so a new rule belongs in one of those two.
 */
#include "foundation/controls/StringEdit.h"

#include "foundation/settings/AppParamSingleton.h"
#include "platform/Ansi.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

#include <algorithm>

#include "foundation/controls/Clipboard.h"

namespace {

bool IsHalfWidthKatakana(QChar c)
{
    return c.unicode() >= 0xFF71 && c.unicode() <= 0xFF9D;
}

bool IsFileNameChar(QChar c)
{
    return QStringView(CStringEdit::FILE_NAME_CHARS).contains(c);
}

// Developer mode counts the limit in characters.
bool IsDeveloperMode()
{
    const CAppParamSingleton* settings = CAppParamSingleton::GetInstance();
    // Without a settings object the limit counts ANSI bytes.
    return settings && settings->GetFlag(CAppParamSingleton::FLG_DEVELOPER_MODE) == 1;
}

} // namespace

CStringEdit::CStringEdit(QWidget* parent) : QLineEdit(parent)
{
    setContextMenuPolicy(Qt::DefaultContextMenu);
}

int CStringEdit::Measure(const QString& text) const
{
    if (IsDeveloperMode())
        return int(text.size());
    // One character may take several bytes, so the same text can fit in developer mode and be too
    // long outside it.
    return int(platform::ToAnsi(text).size());
}

bool CStringEdit::BuildNewText(const QString& inserted, QString& newText, int& caret) const
{
    const QString current = text();
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int end = hasSelectedText() ? selectionEnd() : start;
    // With cd selected in abcdef, start is 2 and end is 4; inserting X gives abXef with the caret
    // at 3. The limit applies to this whole result, not to the insertion alone.
    const QString candidate = current.left(start) + inserted + current.mid(end);
    if (m_nLimitLength > 0 && Measure(candidate) > m_nLimitLength)
        return false;
    // The outputs are written only on success; after a refusal the caller's variables are
    // unchanged.
    newText = candidate;
    caret = start + int(inserted.size());
    return true;
}

bool CStringEdit::HasInvalidChar(const QString& text)
{
    // A character that the code page lacks does not survive the trip to ANSI and back, so the two
    // texts differ.
    return platform::FromAnsi(platform::ToAnsi(text)) != text;
}

bool CStringEdit::RefusedText(const QString& text) const
{
    if (m_bCheckInvalidChar && HasInvalidChar(text))
        return true;
    return std::any_of(text.begin(), text.end(), [this](QChar c) {
        return (m_bCheckFileName && IsFileNameChar(c)) || (m_bCheckHalfKana && IsHalfWidthKatakana(c));
    });
}

bool CStringEdit::OnChar(const QString& typed)
{
    // In this order; the first refusal drops the character.
    QString newText;
    int caret = 0;
    if (!BuildNewText(typed, newText, caret))
        return false;
    if (RefusedText(typed))
        return false;
    setText(newText);
    // setText leaves the caret at the end, so it is put back behind the inserted character.
    setCursorPosition(caret);
    return true;
}

bool CStringEdit::CanPaste(const QString& pasted) const
{
    if (pasted.isEmpty())
        return false;
    if (RefusedText(pasted))
        return false;
    QString newText;
    int caret = 0;
    // Only the verdict counts here; the text built is thrown away.
    return BuildNewText(pasted, newText, caret);
}

void CStringEdit::keyPressEvent(QKeyEvent* event)
{
    // Every way of pasting by key (Ctrl+V, Shift+Insert) is filtered.
    if (event->matches(QKeySequence::Paste)) {
        if (CanPaste(CClipboard().GetText(this)))
            QLineEdit::keyPressEvent(event);
        // Returns after a refusal too, or the base class would paste the text.
        return;
    }
    const QString typed = event->text();
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    // Keys without printable text, such as Backspace and the arrows, and Ctrl or Meta combinations
    // fall through to the base class.
    if (!command && !typed.isEmpty() && typed.front().isPrint()) {
        OnChar(typed);
        // Accepted even when refused, so that the key does not travel on to the parent.
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CStringEdit::contextMenuEvent(QContextMenuEvent* event)
{
    // No context menu, so no menu paste either.
    event->accept();
}

void CStringEdit::dropEvent(QDropEvent* event)
{
    // A drop without text yields an empty string, which CanPaste refuses.
    if (event->mimeData() && CanPaste(event->mimeData()->text()))
        QLineEdit::dropEvent(event);
    else
        event->ignore();
}

void CStringEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // The middle button pastes the selection where the window system has one.
    if (event->button() == Qt::MiddleButton) {
        const QClipboard* clipboard = QGuiApplication::clipboard();
        if (clipboard->supportsSelection() && !CanPaste(clipboard->text(QClipboard::Selection))) {
            event->accept();
            return;
        }
    }
    QLineEdit::mouseReleaseEvent(event);
}

void CStringEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const QString commit = event->commitString();
    // An empty commit only updates the composition and passes unchecked; the composed text is
    // judged once it is committed.
    if (!commit.isEmpty() && !CanPaste(commit)) {
        // Keep the composition state but drop the refused text.
        QInputMethodEvent stripped(event->preeditString(), event->attributes());
        QLineEdit::inputMethodEvent(&stripped);
        return;
    }
    QLineEdit::inputMethodEvent(event);
}
