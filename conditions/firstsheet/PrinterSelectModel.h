#pragma once
// The choice rules of the printer select page without its widgets: the printer models of
// the output-condition store and the ink sets of the chosen model that the profile's process
// data type admits. A model list that stays empty skips the page; an ink-set list that stays
// empty keeps Next back (GetMissingChoice).

#include "conditions/firstsheet/ChoiceList.h"
#include "conditions/firstsheet/ConditionSnapshot.h"

#include <memory>

class COutPutConditionDataSingleton;
class CPrintData;
class CInkSetData;
class SpecialColorInfoReader;

class CPrinterSelectModel
{
public:
    explicit CPrinterSelectModel(const COutPutConditionDataSingleton* store);
    virtual ~CPrinterSelectModel();
    CPrinterSelectModel(const CPrinterSelectModel&) = delete;
    CPrinterSelectModel& operator=(const CPrinterSelectModel&) = delete;

    // The profile being made, read at each activation.
    void SetProfile(const CConditionSnapshot& profile) { m_profile = profile; }
    const CConditionSnapshot& GetProfile() const { return m_profile; }

    // Fills both lists with their preselections; false when no model can be chosen.
    bool Fill();
    // The operator's model: its ink sets are listed again. Outside the list: nothing.
    void ChangePrinter(int index);
    void ChangeInkSet(int index) { m_inkSets.Select(index); }
    unsigned GetMissingChoice() const;

    CPrintData* GetSelectedPrinter() const { return m_printers.GetSelectedData(nullptr); }
    CInkSetData* GetSelectedInkSet() const { return m_inkSets.GetSelectedData(nullptr); }

    virtual bool IsPrinterSelectable(const CPrintData& printer) const;
    virtual bool IsInkSetSelectable(const CPrintData& printer, const CInkSetData& inkSet) const;
    // The texts to preselect: the condition's printer and ink-set names.
    virtual QString GetPrinterLabel() const;
    virtual QString GetInkSetLabel() const;

    CChoiceList<CPrintData*> m_printers; // 1347
    CChoiceList<CInkSetData*> m_inkSets; // 1351

protected:
    void FillInkSets();

    const COutPutConditionDataSingleton* m_pStore;
    CConditionSnapshot m_profile;
};

// The copy wizard's rules: only models and ink sets that suit the source profile.
class CPrinterSelectModelCopy : public CPrinterSelectModel
{
public:
    explicit CPrinterSelectModelCopy(const COutPutConditionDataSingleton* store);
    ~CPrinterSelectModelCopy() override;

    void SetSource(const CConditionSnapshot& source) { m_source = source; }
    const CConditionSnapshot& GetSource() const { return m_source; }
    // Set while the source is a metallic-colour profile; owned.
    void SetSpecialColorReader(std::unique_ptr<SpecialColorInfoReader> reader);
    const SpecialColorInfoReader* GetSpecialColorReader() const { return m_pSpecialColorReader.get(); }

    // A variable-dot source needs a model with variable dots. Then a model needs an ink set
    // of the source's ink-set kind; with a metallic source instead selections in the
    // special-colour INI and an ink set with the metallic colour set.
    bool IsPrinterSelectable(const CPrintData& printer) const override;
    // The source's ink-set kind; with a metallic source the metallic colour set instead.
    bool IsInkSetSelectable(const CPrintData& printer, const CInkSetData& inkSet) const override;
    // The new condition's names, else the source condition's.
    QString GetPrinterLabel() const override;
    QString GetInkSetLabel() const override;

private:
    CConditionSnapshot m_source;
    std::unique_ptr<SpecialColorInfoReader> m_pSpecialColorReader;
};
