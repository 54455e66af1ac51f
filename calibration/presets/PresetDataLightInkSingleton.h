#pragma once
// The factory light-ink separation preset libraries, 8-bit and 16-bit: files "LightInk%03d_<code>"
// in path id 14 or 15, section "LIGHTINK"; "LIGHTINK_CURVE_DEFAULT" names the light-ink preset
// that goes with a variable-dot preset.

#include "calibration/presets/PresetDataInit.h"
#include "calibration/presets/PresetLibrarySingleton.h"

class CPresetDataLightInkSingleton : public CPresetDataInit
{
public:
    CPresetDataLightInkSingleton(const QString& folder, int bits);
    ~CPresetDataLightInkSingleton() override;
    QString MakeFileName(const QString& code) override;
};

class CPresetDataLightInkSingleton8 final
    : public CPresetLibrarySingleton<CPresetDataLightInkSingleton8, CPresetDataLightInkSingleton, 8,
                                     CAppParamSingleton::PATH_FLD_PRESET_LIGHTINK8>
{
public:
    explicit CPresetDataLightInkSingleton8(const QString& folder) : CPresetLibrarySingleton(folder) {}
    ~CPresetDataLightInkSingleton8() override;
};

class CPresetDataLightInkSingleton16 final
    : public CPresetLibrarySingleton<CPresetDataLightInkSingleton16, CPresetDataLightInkSingleton, 16,
                                     CAppParamSingleton::PATH_FLD_PRESET_LIGHTINK16>
{
public:
    explicit CPresetDataLightInkSingleton16(const QString& folder) : CPresetLibrarySingleton(folder) {}
    ~CPresetDataLightInkSingleton16() override;
};
