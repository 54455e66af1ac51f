#pragma once
// The controller of one calibration container (type 20): one calibration or device-equalization
// run of a profile's calibration history, with its six children (basis, information, ink
// limit, linearization, gray balance, current measurement) and a controller for each. It
// starts a run (the measurements it compares, their colour differences, its kind and time)
// and builds the steps of the calibration and equalization wizards and of calibration editing:
//
//   mode 2 (advanced, and every equalization): ink limit, linearization, gray balance
//   mode 1 (basic) and 10: linearization alone
//
// each step a multi-page with the colour-difference page beside it, then the comment page.
// Its label: "Calibration : <comment>(Calibration)" or "…(Equalization)".

#include "profile/entries/ProfileEntryCtrl.h"

#include <memory>
#include <vector>

namespace tintcore {
class CContainerEntry;
}

class CCalibrationContainerCtrl : public CProfileEntryCtrl
{
public:
    static constexpr int kClassNumber = 24;

    CCalibrationContainerCtrl();
    ~CCalibrationContainerCtrl() override;

    // A container's six default children, then their controllers; false for another entry.
    bool InitEntry(tintcore::CProfileDataEntry* entry) override;
    // A calibration container (null: the bound entry) gets its label from its comment and
    // kind; any other entry is left alone.
    void UpdateLabelString(tintcore::CProfileDataEntry* entry) override;
    // Calibration editing: the ink-limit, linearization, gray-balance and colour-difference
    // pages, completed, in the hosting sheet.
    void AddEditPages(CWizardSheet* sheet, CWizardPageArray& pages) override;
    // BuildCalibrationWizard of kind 10, or 11.
    void AddCalibrationPages(CWizardSheet* sheet, CWizardPageArray& pages,
                             tintcore::CProfileDataEntry* basisEntry,
                             tintcore::CProfileDataEntry* currentEntry, int mode) override;
    void AddEqualizationPages(CWizardSheet* sheet, CWizardPageArray& pages,
                              tintcore::CProfileDataEntry* basisEntry,
                              tintcore::CProfileDataEntry* currentEntry, int mode) override;
    // A working container prints through WritePrintProfile (every adjustment applied); other
    // entries as the base prints them.
    bool WriteIntermediateProfile(bool clearLabels, const QString& path,
                                  const tintcore::CProfileDataEntry* workingEntry,
                                  const tintcore::CProfileData* sourceProfile) override;

    // ---- Added after the base's operations ----
    // The file a chart (chart true) or test print of a calibration step prints: the profile
    // (null: the controller's own) with the working container as its latest calibration; for
    // an adjustment's entry type (23, 24, 25) the adjustments after it at their defaults, 0
    // for the container as it is. False when it cannot be written.
    virtual bool WritePrintProfile(bool chart, const QString& path,
                                   const tintcore::CProfileDataEntry* working, int entryType,
                                   const tintcore::CProfileData* profile);

    // The six default children; false for an entry that is no container.
    bool InitContainer(tintcore::CProfileDataEntry* entry);
    // A controller for each child (types 21 to 26), replacing those made before.
    void BindChildren(tintcore::CProfileDataEntry* container);
    // The child controller of that class number (the basis's for 25), or null.
    CProfileEntryCtrl* FindChildCtrl(int classNumber) const;
    // The run started in the bound container (when there is one), then the wizard's steps and
    // the comment page appended, each with its lines in the sheet's step tree.
    void BuildCalibrationWizard(CWizardSheet* sheet, CWizardPageArray& pages,
                                tintcore::CProfileDataEntry* basis, tintcore::CProfileDataEntry* current,
                                int mode, int wizardKind);

private:
    // The bound entry as a calibration container, parsed; null when it is none.
    tintcore::CContainerEntry* BoundContainer() const;
    // The colour differences of the basis and current measurement into the information child.
    void FillColorDifferences(tintcore::CContainerEntry& container);
    // One adjustment step: a multi-page of the page and the colour-difference page.
    void AppendStep(CWizardSheet* sheet, CWizardPageArray& pages, int wizardKind, int childType,
                    const QString& pageClass, unsigned captionId, const QString& editorClass,
                    unsigned editorTitleId, unsigned guideId);

    std::vector<std::unique_ptr<CProfileEntryCtrl>> m_arrChildCtrls;
    // The index into m_arrChildCtrls of each child type 21 to 26; -1 without one.
    int m_nChildIndex[6] = {-1, -1, -1, -1, -1, -1};
};
