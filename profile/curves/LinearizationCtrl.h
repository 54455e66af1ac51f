#pragma once
// The controllers of the linearization entry (type 6): one identity curve per CMYK ink (8-bit)
// or per CMYK and extra ink (16-bit) by default, and the linearization chart pages with their
// curve editor. The 16-bit controller also converts the multi-ink-limit entry for the chart's
// scratch profile: its tertiary limits are lifted so that they do not limit the chart.

#include "profile/entries/ProfileEntryCtrl.h"

namespace tintcore {
class CCurveData;
class CCurveDataEntry;
} // namespace tintcore

class CLinearizationCtrl : public CProfileEntryCtrl
{
public:
    CLinearizationCtrl();
    ~CLinearizationCtrl() override;

    // Both curve entries, the source with at least as many curves; else throws 4014.
    bool CheckImport(tintcore::CProfileDataEntry* source, tintcore::CProfileDataEntry* target,
                     CProfileCtrl* scratch) override;
    // The default curves on a curve entry; false for any other entry.
    bool InitEntry(tintcore::CProfileDataEntry* entry) override;
    // "CChartOutPutPageLinearizationKT" (1047, kind 1) with its curve editor, as a step; none
    // for a metallic-colour profile.
    void AddCreationPages(CWizardSheet* sheet, CWizardPageArray& pages) override;
    // The same page (1020, kind 2) in the hosting sheet; none for a metallic-colour profile.
    void AddEditPages(CWizardSheet* sheet, CWizardPageArray& pages) override;
    // ICC job kind 5 only: the chart save page, then the ICC chart page, both of kind 5.
    void AddIccPages(CWizardSheet* sheet, CWizardPageArray& pages, int jobKind) override;
    void GetEntryName(QString& name) override;

    // One identity curve per eligible ink of the condition (the first cyan and magenta only
    // for an EX001 target); the 8-bit list must hold exactly the four CMYK curves (4016).
    virtual void MakeCurvesFromCondition(tintcore::CCurveData* data);

    // Empties the list and refills it: from the condition, or without a profile the four fixed
    // inks. The curve editor resets an entry with it.
    void MakeDefaultCurves(tintcore::CCurveData* data);
    void SetInkInfo(tintcore::CCurveDataEntry* record, int inkIndex) const;
    // The four fixed inks as 8-bit identity curves.
    void MakeFallbackCurves(tintcore::CCurveData* data);

protected:
    int m_nCurveDataType;
};

class CLinearizationCtrl16 : public CLinearizationCtrl
{
public:
    CLinearizationCtrl16();
    ~CLinearizationCtrl16() override;

    // The multi-ink-limit entry (type 17).
    bool CanConvertFrom(int usedType, bool flag) override;
    // A copy of the multi-ink-limit entry whose tertiary curves are identity curves.
    tintcore::CProfileDataEntry* ConvertFrom(bool flag, bool reinitialise,
                                             const tintcore::CProfileDataEntry* container,
                                             const tintcore::CProfileDataEntry* source) override;
    // Also the extra inks 7 to 11; any number of curves.
    void MakeCurvesFromCondition(tintcore::CCurveData* data) override;
};
