#pragma once
// The "Extended information" carrier page of the large-parameter controller: it loads the
// controller's preset numbers around its sub-pages (the UV illumination page), is complete
// while every sub-page's choice suits the profile, stores the entry when it is left and offers
// the import of the large parameters from another profile. The carrier owns its sub-pages.

#include "wizard/ui/WizardCarrierPage.h"

#include <QFont>

class CLargeParameterCtrl;
class CProfileEntryCtrl;
class QGroupBox;

class CLargeParameterBasePage : public CWizardCarrierPage
{
    Q_OBJECT

public:
    enum : unsigned
    {
        IDD = 137,
        IDC_IMPORT2 = 1210,
        IDC_OPTION = 1191, // the frame of the buttons below the sub-pages
        IDS_GUIDE = 7054,
        IDS_STEP_TITLE = 1902,
    };

    CLargeParameterBasePage(unsigned captionId, int wizardKind, int unused, CProfileEntryCtrl* owner);
    ~CLargeParameterBasePage() override;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    int OnWizardNext() override;
    bool IsInputValid() override;
    void OnImport() override;
    bool LoadEntry() override;
    bool SaveEntry() override;
    bool SaveEntryToProfile() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    CLargeParameterCtrl* Ctrl() const;
    bool SaveSubPages();

    QFont m_font; // the program font of Japanese systems
    QGroupBox* m_pOption = nullptr;
};
