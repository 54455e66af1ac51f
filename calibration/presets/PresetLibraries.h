#pragma once
// The eight preset libraries, for their creator and their users alike. Start-up creates
// them in this order, each followed by its load check:
//   CPresetDataVariableSingleton8, CPresetDataVariableSingleton16,
//   CPresetDataLightInkSingleton8, CPresetDataLightInkSingleton16,
//   CPresetUserDataVariableSingleton8, CPresetUserDataVariableSingleton16,
//   CPresetUserDataLightInkSingleton8, CPresetUserDataLightInkSingleton16.
// A consumer takes the 16-bit library for a version-3 profile and the 8-bit one otherwise.

#include "calibration/presets/PresetDataLightInkSingleton.h"
#include "calibration/presets/PresetDataVariableSingleton.h"
#include "calibration/presets/PresetUserDataLightInkSingleton.h"
#include "calibration/presets/PresetUserDataVariableSingleton.h"
