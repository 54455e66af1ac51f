#pragma once
// The feed-speed page: a switch and a percentage in steps of 10 within the model's
// MediaFeedSpeedMin to MediaFeedSpeedMax. The only media page that passes Enter on.

#include "conditions/ui/mediainfo/MediaInfoSubPage.h"

class CNumSpinEdit;

class CMediaInfoFeedSetting : public CMediaInfoSubPage
{
    Q_OBJECT

public:
    static constexpr unsigned kTemplate = 310;
    enum : unsigned
    {
        IDC_SWITCH = 1273,
        IDC_PLACEHOLDER = 1276,
        IDC_SPEED_LABEL = 1025,
        IDC_SPEED = 7777,
    };
    static constexpr unsigned IDS_FEED_SPEED = 1175;
    static constexpr int kStep = 10;

    CMediaInfoFeedSetting(unsigned captionId, int wizardKind, int unused, CProfileEntryCtrl* owner);

    bool OnInitDialog() override;
    bool LoadValues(const CMediaPropertyCtrl& ctrl) override;
    bool SaveValues(CMediaPropertyCtrl& ctrl) override;

    CNumSpinEdit* GetSpeedEdit() const { return m_pSpeed; }

private:
    void Range(int& minimum, int& maximum) const;

    QCheckBox* m_pSwitch;
    QLabel* m_pPlaceholder;
    CNumSpinEdit* m_pSpeed = nullptr;
};
