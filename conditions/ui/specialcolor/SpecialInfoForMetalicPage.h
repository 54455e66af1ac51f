#pragma once
// The special-colour page of a metallic profile: a selection of the special-colour INI (or the
// profile's own stored setting, "Profile setting") and the silver density, written into the
// entry as a condition record on every save; "Test print..." prints the test image of a scratch
// profile that carries it.

#include "conditions/specialcolor/SpecialColorInfoReader.h"
#include "wizard/ui/WizardPage.h"

#include <vector>

class CProfileEntryCtrl;
class CSpecialColorInfoEditableCtrl;
class CSpinButtonCtrl;
class QComboBox;
class QLineEdit;

class CSpecialInfoForMetalicPage : public CWizardPage
{
    Q_OBJECT

public:
    static constexpr unsigned kTemplate = 383;
    enum : unsigned
    {
        IDC_CONDITION = 1346,
        IDC_DENSITY = 1348,
        IDC_DENSITY_SPIN = 1349,
    };
    static constexpr unsigned IDS_GUIDE = 7055;
    static constexpr unsigned IDS_STEP_TITLE = 1902;
    static constexpr unsigned IDS_PROFILE_SETTING = 1220;
    static constexpr unsigned IDS_CANNOT_SAVE_PRINT_IMAGE = 4117;
    static constexpr unsigned IDS_DENSITY_RANGE = 60301;
    static constexpr int kMinDensity = 0;
    static constexpr int kMaxDensity = 100;
    static constexpr int kDefaultDensity = 100;

    CSpecialInfoForMetalicPage(unsigned captionId, int wizardKind, int unused, CProfileEntryCtrl* owner);
    ~CSpecialInfoForMetalicPage() override;

    bool OnInitDialog() override;
    // Save: a density outside 0 to 100, or no number, is refused with a message.
    bool DoDataExchange(bool bSaveAndValidate) override;
    int OnWizardNext() override;
    bool LoadEntry() override;
    // The chosen setting with the density into the controller's entry; false when the density
    // is refused.
    bool SaveEntry() override;
    bool SaveEntryToProfile() override;
    // The scratch profile for the test print written to the work folder.
    bool GetTestPrintImagePath(QString& path) override;
    QString GetStepTitle() override;
    // Button 1026.
    void OnTestPrint();

    int GetDensity() const { return m_nDensity; }
    QComboBox* GetConditionCombo() const { return m_pCombo; }
    CSpecialColorInfoEditableCtrl* GetEditableCtrl() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Fill();
    // The chosen setting with the density applied to its silver patterns.
    CSpecialColorInfoConditionData ChosenCondition() const;

    SpecialColorInfoReader m_reader;
    CSpecialColorInfoConditionData m_current; // the profile's own setting
    std::vector<const CSpecialColorInfoConditionData*> m_apItems; // item data indexes this
    int m_nDensity = kDefaultDensity;
    QComboBox* m_pCombo;
    QLineEdit* m_pDensity;
    CSpinButtonCtrl* m_pSpin;
};
