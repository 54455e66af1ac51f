#pragma once
// A wizard step with a choice filled by the subclass and the chart buttons "Chart Print...",
// "Measurement..." and "Test Print...": the operator prints the page's chart, has it measured,
// and the subclass reads the measurement and may choose for the operator.
//
// After the measuring program ended with a result file, ReadMeasurement reads it; its message
// (or "Measurement has been finished successfully.") is shown, then OnMeasured runs.

#include "wizard/ui/WizardPage.h"

class CProfileCtrl;
class CProfileEntryCtrl;

class CSelectAndMeasurePage : public CWizardPage
{
    Q_OBJECT

public:
    enum : unsigned
    {
        IDC_FIRST_TEXT = 1304,   // to 1309
        IDC_FIRST_CHOICE = 1310, // to 1315
        IDC_INSTRUCTION = 1291,
    };
    static constexpr int kChoiceCount = 6;
    static constexpr unsigned kTemplate = 323;

    CSelectAndMeasurePage(unsigned captionId, int wizardKind, int value, CProfileEntryCtrl* owner);

    bool OnInitDialog() override;
    // Load and save the entry, except in the edit wizard.
    bool OnSetActive() override;
    bool OnKillActive() override;
    int ContinueAfterDeviceTool() override;
    int OnMeasureToolFinished() override;

    // ---- Hooks ----
    // Fills the choice controls.
    virtual void InitChoices();
    // After a measurement was read.
    virtual void OnMeasured();
    // Reads the measurement; the id of the message to show, 0 for the success message.
    virtual unsigned ReadMeasurement();
    // "Chart Print...": the sheet steps aside while the chart prints.
    virtual void OnChartPrint();
    // The chart pages of the page's chart printed; false (reported) when a page file or the
    // chart's definition is missing.
    virtual bool PrintChartPages();

protected:
    // A measuring program that ended with its result file: the measurement is read.
    platform::LRESULT WindowProc(unsigned message, platform::WPARAM wParam, platform::LPARAM lParam) override;
    CProfileCtrl* OwnerProfileCtrl() const;
};
