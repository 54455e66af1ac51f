#pragma once
// A section title row: the label spans the whole row and no value is drawn.

#include "foundation/propertylist/PropertyItem.h"

class CPropertyItemTitle : public CPropertyItem
{
public:
    CPropertyItemTitle() { m_nKind = kTitle; }
    explicit CPropertyItemTitle(int key) : CPropertyItem(key) { m_nKind = kTitle; }
};
