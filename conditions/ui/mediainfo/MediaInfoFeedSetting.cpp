/*
 * Lets the user switch a feed speed on and enter it as a percentage. The constructor lays out a
 * placeholder, and OnInitDialog puts the spin-edit in its place with the model's range. LoadValues
 * and SaveValues use the spin-edit without a null check, so OnInitDialog has to run first.
 */
#include "conditions/ui/mediainfo/MediaInfoFeedSetting.h"

#include "conditions/mediainfo/MediaPropertyCtrl.h"
#include "foundation/controls/NumSpinEdit.h"
#include "foundation/settings/ModelDataParamSingleton.h"
#include "platform/StringTable.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QLabel>
#include <cmath>

CMediaInfoFeedSetting::CMediaInfoFeedSetting(unsigned captionId, int wizardKind, int, CProfileEntryCtrl* owner)
    : CMediaInfoSubPage(kTemplate, captionId, wizardKind, owner,
                        QStringLiteral("Adjust a feed speed on printer, and then put the value."))
{
    m_bKeepsEnter = true;
    m_pSwitch = AddCheck(IDC_SWITCH, QStringLiteral("Switch a Feed speed setting on/off."), QRect(10, 44, 320, 20));
    AddStatic(IDC_SPEED_LABEL, QStringLiteral("Feed speed"), QRect(30, 76, 150, 22));
    m_pPlaceholder = AddStatic(IDC_PLACEHOLDER, QString(), QRect(190, 76, 80, 22));
    AddStatic(0, QStringLiteral("%"), QRect(276, 76, 20, 22));
    // Qt emits clicked for the user's clicks but not for setChecked, which is why LoadValues
    // enables the spin-edit itself. The pointer is tested because the spin-edit does not exist
    // until OnInitDialog.
    connect(m_pSwitch, &QCheckBox::clicked, this, [this](bool on) {
        RunCommand([this, on] {
            if (m_pSpeed)
                m_pSpeed->setEnabled(on);
        });
    });
}

void CMediaInfoFeedSetting::Range(int& minimum, int& maximum) const
{
    const CModelDataParamSingleton* models = CModelDataParamSingleton::GetInstance();
    const CMediaPropertyCtrl* ctrl = GetMediaCtrl();
    // Both limits stay 0 when the model data or the controller is missing.
    minimum = maximum = 0;
    if (models && ctrl) {
        minimum = models->GetMediaFeedSpeedMin(ctrl->GetModelCode());
        maximum = models->GetMediaFeedSpeedMax(ctrl->GetModelCode());
    }
}

bool CMediaInfoFeedSetting::OnInitDialog()
{
    CMediaInfoSubPage::OnInitDialog();
    // The spin-edit takes the placeholder's place.
    m_pSpeed = new CNumSpinEdit(this);
    m_pSpeed->setObjectName(QString::number(IDC_SPEED));
    m_pSpeed->setGeometry(m_pPlaceholder->geometry());
    m_pSpeed->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    m_pSpeed->SetFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    m_pPlaceholder->hide();
    int minimum = 0;
    int maximum = 0;
    Range(minimum, maximum);
    m_pSpeed->SetDecimals(0);
    m_pSpeed->SetStep(float(kStep), true);
    m_pSpeed->SetRange(float(minimum), float(maximum), false);
    // Qt does not show a child by itself when it is added to a parent that is already visible.
    m_pSpeed->show();
    return true;
}

bool CMediaInfoFeedSetting::LoadValues(const CMediaPropertyCtrl& ctrl)
{
    m_pSwitch->setChecked(ctrl.m_bFeedSpeedSet);
    m_pSpeed->SetValue(float(ctrl.m_nFeedSpeed));
    m_pSpeed->setEnabled(ctrl.m_bFeedSpeedSet);
    return true;
}

bool CMediaInfoFeedSetting::SaveValues(CMediaPropertyCtrl& ctrl)
{
    // Drops the fraction, so 57.9 becomes 57.
    const int speed = int(std::trunc(m_pSpeed->GetValue()));
    // The range matters only while the switch is on. With limits of 50 and 150, a speed of 160 is
    // refused when on but stored unchanged when off.
    if (m_pSwitch->isChecked()) {
        int minimum = 0;
        int maximum = 0;
        Range(minimum, maximum);
        CMediaRefusal refusal;
        if (!CMediaChoiceModel::CheckRange(platform::LoadString(IDS_FEED_SPEED), speed, minimum, maximum, refusal)) {
            ShowRefusal(refusal);
            return false;
        }
    }
    // Written after the check, so a refused speed leaves both fields of the controller as they
    // were.
    ctrl.m_bFeedSpeedSet = m_pSwitch->isChecked();
    ctrl.m_nFeedSpeed = speed;
    return true;
}
