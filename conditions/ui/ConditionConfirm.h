#pragma once
// The confirmation page at the end of the first sheet: the condition that was fixed, or that
// of a source profile, read-only, before the second wizard is built from it. Its texts come
// from CConditionConfirmModel.

#include "conditions/ui/FirstSheetPage.h"

class CProfileCtrl;
class CProfileEntryCtrl;
class QLabel;

class CConditionConfirm : public CFirstSheetPage
{
    Q_OBJECT

public:
    enum : unsigned
    {
        IDC_PRINTER = 1173,
        IDC_INKSET = 1174,
        IDC_RESOLUTION = 1175,
        IDC_OVERPRINT = 1176,
        IDC_PASS = 1177,
        IDC_DIRECTION = 1178,
        IDC_MEDIA = 1179,
        IDC_MEDIA_NAME_EN = 1180,
        IDC_HIGHSPEED = 1181,
        IDC_HALFTONE = 1182,
        IDC_NAME_EN = 1017,
        IDC_SOURCE_CAPTION = 1354,
    };
    static constexpr unsigned kTemplate = 160;

    CConditionConfirm(unsigned captionId, int wizardKind, int value, CProfileEntryCtrl* owner);

    bool OnInitDialog() override;
    bool OnSetActive() override;
    int OnWizardBack() override;
    QString GetStepTitle() override;

    // Writes the shown profile's values into the statics.
    void FillValues();
    QLabel* GetValue(unsigned id) const;

    // Shown instead of the owner's profile; not owned. Set by the launcher in the copy and
    // remake wizards.
    CProfileCtrl* m_pSourceProfile = nullptr;

private:
    CProfileEntryCtrl* m_pConditionOwner;
};
