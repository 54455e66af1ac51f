/*
 * Keeps a choice's initial-size marks in a fixed table, filled in call order and searched
 * linearly.
 */
#include "conditions/records/DotSize_SDData.h"

void CDotSize_SDData::AddInitial(int mark)
{
    if (m_nInitialCount < kTableSize)
        m_anInitial[m_nInitialCount++] = mark;
}

bool CDotSize_SDData::HasInitial(int mark) const
{
    for (int value : m_anInitial)
        if (value == mark)
            return true;
    return false;
}
