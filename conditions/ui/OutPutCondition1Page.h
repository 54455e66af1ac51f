#pragma once
// The output-condition page: printer model, ink set, resolution, pass, overprint, direction,
// half tone and high-speed print of a new profile. It shows the lists of its choice rules
// (COutPutCondition1Model and its variants) and, on Next, writes the choice into the
// profile's condition, its print settings and the model entry. Built only as one of its
// variants.
//
// When a list that Next needs is empty, Next is disabled and a line under the lists says
// why; nothing is written.

#include "conditions/firstsheet/OutPutCondition1Model.h"
#include "conditions/ui/FirstSheetPage.h"

#include <memory>

class CProfileCtrl;
class CProfileEntryCtrl;
class QComboBox;
class QGridLayout;
class QLabel;

class COutPutCondition1Page : public CFirstSheetPage
{
    Q_OBJECT

public:
    enum : unsigned
    {
        IDC_PRINTER = 1003,
        IDC_INKSET = 1004,
        IDC_RESOLUTION = 1005,
        IDC_PASS = 1099,
        IDC_OVERPRINT = 1007,
        IDC_DIRECTION = 1009,
        IDC_HALFTONE = 1016,
        IDC_HIGHSPEED = 1012,
        IDC_MODE = 1352,
        IDC_MODE_LABEL = 1353,
    };
    // Templates: every combo; without printer and ink set, with the print mode.
    static constexpr unsigned kTemplateAll = 131;
    static constexpr unsigned kTemplateTOVA4 = 402;

    ~COutPutCondition1Page() override;

    bool DoDataExchange(bool bSaveAndValidate) override;
    bool OnInitDialog() override;
    bool OnSetActive() override;
    int OnWizardNext() override;
    QString GetStepTitle() override;

    // Writes the choice: condition, then print settings, then the model entry. Nothing
    // without a condition. CTWRException from the profile's writes passes through.
    virtual void ApplySelection();

    COutPutCondition1Model& GetModel() const { return *m_pModel; }
    CProfileEntryCtrl* GetConditionOwner() const { return m_pConditionOwner; }
    QComboBox* GetCombo(unsigned id) const;

protected:
    COutPutCondition1Page(unsigned captionId, int wizardKind, int value, CProfileEntryCtrl* owner,
                          unsigned templateId, std::unique_ptr<COutPutCondition1Model> model);

    // Shows the lists as the model has them and whether Next may go on.
    void ShowModel();
    // The model reads the owner's profile and fills every list.
    void ActivateModel();
    QLabel* GetLabel(unsigned comboId) const;

private:
    // labelId: the label's own control id, when it has one.
    QComboBox* AddCombo(QGridLayout* grid, int row, unsigned id, const QString& label, unsigned labelId = 0);
    void OnComboChanged(unsigned id, int index);

    std::unique_ptr<COutPutCondition1Model> m_pModel;
    CProfileEntryCtrl* m_pConditionOwner;
};
