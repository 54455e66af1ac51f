#pragma once
// The pass-mask choice of the mask-download page, without widgets. The entry's data says what
// can be chosen: with RIP mask-download data (kind 3) the printer's own mask or the model's
// RIP mask; with TOVA data alone (kind 4) only "TOVA 1"; with neither only the printer's mask.
// A model without a RIP mask number (MskDl 0) offers no RIP mask: it would be the printer's.

#include <QString>
#include <optional>
#include <vector>

namespace tintcore {
class CMaskDownLoadEntry;
}

class CMaskDownloadChoice
{
public:
    static constexpr int kRipMaskKind = 3;
    static constexpr int kTovaKind = 4;

    struct Item
    {
        QString strText;
        int nMaskNumber = 0;
    };
    struct Items
    {
        std::vector<Item> items;
        int nDefault = 0;
    };

    // "MACHINE MASK" (0), then "RIP MASK %d" (the model's mask number; the default) with kind-3
    // data; "TOVA 1" (0) alone with kind-4 data.
    static Items ListItems(const tintcore::CMaskDownLoadEntry& entry, int modelMaskNumber);
    // The item whose mask number is that; -1 when none.
    static int FindItem(const Items& items, int maskNumber);
    // The mask number in use: the first parameter of the kind-3 data, else of the kind-4 data;
    // nothing when the entry has neither.
    static std::optional<int> StoredLevel(const tintcore::CMaskDownLoadEntry& entry);
    // Writes the choice: kind-3 data gets the mask number as first parameter; else kind-4 data
    // gets 1, the model's display pass and display layer. The first parameter written, or
    // nothing when the entry has neither kind.
    static std::optional<int> Apply(tintcore::CMaskDownLoadEntry& entry, int maskNumber, int displayPass,
                                    int displayLayer);
};
