#pragma once
// The controller of the pass-mask download entry (type 27) of TOVA printers. A new entry holds
// one data block whose kind follows the printer model (3 or 4 with a pass-mask level, 6 with the
// output setting's print-mode set); the page builders decide whether the profile's output
// condition qualifies for pass-mask download, set the header's two flags that tell the RIP to
// use it, and add the mask selection page when FLG_MSK_DL_SHOW is set.

#include "profile/entries/ProfileEntryCtrl.h"

namespace tintcore {
class CMaskDownLoadEntry;
struct tagTovaDatas;
} // namespace tintcore

class CMaskDownLoadCtrl : public CProfileEntryCtrl
{
public:
    static constexpr int kClassNumber = 31;
    // The kinds of data block used.
    enum : int
    {
        TOVA_KIND_LEVEL = 3,
        TOVA_KIND_DISPLAY = 4,
        TOVA_KIND_OUTPUT_SETTING = 6
    };
    // The selection page, by class name (CProfilePageFactory).
    static const QString kSelectPageClass;

    CMaskDownLoadCtrl();
    ~CMaskDownLoadCtrl() override;

    // A supported mask entry with kind-3 data of level 0, or kind-4 data without kind 3; else
    // throws 4014.
    bool CheckImport(tintcore::CProfileDataEntry* source, tintcore::CProfileDataEntry* target,
                     CProfileCtrl* scratch) override;
    // One fresh block: kind 4 when the model's MskID has bit 1 and its TOVARes is the output
    // setting's mode key, 3 otherwise under that bit; without it 3 below command version 5,
    // else 6. False for another kind of entry.
    bool InitEntry(tintcore::CProfileDataEntry* entry) override;
    // Level data gets the model's level (kind 3, page only when the band pass fits) or 1 with
    // display pass and layer (kind 4): flag set, entry packed, then the page (1125, kind 1) as a
    // step. Kind-6 data takes the output setting and both flags, without a page.
    void AddCreationPages(CWizardSheet* sheet, CWizardPageArray& pages) override;
    // With the model's level in place for the page (1431, kind 2, hosted by the sheet) while
    // it is built; the stored level stays. Kind 6 sets both flags.
    void AddEditPages(CWizardSheet* sheet, CWizardPageArray& pages) override;
    // As the edit, but only when the band pass fits: the page (1125, kind 3) as a step, and the
    // entry packed with the model's level. Kind-6 data as in the creation.
    void AddCopyPages(CWizardSheet* sheet, CWizardPageArray& pages) override;
    // 1431 "Mask download".
    void GetEntryName(QString& name) override;

    // The block the last page builder worked on (owned by the entry), or null.
    tintcore::tagTovaDatas* GetTovaData() const { return m_pTovaData; }

    // Whether the profile's print condition qualifies for pass-mask download at that level:
    // band pass = pass / (feed resolution / head resolution) / (high speed + 1) lies in the
    // model's BandPassRange. False for level 0, head resolution 0, and a divisor of 0 (a feed
    // resolution below the head's, none at all, or an unset high speed).
    bool IsBandPassInRange(int level) const;

private:
    // The bound entry, parsed; null for another kind or one that does not parse.
    tintcore::CMaskDownLoadEntry* MaskEntry() const;
    // The output setting's print-mode set, action and name into kind-6 data, both flags, packed.
    void FillOutputSettingBlock(tintcore::CMaskDownLoadEntry& entry, tintcore::tagTovaDatas& block);
    // The edit and copy builders: the level or display block, else kind 6 (filled or flagged).
    tintcore::tagTovaDatas* LevelBlockOrKind6(tintcore::CMaskDownLoadEntry& entry, bool fillKind6);
    // The edit (kind 2) and copy (kind 3) builders.
    void AddPagesAtModelLevel(CWizardSheet* sheet, CWizardPageArray& pages, int wizardKind);
    // The model's pass-mask level (MskDl), 0 for a model the table does not list.
    int ModelLevel() const;
    void AddSelectPage(CWizardSheet* sheet, CWizardPageArray& pages, unsigned captionId, int wizardKind,
                       bool asStep);
    QString ModelCode() const;

    tintcore::tagTovaDatas* m_pTovaData = nullptr;
};
