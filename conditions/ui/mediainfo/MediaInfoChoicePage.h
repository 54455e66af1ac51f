#pragma once
// A drop-down of the controller's choices with the current value selected; a value none of them
// has is listed as one more choice ("Unknown setting(%d)", or "Printer default setting." for 0)
// and kept as it is: the dot-size and wave-form pages.

#include "conditions/ui/mediainfo/MediaInfoSubPage.h"

class CMediaInfoChoicePage : public CMediaInfoSubPage
{
    Q_OBJECT

public:
    struct Ids
    {
        unsigned nTemplate, nCombo, nLabel;
        const char* szGuide;
        const char* szLabel;
    };

    CMediaInfoChoicePage(const Ids& ids, unsigned captionId, int wizardKind, CProfileEntryCtrl* owner);

    bool OnInitDialog() override;
    bool LoadValues(const CMediaPropertyCtrl& ctrl) override;
    bool SaveValues(CMediaPropertyCtrl& ctrl) override;

    QComboBox* GetCombo() const { return m_pCombo; }

protected:
    virtual std::vector<CMediaChoice> Choices(const CMediaPropertyCtrl& ctrl) const = 0;
    virtual int Value(const CMediaPropertyCtrl& ctrl) const = 0;
    // Called when the fill finds the value among the choices, and on save.
    virtual void Store(CMediaPropertyCtrl& ctrl, int value, bool onSave) const = 0;

    QComboBox* m_pCombo;
};

class CMediaInfoDotSizePage : public CMediaInfoChoicePage
{
    Q_OBJECT

public:
    static constexpr Ids kIds = {138, 1033, 1032, "Selects dot size.", "Dot size"};

    CMediaInfoDotSizePage(unsigned captionId, int wizardKind, int unused, CProfileEntryCtrl* owner);
    bool OnInitDialog() override;

protected:
    std::vector<CMediaChoice> Choices(const CMediaPropertyCtrl& ctrl) const override;
    int Value(const CMediaPropertyCtrl& ctrl) const override;
    void Store(CMediaPropertyCtrl& ctrl, int value, bool onSave) const override;
};

class CMediaInfoWaveFormPage : public CMediaInfoChoicePage
{
    Q_OBJECT

public:
    static constexpr Ids kIds = {317, 1296, 1295, "Selects wave form.", "Wave form"};

    CMediaInfoWaveFormPage(unsigned captionId, int wizardKind, int unused, CProfileEntryCtrl* owner);

protected:
    std::vector<CMediaChoice> Choices(const CMediaPropertyCtrl& ctrl) const override;
    int Value(const CMediaPropertyCtrl& ctrl) const override;
    // The profile carries the wave form too.
    void Store(CMediaPropertyCtrl& ctrl, int value, bool onSave) const override;
};
