/*
 * Checks the table of file kinds and the two lookups over it: rows by kind number, and image types
 * by extension. The table is tested directly for order first, then through the lookup for a sample
 * of rows.
 */
#include "foundation/FileKind.h"
#include "foundation/FileKindTable.h"

#include <gtest/gtest.h>

TEST(FileKindTable, RowsAreInKindOrderWithTheirFoldersAndExtensions)
{
    // Fatal on purpose: with a shorter table the loop below would index past its end.
    ASSERT_EQ(g_fileKindTable.size(), size_t(FILE_KIND_COUNT));
    for (int i = 0; i < FILE_KIND_COUNT; ++i)
        EXPECT_EQ(g_fileKindTable[i].kind, i + 1);
    struct Spot
    {
        int kind;
        const char* folder;
        const char* ext;
    } spots[] = {
        {1, "../VelmoraTempo/", ".jbs"},      {4, "../VelmoraEntries/Lacewing/", ".tom"},
        {11, "@Users/SubColor/", ".sub"},     {16, "../VelmoraEntries/", ".sht"},
        {19, "/", ".123"},                    {29, "", ".dat"},
        {30, "../VelmoraInstall/", ""},       {32, "../Tools/", ""},
        {33, "", ".ktm"},                     {38, "../VelmoraTempo/", ".edi"},
        {39, "", ".err"},                     {48, "@Users/History/", ".csv"},
        {51, "../Log/", ".log"},              {52, "../VelmoraTempo/", ".*"},
    };
    for (const auto& s : spots) {
        const FileKindRow* row = FindFileKind(s.kind);
        ASSERT_NE(row, nullptr);
        EXPECT_STREQ(row->folder, s.folder) << s.kind;
        EXPECT_STREQ(row->extension, s.ext) << s.kind;
    }
    // Row 0 holds kind 1, so 0 is no kind; 53 lies one past 52, the highest kind sampled above.
    EXPECT_EQ(FindFileKind(0), nullptr);
    EXPECT_EQ(FindFileKind(53), nullptr);
}

TEST(FileKindTable, ChartImageTypes)
{
    EXPECT_EQ(FindChartImageType(".bmp"), 1);
    EXPECT_EQ(FindChartImageType(".tif"), 2);
    EXPECT_EQ(FindChartImageType(".tiff"), 2);
    EXPECT_EQ(FindChartImageType(".jpg"), 0);
    EXPECT_STREQ(g_szInitialMediaValue, "9999");
}
