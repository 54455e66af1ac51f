/*
 * Splits a page into fixed steps and three hooks: the base class owns the controls and the order
 * of loading and saving, while a derived page supplies a constant Ids record and access to its own
 * pair of controller fields. Calls enter through OnInitDialog, LoadValues or SaveValues and go
 * from there to the hooks.
 */
#pragma once
// A switch and a drop-down of the model's choices: the top-blower and feed-direction pages.
// A value no choice has shows the first choice, unticked and disabled; unticked saves -1.

#include "conditions/ui/mediainfo/MediaInfoSubPage.h"

class CMediaInfoSwitchComboPage : public CMediaInfoSubPage
{
    Q_OBJECT

public:
    // A plain aggregate, so that each derived page can keep its record as a constexpr. The texts
    // are converted as Latin-1.
    struct Ids
    {
        // The order counts, because the records are filled by position: the drop-down's number
        // comes before the label's.
        unsigned nTemplate, nSwitch, nCombo, nLabel;
        const char* szGuide;
        const char* szSwitch;
        const char* szLabel;
    };

    CMediaInfoSwitchComboPage(const Ids& ids, unsigned captionId, int wizardKind, CProfileEntryCtrl* owner);

    bool OnInitDialog() override;
    bool LoadValues(const CMediaPropertyCtrl& ctrl) override;
    bool SaveValues(CMediaPropertyCtrl& ctrl) override;

    QCheckBox* GetSwitch() const { return m_pSwitch; }
    QComboBox* GetCombo() const { return m_pCombo; }

protected:
    // The controller's choices, and its set flag and value.
    virtual std::vector<CMediaChoice> Choices(const CMediaPropertyCtrl& ctrl) const = 0;
    // Compared with the nValue of the choices to find the entry to show.
    virtual int Value(const CMediaPropertyCtrl& ctrl) const = 0;
    // When set is false, value is -1.
    virtual void Store(CMediaPropertyCtrl& ctrl, bool set, int value) const = 0;

private:
    // Needs the drop-down filled first, since it searches the entries shown there.
    void ShowValue(int value);

    // Both controls are children of the page, which deletes them through Qt.
    QCheckBox* m_pSwitch;
    QComboBox* m_pCombo;
};

class CMediaInfoTopBlowerPage : public CMediaInfoSwitchComboPage
{
    Q_OBJECT

public:
    static constexpr Ids kIds = {403, 1357, 1358, 1359, "Select a top blower power of the printer.",
                                 "Switch top blower settings on/off", "Top blower power"};

    CMediaInfoTopBlowerPage(unsigned captionId, int wizardKind, int unused, CProfileEntryCtrl* owner);

protected:
    std::vector<CMediaChoice> Choices(const CMediaPropertyCtrl& ctrl) const override;
    int Value(const CMediaPropertyCtrl& ctrl) const override;
    void Store(CMediaPropertyCtrl& ctrl, bool set, int value) const override;
};

class CMediaInfoFeedDirectionPage : public CMediaInfoSwitchComboPage
{
    Q_OBJECT

public:
    // By position, 1360 is the switch, 1362 the drop-down and 1361 the label.
    static constexpr Ids kIds = {405, 1360, 1362, 1361, "Select a feed direction of the printer.",
                                 "Switch feed direction settings on/off", "Feed direction"};

    CMediaInfoFeedDirectionPage(unsigned captionId, int wizardKind, int unused, CProfileEntryCtrl* owner);

protected:
    std::vector<CMediaChoice> Choices(const CMediaPropertyCtrl& ctrl) const override;
    int Value(const CMediaPropertyCtrl& ctrl) const override;
    void Store(CMediaPropertyCtrl& ctrl, bool set, int value) const override;
};
