#pragma once
// A special-colour set of an ink set (set code 19 is the metallic set) with its colours.

#include "conditions/records/InkColorData.h"

#include <QString>
#include <list>

class CSpecialColorsetData
{
public:
    static constexpr int kMetallicSetCode = 19;

    CSpecialColorsetData(int code, const QString& name) : m_nCode(code), m_strName(name) {}
    virtual ~CSpecialColorsetData() = default;

    // Appends a colour; the set's high-concentration value is the first non-zero one of its
    // colours.
    void AddColor(int inkType, const QString& name, int slotNo, int highConcentration);

    QString GetName() const { return m_strName; }
    bool IsMetallic() const { return m_nCode == kMetallicSetCode; }

    int m_nCode = 0;
    QString m_strName;
    std::list<CInkColorData> m_listColors;
    int m_nHighConcentration = 0;
};
