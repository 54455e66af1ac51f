/*
 * Declares a media sub-page that carries one optional whole number between its controls and the
 * media controller.
 */
#pragma once
// The feed-correction page: a switch and a signed number within the model's MediaRevisionMin to
// MediaRevisionMax.

#include "conditions/ui/mediainfo/MediaInfoSubPage.h"

class CNumRangeEdit;
class CSpinButtonCtrl;

class CMediaInfoAdjustmentPage : public CMediaInfoSubPage
{
    Q_OBJECT

public:
    static constexpr unsigned kTemplate = 139;
    enum : unsigned
    {
        IDC_VALUE = 1026,
        IDC_SWITCH = 1028,
        IDC_SPIN = 1029,
        IDC_VALUE_LABEL = 1025,
    };
    static constexpr unsigned IDS_FEED_CORRECTION_VALUE = 1416;

    CMediaInfoAdjustmentPage(unsigned captionId, int wizardKind, int unused, CProfileEntryCtrl* owner);

    bool OnInitDialog() override;
    bool LoadValues(const CMediaPropertyCtrl& ctrl) override;
    // False when the number is out of range, after the operator has been told; the carrier then
    // stays on this page.
    bool SaveValues(CMediaPropertyCtrl& ctrl) override;

private:
    void Enable(bool on);
    void Range(int& minimum, int& maximum) const;

    QCheckBox* m_pSwitch;
    // Created in the constructor with the page as Qt parent.
    CNumRangeEdit* m_pEdit;
    CSpinButtonCtrl* m_pSpin;
};
