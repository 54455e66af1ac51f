#pragma once
// The base of the user preset libraries: presets the operator saved. One comment INI per
// depth (path id 76 or 77) holds both languages, in the library's section with "_E" or "_J"
// appended; there is no default section. Only a missing comment INI fails the load: an
// empty folder, or one with an unreadable file, leaves a usable library (count 0).

#include "calibration/presets/PresetDataInit.h"

class CPresetUserDataInit : public CPresetDataInit
{
public:
    CPresetUserDataInit(const QString& folder, const QString& section, int bits);
    ~CPresetUserDataInit() override;

    bool WriteComment(const QString& path) override;
    void Load() override;
    void ReadComment(int index) override;
};
