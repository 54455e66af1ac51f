#pragma once
// The light-ink select page: the light-ink separation presets of the factory and user
// libraries (16-bit for a V3 profile) whose code is the libraries' filter code, the code of the
// print condition's default light-ink preset ("999" lists them all; the filter code stays with
// the libraries and names the next user preset). The default is the light-ink preset that
// goes with the variable-dot preset chosen before, or with the ink set. Curves are matched by
// ink id. CCurveSelectPageLightInkKT is the page the wizards build.

#include "calibration/ui/CurveSelectPage.h"

class CCurveSelectPageLightInk : public CCurveSelectPage
{
    Q_OBJECT

public:
    CCurveSelectPageLightInk(unsigned captionId, int wizardKind, int reserved, CProfileEntryCtrl* owner,
                             QWidget* parent = nullptr);

    bool OnInitDialog() override;
    bool FillPresetList() override;
    bool AddFactoryPreset(int index) override;
    bool AddUserPreset(int index) override;
    // Both libraries' filter code for the print condition.
    void SetFilterCode();

protected:
    tintcore::CProfileCurveEntry* NewEntry() const override;
    bool IsOwnerOfKind() const override;
    CPresetDataInit* GetFactoryLibrary() const override;
    CPresetDataInit* GetUserLibrary() const override;
    QString GetDefaultPresetName() const override;
    int GetCurveEditFlag() const override;
    int GetImportFlag() const override;

private:
    bool AddIfListed(CPresetDataInit* library, int index);
};

class CCurveSelectPageLightInkKT : public CCurveSelectPageLightInk
{
    Q_OBJECT

public:
    CCurveSelectPageLightInkKT(unsigned captionId, int wizardKind, int reserved, CProfileEntryCtrl* owner,
                               QWidget* parent = nullptr);
};
