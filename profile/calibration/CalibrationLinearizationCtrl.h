#pragma once
// The controller of a calibration container's linearization (type 24): 16-bit identity curves
// of the CMYK and extra inks by default, and, in a chart's scratch profile, the multi-ink-limit
// entry without its tertiary limits, as the 16-bit linearization controller does. Its pages
// are the linearization controller's; in the calibration wizards the container and history
// controllers build them.

#include "profile/curves/LinearizationCtrl.h"

class CCalibrationLinearizationCtrl : public CLinearizationCtrl
{
public:
    static constexpr int kClassNumber = 28;

    CCalibrationLinearizationCtrl();
    ~CCalibrationLinearizationCtrl() override;

    // The multi-ink-limit entry (type 17).
    bool CanConvertFrom(int usedType, bool flag) override;
    tintcore::CProfileDataEntry* ConvertFrom(bool flag, bool reinitialise,
                                             const tintcore::CProfileDataEntry* container,
                                             const tintcore::CProfileDataEntry* source) override;
    // 16-bit, inks 1 to 4 and 7 to 11, any number of curves.
    void MakeCurvesFromCondition(tintcore::CCurveData* data) override;
};
