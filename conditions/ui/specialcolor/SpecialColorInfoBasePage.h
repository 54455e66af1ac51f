#pragma once
// The special-colour information page: a carrier whose child sheet holds the condition page,
// with the Import and Interrupt buttons below (hidden in every wizard). It owns its sub-pages.
// Entering it loads the controller's selection from its entry into the sub-pages; leaving it
// has the sub-pages set the selection and the controller write the entry.

#include "conditions/ui/EntryCarrierPage.h"

class CProfileEntryCtrl;
class CSpecialColorInfoCtrl;

class CSpecialColorInfoBasePage : public CEntryCarrierPage
{
    Q_OBJECT

public:
    static constexpr unsigned IDS_GUIDE = 7054;

    CSpecialColorInfoBasePage(unsigned captionId, int wizardKind, int unused, CProfileEntryCtrl* owner);

    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    int OnWizardNext() override;
    bool LoadEntry() override;
    bool SaveEntry() override;
    bool SaveEntryToProfile() override;
    void OnImport() override;

    CSpecialColorInfoCtrl* GetSpecialColorCtrl() const;

private:
    void SaveSubPages();
};
