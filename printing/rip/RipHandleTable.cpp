/*
 * Keeps entries and the memory they own in two vectors of equal length, so one index serves both.
 * Every kind of entry goes through Add, which derives the handle from the new length. Removing
 * empties a slot without erasing it, because erasing would shift the handles behind it.
 */
#include "printing/rip/RipHandleTable.h"

ktxrip::RipHandle CRipHandleTable::Add(Entry entry, std::unique_ptr<unsigned char[]> owned)
{
    m_entries.push_back(entry);
    m_owned.push_back(std::move(owned));
    return ktxrip::RipHandle(m_entries.size());
}

ktxrip::RipHandle CRipHandleTable::AddBlock(std::size_t size)
{
    // An empty block still gets one byte, so its data pointer is not null while its size stays 0.
    auto owned = std::make_unique<unsigned char[]>(size ? size : 1);
    Entry entry{KIND_BLOCK, owned.get(), size, nullptr};
    return Add(entry, std::move(owned));
}

ktxrip::RipHandle CRipHandleTable::AddView(unsigned char* data, std::size_t size)
{
    return Add(Entry{KIND_VIEW, data, size, nullptr}, nullptr);
}

ktxrip::RipHandle CRipHandleTable::AddCallback(Callback callback)
{
    return Add(Entry{KIND_CALLBACK, nullptr, 0, callback}, nullptr);
}

bool CRipHandleTable::ResizeBlock(ktxrip::RipHandle handle, std::size_t size)
{
    if (handle == ktxrip::kNoHandle || handle > m_entries.size() || m_entries[handle - 1].kind != KIND_BLOCK)
        return false;
    // The old contents are not carried over, and pointers resolved earlier become invalid.
    auto owned = std::make_unique<unsigned char[]>(size ? size : 1);
    m_entries[handle - 1].data = owned.get();
    m_entries[handle - 1].size = size;
    m_owned[handle - 1] = std::move(owned);
    return true;
}

void CRipHandleTable::Remove(ktxrip::RipHandle handle)
{
    if (handle == ktxrip::kNoHandle || handle > m_entries.size())
        return;
    m_entries[handle - 1] = Entry{};
    m_owned[handle - 1].reset();
}

CRipHandleTable::Entry CRipHandleTable::Resolve(ktxrip::RipHandle handle) const
{
    if (handle == ktxrip::kNoHandle || handle > m_entries.size())
        return Entry{};
    return m_entries[handle - 1];
}

void CRipHandleTable::Clear()
{
    m_entries.clear();
    m_owned.clear();
}
