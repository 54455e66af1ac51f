#pragma once
// The controllers of the multi-ink-limit entry (type 17) of RIP V3 profiles. For each ink of
// the ink set the entry holds a whole limit (extend info 12: the most of that ink the printer
// may lay down) and a tertiary limit (14: the share of the whole limit allowed where three
// colours overprint), each as a 16-bit curve whose maximum is the limit. CMultiInkLimitCtrl
// edits both, CMultiInkLimitCtrlAll only the whole limits, CMultiInkLimitCtrlTri only the
// tertiary limits; each contributes the ink-limit chart page and its adjustment page.

#include "profile/entries/ProfileEntryCtrl.h"

namespace tintcore {
class CCurveData;
}

class CMultiInkLimitCtrl : public CProfileEntryCtrl
{
public:
    // Limit kinds (extend info of the curves).
    static constexpr int kWholeLimit = 12;
    static constexpr int kTertiaryLimit = 14;

    CMultiInkLimitCtrl();
    ~CMultiInkLimitCtrl() override;

    // Both curve entries, the source with at least as many curves; else throws 4014.
    bool CheckImport(tintcore::CProfileDataEntry* source, tintcore::CProfileDataEntry* target,
                     CProfileCtrl* scratch) override;
    // The fresh limit curves on a curve entry; false for any other entry.
    bool InitEntry(tintcore::CProfileDataEntry* entry) override;
    // "Ink limit : Whole[name:%]…Tertiary color[name:%]…" (null: the bound entry).
    void UpdateLabelString(tintcore::CProfileDataEntry* entry) override;
    // The ink-limit chart page as a step, then the adjustment page, both of kind 1.
    void AddCreationPages(CWizardSheet* sheet, CWizardPageArray& pages) override;
    // "CMultiInkLimitPage" (1018, kind 2) in the hosting sheet, for every kind of controller.
    void AddEditPages(CWizardSheet* sheet, CWizardPageArray& pages) override;
    void GetEntryName(QString& name) override;
    bool IsInkLimitCtrl() const override;

    // Appends the whole curves of every eligible ink (ids 1 to 4, 7 to 11), then their
    // tertiary curves, each pass in ink-list order (the first cyan and magenta only for an EX001
    // target): maximum 65535, minimum 0, points 257 × i.
    virtual void BuildLimitCurves(tintcore::CCurveData* data);

    static bool IsLimitInk(int inkId);
    // The label text of the curves; the whole part alone with wholeOnly.
    static QString MakeLabel(const tintcore::CCurveData& curves, bool wholeOnly);
    // For the scratch profile of a curve chart: a parsed copy of a multi-ink-limit entry whose
    // tertiary curves are identity curves (no tertiary limit), its label rewritten and packed.
    // Null for any other source.
    static tintcore::CProfileDataEntry* CopyWithoutTertiaryLimits(const tintcore::CProfileDataEntry* source);

protected:
    // The creation pages with these captions and adjustment page class.
    void AddLimitPages(CWizardSheet* sheet, CWizardPageArray& pages, unsigned chartCaptionId,
                       const QString& adjustmentPage, unsigned adjustmentCaptionId);
    // The import of one limit kind: every curve of the target of that kind takes the points and
    // limits of the first source curve of the same ink id (16 bits compared) and kind; the
    // other kind stays. False without a source or for different used types.
    bool ImportLimitKind(const tintcore::CProfileDataEntry* source, tintcore::CProfileDataEntry* target,
                         int kind);
};

class CMultiInkLimitCtrlAll : public CMultiInkLimitCtrl
{
public:
    CMultiInkLimitCtrlAll();
    ~CMultiInkLimitCtrlAll() override;

    // Takes over the whole curves only.
    bool DoImport(const tintcore::CProfileDataEntry* source, tintcore::CProfileDataEntry* target) override;
    // The variable-dot entry (type 4).
    bool CanConvertFrom(int usedType, bool flag) override;
    // The variable-dot entry for the chart: without the flag a complete copy; with it the
    // profile's own variable-dot entry with its 16-bit curves straightened; 4005 when empty.
    tintcore::CProfileDataEntry* ConvertFrom(bool flag, bool reinitialise,
                                             const tintcore::CProfileDataEntry* container,
                                             const tintcore::CProfileDataEntry* source) override;
    // The whole part of the label only.
    void UpdateLabelString(tintcore::CProfileDataEntry* entry) override;
    // "CChartOutPutPageInkLimit" (1427), then "CMultiInkLimitPageAll" (1428).
    void AddCreationPages(CWizardSheet* sheet, CWizardPageArray& pages) override;
    void GetEntryName(QString& name) override;
};

class CMultiInkLimitCtrlTri : public CMultiInkLimitCtrl
{
public:
    CMultiInkLimitCtrlTri();
    ~CMultiInkLimitCtrlTri() override;

    // Takes over the tertiary curves only.
    bool DoImport(const tintcore::CProfileDataEntry* source, tintcore::CProfileDataEntry* target) override;
    // The light-ink and linearization entries (types 5 and 6).
    bool CanConvertFrom(int usedType, bool flag) override;
    // A complete copy of them: the tertiary chart keeps the curves made before it.
    tintcore::CProfileDataEntry* ConvertFrom(bool flag, bool reinitialise,
                                             const tintcore::CProfileDataEntry* container,
                                             const tintcore::CProfileDataEntry* source) override;
    // "CChartOutPutPageInkLimit" (1429), then "CMultiInkLimitPageTri" (1430).
    void AddCreationPages(CWizardSheet* sheet, CWizardPageArray& pages) override;
    void GetEntryName(QString& name) override;
};
