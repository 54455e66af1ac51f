#pragma once
// The chart step of the ink-limit entries: the operator picks an ink-limit chart from a list of
// pictures, or an image file of their own, prints it at the maximum ink consumption and judges
// it by eye; nothing is measured. A metallic-colour profile has one chart, shown as a picture.
// The entry is stored only when the step is left forward.

#include "printing/ui/charts/ChartOutPutPage.h"

class QTreeWidget;

class CChartOutPutPageInkLimit : public CChartOutPutPage
{
    Q_OBJECT

public:
    // The chart: a metallic profile's (27 or 24 for a whole-limit owner, else 25), else 14 hi-fi
    // A, 19 hi-fi B, 1 (the list of charts 1, 2, 26 and an own image).
    CChartOutPutPageInkLimit(unsigned captionId, int wizardKind, int reserved, CProfileEntryCtrl* owner,
                             QWidget* parent = nullptr);
    ~CChartOutPutPageInkLimit() override;

    bool DoDataExchange(bool bSaveAndValidate) override;
    // The chart's flag to the profile (4010 without a definition); the step counts as done.
    bool OnInitDialog() override;
    bool OnSetActive() override;
    // Stores the entry when the step is left forward.
    bool OnKillActive() override;
    int OnWizardBack() override;
    int OnWizardNext() override;
    // The intermediate profile of an ink-limit owner, for the chart print.
    bool GetChartImagePath(QString& path) override;
    // The working entry into the owner's entry, when both hold data; the label rewritten.
    bool SaveEntry() override;
    // The metallic chart's picture, else the chart list with its first row selected.
    void ShowChartImage(unsigned pictureId, unsigned textId) override;
    QString GetStepTitle() override;
    // Prints at once: no device check, the chart is not measured.
    void OnChartPrint() override;
    // The chosen chart's image (or the operator's own file) printed; true also when the
    // operator chose no file.
    bool PrintChartPages() override;

    QTreeWidget* GetChartList() const { return m_chartList; }
    // The chart number of the selected row; 0 when none is selected.
    int GetSelectedChart() const;

private:
    void FillChartList();

    QTreeWidget* m_chartList;
};
