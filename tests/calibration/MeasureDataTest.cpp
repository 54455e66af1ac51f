/*
 * Checks the container for measured samples: entries with texts, values and an optional display
 * colour, held in a set together with the field names. The set takes over entries passed as unique
 * pointers and hands out plain pointers for changes in place. Access by index is checked and
 * raises an exception.
 */
#include "calibration/MeasureData.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// Builds an entry with one text and one value and no display colour. Ownership passes to the
// caller and from there to the set.
std::unique_ptr<CMeasureDataEntry> Entry(const QString& id, double value)
{
    auto e = std::make_unique<CMeasureDataEntry>();
    e->AddText(id);
    e->AddValue(value);
    return e;
}

} // namespace

TEST(MeasureData, IndexesOutsideRaiseInvalidArgument)
{
    CMeasureData set;
    set.AddEntry(Entry("1", 5));
    EXPECT_EQ(set.GetEntry(0)->GetValue(0), 5);
    EXPECT_THROW(set.GetEntry(set.GetCount()), platform::CInvalidArgException);
    EXPECT_THROW(set.GetEntry(-1), platform::CInvalidArgException);
    // With one entry held, index 1 is already outside: SetEntry replaces and never appends.
    EXPECT_THROW(set.SetEntry(1, Entry("2", 0)), platform::CInvalidArgException);
    CMeasureDataEntry* e = set.GetEntry(0);
    EXPECT_THROW(e->GetValue(1), platform::CInvalidArgException);
    EXPECT_THROW(e->SetValue(-1, 0), platform::CInvalidArgException);
    // AddValue returns the index of the new value, here 1, which is then valid for SetValue.
    EXPECT_EQ(e->AddValue(7), 1);
    e->SetValue(1, 8);
    EXPECT_EQ(e->GetValue(1), 8);
}

TEST(MeasureData, CopyAppendsDeepCopiesAndKeepsWhatIsHeld)
{
    CMeasureData a;
    a.GetFieldNames() = QStringList{"SAMPLE_ID", "LAB_L"};
    a.AddEntry(Entry("1", 10));
    a.GetEntry(0)->SetDisplayColor(0x00123456);
    a.AddEntry(Entry("2", 20));

    CMeasureData b;
    b.GetFieldNames() = QStringList{"X"};
    b.AddEntry(Entry("9", 90));
    b.Copy(a);
    ASSERT_EQ(b.GetCount(), 3);
    EXPECT_EQ(b.GetFieldNames(), QStringList{"X"});
    EXPECT_EQ(b.GetEntry(1)->GetTexts(), QStringList{"1"});
    EXPECT_EQ(b.GetEntry(1)->GetDisplayColor(), 0x00123456);
    EXPECT_FALSE(b.GetEntry(2)->HasDisplayColor());
    a.GetEntry(0)->SetValue(0, -1); // the copy is deep
    EXPECT_EQ(b.GetEntry(1)->GetValue(0), 10);

    a.Copy(a); // onto itself: doubles the entries
    // Two entries become four. The number to copy must be fixed before appending, since a loop up
    // to the growing end would never finish.
    ASSERT_EQ(a.GetCount(), 4);
    EXPECT_EQ(a.GetEntry(3)->GetTexts(), QStringList{"2"});

    a.SetEntry(0, Entry("new", 1));
    EXPECT_EQ(a.GetEntry(0)->GetTexts(), QStringList{"new"});
    a.RemoveAll();
    EXPECT_EQ(a.GetCount(), 0);
    EXPECT_TRUE(a.GetFieldNames().isEmpty());
}

TEST(MeasureData, CopyToClearsTheTargetFirst)
{
    CMeasureDataEntry from;
    from.AddText("a");
    from.AddValue(1);
    CMeasureDataEntry to;
    to.AddText("old");
    to.AddValue(2);
    to.AddValue(3);
    // Set so that the copy has a colour to remove; the source has none.
    to.SetDisplayColor(0xFF);
    from.CopyTo(to);
    EXPECT_EQ(to.GetTexts(), QStringList{"a"});
    EXPECT_EQ(to.GetValueCount(), 1);
    EXPECT_FALSE(to.HasDisplayColor());
    EXPECT_EQ(to.GetDisplayColor(), 0);
    to.Clear();
    EXPECT_EQ(to.GetValueCount(), 0);
    EXPECT_TRUE(to.GetTexts().isEmpty());
}
