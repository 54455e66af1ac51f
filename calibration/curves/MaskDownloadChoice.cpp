/*
 * Offers the mask choices for a mask-download entry and writes the chosen one back. Which data
 * block the entry holds steers ListItems, StoredLevel and Apply alike: kind 3 is tried first, and
 * kind 4 counts only when kind 3 is absent. The block itself is the only state, so what Apply
 * writes is what StoredLevel reads next.
 */
#include "calibration/curves/MaskDownloadChoice.h"

#include "tintcore/Entries.h"

#include <algorithm>

using tintcore::CMaskDownLoadEntry;
using tintcore::tagTovaDatas;

namespace {

// Makes room for count parameters of a block.
void EnsureParams(tagTovaDatas& block, int count)
{
    // Only raises the count, so a block that already has more parameters keeps them.
    block.nParamCount = std::max(block.nParamCount, count);
}

} // namespace

CMaskDownloadChoice::Items CMaskDownloadChoice::ListItems(const CMaskDownLoadEntry& entry,
                                                          int modelMaskNumber)
{
    Items list;
    list.items.push_back({QStringLiteral("MACHINE MASK"), 0});
    if (entry.GetTovaData(kRipMaskKind)) {
        // With kind-3 data but no model mask number, the list stays at the machine mask, even if
        // kind-4 data exists too.
        if (modelMaskNumber > 0) {
            list.items.push_back({QString::asprintf("RIP MASK %d", modelMaskNumber), modelMaskNumber});
            list.nDefault = 1;
        }
    } else if (entry.GetTovaData(kTovaKind)) {
        // Replaces the machine mask entry instead of adding to it.
        list.items = {{QStringLiteral("TOVA 1"), 0}};
    }
    return list;
}

int CMaskDownloadChoice::FindItem(const Items& items, int maskNumber)
{
    // The first match wins; the result is an index into items, like nDefault.
    for (size_t i = 0; i < items.items.size(); ++i)
        if (items.items[i].nMaskNumber == maskNumber)
            return int(i);
    return -1;
}

std::optional<int> CMaskDownloadChoice::StoredLevel(const CMaskDownLoadEntry& entry)
{
    const tagTovaDatas* block = entry.GetTovaData(kRipMaskKind);
    if (!block)
        block = entry.GetTovaData(kTovaKind);
    if (!block)
        return std::nullopt;
    return int(block->aParam[0]);
}

std::optional<int> CMaskDownloadChoice::Apply(CMaskDownLoadEntry& entry, int maskNumber, int displayPass,
                                              int displayLayer)
{
    if (tagTovaDatas* block = entry.GetTovaData(kRipMaskKind)) {
        EnsureParams(*block, 1);
        block->aParam[0] = maskNumber;
        return maskNumber;
    }
    // The mask number passed in isn't used in this branch; the first parameter is fixed at 1.
    if (tagTovaDatas* block = entry.GetTovaData(kTovaKind)) {
        EnsureParams(*block, 3);
        block->aParam[0] = 1;
        block->aParam[1] = displayPass;
        block->aParam[2] = displayLayer;
        return 1;
    }
    return std::nullopt;
}
