// The profile list without a window: row keys, sort orders, the layout file and its defaults,
// the row texts and the state number.

#include "platform/PrivateProfile.h"
#include "printing/info/FileTimes.h"
#include "printing/info/ViewInfoCtrl.h"
#include "shell/view/ProfileListModel.h"
#include "shell/view/ViewLayout.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace profilecolumns;

namespace {

// A model with one row per value, the value in the column.
void Fill(CProfileListModel& model, int column, const QStringList& values)
{
    // The path is set before the tested column, so a fill of COL_PATH itself keeps the plain
    // value. The input-order text is set last and would overwrite a fill of COL_INPUT_ORDER. Its
    // number is read before AppendRow adds the row, so the first row gets the text for 0.
    for (const QString& v : values) {
        RowTexts texts;
        texts[COL_PATH] = QStringLiteral("/p/") + v;
        texts[column] = v;
        texts[COL_INPUT_ORDER] = InputOrderText(model.rowCount());
        model.SetRowTexts(model.AppendRow(), texts);
    }
}

// Reads the cells from top to bottom in the current row order, so comparing the result with a list
// checks the sort and not just the contents.
QStringList Column(const CProfileListModel& model, int column)
{
    QStringList out;
    for (int i = 0; i < model.rowCount(); ++i)
        out << model.Text(i, column);
    return out;
}

TEST(ProfileListTest, SortOrdersAndDirections)
{
    struct Case
    {
        const char* name;
        int column;
        QStringList values;
        QStringList firstClick;  // descending
        QStringList secondClick; // ascending
    };
    // The values are picked so that a wrong comparison gives another order. As text, descending,
    // the sizes would come as 9, 100, 10 instead of 100, 10, 9. In code units 'B' (0x42) is below
    // 'a' (0x61), and "a10" is below "a9" because '1' is below '9'. The state 50331648 is the
    // largest number but sorts after "9", since only the first characters decide there.
    const Case cases[] = {
        {"Size sorts as numbers", COL_SIZE, {"10  byte", "9  byte", "100  byte"},
         {"100  byte", "10  byte", "9  byte"}, {"9  byte", "10  byte", "100  byte"}},
        {"names compare code unit by code unit", COL_FILE_NAME, {"a9", "a10", "B1", "b1"},
         {"b1", "a9", "a10", "B1"}, {"B1", "a10", "a9", "b1"}},
        {"Print Direction sorts as text", COL_STATE, {"50331648", "9", "100"},
         {"9", "50331648", "100"}, {"100", "50331648", "9"}},
    };
    for (const Case& c : cases) {
        // A new model for each case, because a model remembers the direction of a column: only the
        // first click on a fresh one is sure to sort descending.
        CProfileListModel model;
        Fill(model, c.column, c.values);
        // The return value is the column whose header shows the sort. For these columns it is also
        // the sort key, which is not so for the media type below.
        EXPECT_EQ(model.SortByClick(c.column), c.column) << c.name;
        EXPECT_EQ(Column(model, c.column), c.firstClick) << c.name;
        model.SortByClick(c.column);
        EXPECT_EQ(Column(model, c.column), c.secondClick) << c.name;
    }
}

TEST(ProfileListTest, MediaTypeSortsByInputOrderAndEachColumnKeepsItsDirection)
{
    // The rows get the input orders 0, 1 and 2. Sorted by name, descending would be Paper, Film,
    // Banner; the expected Film, Banner, Paper can only come from the input order 2, 1, 0.
    CProfileListModel model;
    Fill(model, COL_MEDIA_TYPE, {"Paper", "Banner", "Film"});
    // The header that shows the sort is the clicked one; the key is "Input order".
    EXPECT_EQ(model.SortByClick(COL_MEDIA_TYPE), COL_MEDIA_TYPE);
    EXPECT_EQ(model.SortState().m_nKeyColumn, COL_INPUT_ORDER);
    EXPECT_EQ(Column(model, COL_MEDIA_TYPE), QStringList({"Film", "Banner", "Paper"}));
    model.SortByClick(COL_MEDIA_TYPE);
    EXPECT_EQ(Column(model, COL_MEDIA_TYPE), QStringList({"Paper", "Banner", "Film"}));

    // Another column starts at descending; back on the first, its own direction toggles on.
    model.SortByClick(COL_FILE_NAME);
    // Fill left the file names of these rows empty, so only the direction is checked here and not
    // the row order.
    EXPECT_TRUE(model.SortState().IsDescending());
    model.SortByClick(COL_MEDIA_TYPE);
    EXPECT_TRUE(model.SortState().IsDescending());
    EXPECT_EQ(Column(model, COL_MEDIA_TYPE), QStringList({"Film", "Banner", "Paper"}));

    // Sorting again keeps the direction: numbers only for a "Size" key.
    model.SortRows(CProfileListModel::kSortByKeyColumn);
    EXPECT_EQ(Column(model, COL_MEDIA_TYPE), QStringList({"Film", "Banner", "Paper"}));
}

TEST(ProfileListTest, RowKeysFindAndRemove)
{
    // Keys are given out from 0 in the order of appending, so "a" to "d" have the keys 0 to 3.
    // They are not row indexes: after a sort the two differ.
    CProfileListModel model;
    Fill(model, COL_FILE_NAME, {"a", "b", "c", "d"});
    EXPECT_EQ(model.GetRowKey(3), 3);
    model.SortByClick(COL_FILE_NAME); // d c b a
    EXPECT_EQ(model.GetRowKey(0), 3) << "a row keeps its key when sorted";
    // FindRow returns the present row index and not the key: "b" has key 1 but stands at index 2
    // in d, c, b, a.
    EXPECT_EQ(model.FindRow(QStringLiteral("/p/b")), 2);
    EXPECT_EQ(model.FindRow(QStringLiteral("/p/B")), -1) << "paths compare with their case";

    // Both indexes mean rows of the list as it stands before the call: 2 is "b" and 0 is "d". If
    // row 0 went first and index 2 were then applied to c, b, a, the row "a" would be lost instead
    // of "b".
    model.RemoveRows({2, 0});
    EXPECT_EQ(Column(model, COL_FILE_NAME), QStringList({"c", "a"}));
    // Removing rows numbers the keys anew from 0 in the present order: "c" goes from 2 to 0 and
    // "a" from 0 to 1. A key taken before a removal may therefore name another row afterwards.
    EXPECT_EQ(model.GetRowKey(0), 0);
    EXPECT_EQ(model.GetRowKey(1), 1);
    // Without the new numbering "c" would still hold key 2, and the appended row would get the
    // same one.
    EXPECT_EQ(model.GetRowKey(model.AppendRow()), 2) << "a new row's key is the count before it";
}

TEST(ProfileListTest, LayoutRoundTripAndDefaults)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("EtcValue.ini"));
    const CViewLayoutFile file(ini);
    EXPECT_EQ(file.ReadColumns(), CColumnLayout::Default()) << "no file";

    const CColumnLayout def = CColumnLayout::Default();
    // Columns 0 and 5 to 12 are shown. Columns 1 to 4 are hidden but keep the width 100, so they
    // have a usable width once they are switched on; from 13 on the width is 0.
    for (int i = 0; i < kColumnCount; ++i) {
        EXPECT_EQ(def.IsShown(i), i == 0 || (i >= 5 && i <= 12)) << i;
        EXPECT_EQ(def.m_width[i], i <= 12 ? 100 : 0) << i;
    }

    // One shown column is hidden and two get a status of 1 and a width of their own, so the round
    // trip fails if either the status or the width is lost.
    CColumnLayout mine = def;
    mine.m_status[COL_FILE_NAME] = 0;
    mine.m_status[COL_PATH] = 1;
    mine.m_width[COL_PATH] = 321;
    mine.m_status[COL_STATE] = 1;
    mine.m_width[COL_STATE] = 44;
    ASSERT_TRUE(file.WriteColumns(mine));
    EXPECT_EQ(file.ReadColumns(), mine);
    // Reads the file past the layout class to pin its format: a two-digit column number in the key
    // and the section spelled COLUM_WIDTH. With another spelling the widths in existing files
    // would no longer be found.
    EXPECT_EQ(platform::GetPrivateProfileString(QStringLiteral("COLUM_WIDTH"), QStringLiteral("Width01"), QString(), ini),
              QStringLiteral("321"));

    // 19 complete pairs: all twenty columns take the default, also those read before the gap.
    ASSERT_TRUE(platform::DeletePrivateProfileKey(QStringLiteral("COLUM_WIDTH"), QStringLiteral("Width19"), ini));
    // The file still holds the path width 321 and the changed status values, yet none of them
    // survive. The caller gets a whole stored layout or the whole default, never a mixture.
    EXPECT_EQ(file.ReadColumns(), def);

    // A file that cannot be written (a folder in its place).
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("folder.ini"))));
    // The failure is told by the return value alone. A folder cannot be opened for writing by any
    // user, whereas a write-protected file might still be writable for an administrator.
    EXPECT_FALSE(CViewLayoutFile(dir.filePath(QStringLiteral("folder.ini"))).WriteColumns(mine));
}

TEST(ProfileListTest, LayoutRectangles)
{
    QTemporaryDir dir;
    const CViewLayoutFile file(dir.filePath(QStringLiteral("EtcValue.ini")));
    // The limits are position plus size, 1920 and 1080. QRect::right() would give 1919 here, and
    // the case with left at 1920, which is valid, would then be refused.
    const QRect desktop(0, 0, 1920, 1080);
    struct Case
    {
        const char* name;
        CLayoutRect stored;
        bool valid;
    };
    // A rectangle is refused when it is all zero, when its left or top lies past the far edge of
    // the desktop, or when its right or bottom is negative. Negative left and top values alone are
    // accepted, as {-100, -20, 300, 200} still reaches into the desktop.
    const Case cases[] = {
        {"a window", {100, 50, 900, 650}, true},
        {"all zero", {0, 0, 0, 0}, false},
        {"left beyond the desktop's right edge", {1921, 10, 2500, 400}, false},
        {"left at the right edge", {1920, 10, 2500, 400}, true},
        {"top beyond the bottom edge", {10, 1081, 400, 1500}, false},
        {"right below 0", {-500, 10, -1, 400}, false},
        {"bottom below 0", {10, -400, 400, -1}, false},
        {"partly off the desktop", {-100, -20, 300, 200}, true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(file.WriteRect(QStringLiteral("MAIN_VIEW"), c.stored));
        // The sevens show whether ReadRect touches its output: a refused rectangle must leave them
        // as they are, so a caller can preset its own fallback.
        CLayoutRect read{7, 7, 7, 7};
        EXPECT_EQ(file.ReadRect(QStringLiteral("MAIN_VIEW"), desktop, read), c.valid) << c.name;
        EXPECT_EQ(read, c.valid ? c.stored : (CLayoutRect{7, 7, 7, 7})) << c.name;
    }
    // A missing key reads 0.
    CLayoutRect read;
    // Nothing was written under EDIT_VIEW, so all four values read 0, and that is the all-zero
    // rectangle that is refused.
    EXPECT_FALSE(file.ReadRect(QStringLiteral("EDIT_VIEW"), desktop, read));
    ASSERT_TRUE(platform::WritePrivateProfileString(QStringLiteral("EDIT_VIEW"), QStringLiteral("Right"),
                                                    QStringLiteral("500"), file.GetFilePath()));
    // One value other than 0 is enough to be accepted: {0, 0, 500, 0} is valid although it has no
    // height.
    ASSERT_TRUE(file.ReadRect(QStringLiteral("EDIT_VIEW"), desktop, read));
    EXPECT_EQ(read, (CLayoutRect{0, 0, 500, 0}));
    // QRect takes a width and a height, CLayoutRect holds edges: 10 + 300 = 310 and 20 + 200 =
    // 220, each one more than QRect::right() and bottom() return.
    EXPECT_EQ(CLayoutRect::FromRect(QRect(10, 20, 300, 200)), (CLayoutRect{10, 20, 310, 220}));
}

TEST(ProfileListTest, RowTextsAndTheStateNumber)
{
    CViewInfoCtrl info;
    info.m_strFileName = QStringLiteral("a.icc");
    info.m_nInfoValue1 = 3;
    info.m_nInfoValue2 = 1;
    info.m_nFlags = CViewInfoCtrl::FLAG_CALIBRATION_BASIS | CViewInfoCtrl::FLAG_CALIBRATION |
                    CViewInfoCtrl::FLAG_REPLACEMENT;
    info.m_fileTimes.m_nSize = 0x100000009LL; // beyond 32 bits: the low ones are shown
    // Single-digit date and time parts, so that the text shows whether they are padded with zeros.
    info.m_fileTimes.m_created = QDateTime(QDate(2024, 2, 3), QTime(4, 5, 6));
    info.m_fileTimes.m_modified = QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58));
    info.m_bListedMedia = true;
    const RowTexts texts = MakeRowTexts(info, QStringLiteral("/x/a.icc"), 7);
    EXPECT_EQ(texts[COL_SIZE], QStringLiteral("9  byte"));
    EXPECT_EQ(texts[COL_CREATED], QStringLiteral("2024/02/03 04:05:06"));
    EXPECT_EQ(texts[COL_UPDATED], QStringLiteral("2024/12/31 23:59:58"));
    EXPECT_EQ(texts[COL_VERSION], QStringLiteral("Ver3.1"));
    EXPECT_EQ(texts[COL_MEDIA_FLAG], QStringLiteral("1"));
    // The leading zeros make the text order follow the number order: "00007" is below "00010",
    // while "7" would be above "10".
    EXPECT_EQ(texts[COL_INPUT_ORDER], QStringLiteral("00007"));
    // The expected seconds come from the same local time as the row text, so the check holds in
    // every time zone.
    EXPECT_EQ(texts[COL_CREATED_SECONDS], QString::number(info.m_fileTimes.m_created.toSecsSinceEpoch()));
    // The version is in the top byte, the flags in the byte below and the lower 16 bits are 0: 3 *
    // 256 + 0x17 = 791, times 65536 is 51838976, or 0x03170000.
    EXPECT_EQ(texts[COL_STATE], QString::number((3 * 256 + 0x17) * 65536));

    const CRowState state = ParseState(texts[COL_STATE]);
    EXPECT_EQ(state.m_nVersion, 3);
    EXPECT_TRUE(state.m_bBasis && state.m_bCalibration && state.m_bReplacement);
    const CRowState plain = ParseState(QString::number(StateNumber(3, 0)));
    EXPECT_FALSE(plain.m_bBasis || plain.m_bCalibration || plain.m_bReplacement);
    // WithBasis takes a state text and returns a state text, so its result can go straight back
    // into ParseState or into the row.
    EXPECT_TRUE(ParseState(WithBasis(QString::number(StateNumber(3, 0)))).m_bBasis);
    // A version byte of 128 and more makes the 32-bit number negative; it reads back.
    EXPECT_EQ(ParseState(QString::number(StateNumber(200, 1))).m_nVersion, 200);
}

TEST(ProfileListTest, CreationTimeIsTheBirthTimeWhereTheFileSystemHasOne)
{
    const QDateTime modified(QDate(2023, 5, 6), QTime(7, 8, 9));
    const QDateTime birth(QDate(2022, 1, 2), QTime(3, 4, 5));
    EXPECT_EQ(ChooseCreationTime(birth, modified), birth);
    EXPECT_EQ(ChooseCreationTime(QDateTime(), modified), modified) << "no birth time: the last write";

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("12345");
    // Closed before its times are read, so that the five buffered bytes are in the file and the
    // size and the last write are final.
    f.close();
    const CFileTimes times = ReadFileTimes(path);
    ASSERT_TRUE(times.m_bValid);
    EXPECT_EQ(times.m_nSize, 5);
    const QDateTime fsBirth = QFileInfo(path).birthTime();
    // Whether there is a birth time depends on the file system of the temporary folder, so the
    // expected value is chosen at run time by the rule that ChooseCreationTime follows.
    EXPECT_EQ(times.m_created, fsBirth.isValid() ? fsBirth : times.m_modified);
    // A file that does not exist is reported through m_bValid, which callers have to look at
    // before they use the size or the times.
    EXPECT_FALSE(ReadFileTimes(dir.filePath(QStringLiteral("none"))).m_bValid);
}

} // namespace
