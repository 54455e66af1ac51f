/*
 * Keeps one patch's values behind range-checked access, grown one value at a time, and copies a
 * patch by emptying the target and then assigning member by member.
 */
#include "calibration/MeasureDataEntry.h"

#include "platform/Exceptions.h"

double CMeasureDataEntry::GetValue(int i) const
{
    if (i < 0 || i >= GetValueCount())
        throw platform::CInvalidArgException("measurement value index out of range");
    return m_values[static_cast<size_t>(i)];
}

void CMeasureDataEntry::SetValue(int i, double x)
{
    if (i < 0 || i >= GetValueCount())
        throw platform::CInvalidArgException("measurement value index out of range");
    m_values[static_cast<size_t>(i)] = x;
}

int CMeasureDataEntry::AddValue(double x)
{
    m_values.push_back(x);
    return GetValueCount() - 1;
}

void CMeasureDataEntry::Clear()
{
    m_values.clear();
    m_texts.clear();
    m_displayColor.reset();
}

void CMeasureDataEntry::CopyTo(CMeasureDataEntry& other) const
{
    // Clearing comes before copying, so with the same object on both sides the values would be
    // gone before they were read.
    if (&other == this)
        return;
    other.Clear();
    other.m_values = m_values;
    other.m_texts = m_texts;
    other.m_displayColor = m_displayColor;
}
