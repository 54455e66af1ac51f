#pragma once
// The mask-download select page: on the curve-select page's layout, the operator chooses the
// pass mask the printer uses, its own ("MACHINE MASK") or the model's mask downloaded by the
// RIP ("RIP MASK <n>"), or "TOVA 1" for TOVA data. The choice goes into the page's mask-download
// entry and the profile's mask-download flag at every change of the selection and when the
// page is left. Built only by the mask-download controller (CMaskDownLoadCtrl); for any other
// owner the page does nothing.

#include "calibration/curves/MaskDownloadChoice.h"
#include "calibration/ui/CurveSelectPage.h"

class CCurveSelectPageMskDL : public CCurveSelectPage
{
    Q_OBJECT

public:
    CCurveSelectPageMskDL(unsigned captionId, int wizardKind, int reserved, CProfileEntryCtrl* owner,
                          QWidget* parent = nullptr);

    bool OnInitDialog() override;
    // The choice is stored in every wizard, the edit wizard's too.
    bool OnKillActive() override;
    // A change of the selection: it is written and saved at once.
    void ShowComment() override;
    // The selected mask into a new entry of the owner's defaults, that into the working entry,
    // and the profile's mask-download flag (set when the mask number written is above 0).
    virtual bool ApplyMaskSelection();

    const CMaskDownloadChoice::Items& GetItems() const { return m_items; }

private:
    QString ModelCode() const;

    CMaskDownloadChoice::Items m_items;
};
