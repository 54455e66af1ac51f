#pragma once
// The device values of the demo's charts, made by rule so that any patch count gets a chart:
// linearization ramps, CMYK profiling sets and RGB sets. Every set starts with the white patch
// and holds it once (the calibration cuts a set at its second all-zero row).

#include "tools/instruments/Cgats.h"

namespace instruments {

// Paper white, then per ink equal steps to 100 %, (patches - 1) / inks of them; the patches left
// over hold every ink at once, at rising levels. Colour space 5 for 4 inks, 7, 8, 9 for 5 to 7.
CDeviceValues LinearizationValues(int inks, int patches);

// Paper white, the four single-ink ramps, a grid of cyan, magenta and yellow over three black
// levels, then quasi-random colours, none above the total ink (percent).
CDeviceValues ProfilingValues(int patches, double totalInk);

// RGB: white, the grey and primary ramps, a grid, then quasi-random colours.
CDeviceValues RgbValues(int patches);

// The calibration target (basis) chart, 283 patches in the groups the calibration reads:
// twenty steps each of cyan, magenta, yellow, red, green, blue, black and three-colour gray
// (the colour differences compare the groups, the calibration takes the single-ink ramps and
// the grays as its targets), the white, then the paths of the solid overprints the ink-limit
// calibration searches (magenta-yellow, cyan-yellow, cyan-magenta, each through its 100 %
// patch). Empty for another patch count.
CDeviceValues CalibrationTargetValues(int patches);

// The head chart of a multi-head printer: one block per head, each the calibration target's 283
// patches and two white patches (285 in all), printed by that head; the head selection measures
// each head's block. Empty unless patches is heads times 285.
CDeviceValues HeadSelectionValues(int heads, int patches);

// A gray-balance chart: white, black at 10 to 100 %, and for every black level the cyan,
// magenta and yellow mixes whose largest value is that level.
CDeviceValues GrayBalanceValues(int patches);

} // namespace instruments
