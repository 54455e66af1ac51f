/*
 * Sizes the lists of a model record from declared counts: each setter stores the count as given,
 * then refills its lists with default entries, so values set earlier are lost and the count has to
 * be set before the entries are.
 */
#include "foundation/settings/ModelDataParam.h"

#include <algorithm>

namespace {
template <class List>
void Resize(List& list, int& storedCount, int count)
{
    storedCount = count;
    // Clearing first makes resize build each entry anew instead of keeping old ones. A count of -1
    // is stored as -1 but leaves the list empty, since resize would take a negative number as a
    // huge size.
    list.clear();
    if (count > 0)
        list.resize(count);
}
} // namespace

void CModelDataParam::SetHeaterCount(int count)
{
    m_nHeaterCount = count;
    // The clamp to 0 comes before the cast, because size_t(-1) would ask for an enormous list.
    m_arrHeater.assign(size_t(std::max(count, 0)), Heater{});
}

void CModelDataParam::SetMakerCount(int count)
{
    Resize(m_arrMakerName, m_nMakerCount, count);
    // Sized to the same length as the names, so one index serves both lists.
    m_arrPrinterFWType.assign(size_t(std::max(count, 0)), 0);
}

void CModelDataParam::SetWhiteInksetCount(int count)
{
    Resize(m_arrWhiteInksetID, m_nWhiteInksetCount, count);
    m_arrWhiteInkSetting.assign(size_t(std::max(count, 0)), 0);
}

void CModelDataParam::SetMRIFileCount(int count) { Resize(m_arrMRIFileName, m_nMRIFileCount, count); }
void CModelDataParam::SetMRLFileCount(int count) { Resize(m_arrMRLFileName, m_nMRLFileCount, count); }
void CModelDataParam::SetHeadCount(int count) { Resize(m_arrHead, m_nHeadCount, count); }
void CModelDataParam::SetQSScanResCount(int count) { Resize(m_arrQSScanRes, m_nQSScanResCount, count); }
void CModelDataParam::SetColorReverseInksetCount(int count)
{
    Resize(m_arrColorReverseInksetID, m_nColorReverseInksetCount, count);
}
void CModelDataParam::SetLampParameterCount(int count) { Resize(m_arrLamp, m_nLampParameterCount, count); }
void CModelDataParam::SetSlotExchangeInksetCount(int count)
{
    Resize(m_arrSlotExchangeInksetID, m_nSlotExchangeInksetCount, count);
}
void CModelDataParam::SetLargeParameterCount(int count)
{
    Resize(m_arrLargeParameterID, m_nLargeParameterCount, count);
}
void CModelDataParam::SetSpecialColorInfoCount(int count)
{
    Resize(m_arrSpecialColorInfoID, m_nSpecialColorInfoCount, count);
}
void CModelDataParam::SetTopBlowerSelectionCount(int count)
{
    Resize(m_arrTopBlowerValue, m_nTopBlowerSelectionCount, count);
    m_arrTopBlowerValueNameID.assign(size_t(std::max(count, 0)), 0);
}
