#pragma once
// One top-blower choice of a printer model: the value the printer takes and its display name.

#include <QString>

class CTopBlowerData
{
public:
    CTopBlowerData() = default;
    CTopBlowerData(int value, const QString& name) : m_nValue(value), m_strName(name) {}
    virtual ~CTopBlowerData() = default;

    QString GetName() const { return m_strName; }

    int m_nValue = -1;
    QString m_strName;
};
