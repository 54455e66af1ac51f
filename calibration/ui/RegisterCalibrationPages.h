#pragma once
// Makes the curve pages and editors of this folder known by their class names: the curve-select
// pages ("CCurveSelectPageLightInkKT", "CCurveSelectPageVariableKT", "CCurveSelectPageMskDL")
// the ink-limit pages ("CInkLimitPageNormalKT", "CInkLimitPageVariableKT"), the colour-difference
// step ("CDisplayDeltaEPage") and the calibration wizards' ink-limit and comment steps
// ("CCalibrationInklimitPage", "CCalibrationNamePage") to the page factory (CProfilePageFactory), the curve
// editors
// ("CCurveEditDialogLinearization", "CCurveEditDialogGrayBalance", "CCurveEditDialogInkLimit",
// "CCurveEditDialogLightInk", "CCurveEditDialogVariable") to the curve-editor factory (CCurveEditorFactory).
// The program calls it once at start-up, before wizards run; tests that need the real pages too.

void RegisterCalibrationPages();
