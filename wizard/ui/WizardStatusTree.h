#pragma once
// The step tree of the wizard sheet's left pane: the wizard's steps, numbered, with their
// sub-steps; texts and colours follow the sheet's active page and the pages already visited
// (rules in StepTreeRules.h).

#include <QPointer>
#include <QTreeWidget>
#include <memory>
#include <vector>

class CWizardPage;
class CWizardSheet;

struct CTreeItem
{
    QPointer<CWizardPage> m_pPage; // not owned
    QString m_strTitle;
    bool m_bIsStep = true;
    QTreeWidgetItem* m_hItem = nullptr;
    QTreeWidgetItem* m_hParent = nullptr; // the step of a sub-step
    std::vector<CTreeItem*> m_children;   // the sub-steps of a step
    int m_nNumber = 1;                    // step number, or number within the step
};

class CWizardStatusTree : public QTreeWidget
{
    Q_OBJECT

public:
    CWizardStatusTree(CWizardSheet* sheet, QWidget* parent);
    ~CWizardStatusTree() override;

    void AddStep(CWizardPage* page, const QString& title, bool isStep);
    // Rebuilds the tree from the steps added; a sub-step before any step is not shown.
    bool BuildTree();
    // Refreshes the texts and colours and scrolls the page's step to the top.
    void SelectPage(CWizardPage* page);
    // Texts and colours for the sheet's active page.
    void RefreshItems();
    // The sheet's active page.
    CWizardPage* GetActivePage() const;

    const std::vector<std::unique_ptr<CTreeItem>>& GetItems() const { return m_items; }

private:
    QPointer<CWizardSheet> m_pSheet;
    std::vector<std::unique_ptr<CTreeItem>> m_items;
};
