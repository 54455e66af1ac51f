/*
 * Builds each colour directly in the set's list and settles the set-wide concentration along the
 * way.
 */
#include "conditions/records/SpecialColorsetData.h"

void CSpecialColorsetData::AddColor(int inkType, const QString& name, int slotNo, int highConcentration)
{
    CInkColorData& color = m_listColors.emplace_back();
    color.SetInkType(inkType);
    color.m_strName = name;
    color.m_nSlotNo = slotNo;
    // Values 0, 5 and 7 in turn leave 5.
    if (m_nHighConcentration == 0)
        m_nHighConcentration = highConcentration;
}
