#include "printing/ui/PrintSettingDialog.h"

#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "printing/settings/PrintSettingRules.h"

#include <QHBoxLayout>
#include <QPushButton>

CPrintSettingDialog::CPrintSettingDialog(unsigned captionId, CProfileCtrl*, CPrintCondition*, unsigned,
                                         tintcore::CProfileDataEntry*, int, QWidget* parent)
    : QDialog(parent), m_pRules(std::make_unique<CPrintSettingRules>()), m_nCaptionId(captionId)
{
    setObjectName(QString::number(IDD));
    auto* layout = new QHBoxLayout(this);
    m_pOutput = new QPushButton(tr("Output"), this);
    m_pOutput->setObjectName(QString::number(IDC_OUTPUT));
    m_pCancel = new QPushButton(tr("Cancel"), this);
    m_pCancel->setObjectName(QString::number(IDC_CANCEL));
    layout->addWidget(m_pOutput);
    layout->addWidget(m_pCancel);
    connect(m_pOutput, &QPushButton::clicked, this, &CPrintSettingDialog::OnOutput);
    connect(m_pCancel, &QPushButton::clicked, this, &CPrintSettingDialog::OnCancel);
}

CPrintSettingDialog::~CPrintSettingDialog() = default;

int CPrintSettingDialog::DoModal()
{
    return exec() == QDialog::Accepted ? platform::IDOK : platform::IDCANCEL;
}

bool CPrintSettingDialog::event(QEvent* event) { return QDialog::event(event); }
void CPrintSettingDialog::keyPressEvent(QKeyEvent* event) { QDialog::keyPressEvent(event); }
void CPrintSettingDialog::reject() { QDialog::reject(); }
void CPrintSettingDialog::OnInitDialog() {}
void CPrintSettingDialog::OnOutput() { accept(); }
void CPrintSettingDialog::OnCancel() { reject(); }
void CPrintSettingDialog::OnGetMediaSize() {}
void CPrintSettingDialog::OnPropertyChanged(CPropertyItem*) {}
void CPrintSettingDialog::BuildRows() {}
void CPrintSettingDialog::ShowRows() {}
void CPrintSettingDialog::ShowSizes() {}
void CPrintSettingDialog::ShowMedia() {}
