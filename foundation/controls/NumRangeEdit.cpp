#include "foundation/controls/NumRangeEdit.h"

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
        SetSel(0, 0);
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

    const QString current = text();
    if (current.isEmpty()) {
        if (m_fMin < 0.0f && ch == '-') {
            setText(QStringLiteral("-"));
            setCursorPosition(1);
        }
        return;
    }
    if (!current.contains(u'-') && current != QStringLiteral(".")) {
        if (GetValue() > m_fMax)
            SetWindowText(QString::asprintf("%.0f", static_cast<double>(m_fMax)));
    } else if (current.contains(u'-') && current != QStringLiteral("-")) {
        if (GetValue() < m_fMin)
            SetWindowText(QString::asprintf("%.0f", static_cast<double>(m_fMin)));
    }
}

void CNumRangeEdit::OnKillFocus()
{
    CNumEdit::OnKillFocus();
    if (text().isEmpty() && m_bAllowEmpty)
        return;

    float value = std::clamp(GetValue(), m_fMin, std::max(m_fMin, m_fMax));
    if (m_bSnap && m_fStep != 0.0f)
        value = std::trunc(value / m_fStep) * m_fStep;

    if (m_bLeadingZeros) {
        int digits = 1;
        for (double whole = std::floor(std::fabs(static_cast<double>(m_fMax))); whole >= 10.0; whole /= 10.0)
            ++digits;
        const QByteArray format = QString::asprintf("%%0%d.0f", digits).toLatin1();
        SetWindowText(QString::asprintf(format.constData(), static_cast<double>(value)));
        return;
    }
    const QByteArray format = QString::asprintf("%%.%df", std::max(m_nDecimals, 0)).toLatin1();
    SetWindowText(QString::asprintf(format.constData(), static_cast<double>(value)));
    SetValue(value);
}
