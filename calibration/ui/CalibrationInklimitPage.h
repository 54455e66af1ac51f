#pragma once
// The ink-limit step ("Hue adjustment") of the calibration and equalization wizards and of
// calibration editing: one row per ink with the whole limit of the calibration container's
// ink-limit entry, in percent. The operator prints and measures the calibration chart, and the
// limits are computed again so that the printer reproduces the basis measurement's solid
// overprints; limits typed into the rows are written into the entry as straight ramps whenever
// it is stored or printed.
//
// In the sibling tool's installation (installation code 10) the calibration wizard's page is
// in head mode: its owner is the calibration history, whose containers after the basis are one
// per print head; the measured file holds every head's chart, and each head but the target one
// is computed from its own patches. The rows are hidden then.

#include "calibration/curves/CalibrationInklimitValues.h"
#include "calibration/ui/ListAndMeasurePage.h"

#include <cstdint>

struct tagMeasureSource;

namespace tintcore {
class CContainerEntry;
}

class CCalibrationInklimitPage : public CListAndMeasurePage
{
    Q_OBJECT

public:
    CCalibrationInklimitPage(unsigned captionId, int wizardKind, int reserved, CProfileEntryCtrl* owner,
                             QWidget* parent = nullptr);
    ~CCalibrationInklimitPage() override;

    bool OnInitDialog() override;
    // The owner's entry into the working entry, then the rows from it.
    bool LoadEntry() override;
    // The rows into the working entry, then its ink limits into the owner's container (every
    // head's in head mode); 5050 when the owner's entry is no such container.
    bool SaveEntry() override;
    // The same into the entry of the same type and number in the edited profile's
    // calibration history; false without it.
    bool SaveEntryToProfile() override;
    bool GetChartImagePath(QString& path) override;
    bool GetTestPrintImagePath(QString& path) override;

    void RefreshRows() override;
    void OnMeasured() override;
    void BuildRows() override;
    CPropertyItem* CreateRowItem(int row, const QColor& color) override;
    void SelectEntry() override;
    void ApplyRowsToEntry(tintcore::CProfileDataEntry* entry) override;
    // The new limits from the measurement: 6282, 7113 (a basis colour out of reach), 6242
    // (a part missing), or after an error its message and then 6200 raised.
    unsigned ComputeResult() override;

    bool IsHeadMode() const;
    std::vector<CCalibrationInklimitValues::Row> ReadRows() const;

private:
    void ShowRows(const std::vector<CCalibrationInklimitValues::Row>& rows);
    // The intermediate profile of a chart (chart true) or test print, with the step's limits.
    bool WritePrint(bool chart, QString& path);
    // The working entry's ink limits into the destination.
    void StoreInto(tintcore::CProfileDataEntry* destination);
    // One container's ink limits computed from the measured set against its basis; the
    // message, 6242 when a part is missing. Raises 6200 after a failed computation's message.
    unsigned ComputeContainer(tintcore::CContainerEntry& container, const tagMeasureSource& measured,
                              const std::vector<int>& inks);
    std::uint32_t Execute(const tagMeasureSource& measured, const tagMeasureSource& basis,
                          tintcore::CCurveData& curves) const;
    // Inks of the condition that are not light inks.
    int DarkInkCount() const;
};
