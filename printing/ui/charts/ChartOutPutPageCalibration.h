#pragma once
// The chart steps of printer calibration and device equalization. The target pages measure the
// printer's state and keep the measurement, with its time, as the calibration (or difference)
// target. The calibration curve pages measure it again and correct the calibration
// linearization or gray-balance curves of the profile's calibration container so that the
// printer comes back to its target; in the sibling tool's installation they correct every
// head's container of the calibration history.
//
// The owners are the calibration controllers, told by their class numbers: the history (23),
// the container (24) and the target controller (25, 30).

#include "printing/ui/charts/ChartOutPutPage.h"

#include <cstdint>

namespace tintcore {
class CContainerEntry;
class CProfileCurveEntry;
} // namespace tintcore

// What the two target pages share: the set-up, the measurement kept with its time stamp and the
// print path.
class CChartOutPutPageTargetBase : public CChartOutPutPage
{
    Q_OBJECT

public:
    CChartOutPutPageTargetBase(unsigned captionId, int wizardKind, int reserved, CProfileEntryCtrl* owner,
                               QWidget* parent = nullptr);
    ~CChartOutPutPageTargetBase() override;

    bool OnSetActive() override;
    // The target stored first (only once the page was shown).
    int OnWizardNext() override;
    // The intermediate profile: of the container controller, or of the target controller with
    // an output port (5105); path 70, or 40 for a profile that is not V3.
    bool GetChartImagePath(QString& path) override;

    // The working entry saved to the owner, then into the profile's calibration history.
    void StoreTarget();

protected:
    // The measurement result, with the time, into the working entry; the step is done. False
    // when the result file cannot be read.
    bool KeepMeasurement();
    // 6287; true when the operator answered OK.
    bool ConfirmMeasured();
    // The calibration wizards' controls (kinds 9 to 11), the chart picture shown.
    void SetUpMeasuringControls();
    void OnMeasurementFinished() override;
    virtual void StoreInHistory() = 0;
    // The profile's calibration history (route 512), parsed; null without one.
    tintcore::CContainerEntry* FindHistory() const;
};

class CChartOutPutPageCalibrationTarget : public CChartOutPutPageTargetBase
{
    Q_OBJECT

public:
    // The chart: 39 for the sibling tool's installation, else 10.
    CChartOutPutPageCalibrationTarget(unsigned captionId, int wizardKind, int reserved,
                                      CProfileEntryCtrl* owner, QWidget* parent = nullptr);
    ~CChartOutPutPageCalibrationTarget() override;

    bool OnInitDialog() override;
    QString GetStepTitle() override;
    void EnablePrintButtons(bool enable) override;

protected:
    // Creation and calibration basis: the owner's entry into the history's basis target; the
    // history written back.
    void StoreInHistory() override;
    // Also the working entry marked complete; in the calibration and equalization wizards the
    // sheet then moves on.
    void OnMeasurementFinished() override;
};

class CChartOutPutPageDifferenceTarget : public CChartOutPutPageTargetBase
{
    Q_OBJECT

public:
    CChartOutPutPageDifferenceTarget(unsigned captionId, int wizardKind, int reserved,
                                     CProfileEntryCtrl* owner, QWidget* parent = nullptr);
    ~CChartOutPutPageDifferenceTarget() override;

    bool OnInitDialog() override;
    QString GetStepTitle() override;

protected:
    // The history written back.
    void StoreInHistory() override;
};

// The calibration linearization (type 24) and gray-balance (type 25) pages differ only in their
// entry type, computation and charts.
class CChartOutPutPageCalibrationCurves : public CChartOutPutPage
{
    Q_OBJECT

public:
    CChartOutPutPageCalibrationCurves(unsigned captionId, int wizardKind, int reserved,
                                      CProfileEntryCtrl* owner, int entryType, QWidget* parent = nullptr);
    ~CChartOutPutPageCalibrationCurves() override;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;
    bool OnWizardFinish() override;
    // The calibration entry of a copy of the working container, with the defaults of the
    // calibration controller of the page's kind; 5050 without it.
    int PrepareCurveEdit() override;
    bool GetChartImagePath(QString& path) override;
    bool GetTestPrintImagePath(QString& path) override;
    // The calibration entries of the working container (every head's in the several-heads
    // case) into the owner's entry; 5050 when they are missing.
    bool SaveEntry() override;
    bool SaveEntryToProfile() override;
    // The edit, calibration and equalization wizards print the chart's ".tif" pages.
    bool PrintChartPages() override;
    // The edited entry into a copy of the working container, that into the working entry.
    void ApplyMeasureResult() override;

    int GetEntryType() const { return m_nEntryType; }
    // The message a computation ends with: 6282, 7113, or 0 (6287) when nothing was computed.
    // Raises 6200 (after the result's message) when the computation failed, and when a head's
    // patches cannot be read from the measurement.
    unsigned ComputeCalibration();

protected:
    void OnMeasurementFinished() override;

private:
    // The computation of the page's kind over the four measurement sets.
    std::uint32_t Execute(const tagMeasureSource& measured, const tagMeasureSource& reference,
                          const tagMeasureSource& target, const tagMeasureSource& secondReference,
                          tintcore::CCurveData* curves) const;
    bool IsSeveralHeads() const;
    bool WritePrint(QString& path);
    // One container: its calibration entry computed against its target, applied on success.
    // The message id, or 6242 when an entry is missing; raises 6200 on a failed computation.
    unsigned ComputeContainer(tintcore::CContainerEntry& container, const tagMeasureSource& measured);
    void StoreInto(tintcore::CProfileDataEntry* target);

    int m_nEntryType;
};

class CChartOutPutPageCalibrationLinearization : public CChartOutPutPageCalibrationCurves
{
    Q_OBJECT

public:
    CChartOutPutPageCalibrationLinearization(unsigned captionId, int wizardKind, int reserved,
                                             CProfileEntryCtrl* owner, QWidget* parent = nullptr);
    ~CChartOutPutPageCalibrationLinearization() override;
};

class CChartOutPutPageCalibrationGrayBalance : public CChartOutPutPageCalibrationCurves
{
    Q_OBJECT

public:
    CChartOutPutPageCalibrationGrayBalance(unsigned captionId, int wizardKind, int reserved,
                                           CProfileEntryCtrl* owner, QWidget* parent = nullptr);
    ~CChartOutPutPageCalibrationGrayBalance() override;
};
