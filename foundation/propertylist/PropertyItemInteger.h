#pragma once
// An integer row, edited in a digits-only box with an up-down control. The value text is the
// value right-aligned in the width, followed by the unit.

#include "foundation/propertylist/PropertyItem.h"

class CPropertyItemInteger : public CPropertyItem
{
public:
    CPropertyItemInteger() { m_nKind = kInteger; }
    explicit CPropertyItemInteger(int key) : CPropertyItem(key) { m_nKind = kInteger; }

    void SetValue(int value);
    int GetValue() const { return m_nValue; }

    // Set by the owner directly.
    int m_nMax = 0;
    int m_nMin = 0;
    int m_nStep = 1; // positions one arrow moves
    QString m_strUnit;
    int m_nWidth = 0;

private:
    int m_nValue = 0;
};
