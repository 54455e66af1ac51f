#pragma once
// The controller of the variable ink-limit entry (type 3) of RIP V2 profiles: three 8-bit limit
// curves per ink, one per dot size (extend info 3, 4, 5); the ink-limit chart page and the
// adjustment page with its curve editor; the label lists the large-dot limits. For the chart's
// scratch profile it straightens the variable-dot curves, so that the chart shows the limits
// alone.

#include "profile/entries/ProfileEntryCtrl.h"

namespace tintcore {
class CCurveData;
}

class CVariableInkLimitCtrl : public CProfileEntryCtrl
{
public:
    CVariableInkLimitCtrl();
    ~CVariableInkLimitCtrl() override;

    // Both curve entries, the source with at least as many curves; else throws 4014.
    bool CheckImport(tintcore::CProfileDataEntry* source, tintcore::CProfileDataEntry* target,
                     CProfileCtrl* scratch) override;
    // The variable-dot entry (type 4).
    bool CanConvertFrom(int usedType, bool flag) override;
    // For the variable-dot source: without the flag a complete copy; with it (the chart) the
    // profile's variable-dot entry with every curve straightened into a ramp to its end value,
    // 4005 when the source holds no data.
    tintcore::CProfileDataEntry* ConvertFrom(bool flag, bool reinitialise,
                                             const tintcore::CProfileDataEntry* container,
                                             const tintcore::CProfileDataEntry* source) override;
    // The default curves on a variable ink-limit entry; false for any other entry.
    bool InitEntry(tintcore::CProfileDataEntry* entry) override;
    // "Ink limit : [name:percent%]…" from the large-dot curves (null: the bound entry).
    void UpdateLabelString(tintcore::CProfileDataEntry* entry) override;
    // "CChartOutPutPageInkLimit" (1043) as a step, then "CInkLimitPageVariableKT" (1044) with
    // its curve editor, both of kind 1.
    void AddCreationPages(CWizardSheet* sheet, CWizardPageArray& pages) override;
    // "CInkLimitPageVariableKT" (1018, kind 2) with its curve editor in the hosting sheet.
    void AddEditPages(CWizardSheet* sheet, CWizardPageArray& pages) override;
    void GetEntryName(QString& name) override;
    bool IsInkLimitCtrl() const override;

    // Empties the list and refills it with three identity curves per ink (those of the first
    // cyan and magenta only for an EX001 target); the curve editor resets an entry with it.
    void MakeDefaultCurves(tintcore::CCurveData* data);
};
