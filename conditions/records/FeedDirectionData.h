#pragma once
// One feed-direction choice of a medium.

#include <QString>

class CFeedDirectionData
{
public:
    CFeedDirectionData() = default;
    virtual ~CFeedDirectionData() = default;

    QString GetName() const { return m_strName; }

    int m_nValue = -1;
    QString m_strName;
};
