/*
 * Builds the record of a printer model and searches the ink sets, output settings and print-mode
 * sets it owns. The searches run through the arrays in order, take the first match and give null
 * when nothing fits. The pointers handed out stay owned by the arrays and die with their entries.
 */
#include "conditions/records/PrintData.h"

// The display name is composed once: name "A" with internal name "B" gives "A-B", with an empty
// one just "A". The two-argument arg fills both places in one pass, so a "%2" inside the name
// stays as it is.
CPrintData::CPrintData(const QString& modelCode, const QString& modelSubCode, const QString& internalCode,
                       const QString& modelJointCode, const QString& name, const QString& internalName,
                       int inkCountMax)
    : m_strModelJointCode(modelJointCode),
      m_strDisplayName(internalName.isEmpty() ? name : QStringLiteral("%1-%2").arg(name, internalName)),
      m_nInkCountMax(inkCountMax), m_strModelCode(modelCode), m_strModelSubCode(modelSubCode),
      m_strInternalCode(internalCode), m_strName(name), m_strInternalName(internalName)
{
}

CInkSetData* CPrintData::GetInkSetAt(int index) const
{
    return index >= 0 && index < GetInkSetCount() ? m_arrInkSets[size_t(index)].get() : nullptr;
}

CInkSetData* CPrintData::FindInkSet(const QString& inksetCode) const
{
    for (const auto& set : m_arrInkSets)
        if (set->m_strCode == inksetCode)
            return set.get();
    return nullptr;
}

CDpiData* CPrintData::GetOutputSettingAt(int index) const
{
    return index >= 0 && index < GetOutputSettingCount() ? m_arrOutputSettings[size_t(index)].get() : nullptr;
}

CDpiData* CPrintData::FindOutputSetting(const QString& name, int printModeSetNumber,
                                        const QString& inksetCode) const
{
    for (const auto& setting : m_arrOutputSettings) {
        if (setting->m_strDisplayName != name)
            continue;
        // From 0 up the ink-set code must match too, because the same set number can occur under
        // several ink sets.
        if (printModeSetNumber < 0 ||
            (setting->m_nPrintModeSetNumber == printModeSetNumber && setting->m_strInkSetCode == inksetCode))
            return setting.get();
    }
    return nullptr;
}

void CPrintData::AddPrintModeSet(int number, const QString& label, const QString& inksetCode)
{
    // Number and ink-set code together identify a set. A repeated pair is dropped, and the label
    // added first stays.
    for (const auto& set : m_arrPrintModeSets)
        if (set->m_nNumber == number && set->m_strInkSetCode == inksetCode)
            return;
    m_arrPrintModeSets.push_back(std::make_unique<CPrintModeSetData>(number, label, m_strModelJointCode, inksetCode));
}

int CPrintData::CollectPrintModeSets(const QString& inksetCode, std::vector<CPrintModeSetData*>& out) const
{
    int count = 0;
    for (const auto& set : m_arrPrintModeSets) {
        if (set->m_strInkSetCode == inksetCode) {
            out.push_back(set.get());
            ++count;
        }
    }
    return count;
}

CPrintModeSetData* CPrintData::FindPrintModeSet(int number, const QString& inksetCode) const
{
    for (const auto& set : m_arrPrintModeSets)
        if (set->m_nNumber == number && (inksetCode.isEmpty() || set->m_strInkSetCode == inksetCode))
            return set.get();
    return nullptr;
}
