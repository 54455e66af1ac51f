/*
 * Defines the virtual destructor, so derived presets can be deleted through a base pointer.
 */
#include "calibration/presets/PresetData.h"

CPresetData::~CPresetData() = default;
