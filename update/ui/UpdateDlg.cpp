/*
 * Builds the dialog from the package's module list and runs the update once the operator presses
 * OK. The constructor makes the controls and then calls OnInitDialog, which adds the about action
 * and fills in the package's texts; Cancel goes straight to reject. OnOK closes the dialog first,
 * then runs the job, which gets its progress dialog from a factory passed to it.
 */
#include "update/ui/UpdateDlg.h"

#include "platform/Locale.h"
#include "platform/MessageBox.h"
#include "update/ModuleList.h"
#include "update/UpdateJob.h"
#include "update/UpdateTexts.h"
#include "update/ui/AboutDlg.h"
#include "update/ui/ProgressDlg.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace update {

CUpdateDlg::CUpdateDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CUpdateDlg"));
    setWindowTitle(QStringLiteral("Update"));
    m_pMessage = new QLabel(this);
    m_pMessage->setObjectName(QStringLiteral("1006"));
    m_pMessage->setWordWrap(true);
    m_pMessage->setMinimumSize(300, 60);
    m_pMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("2"));
    connect(ok, &QPushButton::clicked, this, &CUpdateDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_pMessage, 1);
    layout->addLayout(buttons);
    // Comes last because it writes to m_pMessage, which must exist by then.
    OnInitDialog();
}

void CUpdateDlg::OnInitDialog()
{
    auto* about = new QAction(kAboutMenuText, this);
    about->setObjectName(QStringLiteral("IDM_ABOUTBOX"));
    connect(about, &QAction::triggered, this, [this] { OnSysCommand(IDM_ABOUTBOX); });
    addAction(about);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    setWindowIcon(style()->standardIcon(QStyle::SP_BrowserReload));

    const CModuleList list;
    QString message, caption;
    list.GetMessage(message);
    list.GetCaption(caption);
    m_pMessage->setText(message);
    setWindowTitle(caption);
}

void CUpdateDlg::OnSysCommand(unsigned id)
{
    // The mask drops the low four bits, which Windows keeps for itself in system commands: 0x10 to
    // 0x1F all open the about box, 0x20 does not.
    if ((id & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg about(this);
        about.exec();
    }
}

void CUpdateDlg::OnOK()
{
    // Hides the dialog and sets its result, but a modal exec returns only after this slot does, so
    // the job still runs within it.
    accept();
    CUpdateJob job([](const CModuleList& list) { return std::make_unique<CProgressDlg>(list); });
    if (!job.Run())
        return;
    const bool japanese = platform::SystemDefaultLangId() == platform::LANG_ID_JAPANESE;
    platform::MessageBox(nullptr, Text(EText::Completed, japanese), QString(),
                         platform::MB_OK | platform::MB_ICONINFORMATION);
}

} // namespace update
