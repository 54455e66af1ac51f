/*
 * Splits a preset library into two layers. A plain class fixes the sections and the file naming,
 * and two final leaves add the depth, the folder's path id and a process-wide instance through the
 * template. Callers go through the leaf's static GetInstance, which looks up the folder,
 * constructs the leaf and runs Load on it.
 */
#pragma once
// The factory variable-dot preset libraries, 8-bit and 16-bit: files "Variable%03d_<code>"
// in path id 16 or 17, section "VARIABLE", defaults by print condition in
// "VARIABLE_CURVE_DEFAULT".

#include "calibration/presets/PresetDataInit.h"
#include "calibration/presets/PresetLibrarySingleton.h"

class CPresetDataVariableSingleton : public CPresetDataInit
{
public:
    CPresetDataVariableSingleton(const QString& folder, int bits);
    ~CPresetDataVariableSingleton() override;
    QString MakeFileName(const QString& code) override;
};

class CPresetDataVariableSingleton8 final
    : public CPresetLibrarySingleton<CPresetDataVariableSingleton8, CPresetDataVariableSingleton, 8,
                                     CAppParamSingleton::PATH_FLD_PRESET_VARIABLE8>
{
public:
    // GetInstance passes an empty folder when there are no application settings to ask.
    explicit CPresetDataVariableSingleton8(const QString& folder) : CPresetLibrarySingleton(folder) {}
    ~CPresetDataVariableSingleton8() override;
};

class CPresetDataVariableSingleton16 final
    : public CPresetLibrarySingleton<CPresetDataVariableSingleton16, CPresetDataVariableSingleton, 16,
                                     CAppParamSingleton::PATH_FLD_PRESET_VARIABLE16>
{
public:
    explicit CPresetDataVariableSingleton16(const QString& folder) : CPresetLibrarySingleton(folder) {}
    ~CPresetDataVariableSingleton16() override;
};
