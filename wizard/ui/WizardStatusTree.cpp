/*
 * Keeps the steps and sub-steps in one flat list, in the order added, and turns it into a
 * two-level tree. AddStep only records an entry; nothing shows until BuildTree creates and numbers
 * the widget items. RefreshItems and SelectPage then restyle those items from the sheet's active
 * page, so they have to run after the page changes. The list owns the entries, the tree widget the
 * items they point to.
 */
#include "wizard/ui/WizardStatusTree.h"

#include "wizard/StepTreeRules.h"
#include "wizard/ui/WizardPage.h"
#include "wizard/ui/WizardSheet.h"

CWizardStatusTree::CWizardStatusTree(CWizardSheet* sheet, QWidget* parent)
    : QTreeWidget(parent), m_pSheet(sheet)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setItemsExpandable(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::StyledPanel);
}

CWizardStatusTree::~CWizardStatusTree() = default;

void CWizardStatusTree::AddStep(CWizardPage* page, const QString& title, bool isStep)
{
    auto item = std::make_unique<CTreeItem>();
    item->m_pPage = page;
    item->m_strTitle = title;
    item->m_bIsStep = isStep;
    m_items.push_back(std::move(item));
}

bool CWizardStatusTree::BuildTree()
{
    // This deletes the old items, so the entries' item pointers dangle until the loop resets them.
    clear();
    CTreeItem* step = nullptr;
    int stepNumber = 0;
    int subNumber = 1;
    for (const auto& item : m_items) {
        item->m_hItem = nullptr;
        item->m_hParent = nullptr;
        item->m_children.clear();
        if (item->m_bIsStep) {
            item->m_hItem = new QTreeWidgetItem(this);
            // Steps count on while sub-steps restart: step, sub, sub, step, sub become 1, 1, 2, 2,
            // 1.
            item->m_nNumber = ++stepNumber;
            step = item.get();
            subNumber = 1;
        } else if (step) {
            item->m_hItem = new QTreeWidgetItem(step->m_hItem);
            item->m_hParent = step->m_hItem;
            item->m_nNumber = subNumber++;
            step->m_children.push_back(item.get());
        }
    }
    // The operator cannot expand items, so sub-steps would stay hidden without this.
    expandAll();
    RefreshItems();
    return true;
}

CWizardPage* CWizardStatusTree::GetActivePage() const
{
    return m_pSheet ? m_pSheet->GetActivePage() : nullptr;
}

void CWizardStatusTree::RefreshItems()
{
    const CWizardPage* active = GetActivePage();
    for (const auto& item : m_items) {
        if (!item->m_hItem)
            continue;
        // Without the null check, entries with no page would count as active whenever the sheet
        // has no active page.
        const bool onActive = active && item->m_pPage == active;
        bool subOnActive = false;
        for (const CTreeItem* child : item->m_children)
            subOnActive = subOnActive || (active && child->m_pPage == active);
        const bool visited = item->m_pPage && item->m_pPage->IsActivated();
        const QString text = StepItemText(item->m_bIsStep, item->m_nNumber, item->m_strTitle, onActive);
        item->m_hItem->setText(0, text);
        // The pane is narrow: a long title is cut there, the tooltip shows it whole.
        item->m_hItem->setToolTip(0, text);
        item->m_hItem->setForeground(0,
                                     ToColor(StepItemColor(item->m_bIsStep, onActive, subOnActive, visited)));
    }
}

void CWizardStatusTree::SelectPage(CWizardPage* page)
{
    RefreshItems();
    for (const auto& item : m_items) {
        if (!page || !item->m_hItem || item->m_pPage != page)
            continue;
        // For a sub-step the parent is scrolled to, which keeps the step's own line in view.
        QTreeWidgetItem* step = item->m_hParent ? item->m_hParent : item->m_hItem;
        scrollToItem(step, QAbstractItemView::PositionAtTop);
    }
    viewport()->update();
}
