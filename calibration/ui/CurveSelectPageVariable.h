#pragma once
// The variable-dot select page: the variable-dot presets of the factory and user libraries
// (16-bit for a V3 profile) made for the ink set's kind with a curve per dot size. The default
// is the print condition's default variable-dot preset. Curves are matched by ink id and dot
// size; the chosen preset's name is kept in the profile wrapper, where the light-ink page takes
// its defaults from. CCurveSelectPageVariableKT is the page the wizards build.

#include "calibration/ui/CurveSelectPage.h"

class CCurveSelectPageVariable : public CCurveSelectPage
{
    Q_OBJECT

public:
    CCurveSelectPageVariable(unsigned captionId, int wizardKind, int reserved, CProfileEntryCtrl* owner,
                             QWidget* parent = nullptr);

    bool OnInitDialog() override;
    bool AddFactoryPreset(int index) override;
    bool AddUserPreset(int index) override;

protected:
    tintcore::CProfileCurveEntry* NewEntry() const override;
    bool IsOwnerOfKind() const override;
    CPresetDataInit* GetFactoryLibrary() const override;
    CPresetDataInit* GetUserLibrary() const override;
    QString GetDefaultPresetName() const override;
    bool MatchesDotSize() const override { return true; }
    int GetCurveEditFlag() const override;
    int GetImportFlag() const override;
    void OnSelectionApplied(const CPresetData* preset) override;

private:
    bool AddIfListed(CPresetDataInit* library, int index);
};

class CCurveSelectPageVariableKT : public CCurveSelectPageVariable
{
    Q_OBJECT

public:
    CCurveSelectPageVariableKT(unsigned captionId, int wizardKind, int reserved, CProfileEntryCtrl* owner,
                               QWidget* parent = nullptr);
};
