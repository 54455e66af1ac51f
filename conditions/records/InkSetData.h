#pragma once
// One ink set of a printer model: its inks in slot order, its special-colour sets and the
// colour-shift groups of its inks and sets.

#include "conditions/records/InkColorData.h"
#include "conditions/records/SpecialColorsetData.h"

#include <QHash>
#include <QString>
#include <list>
#include <memory>

class CInkSetData
{
public:
    CInkSetData(const QString& code, const QString& name) : m_strCode(code), m_strName(name) {}
    virtual ~CInkSetData() = default;

    // Replaces the ink table by count inks in their initial state (none for count <= 0).
    void SetInkColorCount(int count);
    // Null past the count.
    CInkColorData* GetInkColor(int index) const;
    // Ignored past the count.
    void SetInkColor(int index, int inkType, int exchangeColor, const QString& name, int slotNo);
    void UpdateFlags();
    bool HasMetallicColorSet() const;
    CSpecialColorsetData* FindSpecialColorSet(int setCode) const;
    bool HasFilter(const QString& id) const { return m_strFilter.contains(id); }
    // The list runs in reverse order of adding.
    void AddSpecialColorSet(std::unique_ptr<CSpecialColorsetData> set);

    QString GetCode() const { return m_strCode; }
    QString GetName() const { return m_strName; }
    QString GetFilter() const { return m_strFilter; }
    QString GetLabel() const { return m_strLabel; }

    QString m_strCode;
    QString m_strName;
    int m_nInkCount = 0;
    std::unique_ptr<CInkColorData[]> m_pInks;
    bool m_bLightInk = false;
    bool m_bExtraInk = false;
    int m_nType78Count = 0;
    QString m_strFilter = QStringLiteral("EX000");
    std::list<std::unique_ptr<CSpecialColorsetData>> m_listSpecialColorSets;
    QHash<int, int> m_mapInkShiftGroup;
    QHash<int, int> m_mapGroupOfSet;
    QString m_strLabel;
};
