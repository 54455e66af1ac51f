#pragma once
// The information list of the wizard sheet's left pane: (name, value) rows about the profile
// being worked on. The name column is as wide as the widest name, the value column takes the
// rest; a value that does not fit reads in full as the row's tooltip. Rows may be drawn
// highlighted (red). The right mouse button does nothing.

#include <QTreeWidget>
#include <vector>

struct CInfoListItem
{
    QString m_strName;
    QString m_strValue;
};

class CWizardInfoListCtrl : public QTreeWidget
{
    Q_OBJECT

public:
    explicit CWizardInfoListCtrl(QWidget* parent = nullptr);
    ~CWizardInfoListCtrl() override;

    void AddItem(const QString& name, const QString& value);
    // Fills the rows from the items, in order.
    void ShowItems();
    // Removes every row, column and item.
    void ClearAll();
    // A table of n highlighted row indexes, all 0 until set; 0 does nothing. Row 0 therefore
    // counts as highlighted until every slot has been set.
    virtual void SetHighlightCount(int count);
    // False (nothing changed) without a table or for a slot at or above the count.
    bool SetHighlightItem(int slot, int row);
    bool IsRowHighlighted(int row) const;

    const std::vector<CInfoListItem>& GetItems() const { return m_items; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ApplyHighlight();
    void SizeColumns();

    std::vector<CInfoListItem> m_items;
    std::vector<int> m_highlight;
};
