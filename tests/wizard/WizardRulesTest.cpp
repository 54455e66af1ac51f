// The framework's pure rules, as tables: wizard kinds, wizard buttons, step-tree texts and
// colours, the resume record, the chart layout file, the chart pictures and the sheet geometry.

#include "wizard/ChartLayout.h"
#include "wizard/ChartPictureTable.h"
#include "wizard/ResumeRecord.h"
#include "wizard/SheetGeometry.h"
#include "wizard/StepTreeRules.h"
#include "wizard/WizardButtons.h"
#include "wizard/WizardKind.h"

#include "platform/StringTable.h"
#include "tintcore/Entries.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The rows run from kind 0 to kind 12, so both neighbours of the range 1 to 11 are covered and
// must give an all-zero result. Kind 8 gives the same zeros, so a zero result alone does not tell
// an unknown kind from a listed one.
TEST(WizardKindTable, InterruptQuestionsAndTitlesPerKind)
{
    struct Row
    {
        int kind;
        bool interrupt;
        unsigned question, first, second;
    };
    const Row rows[] = {
        {1, true, 4023, 1073, 1031},   {2, false, 4024, 0, 0},        {3, false, 4025, 1074, 1096},
        {4, false, 4024, 0, 0},        {5, false, 4023, 0, 0},        {6, false, 4023, 0, 0},
        {7, false, 4023, 0, 0},        {8, false, 0, 0, 0},           {9, false, 0, 7109, 7109},
        {10, false, 7112, 7110, 7111}, {11, false, 7116, 7114, 7115}, {0, false, 0, 0, 0},
        {12, false, 0, 0, 0},
    };
    for (const Row& row : rows) {
        const WizardKindInfo info = GetWizardKindInfo(row.kind);
        EXPECT_EQ(info.interruptShown, row.interrupt) << row.kind;
        EXPECT_EQ(info.cancelQuestionId, row.question) << row.kind;
        EXPECT_EQ(info.firstStageTitleId, row.first) << row.kind;
        EXPECT_EQ(info.secondStageTitleId, row.second) << row.kind;
        // An id of 0 means there is no string and is skipped. Each other id must also resolve to
        // text in the string table, so an id that is right in the table but has lost its string
        // still fails here.
        for (unsigned id : {row.question, row.first, row.second})
            if (id) {
                EXPECT_FALSE(platform::LoadString(id).isEmpty()) << id;
            }
    }
    EXPECT_EQ(platform::LoadString(4023), "The creation wizard will be terminated.\nAre you sure of this?");
}

// The result depends on mode, page position and completion together. In mode 2, index 2 of 3 is
// the last page: being past the first page gives Back, being last gives Finish, and an incomplete
// page turns that Finish into the disabled one, so the flags are B | D. On the middle page an
// incomplete state just drops Next and leaves B.
TEST(WizardButtonRules, FlagsPerModePositionAndCompletion)
{
    constexpr unsigned B = PSWIZB_BACK, N = PSWIZB_NEXT, F = PSWIZB_FINISH, D = PSWIZB_DISABLEDFINISH;
    struct Row
    {
        int mode, index, count;
        bool complete, requiredIncomplete;
        // Rows that give the flags alone leave the two booleans at their defaults, so they also
        // check that neither is set outside mode 3.
        WizardButtonState expected;
    };
    // A condition sheet with a single page still gets Next although that page is the last one. In
    // mode 3, requiredIncomplete takes Back away even when complete is true, as the {3, 2, 3,
    // true, true} row shows.
    const Row rows[] = {
        // Condition sheet: never Finish.
        {1, 0, 3, true, false, {N}},
        {1, 0, 3, false, false, {0}},
        {1, 1, 3, true, false, {B | N}},
        {1, 2, 3, true, false, {B | N}},
        {1, 2, 3, false, false, {B}},
        {1, 0, 1, true, false, {N}},
        // Main sheet.
        {2, 0, 1, true, false, {F}},
        {2, 0, 1, false, false, {D}},
        {2, 0, 3, true, false, {N}},
        {2, 0, 3, false, false, {0}},
        {2, 1, 3, true, false, {B | N}},
        {2, 1, 3, false, false, {B}},
        {2, 2, 3, true, false, {B | F}},
        {2, 2, 3, false, false, {B | D}},
        // Edit sheet: the selection page, then entry pages whose Back reads "OK".
        {3, 0, 3, true, false, {F, true, false}},
        {3, 0, 3, false, false, {D, true, false}},
        {3, 1, 3, false, false, {B, false, true}},
        {3, 2, 3, true, true, {0, false, true}},
        // No active page; a plain sheet.
        {2, -1, 3, true, false, {0}},
        {1, 0, 0, true, false, {0}},
        {0, 0, 3, true, false, {0}},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(ComputeWizardButtons(r.mode, r.index, r.count, r.complete, r.requiredIncomplete),
                  r.expected)
            << "mode " << r.mode << " index " << r.index << " of " << r.count << " complete " << r.complete;
    }
}

TEST(StepTreeRules, TextsAndColours)
{
    // Step numbers are padded to two characters, so "Step 1:" and "Step12:" have the same width.
    // The last argument adds the "==>" marker to sub-steps but leaves a step's text alone, and a
    // sub-step's number does not appear in its text.
    EXPECT_EQ(StepItemText(true, 1, QStringLiteral("A"), false), "Step 1:A");
    EXPECT_EQ(StepItemText(true, 12, QStringLiteral("L"), true), "Step12:L");
    EXPECT_EQ(StepItemText(false, 2, QStringLiteral("B2"), true), "==>B2");
    EXPECT_EQ(StepItemText(false, 1, QStringLiteral("B1"), false), "B1");

    struct Row
    {
        bool isStep, onActive, subOnActive, visited;
        StepColor expected;
    };
    // Being on the active page wins over visited, as the second row shows. The subOnActive flag
    // lifts a step to Active but has no effect on a sub-step, which stays NotVisited in the last
    // row.
    const Row rows[] = {
        {true, true, false, false, StepColor::Active},
        {false, true, false, true, StepColor::ActiveSubStep},
        {true, false, true, false, StepColor::Active},
        {true, false, false, true, StepColor::Visited},
        {false, false, false, true, StepColor::Visited},
        {true, false, false, false, StepColor::NotVisited},
        {false, false, true, false, StepColor::NotVisited},
    };
    for (const Row& r : rows)
        EXPECT_EQ(StepItemColor(r.isStep, r.onActive, r.subOnActive, r.visited), r.expected);
    EXPECT_EQ(ToColor(StepColor::Active), QColor(255, 0, 0));
    EXPECT_EQ(ToColor(StepColor::ActiveSubStep), QColor(255, 128, 0));
    EXPECT_EQ(ToColor(StepColor::Visited), QColor(0, 0, 255));
    EXPECT_EQ(ToColor(StepColor::NotVisited), QColor(100, 100, 100));
}

// The record is positional: a reader finds a value by its slot, not by a name. The inputs are
// changed step by step between the checks, so the order of the assignments matters; headNumber is
// already 2 at the first check but gets a slot only once appMode10 is set.
TEST(ResumeRecord, SlotsByProfileVersionAndMode)
{
    using V = std::vector<std::int32_t>;
    ResumeRecordInput v3;
    v3.activePage = 4;
    v3.isV3 = true;
    v3.icmComplete = true;
    v3.headNumber = 2;
    EXPECT_EQ(ResumeRecordValues(v3), (V{4, 1}));
    v3.appMode10 = true;
    EXPECT_EQ(ResumeRecordValues(v3), (V{4, 1, 2}));
    // Without an ICM entry the slot is 0, so the head number stays where the reader expects it.
    v3.icmComplete = false;
    EXPECT_EQ(ResumeRecordValues(v3), (V{4, 0, 2}));

    ResumeRecordInput v2;
    v2.activePage = 3;
    v2.overprint = 2;
    v2.direction = 1;
    v2.pass = 8;
    v2.highSpeed = 0;
    v2.halftone = 5;
    v2.appMode10 = true; // no effect on V2
    EXPECT_EQ(ResumeRecordValues(v2), (V{3, 2, 1, 8, 0, 5}));

    tintcore::CInfoEntry entry;
    // Filling the area with 0xAB first makes the check of the tail meaningful: bytes the writer
    // did not touch would still read 0xAB instead of 0.
    std::memset(entry.GetResumeArea(), 0xAB, tintcore::CInfoEntry::RESUME_SIZE);
    // A negative page checks that the sign survives: -2 as a 32-bit two's complement value is
    // stored as FE FF FF FF.
    v2.activePage = -2;
    WriteResumeRecord(entry, v2);
    const unsigned char* area = entry.GetResumeArea();
    const unsigned char expected[] = {0xFE, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 1, 0, 0, 0,
                                      8,    0,    0,    0,    0, 0, 0, 0, 5, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(area, expected, sizeof expected)) << "32-bit little-endian from the start";
    // The six values take 24 bytes, so the check starts at byte 24 and runs to the end of the
    // area. ASSERT stops at the first wrong byte instead of reporting each one.
    for (int i = sizeof expected; i < tintcore::CInfoEntry::RESUME_SIZE; ++i)
        ASSERT_EQ(area[i], 0) << i;
}

namespace {
// The name is fixed, so a second call with the same directory replaces the earlier content,
// because WriteOnly truncates. The QFile destructor closes the file on return, so the text is on
// disk before a reader opens it. EXPECT is used because ASSERT macros need a function that returns
// void.
QString WriteDat(const QTemporaryDir& dir, const QByteArray& text)
{
    const QString path = dir.filePath(QStringLiteral("Chart06.dat"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return path;
}
} // namespace

TEST(ChartLayout, ReadsPagesAndRepeatsMissingOnes)
{
    QTemporaryDir dir;
    // DivInf_002 is left out on purpose, so page 2 must take the values of page 1. The blanks
    // around the 2 in DivInf_003 check that fields are trimmed before conversion.
    WriteDat(
        dir,
        "[Chart.001]\r\nPages=3\r\nDivision=2\r\nDivInf_001=1|10|5|0|23\r\nDivInf_003=24| 2 |6|1|40\r\n");
    CChartLayout layout;
    // The extension of the layout file is replaced, not appended to.
    ReadChartLayoutFile(layout, dir.filePath(QStringLiteral("Chart06.tif")));
    EXPECT_EQ(layout.m_nPages, 3);
    EXPECT_EQ(layout.m_nDivision, 2);
    // The expected rows are ordered page first, while m_anDivInf is indexed field first and page
    // second, hence the swapped indices in the loop below.
    const int expected[3][5] = {{1, 10, 5, 0, 23}, {1, 10, 5, 0, 23}, {24, 2, 6, 1, 40}};
    for (int page = 0; page < 3; ++page)
        for (int f = 0; f < 5; ++f)
            EXPECT_EQ(layout.m_anDivInf[f][page], expected[page][f]) << page << "," << f;
}

TEST(ChartLayout, EdgeCases)
{
    // Only what follows the last dot of the file name is replaced. A dot in a directory name such
    // as b.c does not count as the start of an extension, so the second path gets .dat appended.
    EXPECT_EQ(ChartLayoutDatPath(QStringLiteral("/a/b.c/chart.v2.bmp")), "/a/b.c/chart.v2.dat");
    EXPECT_EQ(ChartLayoutDatPath(QStringLiteral("/a/b.c/chart")), "/a/b.c/chart.dat");

    QTemporaryDir dir;
    // With no layout file the result is one page, one division and zero fields, not an error.
    CChartLayout missing;
    ReadChartLayoutFile(missing, dir.filePath(QStringLiteral("none.bmp")));
    EXPECT_EQ(missing.m_nPages, 1);
    EXPECT_EQ(missing.m_nDivision, 1);
    EXPECT_EQ(missing.m_anDivInf[4][0], 0);

    // A first page without its key is zeros; more than 20 pages keeps the count, stores 20.
    QByteArray text = "[Chart.001]\r\nPages=21\r\nDivInf_002=5|6|7|8|9\r\nDivInf_021=1|1|1|1|1\r\n";
    WriteDat(dir, text);
    CChartLayout many;
    ReadChartLayoutFile(many, dir.filePath(QStringLiteral("Chart06.bmp")));
    EXPECT_EQ(many.m_nPages, 21);
    EXPECT_EQ(many.m_anDivInf[0][0], 0);
    EXPECT_EQ(many.m_anDivInf[0][1], 5);
    EXPECT_EQ(many.m_anDivInf[4][19], 9) << "page 20 repeats page 2; page 21 is not stored";

    // Short or bad fields read as 0.
    WriteDat(dir, "[Chart.001]\r\nPages=1\r\nDivInf_001=7|x\r\n");
    CChartLayout shortRow;
    ReadChartLayoutFile(shortRow, dir.filePath(QStringLiteral("Chart06.bmp")));
    EXPECT_EQ(shortRow.m_anDivInf[0][0], 7);
    EXPECT_EQ(shortRow.m_anDivInf[1][0], 0);
    EXPECT_EQ(shortRow.m_anDivInf[4][0], 0);
}

TEST(ChartPictureTable, RowsByChartKindAndDevice)
{
    // The two loops below cover 8 x 5 + 6 x 2 = 52 pairs of kind and device; pairs such as kind 15
    // or 21 with a single device lie outside them. An id of 0 means the pair has no picture.
    EXPECT_EQ(ChartPictureRowCount(), 61);
    const QString five[] = {QStringLiteral("DeviceGretagSpectroScan"), QStringLiteral("DeviceDTP41"),
                            QStringLiteral("DeviceMinilino"), QStringLiteral("DeviceI1IO"),
                            QStringLiteral("DeviceDSCA")};
    for (int kind : {4, 5, 6, 8, 9, 10, 11, 12})
        for (const QString& device : five)
            EXPECT_NE(FindChartPictureId(kind, device), 0u) << kind << device.toStdString();
    for (int kind = 36; kind <= 41; ++kind) {
        EXPECT_NE(FindChartPictureId(kind, QStringLiteral("DeviceMinilino")), 0u);
        EXPECT_NE(FindChartPictureId(kind, QStringLiteral("DeviceI1IO")), 0u);
        EXPECT_EQ(FindChartPictureId(kind, QStringLiteral("DeviceDTP41")), 0u);
    }
    EXPECT_NE(FindChartPictureId(15, QStringLiteral("DeviceGretagSpectroScan")), 0u);
    EXPECT_EQ(FindChartPictureId(15, QStringLiteral("DeviceDSCA")), 0u);
    EXPECT_EQ(FindChartPictureId(16, QStringLiteral("DeviceGretagSpectroScan")), 0u);
    EXPECT_NE(FindChartPictureId(21, QStringLiteral("DeviceI1IO")), 0u);
    EXPECT_EQ(FindChartPictureId(7, QStringLiteral("DeviceI1IO")), 0u);
    EXPECT_EQ(FindChartPictureId(4, QString()), 0u);
    EXPECT_EQ(FindChartPictureId(4, QStringLiteral("devicei1io")), 0u) << "identifiers compare exactly";

    // Shared pictures: 11 and 12 those of 4 and 5, 40 and 41 those of 36 and 37; the rest differ.
    for (const QString& device : five) {
        EXPECT_EQ(FindChartPictureId(11, device), FindChartPictureId(4, device));
        EXPECT_EQ(FindChartPictureId(12, device), FindChartPictureId(5, device));
        EXPECT_NE(FindChartPictureId(6, device), FindChartPictureId(4, device));
    }
    EXPECT_EQ(FindChartPictureId(40, QStringLiteral("DeviceI1IO")),
              FindChartPictureId(36, QStringLiteral("DeviceI1IO")));
    EXPECT_EQ(FindChartPictureId(41, QStringLiteral("DeviceMinilino")),
              FindChartPictureId(37, QStringLiteral("DeviceMinilino")));
}

TEST(SheetGeometry, ClampsOntoTheMonitor)
{
    const WindowRect monitor{0, 0, 1920, 1080};
    struct Row
    {
        WindowRect in, out;
    };
    // Clamping moves the rectangle and keeps its size: 1500 to 2300 overshoots 1920 by 380 and
    // becomes 1120 to 1920. The order of the edges matters when it does not fit: -100 to 2100
    // first moves to -280 to 1920, then the left edge brings it to 0 to 2200. Bottom and top work
    // the same way.
    const Row rows[] = {
        {{100, 100, 900, 700}, {100, 100, 900, 700}},     // inside
        {{1500, 100, 2300, 700}, {1120, 100, 1920, 700}}, // right edge first
        {{-50, 100, 750, 700}, {0, 100, 800, 700}},       // left edge
        {{-100, 0, 2100, 500}, {0, 0, 2200, 500}},        // wider: left edge wins
        {{100, 900, 900, 1500}, {100, 480, 900, 1080}},   // bottom
        {{100, -300, 900, 1300}, {100, 0, 900, 1600}},    // taller: top wins
        {{0, 0, 0, 0}, {0, 0, 0, 0}},                     // no remembered rectangle
    };
    for (const Row& r : rows)
        EXPECT_EQ(ClampToMonitor(r.in, monitor), r.out);
    // A monitor whose left edge is not 0 shows that the limits are the monitor's own edges, not 0
    // and its width.
    EXPECT_EQ(ClampToMonitor({1950, 10, 2050, 110}, {1920, 0, 3840, 1080}),
              (WindowRect{1950, 10, 2050, 110}));
}

TEST(SheetGeometry, HeaderAndPaneSplit)
{
    EXPECT_EQ(HeaderHeight(13), 72);
    EXPECT_EQ(HeaderHeight(-13), 72);

    // Both: information list above the 4/7 split, step tree below.
    const PaneLayout both = ComputePaneLayout(72, 432, 15, true, true);
    // The margins are 10, so 72 and 432 become 82 and 422. Multiplying before dividing keeps the
    // integer arithmetic right: 340 * 4 / 7 is 194, which puts the split at 276, while 4 / 7 on
    // its own would be 0. The list then ends at 275 and the step caption starts at 277.
    const int top = 82, bottom = 422, split = top + (bottom - top) * 4 / 7;
    EXPECT_EQ(both.infoCaption, QRect(10, top, 200, 15));
    EXPECT_EQ(both.infoList, QRect(10, top + 15, 200, split - 1 - (top + 15)));
    EXPECT_EQ(both.stepCaption, QRect(10, split + 1, 200, 15));
    EXPECT_EQ(both.stepTree, QRect(10, split + 16, 200, bottom - (split + 16)));

    // A single pane takes the whole height, 422 - 82 - 15 = 325 below its caption, and the
    // rectangle of the pane left out stays null.
    const PaneLayout tree = ComputePaneLayout(72, 432, 15, true, false);
    EXPECT_EQ(tree.stepCaption, QRect(10, top, 200, 15));
    EXPECT_EQ(tree.stepTree, QRect(10, top + 15, 200, bottom - top - 15));
    EXPECT_TRUE(tree.infoList.isNull());

    const PaneLayout list = ComputePaneLayout(72, 432, 15, false, true);
    EXPECT_EQ(list.infoList, QRect(10, top + 15, 200, bottom - top - 15));
    EXPECT_TRUE(list.stepTree.isNull());
}
