/*
 * Generates the patch lists of test charts as percentages per ink or RGB channel. Most sets go
 * through Builder, which rounds each patch, drops repeats and stops at the requested count, so the
 * order of the Add calls decides what a small chart keeps. Profiling and RGB sets fill the
 * remaining places from the Halton sequence, which makes a chart come out the same each time. The
 * head chart copies the calibration target block by block without a Builder, because its repeats
 * must stay.
 */
#include "tools/instruments/ChartContent.h"

#include <algorithm>
#include <set>

namespace instruments {

namespace {

// The radical inverse of i in base b: the Halton sequence, evenly spread and the same on every run.
double Halton(int i, int b)
{
    // Mirrors the base-b digits of i behind the point: i = 6 in base 2 is 110, which gives 0.011,
    // or 0.375. The result stays below 1, and i = 0 gives 0.
    double f = 1, r = 0;
    for (; i > 0; i /= b) {
        f /= b;
        r += f * (i % b);
    }
    return r;
}

class Builder
{
public:
    Builder(int colorSpace, int patches) : m_limit(size_t(std::max(0, patches)))
    {
        m_values.colorSpace = colorSpace;
        m_values.columns = DeviceColumns(colorSpace);
    }
    bool Full() const { return m_values.values.size() >= m_limit; }
    // Adds the patch unless it is there already or the set is full.
    void Add(std::vector<double> v)
    {
        // Rounding to 0.1 % comes before the duplicate test, so 100/3 and 33.3 count as the same
        // patch.
        for (double& x : v)
            x = std::round(x * 10) / 10;
        if (Full() || !m_seen.insert(v).second)
            return;
        m_values.values.push_back(std::move(v));
    }
    // Moves the values out, so this is the last call on a builder.
    CDeviceValues Take() { return std::move(m_values); }

private:
    size_t m_limit;
    CDeviceValues m_values;
    std::set<std::vector<double>> m_seen;
};

} // namespace

CDeviceValues LinearizationValues(int inks, int patches)
{
    const int space = inks == 4 ? 5 : inks == 5 ? 7 : inks == 6 ? 8 : inks == 7 ? 9 : 0;
    // Asks for the white and at least two steps per ink; with fewer patches, or an ink count
    // outside 4 to 7, the set is empty.
    if (space == 0 || patches < 1 + 2 * inks)
        return {};
    Builder b(space, patches);
    b.Add(std::vector<double>(size_t(inks), 0.0));
    const int steps = (patches - 1) / inks;
    for (int ink = 0; ink < inks; ++ink)
        for (int s = 1; s <= steps; ++s) {
            std::vector<double> v(size_t(inks), 0.0);
            v[size_t(ink)] = 100.0 * s / steps;
            b.Add(v);
        }
    // With 4 inks and 30 patches there are 7 steps per ink and 1 patch left over, at 50 % of every
    // ink. Dividing by rest + 1 keeps these patches below the full overprint.
    const int rest = patches - 1 - steps * inks;
    for (int k = 1; k <= rest; ++k)
        b.Add(std::vector<double>(size_t(inks), 100.0 * k / (rest + 1)));
    return b.Take();
}

CDeviceValues ProfilingValues(int patches, double totalInk)
{
    Builder b(5, patches);
    auto add = [&](double c, double m, double y, double k) {
        // The margin keeps mixes whose sum lands on the limit but comes out a hair above it in
        // floating point.
        if (c + m + y + k <= totalInk + 1e-9)
            b.Add({c, m, y, k});
    };
    add(0, 0, 0, 0);
    for (int ink = 0; ink < 4; ++ink)
        for (int s = 1; s <= 10; ++s) {
            double v[4] = {0, 0, 0, 0};
            v[ink] = 10.0 * s;
            add(v[0], v[1], v[2], v[3]);
        }
    // Black level, then the levels of the other three inks: up to 125, 64 and 27 patches, coarser
    // as black rises. At a total of 300, the 100/100/100 mix stays at black 0 and is left out at
    // black 50.
    const std::pair<double, std::vector<double>> grids[] = {
        {0, {0, 25, 50, 75, 100}}, {50, {0, 100.0 / 3, 200.0 / 3, 100}}, {100, {0, 50, 100}}};
    for (const auto& [k, levels] : grids)
        for (double c : levels)
            for (double m : levels)
                for (double y : levels)
                    add(c, m, y, k);
    // The index limit ends the loop when a low total ink or many repeats leave too few new
    // colours. The first candidate is 50, 33.3, 20, 14.3.
    for (int i = 1; !b.Full() && i < 100000; ++i)
        add(100 * Halton(i, 2), 100 * Halton(i, 3), 100 * Halton(i, 5), 100 * Halton(i, 7));
    return b.Take();
}

CDeviceValues RgbValues(int patches)
{
    Builder b(6, patches);
    b.Add({100, 100, 100});
    // Stops at 90 because v = 100 would give the white again in all four ramps. Each primary runs
    // from full colour at v = 0 towards white.
    for (int s = 0; s < 10; ++s) {
        const double v = 100.0 * s / 10;
        b.Add({v, v, v});
        b.Add({100, v, v});
        b.Add({v, 100, v});
        b.Add({v, v, 100});
    }
    const double levels[] = {0, 25, 50, 75, 100};
    for (double r : levels)
        for (double g : levels)
            for (double bl : levels)
                b.Add({r, g, bl});
    for (int i = 1; !b.Full() && i < 100000; ++i)
        b.Add({100 * Halton(i, 2), 100 * Halton(i, 3), 100 * Halton(i, 5)});
    return b.Take();
}

CDeviceValues CalibrationTargetValues(int patches)
{
    // The ink-limit search walks each overprint's path in a window of 41 rows around its 100 %
    // patch, after the white and inside the chart: five low steps, then the three paths.
    constexpr int kPatches = 283;
    // The groups below add up to this count exactly: 160 ramp patches, the white, 5 low steps and
    // 3 paths of 39. A changed level that repeats a patch would be dropped by the builder and
    // shift the rows after it.
    if (patches != kPatches)
        return {};
    Builder b(5, patches);
    auto add = [&](const std::vector<int>& inks, double v) {
        std::vector<double> values(4, 0.0);
        for (const int ink : inks)
            values[size_t(ink)] = v;
        b.Add(values);
    };
    const std::vector<std::vector<int>> ramps{{0}, {1}, {2}, {1, 2}, {0, 2}, {0, 1}, {3}, {0, 1, 2}};
    for (size_t r = 0; r < ramps.size(); ++r)
        for (int s = 1; s <= 20; ++s)
            // The two-colour ramps stop short of their solids, which only the paths hold.
            add(ramps[r], ramps[r].size() == 2 ? 5.0 * s - 2.5 : 5.0 * s);
    add({}, 0);
    // These rows keep the white out of the first window: the white is patch 161 and the first
    // solid patch 183, so 20 rows either side span 163 to 203.
    for (const double v : {20, 30, 40, 50, 60})
        add({1, 2}, v);
    // Each path climbs over even levels 68 to 98, reaches the solid, then falls over odd levels 99
    // to 57. Using odd levels on the way down avoids repeats. The last solid is patch 261, so its
    // window ends at 281, inside the chart.
    for (const std::vector<int>& pair : {std::vector<int>{1, 2}, {0, 2}, {0, 1}}) {
        for (int j = 0; j < 16; ++j)
            add(pair, 68 + 2 * j);
        add(pair, 100);
        for (int j = 0; j < 22; ++j)
            add(pair, 99 - 2 * j);
    }
    return b.Take();
}

CDeviceValues HeadSelectionValues(int heads, int patches)
{
    constexpr int kTarget = 283;
    constexpr int kBlock = 285;
    if (heads < 1 || patches != heads * kBlock)
        return {};
    // The count passed here must be the one CalibrationTargetValues accepts, since front() below
    // needs a filled target.
    const CDeviceValues target = CalibrationTargetValues(kTarget);
    CDeviceValues chart;
    chart.colorSpace = target.colorSpace;
    chart.columns = target.columns;
    // The blocks repeat their patches, which a set of its own would hold once.
    for (int h = 0; h < heads; ++h) {
        chart.values.insert(chart.values.end(), target.values.begin(), target.values.end());
        for (int i = kTarget; i < kBlock; ++i)
            chart.values.push_back(std::vector<double>(target.values.front().size(), 0.0));
    }
    return chart;
}

CDeviceValues GrayBalanceValues(int patches)
{
    // The rules below give at most 141 patches: the white, 10 blacks and 13 mixes for each of 10
    // levels. A smaller count cuts the highest levels first.
    Builder b(5, patches);
    b.Add({0, 0, 0, 0});
    for (int level = 10; level <= 100; level += 10)
        b.Add({0, 0, 0, double(level)});
    for (int level = 10; level <= 100; level += 10) {
        const double v = level;
        for (const double m : {0.6, 0.8, 1.0})
            for (const double y : {0.6, 0.8, 1.0})
                b.Add({v, v * m, v * y, 0});
        // The loop above holds cyan at the level; this one holds yellow there and lowers cyan, so
        // no mix occurs twice.
        for (const double c : {0.6, 0.8})
            for (const double m : {0.8, 1.0})
                b.Add({v * c, v * m, v, 0});
    }
    return b.Take();
}

} // namespace instruments
