#pragma once
// One entry of the profile edit: a carrier page holding the edit pages of the entry's
// controller. Going back to the list saves every sub-page into the profile; Cancel throws the
// edits of this visit away and returns to the list, without ending the wizard. Outside the
// profile edit it is a plain carrier page.

#include "wizard/ui/WizardCarrierPage.h"

class CProfileEntryCtrl;

class CProfileEditPage : public CWizardCarrierPage
{
    Q_OBJECT

public:
    enum : unsigned
    {
        IDD = 319
    };

    CProfileEditPage(unsigned captionId, int wizardKind, int unused, CProfileEntryCtrl* owner,
                     QWidget* parent = nullptr);
    ~CProfileEditPage() override;

    // The text of the page's item in the edit list; the caption when none is set.
    void SetListText(const QString& text) { m_strListText = text; }
    QString GetListText() const;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    int OnWizardBack() override;
    bool OnQueryCancel() override;
    bool OnWizardFinish() override;
    bool SaveEntryToProfile() override;

    bool IsLeavingByCancel() const { return m_bCancel; }

private:
    bool InEditWizard() const;
    // Asks the sheet to go back to the list (the request a sub-page may send too).
    void RequestReturn();
    // The first sub-page whose save fails is shown; false then.
    bool SaveSubPages(bool entriesFirst);

    QString m_strListText;
    bool m_bCancel = false;
};
