#pragma once
// A text row: the in-place text box edits the edit text; the value text stays as the owner
// sets it.

#include "foundation/propertylist/PropertyItem.h"

class CPropertyItemEditString : public CPropertyItem
{
public:
    CPropertyItemEditString() { m_nKind = kEditString; }
    explicit CPropertyItemEditString(int key) : CPropertyItem(key) { m_nKind = kEditString; }

    void SetText(const QString& text) { m_strText = text; }
    const QString& GetText() const { return m_strText; }

private:
    QString m_strText;
};
