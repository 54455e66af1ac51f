/*
 * Builds the rows the curve editor lists and carries edited values back to the source curves. Each
 * builder pairs a working curve with its source counterpart, PerInk by ink id and the other two by
 * position. The rows hold plain pointers into both sets, so the curves must outlive them. CopyBack
 * pairs the curves anew by ink id and extend information, without using the rows.
 */
#include "calibration/curves/CurveEditRows.h"

#include "platform/Ansi.h"
#include "tintcore/CurveData.h"

using tintcore::CCurveData;
using tintcore::CCurveDataEntry;

namespace {

CCurveEditRows::Row RowOfCurve(CCurveDataEntry* curve)
{
    // The reference stays null here; ThreePerInk and PerCurve set it afterwards.
    return {curve->GetInkID(), curve->GetDisplayRGB(), platform::FromAnsi(curve->GetInkName()), curve,
            nullptr};
}

} // namespace

std::vector<CCurveEditRows::Row> CCurveEditRows::PerInk(const std::vector<Ink>& inks, CCurveData& working,
                                                        const CCurveData& source)
{
    std::vector<Row> rows;
    for (const Ink& ink : inks) {
        // The cap counts rows made, not inks visited, so an ink without a curve takes up no place.
        if (int(rows.size()) == kMaxCurves)
            break;
        if (CCurveDataEntry* edited = working.FindInkIDEntry(ink.nInkID))
            rows.push_back(
                {ink.nInkID, ink.crDisplay, ink.strName, edited, source.FindInkIDEntry(ink.nInkID)});
    }
    return rows;
}

std::vector<CCurveEditRows::Row> CCurveEditRows::ThreePerInk(const std::vector<Ink>& inks,
                                                             CCurveData& working, const CCurveData& source,
                                                             const std::array<QString, 3>& dotNames)
{
    std::vector<Row> rows;
    for (int c = 0; c < working.GetCount() && c < kMaxCurves; ++c) {
        CCurveDataEntry* curve = working.GetAt(c);
        // Integer division groups the curves: 0 to 2 belong to the first ink, 3 to 5 to the
        // second. With four inks, curve 12 is the first to fall back on its own ink.
        const size_t inkIndex = size_t(c / 3);
        Row row = inkIndex < inks.size() ? Row{inks[inkIndex].nInkID, inks[inkIndex].crDisplay,
                                               inks[inkIndex].strName, curve, nullptr}
                                         : RowOfCurve(curve);
        const int info = curve->GetExtendInfo();
        // The range test also guards the array index: 3 maps to name 0, 5 to name 2.
        if (info >= kSmallDot && info <= kLargeDot)
            row.strName += dotNames[size_t(info - kSmallDot)];
        // Paired by position alone, so both sets must keep their curves in the same order.
        row.pReference = source.GetAt(c);
        rows.push_back(row);
    }
    return rows;
}

std::vector<CCurveEditRows::Row> CCurveEditRows::PerCurve(CCurveData& working, const CCurveData& source)
{
    std::vector<Row> rows;
    for (int c = 0; c < working.GetCount() && c < kMaxCurves; ++c) {
        Row row = RowOfCurve(working.GetAt(c));
        row.pReference = source.GetAt(c);
        rows.push_back(row);
    }
    return rows;
}

bool CCurveEditRows::CopyValues(const CCurveDataEntry& from, CCurveDataEntry& to)
{
    // Values are copied without rescaling, so curves of different data types are refused before
    // the target is touched.
    if (from.GetDataType() != to.GetDataType())
        return false;
    const int count = from.GetPointCount();
    // The target takes over the point count before the points are written. Minimum and maximum are
    // not set here.
    to.SetPointCount(count);
    for (int i = 0; i < count; ++i) {
        long value = 0;
        from.GetPoint(i, value);
        to.SetPoint(i, value);
    }
    return true;
}

void CCurveEditRows::CopyBack(const CCurveData& working, CCurveData& source)
{
    // The cap counts source positions, matched or not, so a curve at index 60 or beyond is never
    // written.
    for (int s = 0; s < source.GetCount() && s < kMaxCurves; ++s) {
        CCurveDataEntry* target = source.GetAt(s);
        if (const CCurveDataEntry* edited =
                working.FindInkIDEntryonSize(target->GetInkID(), target->GetExtendInfo()))
            CopyValues(*edited, *target);
    }
}
