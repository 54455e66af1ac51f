#pragma once
// One wave-form choice of a medium.

#include <QString>

class CWaveFormData
{
public:
    CWaveFormData() = default;
    virtual ~CWaveFormData() = default;

    QString GetName() const { return m_strName; }

    int m_nValue = -1;
    QString m_strName;
};
