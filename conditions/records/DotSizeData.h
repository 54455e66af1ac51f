#pragma once
// One dot-size choice of an output setting.

#include <QString>

class CDotSizeData
{
public:
    CDotSizeData() = default;
    virtual ~CDotSizeData() = default;

    QString GetName() const { return m_strName; }

    int m_nValue = -1;
    QString m_strName;
};
