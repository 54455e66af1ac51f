/*
 * Sizes, fills and searches the ink table and the special-colour sets of one ink set.
 * SetInkColorCount allocates the table, SetInkColor fills it slot by slot, and UpdateFlags runs
 * after that, since it reads the marks that each ink's type has set.
 */
#include "conditions/records/InkSetData.h"

void CInkSetData::SetInkColorCount(int count)
{
    m_nInkCount = count > 0 ? count : 0;
    // Replacing the array destroys the old inks, so pointers obtained from GetInkColor before this
    // call dangle.
    m_pInks = m_nInkCount > 0 ? std::make_unique<CInkColorData[]>(size_t(m_nInkCount)) : nullptr;
}

CInkColorData* CInkSetData::GetInkColor(int index) const
{
    return index >= 0 && index < m_nInkCount ? &m_pInks[index] : nullptr;
}

void CInkSetData::SetInkColor(int index, int inkType, int exchangeColor, const QString& name, int slotNo)
{
    CInkColorData* ink = GetInkColor(index);
    if (!ink)
        return;
    ink->SetInkType(inkType);
    ink->m_nExchangeColor = exchangeColor;
    ink->m_strName = name;
    ink->m_nSlotNo = slotNo;
}

void CInkSetData::UpdateFlags()
{
    // The count restarts on each call, while the light and extra flags are only raised here, never
    // cleared.
    m_nType78Count = 0;
    for (int i = 0; i < m_nInkCount; ++i) {
        const CInkColorData& ink = m_pInks[i];
        if (ink.m_bLight)
            m_bLightInk = true;
        if (ink.m_bExtra)
            m_bExtraInk = true;
        if (ink.m_nType78Mark)
            ++m_nType78Count;
    }
}

bool CInkSetData::HasMetallicColorSet() const
{
    return FindSpecialColorSet(CSpecialColorsetData::kMetallicSetCode) != nullptr;
}

CSpecialColorsetData* CInkSetData::FindSpecialColorSet(int setCode) const
{
    for (const auto& set : m_listSpecialColorSets)
        if (set->m_nCode == setCode)
            return set.get();
    return nullptr;
}

void CInkSetData::AddSpecialColorSet(std::unique_ptr<CSpecialColorsetData> set)
{
    m_listSpecialColorSets.push_front(std::move(set));
}
