/*
 * Holds the entries of one measurement set in order and owns them. Access by index is
 * range-checked and throws, while Copy appends to what is already there.
 */
#include "calibration/MeasureData.h"

#include "platform/Exceptions.h"

// The set keeps ownership: the pointer is valid only until the entry is replaced or the set is
// cleared.
CMeasureDataEntry* CMeasureData::GetEntry(int i) const
{
    if (i < 0 || i >= GetCount())
        throw platform::CInvalidArgException("measurement entry index out of range");
    return m_entries[static_cast<size_t>(i)].get();
}

void CMeasureData::AddEntry(std::unique_ptr<CMeasureDataEntry> entry)
{
    m_entries.push_back(std::move(entry));
}

void CMeasureData::SetEntry(int i, std::unique_ptr<CMeasureDataEntry> entry)
{
    if (i < 0 || i >= GetCount())
        throw platform::CInvalidArgException("measurement entry index out of range");
    m_entries[static_cast<size_t>(i)] = std::move(entry);
}

void CMeasureData::Copy(const CMeasureData& other)
{
    // By index and with the count taken first, so that copying a set onto itself is sound.
    const size_t n = other.m_entries.size();
    // Copying a set of 3 onto itself gives 6 entries, since n stays 3 while the vector grows.
    m_entries.reserve(m_entries.size() + n);
    for (size_t i = 0; i < n; ++i) {
        auto copy = std::make_unique<CMeasureDataEntry>();
        other.m_entries[i]->CopyTo(*copy);
        m_entries.push_back(std::move(copy));
    }
}

void CMeasureData::RemoveAll()
{
    m_entries.clear();
    m_fieldNames.clear();
}
