#pragma once
// The controller of a calibration container's ink limit (type 23, the "Hue adjustment"): the
// multi-ink-limit entry's content, pages and label, on the calibration route. A calibration
// or equalization run computes its limits on the calibration ink-limit page; in those wizards
// the container and history controllers build the pages.

#include "profile/curves/MultiInkLimitCtrl.h"

class CCalibrationInklimitCtrl : public CMultiInkLimitCtrl
{
public:
    static constexpr int kClassNumber = 27;

    CCalibrationInklimitCtrl();
    ~CCalibrationInklimitCtrl() override;

    void GetEntryName(QString& name) override;
};
