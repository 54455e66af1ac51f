#pragma once
// The choice rules of the output-condition page without its widgets: printer model, ink set,
// resolution (output setting), pass, overprint, direction, half tone and high-speed print,
// each a list that the page shows as it stands. The rules are virtual so that the page
// variants narrow or replace them.
//
// Every fill keeps the shown text, empties its list and adds what passes its test; it then
// selects the kept text, else the first item. A fill whose source has no selection (no
// printer, ink set, resolution or pass) leaves its list empty, and so does every fill below
// it: nothing is ever read from a list that has no selection. Next needs a printer, an ink
// set, a resolution and a pass (GetMissingChoice); the other lists may be empty and then give
// -1 (not set).

#include "conditions/firstsheet/ChoiceList.h"
#include "conditions/firstsheet/ConditionSnapshot.h"

#include <QString>
#include <memory>

class COutPutConditionDataSingleton;
class SpecialColorInfoReader;
class CPrintData;
class CInkSetData;
class CDpiData;
class CPassData;

class COutPutCondition1Model
{
public:
    // Item data of the overprint item of a pass-mask (TOVA) resolution.
    static constexpr int kTovaOverprint = 2;

    explicit COutPutCondition1Model(const COutPutConditionDataSingleton* store);
    virtual ~COutPutCondition1Model();
    COutPutCondition1Model(const COutPutCondition1Model&) = delete;
    COutPutCondition1Model& operator=(const COutPutCondition1Model&) = delete;

    // The profile being made, as the page reads it at each activation.
    void SetProfile(const CConditionSnapshot& profile) { m_profile = profile; }
    const CConditionSnapshot& GetProfile() const { return m_profile; }

    // The page's activation: every list filled and the profile's values selected.
    virtual void Activate();
    // The operator's picks. Each refills the lists that depend on it, keeping the shown texts
    // where they still exist; the profile's values are applied only by Activate. An index
    // outside the list changes nothing.
    virtual void ChangePrinter(int index);
    void ChangeInkSet(int index);
    void ChangeResolution(int index);
    void ChangePass(int index);
    void ChangeOverprint(int index) { m_overprints.Select(index); }
    void ChangeDirection(int index) { m_directions.Select(index); }
    void ChangeHalftone(int index) { m_halftones.Select(index); }
    void ChangeHighSpeed(int index) { m_highSpeeds.Select(index); }

    // 0 when Next can write the choice, else the string id of what is missing.
    virtual unsigned GetMissingChoice() const;

    // The choice as Next writes it; null or -1 where a list has no selection.
    virtual CPrintData* GetSelectedPrintData() const;
    virtual CInkSetData* GetSelectedInkSet() const;
    CDpiData* GetSelectedDpi() const { return m_resolutions.GetSelectedData(nullptr); }
    CPassData* GetSelectedPassData() const { return m_passes.GetSelectedData(nullptr); }
    int GetSelectedPass() const;
    int GetSelectedOverprint() const { return m_overprints.GetSelectedData(-1); }
    int GetSelectedDirection() const { return m_directions.GetSelectedData(-1); }
    int GetSelectedHalftone() const { return m_halftones.GetSelectedData(-1); }
    int GetSelectedHighSpeed() const { return m_highSpeeds.GetSelectedData(-1); }

    // ---- The rules, in the order of the page protocol ----
    virtual bool FillPrinterCombo();
    virtual bool FillInkSetCombo();
    virtual bool FillResolutionCombo();
    virtual bool FillPassCombo();
    virtual bool FillOverprintCombo();
    virtual bool FillDirectionCombo();
    virtual bool FillHalftoneComboType1();
    virtual bool FillHalftoneCombo();
    virtual bool FillHighSpeedCombo();
    virtual void SelectPrinterFromCondition();
    virtual void SelectInkSetFromCondition();
    virtual void SelectResolutionFromCondition();
    virtual void SelectHalftoneFromProfile();
    virtual void SelectDirectionFromProfile();
    virtual void SelectOverprintFromProfile();
    virtual void SelectPassFromProfile();
    virtual void SelectHighSpeedFromProfile();
    virtual bool IsPrinterSelectable(const CPrintData& printer) const;
    virtual bool IsInkSetSelectable(const CPrintData& printer, const CInkSetData& inkSet) const;
    virtual bool IsResolutionSelectable(const CPrintData& printer, const CInkSetData& inkSet,
                                        const CDpiData& setting) const;
    virtual bool IsPassSelectable(const CPrintData& printer, const CInkSetData& inkSet, const CDpiData& setting,
                                  const CPassData& pass) const;

    // The special-colour INI that the metallic variants restrict by; owned. Null: no
    // restriction.
    void SetSpecialColorReader(std::unique_ptr<SpecialColorInfoReader> reader);
    const SpecialColorInfoReader* GetSpecialColorReader() const { return m_pSpecialColorInfo.get(); }

    // The profile's curves are 8-bit.
    bool IsProcessType1() const { return m_profile.nProcessDataType == 1; }
    // -1 when the ink set's filter lacks the id; else 1 when the setting's has it, 0 when not.
    static int MatchExFilter(const CInkSetData& inkSet, const CDpiData& setting, const QString& id);
    // The selected resolution is the model's pass-mask (TOVA) resolution.
    bool IsTovaResolution() const;

    CChoiceList<CPrintData*> m_printers;    // 1003
    CChoiceList<CInkSetData*> m_inkSets;    // 1004
    CChoiceList<CDpiData*> m_resolutions;   // 1005
    CChoiceList<CPassData*> m_passes;       // 1099
    CChoiceList<int> m_overprints;          // 1007
    CChoiceList<int> m_directions;          // 1009
    CChoiceList<int> m_halftones;           // 1016
    CChoiceList<int> m_highSpeeds;          // 1012

protected:
    // The cascades: each fills its level and everything below it.
    void RefillBelowPrinter(bool applyProfile);
    void RefillBelowInkSet(bool applyProfile);
    void RefillBelowResolution(bool applyProfile);
    void RefillBelowPass(bool applyProfile);
    // What the resolution fill offers: the resolution filter (variants add their own tests).
    virtual bool IsResolutionOffered(const CPrintData& printer, const CInkSetData& inkSet,
                                     const CDpiData& setting) const;
    // With a special-colour reader: the INI has a section for the model, the setting's mode
    // and the ink set. Without one: true.
    bool HasSpecialColorSection(const CPrintData& printer, const CInkSetData& inkSet,
                                const CDpiData& setting) const;
    // With a special-colour reader: the INI names a smallest pass for the section and the
    // pass is not below it. Without one: true.
    bool IsSilverPassAllowed(const CPrintData& printer, const CInkSetData& inkSet, const CDpiData& setting,
                             const CPassData& pass) const;
    // The half-tone fill of the profile's process data type.
    void FillHalftone();
    // The model joint code of the printer the page works with; empty without one.
    QString ModelCode() const;
    // What the pass, overprint and half-tone selections compare with.
    void SelectPassCount(int pass);
    void SelectOverprintCount(int overprint);
    void SelectHalftoneText(int halftone, bool extendedTable);
    void SelectDataOrFirst(CChoiceList<int>& list, int value);

    const COutPutConditionDataSingleton* m_pStore;
    CConditionSnapshot m_profile;
    std::unique_ptr<SpecialColorInfoReader> m_pSpecialColorInfo;
};
