#pragma once
// The media page: the operator picks the medium of a new profile from the registered media
// of the profile's kind (COutPutCondition2Model). Next selects it in the owner's condition.
// With no medium of that kind registered, Next is disabled and the page says why.

#include "conditions/firstsheet/OutPutCondition2Model.h"
#include "conditions/ui/FirstSheetPage.h"

class CProfileCtrl;
class CProfileEntryCtrl;
class QComboBox;
class QLineEdit;

class COutPutCondition2Page : public CFirstSheetPage
{
    Q_OBJECT

public:
    enum : unsigned
    {
        IDC_MEDIA = 1102,
        IDC_NAME_EN = 1017,
        IDC_MATERIAL = 1349,
    };
    static constexpr unsigned kTemplate = 132;

    COutPutCondition2Page(unsigned captionId, int wizardKind, int value, CProfileEntryCtrl* owner);

    bool DoDataExchange(bool bSaveAndValidate) override;
    bool OnInitDialog() override;
    bool OnSetActive() override;
    int OnWizardNext() override;
    QString GetStepTitle() override;

    // Fills the list again when the profile's process kind changed since it was last shown.
    void Refresh(const CProfileCtrl* profile);
    // The selected medium's English name and material text, shown.
    void OnMediaChanged();
    // Selects the medium in the owner's condition; false without a condition.
    bool ApplyMedia();

    const COutPutCondition2Model& GetModel() const { return m_model; }
    QComboBox* GetMediaCombo() const { return m_pMedia; }

    // Set by the launcher before the sheet runs.
    QString m_strFallbackMedia;                       // preselected when the condition names none
    CProfileCtrl* m_pOtherProfile = nullptr; // the copy source; not owned
    QString m_strNameEN;
    QString m_strMaterialText;

protected:
    // Shows whether Next may go on.
    void ShowMissing();

    COutPutCondition2Model m_model;
    CProfileEntryCtrl* m_pConditionOwner;

private:
    QComboBox* m_pMedia;
    QLineEdit* m_pNameEN;
    QLineEdit* m_pMaterial;
};
