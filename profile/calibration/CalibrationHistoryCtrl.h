#pragma once
// The controller of the calibration history (type 19), the one entry of a profile's
// calibration route: the basis measurement and, one after another, the calibration
// containers. It keeps a container controller per container and, in the sibling tool's
// installation (installation code 10), builds the head-selection calibration: every head's
// container starts a run against the basis, and the ink-limit, linearization and gray-balance
// pages work on the whole history, one head after another.
//
// Only the head-selection calibration (mode 10) touches the history's containers: in every
// other wizard they are the records of earlier runs.

#include "profile/entries/ProfileEntryCtrl.h"

#include <memory>
#include <vector>

class CCalibrationContainerCtrl;

class CCalibrationHistoryCtrl : public CProfileEntryCtrl
{
public:
    static constexpr int kClassNumber = 23;

    CCalibrationHistoryCtrl();
    ~CCalibrationHistoryCtrl() override;

    // A history: incomplete, without label, option 0, packed; false for another entry.
    bool InitEntry(tintcore::CProfileDataEntry* entry) override;
    // Installation code 10 only: the containers bound, then the head calibration of kind 10.
    void AddCalibrationPages(CWizardSheet* sheet, CWizardPageArray& pages,
                             tintcore::CProfileDataEntry* basisEntry,
                             tintcore::CProfileDataEntry* currentEntry, int mode) override;
    // The head calibration of kind 11.
    void AddEqualizationPages(CWizardSheet* sheet, CWizardPageArray& pages,
                              tintcore::CProfileDataEntry* basisEntry,
                              tintcore::CProfileDataEntry* currentEntry, int mode) override;
    // A working history prints through WritePrintProfile; other entries as the base prints them.
    bool WriteIntermediateProfile(bool clearLabels, const QString& path,
                                  const tintcore::CProfileDataEntry* workingEntry,
                                  const tintcore::CProfileData* sourceProfile) override;

    // ---- Added after the base's operations ----
    // The file a chart or test print of a head step prints: the profile (null: the
    // controller's own) with the working history in its calibration route.
    virtual bool WritePrintProfile(bool chart, const QString& path,
                                   const tintcore::CProfileDataEntry* working, int entryType,
                                   const tintcore::CProfileData* profile);

    // The six default children of a container; false for an entry that is no container.
    bool InitContainer(tintcore::CProfileDataEntry* entry);
    // A controller for each container of the history, in order, up to the first missing one.
    void BindContainers(tintcore::CProfileDataEntry* history);
    int GetContainerCtrlCount() const { return int(m_arrContainerCtrls.size()); }
    CCalibrationContainerCtrl* GetContainerCtrl(int index) const;
    // Mode 10: in head mode (installation code 10) each head's container (as far as the history
    // holds them) starts a run against the basis and current measurement; then the three head
    // steps. Other modes add nothing and leave the containers as they are.
    void BuildHeadCalibration(CWizardSheet* sheet, CWizardPageArray& pages,
                              tintcore::CProfileDataEntry* basis, tintcore::CProfileDataEntry* current,
                              int mode, int wizardKind);

private:
    std::vector<std::unique_ptr<CCalibrationContainerCtrl>> m_arrContainerCtrls;
};
