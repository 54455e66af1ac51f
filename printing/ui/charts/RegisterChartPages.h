#pragma once
// Makes the chart output pages known to the page factory under their class names, so that the
// curve, ink-limit and calibration controllers' page lists produce them. Called once at
// start-up (and by the tests that need the real pages).

void RegisterChartPages();
