#pragma once
// Which print head a profile is made for, from the measured head chart: the chart holds one
// block of patches per head; the head whose block spans the smallest a*b* area wins. A head
// whose area cannot be computed takes no part, so a failed measurement never wins.

#include <functional>
#include <vector>

namespace headselection {

// The page has one choice per head: more heads than that are not offered.
constexpr int kMaxHeads = 6;

// The patches of head h in the head chart: [first, end) for the gamut area.
constexpr int kAreaFirst = 160;
constexpr int kAreaStride = 282;
constexpr int kAreaCount = 122;
// The patches of head h stored as the calibration target: [first, last), 1-based.
constexpr int kTargetStride = 285;

inline int AreaFirst(int head)
{
    return kAreaFirst + kAreaStride * head;
}
inline int TargetFirst(int head)
{
    return kTargetStride * head + 1;
}

// The model's head count as the page offers it: 0 to kMaxHeads.
int OfferedHeadCount(int modelHeadCount);

// The head with the smallest area (the first on ties) among those with an area of 0 or more;
// -1 when no area could be computed.
int ChooseHead(const std::vector<double>& areas);

// The area of each of the heads, computed by areaOf(first, end).
std::vector<double> HeadAreas(int headCount, const std::function<double(int first, int end)>& areaOf);

} // namespace headselection
