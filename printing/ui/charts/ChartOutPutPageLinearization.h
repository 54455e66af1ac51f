#pragma once
// The linearization chart pages: the chart is printed and measured, and the measurement with the
// chart's reference makes the linearization curves of the page's working entry, re-fitted
// through 21 points. The KT page is the step of the creation and edit wizards, with curve edit,
// import and test print; the ICC page measures a chart the save-chart page printed before it.

#include "printing/ui/charts/ChartOutPutPage.h"

class CChartOutPutPageLinearization : public CChartOutPutPage
{
    Q_OBJECT

public:
    // The chart: 36 for the sibling tool's installation, 15 hi-fi A, 20 hi-fi B, else 4.
    CChartOutPutPageLinearization(unsigned captionId, int wizardKind, int reserved, CProfileEntryCtrl* owner,
                                  QWidget* parent = nullptr);
    ~CChartOutPutPageLinearization() override;

    int PrepareCurveEdit() override;
    void ApplyMeasureResult() override;
    QString GetStepTitle() override;

protected:
    // The linearization of the measurement: stored, saved to the owner and loaded again; a
    // failed computation leaves the working entry as it was (its message, then 6200).
    void OnMeasurementFinished() override;
};

class CChartOutPutPageLinearizationKT : public CChartOutPutPageLinearization
{
    Q_OBJECT

public:
    CChartOutPutPageLinearizationKT(unsigned captionId, int wizardKind, int reserved,
                                    CProfileEntryCtrl* owner, QWidget* parent = nullptr);
    ~CChartOutPutPageLinearizationKT() override;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    // The intermediate profile with the working entry: 5105 for a chart print without output
    // port; false when the owner is no linearization controller.
    bool GetChartImagePath(QString& path) override;
    bool GetTestPrintImagePath(QString& path) override;
    void EnablePrintButtons(bool enable) override;

private:
    bool WritePrintProfile(QString& path, bool chartPrint);
};

class CChartOutPutPageLinearizationICCProfile : public CChartOutPutPageLinearization
{
    Q_OBJECT

public:
    CChartOutPutPageLinearizationICCProfile(unsigned captionId, int wizardKind, int reserved,
                                            CProfileEntryCtrl* owner, QWidget* parent = nullptr);
    ~CChartOutPutPageLinearizationICCProfile() override;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;
};
