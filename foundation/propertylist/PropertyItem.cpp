/*
 * Sets label and indent together; leaving out the level resets it to 0.
 */
#include "foundation/propertylist/PropertyItem.h"

void CPropertyItem::SetLabel(const QString& label, int indentLevel)
{
    m_strLabel = label;
    m_nIndent = indentLevel;
}
