/*
 * Turns measured Lab and device values of a chart into full curves in room.output, and also offers
 * colour differences, a gamut area and patch extraction. Compute checks the room, fills its tables
 * through LoadTable, then runs Prepare, SearchTargets and SplineStep in that order. Those steps
 * share the room, nodeCounts and nodes: Prepare sets the index lists and node counts, and nodes
 * holds the curves' nodes end to end. The start of an output row carries node levels until
 * SplineStep replaces the row with the resampled curve. The difference, area and extraction
 * functions load their own sources and do not touch a room.
 */
#include "calibration/CalibrationEntrance.h"

#include "calibration/CalibrationCore.h"
#include "calibration/CalibrationSpline.h"
#include "calibration/MeasureCtrl.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

namespace {

constexpr double PI = 3.14159265358979323846;

bool AllZero(const std::vector<double>& row)
{
    // An empty row also counts as all zero, because all_of is true for an empty range.
    return std::all_of(row.begin(), row.end(), [](double v) { return v == 0.0; });
}

int WhiteRow(const std::vector<std::vector<double>>& rows, size_t count)
{
    // The first all-zero row wins; -1 tells the caller that the chart has no unprinted patch among
    // the first count rows.
    for (size_t r = 0; r < count && r < rows.size(); ++r)
        if (AllZero(rows[r]))
            return static_cast<int>(r);
    return -1;
}

// Channel of a row whose only non-zero channel it is, else -1.
int SingleInkChannel(const std::vector<double>& row)
{
    // An all-zero row leaves this at -1, which keeps the white row out of the single-ink groups.
    int found = -1;
    for (size_t c = 0; c < row.size(); ++c) {
        if (row[c] != 0.0) {
            if (found >= 0)
                return -1;
            found = static_cast<int>(c);
        }
    }
    return found;
}

// Rows sorted by a key, ascending; equal keys keep their row order.
void SortRows(std::vector<int>& rows, const std::vector<std::vector<double>>& dev, int channel)
{
    std::stable_sort(rows.begin(), rows.end(),
                     [&](int x, int y) { return dev[x][channel] < dev[y][channel]; });
}

void AppendGroup(std::vector<int>& list, const std::vector<int>& group)
{
    // The mark closes a group, so groups {0} and {3, 4} are stored as 0, -1, 3, 4, -1.
    // SplitIndexGroups turns such a list back into groups.
    list.insert(list.end(), group.begin(), group.end());
    list.push_back(-1);
}

// Single-ink rows of every channel, sorted, over the first count rows.
std::vector<std::vector<int>> SingleInkGroups(const tagPatchTable& t, size_t count)
{
    // Indexing by channel relies on rows being exactly channelCount long, which LoadTable
    // enforces.
    std::vector<std::vector<int>> groups(t.channelCount);
    for (size_t r = 0; r < count && r < t.deviceRows.size(); ++r) {
        int c = SingleInkChannel(t.deviceRows[r]);
        if (c >= 0)
            groups[c].push_back(static_cast<int>(r));
    }
    for (int c = 0; c < t.channelCount; ++c)
        SortRows(groups[c], t.deviceRows, c);
    return groups;
}

// The table's index list for one curve per ink: the white row, then the rows that print only
// that ink (with beforeWhite, only those before the white row). accept(ink, rows) sees how many
// such rows an ink has and may refuse them.
template <typename Accept> uint32_t GroupSingleInks(tagPatchTable& t, Accept accept, bool beforeWhite = false)
{
    const int white = WhiteRow(t.deviceRows, t.deviceRows.size());
    if (white < 0)
        return 0x030C0200;
    // With beforeWhite the count is the white row's index, so with white at row 80 only rows 0 to
    // 79 are grouped.
    const auto groups = SingleInkGroups(t, beforeWhite ? static_cast<size_t>(white) : t.deviceRows.size());
    t.indexList.clear();
    for (int c = 0; c < t.channelCount; ++c) {
        // accept may also record something about the ink, as the callers do with nodeCounts. A
        // refusal returns with the index list only partly built.
        if (!accept(c, groups[c].size()))
            return 0x030C0300;
        // The white row opens every ink's group as the zero-ink end of the ramp. With white at 0
        // and ink rows 1 and 2, the group is 0, 1, 2.
        std::vector<int> g{white};
        g.insert(g.end(), groups[c].begin(), groups[c].end());
        AppendGroup(t.indexList, g);
    }
    return calibration::RESULT_OK;
}

// After the white row, one group per black row: the rows that match(row, black value) - the
// colour mixes that stand for that black. False when a black value has none.
template <typename Matches>
bool GroupByBlack(tagPatchTable& t, int white, const std::vector<int>& blackRows, Matches matches)
{
    t.indexList.clear();
    AppendGroup(t.indexList, {white});
    for (int br : blackRows) {
        // Channel 3 holds the black value. The groups come out in the order of blackRows, so
        // sorted black rows give groups in ascending order, which Prepare depends on.
        const double v = t.deviceRows[br][3];
        std::vector<int> g;
        for (size_t r = 0; r < t.deviceRows.size(); ++r)
            if (matches(t.deviceRows[r], v))
                g.push_back(static_cast<int>(r));
        if (g.empty())
            return false;
        AppendGroup(t.indexList, g);
    }
    return true;
}

double MaxCMY(const std::vector<double>& row)
{
    return std::max({row[0], row[1], row[2]});
}

bool IsGrayRow(const std::vector<double>& row)
{
    auto othersZero = [&] {
        for (size_t c = 3; c < row.size(); ++c)
            if (row[c] != 0.0)
                return false;
        return true;
    };
    // At least two of C, M and Y must be non-zero in each accepted case, so a single-ink ramp
    // patch is not taken for a gray.
    const bool c = row[0] != 0.0, m = row[1] != 0.0, y = row[2] != 0.0;
    if (c && m && y && othersZero())
        return true;
    if (!c && m && y && othersZero())
        return true;
    return c && (m != y);
}

// Straight nodes for curves from..count-1: (0, 0) then (v, level of v) per black value.
void StraightNodes(tagLocalDataRoom& room, const std::vector<double>& blacks, uint32_t from,
                   const std::vector<uint32_t>& nodeCounts, std::vector<double>& nodes)
{
    // base is the start of curve c in the joined nodes vector and must advance for skipped curves
    // too. With 11 nodes per curve, curve 3 starts at nodes[33], while its levels start at
    // output[3 * pointCount].
    uint32_t base = 0;
    for (uint32_t c = 0; c < room.curveCount; ++c) {
        if (c >= from) {
            nodes[base] = 0;
            room.output[c * room.pointCount] = 0;
            for (size_t u = 0; u < blacks.size(); ++u) {
                nodes[base + 1 + u] = blacks[u];
                room.output[c * room.pointCount + 1 + u] = CCalibrationEntrance::PercentToLevel(blacks[u]);
            }
        }
        base += nodeCounts[c];
    }
}

} // namespace

uint32_t CCalibrationEntrance::PercentToLevel(double percent)
{
    // The two cut-offs snap values near the ends to exactly full scale and 0, and keep negative or
    // oversized numbers away from the cast to unsigned. In between the result is cut to a whole
    // number: 50 percent gives 2147483647.
    if (percent > 99.99)
        return calibration::FULL_SCALE;
    if (percent < 0.01)
        return 0;
    return static_cast<uint32_t>(percent / 100.0 * 4294967295.0);
}

std::array<double, 3> CCalibrationEntrance::Weights(int mode)
{
    // The three weights go to the spline's Resample. Both sets add up to 1, and the second one
    // puts all the weight on the middle value.
    if (mode == 1 || mode == 5)
        return {0.2, 0.6, 0.2};
    return {0.0, 1.0, 0.0};
}

bool CCalibrationEntrance::LoadRows(const tagMeasureSource& src, int code,
                                    std::vector<std::vector<double>>& rows, int& error)
{
    CMeasureCtrl ctrl;
    error = 0;
    const bool ok = src.isMemory ? ctrl.LoadMemory(src.data.constData(), src.data.size(), code, error)
                                 : ctrl.LoadFile(src.path, code, error);
    if (!ok)
        return false;
    const CMeasureData* set = ctrl.GetMeasureData();
    // rows is cleared only after a successful load, so a failed load leaves the caller's vector as
    // it was.
    rows.clear();
    rows.reserve(set->GetCount());
    for (int i = 0; i < set->GetCount(); ++i) {
        const CMeasureDataEntry* e = set->GetEntry(i);
        std::vector<double> row(e->GetValueCount());
        for (int v = 0; v < e->GetValueCount(); ++v)
            row[v] = e->GetValue(v);
        rows.push_back(std::move(row));
    }
    return true;
}

uint32_t CCalibrationEntrance::LoadTable(const tagMeasureSource& lab, const tagMeasureSource& device,
                                         int channels, bool checkCount, tagPatchTable& table)
{
    int error = 0;
    table.labCode = 3;
    table.channelCount = channels;
    // A Lab load error is returned with 0x03010000 added, while a device load error further down
    // is returned as the loader gave it.
    if (!LoadRows(lab, 3, table.labRows, error))
        return 0x03010000u + static_cast<uint32_t>(error);
    if (table.labRows.empty())
        return 0x03050100;
    for (const auto& row : table.labRows)
        if (row.size() < 3)
            return 0x03050300;

    int code = 0;
    // The device data code depends on the channel count; counts outside 4 to 7 are refused before
    // the device source is read.
    switch (channels) {
    case 4: code = 5; break;
    case 5: code = 7; break;
    case 6: code = 8; break;
    case 7: code = 9; break;
    default: return 0x03040100;
    }
    std::vector<std::vector<double>> dev;
    if (!LoadRows(device, code, dev, error))
        return static_cast<uint32_t>(error);
    if (dev.empty())
        return 0x03060100;
    // The second all-zero row ends the table, and it is dropped with everything after it. With
    // all-zero rows at 5 and 40, rows 0 to 39 stay and rowCount becomes 41, one more than the rows
    // kept.
    int zeros = 0;
    size_t kept = 0;
    for (; kept < dev.size(); ++kept) {
        if (AllZero(dev[kept]) && ++zeros == 2)
            break;
    }
    dev.resize(kept);
    if (dev.empty())
        return 0x03060100;
    for (const auto& row : dev)
        if (static_cast<int>(row.size()) != channels)
            return 0x03060300;
    table.deviceRows = std::move(dev);
    table.rowCount = static_cast<uint32_t>(table.deviceRows.size() + 1);

    if (checkCount) {
        // Up to 10 rows of difference are tolerated: with rowCount 41, 51 Lab rows pass and 52 do
        // not. Compute asks for this check on the current table but not on the target.
        const long long diff = static_cast<long long>(table.labRows.size()) - table.rowCount;
        if (diff > 10 || diff < -10)
            return 0x03050100;
    }
    // Only surplus Lab rows are cut. A Lab set shorter than the device set stays short, and
    // Compute later rejects that for the current table.
    if (table.labRows.size() > table.deviceRows.size())
        table.labRows.resize(table.deviceRows.size());
    return calibration::RESULT_OK;
}

uint32_t CCalibrationEntrance::Compute(const tagMeasureSource* a, const tagMeasureSource* b,
                                       const tagMeasureSource* c, const tagMeasureSource* d,
                                       tagLocalDataRoom& room)
{
    std::vector<uint32_t> nodeCounts(room.curveCount, 0);
    std::vector<double> nodes;

    // The key, the low byte of the size marker and the full-scale value in the last output entry
    // must all be in place before the call; they show that the room was set up.
    if (std::memcmp(room.starterKey, calibration::STARTER_KEY, sizeof(calibration::STARTER_KEY)) != 0)
        return 0x03020100;
    if ((room.sizeMarker & 0xFF) != calibration::SIZE_MARKER)
        return 0x03020200;
    if (room.output.empty() || room.output.back() != calibration::FULL_SCALE)
        return 0x03030100;
    // Flags other than 0 and 1 are reset to 0 rather than refused: all of them in mode 1, only the
    // first two in mode 3. Modes 5, 6 and 7 leave the flags alone.
    switch (room.mode) {
    case 1:
        for (int& f : room.flags)
            if (f != 0 && f != 1)
                f = 0;
        break;
    case 3:
        for (size_t i = 0; i < 2 && i < room.flags.size(); ++i)
            if (room.flags[i] != 0 && room.flags[i] != 1)
                room.flags[i] = 0;
        break;
    case 5: case 6: case 7: break;
    default: return 0x03030200;
    }

    const int channels = static_cast<int>(room.curveCount);
    // a and b must not be null. The number of curves is also the number of device channels
    // expected in the charts.
    uint32_t rc = LoadTable(*a, *b, channels, true, room.current);
    if (rc != calibration::RESULT_OK)
        return rc;
    // c and d form the target chart. Modes 5, 6 and 7 cannot run without it; in modes 1 and 3 it
    // is optional, but one that is given must still load.
    if (c) {
        if (!d)
            return 0x01090200;
        rc = LoadTable(*c, *d, channels, false, room.target);
        if (rc != calibration::RESULT_OK)
            return rc;
    } else if (room.mode >= 5) {
        return 0x01090200;
    }

    // Lab and device rows are paired by index from here on, so their counts must be equal. The cap
    // makes 9999 rows the largest chart accepted.
    const size_t labCount = std::min<size_t>(room.current.labRows.size(), 10000);
    const size_t devCount = std::min<size_t>(room.current.deviceRows.size(), 10000);
    if (labCount != devCount || labCount >= 10000)
        return 0x03090100;

    rc = Prepare(room, nodeCounts, nodes);
    if (rc != calibration::RESULT_OK)
        return rc;

    CCalibrationCore core;
    const uint32_t search = core.SearchTargets(room, nodeCounts, nodes);
    // A warning does not stop the run: the curves are still resampled and the warning becomes the
    // final result.
    if (search != calibration::RESULT_OK && !calibration::IsWarning(search))
        return search;

    // A failed resampling leaves the rows partly written, so it outranks the search's warning.
    rc = SplineStep(room, nodeCounts, nodes);
    if (rc != calibration::RESULT_OK)
        return rc;
    return search;
}

uint32_t CCalibrationEntrance::Prepare(tagLocalDataRoom& room, std::vector<uint32_t>& nodeCounts,
                                       std::vector<double>& nodes)
{
    uint32_t rc = 0;
    switch (room.mode) {
    case 1: rc = PrepareLinearization(room, nodeCounts); break;
    case 3: rc = PrepareGrayBalance(room, nodeCounts); break;
    case 5: rc = PrepareCalibrationLinearization(room, nodeCounts); break;
    case 6: rc = PrepareInkLimit(room, nodeCounts); break;
    case 7: rc = PrepareCalibrationGrayBalance(room, nodeCounts); break;
    case 2: return 0x030D0100;
    case 4: return 0x030F0100;
    default: return 0x030B0100;
    }
    if (rc != calibration::RESULT_OK)
        return rc;
    // Node levels are written into the first entries of each output row, so no curve may have
    // more nodes than points.
    for (uint32_t n : nodeCounts)
        if (n > room.pointCount)
            return 0x05010400;
    // One vector serves all curves: curve c begins at the sum of the counts before it, the same
    // offset that StraightNodes and SplineStep keep in base.
    nodes.assign(std::accumulate(nodeCounts.begin(), nodeCounts.end(), size_t{0}), 0.0);
    if (room.mode == 3 || room.mode == 7) {
        std::vector<double> blacks;
        // One value per node after the white one; in these modes the node count is the same for
        // all curves, so curve 0 stands for the rest.
        for (size_t u = 0; u + 1 < nodeCounts[0]; ++u)
            blacks.push_back(0);
        // The black values were kept in the current list's group order; recover them.
        const auto groups = SplitIndexGroups(room.current.indexList);
        // Group 0 is the white row, so group g belongs to black value g - 1. Any row of a group
        // will do, because both gray modes accept a mix only when its largest C, M or Y equals the
        // black value.
        for (size_t g = 1; g < groups.size() && g - 1 < blacks.size(); ++g)
            blacks[g - 1] = groups[g].empty() ? 0 : MaxCMY(room.current.deviceRows[groups[g][0]]);
        // Black, and any ink after it, is not balanced: it keeps a straight curve.
        StraightNodes(room, blacks, 3, nodeCounts, nodes);
    }
    return calibration::RESULT_OK;
}

uint32_t CCalibrationEntrance::PrepareLinearization(tagLocalDataRoom& room, std::vector<uint32_t>& nodeCounts)
{
    return GroupSingleInks(room.current, [&](int ink, size_t rows) {
        // An ink needs at least two patches besides white. The extra node is the white row that
        // GroupSingleInks puts in front, so 10 patches give 11 nodes.
        if (rows < 2)
            return false;
        nodeCounts[ink] = static_cast<uint32_t>(rows + 1);
        return true;
    });
}

uint32_t CCalibrationEntrance::PrepareCalibrationLinearization(tagLocalDataRoom& room,
                                                               std::vector<uint32_t>& nodeCounts)
{
    constexpr size_t NODES = 21;
    // A basis chart carries its ramps before its white row; what follows the white is no target.
    // The search takes 20 targets per ink; another chart would read across inks.
    const uint32_t target =
        GroupSingleInks(room.target, [](int, size_t rows) { return rows + 1 == NODES; }, true);
    if (target != calibration::RESULT_OK)
        return target;
    // The current chart may have any number of patches per ink, because the node count is fixed by
    // the target: white plus 20 steps.
    return GroupSingleInks(room.current, [&](int ink, size_t) {
        nodeCounts[ink] = NODES;
        return true;
    });
}

uint32_t CCalibrationEntrance::PrepareInkLimit(tagLocalDataRoom& room, std::vector<uint32_t>& nodeCounts)
{
    tagPatchTable& cur = room.current;
    std::fill(nodeCounts.begin(), nodeCounts.end(), 2u);
    const int white = WhiteRow(cur.deviceRows, cur.deviceRows.size());
    if (white < 0)
        return 0x030C0200;
    int rowMY = -1, rowCY = -1, rowCM = -1;
    for (size_t r = 0; r < cur.deviceRows.size(); ++r) {
        // Channels at exactly 100 add 1 for C, 2 for M, 4 for Y and 8 for K. So C+M gives 3, C+Y
        // gives 5 and M+Y gives 6, and a full K puts the sum out of reach of all three. If a
        // combination occurs twice, the later row is used.
        int weight = 0;
        for (int c = 0; c < 4 && c < cur.channelCount; ++c)
            if (cur.deviceRows[r][c] == 100.0)
                weight += 1 << c;
        if (weight == 3) rowCM = static_cast<int>(r);
        else if (weight == 5) rowCY = static_cast<int>(r);
        else if (weight == 6) rowMY = static_cast<int>(r);
    }
    // Without all three overprints no limit is defined.
    if (rowMY < 0 || rowCY < 0 || rowCM < 0)
        return 0x030C0400;
    // The target is read at the current window's rows, so it must be at least as long.
    if (room.target.deviceRows.size() < cur.deviceRows.size()
        || room.target.labRows.size() < cur.deviceRows.size())
        return 0x030C0400;
    // Half-width of the window around an overprint, about a sixth of the rows from white on. With
    // 31 device rows and white at row 0, rowCount is 32 and half is (31 / 3 + 1) / 2 = 5, so a
    // window has 11 rows.
    const uint32_t half = ((cur.rowCount - static_cast<uint32_t>(white) - 1) / 3 + 1) / 2;
    // The row numbers were found in the current chart but index the target, so both charts must
    // have their patches in the same order. The group order M+Y, C+Y, C+M is the same in both
    // lists.
    room.target.indexList = {rowMY, -1, rowCY, -1, rowCM, -1};
    cur.indexList.clear();
    for (int centre : {rowMY, rowCY, rowCM}) {
        const long long lo = static_cast<long long>(centre) - half;
        const long long hi = static_cast<long long>(centre) + half;
        // A window must lie wholly after the white row and inside the table; it is refused rather
        // than shortened.
        if (lo <= white || hi >= static_cast<long long>(cur.deviceRows.size()))
            return 0x030C0400;
        std::vector<int> g;
        for (long long r = lo; r <= hi; ++r)
            g.push_back(static_cast<int>(r));
        AppendGroup(cur.indexList, g);
    }
    return calibration::RESULT_OK;
}

uint32_t CCalibrationEntrance::PrepareGrayBalance(tagLocalDataRoom& room, std::vector<uint32_t>& nodeCounts)
{
    tagPatchTable& cur = room.current;
    if (cur.channelCount < 4)
        return 0x030E0300;
    const int white = WhiteRow(cur.deviceRows, cur.deviceRows.size());
    if (white < 0)
        return 0x030E0200;
    // Index 3 is the K ramp, already sorted by value; the channel check above makes this index
    // valid.
    std::vector<int> blackRows = SingleInkGroups(cur, cur.deviceRows.size())[3];
    if (blackRows.size() < 2)
        return 0x030E0300;
    std::fill(nodeCounts.begin(), nodeCounts.end(), static_cast<uint32_t>(blackRows.size() + 1));
    // The comparison is exact. A black patch of 40 is matched by a mix such as 40, 30, 30, whose
    // largest value is 40.
    const bool grouped = GroupByBlack(cur, white, blackRows, [](const std::vector<double>& row, double v) {
        return IsGrayRow(row) && MaxCMY(row) == v;
    });
    // The chart must carry the full black as well.
    const bool full = std::any_of(blackRows.begin(), blackRows.end(),
                                  [&](int br) { return cur.deviceRows[br][3] == 100.0; });
    if (!grouped || !full)
        return 0x030E0600;
    return calibration::RESULT_OK;
}

uint32_t CCalibrationEntrance::PrepareCalibrationGrayBalance(tagLocalDataRoom& room,
                                                             std::vector<uint32_t>& nodeCounts)
{
    tagPatchTable& cur = room.current;
    tagPatchTable& tg = room.target;
    if (cur.channelCount < 4)
        return 0x030E0300;
    const int white = WhiteRow(cur.deviceRows, cur.deviceRows.size());
    if (white < 0)
        return 0x030C0200;
    std::vector<int> blackRows;
    const auto singles = SingleInkGroups(cur, cur.deviceRows.size());
    // The value is cut to a whole number first, and only multiples of ten are kept: 20 stays, 15
    // is dropped.
    for (int r : singles[3])
        if (static_cast<long long>(cur.deviceRows[r][3]) % 10 == 0)
            blackRows.push_back(r);
    if (blackRows.size() < 2)
        return 0x030E0300;
    std::fill(nodeCounts.begin(), nodeCounts.end(), static_cast<uint32_t>(blackRows.size() + 1));
    // Unlike mode 3, a patch with just one of C, M and Y also matches here, as long as it has no K
    // and its value equals the black value.
    if (!GroupByBlack(cur, white, blackRows, [](const std::vector<double>& row, double v) {
            return row[3] == 0.0 && MaxCMY(row) == v && MaxCMY(row) > 0.0;
        }))
        return 0x030E0600;
    // A target chart without an all-zero row borrows the current chart's white row number, which
    // then has to exist among the target's Lab rows.
    int targetWhite = WhiteRow(tg.deviceRows, tg.deviceRows.size());
    if (targetWhite < 0)
        targetWhite = white;
    if (targetWhite >= static_cast<int>(tg.labRows.size()))
        return 0x030C0200;
    std::vector<int> composite;
    for (size_t r = 0; r < tg.deviceRows.size(); ++r) {
        const auto& row = tg.deviceRows[r];
        if (row.size() >= 4 && row[0] > 0 && row[1] > 0 && row[2] > 0 && row[3] == 0.0)
            composite.push_back(static_cast<int>(r));
    }
    // Sorting by C with ties in row order makes the search below take the first chart row among
    // patches of equal C.
    SortRows(composite, tg.deviceRows, 0);
    std::vector<int> targets;
    // At most one target row is added per black value: the first C+M+Y patch whose C equals it
    // exactly. A black value without such a patch adds nothing, so this group can be shorter than
    // the list of black rows.
    for (int br : blackRows) {
        const double v = cur.deviceRows[br][3];
        for (int r : composite)
            if (tg.deviceRows[r][0] == v) {
                targets.push_back(r);
                break;
            }
    }
    tg.indexList.clear();
    // The target list has two groups, white and then the gray patches in ascending order, whereas
    // the current list has one group per black value.
    AppendGroup(tg.indexList, {targetWhite});
    AppendGroup(tg.indexList, targets);
    return calibration::RESULT_OK;
}

uint32_t CCalibrationEntrance::SplineStep(tagLocalDataRoom& room, const std::vector<uint32_t>& nodeCounts,
                                          const std::vector<double>& nodes)
{
    const uint32_t n = room.pointCount;
    const auto weights = Weights(room.mode);
    std::vector<double> y, outX(n), outY(n);
    size_t base = 0;
    for (uint32_t c = 0; c < room.curveCount; ++c) {
        const uint32_t k = nodeCounts[c];
        // The node levels are copied out first because the same row receives the n resampled
        // values. Prepare has made sure that k does not exceed n.
        y.assign(room.output.begin() + c * n, room.output.begin() + c * n + k);
        CCalibrationSpline spline;
        const uint32_t rc = spline.Resample(nodes.data() + base, y.data(), outX.data(), outY.data(),
                                            static_cast<int>(k), static_cast<int>(n), weights);
        if (rc != calibration::RESULT_OK)
            return rc;
        // The resampled levels lose their fraction when stored.
        for (uint32_t i = 0; i < n; ++i)
            room.output[c * n + i] = static_cast<uint32_t>(outY[i]);
        base += k;
    }
    return calibration::RESULT_OK;
}

// ---- colour differences ----

double CCalibrationEntrance::DeltaE76(const double* p, const double* q)
{
    return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) + (p[2] - q[2]) * (p[2] - q[2]));
}

double CCalibrationEntrance::DeltaE94(const double* p, const double* q)
{
    const double cp = std::hypot(p[1], p[2]);
    const double cq = std::hypot(q[1], q[2]);
    const double dl = p[0] - q[0];
    // dc is the chroma part of the difference. What is left of the a*b* distance after removing it
    // is the hue part, so no angle is needed.
    const double dc = cp - cq;
    const double da = p[1] - q[1], db = p[2] - q[2];
    const double dh2 = std::max(0.0, da * da + db * db - dc * dc); // rounding can go below 0
    // The geometric mean of the two chromas makes the result independent of the order of p and q.
    // For p = (50, 3, 4) and q = (50, 0, 0), dc is 5, dh2 is 0 and cg is 0, so the difference is
    // 5.
    const double cg = std::sqrt(cp * cq);
    const double sc = 1 + 0.045 * cg;
    const double sh = 1 + 0.015 * cg;
    return std::sqrt(dl * dl + (dc / sc) * (dc / sc) + dh2 / (sh * sh));
}

double CCalibrationEntrance::DeltaE2000(const double* p, const double* q)
{
    auto deg = [](double r) { return r * 180.0 / PI; };
    auto rad = [](double d) { return d * PI / 180.0; };
    const double c1 = std::hypot(p[1], p[2]), c2 = std::hypot(q[1], q[2]);
    const double cm = (c1 + c2) / 2;
    const double cm7 = std::pow(cm, 7);
    // g stretches a* for colours of low chroma and fades towards 0 as chroma grows, so hue and
    // chroma are computed from the adjusted a values.
    const double g = 0.5 * (1 - std::sqrt(cm7 / (cm7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * p[1], a2 = (1 + g) * q[1];
    const double c1p = std::hypot(a1, p[2]), c2p = std::hypot(a2, q[2]);
    auto hue = [&](double b, double a) {
        if (a == 0 && b == 0)
            return 0.0;
        double h = deg(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(p[2], a1), h2 = hue(q[2], a2);
    const double dL = q[0] - p[0];
    const double dC = c2p - c1p;
    double dh = 0;
    if (c1p * c2p != 0) {
        dh = h2 - h1;
        // The hue difference takes the short way round the circle: hues 350 and 10 give -340,
        // which becomes 20. It stays 0 when either colour has no chroma.
        if (dh > 180) dh -= 360;
        else if (dh < -180) dh += 360;
    }
    const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(rad(dh / 2));
    const double lm = (p[0] + q[0]) / 2;
    const double cmp = (c1p + c2p) / 2;
    // The mean hue must also lie on the short arc: 350 and 10 average to 0, not 180. If either
    // colour is neutral, the plain sum is used, since a neutral colour has hue 0 here.
    double hm = h1 + h2;
    if (c1p * c2p != 0) {
        if (std::fabs(h1 - h2) <= 180) hm = (h1 + h2) / 2;
        else if (h1 + h2 < 360) hm = (h1 + h2 + 360) / 2;
        else hm = (h1 + h2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(rad(hm - 30)) + 0.24 * std::cos(rad(2 * hm))
                     + 0.32 * std::cos(rad(3 * hm + 6)) - 0.20 * std::cos(rad(4 * hm - 63));
    const double dTheta = 30 * std::exp(-((hm - 275) / 25) * ((hm - 275) / 25));
    const double cmp7 = std::pow(cmp, 7);
    const double rc = 2 * std::sqrt(cmp7 / (cmp7 + std::pow(25.0, 7)));
    const double sl = 1 + 0.015 * (lm - 50) * (lm - 50) / std::sqrt(20 + (lm - 50) * (lm - 50));
    const double sc = 1 + 0.045 * cmp;
    const double sh = 1 + 0.015 * cmp * t;
    // The rotation term couples chroma and hue differences; it matters around hue 275 and dies
    // away quickly on either side.
    const double rt = -std::sin(rad(2 * dTheta)) * rc;
    const double l = dL / sl, cc = dC / sc, hh = dH / sh;
    return std::sqrt(l * l + cc * cc + hh * hh + rt * cc * hh);
}

double CCalibrationEntrance::DeltaE(const double* p, const double* q, int method)
{
    // Any method other than 1 or 2 falls back to the plain 1976 distance.
    switch (method) {
    case 1: return DeltaE94(p, q);
    case 2: return DeltaE2000(p, q);
    default: return DeltaE76(p, q);
    }
}

double CCalibrationEntrance::CalcAverageDeltaE(int first, int last, const tagMeasureSource* a,
                                               const tagMeasureSource* b, int method)
{
    std::vector<std::vector<double>> ra, rb;
    int error = 0;
    if (!a || !b || !LoadRows(*a, 3, ra, error) || !LoadRows(*b, 3, rb, error))
        return -1;
    // Both ends of the range are included, and the two sets must have the same number of rows. -1
    // stands for failure and cannot be mistaken for a mean, which is never negative.
    if (ra.size() != rb.size() || first < 0 || last < first || ra.size() < static_cast<size_t>(last) + 1)
        return -1;
    double sum = 0;
    for (int i = first; i <= last; ++i) {
        if (ra[i].size() < 3 || rb[i].size() < 3)
            return -1;
        sum += DeltaE(ra[i].data(), rb[i].data(), method);
    }
    return sum / (last - first + 1);
}

double CCalibrationEntrance::CalcBlockDeltaE(int block, const tagMeasureSource* a, const tagMeasureSource* b, int method)
{
    std::vector<std::vector<double>> ra;
    int error = 0;
    if (!a || !LoadRows(*a, 3, ra, error) || ra.empty())
        return -1;
    // The set is loaded here only to learn its length; CalcBlockRangeDeltaE loads both sources
    // itself.
    return CalcBlockRangeDeltaE(block, 0, static_cast<int>(ra.size()) - 1, a, b, method);
}

double CCalibrationEntrance::CalcBlockRangeDeltaE(int block, int first, int last, const tagMeasureSource* a,
                                                  const tagMeasureSource* b, int method)
{
    std::vector<std::vector<double>> ra, rb;
    int error = 0;
    if (!a || !b || !LoadRows(*a, 3, ra, error) || !LoadRows(*b, 3, rb, error))
        return -1;
    // b is read as consecutive blocks, each as long as a. With 100 rows in a and block 2 the
    // offset is 200, so row 5 of a is compared with row 205 of b. The wide type keeps the product
    // from overflowing.
    const long long offset = static_cast<long long>(block) * static_cast<long long>(ra.size());
    // A range outside either set has no mean.
    if (block < 0 || first < 0 || last < first || static_cast<size_t>(last) >= ra.size()
        || offset + last >= static_cast<long long>(rb.size()))
        return -1;
    double sum = 0;
    for (int i = first; i <= last; ++i) {
        const auto& q = rb[static_cast<size_t>(offset + i)];
        if (ra[i].size() < 3 || q.size() < 3)
            return -1;
        sum += DeltaE(ra[i].data(), q.data(), method);
    }
    return sum / (last - first + 1);
}

double CCalibrationEntrance::CalcGamutArea(int first, int end, const tagMeasureSource* a)
{
    std::vector<std::vector<double>> ra;
    int error = 0;
    if (!a || !LoadRows(*a, 3, ra, error) || first < 0 || end <= first || ra.size() < static_cast<size_t>(end))
        return -1;
    double sum = 0;
    for (int i = first; i < end; ++i) {
        // end is exclusive, and the last point connects back to the first to close the outline. A
        // range of a single point gives 0.
        const int j = i + 1 < end ? i + 1 : first;
        if (ra[i].size() < 3 || ra[j].size() < 3)
            return -1;
        // Each term is twice the area of the triangle formed by the neutral point and two
        // neighbouring patches in the a*b* plane; L* plays no part. Taking absolute values makes
        // the direction of travel irrelevant. The points (10, 0), (0, 10), (-10, 0) and (0, -10)
        // give 4 * 100 / 2 = 200.
        sum += std::fabs(ra[i][1] * ra[j][2] - ra[j][1] * ra[i][2]);
    }
    return sum / 2;
}

bool CCalibrationEntrance::ExtractMeasurePatches(int first, int last, tagMeasureSource* dest,
                                                 const tagMeasureSource* src)
{
    if (!dest || !src)
        return false;
    CMeasureCtrl ctrl;
    int error = 0;
    const bool ok = src->isMemory ? ctrl.LoadMemory(src->data.constData(), src->data.size(), 3, error)
                                  : ctrl.LoadFile(src->path, 3, error);
    if (!ok)
        return false;
    // A set shorter than the range asked for must not be written as some other range: a short
    // result file would otherwise calibrate against the wrong patches.
    const int count = ctrl.GetMeasureData()->GetCount();
    if (first < 0 || last <= first || last - 1 > count)
        return false;
    // The caller selects the destination by setting isMemory, and path for a file, before the
    // call.
    if (!dest->isMemory)
        return ctrl.SaveFile(dest->path, ctrl.GetMeasureData(), error, first, last);
    qsizetype length = 0;
    QByteArray out;
    if (!ctrl.SaveMemory(out, length, ctrl.GetMeasureData(), error, first, last))
        return false;
    // The buffer is cut to the length that SaveMemory reported, and dest gets it only after
    // success, so a failed save leaves the earlier data in place.
    out.truncate(length);
    dest->data = out;
    return true;
}
