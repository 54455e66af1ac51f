/*
 * Measures each head's block of the chart through a caller-supplied area function and picks the
 * index of the smallest usable result.
 */
#include "printing/selection/HeadSelection.h"

#include <algorithm>
#include <limits>

namespace headselection {

int OfferedHeadCount(int modelHeadCount)
{
    return std::clamp(modelHeadCount, 0, kMaxHeads);
}

int ChooseHead(const std::vector<double>& areas)
{
    int chosen = -1;
    double smallest = std::numeric_limits<double>::max();
    for (size_t h = 0; h < areas.size(); ++h) {
        // NaN fails both comparisons, so it is skipped like a negative area.
        if (areas[h] >= 0 && areas[h] < smallest) {
            smallest = areas[h];
            chosen = int(h);
        }
    }
    return chosen;
}

std::vector<double> HeadAreas(int headCount, const std::function<double(int first, int end)>& areaOf)
{
    std::vector<double> areas;
    for (int h = 0; h < headCount; ++h)
        areas.push_back(areaOf(AreaFirst(h), AreaFirst(h) + kAreaCount));
    return areas;
}

} // namespace headselection
