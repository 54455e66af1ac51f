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

} // namespace instruments
