#pragma once
// The display and job options in the INI of further values (path id 66, FILE_ETC_VALUE):
//   [DISP_UNIT] UnitID                 display unit, 0 mm (also when absent), 1 inch
//   [JOB_SETTING] InkCalc, File         a print job estimates its ink consumption; File is kept
//   [LABEL_SETTING] DeviceProfile, ImageFile, ProfileCondition, PrintCondition, ProfileData
//                                      the items printed on a chart's label
// A flag is set only when it holds exactly 1; flags are written as 1 or 0.

#include "foundation/params/ParameterCtrl.h"

class COptionDispCtrl : public CParameterCtrl
{
public:
    COptionDispCtrl();

    int GetUnitID() const;
    bool SetUnitID(int unit) const;

    bool IsInkCalc() const;
    bool IsFile() const;
    bool IsLabelDeviceProfile() const;
    bool IsLabelImageFile() const;
    bool IsLabelProfileCondition() const;
    bool IsLabelPrintCondition() const;
    bool IsLabelProfileData() const;

    bool SetInkCalc(bool on) const;
    bool SetLabelDeviceProfile(bool on) const;
    bool SetLabelImageFile(bool on) const;
    bool SetLabelProfileCondition(bool on) const;
    bool SetLabelPrintCondition(bool on) const;
    bool SetLabelProfileData(bool on) const;

private:
    bool IsFlag(const char* section, const char* key) const;
    bool SetFlag(const char* section, const char* key, bool on) const;
};
