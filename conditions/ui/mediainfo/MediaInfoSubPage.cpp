/*
 * Carries the common half of the pages that edit a CMediaPropertyCtrl. LoadEntry and SaveEntry
 * find the controller, have the page initialised and then call the page's own LoadValues or
 * SaveValues. Notices from a property list arrive as platform message events, are picked out in
 * event() and reach the page through virtual handlers that do nothing by default. The Add helpers
 * make child widgets named after their control number, and CMediaRowOwner passes finished rows on
 * to a list.
 */
#include "conditions/ui/mediainfo/MediaInfoSubPage.h"

#include "conditions/mediainfo/MediaPropertyCtrl.h"
#include "foundation/propertylist/PropertyItem.h"
#include "foundation/propertylist/PropertyListCtrl.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>

CMediaInfoSubPage::CMediaInfoSubPage(unsigned templateId, unsigned captionId, int wizardKind,
                                     CProfileEntryCtrl* owner, const QString& guidance)
    : CWizardPage(templateId, captionId, wizardKind, 0, owner)
{
    setMinimumSize(kPageWidth, kPageHeight);
    AddStatic(IDC_GUIDE, guidance, QRect(10, 6, kPageWidth - 20, 34))->setWordWrap(true);
}

CMediaPropertyCtrl* CMediaInfoSubPage::GetMediaCtrl() const
{
    // The cast gives null for a missing owner as well as for one of another type, so callers test
    // the result.
    return dynamic_cast<CMediaPropertyCtrl*>(GetOwner());
}

bool CMediaInfoSubPage::LoadEntry()
{
    const CMediaPropertyCtrl* ctrl = GetMediaCtrl();
    if (!ctrl)
        return false;
    // Derived pages build rows and fill drop-downs in OnInitDialog, so this has to come before any
    // value is moved. The owner is tested first, so a failing call does not initialise the page.
    EnsureInitialized();
    return LoadValues(*ctrl);
}

bool CMediaInfoSubPage::SaveEntry()
{
    CMediaPropertyCtrl* ctrl = GetMediaCtrl();
    if (!ctrl)
        return false;
    EnsureInitialized();
    return SaveValues(*ctrl);
}

QString CMediaInfoSubPage::GetStepTitle()
{
    return platform::LoadString(GetCaptionId());
}

void CMediaInfoSubPage::keyPressEvent(QKeyEvent* event)
{
    // Qt reports the main key as Key_Return and the keypad key as Key_Enter, so both are tested.
    // Accepting the event keeps Qt from offering it to the parent widget.
    if (!m_bKeepsEnter && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        event->accept();
        return;
    }
    CWizardPage::keyPressEvent(event);
}

bool CMediaInfoSubPage::event(QEvent* event)
{
    if (event->type() == platform::MessageEvent::Type()) {
        auto* message = static_cast<platform::MessageEvent*>(event);
        // The message carries the row's address as a number. It is converted before the message is
        // known, so only the two list cases may use it.
        auto* item = reinterpret_cast<CPropertyItem*>(message->wParam());
        switch (message->message()) {
        case CPropertyListCtrl::WM_PROPLIST_CHANGED:
            // The handler is given the pointer as it came, which may be null, so overrides check
            // it before use.
            RunCommand([this, item] { OnListChanged(item); });
            return true;
        case CPropertyListCtrl::WM_PROPLIST_DECIMALLEFT:
            RunCommand([this, item] { OnListDecimalLeft(item); });
            return true;
        default:
            break;
        }
    }
    return CWizardPage::event(event);
}

void CMediaInfoSubPage::OnListChanged(CPropertyItem*) {}

void CMediaInfoSubPage::OnListDecimalLeft(CPropertyItem*) {}

CPropertyListCtrl* CMediaInfoSubPage::AddList(unsigned id, const QRect& geometry)
{
    auto* list = new CPropertyListCtrl(this);
    // The id as decimal text, 1318 as "1318", lets the child be found by number. The page is the
    // parent and deletes the widget.
    list->setObjectName(QString::number(id));
    list->setGeometry(geometry);
    return list;
}

QLabel* CMediaInfoSubPage::AddStatic(unsigned id, const QString& text, const QRect& geometry)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(QString::number(id));
    label->setGeometry(geometry);
    return label;
}

QCheckBox* CMediaInfoSubPage::AddCheck(unsigned id, const QString& text, const QRect& geometry)
{
    auto* check = new QCheckBox(text, this);
    check->setObjectName(QString::number(id));
    check->setGeometry(geometry);
    return check;
}

QComboBox* CMediaInfoSubPage::AddCombo(unsigned id, const QRect& geometry)
{
    auto* combo = new QComboBox(this);
    combo->setObjectName(QString::number(id));
    combo->setGeometry(geometry);
    return combo;
}

void CMediaInfoSubPage::ShowRefusal(const CMediaRefusal& refusal)
{
    platform::MessageBox(this, refusal.Text(), QString(), platform::MB_OK | platform::MB_ICONINFORMATION);
}

void CMediaInfoSubPage::FillCombo(QComboBox* combo, const std::vector<CMediaChoice>& choices)
{
    // Clearing first lets a drop-down be filled again without doubling its entries.
    combo->clear();
    for (const CMediaChoice& choice : choices)
        combo->addItem(choice.strText, choice.nValue);
}

void CMediaRowOwner::AddAllTo(CPropertyListCtrl* list)
{
    // release() empties the slot, so a second call skips rows already handed over and adds only
    // newer ones. The raw pointers in m_rows stay, and are valid only while the list keeps the
    // items.
    for (auto& kept : m_kept)
        if (kept)
            list->AddItem(kept.release());
}
