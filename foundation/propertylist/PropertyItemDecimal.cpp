/*
 * Turns a decimal row's value into display text and a chosen step text into its step.
 */
#include "foundation/propertylist/PropertyItemDecimal.h"

#include "foundation/files/NumberText.h"

void CPropertyItemDecimal::SetValue(float value)
{
    m_fValue = value;
    const QByteArray unit = m_strUnit.toUtf8();
    // Width 6, 2 decimals, 1.5 and unit mm give two spaces, then 1.50mm.
    SetValueText(QString::asprintf("%*.*f%s", m_nWidth, m_nDecimals, static_cast<double>(value), unit.constData()));
}

void CPropertyItemDecimal::SelectStepText(int index)
{
    if (index < 0 || index >= m_strStepTexts.size())
        m_fStep = 1.0f;
    else
        m_fStep = static_cast<float>(TextToDouble(m_strStepTexts[index]));
}
