/*
 * Edits an optional feed correction: the switch decides whether there is a value, and the edit box
 * with its spin button holds it. OnInitDialog sets the model's limits and starts switched off,
 * LoadValues then shows the controller's state, and SaveValues checks the number against the same
 * limits before writing it back. Enable keeps both number controls in step with the switch.
 */
#include "conditions/ui/mediainfo/MediaInfoAdjustmentPage.h"

#include "conditions/mediainfo/MediaPropertyCtrl.h"
#include "foundation/controls/NumRangeEdit.h"
#include "foundation/controls/SpinButtonCtrl.h"
#include "foundation/settings/ModelDataParamSingleton.h"
#include "platform/StringTable.h"

#include <QCheckBox>
#include <cmath>

CMediaInfoAdjustmentPage::CMediaInfoAdjustmentPage(unsigned captionId, int wizardKind, int, CProfileEntryCtrl* owner)
    : CMediaInfoSubPage(kTemplate, captionId, wizardKind, owner,
                        QStringLiteral("Adjust a feed correction on the printer, and then put the value."))
{
    m_pSwitch = AddCheck(IDC_SWITCH, QStringLiteral("Switch a Feed correction setting on/off."), QRect(10, 44, 320, 20));
    AddStatic(IDC_VALUE_LABEL, QStringLiteral("Feed correction value"), QRect(30, 76, 150, 22));
    m_pEdit = new CNumRangeEdit(this);
    m_pEdit->setObjectName(QString::number(IDC_VALUE));
    m_pEdit->setGeometry(190, 76, 80, 22);
    m_pEdit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A number needs no input method.
    m_pEdit->setAttribute(Qt::WA_InputMethodEnabled, false);
    m_pSpin = new CSpinButtonCtrl(this, CSpinButtonCtrl::UDS_SETBUDDYINT | CSpinButtonCtrl::UDS_ARROWKEYS |
                                            CSpinButtonCtrl::UDS_NOTHOUSANDS);
    m_pSpin->setObjectName(QString::number(IDC_SPIN));
    m_pSpin->setGeometry(270, 76, 16, 22);
    m_pSpin->SetBuddy(m_pEdit);
    // The clicked signal comes only from the operator, not from setChecked, so OnInitDialog and
    // LoadValues call Enable themselves.
    connect(m_pSwitch, &QCheckBox::clicked, this, [this](bool on) { RunCommand([this, on] { Enable(on); }); });
}

void CMediaInfoAdjustmentPage::Range(int& minimum, int& maximum) const
{
    const CModelDataParamSingleton* models = CModelDataParamSingleton::GetInstance();
    const CMediaPropertyCtrl* ctrl = GetMediaCtrl();
    // Without model data or a controller both limits stay 0.
    minimum = maximum = 0;
    if (models && ctrl) {
        minimum = models->GetMediaRevisionMin(ctrl->GetModelCode());
        maximum = models->GetMediaRevisionMax(ctrl->GetModelCode());
    }
}

bool CMediaInfoAdjustmentPage::OnInitDialog()
{
    CMediaInfoSubPage::OnInitDialog();
    int minimum = 0;
    int maximum = 0;
    Range(minimum, maximum);
    m_pSpin->SetRange32(minimum, maximum);
    m_pEdit->SetRange(float(minimum), float(maximum));
    m_pSpin->SetPos(0);
    m_pEdit->SetDecimals(0);
    m_pEdit->SetSignAllowed(true);
    m_pSwitch->setChecked(false);
    Enable(false);
    return true;
}

void CMediaInfoAdjustmentPage::Enable(bool on)
{
    m_pEdit->setEnabled(on);
    m_pSpin->setEnabled(on);
    // Switching off also puts the number back to 0, so a value typed earlier does not return when
    // the switch is turned on again.
    if (!on)
        m_pSpin->SetPos(0);
}

bool CMediaInfoAdjustmentPage::LoadValues(const CMediaPropertyCtrl& ctrl)
{
    m_pSwitch->setChecked(ctrl.m_bAdjustmentSet);
    if (ctrl.m_bAdjustmentSet) {
        m_pEdit->SetValue(float(ctrl.m_nAdjustment));
        m_pSpin->SetPos(ctrl.m_nAdjustment);
    }
    Enable(ctrl.m_bAdjustmentSet);
    return true;
}

bool CMediaInfoAdjustmentPage::SaveValues(CMediaPropertyCtrl& ctrl)
{
    // A value that is switched off is stored as 0 and needs no range check.
    if (!m_pSwitch->isChecked()) {
        ctrl.m_bAdjustmentSet = false;
        ctrl.m_nAdjustment = 0;
        return true;
    }
    // The fraction is cut towards zero before the check: 3.7 becomes 3 and -3.7 becomes -3.
    const int value = int(std::trunc(m_pEdit->GetValue()));
    int minimum = 0;
    int maximum = 0;
    Range(minimum, maximum);
    CMediaRefusal refusal;
    if (!CMediaChoiceModel::CheckRange(platform::LoadString(IDS_FEED_CORRECTION_VALUE), value, minimum, maximum,
                                       refusal)) {
        // The controller has not been written to yet, so a refused number leaves its former values
        // in place.
        ShowRefusal(refusal);
        return false;
    }
    ctrl.m_bAdjustmentSet = true;
    ctrl.m_nAdjustment = value;
    return true;
}
