/*
 * Checks which mask items are offered for a mask download entry and what choosing one writes into
 * it. ListItems derives the items and the default from the kind of data block in the entry and the
 * mask number. Apply stores the chosen item's mask number in that block and returns it as the
 * level. StoredLevel reads the level back, and FindItem turns it into a list position again.
 */
#include "calibration/curves/MaskDownloadChoice.h"
#include "tintcore/Entries.h"

#include <gtest/gtest.h>

namespace {

using tintcore::CMaskDownLoadEntry;

TEST(MaskDownloadChoiceTest, ItemsDefaultsAndWrittenParameters)
{
    struct Case
    {
        int mskDl;
        int kind; // the entry's data: 3, 4 or none (0)
        QStringList items;
        int defaultItem;
        int chosen; // the item chosen
        std::optional<int> level;
        std::vector<int> params;
    };
    // The offered items depend on the block: kind 3 gives the machine mask plus a RIP mask, kind 4
    // a single TOVA item, and no block only the machine mask with nothing to write.
    const Case cases[] = {
        {1, 3, {"MACHINE MASK", "RIP MASK 1"}, 1, 1, 1, {1}},
        {2, 3, {"MACHINE MASK", "RIP MASK 2"}, 1, 0, 0, {0}},
        {1, 4, {"TOVA 1"}, 0, 0, 1, {1, 8, 2}},
        {1, 0, {"MACHINE MASK"}, 0, 0, std::nullopt, {}},
        // No RIP mask number: no second item that would be the machine mask again.
        {0, 3, {"MACHINE MASK"}, 0, 0, 0, {0}},
    };
    for (const Case& c : cases) {
        // Mask number and kind form one number for the failure text: 13 means mask 1 with kind 3.
        SCOPED_TRACE(c.mskDl * 10 + c.kind);
        CMaskDownLoadEntry entry;
        entry.Initialize();
        if (c.kind) {
            ASSERT_TRUE(entry.SetTovaDataParameter(0, c.kind));
        }
        const auto list = CMaskDownloadChoice::ListItems(entry, c.mskDl);
        QStringList texts;
        for (const auto& item : list.items)
            texts << item.strText;
        EXPECT_EQ(texts, c.items);
        EXPECT_EQ(list.nDefault, c.defaultItem);
        const int mask = list.items[size_t(c.chosen)].nMaskNumber;
        // The arguments 8 and 2 end up in the parameters only for kind 4, as {1, 8, 2}; kind 3
        // takes just the mask number. Without a block the result is empty.
        EXPECT_EQ(CMaskDownloadChoice::Apply(entry, mask, 8, 2), c.level);
        if (c.kind) {
            const auto* block = entry.GetTovaData(c.kind);
            for (size_t i = 0; i < c.params.size(); ++i)
                EXPECT_EQ(block->aParam[i], c.params[i]) << i;
            EXPECT_EQ(CMaskDownloadChoice::StoredLevel(entry), c.level);
        }
    }
}

TEST(MaskDownloadChoiceTest, AStoredLevelFindsItsItemAgain)
{
    CMaskDownLoadEntry entry;
    entry.Initialize();
    entry.SetTovaDataParameter(0, 3);
    // The level is written straight into parameter 0, as if stored earlier. The list for mask 7
    // has the machine mask at 0 and the RIP mask at 1, so level 7 is found at 1 and the unlisted 5
    // gives -1.
    entry.GetTovaData(3)->aParam[0] = 7;
    const auto list = CMaskDownloadChoice::ListItems(entry, 7);
    EXPECT_EQ(CMaskDownloadChoice::FindItem(list, *CMaskDownloadChoice::StoredLevel(entry)), 1);
    EXPECT_EQ(CMaskDownloadChoice::FindItem(list, 5), -1);
}

} // namespace
