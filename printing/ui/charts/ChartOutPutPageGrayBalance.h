#pragma once
// The gray-balance chart page: the operator chooses one of the gray-balance charts, prints and
// measures it, and the measurement makes the gray-balance curves with the two gray options
// (solid gray: high density or smooth tone; gray: paper or neutral). The entry counts its
// computations (at most 2): each feedback round starts with the next chart and its own
// defaults, and the entry's label tells the count.

#include "printing/ui/charts/ChartOutPutPage.h"

#include <vector>

class QComboBox;

class CChartOutPutPageGrayBalance : public CChartOutPutPage
{
    Q_OBJECT

public:
    // Item data of the option combos: their string ids.
    enum : unsigned
    {
        IDS_HIGH_DENSITY = 1510,
        IDS_SMOOTH_TONE = 1511,
        IDS_PAPER = 1513,
        IDS_NEUTRAL = 1514,
    };

    // The chart: 37 for the sibling tool's installation, else 5.
    CChartOutPutPageGrayBalance(unsigned captionId, int wizardKind, int reserved, CProfileEntryCtrl* owner,
                                QWidget* parent = nullptr);
    ~CChartOutPutPageGrayBalance() override;

    bool DoDataExchange(bool bSaveAndValidate) override;
    // The count and chart of the owner's entry, the chart list of set 5, the option defaults;
    // the gray controls only with FLG_GRAY_SHOW_OPTION.
    bool OnInitDialog() override;
    int PrepareCurveEdit() override;
    void ApplyMeasureResult() override;
    QString GetStepTitle() override;

    // "Feedback %d time(s)" (" or more" above 1) as the owner's label note.
    void UpdateFeedbackLabel();

    const std::vector<int>& GetOptions() const { return m_options; }
    int GetFeedbackCount() const { return m_nFeedbackCount; }

protected:
    // The chart choice: the new index (asked first when a changed chart must be confirmed), its
    // description shown.
    void OnChartChoice();
    void OnSolidGrayChoice();
    void OnGrayChoice();
    // The option's value from its combo: 0 for the first item's string id, 1 for the second's.
    void TakeChoice(unsigned comboId, int option, unsigned firstId, unsigned secondId);
    // Selects the defaults of the feedback count in both option combos and takes them.
    void SelectDefaults();
    // The description and the picture of the chosen chart.
    void ShowChosenChart();
    QComboBox* Combo(unsigned id) const;

    std::vector<int> m_options; // [0] solid gray, [1] gray
    int m_nFeedbackCount = 0;
};

class CChartOutPutPageGrayBalanceKT : public CChartOutPutPageGrayBalance
{
    Q_OBJECT

public:
    CChartOutPutPageGrayBalanceKT(unsigned captionId, int wizardKind, int reserved, CProfileEntryCtrl* owner,
                                  QWidget* parent = nullptr);
    ~CChartOutPutPageGrayBalanceKT() override;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    bool GetChartImagePath(QString& path) override;
    // In the edit wizard the pages of this route store their entries first, and the profile
    // they were stored into is printed.
    bool GetTestPrintImagePath(QString& path) override;
    void EnablePrintButtons(bool enable) override;

protected:
    // The gray balance of the measurement with the chosen options; on success the option
    // information, the label, one more feedback round and the next chart.
    void OnMeasurementFinished() override;
};
