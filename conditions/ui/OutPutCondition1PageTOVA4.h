#pragma once
// The output-condition page of the device-profile creation: the printer model and ink set
// are the condition's, the print mode comes first. With FLG_TOVA4_SHOW off the print mode is
// hidden but still preselected and used.

#include "conditions/firstsheet/OutPutCondition1ModelTOVA4.h"
#include "conditions/ui/OutPutCondition1Page.h"

class COutPutCondition1PageTOVA4 : public COutPutCondition1Page
{
    Q_OBJECT

public:
    COutPutCondition1PageTOVA4(unsigned captionId, int wizardKind, int value, CProfileEntryCtrl* owner);

    bool OnSetActive() override;
    // The page was shown (or hidden): the hosting sheet updates for it.
    virtual void OnShowPage(bool show);

    COutPutCondition1ModelTOVA4& GetTOVA4Model() const;

protected:
    COutPutCondition1PageTOVA4(unsigned captionId, int wizardKind, int value, CProfileEntryCtrl* owner,
                               std::unique_ptr<COutPutCondition1ModelTOVA4> model);
    // Hides the print mode when the installation says so.
    void ShowModeByFlag();
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};
