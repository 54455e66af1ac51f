#pragma once
// "UV illumination": the operator picks the curing preset of the profile among those the
// UV-curing preset file offers for its condition and sees the print conditions the preset
// recommends. A preset whose conditions the profile's pass, direction and high-speed setting do
// not meet holds the wizard with a warning; "Change the print condition" then switches the
// profile to one of the recommended conditions. Without presets for the condition the wizard
// ends (57682). In the edit wizard a stored preset the file no longer has shows as "Not
// registered data." and is kept as stored.

#include "conditions/uvcuring/UVCuringPresetFile.h"
#include "wizard/ui/WizardPage.h"

#include <optional>
#include <vector>

class CLargeParameterCtrl;
class CProfileEntryCtrl;
class CWizardSheet;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class CLargeParameterInfoCuring500Page : public CWizardPage
{
    Q_OBJECT

public:
    enum : unsigned
    {
        IDD = 353,
        IDC_GUIDE = 1317,
        IDC_PRESET_CAPTION = 1332,
        IDC_PRESET = 1333,
        IDC_RECOMMENDED_CAPTION = 1334,
        IDC_RECOMMENDED = 1130,
        IDC_WARNING_ICON = 1338,
        IDC_WARNING = 1339,
        IDC_CHANGE_CONDITION = 1340,
    };
    enum : unsigned
    {
        IDS_NO_PRESETS = 57682,
        IDS_NOT_REGISTERED = 2242,
        IDS_WARNING = 5320,      // other wizards than the edit wizard
        IDS_WARNING_EDIT = 5321, // the edit wizard
    };

    CLargeParameterInfoCuring500Page(unsigned captionId, int wizardKind, int unused, CProfileEntryCtrl* owner);
    ~CLargeParameterInfoCuring500Page() override;

    // The offered presets of the curing selection (a name and Creatable 1), item data the
    // preset number; false without a selection.
    virtual bool FillPresetList();
    virtual bool IsCurrentPresetListed();
    // "Not registered data." (item data -1) selected, and the list disabled.
    virtual void AddNotRegisteredItem();
    // The recommended conditions of the selected preset; preset 0 (and none) restricts nothing.
    virtual void ShowPresetInfo();
    // The sheet's information list anew, the print settings that differ from the previous
    // values (pass, direction, high speed) highlighted.
    virtual void RefreshConditionInfo(CWizardSheet* sheet, const tagPrintConditionRow& previous);

    bool DoDataExchange(bool bSaveAndValidate) override;
    bool OnInitDialog() override;
    bool IsInputValid() override;
    void UpdateInputState() override;
    void OnImport() override;
    bool LoadEntry() override;
    bool SaveEntry() override;

    void OnChangeCondition();

    // The recommended-condition text as composed (lines joined by "\r\n").
    QString GetRecommendedText() const { return m_strRecommended; }
    // The selected preset's conditions; none when it restricts nothing.
    const std::optional<std::vector<tagPrintConditionRow>>& GetPatterns() const { return m_pPatterns; }
    bool IsNotRegistered() const { return m_bNotRegistered; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    CLargeParameterCtrl* Ctrl() const;
    // The selected item's preset number; -1 for none.
    int SelectedPreset() const;

    QComboBox* m_comboPreset = nullptr;
    QPlainTextEdit* m_editRecommended = nullptr;
    QLabel* m_pWarningIcon = nullptr;
    QLabel* m_pWarning = nullptr;
    QPushButton* m_pChange = nullptr;
    CUVCuringPresetFile m_presetFile;
    QString m_strSelection;
    QString m_strRecommended = QStringLiteral(" ");
    std::optional<std::vector<tagPrintConditionRow>> m_pPatterns;
    bool m_bNotRegistered = false;
};
