#pragma once
// Which print head of a multi-head printer a profile, or the basis of a calibration, is made
// for: one choice per head of the model (at most six). After the head chart was printed and
// measured, the head whose patches span the smallest a*b* area is chosen; the operator may
// choose another. Leaving the page stores the head as the profile's current head and, in the
// calibration, the chosen head's patches of the measurement as the target.
//
// The measurement goes into m_pMeasureEntry, which the calibration's launcher gives; in the
// creation, which gives none, into an entry of the page's own.

#include "printing/ui/selection/SelectAndMeasurePage.h"

#include <memory>

class QButtonGroup;

class CSelectHeadPage : public CSelectAndMeasurePage
{
    Q_OBJECT

public:
    // Charts of the head chart: installation code 10 and the others.
    static constexpr int kChartZEP = 42;
    static constexpr int kChart = 10;

    CSelectHeadPage(unsigned captionId, int wizardKind, int value, CProfileEntryCtrl* owner);
    ~CSelectHeadPage() override;

    bool OnInitDialog() override;
    void PrintChart() override;
    bool GetChartImagePath(QString& path) override;
    bool LoadEntry() override;
    bool SaveEntry() override;
    QString GetStepTitle() override;

    void InitChoices() override;
    void OnMeasured() override;
    unsigned ReadMeasurement() override;

    // The chosen head, 0-based.
    int m_nHead = 0;
    // Given by the launcher of the calibration; not owned.
    tintcore::CProfileDataEntry* m_pTargetEntry = nullptr;
    tintcore::CProfileDataEntry* m_pMeasureEntry = nullptr;

private:
    // The entry the measurement is in: the given one, else the page's own.
    tintcore::CProfileDataEntry* MeasureEntry() const;
    // The heads of the profile's model that the page offers.
    int OfferedHeads() const;

    QButtonGroup* m_pHeads;
    std::unique_ptr<tintcore::CProfileDataEntry> m_pOwnMeasureEntry;
};
