#pragma once
// The controllers of the gray-balance entry (type 7): identity curves per CMYK ink (8-bit) or
// per CMYK and extra ink (16-bit) by default, and the gray-balance chart page with its curve
// editor. The 16-bit creation offers the page only for the ink sets whose gray balance can be
// measured; for the others the entry counts as done.

#include "profile/entries/ProfileEntryCtrl.h"

namespace tintcore {
class CCurveData;
class CCurveDataEntry;
} // namespace tintcore

class CGrayBalanceCtrl : public CProfileEntryCtrl
{
public:
    CGrayBalanceCtrl();
    ~CGrayBalanceCtrl() override;

    // Both curve entries, the source with at least as many curves; else throws 4014.
    bool CheckImport(tintcore::CProfileDataEntry* source, tintcore::CProfileDataEntry* target,
                     CProfileCtrl* scratch) override;
    // The default curves on a gray-balance entry; false for any other entry.
    bool InitEntry(tintcore::CProfileDataEntry* entry) override;
    // "CChartOutPutPageGrayBalanceKT" (1049, kind 1) with its curve editor, as a step.
    void AddCreationPages(CWizardSheet* sheet, CWizardPageArray& pages) override;
    // The same page (1021, kind 2) in the hosting sheet; none for a metallic-colour profile.
    void AddEditPages(CWizardSheet* sheet, CWizardPageArray& pages) override;
    void GetEntryName(QString& name) override;

    // One identity curve per eligible ink of the condition (the first cyan and magenta only
    // for an EX001 target); the 8-bit list must hold exactly the four CMYK curves (4016).
    virtual void MakeCurvesFromCondition(tintcore::CCurveData* data);
    // The four fixed inks as 8-bit identity curves, for a controller without a profile.
    virtual void MakeFallbackCurves(tintcore::CCurveData* data);

    // Empties the list and refills it; the curve editor resets an entry with it.
    void MakeDefaultCurves(tintcore::CCurveData* data);
    void SetInkInfo(tintcore::CCurveDataEntry* record, int inkIndex) const;

protected:
    // The creation page of the 8-bit controller.
    void AddChartPage(CWizardSheet* sheet, CWizardPageArray& pages);

    int m_nCurveDataType;
};

class CGrayBalanceCtrl16 : public CGrayBalanceCtrl
{
public:
    CGrayBalanceCtrl16();
    ~CGrayBalanceCtrl16() override;

    // The page only when the ink-set code's characters 4 to 6 are "019", "001", "002", "003"
    // or "010" and its first three none of "003", "019", "020", "021", "022"; otherwise the
    // profile's gray-balance entry is marked complete.
    void AddCreationPages(CWizardSheet* sheet, CWizardPageArray& pages) override;
    // Also the extra inks 7 to 11; any number of curves.
    void MakeCurvesFromCondition(tintcore::CCurveData* data) override;

    // Whether the creation offers the gray-balance page for that ink-set code.
    static bool IsGrayBalanceInkSet(const QString& inkSetCode);
};
