#pragma once
// One printer model of the media database with the ink sets, output settings and print-mode
// sets it offers. Keyed by its model joint code (ModelCode, ModelSubCode, InternalCode).

#include "conditions/records/DpiData.h"
#include "conditions/records/InkSetData.h"
#include "conditions/records/PrintModeSetData.h"

#include <QString>
#include <memory>
#include <vector>

class CPrintData
{
public:
    CPrintData(const QString& modelCode, const QString& modelSubCode, const QString& internalCode,
               const QString& modelJointCode, const QString& name, const QString& internalName, int inkCountMax);
    virtual ~CPrintData() = default;

    // Null past the count.
    CInkSetData* GetInkSetAt(int index) const;
    int GetInkSetCount() const { return int(m_arrInkSets.size()); }
    CInkSetData* FindInkSet(const QString& inksetCode) const;
    int GetOutputSettingCount() const { return int(m_arrOutputSettings.size()); }
    CDpiData* GetOutputSettingAt(int index) const;
    // A number below 0 matches by name only.
    CDpiData* FindOutputSetting(const QString& name, int printModeSetNumber, const QString& inksetCode) const;
    void AddPrintModeSet(int number, const QString& label, const QString& inksetCode);
    // Appends the sets of that ink set to out; returns how many.
    int CollectPrintModeSets(const QString& inksetCode, std::vector<CPrintModeSetData*>& out) const;
    // An empty ink-set code takes the first set of that number.
    CPrintModeSetData* FindPrintModeSet(int number, const QString& inksetCode) const;
    bool HasFilter(const QString& id) const { return m_strFilter.contains(id); }

    QString GetModelJointCode() const { return m_strModelJointCode; }
    QString GetDisplayName() const { return m_strDisplayName; }
    QString GetLabel() const { return m_strLabel; }
    QString GetFilter() const { return m_strFilter; }
    QString GetModelCode() const { return m_strModelCode; }
    QString GetModelSubCode() const { return m_strModelSubCode; }
    QString GetInternalCode() const { return m_strInternalCode; }
    QString GetName() const { return m_strName; }
    QString GetInternalName() const { return m_strInternalName; }

    QString m_strModelJointCode;
    QString m_strDisplayName;
    QString m_strLabel;
    std::vector<std::unique_ptr<CInkSetData>> m_arrInkSets;
    std::vector<std::unique_ptr<CDpiData>> m_arrOutputSettings;
    std::vector<std::unique_ptr<CPrintModeSetData>> m_arrPrintModeSets;
    QString m_strFilter = QStringLiteral("EX000");
    int m_nInkCountMax = 0;
    QString m_strModelCode;
    QString m_strModelSubCode;
    QString m_strInternalCode;
    QString m_strName;
    QString m_strInternalName;
};
