/*
 * Shows the selectable rows of the caller's table and returns the picked row's index after a
 * second confirmation. The caller sets the table and the present condition first, then runs
 * DoModal, which fills the list, and reads GetSelection after IDOK. Each list item carries its
 * index in the full table, because rows left out make list positions and table indexes differ.
 */
#include "conditions/ui/ChangeConditionDlg.h"

#include "platform/Format.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr unsigned IDS_CONFIRM_CHANGE = 4124;

bool IsListed(const tagPrintConditionRow& row)
{
    return row.nKind == CPrintConditionRows::kOneLayer || row.nKind == -1;
}

} // namespace

CChangeConditionDlg::CChangeConditionDlg(QWidget* parent) : QDialog(parent)
{
    // Object names hold the numeric ids as text, so a control can be found by its id: the list is
    // "1341".
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("Change Print Condition"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Please select print condition"), this));
    m_pList = new QListWidget(this);
    m_pList->setObjectName(QString::number(IDC_CONDITION_LIST));
    m_pList->setMinimumSize(380, 140);
    layout->addWidget(m_pList);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_pOk = new QPushButton(QStringLiteral("OK"), this);
    m_pOk->setObjectName(QString::number(platform::IDOK));
    m_pOk->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QString::number(platform::IDCANCEL));
    buttons->addWidget(m_pOk);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // OK goes to OnOK instead of straight to accept, so the dialog cannot close with IDOK before
    // the question is answered.
    connect(m_pOk, &QPushButton::clicked, this, &CChangeConditionDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

CChangeConditionDlg::~CChangeConditionDlg() = default;

void CChangeConditionDlg::SetConditionList(const std::vector<tagPrintConditionRow>& rows)
{
    // Copied, so the caller's table may change while the dialog is open; the index returned refers
    // to the order at this call.
    m_rows = rows;
}

void CChangeConditionDlg::SetCurrentCondition(int pass, int direction, int highSpeed, int)
{
    m_nCurrentPass = pass;
    m_nCurrentDirection = direction;
    m_nCurrentHighSpeed = highSpeed;
}

void CChangeConditionDlg::SetSelection(int index)
{
    m_nSelection = index;
}

int CChangeConditionDlg::GetSelection() const
{
    return m_nSelection;
}

int CChangeConditionDlg::DoModal()
{
    OnInitDialog();
    return exec() == QDialog::Accepted ? platform::IDOK : platform::IDCANCEL;
}

void CChangeConditionDlg::OnInitDialog()
{
    // Emptied first, so that a second DoModal on the same dialog does not list the rows twice.
    m_pList->clear();
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (!IsListed(m_rows[i]))
            continue;
        auto* item = new QListWidgetItem(CPrintConditionRows::ChoiceLine(m_rows[i]), m_pList);
        // With kinds 100, 200 and -1 the list shows two items, at positions 0 and 1, that carry
        // the indexes 0 and 2.
        item->setData(Qt::UserRole, int(i));
    }
    // Selecting the first row gives OnOK a current item even when the operator presses OK at once.
    if (m_pList->count() > 0)
        m_pList->setCurrentRow(0);
    // Nothing to choose: OK would select no row.
    m_pOk->setEnabled(m_pList->count() > 0);
}

void CChangeConditionDlg::OnOK()
{
    const QListWidgetItem* item = m_pList->currentItem();
    if (!item)
        return;
    const QString current =
        CPrintConditionRows::CurrentConditionText(m_nCurrentPass, m_nCurrentDirection, m_nCurrentHighSpeed);
    // The picked condition fills the first placeholder and the present one the second; the string
    // resource has to keep that order.
    const QString text = platform::Format(platform::LoadString(IDS_CONFIRM_CHANGE), {item->text(), current});
    // Any answer but Yes leaves the dialog open and the selection as it was, so another row can be
    // picked.
    if (platform::MessageBox(this, text, QString(), platform::MB_YESNO) != platform::IDYES)
        return;
    // Stored before accept, so the index is in place when exec returns to the caller.
    SetSelection(item->data(Qt::UserRole).toInt());
    accept();
}
