/*
 * Builds a dialog of tabbed pages with OK and Cancel, wired to accept and reject. The caller
 * constructs the sheet, adds its pages and then shows it; the first page is chosen only at that
 * moment, since no pages exist during construction. Enter is handled by the sheet itself instead
 * of by a default button.
 */
#include "foundation/controls/TWRUserSheet.h"

#include "platform/StringTable.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

CTWRUserSheet::CTWRUserSheet(unsigned captionId, int tabWidth, QWidget* parent, int firstPage)
    : CTWRUserSheet(platform::LoadString(captionId), tabWidth, parent, firstPage)
{
}

CTWRUserSheet::CTWRUserSheet(const QString& caption, int tabWidth, QWidget* parent, int firstPage)
    : QDialog(parent), m_nFirstPage(firstPage)
{
    setWindowTitle(caption);
    m_pTabs = new QTabWidget(this);
    m_pTabs->setObjectName(QString::number(IDC_TAB));
    m_pTabs->setFixedWidth(tabWidth);
    m_pOk = new QPushButton(QStringLiteral("OK"), this);
    m_pOk->setObjectName(QStringLiteral("1"));
    m_pCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_pCancel->setObjectName(QStringLiteral("2"));
    // Enter is handled below; no button takes it by default.
    for (QPushButton* b : {m_pOk, m_pCancel}) {
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter would then press
        // one of them.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(m_pOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_pOk);
    buttons->addWidget(m_pCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pTabs);
    layout->addLayout(buttons);
    // Ties the dialog to the size its contents ask for, so the user can't resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CTWRUserSheet::AddPage(QWidget* page, const QString& caption)
{
    // addTab makes the page a child of the tab control, which deletes it along with the sheet.
    m_pTabs->addTab(page, caption);
}

int CTWRUserSheet::GetPageCount() const
{
    return m_pTabs->count();
}

QWidget* CTWRUserSheet::GetPage(int index) const
{
    // Null for an index without a page.
    return m_pTabs->widget(index);
}

bool CTWRUserSheet::SetActivePage(int index)
{
    if (index < 0 || index >= GetPageCount())
        return false;
    m_pTabs->setCurrentIndex(index);
    return true;
}

int CTWRUserSheet::GetActiveIndex() const
{
    return m_pTabs->currentIndex();
}

void CTWRUserSheet::showEvent(QShowEvent* event)
{
    if (m_nFirstPage >= 0) {
        SetActivePage(m_nFirstPage);
        // Used once, so showing the sheet again keeps the tab the user last chose. A negative
        // first page leaves the selection alone.
        m_nFirstPage = -1;
    }
    QDialog::showEvent(event);
}

void CTWRUserSheet::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (focusWidget() == m_pOk || focusWidget() == m_pCancel)
            static_cast<QPushButton*>(focusWidget())->click();
        // Swallowed wherever the focus is; other keys, such as Escape, reach QDialog.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
