/*
 * Combines the user preset handling of CPresetUserDataInit with the names of the variable-dot
 * family, and then with a depth, a folder and a process-wide instance in each final leaf. The
 * leaves hold no logic of their own; the template's GetInstance constructs and loads them.
 */
#pragma once
// The user variable-dot preset libraries, 8-bit and 16-bit: files "UserVariable%03d_<code>"
// in path id 32 or 33, sections "VARIABLE_E" / "VARIABLE_J" of the user comment INI.

#include "calibration/presets/PresetLibrarySingleton.h"
#include "calibration/presets/PresetUserDataInit.h"

class CPresetUserDataVariableSingleton : public CPresetUserDataInit
{
public:
    CPresetUserDataVariableSingleton(const QString& folder, int bits);
    ~CPresetUserDataVariableSingleton() override;
    QString MakeFileName(const QString& code) override;
};

// A failed load here does not mark the 16-bit library as failed, because each template
// instantiation has its own static error state.
class CPresetUserDataVariableSingleton8 final
    : public CPresetLibrarySingleton<CPresetUserDataVariableSingleton8, CPresetUserDataVariableSingleton, 8,
                                     CAppParamSingleton::PATH_FLD_PRESET_USER_VARIABLE8>
{
public:
    explicit CPresetUserDataVariableSingleton8(const QString& folder) : CPresetLibrarySingleton(folder) {}
    ~CPresetUserDataVariableSingleton8() override;
};

class CPresetUserDataVariableSingleton16 final
    : public CPresetLibrarySingleton<CPresetUserDataVariableSingleton16, CPresetUserDataVariableSingleton, 16,
                                     CAppParamSingleton::PATH_FLD_PRESET_USER_VARIABLE16>
{
public:
    explicit CPresetUserDataVariableSingleton16(const QString& folder) : CPresetLibrarySingleton(folder) {}
    ~CPresetUserDataVariableSingleton16() override;
};
