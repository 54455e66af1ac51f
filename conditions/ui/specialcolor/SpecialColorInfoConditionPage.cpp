/*
 * Fills a drop-down with names read through SpecialColorInfoReader and keeps its choice in step
 * with the controller's selection number. Each entry carries its section index as item data, and
 * that number, not the text, is what LoadEntry searches for and SaveEntry hands over. A stored
 * number can be matched only after FillConditions has run. A number without an entry is shown by
 * an extra locked item in the edit wizard and otherwise leaves the choice alone.
 */
#include "conditions/ui/specialcolor/SpecialColorInfoConditionPage.h"

#include "conditions/specialcolor/controllers/SpecialColorInfoCtrl.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "wizard/WizardKind.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>

namespace {

QLabel* AddStatic(QWidget* parent, unsigned id, const QString& text, const QRect& geometry)
{
    // The parent passed in owns the label and deletes it.
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::number(id));
    label->setGeometry(geometry);
    return label;
}

} // namespace

CSpecialColorInfoConditionPage::CSpecialColorInfoConditionPage(unsigned captionId, int wizardKind, int,
                                                               CProfileEntryCtrl* owner)
    : CWizardPage(kTemplate, captionId, wizardKind, 0, owner)
{
    setMinimumSize(470, 170);
    AddStatic(this, IDC_GUIDE, QStringLiteral("Please select a special color information setting."),
              QRect(16, 16, 440, 22));
    AddStatic(this, IDC_LABEL, QStringLiteral("Special color info"), QRect(32, 56, 130, 24));
    m_pCombo = new QComboBox(this);
    m_pCombo->setObjectName(QString::number(IDC_CONDITION));
    m_pCombo->setGeometry(170, 56, 270, 24);
}

CSpecialColorInfoCtrl* CSpecialColorInfoConditionPage::GetSpecialColorCtrl() const
{
    return dynamic_cast<CSpecialColorInfoCtrl*>(GetOwner());
}

bool CSpecialColorInfoConditionPage::FillConditions()
{
    m_pCombo->clear();
    // clear() also removes the unregistered item, so its flag has to go with it; otherwise
    // LoadEntry would not enable the list again.
    m_bUnregisteredAdded = false;
    const CSpecialColorInfoCtrl* ctrl = GetSpecialColorCtrl();
    if (!ctrl)
        return false;
    const SpecialColorInfoReader reader;
    QString base;
    const int count = ctrl->FindBaseSection(reader, base);
    // The index serves as section number and as item data, so three sections give the data 0, 1
    // and 2. A section without a name is added with empty text, which keeps it selectable by its
    // number.
    for (int i = 0; i < count; ++i)
        m_pCombo->addItem(
            reader.ReadString(SpecialColorInfoReader::SubSection(base, i), QStringLiteral("Name")).value_or(QString()),
            i);
    return count > 0;
}

bool CSpecialColorInfoConditionPage::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    LoadEntry();
    if (FillConditions()) {
        // The first entry is only the starting choice; a LoadEntry call after the filling puts the
        // stored selection in its place.
        m_pCombo->setCurrentIndex(0);
        SetCompleted(1);
        return true;
    }
    platform::MessageBoxId(this, IDS_NO_PRESET, platform::MB_OK | platform::MB_ICONERROR);
    CancelWizard();
    return true;
}

bool CSpecialColorInfoConditionPage::HasCurrentCondition()
{
    const CSpecialColorInfoCtrl* ctrl = GetSpecialColorCtrl();
    // findData returns -1 when no entry has the number.
    return ctrl && m_pCombo->findData(ctrl->GetSelection()) >= 0;
}

void CSpecialColorInfoConditionPage::AddUnregisteredItem()
{
    // Repeated loads must not add the item twice. It is added at the end, so looking at the last
    // entry is enough: with data 0, 1, 2, -1 the method returns at once.
    const int last = m_pCombo->count() - 1;
    if (last >= 0 && m_pCombo->itemData(last).toInt() == kUnregistered)
        return;
    m_pCombo->addItem(platform::LoadString(IDS_NOT_REGISTERED), kUnregistered);
    m_pCombo->setCurrentIndex(m_pCombo->count() - 1);
    m_pCombo->setEnabled(false);
    m_bUnregisteredAdded = true;
}

bool CSpecialColorInfoConditionPage::LoadEntry()
{
    const CSpecialColorInfoCtrl* ctrl = GetSpecialColorCtrl();
    // With no controller or nothing set, the present choice stays, and this still counts as a
    // successful load.
    if (!ctrl || !ctrl->IsSpecialColorSet())
        return true;
    const int index = m_pCombo->findData(ctrl->GetSelection());
    if (index >= 0) {
        m_pCombo->setCurrentIndex(index);
        // Once the unregistered item has been added the list stays locked, even if a match is
        // found, until FillConditions resets the flag.
        if (!m_bUnregisteredAdded)
            m_pCombo->setEnabled(true);
    } else if (GetWizardKind() == WizardKind::Edit) {
        // With entries 0 to 2 and a stored 5, the edit wizard gets here. The other kinds keep the
        // current choice, which SaveEntry then passes on.
        AddUnregisteredItem();
    }
    return true;
}

bool CSpecialColorInfoConditionPage::SaveEntry()
{
    // The choice goes to the controller; the carrier has it write the entry, once.
    CSpecialColorInfoCtrl* ctrl = GetSpecialColorCtrl();
    // An empty list has index -1 and leaves the controller's selection untouched.
    if (ctrl && m_pCombo->currentIndex() >= 0)
        ctrl->SetSelection(m_pCombo->currentData().toInt());
    return true;
}

void CSpecialColorInfoConditionPage::OnImport() {}

void CSpecialColorInfoConditionPage::keyPressEvent(QKeyEvent* event)
{
    // Accepted without further action, so that Enter does not get through to the base class.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    CWizardPage::keyPressEvent(event);
}
