#pragma once
// What the curve editor lists: one row per curve it shows, naming the ink of the row and the
// two curves behind it, the working copy's (which the operator edits) and the source's (shown
// for reference). The editor shows at most kMaxCurves curves, and OK copies back into at most
// that many.
//
// Three ways to make the rows, one per kind of curve entry:
//   PerInk       one row per ink of the ink set that has a curve (its first curve of that ink)
//   ThreePerInk  the curves in stored order, three per ink of the set in set order (variable
//                dots: small, middle, large); the row name carries the dot size
//   PerCurve     every curve under its own ink name and colour (light-ink separation)

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace tintcore {
class CCurveData;
class CCurveDataEntry;
} // namespace tintcore

class CCurveEditRows
{
public:
    static constexpr int kMaxCurves = 60;
    // Extend information of the three dot sizes of variable-dot curves.
    static constexpr int kSmallDot = 3;
    static constexpr int kMiddleDot = 4;
    static constexpr int kLargeDot = 5;

    // An ink of the ink set.
    struct Ink
    {
        int nInkID = 0;
        std::uint32_t crDisplay = 0; // COLORREF
        QString strName;
    };
    struct Row
    {
        int nInkID = 0;
        std::uint32_t crDisplay = 0;
        QString strName;
        tintcore::CCurveDataEntry* pEdited = nullptr;
        const tintcore::CCurveDataEntry* pReference = nullptr; // null when the source lacks it
    };

    static std::vector<Row> PerInk(const std::vector<Ink>& inks, tintcore::CCurveData& working,
                                   const tintcore::CCurveData& source);
    // dotNames: the texts appended for extend information 3, 4 and 5; any other adds nothing.
    // A curve beyond three per ink of the set is named by its own ink.
    static std::vector<Row> ThreePerInk(const std::vector<Ink>& inks, tintcore::CCurveData& working,
                                        const tintcore::CCurveData& source,
                                        const std::array<QString, 3>& dotNames);
    static std::vector<Row> PerCurve(tintcore::CCurveData& working, const tintcore::CCurveData& source);

    // OK: for each of the first kMaxCurves source curves, the values of the first working curve
    // of the same ink id and extend information (a source curve without one keeps its values).
    static void CopyBack(const tintcore::CCurveData& working, tintcore::CCurveData& source);
    // The values of one curve into another of the same data type; false, nothing changed, for
    // curves of different data types.
    static bool CopyValues(const tintcore::CCurveDataEntry& from, tintcore::CCurveDataEntry& to);
};
