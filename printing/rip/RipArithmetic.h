#pragma once
// The two divisions of a pass-mask print, guarded: a model without a head resolution, or a
// feed resolution below it, gives the ratio 0, and a pass value is 0 when the ratio is 0. The
// callers treat 0 as "cannot be printed this way" instead of dividing by it.

// Feed resolution / head resolution; 0 when the head resolution is not above 0.
inline int FeedHeadRatio(int feedResolution, int headResolution)
{
    return headResolution > 0 ? feedResolution / headResolution : 0;
}

// The print's pass count per ratio step; 0 when the ratio is not above 0.
inline int PassPerRatio(int pass, int ratio)
{
    return ratio > 0 ? pass / ratio : 0;
}
