/*
 * Asks the operator to pick one chart from a list of pictures. The caller hands over the charts
 * and the note, runs DoModal and, when that gives IDOK, reads m_nSelectedChart. The widgets are
 * built in the constructor but filled on the first show, so charts and note have to be set before
 * that.
 */
#include "printing/ui/charts/SelectChartDlg.h"

#include "platform/MessageBox.h"
#include "printing/ui/charts/ChartListCtrl.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CSelectChartDlg::CSelectChartDlg(QWidget* parent)
    : QDialog(parent), m_strNote(QStringLiteral("Select output image"))
{
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("Select output image"));
    m_pNote = new QLabel(m_strNote, this);
    m_pNote->setObjectName(QString::number(IDC_NOTE));
    m_pNote->setWordWrap(true);
    m_chartList = new CChartListCtrl(this);
    m_chartList->setObjectName(QString::number(IDC_CHART_LIST));
    // Room for the four charts of the longest list.
    m_chartList->setMinimumSize(CChartListCtrl::kImageColumnWidth + CChartListCtrl::kNoteColumnWidth + 24,
                                4 * CChartListCtrl::kRowHeight + 32);
    auto* buttons = new QDialogButtonBox(this);
    m_pOk = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    m_pOk->setObjectName(QString::number(platform::IDOK));
    m_pOk->setDefault(true);
    m_pCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    m_pCancel->setObjectName(QString::number(platform::IDCANCEL));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pNote);
    layout->addWidget(m_chartList, 1);
    layout->addWidget(buttons);
    // Goes through OnOK rather than straight to accept, so that the selection is stored before the
    // dialog closes.
    connect(m_pOk, &QPushButton::clicked, this, &CSelectChartDlg::OnOK);
    // Nothing to choose without a selected row.
    connect(m_chartList, &QTreeWidget::itemSelectionChanged, this,
            [this] { m_pOk->setEnabled(m_chartList->GetSelectedRow() >= 0); });
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);
}

CSelectChartDlg::~CSelectChartDlg() = default;

void CSelectChartDlg::SetChartItems(const tagChartItem* items, int count)
{
    // The items are copied, so the caller's array may go away afterwards. A null pointer or a
    // count of 0 or less gives an empty list.
    m_items.assign(items, items + (items && count > 0 ? count : 0));
}

void CSelectChartDlg::SetNoteText(const QString& note)
{
    m_strNote = note;
}

int CSelectChartDlg::DoModal()
{
    return exec() == QDialog::Accepted ? platform::IDOK : platform::IDCANCEL;
}

void CSelectChartDlg::showEvent(QShowEvent* event)
{
    // A show event comes again when the dialog is shown anew; the flag keeps the rows from being
    // added twice.
    if (!m_bInitialized) {
        m_bInitialized = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void CSelectChartDlg::OnInitDialog()
{
    m_pNote->setText(m_strNote);
    m_chartList->AddChartItems(m_items.data(), int(m_items.size()));
    m_chartList->SetSelectedRow(0);
    // Set here as well because an empty list may send no selection change, and OK would then stay
    // enabled with nothing to choose.
    m_pOk->setEnabled(m_chartList->GetSelectedRow() >= 0);
}

void CSelectChartDlg::OnOK()
{
    if (m_chartList->GetSelectedRow() < 0)
        return;
    m_nSelectedChart = m_chartList->GetSelectedChart();
    accept();
}
