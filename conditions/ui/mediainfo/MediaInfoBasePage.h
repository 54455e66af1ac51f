#pragma once
// The media-information page: a carrier whose child sheet holds one sub-page per media setting
// of the model, with the Import and Interrupt buttons below. It owns its sub-pages. Entering it
// loads the controller's values from its entry into every sub-page; leaving it saves every
// sub-page and converts the values back into the entry. A sub-page that refuses its values is
// brought to the front and the wizard stays.

#include "conditions/ui/EntryCarrierPage.h"

class CMediaPropertyCtrl;
class CProfileEntryCtrl;

class CMediaInfoBasePage : public CEntryCarrierPage
{
    Q_OBJECT

public:
    static constexpr unsigned IDS_GUIDE = 7005;

    CMediaInfoBasePage(unsigned captionId, int wizardKind, int unused, CProfileEntryCtrl* owner);

    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    int OnWizardNext() override;
    bool LoadEntry() override;
    bool SaveEntry() override;
    bool SaveEntryToProfile() override;
    void OnImport() override;

    CMediaPropertyCtrl* GetMediaCtrl() const;

private:
    // Every sub-page's SaveEntry; the first that refuses is made active. False then.
    bool SaveSubPages();
};

// Makes the media-information pages known to the page factory by their class names; call once
// at start-up.
void RegisterMediaInfoPages();
