#pragma once
// The controller of the calibration targets: the basis measurement (type 21) and the current
// one (type 26) of a calibration container, and the history's basis. A target holds a measurement
// file behind an 8-byte time stamp; this controller gives a new one no measurement and
// contributes the page that measures the basis, in the calibration-basis wizard and, for the ink
// sets a calibration serves, in the creation.

#include "profile/entries/ProfileEntryCtrl.h"

class CCalibrationTargetCtrl : public CProfileEntryCtrl
{
public:
    static constexpr int kClassNumber = 25;

    CCalibrationTargetCtrl();
    ~CCalibrationTargetCtrl() override;

    // Any entry: incomplete, without label, option 0, packed; false only for none.
    bool InitEntry(tintcore::CProfileDataEntry* entry) override;
    // "CChartOutPutPageCalibrationTarget" (7106, kind 1) as a step, unless the ink set is a
    // hi-fi set or the profile a metallic-colour one.
    void AddCreationPages(CWizardSheet* sheet, CWizardPageArray& pages) override;
    // The same page of kind 9, always.
    void AddCalibrationBasisPages(CWizardSheet* sheet, CWizardPageArray& pages) override;
    void GetEntryName(QString& name) override;

private:
    void AddTargetPage(CWizardSheet* sheet, CWizardPageArray& pages, int wizardKind);
};
