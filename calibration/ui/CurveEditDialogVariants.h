#pragma once
// The curve editors the entry controllers build, one per kind of curve entry:
//   CCurveEditDialogLinearization, CCurveEditDialogGrayBalance
//       the base rows; the curve mode of the building controller (1 shows the curves as they
//       were behind the edited ones); no preset saving
//   CCurveEditDialogInkLimit
//       the base rows, or three per ink when the curves are not one per ink (variable ink
//       limits); no preset saving
//   CCurveEditDialogLightInk
//       one row per curve under its own ink; saves a user light-ink preset
//   CCurveEditDialogVariable
//       three rows per ink (small, middle, large dots); saves a user variable-dot preset
// The editors without preset saving hide "Save curves".

#include "calibration/ui/CurveEditDialog.h"

class CCurveEditDialogLinearization : public CCurveEditDialog
{
    Q_OBJECT

public:
    CCurveEditDialogLinearization(unsigned titleId, CProfileEntryCtrl* owner, QWidget* parent, int curveMode);

protected:
    bool OnInitDialog() override;
};

class CCurveEditDialogGrayBalance : public CCurveEditDialog
{
    Q_OBJECT

public:
    CCurveEditDialogGrayBalance(unsigned titleId, CProfileEntryCtrl* owner, QWidget* parent, int curveMode);

protected:
    bool OnInitDialog() override;
};

class CCurveEditDialogInkLimit : public CCurveEditDialog
{
    Q_OBJECT

public:
    CCurveEditDialogInkLimit(unsigned titleId, CProfileEntryCtrl* owner, QWidget* parent = nullptr);

protected:
    bool OnInitDialog() override;
    std::vector<CCurveEditRows::Row> MakeRows(tintcore::CCurveData& working,
                                              const tintcore::CCurveData& source) override;
};

class CCurveEditDialogLightInk : public CCurveEditDialog
{
    Q_OBJECT

public:
    CCurveEditDialogLightInk(unsigned titleId, CProfileEntryCtrl* owner, QWidget* parent = nullptr);
    // A user light-ink preset named by the library's filter code.
    bool SaveAsPreset() override;

protected:
    std::vector<CCurveEditRows::Row> MakeRows(tintcore::CCurveData& working,
                                              const tintcore::CCurveData& source) override;
};

class CCurveEditDialogVariable : public CCurveEditDialog
{
    Q_OBJECT

public:
    CCurveEditDialogVariable(unsigned titleId, CProfileEntryCtrl* owner, QWidget* parent = nullptr);
    // A user variable-dot preset named by the ink set's kind.
    bool SaveAsPreset() override;

protected:
    std::vector<CCurveEditRows::Row> MakeRows(tintcore::CCurveData& working,
                                              const tintcore::CCurveData& source) override;
};
