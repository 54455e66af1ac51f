/*
 * Counts the condition flags of a selection and reads or changes the density of its metallic
 * silver patterns, with one shared test deciding which patterns those are.
 */
#include "conditions/specialcolor/SpecialColorInfoConditionData.h"

#include <algorithm>

int CSpecialColorInfoConditionData::GetConditionFlagCount() const
{
    int count = 0;
    for (int bit : {FLAG_PRINT_METHOD, FLAG_SET, FLAG_CODES})
        if (m_nConditionFlags & bit)
            ++count;
    return count;
}

int CSpecialColorInfoConditionData::UsedCodeCount() const
{
    // m_nCodeCount is a public field, so a stray 12 is cut to 10 and -1 to 0; the search over
    // anCodes then stays inside the array.
    return std::clamp(m_nCodeCount, 0, kMaxCodes);
}

bool CSpecialColorInfoConditionData::IsSilverPattern(const tagPattern& pattern) const
{
    if (pattern.nSetCode != kMetallicSetCode)
        return false;
    const auto* end = pattern.anCodes + UsedCodeCount();
    return std::find(pattern.anCodes, end, kSilverInkCode) != end;
}

int CSpecialColorInfoConditionData::GetMetallicPatternValue() const
{
    for (const tagPattern& pattern : m_listPatterns)
        if (pattern.nRecommend && IsSilverPattern(pattern))
            return pattern.nDensity;
    return -1;
}

void CSpecialColorInfoConditionData::SetMetallicPatternValue(int value)
{
    // Patterns not marked as recommended are changed too, while the getter reads only the first
    // recommended one.
    for (tagPattern& pattern : m_listPatterns)
        if (IsSilverPattern(pattern))
            pattern.nDensity = value;
}
