/*
 * Shows one list item per registered edit page and turns a click into a page change in the sheet.
 * AddEditPage has to be called before OnInitDialog, which fills the list once from the registered
 * pages. List, vector and sheet share one order, with this page at sheet index 0 and the edit
 * pages behind it.
 */
#include "profile/ui/ProfileEditSelectPage.h"

#include "platform/Message.h"
#include "platform/StringTable.h"
#include "profile/entries/ProfileEntryCtrl.h"
#include "profile/ui/ProfileEditPage.h"
#include "profile/ui/ProfileUiSupport.h"
#include "wizard/WizardButtons.h"
#include "wizard/ui/WizardSheet.h"

#include <QListWidget>
#include <QVBoxLayout>

CProfileEditSelectPage::CProfileEditSelectPage(unsigned captionId, unsigned promptId, int wizardKind, int unused,
                                               CProfileEntryCtrl* owner, QWidget* parent)
    : CWizardPage(IDD, captionId, wizardKind, unused, owner, parent)
{
    m_strMessage = platform::LoadString(promptId);
    m_pList = MakeControl<QListWidget>(this, IDC_LIST);
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pList->setSpacing(3);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(m_pList);
    setMinimumSize(440, 260);
    connect(m_pList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // The row is worked out first and captured by value, so the command does not depend on the
        // item pointer.
        const int index = m_pList->row(item);
        RunCommand([this, index] { OnClickItem(index); });
    });
}

CProfileEditSelectPage::~CProfileEditSelectPage() = default;

// A null page is ignored. The returned count equals the sheet index the page must have: the first
// page added gives 1, the second 2.
int CProfileEditSelectPage::AddEditPage(CProfileEditPage* page)
{
    if (page)
        m_apEditPages.push_back(page);
    return int(m_apEditPages.size());
}

bool CProfileEditSelectPage::OnInitDialog()
{
    CWizardPage::OnInitDialog();
    for (CProfileEditPage* page : m_apEditPages)
        m_pList->addItem(page->GetListText());
    // The list is the way into the entries: no Next or Back until the sheet recomputes.
    if (CWizardSheet* sheet = GetWizardSheet())
        platform::PostMessage(sheet, kWmSetWizButtons, 0, 0);
    return true;
}

// Coming back from an entry, the list shows no choice. Qt keeps the current item apart from the
// selection, so both are reset.
bool CProfileEditSelectPage::OnSetActive()
{
    CWizardPage::OnSetActive();
    m_pList->clearSelection();
    m_pList->setCurrentItem(nullptr, QItemSelectionModel::Clear);
    return true;
}

void CProfileEditSelectPage::OnClickItem(int index)
{
    // QListWidget::row gives -1 for an item it does not hold, and that must not reach the sheet:
    // -1 + 1 would open page 0, this page.
    if (index < 0 || index >= int(m_apEditPages.size()))
        return;
    if (CWizardSheet* sheet = GetWizardSheet())
        sheet->SetActivePage(index + 1);
}

// The wizard may end only when a path was chosen; otherwise false keeps this page open.
bool CProfileEditSelectPage::OnWizardFinish()
{
    bool chosen = false;
    RunCommand([this, &chosen] { chosen = ChooseProfilePath(); });
    return chosen;
}
