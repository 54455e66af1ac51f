#pragma once
// The arithmetic of the multi-ink limits, shared by the controllers (encodings, label) and the
// adjustment page (its rows). A limit is stored as a curve maximum of 0 to 65535 (100 %); the
// tertiary limit is stored relative to the whole limit of the same ink (100 = equal to it),
// while the page shows it absolute.
//
// "Rounded" means half up. A whole limit of 0 leaves the tertiary limit and the ratio at 0
// instead of dividing by it.

#include <vector>

class CLimitArithmetic
{
public:
    static constexpr long kFullScale = 65535;

    // The maximum of a percent: ⌊percent × 65535 / 100 + 0.5⌋, within 0 … 65535 (80 → 52428).
    static long MaxOfPercent(long percent);
    // The percent of a maximum: ⌊maximum / 655.35 + 0.5⌋ (52428 → 80, 32768 → 50).
    static int PercentOfMax(long maximum);
    // The points the page writes into a curve of count points: point 0 is 0, point i is
    // ⌊i × maximum / (count − 1) + 0.5⌋, at most 65535 and at least 1. No points for count 0.
    static std::vector<long> PagePoints(long maximum, int count);
    // The absolute tertiary percent of a label: ⌊(whole / 65535 × tertiary / 65535 + 0.005) × 100⌋.
    static int AbsoluteTertiaryPercent(long wholeMaximum, long tertiaryMaximum);

    // Page load: the absolute tertiary value of a relative one, ⌊relative × whole × 0.01 + 0.5⌋.
    static int AbsoluteOfRelative(int relative, int whole);
    // Page store: the relative tertiary percent, ⌊tertiary × 100 / whole + 0.5⌋; 0 for whole 0.
    static int RelativeOfAbsolute(int tertiary, int whole);
    // The ratio tertiary / whole that a whole edit keeps; 0 for whole 0.
    static double Ratio(int tertiary, int whole);
    // A whole edit: the new tertiary value ⌊whole × (ratio + 0.005)⌋.
    static int TertiaryForWhole(int whole, double ratio);
    // The amount spin (100 … 300): the per-ink percent ⌊amount / 3 + 0.5⌋.
    static int AmountPercent(int amount);
    // The tertiary value that percent of the whole gives: ⌊percent × whole × 0.01⌋.
    static int TertiaryOfAmount(int percent, int whole);
};
