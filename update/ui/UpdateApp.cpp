#include "update/ui/UpdateApp.h"

#include "update/UpdateJob.h"
#include "update/ui/UpdateDlg.h"

#include <QCoreApplication>

namespace update {

bool CUpdateApp::InitInstance()
{
    // The updater's own settings key; the main program's is "Velmora".
    QCoreApplication::setOrganizationName(QStringLiteral("VELMORA"));
    QCoreApplication::setApplicationName(QStringLiteral("Update"));
    // An update that was killed is undone before anything else is offered.
    CUpdateJob::RecoverInterrupted();
    CUpdateDlg dlg;
    m_pMainWnd = &dlg;
    dlg.exec();
    m_pMainWnd = nullptr;
    return false;
}

} // namespace update
