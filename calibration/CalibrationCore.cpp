/*
 * Finds the device levels that belong to a row of responses by searching the measured patches.
 * SearchTargets picks the routine by room.mode; it reads room.current and, in modes 5 to 7,
 * room.target, and puts responses into nodes and levels into room.output. The two are laid out
 * differently: nodes is packed by nodeCounts, while room.output gives each curve pointCount
 * places. Modes 1, 5 and 6 follow the patches in list order; modes 3 and 7 take one level at a
 * time and interpolate in the a*b* plane. Both arrays must already have their full size.
 */
#include "calibration/CalibrationCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double FAR_LIMIT = 15.0;
constexpr double START_DISTANCE = 10000.0;

double Sq(double v) { return v * v; }

// Squared distance in the a*b* plane, without lightness. Comparisons need no root; where lengths
// serve as weights the caller takes it.
double AbDist2(const double* p, const double* t) { return Sq(p[1] - t[1]) + Sq(p[2] - t[2]); }

using Cand = CCalibrationCore::Candidate;

// Weighted mix of two candidates (weights need not add up to 1); invalid when both are 0.
Cand Mix(const Cand& p, double wp, const Cand& q, double wq)
{
    // A candidate's weight is its partner's distance from the wanted point, so the nearer one
    // counts more: at distances 2 and 6 the first gets 6 / 8, the second 2 / 8. Lab and device
    // values use the same shares and so stay matched.
    Cand r;
    const double sum = wp + wq;
    if (!(sum > 0) || !std::isfinite(sum))
        return r;
    for (int i = 0; i < 3; ++i)
        r.lab[i] = (p.lab[i] * wp + q.lab[i] * wq) / sum;
    for (int i = 0; i < 4; ++i)
        r.dev[i] = (p.dev[i] * wp + q.dev[i] * wq) / sum;
    r.valid = true;
    return r;
}

// b* of the line through p and q at a* = a; false for a vertical line.
bool LineAt(const Cand& p, const Cand& q, double a, double& b)
{
    const double da = q.lab[1] - p.lab[1];
    if (da == 0)
        return false;
    b = p.lab[2] + (q.lab[2] - p.lab[2]) * (a - p.lab[1]) / da;
    return true;
}

// The neighbours come in the order upper left, upper right, lower right, lower left. One point is
// taken on the upper and one on the lower edge at the target's a*, then both are mixed along b*.
// With edge heights 4 and -1 and a target b* of 0, the upper point weighs 1 and the lower 4: (4 *
// 1 - 1 * 4) / 5 = 0.
Cand FourPoint(const Cand* n[4], const double* t)
{
    Cand r;
    double ub = 0, vb = 0;
    if (!LineAt(*n[0], *n[1], t[1], ub) || !LineAt(*n[3], *n[2], t[1], vb))
        return r;
    const double u[3] = {0, t[1], ub}, v[3] = {0, t[1], vb};
    const Cand upper = Mix(*n[0], std::sqrt(AbDist2(n[1]->lab, u)), *n[1], std::sqrt(AbDist2(n[0]->lab, u)));
    const Cand lower = Mix(*n[3], std::sqrt(AbDist2(n[2]->lab, v)), *n[2], std::sqrt(AbDist2(n[3]->lab, v)));
    if (!upper.valid || !lower.valid)
        return r;
    return Mix(upper, std::fabs(vb - t[2]), lower, std::fabs(ub - t[2]));
}

// P1 and P2 lie beside the empty quadrant, P3 opposite it. T must be on P3's side of the line
// P1-P2 or on it: not above the line when an upper quadrant (0 or 1) is empty, not below it when a
// lower one is.
Cand ThreePoint(const Cand& p1, const Cand& p2, const Cand& p3, int empty, const double* t)
{
    Cand r;
    double yb = 0;
    if (!LineAt(p1, p2, t[1], yb))
        return r;
    if ((empty <= 1 && yb < t[2]) || (empty >= 2 && yb > t[2]))
        return r; // T is not inside the three patches
    // X: where the line from P3 through T meets the line P1-P2.
    const double dx1 = t[1] - p3.lab[1], dy1 = t[2] - p3.lab[2];
    const double dx2 = p2.lab[1] - p1.lab[1], dy2 = p2.lab[2] - p1.lab[2];
    const double den = dx1 * dy2 - dy1 * dx2;
    if (den == 0)
        return r;
    const double s = ((p1.lab[1] - p3.lab[1]) * dy2 - (p1.lab[2] - p3.lab[2]) * dx2) / den;
    const double xa = p3.lab[1] + s * dx1;
    // Along a straight line, a* differences have the same ratio as lengths, so they serve as
    // weights. With P1 at -6, P2 at 2 and X at 0, P1 gets 2 and P2 gets 6.
    const Cand mid = Mix(p1, std::fabs(p2.lab[1] - xa), p2, std::fabs(p1.lab[1] - xa));
    if (!mid.valid)
        return r;
    return Mix(p3, std::fabs(t[1] - xa), mid, std::fabs(p3.lab[1] - t[1]));
}

// Drops a perpendicular from T onto each segment that joins a1 or a2 to b1 or b2 and keeps the
// foot nearest to T. The result is invalid when no foot falls inside its segment.
Cand TwoPoint(const Cand* a1, const Cand* a2, const Cand* b1, const Cand* b2, const double* t)
{
    std::vector<std::pair<const Cand*, const Cand*>> segs{{a1, b1}};
    if (a2 && b2) {
        segs.push_back({a1, b2});
        segs.push_back({a2, b1});
        segs.push_back({a2, b2});
    } else if (a2) {
        segs.push_back({a2, b1});
    } else if (b2) {
        segs.push_back({a1, b2});
    }
    Cand best;
    double bestD = std::numeric_limits<double>::infinity();
    for (const auto& [e1, e2] : segs) {
        const double da = e2->lab[1] - e1->lab[1], db = e2->lab[2] - e1->lab[2];
        const double len2 = da * da + db * db;
        if (len2 == 0)
            continue;
        // w is 0 at e1 and 1 at e2 and is not clamped; the range test below drops feet at or
        // beyond an end. It looks at a* only, so a segment with equal a* at both ends is dropped
        // too.
        const double w = ((t[1] - e1->lab[1]) * da + (t[2] - e1->lab[2]) * db) / len2;
        const double fa = e1->lab[1] + w * da;
        const double lo = std::min(e1->lab[1], e2->lab[1]), hi = std::max(e1->lab[1], e2->lab[1]);
        if (!(fa > lo && fa < hi))
            continue;
        const Cand pt = Mix(*e1, std::fabs(e2->lab[1] - fa), *e2, std::fabs(e1->lab[1] - fa));
        if (!pt.valid)
            continue;
        const double d = AbDist2(pt.lab, t);
        if (d < bestD) {
            bestD = d;
            best = pt;
        }
    }
    return best;
}

void SetNode(std::vector<double>& nodes, size_t pos, double response) { nodes[pos] = response; }

} // namespace

// A negative entry closes a group, and several in a row add no empty one: 4, 5, -1, -1, 7 gives
// {4, 5} and {7}. Group numbers therefore count non-empty runs.
std::vector<std::vector<int>> SplitIndexGroups(const std::vector<int>& list)
{
    std::vector<std::vector<int>> groups;
    std::vector<int> g;
    bool open = false;
    for (int v : list) {
        if (v < 0) {
            if (open)
                groups.push_back(std::move(g));
            g.clear();
            open = false;
        } else {
            g.push_back(v);
            open = true;
        }
    }
    if (open)
        groups.push_back(std::move(g));
    return groups;
}

// nodeCounts holds one count per curve. Modes 2 and 4 have no search here and return codes of
// their own; other unlisted modes give 0x04010100.
uint32_t CCalibrationCore::SearchTargets(tagLocalDataRoom& room, const std::vector<uint32_t>& nodeCounts,
                                         std::vector<double>& nodes)
{
    switch (room.mode) {
    case 1: return SearchLinearization(room, nodeCounts, nodes);
    case 3: return SearchGrayBalance(room, nodeCounts, nodes);
    case 5: return SearchCalibrationLinearization(room, nodeCounts, nodes);
    case 6: return SearchInkLimit(room, nodeCounts, nodes);
    case 7: return SearchCalibrationGrayBalance(room, nodeCounts, nodes);
    case 2: return 0x04030100;
    case 4: return 0x04050100;
    default: return 0x04010100;
    }
}

// Curve c walks group c in list order. A patch's response is the DeltaE76 summed from the first
// patch, or its L* when the curve's flag is 1; its level is channel c. Steps of 3 and 4.5 give the
// responses 0, 3 and 7.5.
uint32_t CCalibrationCore::SearchLinearization(tagLocalDataRoom& room, const std::vector<uint32_t>& nodeCounts,
                                               std::vector<double>& nodes)
{
    const tagPatchTable& t = room.current;
    const auto groups = SplitIndexGroups(t.indexList);
    size_t base = 0;
    for (uint32_t c = 0; c < room.curveCount && c < groups.size(); ++c) {
        const auto& g = groups[c];
        const bool useL = c < room.flags.size() && room.flags[c] == 1;
        double travelled = 0;
        for (size_t j = 0; j < g.size() && j < nodeCounts[c]; ++j) {
            if (j > 0)
                travelled += DeltaE76(t.labRows[g[j - 1]].data(), t.labRows[g[j]].data());
            SetNode(nodes, base + j, useL ? t.labRows[g[j]][0] : travelled);
            room.output[c * room.pointCount + j] = PercentToLevel(t.deviceRows[g[j]][c]);
        }
        base += nodeCounts[c];
    }
    return calibration::RESULT_OK;
}

// Treats the patches as corners of a path in Lab and finds the path point closest to the target,
// with device values interpolated at the same place. For an empty group it returns START_DISTANCE,
// and found keeps its values.
double CCalibrationCore::NearestOnPath(const tagPatchTable& table, const std::vector<int>& group,
                                       const double* target, std::vector<double>& found)
{
    double best = START_DISTANCE;
    const size_t ch = static_cast<size_t>(table.channelCount);
    if (found.size() < ch)
        found.resize(ch, 0.0);
    for (size_t k = 0; k < group.size(); ++k) {
        // The first patch is paired with itself, which gives a length of 0 and tests it as a
        // single point. A group of one patch works this way.
        const int pr = group[k == 0 ? 0 : k - 1];
        const int cr = group[k];
        const double* p = table.labRows[pr].data();
        const double* c = table.labRows[cr].data();
        const double d[3] = {c[0] - p[0], c[1] - p[1], c[2] - p[2]};
        const double len2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
        if (len2 == 0) {
            const double dist = DeltaE76(p, target);
            if (dist < best) {
                best = dist;
                for (size_t i = 0; i < ch; ++i)
                    found[i] = table.deviceRows[cr][i];
            }
            continue;
        }
        double w = (d[0] * (target[0] - p[0]) + d[1] * (target[1] - p[1]) + d[2] * (target[2] - p[2])) / len2;
        // Clamping keeps the point between the two patches. With w = 0.4, device values 20 and 30
        // give 24.
        w = std::clamp(w, 0.0, 1.0);
        const double x[3] = {p[0] + w * d[0], p[1] + w * d[1], p[2] + w * d[2]};
        const double dist = DeltaE76(x, target);
        if (dist < best) {
            best = dist;
            for (size_t i = 0; i < ch; ++i)
                found[i] = table.deviceRows[pr][i] + w * (table.deviceRows[cr][i] - table.deviceRows[pr][i]);
        }
    }
    return best;
}

// Node k stands for target k, and its response is simply k. Target 0 is not searched but fixed at
// level 0. Both index lists must hold a group for each curve.
uint32_t CCalibrationCore::SearchCalibrationLinearization(tagLocalDataRoom& room,
                                                          const std::vector<uint32_t>& nodeCounts,
                                                          std::vector<double>& nodes)
{
    const auto targetGroups = SplitIndexGroups(room.target.indexList);
    const auto groups = SplitIndexGroups(room.current.indexList);
    uint32_t result = calibration::RESULT_OK;
    size_t base = 0;
    for (uint32_t d = 0; d < room.curveCount; ++d) {
        std::vector<double> found(room.current.channelCount, 0.0); // reset once per curve
        SetNode(nodes, base, 0);
        room.output[d * room.pointCount] = 0;
        const auto& targets = targetGroups[d];
        for (size_t k = 1; k < targets.size() && k < nodeCounts[d]; ++k) {
            const double dist = NearestOnPath(room.current, groups[d], room.target.labRows[targets[k]].data(), found);
            if (dist > FAR_LIMIT || groups[d].empty())
                result = calibration::WARN_TARGET_FAR;
            SetNode(nodes, base + k, static_cast<double>(k));
            room.output[d * room.pointCount + k] = PercentToLevel(found[d]);
        }
        base += nodeCounts[d];
    }
    return result;
}

// Averages the device values found in three windows of patches into one limit per channel; the
// first entry of each target group is that window's aim. Both index lists need at least three
// groups, and each curve needs room for two nodes, 0 and 1.
uint32_t CCalibrationCore::SearchInkLimit(tagLocalDataRoom& room, const std::vector<uint32_t>& nodeCounts,
                                          std::vector<double>& nodes)
{
    const auto windows = SplitIndexGroups(room.current.indexList);
    const auto centres = SplitIndexGroups(room.target.indexList);
    const size_t ch = room.curveCount;
    uint32_t result = calibration::RESULT_OK;
    std::vector<std::vector<double>> levels;
    for (size_t w = 0; w < 3; ++w) {
        std::vector<double> found(ch, 0.0);
        const int centre = centres[w][0];
        const double dist = NearestOnPath(room.current, windows[w], room.target.labRows[centre].data(), found);
        if (dist > FAR_LIMIT || windows[w].empty())
            result = calibration::WARN_TARGET_FAR;
        // Percent becomes a 32-bit level. Values closer than 0.01 to either end snap to it, so a
        // trace of ink becomes an exact 0 and is left out of the mean below.
        for (double& v : found)
            v = v > 99.99 ? 4294967295.0 : v < 0.01 ? 0.0 : v / 100.0 * 4294967295.0;
        levels.push_back(found);
        for (size_t c = 0; c < ch; ++c)
            room.output[c * room.pointCount] = 0;
    }
    size_t base = 0;
    for (size_t c = 0; c < ch; ++c) {
        double sum = 0;
        int count = 0;
        for (const auto& l : levels)
            if (l[c] != 0) {
                sum += l[c];
                ++count;
            }
        // Windows where the channel is 0 do not pull the mean down: 80, 0 and 90 percent give 85.
        // A channel that is 0 in all three gets the full level.
        const double limit = count ? sum / count : 4294967295.0;
        SetNode(nodes, base, 0);
        SetNode(nodes, base + 1, 1);
        room.output[c * room.pointCount + 1] = static_cast<uint32_t>(limit);
        base += nodeCounts[c];
    }
    return result;
}

// Gives the largest channel value of the first listed row that exceeds v in some channel. This is
// the next level only if the list rises: after 20, rows with maxima 10, 20 and 30 give 30. On
// failure next is left alone.
uint32_t CCalibrationCore::NextLevel(const tagPatchTable& table, double v, double& next)
{
    if (v > 99.99)
        return 0x040B0100;
    for (int r : table.indexList) {
        if (r < 0)
            continue;
        const auto& row = table.deviceRows[r];
        if (std::any_of(row.begin(), row.end(), [v](double x) { return x > v; })) {
            next = *std::max_element(row.begin(), row.end());
            return calibration::RESULT_OK;
        }
    }
    return 0x040B0200;
}

CCalibrationCore::Candidate CCalibrationCore::CandidateAtLevel(const tagPatchTable& table, double level,
                                                               const double* target)
{
    const auto& list = table.indexList;
    const int ch = table.channelCount;
    size_t start = list.size();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] < 0)
            continue;
        const auto& row = table.deviceRows[list[i]];
        const int zeros = static_cast<int>(std::count(row.begin(), row.end(), 0.0));
        // The exact comparison works because level is a value that NextLevel copied from this
        // table. At most three channels of the starting row may differ from 0. The group runs from
        // here to the next negative entry.
        if (zeros >= ch - 3 && (row[0] == level || row[1] == level || row[2] == level)) {
            start = i;
            break;
        }
    }
    std::vector<Candidate> group;
    for (size_t i = start; i < list.size() && list[i] >= 0; ++i) {
        Candidate c;
        const auto& lab = table.labRows[list[i]];
        const auto& dev = table.deviceRows[list[i]];
        std::copy(lab.begin(), lab.begin() + 3, c.lab);
        for (int k = 0; k < 4 && k < ch; ++k)
            c.dev[k] = dev[k];
        c.valid = true;
        group.push_back(c);
    }
    if (group.empty())
        return {};
    // After sorting, the first patch met in a quadrant is its nearest and the next its second. The
    // pointers taken below refer into group, so it must not change afterwards.
    std::stable_sort(group.begin(), group.end(), [&](const Candidate& x, const Candidate& y) {
        return AbDist2(x.lab, target) < AbDist2(y.lab, target);
    });
    const Candidate* nearest[4] = {};
    const Candidate* second[4] = {};
    for (const Candidate& c : group) {
        const bool right = c.lab[1] > target[1];
        const bool up = c.lab[2] > target[2];
        // Quadrants run clockwise from upper left. A patch exactly on the target's a* counts as
        // left, one on its b* as lower.
        const int q = up ? (right ? 1 : 0) : (right ? 2 : 3);
        if (!nearest[q])
            nearest[q] = &c;
        else if (!second[q])
            second[q] = &c;
    }
    return Interpolate(nearest, second, target);
}

CCalibrationCore::Candidate CCalibrationCore::Interpolate(const Candidate* nearest[4], const Candidate* second[4],
                                                          const double* target)
{
    // The start distance is widened past 100 so that a level whose patches all lie far from
    // the target still yields its nearest patch instead of nothing.
    const Candidate* best = nullptr;
    double bestD = std::numeric_limits<double>::infinity();
    int q = 0;
    for (int i = 0; i < 4; ++i) {
        if (!nearest[i])
            continue;
        ++q;
        const double d = AbDist2(nearest[i]->lab, target);
        if (d < bestD) {
            bestD = d;
            best = nearest[i];
        }
    }
    if (!best)
        return {};
    Candidate r;
    // Four filled quadrants allow a mix of two edges, three a triangle, two a segment; with one,
    // the patch itself is the answer.
    if (q == 4) {
        r = FourPoint(nearest, target);
    } else if (q == 3) {
        int k = 0;
        while (nearest[k])
            ++k;
        // Works on a copy, so that the retry can swap in a second-nearest patch while the segment
        // fallback still uses the nearest ones.
        const Candidate* n[4] = {nearest[0], nearest[1], nearest[2], nearest[3]};
        r = ThreePoint(*n[(k + 3) % 4], *n[(k + 1) % 4], *n[(k + 2) % 4], k, target);
        if (!r.valid) {
            for (int i = 0; i < 4; ++i) {
                if (i == k || i == (k + 2) % 4 || !second[i])
                    continue;
                n[i] = second[i];
                r = ThreePoint(*n[(k + 3) % 4], *n[(k + 1) % 4], *n[(k + 2) % 4], k, target);
                break;
            }
        }
        if (!r.valid) {
            const int a = std::min((k + 1) % 4, (k + 3) % 4), b = std::max((k + 1) % 4, (k + 3) % 4);
            r = TwoPoint(nearest[a], nullptr, nearest[b], nullptr, target);
        }
    } else if (q == 2) {
        int a = -1, b = -1;
        for (int i = 0; i < 4; ++i)
            if (nearest[i])
                (a < 0 ? a : b) = i;
        r = TwoPoint(nearest[a], second[a], nearest[b], second[b], target);
    }
    // An interpolated point farther from the target than the nearest real patch is given up for
    // that patch.
    if (r.valid && AbDist2(r.lab, target) <= bestD)
        return r;
    return *best;
}

// Builds three curves of L* against device level. Each chart level gets a target between white and
// the full three-channel patch, and CandidateAtLevel finds the mix for it. The flags are not per
// curve here: entry 0 makes the dark end neutral, entry 1 the white end. All three curves use
// nodeCounts[0].
uint32_t CCalibrationCore::SearchGrayBalance(tagLocalDataRoom& room, const std::vector<uint32_t>& nodeCounts,
                                             std::vector<double>& nodes)
{
    const tagPatchTable& t = room.current;
    const bool neutralEnd = room.flags.size() > 0 && room.flags[0] == 1;
    const bool neutralWhite = room.flags.size() > 1 && room.flags[1] == 1;
    double maxLab[3] = {0, 0, 0};
    if (!neutralEnd) {
        bool found = false;
        for (size_t r = 0; r < t.deviceRows.size() && !found; ++r) {
            const auto& row = t.deviceRows[r];
            if (row[0] > 99.99 && row[1] > 99.99 && row[2] > 99.99
                && std::all_of(row.begin() + 3, row.end(), [](double v) { return v == 0.0; })) {
                std::copy(t.labRows[r].begin(), t.labRows[r].begin() + 3, maxLab);
                found = true;
            }
        }
        if (!found)
            return 0x04080100;
    }
    if (t.indexList.empty() || t.indexList[0] < 0)
        return 0x04090100;
    double white[3];
    std::copy(t.labRows[t.indexList[0]].begin(), t.labRows[t.indexList[0]].begin() + 3, white);
    if (neutralWhite)
        white[1] = white[2] = 0;
    const double dist = std::hypot(maxLab[1] - white[1], maxLab[2] - white[2]);
    // The farther the ends lie apart in a*b*, the longer the targets stay close to white. A
    // distance of 2 gives e = 2, so level 50 covers 0.25 of the way; distances up to 1 give e = 1,
    // a straight share.
    const double e = std::max(dist, 1.0);

    const uint32_t n = room.pointCount;
    const size_t count = nodeCounts[0];
    for (uint32_t c = 0; c < 3; ++c) {
        SetNode(nodes, c * count, white[0]);
        room.output[c * n] = 0;
    }
    double v = 0;
    size_t k = 1;
    while (true) {
        const uint32_t rc = NextLevel(t, v, v);
        if (rc != calibration::RESULT_OK)
            return rc;
        // The chart must give as many levels as it has black steps.
        if (k >= count)
            return 0x040B0200;
        double target[3] = {0, 0, 0};
        if (v > 99.99) {
            target[1] = maxLab[1];
            target[2] = maxLab[2];
        } else {
            const double f = std::pow(v / 100.0, e);
            target[1] = white[1] + (maxLab[1] - white[1]) * f;
            target[2] = white[2] + (maxLab[2] - white[2]) * f;
        }
        const Candidate cand = CandidateAtLevel(t, v, target);
        if (!cand.valid)
            return 0x040B0200;
        for (uint32_t c = 0; c < 3; ++c) {
            SetNode(nodes, c * count + k, cand.lab[0]);
            room.output[c * n + k] = PercentToLevel(cand.dev[c]);
        }
        ++k;
        if (v >= 99.99)
            break;
    }
    // Node 0 is white, so k is now one more than the number of levels: ten levels need eleven
    // nodes, and a chart with fewer fails here.
    return k == count ? static_cast<uint32_t>(calibration::RESULT_OK) : 0x040B0200u;
}

// Uses given targets: the first group supplies white, the second one target per kept level. Each
// is matched in a*b* first, then corrected for L* by interpolating between levels. The nodes hold
// the level in percent, not L*.
uint32_t CCalibrationCore::SearchCalibrationGrayBalance(tagLocalDataRoom& room,
                                                        const std::vector<uint32_t>& nodeCounts,
                                                        std::vector<double>& nodes)
{
    const tagPatchTable& t = room.current;
    const tagPatchTable& tg = room.target;
    const auto tgroups = SplitIndexGroups(tg.indexList);
    if (tgroups.size() < 2 || tgroups[0].empty() || tgroups[1].empty())
        return 0x04090100;
    Candidate whiteEnd;
    std::copy(tg.labRows[tgroups[0][0]].begin(), tg.labRows[tgroups[0][0]].begin() + 3, whiteEnd.lab);
    whiteEnd.valid = true;
    // Serves as the dark end when no measured level is dark enough: the last target's Lab with the
    // first three channels at 100.
    Candidate darkDefault;
    std::copy(tg.labRows[tgroups[1].back()].begin(), tg.labRows[tgroups[1].back()].begin() + 3, darkDefault.lab);
    darkDefault.dev[0] = darkDefault.dev[1] = darkDefault.dev[2] = 100;
    darkDefault.valid = true;

    const uint32_t n = room.pointCount;
    const size_t count = nodeCounts[0];
    for (uint32_t c = 0; c < room.curveCount; ++c)
        SetNode(nodes, c * count, 0);
    for (uint32_t c = 0; c < 3; ++c)
        room.output[c * n] = 0;

    std::vector<double> levels;
    double v = 0;
    do {
        const uint32_t rc = NextLevel(t, v, v);
        if (rc != calibration::RESULT_OK)
            return rc;
        // Only the whole part is tested, so 30.4 is kept and 35 dropped; of 20, 25 and 30, the
        // levels 20 and 30 remain.
        if (static_cast<long long>(v) % 10 == 0 && levels.size() < 50)
            levels.push_back(v);
    } while (v < 99.99);
    // One node per kept level, and one target per level: another chart is not handled.
    if (levels.size() + 1 != count || tgroups[1].size() < levels.size())
        return 0x040B0200;

    const size_t m = levels.size();
    for (size_t k = 1; k <= m; ++k) {
        const double* target = tg.labRows[tgroups[1][k - 1]].data();
        const Candidate r = CandidateAtLevel(t, levels[k - 1], target);
        if (!r.valid)
            return 0x040B0200;
        Candidate result = r;
        if (r.lab[0] != target[0]) {
            Candidate light, dark;
            // The candidate is too dark, so lower levels are tried until one is at least as light
            // as the target. Each one still too dark becomes the new dark end; white stays the
            // light end if none is light enough. The other branch mirrors this with higher levels.
            if (r.lab[0] < target[0]) {
                dark = r;
                light = whiteEnd;
                for (size_t j = k - 1; j >= 1; --j) {
                    const Candidate c = CandidateAtLevel(t, levels[j - 1], target);
                    if (!c.valid)
                        continue;
                    if (c.lab[0] >= target[0]) {
                        light = c;
                        break;
                    }
                    dark = c;
                }
            } else {
                light = r;
                dark = darkDefault;
                for (size_t j = k + 1; j <= m; ++j) {
                    const Candidate c = CandidateAtLevel(t, levels[j - 1], target);
                    if (!c.valid)
                        continue;
                    if (c.lab[0] <= target[0]) {
                        dark = c;
                        break;
                    }
                    light = c;
                }
            }
            // Linear in L*: with light at L* 60 and device 40, and dark at L* 50 and device 50, a
            // target of 52 gives (40 * 2 + 50 * 8) / 10 = 48. A span of 0 keeps the first
            // candidate's device values.
            const double span = light.lab[0] - dark.lab[0];
            if (span != 0) {
                for (int i = 0; i < 4; ++i)
                    result.dev[i] = (light.dev[i] * (target[0] - dark.lab[0])
                                     + dark.dev[i] * (light.lab[0] - target[0])) / span;
            }
        }
        for (uint32_t c = 0; c < 3; ++c) {
            SetNode(nodes, c * count + k, levels[k - 1]);
            room.output[c * n + k] = PercentToLevel(result.dev[c]);
        }
    }
    return calibration::RESULT_OK;
}
