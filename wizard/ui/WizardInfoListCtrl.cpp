/*
 * Shows name and value pairs as a flat two-column list that takes no focus. The pairs are stored
 * apart from the rows: AddItem only collects them, and ShowItems builds the rows, sizes the
 * columns and colours the highlights. Highlights are row numbers held in slots, and the rows are
 * coloured again when the slots change.
 */
#include "wizard/ui/WizardInfoListCtrl.h"

#include "platform/Locale.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStyle>
#include <algorithm>

CWizardInfoListCtrl::CWizardInfoListCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideRight);
    // SizeColumns gives the value column its width itself, so the header must not stretch it as
    // well.
    header()->setStretchLastSection(false);
}

CWizardInfoListCtrl::~CWizardInfoListCtrl() = default;

void CWizardInfoListCtrl::AddItem(const QString& name, const QString& value)
{
    m_items.push_back({name, value});
}

void CWizardInfoListCtrl::ShowItems()
{
    // Removes the rows but not the stored items, so a second call rebuilds the list without
    // doubling it.
    clear();
    setColumnCount(2);
    for (const CInfoListItem& item : m_items) {
        auto* row = new QTreeWidgetItem(this, {item.m_strName, item.m_strValue});
        row->setToolTip(0, item.m_strName);
        row->setToolTip(1, item.m_strValue);
    }
    SizeColumns();
    ApplyHighlight();
}

void CWizardInfoListCtrl::ClearAll()
{
    // The highlight slots survive, so rows shown later are coloured by the same row numbers.
    clear();
    setColumnCount(0);
    m_items.clear();
}

void CWizardInfoListCtrl::SetHighlightCount(int count)
{
    if (count <= 0)
        return;
    // Starts a fresh table: slots set earlier are lost, even when the count is the same.
    m_highlight.assign(size_t(count), 0);
    ApplyHighlight();
}

bool CWizardInfoListCtrl::SetHighlightItem(int slot, int row)
{
    if (m_highlight.empty() || slot < 0 || slot >= int(m_highlight.size()))
        return false;
    m_highlight[size_t(slot)] = row;
    ApplyHighlight();
    return true;
}

bool CWizardInfoListCtrl::IsRowHighlighted(int row) const
{
    return std::find(m_highlight.begin(), m_highlight.end(), row) != m_highlight.end();
}

void CWizardInfoListCtrl::ApplyHighlight()
{
    for (int row = 0; row < topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = topLevelItem(row);
        // Rows that are not highlighted get the normal text colour back, which undoes an earlier
        // red. A slot naming a row beyond the end colours nothing.
        const QBrush brush = IsRowHighlighted(row) ? QBrush(QColor(255, 0, 0)) : palette().text();
        item->setForeground(0, brush);
        item->setForeground(1, brush);
    }
}

void CWizardInfoListCtrl::SizeColumns()
{
    // A resize can come before ShowItems or after ClearAll, when the second column does not exist.
    if (columnCount() < 2)
        return;
    int widest = 0;
    for (const CInfoListItem& item : m_items)
        widest = std::max(widest, fontMetrics().horizontalAdvance(item.m_strName));
    // On Japanese systems a widest name of 100 pixels counts as 80. The margin is added afterwards
    // and not reduced: with a margin of 6 the name column is 86, and a viewport of 200 leaves 114
    // for the values.
    if (platform::SystemDefaultLangId() == platform::LANG_ID_JAPANESE)
        widest = widest * 4 / 5;
    // The item's own text margins, so that the widest name is not cut.
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    const int nameWidth = widest + margin;
    setColumnWidth(0, nameWidth);
    setColumnWidth(1, std::max(viewport()->width() - nameWidth, 0));
}

void CWizardInfoListCtrl::mousePressEvent(QMouseEvent* event)
{
    // Accepted without reaching the base class, so a right click neither selects a row nor travels
    // on to the parent.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

void CWizardInfoListCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QTreeWidget::mouseReleaseEvent(event);
}

void CWizardInfoListCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
}

void CWizardInfoListCtrl::resizeEvent(QResizeEvent* event)
{
    QTreeWidget::resizeEvent(event);
    SizeColumns();
}
