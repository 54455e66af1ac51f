// The print condition and its printer record: what a copy takes over and what it leaves.

#include "printing/condition/PrintCondition.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Covers both ways of copying, assignment onto a record that has its own output path and
// construction of a new one.
TEST(PrinterPortInfo, CopiesAreDeepAndLeaveTheOutputPath)
{
    auto source = std::make_unique<CPrinterPortInfo>();
    source->m_nPortKind = CPrinterPortInfo::PORT_ETHER;
    source->SetPlotPath("10.0.0.9");
    // The trailing letter is there to be dropped: the copy's GetFirmware gives 1.25.
    source->SetFirmwareVersion("1.25x");
    source->AllocListA(3);
    for (int i = 0; i < 3; ++i)
        source->SetListAEntry(i, QStringLiteral("page%1.mrl").arg(i));
    source->AllocListB(1);
    source->SetListBEntry(0, QString(300, u'x')); // cut to 259 characters
    source->SetOutputPath(QStringLiteral("/jobs/one/"));

    CPrinterPortInfo target;
    target.SetOutputPath(QStringLiteral("/jobs/mine/"));
    target = *source;
    const CPrinterPortInfo constructed(*source);
    // The source's lists are freed and the source destroyed before anything is checked, so copies
    // that merely shared its lists would be reading released memory.
    source->FreeLists();
    source.reset();

    EXPECT_EQ(target.m_nPortKind, CPrinterPortInfo::PORT_ETHER);
    EXPECT_EQ(target.GetPlotPath(), "10.0.0.9");
    EXPECT_EQ(target.GetFirmware(), QStringLiteral("1.25"));
    ASSERT_EQ(target.GetListACount(), 3);
    EXPECT_EQ(target.GetListAEntry(2), QStringLiteral("page2.mrl"));
    EXPECT_EQ(target.GetListBEntry(0).size(), 259);
    EXPECT_EQ(target.GetOutputPath(), QStringLiteral("/jobs/mine/"));
    EXPECT_EQ(constructed.GetListACount(), 3);
    // A newly constructed copy has no path of its own to keep, so its output path is empty instead
    // of the source's.
    EXPECT_EQ(constructed.GetOutputPath(), QString());
    // Outside the lists: nothing is set, nothing is read.
    target.SetListAEntry(3, QStringLiteral("x"));
    // With three entries the valid indexes are 0 to 2, so 3 and -1 are the nearest ones outside.
    EXPECT_EQ(target.GetListAEntry(3), QString());
    EXPECT_EQ(target.GetListAEntry(-1), QString());
    // A negative count empties the list, dropping the three entries it held.
    target.AllocListA(-2);
    EXPECT_EQ(target.GetListACount(), 0);
}

TEST(PrintCondition, CopyFromTakesTheSettingsAndKeepsTheJob)
{
    CPrintCondition source;
    source.m_nPass = 8;
    source.m_nDirection = 0;
    source.m_nLayerOrder = 2;
    const int inks[] = {15, 131};
    source.SetSpecialInks(2, inks);
    source.m_nSpecialInkKind = 5;
    source.m_strRGBProfile = QStringLiteral("rgb.icc");
    source.m_nBitDepth = 16;
    source.SetSpecialColorFile(QStringLiteral("special.txt"));
    source.SetReplaceFile(QStringLiteral("replace.txt"));
    source.SetImageFileName(QStringLiteral("source.tif"));
    source.m_port.m_nPortKind = CPrinterPortInfo::PORT_FILE;
    source.m_port.AllocListA(1);
    // Set to a value other than 0 so that the 0 found in the target shows it was not copied.
    source.m_nHeadSplit = 2;

    CPrintCondition target;
    // The target's own job values are set before the copy, so that an overwrite would be noticed.
    target.SetImageFileName(QStringLiteral("page.tif"));
    target.m_dImageHeight = 120.5;
    target.m_dScale = 50;
    target.CopyFrom(&source);
    // A null source must change nothing; the checks below would fail if it reset what the first
    // copy brought.
    target.CopyFrom(nullptr);

    EXPECT_EQ(target.m_nPass, 8);
    EXPECT_EQ(target.m_nDirection, 0);
    EXPECT_EQ(target.m_nLayerOrder, 2);
    int copied[CPrintCondition::kMaxSpecialInks] = {};
    EXPECT_EQ(target.GetSpecialInks(copied), 2);
    EXPECT_EQ(copied[1], 131);
    EXPECT_EQ(target.m_nSpecialInkKind, 5);
    EXPECT_EQ(target.GetRGBInputProfile(), QStringLiteral("rgb.icc"));
    EXPECT_EQ(target.m_nBitDepth, 16);
    EXPECT_EQ(target.GetSpecialColorFile(), QStringLiteral("special.txt"));
    EXPECT_EQ(target.m_port.GetListACount(), 1);
    // Not copied: the job's files, sizes, scale and head split.
    EXPECT_EQ(target.GetReplaceFile(), QString());
    EXPECT_EQ(target.GetImageFileName(), QStringLiteral("page.tif"));
    EXPECT_EQ(target.m_dImageHeight, 120.5);
    EXPECT_EQ(target.m_dScale, 50);
    EXPECT_EQ(target.m_nHeadSplit, 0);
}

TEST(PrintCondition, InkListsKeepTheirOldValuesOnAnEmptySet)
{
    CPrintCondition condition;
    int inks[CPrintCondition::kMaxSpecialInks] = {};
    // Before any set the count is 0, although the stored array already has a value in its first
    // place.
    EXPECT_EQ(condition.GetSpecialInks(inks), 0);
    EXPECT_EQ(condition.m_aSpecialInks[0], 15); // white until set
    const int two[] = {131, 133};
    condition.SetSpecialInks(2, two);
    // A count of 0 or a null array is ignored, even with a count of 3, so the two inks set before
    // remain.
    condition.SetSpecialInks(0, two);
    condition.SetSpecialInks(3, nullptr);
    EXPECT_EQ(condition.GetSpecialInks(inks), 2);
    EXPECT_EQ(inks[0], 131);
    // Ten inks are more than the list holds, so the count is cut to kMaxSpecialInks and the
    // leading inks keep their order: index 7 holds 8.
    const int many[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    condition.SetSilverInks(10, many);
    EXPECT_EQ(condition.GetSilverInks(inks), CPrintCondition::kMaxSpecialInks);
    EXPECT_EQ(inks[7], 8);
}

} // namespace
