#pragma once
// The controllers of the light-ink separation entry (type 5): for each dark ink with a light
// partner in the ink set, the dark curve (identity, its extend info the partner's ink id) and
// the light curve (all zeros) by default; a metallic-colour profile takes the factory preset
// of its print condition. The light-ink selection page with its curve editor. The 16-bit
// controller also lifts the tertiary limits of the multi-ink-limit entry for its chart.

#include "profile/entries/ProfileEntryCtrl.h"

namespace tintcore {
class CCurveData;
class CCurveDataEntry;
} // namespace tintcore

class CSeparateLightCtrl : public CProfileEntryCtrl
{
public:
    CSeparateLightCtrl();
    ~CSeparateLightCtrl() override;

    // Both curve entries, the source with at least as many curves; else throws 4014.
    bool CheckImport(tintcore::CProfileDataEntry* source, tintcore::CProfileDataEntry* target,
                     CProfileCtrl* scratch) override;
    // The default curves on a light-ink entry; false for any other entry.
    bool InitEntry(tintcore::CProfileDataEntry* entry) override;
    // "CCurveSelectPageLightInkKT" (1045, kind 1) with its curve editor, as a step; for a
    // metallic-colour profile only with FLG_METAL_LIGHT_SHOW.
    void AddCreationPages(CWizardSheet* sheet, CWizardPageArray& pages) override;
    // The same page (1019, kind 2) in the hosting sheet, on the same condition.
    void AddEditPages(CWizardSheet* sheet, CWizardPageArray& pages) override;
    void GetEntryName(QString& name) override;

    // The dark and light curve of each pair, of the controller's bit depth (the first cyan and magenta only for an EX001
    // target). Pairs: 1 → 5, 2 → 6, 3 → 16, 4 → 17 (else 12), 10 → 14.
    virtual void MakeCurvesFromCondition(tintcore::CCurveData* data);
    // The 16-bit factory light-ink preset of the print condition over the curves.
    virtual void ApplyMetallicPresets(tintcore::CCurveData* data);

    // Empties the list and refills it; the curve editor resets an entry with it.
    void MakeDefaultCurves(tintcore::CCurveData* data);
    void SetInkInfo(tintcore::CCurveDataEntry* record, int inkIndex) const;

    // The light partner's ink id of a dark ink; 0 for none.
    static int GetLightPartner(int darkInkId);

protected:
    bool IsPageShown() const;

    int m_nCurveDataType;
};

class CSeparateLightCtrl16 : public CSeparateLightCtrl
{
public:
    CSeparateLightCtrl16();
    ~CSeparateLightCtrl16() override;

    // The multi-ink-limit entry (type 17).
    bool CanConvertFrom(int usedType, bool flag) override;
    // A copy of the multi-ink-limit entry whose tertiary curves are identity curves.
    tintcore::CProfileDataEntry* ConvertFrom(bool flag, bool reinitialise,
                                             const tintcore::CProfileDataEntry* container,
                                             const tintcore::CProfileDataEntry* source) override;
};
