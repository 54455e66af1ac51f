/*
 * Chooses and attaches a typed view for a tag block, and gives the views their shared attach,
 * refuse and replace steps. CreateTagDataEntry picks the class by the first four bytes, then lets
 * its Attach judge the rest.
 */
#include "icc/TagDataEntry.h"

#include "icc/CurveEntry.h"
#include "icc/DateTimeDescriptionEntry.h"
#include "icc/DescriptionEntry.h"
#include "icc/IccNumber.h"
#include "icc/LUT16Entry.h"
#include "icc/LUT8Entry.h"
#include "icc/SignatureEntry.h"
#include "icc/TextEntry.h"
#include "icc/XYZEntry.h"

#include <algorithm>
#include <cstring>
#include <lcms2.h>

CTagDataEntry::~CTagDataEntry()
{
    // Detaches only; the block itself is not freed here.
    CTagDataEntry::Clear();
}

bool CTagDataEntry::WriteToTagData()
{
    return false;
}

void CTagDataEntry::Clear()
{
    m_pTagData = nullptr;
    m_strTypeName.clear();
}

bool CTagDataEntry::Attach(CTagData* data)
{
    m_pTagData = data;
    return true;
}

bool CTagDataEntry::AttachBlock(CTagData* data, uint32_t minSize)
{
    Clear();
    if (!data || !data->GetBytes() || data->GetSize() < minSize)
        return false;
    CTagDataEntry::Attach(data);
    return true;
}

bool CTagDataEntry::Refuse()
{
    Clear();
    return false;
}

uint8_t* CTagDataEntry::ReplaceBlock(uint32_t size, uint32_t keepBytes)
{
    std::unique_ptr<uint8_t[]> block(new uint8_t[size]());
    // The smallest of the three bounds both reads and writes: keepBytes 12, size 40 and an old
    // block of 8 copy 8 bytes.
    const uint32_t keep = std::min({keepBytes, size, m_pTagData->GetSize()});
    if (keep)
        std::memcpy(block.get(), m_pTagData->GetBytes(), keep);
    uint8_t* p = block.get();
    // Must follow the copy, which reads the old block, and precede SetData, which takes nothing
    // while a block is held; the new block would then die on return and p would dangle.
    m_pTagData->FreeData();
    m_pTagData->SetData(std::move(block), size);
    return p;
}

std::unique_ptr<CTagDataEntry> CreateTagDataEntry(CTagData* data)
{
    // Four bytes suffice to read the type. A 6-byte text block passes here but is refused by
    // CTextEntry, which needs 8.
    if (!data || !data->GetBytes() || data->GetSize() < 4)
        return nullptr;
    std::unique_ptr<CTagDataEntry> entry;
    switch (icc::ReadU32(data->GetBytes())) {
    case cmsSigLut8Type: entry = std::make_unique<CLUT8Entry>(); break;
    case cmsSigLut16Type: entry = std::make_unique<CLUT16Entry>(); break;
    case cmsSigCurveType: entry = std::make_unique<CCurveEntry>(); break;
    case cmsSigXYZType: entry = std::make_unique<CXYZEntry>(); break;
    case cmsSigSignatureType: entry = std::make_unique<CSignatureEntry>(); break;
    case cmsSigDateTimeType: entry = std::make_unique<CDateTimeDescriptionEntry>(); break;
    case cmsSigTextDescriptionType: entry = std::make_unique<CDescriptionEntry>(); break;
    case cmsSigTextType: entry = std::make_unique<CTextEntry>(); break;
    default: return nullptr;
    }
    if (!entry->Attach(data))
        return nullptr;
    return entry;
}
