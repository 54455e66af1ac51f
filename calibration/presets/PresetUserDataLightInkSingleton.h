/*
 * Builds the user libraries from three layers: CPresetUserDataInit loads presets and handles their
 * comments, the middle class names the section and the files, and each final leaf adds a depth and
 * a folder through the template. The template's GetInstance creates and loads a leaf on first use.
 */
#pragma once
// The user light-ink separation preset libraries, 8-bit and 16-bit: files "UserLightInk%03d_<code>"
// in path id 30 or 31, sections "LIGHTINK_E" / "LIGHTINK_J" of the user comment INI.

#include "calibration/presets/PresetLibrarySingleton.h"
#include "calibration/presets/PresetUserDataInit.h"

class CPresetUserDataLightInkSingleton : public CPresetUserDataInit
{
public:
    CPresetUserDataLightInkSingleton(const QString& folder, int bits);
    ~CPresetUserDataLightInkSingleton() override;
    QString MakeFileName(const QString& code) override;
};

// Each leaf is its own instantiation of the template, so its instance and error state are separate
// from the other depth's.
class CPresetUserDataLightInkSingleton8 final
    : public CPresetLibrarySingleton<CPresetUserDataLightInkSingleton8, CPresetUserDataLightInkSingleton, 8,
                                     CAppParamSingleton::PATH_FLD_PRESET_USER_LIGHTINK8>
{
public:
    explicit CPresetUserDataLightInkSingleton8(const QString& folder) : CPresetLibrarySingleton(folder) {}
    ~CPresetUserDataLightInkSingleton8() override;
};

class CPresetUserDataLightInkSingleton16 final
    : public CPresetLibrarySingleton<CPresetUserDataLightInkSingleton16, CPresetUserDataLightInkSingleton, 16,
                                     CAppParamSingleton::PATH_FLD_PRESET_USER_LIGHTINK16>
{
public:
    explicit CPresetUserDataLightInkSingleton16(const QString& folder) : CPresetLibrarySingleton(folder) {}
    ~CPresetUserDataLightInkSingleton16() override;
};
