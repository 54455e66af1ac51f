#pragma once
// A decimal row, edited with a CNumSpinEdit. The value text is the value right-aligned in the
// width with the decimals, followed by the unit.

#include "foundation/propertylist/PropertyItem.h"

#include <QStringList>

class CPropertyItemDecimal : public CPropertyItem
{
public:
    CPropertyItemDecimal() { m_nKind = kDecimal; }
    explicit CPropertyItemDecimal(int key) : CPropertyItem(key) { m_nKind = kDecimal; }

    void SetValue(float value);
    float GetValue() const { return m_fValue; }
    void SetUnit(const QString& unit) { m_strUnit = unit; }
    // The step becomes the number in the index-th step text, or 1.0 out of range.
    void SelectStepText(int index);
    void GetStepTexts(QStringList& texts) const { texts = m_strStepTexts; }

    // Set by the owner directly.
    float m_fMax = 0.0f;
    float m_fMin = 0.0f;
    float m_fStep = 0.0f;
    int m_nDecimals = 0;
    int m_nWidth = 0;
    QStringList m_strStepTexts;

private:
    float m_fValue = 0.0f;
    QString m_strUnit;
};
