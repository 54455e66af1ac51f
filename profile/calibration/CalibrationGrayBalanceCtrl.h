#pragma once
// The controller of a calibration container's gray balance (type 25): 16-bit identity curves of
// exactly the four CMYK inks (among inks 1 to 4 and 7 to 11) by default. Its pages are the gray
// balance controller's; in the calibration wizards the container and history controllers build
// them.

#include "profile/curves/GrayBalanceCtrl.h"

class CCalibrationGrayBalanceCtrl : public CGrayBalanceCtrl
{
public:
    static constexpr int kClassNumber = 29;

    CCalibrationGrayBalanceCtrl();
    ~CCalibrationGrayBalanceCtrl() override;

    // The default curves on a calibration gray-balance entry (its first option value 0); false
    // for any other entry.
    bool InitEntry(tintcore::CProfileDataEntry* entry) override;
    // 16-bit, inks 1 to 4 and 7 to 11; exactly four curves, else throws 4016.
    void MakeCurvesFromCondition(tintcore::CCurveData* data) override;
    // The four fixed inks as 16-bit identity curves.
    void MakeFallbackCurves(tintcore::CCurveData* data) override;
};
