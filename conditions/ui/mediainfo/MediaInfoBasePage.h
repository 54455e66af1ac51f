#pragma once
// The media-information page: a carrier whose child sheet holds one sub-page per media setting
// of the model, with the Import and Interrupt buttons below. It owns its sub-pages. Entering it
// loads the controller's values from its entry into every sub-page; leaving it saves every
// sub-page and converts the values back into the entry. A sub-page that refuses its values is
// brought to the front and the wizard stays.

#include "shell/wizard/ui/WizardCarrierPage.h"

#include <QFont>

class CMediaPropertyCtrl;
class CProfileEntryCtrl;

class CMediaInfoBasePage : public CWizardCarrierPage
{
    Q_OBJECT

public:
    static constexpr unsigned kTemplate = 137;
    enum : unsigned
    {
        IDC_OPTION = 1191,
        IDC_IMPORT_CREATION = 1211,
        IDC_IMPORT_EDIT = 1210,
        IDC_ENTER_KEEPER = 1024,
    };
    static constexpr unsigned IDS_GUIDE = 7005;
    static constexpr unsigned IDS_STEP_TITLE = 1902;
    static constexpr unsigned IDS_IMPORT_DONE = 4015;

    CMediaInfoBasePage(unsigned captionId, int wizardKind, int unused, CProfileEntryCtrl* owner);
    ~CMediaInfoBasePage() override;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    int OnWizardNext() override;
    bool LoadEntry() override;
    bool SaveEntry() override;
    bool SaveEntryToProfile() override;
    void OnImport() override;

    CMediaPropertyCtrl* GetMediaCtrl() const;
    // The font the sub-pages take on a Japanese system.
    const QFont& GetCarrierFont() const { return m_font; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Every sub-page's SaveEntry; the first that refuses is made active. False then.
    bool SaveSubPages();
    void ApplyFont();

    QFont m_font;
};

// Makes the media-information pages known to the page factory by their class names; call once
// at start-up.
void RegisterMediaInfoPages();
