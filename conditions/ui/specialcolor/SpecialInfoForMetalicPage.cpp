/*
 * Lets the user pick a special-colour condition and a silver density for a metallic profile and
 * writes both as one condition record. At start the combo box is filled from the reader and from
 * the profile's own record; each item carries an index into m_apItems, through which the choice is
 * found again. DoDataExchange moves the density between the edit and m_nDensity, and
 * ChosenCondition joins it to the selected condition. Next, the test print and the save to the
 * profile go through SaveEntry, so a refused density stops them.
 */
#include "conditions/ui/specialcolor/SpecialInfoForMetalicPage.h"

#include "conditions/specialcolor/controllers/SpecialColorInfoEditableCtrl.h"
#include "foundation/controls/SpinButtonCtrl.h"
#include "foundation/settings/AppParamSingleton.h"
#include "platform/Format.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "profile/condition/ProfileCondition.h"
#include "wizard/WizardServices.h"
#include "tintcore/ProfileData.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Positions are fixed, and those of controls inside a group box are relative to that box. Qt
// parents own the widgets, so the pointer members delete nothing. The list, the spin range and the
// shown density wait for OnInitDialog.
CSpecialInfoForMetalicPage::CSpecialInfoForMetalicPage(unsigned captionId, int wizardKind, int,
                                                       CProfileEntryCtrl* owner)
    : CWizardPage(kTemplate, captionId, wizardKind, 0, owner)
{
    m_strMessage = platform::LoadString(IDS_GUIDE);
    setMinimumSize(490, 270);

    auto* condition = new QGroupBox(QStringLiteral("Special Color Information"), this);
    condition->setGeometry(12, 12, 466, 66);
    m_pCombo = new QComboBox(condition);
    m_pCombo->setObjectName(QString::number(IDC_CONDITION));
    m_pCombo->setGeometry(16, 28, 330, 24);

    auto* density = new QGroupBox(QStringLiteral("Density setting"), this);
    density->setGeometry(12, 90, 466, 70);
    auto* silver = new QLabel(QStringLiteral("Silver"), density);
    silver->setGeometry(16, 30, 90, 24);
    m_pDensity = new QLineEdit(density);
    m_pDensity->setObjectName(QString::number(IDC_DENSITY));
    m_pDensity->setGeometry(110, 30, 60, 24);
    m_pDensity->setAlignment(Qt::AlignRight);
    // Plain digits only: no input method composes into the edit.
    m_pDensity->setAttribute(Qt::WA_InputMethodEnabled, false);
    m_pSpin = new CSpinButtonCtrl(density, CSpinButtonCtrl::UDS_SETBUDDYINT | CSpinButtonCtrl::UDS_ARROWKEYS |
                                               CSpinButtonCtrl::UDS_NOTHOUSANDS);
    m_pSpin->setObjectName(QString::number(IDC_DENSITY_SPIN));
    m_pSpin->SetBuddy(m_pDensity);
    m_pSpin->setGeometry(170, 30, 16, 24);
    auto* percent = new QLabel(QStringLiteral("%"), density);
    percent->setGeometry(192, 30, 20, 24);

    auto* testPrint = new QPushButton(QStringLiteral("Test print..."), this);
    testPrint->setObjectName(QString::number(IDC_TEST_PRINT));
    testPrint->setGeometry(358, 176, 120, 26);
    ConnectCommand(IDC_TEST_PRINT, [this] { OnTestPrint(); });
}

CSpecialInfoForMetalicPage::~CSpecialInfoForMetalicPage() = default;

// Gives null when there is no owner or it is another kind of controller, so callers test the
// result first.
CSpecialColorInfoEditableCtrl* CSpecialInfoForMetalicPage::GetEditableCtrl() const
{
    return dynamic_cast<CSpecialColorInfoEditableCtrl*>(GetOwner());
}

bool CSpecialInfoForMetalicPage::OnInitDialog()
{
    if (!CWizardPage::OnInitDialog())
        return false;
    // Fill comes first because it may replace m_nDensity with the profile's stored value, and the
    // range is set before UpdateData moves the spin button to that value.
    Fill();
    m_pSpin->SetRange32(kMinDensity, kMaxDensity);
    UpdateData(false);
    SetCompleted(1);
    return true;
}

void CSpecialInfoForMetalicPage::Fill()
{
    m_pCombo->clear();
    // Emptied before the reader loads again, since it holds bare pointers to the reader's
    // conditions and to m_current and owns none of them.
    m_apItems.clear();
    CSpecialColorInfoEditableCtrl* ctrl = GetEditableCtrl();
    const CProfileCondition* condition = ctrl ? ctrl->GetCondition() : nullptr;
    const CProfileCtrl* profile = ctrl ? ctrl->GetProfileCtrl() : nullptr;
    if (!condition || !profile)
        return;
    // The wave form goes into the lookup as text, so 3 is passed as "WF3". When nothing matches,
    // only the profile's own record can still enter the list.
    if (m_reader.FindSelection(condition->GetModelCode(), condition->GetOutputSettingModeKey(),
                               condition->GetInkSetCode(), QStringLiteral("WF%1").arg(profile->GetWaveForm()),
                               profile->GetPass()) > 0) {
        m_reader.LoadConditions();
        for (const auto& data : m_reader.GetConditions())
            m_apItems.push_back(data.get());
    }
    const bool stored = ctrl->LoadConditionData(&m_current, nullptr);
    if (stored) {
        m_current.m_strName = platform::LoadString(IDS_PROFILE_SETTING);
        m_apItems.push_back(&m_current);
    }
    for (size_t i = 0; i < m_apItems.size(); ++i)
        m_pCombo->addItem(m_apItems[i]->m_strName, int(i));
    if (stored) {
        // The profile's own record was appended last: after three reader conditions it sits at
        // index 3 of a count of 4.
        m_pCombo->setCurrentIndex(m_pCombo->count() - 1);
        const int value = m_current.GetMetallicPatternValue();
        if (value > 0)
            m_nDensity = value;
    } else {
        // Without a stored record the first condition is preselected; an empty list gets -1, which
        // ChosenCondition takes as no choice.
        m_pCombo->setCurrentIndex(m_pCombo->count() > 0 ? 0 : -1);
    }
}

bool CSpecialInfoForMetalicPage::DoDataExchange(bool bSaveAndValidate)
{
    if (!bSaveAndValidate) {
        m_pSpin->SetPos(m_nDensity);
        m_pDensity->setText(QString::number(m_nDensity));
        return true;
    }
    bool number = false;
    // Text that is no number, an empty edit included, leaves number false and is refused like a
    // value out of range: " 45 " gives 45, "101" and "" are refused, 0 and 100 pass.
    const int value = m_pDensity->text().trimmed().toInt(&number);
    if (!number || value < kMinDensity || value > kMaxDensity) {
        // The value stays where it was: nothing out of range is stored.
        platform::MessageBox(this,
                             platform::Format(platform::LoadString(IDS_DENSITY_RANGE), {kMinDensity, kMaxDensity}),
                             QString(), platform::MB_OK | platform::MB_ICONWARNING);
        m_pDensity->setFocus();
        m_pDensity->selectAll();
        return false;
    }
    m_nDensity = value;
    return true;
}

CSpecialColorInfoConditionData CSpecialInfoForMetalicPage::ChosenCondition() const
{
    CSpecialColorInfoConditionData chosen;
    // With nothing selected currentData is invalid and item becomes -1; the record then keeps its
    // default contents and gets only the density.
    const int item = m_pCombo->currentData().isValid() ? m_pCombo->currentData().toInt() : -1;
    if (item >= 0 && item < int(m_apItems.size()))
        chosen.CopyFrom(*m_apItems[size_t(item)]);
    // Set after the copy, so that the density on the page wins over what the chosen condition
    // brings along.
    chosen.SetMetallicPatternValue(m_nDensity);
    return chosen;
}

bool CSpecialInfoForMetalicPage::LoadEntry()
{
    return true;
}

bool CSpecialInfoForMetalicPage::SaveEntry()
{
    CSpecialColorInfoEditableCtrl* ctrl = GetEditableCtrl();
    // UpdateData(true) has to succeed before ChosenCondition runs, because that reads m_nDensity
    // and not the edit.
    if (!ctrl || !UpdateData(true))
        return false;
    const CSpecialColorInfoConditionData chosen = ChosenCondition();
    return ctrl->WriteConditionData(&chosen, nullptr);
}

bool CSpecialInfoForMetalicPage::SaveEntryToProfile()
{
    CSpecialColorInfoEditableCtrl* ctrl = GetEditableCtrl();
    // SaveEntry checks the density and writes the controller's entry first. The same record then
    // goes into the entry of the edit profile, or of the controller's profile when there is no
    // edit profile. A missing entry gives false even though the first write is done.
    if (!ctrl || !SaveEntry())
        return false;
    const CWizardProfile* profile = ctrl->GetEditProfileCtrl() ? ctrl->GetEditProfileCtrl() : ctrl->GetProfileCtrl();
    tintcore::CProfileData* data = profile ? profile->GetProfileData() : nullptr;
    tintcore::CProfileDataEntry* entry =
        data ? data->GetProfileDataEntryFromList(tintcore::ENTRY_SPECIALCOLORINFO) : nullptr;
    const CSpecialColorInfoConditionData chosen = ChosenCondition();
    return entry && ctrl->WriteConditionData(&chosen, entry);
}

int CSpecialInfoForMetalicPage::OnWizardNext()
{
    if (!SaveEntry())
        return -1;
    return CWizardPage::OnWizardNext();
}

bool CSpecialInfoForMetalicPage::GetTestPrintImagePath(QString& path)
{
    CSpecialColorInfoEditableCtrl* ctrl = GetEditableCtrl();
    const CAppParamSingleton* settings = CAppParamSingleton::GetInstance();
    const CWizardProfile* profile = ctrl ? ctrl->GetProfileCtrl() : nullptr;
    if (settings && profile)
        settings->GetPathIn(CAppParamSingleton::PATH_FILE_INTERMEDIATE_ICC, profile->GetWorkFolder(), path);
    if (!ctrl)
        return true;
    return ctrl->WriteIntermediateProfile(false, path, GetDataEntry(), nullptr);
}

void CSpecialInfoForMetalicPage::OnTestPrint()
{
    // Saving first brings the choice and density on screen into the entry before the scratch
    // profile is written. A refused density has already shown its message, so this returns
    // silently.
    if (!SaveEntry())
        return;
    QString path;
    if (!GetTestPrintImagePath(path)) {
        platform::MessageBoxId(this, IDS_CANNOT_SAVE_PRINT_IMAGE, platform::MB_OK);
        return;
    }
    if (CWizardChartPrinter* printer = CWizardServices::GetChartPrinter())
        printer->PrintTestImage(path, GetOwnerProfile(), GetOwner() ? GetOwner()->GetEntry() : nullptr);
}

QString CSpecialInfoForMetalicPage::GetStepTitle()
{
    return platform::LoadString(IDS_STEP_TITLE);
}

void CSpecialInfoForMetalicPage::keyPressEvent(QKeyEvent* event)
{
    // Accepting the event ends Return and Enter here; passed on, they could reach a parent dialog
    // and press its default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    CWizardPage::keyPressEvent(event);
}
