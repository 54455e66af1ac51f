/*
 * Keeps one whole and one tertiary limit per ink and converts between the relative tertiary value
 * stored in the curves and the absolute one held in the rows. SetInks has to run first, because
 * loading, storing and editing skip an ink without a row. Load fills the rows and the ratio map; a
 * tertiary edit or a new amount changes the ratio, while a whole edit only reads it. Store turns
 * the rows back into curves.
 */
#include "profile/curves/MultiInkLimitValues.h"

#include "profile/curves/LimitArithmetic.h"
#include "tintcore/CurveData.h"

using namespace tintcore;

namespace {

constexpr int kWholeLimit = 12;
constexpr int kTertiaryLimit = 14;

int Whole(double value)
{
    // Truncates toward zero instead of rounding: 79.9 becomes 79.
    return int(value);
}

} // namespace

void CMultiInkLimitValues::SetInks(const std::vector<int>& inkIDs)
{
    m_inks.clear();
    m_mapRatio.clear();
    for (const int id : inkIDs) {
        Ink ink;
        ink.nInkID = id;
        m_inks.push_back(ink);
    }
}

CMultiInkLimitValues::Ink* CMultiInkLimitValues::FindInk(int inkID)
{
    // The result points into m_inks, so it is valid only until the next SetInks. With duplicate
    // ids the first row wins.
    for (Ink& ink : m_inks)
        if (ink.nInkID == inkID)
            return &ink;
    return nullptr;
}

const CMultiInkLimitValues::Ink* CMultiInkLimitValues::FindInk(int inkID) const
{
    return const_cast<CMultiInkLimitValues*>(this)->FindInk(inkID);
}

double CMultiInkLimitValues::GetRatio(int inkID) const
{
    const auto found = m_mapRatio.find(inkID);
    return found == m_mapRatio.end() ? 0.0 : found->second;
}

void CMultiInkLimitValues::Load(const CCurveData& curves)
{
    POSITION pos = curves.GetHeadPosition();
    while (pos) {
        const CCurveDataEntry* curve = curves.GetNext(pos);
        // Rows are matched on the low byte alone: 0x0103 finds the row of ink 3.
        Ink* ink = FindInk(curve->GetInkID() & 0xFF);
        if (!ink)
            continue;
        const int percent = CLimitArithmetic::PercentOfMax(curve->GetMax());
        if (curve->GetExtendInfo() == kWholeLimit)
            ink->fWhole = percent;
        else if (curve->GetExtendInfo() == kTertiaryLimit)
            ink->fTertiary = percent;
    }
    // This waits for the end of the list because a tertiary curve may come before the whole curve
    // it is relative to. A row that got no curve takes part with the value it already had.
    for (Ink& ink : m_inks) {
        const int whole = Whole(ink.fWhole);
        const int absolute = CLimitArithmetic::AbsoluteOfRelative(Whole(ink.fTertiary), whole);
        ink.fTertiaryMax = whole;
        ink.fTertiary = absolute;
        m_mapRatio[ink.nInkID] = CLimitArithmetic::Ratio(absolute, whole);
    }
}

void CMultiInkLimitValues::Store(CCurveData& curves) const
{
    POSITION pos = curves.GetHeadPosition();
    while (pos) {
        CCurveDataEntry* curve = curves.GetNext(pos);
        const Ink* ink = FindInk(curve->GetInkID() & 0xFF);
        const int kind = curve->GetExtendInfo();
        if (!ink || (kind != kWholeLimit && kind != kTertiaryLimit))
            continue;
        // The reverse of the conversion in Load: an absolute 60 under a whole limit of 80 is
        // stored as 75 percent.
        const int percent = kind == kWholeLimit
                                ? Whole(ink->fWhole)
                                : CLimitArithmetic::RelativeOfAbsolute(Whole(ink->fTertiary), Whole(ink->fWhole));
        const long maximum = CLimitArithmetic::MaxOfPercent(percent);
        curve->SetMax(maximum);
        curve->SetMin(0);
        const std::vector<long> points = CLimitArithmetic::PagePoints(maximum, curve->GetPointCount());
        for (int i = 0; i < int(points.size()); ++i)
            curve->SetPoint(i, points[size_t(i)]);
    }
}

void CMultiInkLimitValues::OnWholeEdited(int inkID, double value)
{
    Ink* ink = FindInk(inkID);
    if (!ink)
        return;
    ink->fWhole = value;
    ink->fTertiaryMax = Whole(value);
    // The stored ratio is used and not recalculated, so rounding does not build up over a series
    // of whole edits.
    ink->fTertiary = CLimitArithmetic::TertiaryForWhole(Whole(value), GetRatio(inkID));
}

void CMultiInkLimitValues::OnTertiaryEdited(int inkID, double value)
{
    Ink* ink = FindInk(inkID);
    if (!ink)
        return;
    ink->fTertiary = value;
    m_mapRatio[inkID] = CLimitArithmetic::Ratio(Whole(value), Whole(ink->fWhole));
}

void CMultiInkLimitValues::SetTertiaryAmount(int amount)
{
    const int percent = CLimitArithmetic::AmountPercent(amount);
    for (Ink& ink : m_inks) {
        ink.fTertiary = CLimitArithmetic::TertiaryOfAmount(percent, Whole(ink.fWhole));
        // The ratio comes from the percentage and not from the row value, so it is the same for
        // every ink: 80 gives 0.8.
        m_mapRatio[ink.nInkID] = percent * 0.01;
    }
}
