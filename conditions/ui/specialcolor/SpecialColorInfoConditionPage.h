#pragma once
// The condition page on the special-colour carrier: the selections of the profile's base
// section in a list, the stored one chosen. In the edit wizard a stored selection the INI no
// longer lists shows as "Not registered data." and cannot be changed. Without selections the
// page says so and ends the wizard.

#include "wizard/ui/WizardPage.h"

class CProfileEntryCtrl;
class CSpecialColorInfoCtrl;
class QComboBox;

class CSpecialColorInfoConditionPage : public CWizardPage
{
    Q_OBJECT

public:
    static constexpr unsigned kTemplate = 378;
    enum : unsigned
    {
        IDC_GUIDE = 1317,
        IDC_LABEL = 1344,
        IDC_CONDITION = 1345,
    };
    static constexpr unsigned IDS_NOT_REGISTERED = 2242;
    static constexpr unsigned IDS_NO_PRESET = 57682;
    // The item data of "Not registered data.".
    static constexpr int kUnregistered = -1;

    CSpecialColorInfoConditionPage(unsigned captionId, int wizardKind, int unused, CProfileEntryCtrl* owner);

    bool OnInitDialog() override;
    bool LoadEntry() override;
    // Sets the chosen selection in the controller, which writes it.
    bool SaveEntry() override;
    void OnImport() override;

    // The selections of the base section as items (data: the index); false without any.
    virtual bool FillConditions();
    // An item has the controller's selection.
    virtual bool HasCurrentCondition();
    // "Not registered data." chosen, the list disabled.
    virtual void AddUnregisteredItem();

    QComboBox* GetConditionCombo() const { return m_pCombo; }
    CSpecialColorInfoCtrl* GetSpecialColorCtrl() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QComboBox* m_pCombo;
    bool m_bUnregisteredAdded = false;
};
