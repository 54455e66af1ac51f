#pragma once
// The controllers of the variable-dot entry (type 4): three identity curves per ink (extend
// info 3, 4, 5: small, middle and large dot) by default; a metallic-colour profile takes the
// factory preset of its print condition. The variable-dot selection page with its curve
// editor. Both convert the variable ink-limit entry for the chart's scratch profile to its
// default content.

#include "profile/entries/ProfileEntryCtrl.h"

namespace tintcore {
class CCurveData;
class CCurveDataEntry;
} // namespace tintcore

class CVariableCtrl : public CProfileEntryCtrl
{
public:
    CVariableCtrl();
    ~CVariableCtrl() override;

    // Both curve entries, the source with at least as many curves; else throws 4014.
    bool CheckImport(tintcore::CProfileDataEntry* source, tintcore::CProfileDataEntry* target,
                     CProfileCtrl* scratch) override;
    // The variable ink-limit entry (type 3).
    bool CanConvertFrom(int usedType, bool flag) override;
    // A complete copy of the variable ink-limit entry with its default content.
    tintcore::CProfileDataEntry* ConvertFrom(bool flag, bool reinitialise,
                                             const tintcore::CProfileDataEntry* container,
                                             const tintcore::CProfileDataEntry* source) override;
    // The default curves on a variable-dot entry; false for any other entry.
    bool InitEntry(tintcore::CProfileDataEntry* entry) override;
    // "CCurveSelectPageVariableKT" (1042, kind 1) with its curve editor, as a step; for a
    // metallic-colour profile only with FLG_METAL_VD_SHOW.
    void AddCreationPages(CWizardSheet* sheet, CWizardPageArray& pages) override;
    // The same page (1017, kind 2) in the hosting sheet, on the same condition.
    void AddEditPages(CWizardSheet* sheet, CWizardPageArray& pages) override;
    void GetEntryName(QString& name) override;

    // Three identity curves per ink of the controller's bit depth; for an EX001 target only
    // those of the first cyan and the first magenta ink.
    virtual void MakeCurvesFromCondition(tintcore::CCurveData* data);

    // Empties the list and refills it; the curve editor resets an entry with it.
    void MakeDefaultCurves(tintcore::CCurveData* data);
    void SetInkInfo(tintcore::CCurveDataEntry* record, int inkIndex) const;
    // The 16-bit factory variable-dot preset of the print condition over the curves.
    void ApplyMetallicPresets(tintcore::CCurveData* data);

protected:
    bool IsPageShown() const;

    int m_nCurveDataType;
};

class CVariableCtrl16 : public CVariableCtrl
{
public:
    CVariableCtrl16();
    ~CVariableCtrl16() override;
};
