#pragma once
// A read-only text row: no editor opens on it.

#include "foundation/propertylist/PropertyItem.h"

class CPropertyItemStaticString : public CPropertyItem
{
public:
    CPropertyItemStaticString() { m_nKind = kStaticString; }
    explicit CPropertyItemStaticString(int key) : CPropertyItem(key) { m_nKind = kStaticString; }

    QString m_strText;
};
