#pragma once
// The blocks the RIP settings record names by 32-bit handles in place of addresses: texts,
// lists and tables owned here, views of fields inside the record itself, and the program's
// callbacks. A handle is the entry's index + 1 (0 is no block) and stays valid until Clear,
// which every job starts with; the bridge resolves the handles it finds in the record here.

#include "ktxrip/RipJobSettings.h"

#include <cstddef>
#include <memory>
#include <vector>

class CRipHandleTable
{
public:
    enum Kind
    {
        KIND_NONE = 0,
        KIND_BLOCK,    // owned bytes
        KIND_VIEW,     // bytes owned elsewhere (a field of the record)
        KIND_CALLBACK, // a function of the program
    };
    using Callback = void (*)();

    struct Entry
    {
        Kind kind = KIND_NONE;
        unsigned char* data = nullptr;
        std::size_t size = 0;
        Callback callback = nullptr;
    };

    CRipHandleTable() = default;
    CRipHandleTable(const CRipHandleTable&) = delete;
    CRipHandleTable& operator=(const CRipHandleTable&) = delete;

    // A zeroed block of size bytes.
    ktxrip::RipHandle AddBlock(std::size_t size);
    ktxrip::RipHandle AddView(unsigned char* data, std::size_t size);
    ktxrip::RipHandle AddCallback(Callback callback);
    // Replaces a block's bytes by a zeroed block of size bytes; false for no block handle.
    bool ResizeBlock(ktxrip::RipHandle handle, std::size_t size);
    // Forgets a block or a view (freeing owned bytes): the handle then resolves to nothing. Views
    // of buffers that are about to be freed are removed first, so that no handle outlives them.
    void Remove(ktxrip::RipHandle handle);

    // The entry of a handle; a KIND_NONE entry for 0 or an unknown handle.
    Entry Resolve(ktxrip::RipHandle handle) const;
    int GetCount() const { return int(m_entries.size()); }
    void Clear();

private:
    ktxrip::RipHandle Add(Entry entry, std::unique_ptr<unsigned char[]> owned);

    std::vector<Entry> m_entries;
    std::vector<std::unique_ptr<unsigned char[]>> m_owned; // by entry, null for views and callbacks
};
