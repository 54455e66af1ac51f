#pragma once
// The step "Confirm delta E" of the calibration, head-selection and device-equalization wizards
// and of calibration editing: the mean colour difference between a calibration's basis
// measurement and its current one, row by row, in one of three difference methods (dE*ab,
// dE94, dE2000), with a warning icon beside every value above 6.0.
//
// Rows: the whole chart and seven groups of twenty patches; in the sibling tool's installation
// (installation code 10) one row per print head of the printer model (at most 8), the target
// head's row grey, each head's block of the current measurement against the basis (dE*ab only).
//
// The two compared measurement entries are given by the builder (SetCompareEntries), or taken
// from the owner's calibration container (children 21 and 26); without an owner and entries
// every row shows 0. A measurement taken on this page becomes the current measurement, and the
// colour-difference information of the working container is computed again; leaving the page
// stores both into the owner's container. The method box starts at the installation's setting
// ([DELTAE_METHOD] DeltaEID of the further-values file), which a change never writes back.

#include "calibration/ui/ListAndMeasurePage.h"

class CDisplayDeltaEPage : public CListAndMeasurePage
{
    Q_OBJECT

public:
    static constexpr int kMethodCount = 3; // 0 dE*ab, 1 dE94, 2 dE2000
    static constexpr int kRowCount = 8;
    static constexpr int kChart = 10;
    // A value above this gets the warning icon.
    static constexpr double kWarningLimit = 6.0;

    CDisplayDeltaEPage(unsigned captionId, int wizardKind, int reserved, CProfileEntryCtrl* owner,
                       QWidget* parent = nullptr);
    ~CDisplayDeltaEPage() override;

    // The measurement compared against (the basis or reference) and the one compared (the
    // current or target measurement); not owned. The builder sets them after construction.
    void SetCompareEntries(tintcore::CProfileDataEntry* basis, tintcore::CProfileDataEntry* current);
    tintcore::CProfileDataEntry* GetBasisEntry() const { return m_pBasisEntry; }
    tintcore::CProfileDataEntry* GetCurrentEntry() const { return m_pCurrentEntry; }
    // The difference of a method and row as last computed.
    double GetResult(int method, int row) const;

    bool OnInitDialog() override;
    // The owner's container into the working entry; the differences computed at once in the
    // first stage of the calibration and equalization wizards, else the rows filled again.
    bool LoadEntry() override;
    // The working container's information and current measurement into the owner's container.
    bool SaveEntry() override;
    // The same into the container of the same number in the edited profile's calibration
    // history; false without it.
    bool SaveEntryToProfile() override;
    bool GetChartImagePath(QString& path) override;
    bool GetTestPrintImagePath(QString& path) override;
    QString GetStepTitle() override;

    void RefreshRows() override;
    void OnMeasured() override;
    void BuildRows() override;
    CPropertyItem* CreateRowItem(int row, const QColor& color) override;
    // The result file of the work folder becomes the current measurement: 6202 when it cannot
    // be read; 6211 without a current entry.
    unsigned ComputeResult() override;
    // The results of the chosen method into the rows and their icons; nothing is computed.
    void OnMethodChanged() override;

private:
    bool IsHeadRows() const;
    int TargetHead() const;
    // The intermediate profile a chart or test print prints from; false unless the owner is a
    // calibration container (or history) controller.
    bool WritePrintProfile(bool chart, QString& path);
    // The working container's information and current-measurement children into the
    // destination container; 5050 when it is none.
    void StoreInto(tintcore::CProfileDataEntry* destination);
    // After a new measurement: the working container's information computed again, its
    // current measurement replaced.
    void UpdateWorkingContainer();
    void ClearResults();

    tintcore::CProfileDataEntry* m_pBasisEntry = nullptr;
    tintcore::CProfileDataEntry* m_pCurrentEntry = nullptr;
    double m_adResults[kMethodCount][kRowCount] = {};
};
