#pragma once
// The first page of the calibration wizard: the basic calibration (the linearization of each
// ink) or the advanced one (also the hue of RGB and the gray balance). Next marks the choice
// in m_bBasic or m_bAdvanced, which the launcher reads when the stage ends; a mark once set
// stays when the operator comes back and chooses the other, until the page is set up again.

#include "wizard/ui/WizardPage.h"

#include <cstdint>

class CProfileEntryCtrl;
class QButtonGroup;

class CSelectCalibrationModePage : public CWizardPage
{
    Q_OBJECT

public:
    enum : unsigned
    {
        IDC_BASIC = 1280,
        IDC_ADVANCED = 1281,
    };
    static constexpr unsigned kTemplate = 313;

    // value: not used.
    CSelectCalibrationModePage(unsigned captionId, int wizardKind, int value, CProfileEntryCtrl* owner);

    bool OnInitDialog() override;
    int OnWizardNext() override;
    QString GetStepTitle() override;

    std::uint8_t m_bBasic = 0;
    std::uint8_t m_bAdvanced = 0;

private:
    QButtonGroup* m_pModes;
};
