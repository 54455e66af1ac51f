#pragma once
// The controller of the information entry (type 14), which carries the profile's texts and its
// name: it resets the entry of a new profile and contributes the save page that ends the
// creation, copy, ICC and calibration wizards.

#include "profile/entries/ProfileEntryCtrl.h"

class CInfoCtrl : public CProfileEntryCtrl
{
public:
    CInfoCtrl();
    ~CInfoCtrl() override;

    // An information entry loses its two text fields, label and option (the profile name
    // stays); any other entry is left alone. True in every case.
    bool InitEntry(tintcore::CProfileDataEntry* entry) override;
    // "CProfileConservationPageKT" (1052), wizard kind 1, also for the copy wizard.
    void AddCreationPages(CWizardSheet* sheet, CWizardPageArray& pages) override;
    void AddCopyPages(CWizardSheet* sheet, CWizardPageArray& pages) override;
    // "CProfileConservationPageICCProfile" (1052) of the ICC wizard's kind, and of kind 10 for
    // the calibration wizard.
    void AddIccPages(CWizardSheet* sheet, CWizardPageArray& pages, int wizardKind) override;
    void AddCalibrationPages(CWizardSheet* sheet, CWizardPageArray& pages,
                             tintcore::CProfileDataEntry* basisEntry,
                             tintcore::CProfileDataEntry* currentEntry, int mode) override;

private:
    // The save page with its own step title as a step of the sheet.
    void AddSavePage(CWizardSheet* sheet, CWizardPageArray& pages, const QString& className, int wizardKind);
};
