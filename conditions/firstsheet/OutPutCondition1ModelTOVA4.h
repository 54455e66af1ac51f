#pragma once
// The choice rules of the output-condition page of the device-profile creation: the printer
// model and ink set are the condition's (an earlier page fixed them), and a print mode
// (pass-mask mode set) comes first. Only resolutions of the chosen print mode are offered;
// without a chosen print mode none are, and Next waits for one.
//
// The print mode to preselect comes from the media-material INI (settings path 84 on a
// Japanese system, else 83), by model, ink set and the material of the condition's medium:
//   [PrintModeSet:<model>:<ink set>] Material.<material>=<number>
//   [PrintModeSet:<model>]           Material.<material>=<number>, then Default=<number>

#include "conditions/firstsheet/OutPutCondition1Model.h"

class CPrintModeSetData;

class COutPutCondition1ModelTOVA4 : public COutPutCondition1Model
{
public:
    explicit COutPutCondition1ModelTOVA4(const COutPutConditionDataSingleton* store);

    void Activate() override;
    // The operator's print mode: the resolutions and everything below them are refilled.
    void ChangeMode(int index);
    unsigned GetMissingChoice() const override;

    CPrintData* GetSelectedPrintData() const override;
    CInkSetData* GetSelectedInkSet() const override;
    CPrintModeSetData* GetSelectedMode() const { return m_modes.GetSelectedData(nullptr); }

    // The condition's printer's print-mode sets of its ink set, else its first set numbered
    // -1, when it has one. Selects nothing.
    void FillModeCombo();
    // The first mode of the INI's number; without one the selection stays as it was.
    void SelectDefaultMode();
    // The number to preselect, -1 for none.
    static int GetDefaultPrintModeSet(const QString& modelCode, const QString& inkSetCode,
                                      const QString& materialCode);
    // The media-material INI of the system's language.
    static QString PrintModeIniPath();

    CChoiceList<CPrintModeSetData*> m_modes; // 1352

protected:
    bool IsResolutionOffered(const CPrintData& printer, const CInkSetData& inkSet,
                             const CDpiData& setting) const override;
};
