#include "printing/condition/PrintCondition.h"

#include <algorithm>

void CPrintCondition::CopyFrom(const CPrintCondition* other)
{
    if (!other || other == this)
        return;
    m_nPass = other->m_nPass;
    m_nDirection = other->m_nDirection;
    m_nHighSpeed = other->m_nHighSpeed;
    m_nHalftone = other->m_nHalftone;
    m_nOverprint = other->m_nOverprint;
    m_bMirror = other->m_bMirror;
    m_nRotation = other->m_nRotation;
    m_byReserved = other->m_byReserved;
    m_dOffsetScan = other->m_dOffsetScan;
    m_dOffsetFeed = other->m_dOffsetFeed;
    m_nLayerOrder = other->m_nLayerOrder;
    m_nWhiteDensity = other->m_nWhiteDensity;
    m_nSpecialInkCount = other->m_nSpecialInkCount;
    std::copy(std::begin(other->m_aSpecialInks), std::end(other->m_aSpecialInks), m_aSpecialInks);
    m_nSlotSetting = other->m_nSlotSetting;
    m_nPriority = other->m_nPriority;
    m_nHighDensity = other->m_nHighDensity;
    m_nSpecialInkKind = other->m_nSpecialInkKind;
    m_nSilverDensity = other->m_nSilverDensity;
    m_nSilverInkCount = other->m_nSilverInkCount;
    std::copy(std::begin(other->m_aSilverInks), std::end(other->m_aSilverInks), m_aSilverInks);
    m_nQuality = other->m_nQuality;
    m_nPrintArea = other->m_nPrintArea;
    m_strRGBProfile = other->m_strRGBProfile;
    m_strCMYKProfile = other->m_strCMYKProfile;
    m_nRenderingIntent = other->m_nRenderingIntent;
    m_bColorMatching = other->m_bColorMatching;
    m_nBitDepth = other->m_nBitDepth;
    m_nLabelSize = other->m_nLabelSize;
    m_nDataType = other->m_nDataType;
    m_port = other->m_port;
    m_strSpecialColorFile = other->m_strSpecialColorFile;
}

namespace {
void SetList(int count, const int* values, int& storedCount, int* list)
{
    if (count <= 0 || !values)
        return;
    storedCount = std::min(count, CPrintCondition::kMaxSpecialInks);
    std::copy(values, values + storedCount, list);
}

int GetList(int storedCount, const int* list, int* out)
{
    const int n = std::clamp(storedCount, 0, CPrintCondition::kMaxSpecialInks);
    if (out)
        std::copy(list, list + n, out);
    return storedCount;
}
} // namespace

void CPrintCondition::SetSpecialInks(int count, const int* values)
{
    SetList(count, values, m_nSpecialInkCount, m_aSpecialInks);
}

int CPrintCondition::GetSpecialInks(int* out) const
{
    return GetList(m_nSpecialInkCount, m_aSpecialInks, out);
}

void CPrintCondition::SetSilverInks(int count, const int* values)
{
    SetList(count, values, m_nSilverInkCount, m_aSilverInks);
}

int CPrintCondition::GetSilverInks(int* out) const
{
    return GetList(m_nSilverInkCount, m_aSilverInks, out);
}
