/*
 * Fills a drop-down from a choice list and moves the selected number between it and the
 * controller. The base class does this through three virtual calls: Choices gives the list, Value
 * reads the current number and Store writes one back. OnInitDialog must come before loading or
 * saving, because it puts the entries into the combo.
 */
#include "conditions/ui/mediainfo/MediaInfoChoicePage.h"

#include "conditions/mediainfo/MediaPropertyCtrl.h"
#include "wizard/WizardKind.h"

#include <QComboBox>

CMediaInfoChoicePage::CMediaInfoChoicePage(const Ids& ids, unsigned captionId, int wizardKind,
                                           CProfileEntryCtrl* owner)
    : CMediaInfoSubPage(ids.nTemplate, captionId, wizardKind, owner, QString::fromLatin1(ids.szGuide))
{
    AddStatic(ids.nLabel, QString::fromLatin1(ids.szLabel), QRect(30, 50, 150, 22));
    m_pCombo = AddCombo(ids.nCombo, QRect(190, 50, 240, 24));
}

bool CMediaInfoChoicePage::OnInitDialog()
{
    CMediaInfoSubPage::OnInitDialog();
    CMediaPropertyCtrl* ctrl = GetMediaCtrl();
    if (!ctrl)
        return true;
    std::vector<CMediaChoice> choices = Choices(*ctrl);
    const int value = Value(*ctrl);
    // Looked up before SelectOrAddUnknown, which lists an unknown value as one more choice; after
    // that call the value would be found either way.
    const bool known = CMediaChoiceModel::IndexOf(choices, value) >= 0;
    const int index = CMediaChoiceModel::SelectOrAddUnknown(choices, value);
    FillCombo(m_pCombo, choices);
    m_pCombo->setCurrentIndex(index);
    // An unknown value is shown but not stored here.
    if (known)
        Store(*ctrl, value, false);
    return true;
}

bool CMediaInfoChoicePage::LoadValues(const CMediaPropertyCtrl& ctrl)
{
    // findData gives -1 for a value not listed; the selection then stays as it was.
    const int index = m_pCombo->findData(Value(ctrl));
    if (index >= 0)
        m_pCombo->setCurrentIndex(index);
    return true;
}

bool CMediaInfoChoicePage::SaveValues(CMediaPropertyCtrl& ctrl)
{
    // An empty combo has index -1, and its data would read as 0, so nothing is stored then.
    if (m_pCombo->currentIndex() >= 0)
        Store(ctrl, m_pCombo->currentData().toInt(), true);
    return true;
}

CMediaInfoDotSizePage::CMediaInfoDotSizePage(unsigned captionId, int wizardKind, int, CProfileEntryCtrl* owner)
    : CMediaInfoChoicePage(kIds, captionId, wizardKind, owner)
{
}

bool CMediaInfoDotSizePage::OnInitDialog()
{
    CMediaInfoChoicePage::OnInitDialog();
    // Disabling blocks the user only: SaveValues still reads the combo and stores its number.
    if (GetWizardKind() == WizardKind::Edit)
        m_pCombo->setEnabled(false);
    return true;
}

std::vector<CMediaChoice> CMediaInfoDotSizePage::Choices(const CMediaPropertyCtrl& ctrl) const
{
    return ctrl.GetDotSizeChoices();
}

int CMediaInfoDotSizePage::Value(const CMediaPropertyCtrl& ctrl) const
{
    return ctrl.m_nDotSize;
}

void CMediaInfoDotSizePage::Store(CMediaPropertyCtrl& ctrl, int value, bool onSave) const
{
    if (onSave)
        ctrl.m_nDotSize = value;
}

CMediaInfoWaveFormPage::CMediaInfoWaveFormPage(unsigned captionId, int wizardKind, int, CProfileEntryCtrl* owner)
    : CMediaInfoChoicePage(kIds, captionId, wizardKind, owner)
{
}

std::vector<CMediaChoice> CMediaInfoWaveFormPage::Choices(const CMediaPropertyCtrl& ctrl) const
{
    return ctrl.GetWaveFormChoices();
}

int CMediaInfoWaveFormPage::Value(const CMediaPropertyCtrl& ctrl) const
{
    return ctrl.m_nWaveForm;
}

void CMediaInfoWaveFormPage::Store(CMediaPropertyCtrl& ctrl, int value, bool onSave) const
{
    // When the page opens, the value has just come from m_nWaveForm, so only StoreWaveForm needs
    // it; on save both get it.
    if (onSave)
        ctrl.m_nWaveForm = value;
    ctrl.StoreWaveForm(value);
}
