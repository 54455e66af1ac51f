#pragma once
// The controller of the ink-limit entry (type 2): one 8-bit limit curve per ink, whose maximum
// is the limit (255 = 100 %); the ink-limit chart page and the adjustment page with its curve
// editor; the entry's label lists the limits.

#include "profile/entries/ProfileEntryCtrl.h"

namespace tintcore {
class CCurveData;
}

class CInkLimitCtrl : public CProfileEntryCtrl
{
public:
    CInkLimitCtrl();
    ~CInkLimitCtrl() override;

    // Both curve entries, the source with at least as many curves; else throws 4014.
    bool CheckImport(tintcore::CProfileDataEntry* source, tintcore::CProfileDataEntry* target,
                     CProfileCtrl* scratch) override;
    // The default curves on an ink-limit entry; false for any other entry.
    bool InitEntry(tintcore::CProfileDataEntry* entry) override;
    // "Ink limit : [name:percent%]…" from the curves (null: the bound entry).
    void UpdateLabelString(tintcore::CProfileDataEntry* entry) override;
    // "CChartOutPutPageInkLimit" (1043) as a step, then "CInkLimitPageNormalKT" (1044) with its
    // curve editor, both of kind 1.
    void AddCreationPages(CWizardSheet* sheet, CWizardPageArray& pages) override;
    // "CInkLimitPageNormalKT" (1018, kind 2) with its curve editor in the hosting sheet.
    void AddEditPages(CWizardSheet* sheet, CWizardPageArray& pages) override;
    void GetEntryName(QString& name) override;
    bool IsInkLimitCtrl() const override;

    // Empties the list and refills it with one identity curve per ink (the first cyan and
    // magenta only for an EX001 target); the curve editor resets an entry with it.
    void MakeDefaultCurves(tintcore::CCurveData* data);
};
