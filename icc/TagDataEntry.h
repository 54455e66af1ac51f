#pragma once
// Base of the typed views of one tag's data block. A view refers to the block without owning
// it; the container that owns the block must outlive the view.

#include "icc/TagData.h"

#include <QString>
#include <memory>

class CTagDataEntry
{
public:
    CTagDataEntry() = default;
    virtual ~CTagDataEntry();
    CTagDataEntry(const CTagDataEntry&) = delete;
    CTagDataEntry& operator=(const CTagDataEntry&) = delete;

    // Writes the view's members back into the attached block.
    virtual bool WriteToTagData();
    // Drops the members and detaches.
    virtual void Clear();
    // Attaches the block and reads it; false when the block is too small for what its own
    // fields announce (the view is then cleared).
    virtual bool Attach(CTagData* data);

    CTagData* GetTagData() const { return m_pTagData; }
    QString GetTypeName() const { return m_strTypeName; }

protected:
    // Clears the view and attaches a block of at least minSize bytes; false (view cleared)
    // for anything smaller.
    bool AttachBlock(CTagData* data, uint32_t minSize);
    // Clears the view after a block turned out not to hold what it announces.
    bool Refuse();
    // Replaces the attached block by a new zero-filled one of the given size whose first
    // bytes are copied from the old block.
    uint8_t* ReplaceBlock(uint32_t size, uint32_t keepBytes);

    CTagData* m_pTagData = nullptr;
    QString m_strTypeName;
};

// The view for the block's type signature, attached; null for other types and for blocks
// that do not hold what they announce.
std::unique_ptr<CTagDataEntry> CreateTagDataEntry(CTagData* data);
