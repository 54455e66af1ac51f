#pragma once
// The printer select page: the printer model and ink set of a new profile, from the lists of
// its choice rules (CPrinterSelectModel). The page is skipped when no model can be chosen;
// when the chosen model has no ink set to choose, Next is disabled and the page says why. On
// Next the choice goes into the profile's condition.

#include "conditions/firstsheet/PrinterSelectModel.h"
#include "conditions/ui/FirstSheetPage.h"

#include <memory>

class CProfileEntryCtrl;
class QListWidget;

class CPrinterSelectPage : public CFirstSheetPage
{
    Q_OBJECT

public:
    enum : unsigned
    {
        IDC_PRINTER_LIST = 1347,
        IDC_INKSET_LIST = 1351,
    };
    static constexpr unsigned kTemplate = 392;

    // value: not used.
    CPrinterSelectPage(unsigned captionId, int wizardKind, int value, CProfileEntryCtrl* owner);
    ~CPrinterSelectPage() override;

    bool DoDataExchange(bool bSaveAndValidate) override;
    bool OnInitDialog() override;
    bool OnSetActive() override;
    int OnWizardNext() override;
    QString GetStepTitle() override;

    // The selection into the profile's condition; nothing without one.
    virtual void ApplySelection();

    CPrinterSelectModel& GetModel() const { return *m_pModel; }
    CProfileEntryCtrl* GetConditionOwner() const { return m_pConditionOwner; }

protected:
    CPrinterSelectPage(unsigned captionId, int wizardKind, CProfileEntryCtrl* owner,
                       std::unique_ptr<CPrinterSelectModel> model);
    void ShowModel();

private:
    std::unique_ptr<CPrinterSelectModel> m_pModel;
    CProfileEntryCtrl* m_pConditionOwner;
    QListWidget* m_pPrinters;
    QListWidget* m_pInkSets;
};
