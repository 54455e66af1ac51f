#pragma once
// The special-colour information page: a carrier whose child sheet holds the condition page,
// with the Import and Interrupt buttons below (hidden in every wizard). It owns its sub-pages.
// Entering it loads the controller's selection from its entry into the sub-pages; leaving it
// has the sub-pages set the selection and the controller write the entry.

#include "shell/wizard/ui/WizardCarrierPage.h"

#include <QFont>

class CProfileEntryCtrl;
class CSpecialColorInfoCtrl;

class CSpecialColorInfoBasePage : public CWizardCarrierPage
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
    static constexpr unsigned IDS_GUIDE = 7054;
    static constexpr unsigned IDS_STEP_TITLE = 1902;
    static constexpr unsigned IDS_IMPORT_DONE = 4015;

    CSpecialColorInfoBasePage(unsigned captionId, int wizardKind, int unused, CProfileEntryCtrl* owner);
    ~CSpecialColorInfoBasePage() override;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    int OnWizardNext() override;
    bool LoadEntry() override;
    bool SaveEntry() override;
    bool SaveEntryToProfile() override;
    void OnImport() override;

    CSpecialColorInfoCtrl* GetSpecialColorCtrl() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SaveSubPages();
    void ApplyFont();

    QFont m_font;
};
