#include "foundation/controls/NumRangeEdit.h"

#include <QKeyEvent>

#include <cmath>

CNumRangeEdit::CNumRangeEdit(QWidget* parent) : CNumEdit(parent) {}

void CNumRangeEdit::SetRange(float minimum, float maximum)
{
    m_fMin = minimum;
    m_fMax = maximum;
}

void CNumRangeEdit::SetStep(float step)
{
    m_fStep = step;
    m_bSnap = true;
}

int CNumRangeEdit::ClampValue(float& value) const
{
    if (value > m_fMax) {
        value = m_bWrap ? m_fMin : m_fMax;
        return 1;
    }
    if (value < m_fMin) {
        value = m_bWrap ? m_fMax : m_fMin;
        return 2;
    }
    return 0;
}

void CNumRangeEdit::SetValue(float value)
{
    int start = 0;
    int end = 0;
    GetSel(start, end);
    const int changed = ClampValue(value);
    setText(FormatValue(value));
    if (changed != 0)
        setCursorPosition(int(text().size())); // typing goes on after the bound, not before it
    else
        SetSel(start + 1, end + 1);
}

bool CNumRangeEdit::CanInsertDigit(unsigned ch)
{
    return CNumEdit::CanInsertDigit(ch);
}

void CNumRangeEdit::OnChar(unsigned ch, unsigned repeatCount, unsigned flags)
{
    if (m_fMin >= 0.0f && ch == '-')
        return;
    CNumEdit::OnChar(ch, repeatCount, flags);
    // A value past a bound stays as typed until the operator leaves the field: replacing it
    // mid-typing would put the caret elsewhere and mix the next digits into the bound.
    if (text().isEmpty() && m_fMin < 0.0f && ch == '-') {
        setText(QStringLiteral("-"));
        setCursorPosition(1);
    }
}

void CNumRangeEdit::OnKillFocus()
{
    CNumEdit::OnKillFocus();
    CommitText();
}

void CNumRangeEdit::OnKeyDown(QKeyEvent* event)
{
    // Enter may end the dialog before the focus moves: the value it reads is the committed one.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        CommitText();
    CNumEdit::OnKeyDown(event);
}

bool CNumRangeEdit::event(QEvent* event)
{
    // A mnemonic (Alt+N for Next) acts without taking the focus: the field is done first.
    if (event->type() == QEvent::ShortcutOverride &&
        (static_cast<QKeyEvent*>(event)->modifiers() & Qt::AltModifier))
        CommitText();
    return CNumEdit::event(event);
}

void CNumRangeEdit::CommitText()
{
    if (text().isEmpty() && m_bAllowEmpty)
        return;

    float value = std::clamp(GetValue(), m_fMin, std::max(m_fMin, m_fMax));
    if (m_bSnap && m_fStep != 0.0f)
        value = std::trunc(value / m_fStep) * m_fStep;

    QString committed;
    if (m_bLeadingZeros) {
        int digits = 1;
        for (double whole = std::floor(std::fabs(static_cast<double>(m_fMax))); whole >= 10.0; whole /= 10.0)
            ++digits;
        const QByteArray format = QString::asprintf("%%0%d.0f", digits).toLatin1();
        committed = QString::asprintf(format.constData(), static_cast<double>(value));
    } else {
        committed = FormatValue(value);
    }
    if (committed != text())
        setText(committed);
    setCursorPosition(int(text().size()));
}
