#pragma once
// Export macro and the few plain types of the profile-data library's interface.

#include <cstdint>

// The library is built with hidden visibility; its interface classes are exported whole
// (type information included, so that callers' dynamic_cast type tests work).
#define TINTCORE_EXPORT __attribute__((visibility("default")))

namespace tintcore {

// Walk position of the library's lists: 0 is past the end, otherwise index + 1.
using POSITION = std::intptr_t;

// 0x00BBGGRR, as the display colours of curves are stored.
using COLORREF = std::uint32_t;

// Profile routes, in the fixed order in which a profile keeps them.
enum : int {
    ROUTE_1 = 0x1,
    ROUTE_2 = 0x2,
    ROUTE_4 = 0x4,
    ROUTE_8 = 0x8,
    ROUTE_100 = 0x100,
    ROUTE_200 = 0x200,
    ROUTE_400 = 0x400,
    ROUTE_800 = 0x800,
};
inline constexpr int kRouteOrder[] = {ROUTE_1, ROUTE_2, ROUTE_4, ROUTE_8, ROUTE_100, ROUTE_200, ROUTE_400, ROUTE_800};

inline bool IsValidRoute(int route)
{
    for (int r : kRouteOrder)
        if (r == route)
            return true;
    return false;
}

// Profile file kinds reported by the readers.
enum : int {
    FILEKIND_NONE = 0,
    FILEKIND_MCM = 1,
    FILEKIND_KTXV2 = 3,
    FILEKIND_KTXV3 = 4,
    FILEKIND_ICC = 5,
};

// Curve value widths (CCurveData / CCurveDataEntry data types).
enum : int {
    CURVE_8BIT = 1,
    CURVE_16BIT = 2,
    CURVE_32BIT = 4,
};

} // namespace tintcore
