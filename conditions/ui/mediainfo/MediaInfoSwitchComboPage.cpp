/*
 * Runs a page of one check box and one drop-down, where a derived class says only which choices
 * exist and how the value is read and stored. OnInitDialog fills the drop-down; from then on
 * ShowValue sets tick, selection and enabled state together, and SaveValues turns them back into a
 * flag and a number. The classes at the end bind this to the top-blower and feed-direction fields
 * of the controller.
 */
#include "conditions/ui/mediainfo/MediaInfoSwitchComboPage.h"

#include "conditions/mediainfo/MediaPropertyCtrl.h"

#include <QCheckBox>
#include <QComboBox>

CMediaInfoSwitchComboPage::CMediaInfoSwitchComboPage(const Ids& ids, unsigned captionId, int wizardKind,
                                                     CProfileEntryCtrl* owner)
    : CMediaInfoSubPage(ids.nTemplate, captionId, wizardKind, owner, QString::fromLatin1(ids.szGuide))
{
    m_pSwitch = AddCheck(ids.nSwitch, QString::fromLatin1(ids.szSwitch), QRect(10, 44, 320, 20));
    AddStatic(ids.nLabel, QString::fromLatin1(ids.szLabel), QRect(30, 76, 150, 22));
    m_pCombo = AddCombo(ids.nCombo, QRect(190, 76, 200, 24));
    // Reacts to the user's click only; ShowValue ticks the box in code and therefore sets the
    // enabled state itself.
    connect(m_pSwitch, &QCheckBox::clicked, this,
            [this](bool on) { RunCommand([this, on] { m_pCombo->setEnabled(on); }); });
}

bool CMediaInfoSwitchComboPage::OnInitDialog()
{
    CMediaInfoSubPage::OnInitDialog();
    if (const CMediaPropertyCtrl* ctrl = GetMediaCtrl()) {
        // Choices and Value are pure virtual and cannot be reached from the base constructor, so
        // the filling waits until here.
        FillCombo(m_pCombo, Choices(*ctrl));
        ShowValue(Value(*ctrl));
    }
    return true;
}

void CMediaInfoSwitchComboPage::ShowValue(int value)
{
    // The choices are read back from the drop-down itself, so the index found below is a position
    // in the drop-down.
    std::vector<CMediaChoice> shown;
    for (int i = 0; i < m_pCombo->count(); ++i)
        shown.push_back({m_pCombo->itemText(i), m_pCombo->itemData(i).toInt()});
    bool ticked = false;
    const int index = CMediaChoiceModel::SwitchSelection(shown, value, ticked);
    m_pSwitch->setChecked(ticked);
    // An empty drop-down has no entry to select, and -1 is Qt's index for that.
    m_pCombo->setCurrentIndex(m_pCombo->count() > 0 ? index : -1);
    m_pCombo->setEnabled(ticked);
}

bool CMediaInfoSwitchComboPage::LoadValues(const CMediaPropertyCtrl& ctrl)
{
    ShowValue(Value(ctrl));
    return true;
}

bool CMediaInfoSwitchComboPage::SaveValues(CMediaPropertyCtrl& ctrl)
{
    // A tick alone is not enough: with an empty drop-down the index is -1 and the value counts as
    // not set. Ticked with item data 3 chosen stores (true, 3); unticked stores (false, -1).
    const bool set = m_pSwitch->isChecked() && m_pCombo->currentIndex() >= 0;
    Store(ctrl, set, set ? m_pCombo->currentData().toInt() : -1);
    return true;
}

CMediaInfoTopBlowerPage::CMediaInfoTopBlowerPage(unsigned captionId, int wizardKind, int, CProfileEntryCtrl* owner)
    : CMediaInfoSwitchComboPage(kIds, captionId, wizardKind, owner)
{
}

std::vector<CMediaChoice> CMediaInfoTopBlowerPage::Choices(const CMediaPropertyCtrl& ctrl) const
{
    return ctrl.GetTopBlowerChoices();
}

int CMediaInfoTopBlowerPage::Value(const CMediaPropertyCtrl& ctrl) const
{
    return ctrl.m_nTopBlower;
}

// Flag and number are written together, so switching off also replaces the old number with -1.
void CMediaInfoTopBlowerPage::Store(CMediaPropertyCtrl& ctrl, bool set, int value) const
{
    ctrl.m_bTopBlowerSet = set;
    ctrl.m_nTopBlower = value;
}

CMediaInfoFeedDirectionPage::CMediaInfoFeedDirectionPage(unsigned captionId, int wizardKind, int,
                                                         CProfileEntryCtrl* owner)
    : CMediaInfoSwitchComboPage(kIds, captionId, wizardKind, owner)
{
}

// Asked for in OnInitDialog only; a later load selects among the entries already there.
std::vector<CMediaChoice> CMediaInfoFeedDirectionPage::Choices(const CMediaPropertyCtrl& ctrl) const
{
    return ctrl.GetFeedDirectionChoices();
}

int CMediaInfoFeedDirectionPage::Value(const CMediaPropertyCtrl& ctrl) const
{
    return ctrl.m_nFeedDirection;
}

void CMediaInfoFeedDirectionPage::Store(CMediaPropertyCtrl& ctrl, bool set, int value) const
{
    ctrl.m_bFeedDirectionSet = set;
    ctrl.m_nFeedDirection = value;
}
