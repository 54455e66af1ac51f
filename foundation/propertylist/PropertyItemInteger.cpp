/*
 * Stores an integer and rebuilds its padded text: width 5 and 42 give three leading spaces.
 */
#include "foundation/propertylist/PropertyItemInteger.h"

void CPropertyItemInteger::SetValue(int value)
{
    m_nValue = value;
    const QByteArray unit = m_strUnit.toUtf8();
    SetValueText(QString::asprintf("%*d%s", m_nWidth, value, unit.constData()));
}
