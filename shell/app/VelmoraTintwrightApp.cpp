#include "shell/app/VelmoraTintwrightApp.h"

#include "foundation/files/InterruptedRestore.h"
#include "foundation/peer/ZEPCommunicationSingleton.h"
#include "foundation/settings/AppParamSingleton.h"
#include "ledgerwell/engine/DataBase.h"
#include "ledgerwell/engine/ProfileDataBase.h"
#include "platform/MessageBox.h"
#include "platform/NamedMutex.h"
#include "platform/StringTable.h"
#include "printing/charts/ChartCatalogueService.h"
#include "printing/job/ChartPrintService.h"
#include "printing/ui/charts/RegisterSaveChartPages.h"
#include "shell/app/LaunchOptions.h"
#include "shell/app/WizardRegistrations.h"
#include "shell/startup/RuntimeClasses.h"
#include "shell/frame/AboutDlg.h"
#include "shell/frame/AppTexts.h"
#include "shell/frame/SplashWnd.h"
#include "shell/frame/VelmoraTintwrightView.h"

#include <QApplication>
#include <clocale>

CVelmoraTintwrightApp::CVelmoraTintwrightApp(QStringList arguments, CMainFrame::StartupJobFactory startupJob)
    : m_arguments(std::move(arguments)), m_startupJob(std::move(startupJob))
{
}

CVelmoraTintwrightApp::~CVelmoraTintwrightApp()
{
    CloseSplash();
    m_pMainWnd.reset();
}

bool CVelmoraTintwrightApp::InitInstance()
{
    // One instance: the lock is taken in one step, so two programs started at the same moment
    // cannot both pass. A second instance ends silently, leaving the first alone; a program
    // that cannot take the lock at all does not run unguarded either.
    const QString mutexName = QString::fromLatin1(kInstanceMutex);
    m_pInstanceMutex = std::make_unique<platform::NamedMutex>(mutexName);
    if (!m_pInstanceMutex->IsOwned()) {
        if (!platform::NamedMutex::Exists(mutexName))
            qWarning("VelmoraTintwrightII: cannot take the instance lock %s",
                     qPrintable(platform::NamedMutex::LockFilePath(mutexName)));
        m_pInstanceMutex.reset();
        return false;
    }

    std::setlocale(LC_ALL, "");
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationName(QStringLiteral("VelmoraTintwrightII"));

    if (CheckSettings() == apptexts::IDS_INIT_FAILED)
        return false;

    // With the sibling tool in charge only a start by that tool counts.
    CAppParamSingleton* settings = CAppParamSingleton::GetInstance();
    if (settings && settings->GetFlag(CAppParamSingleton::CODE_RIP) == CAppParamSingleton::CODE_RIP_ZEP &&
        !ProcessLaunchOptions()) {
        CAppParamSingleton::DeleteInstance();
        platform::MessageBox(nullptr, platform::LoadString(apptexts::IDS_NO_DIRECT_START), QString(), platform::MB_OK);
        return false;
    }

    // A restore of the backup tool that was killed is finished before the databases open.
    QString root;
    if (settings)
        settings->GetPath(CAppParamSingleton::PATH_ROOT, root);
    RecoverInterruptedRestore(root);

    m_pSplash = new CSplashWnd(nullptr, kSplashStepMs, kSplashCells);
    if (m_pSplash->Create()) {
        m_pSplash->show();
        m_pSplash->repaint();
    }

    // The main window comes up hidden; its view starts the start-up job.
    // The wizards' pages and entry controllers come from their factories by class name and
    // number; their libraries make them known before the first wizard can run.
    RegisterWizardParts();
    RegisterRuntimeClasses();
    // Wizard pages print their charts and test images through the chart print job.
    InstallChartPrinter();
    // Pages find their charts in the chart definitions, and the multi-ink-limit page its
    // orange-ink chart through the chart list.
    InstallChartCatalogue();
    InstallChartChooser();
    m_pMainWnd = std::make_unique<CMainFrame>(m_startupJob);
    connect(m_pMainWnd->GetView(), &CVelmoraTintwrightView::startupFinished, this, &CVelmoraTintwrightApp::CloseSplash);
    connect(m_pMainWnd.get(), &CMainFrame::applicationCommand, this, [this](unsigned id) {
        if (id == CMainFrame::ID_APP_ABOUT)
            OnAppAbout();
    });
    connect(m_pMainWnd.get(), &CMainFrame::closed, this, [this] { QCoreApplication::exit(GetExitCode()); });
    return true;
}

int CVelmoraTintwrightApp::GetExitCode() const
{
    return m_pMainWnd && m_pMainWnd->IsClosingAfterFailure() ? 1 : 0;
}

int CVelmoraTintwrightApp::ExitInstance()
{
    CloseSplash();
    m_pMainWnd.reset();
    ledgerwell::CProfileDataBase::DeleteAllInstance();
    ledgerwell::CDataBase::FinishConponent(nullptr);
    return 0;
}

int CVelmoraTintwrightApp::CheckSettings()
{
    // The application creates the settings service; the start-up job finds it loaded.
    if (CAppParamSingleton::GetInstance() && CAppParamSingleton::IsLoadSucceeded())
        return 0;
    const QString message =
        apptexts::StartupFailureText(CAppParamSingleton::GetErrorCode(), CAppParamSingleton::GetErrorText());
    platform::MessageBox(nullptr, message, QString(), platform::MB_ICONERROR);
    CAppParamSingleton::DeleteInstance();
    return apptexts::IDS_INIT_FAILED;
}

void CVelmoraTintwrightApp::CloseSplash()
{
    if (!m_pSplash)
        return;
    delete m_pSplash; // stops its timer with it
    m_pSplash = nullptr;
    if (m_pMainWnd)
        m_pMainWnd->repaint();
}

bool CVelmoraTintwrightApp::ProcessLaunchOptions()
{
    const CLaunchOptions options = CLaunchOptions::Parse(m_arguments);
    if (!options.m_strServerHost.isEmpty()) {
        if (CZEPCommunicationSingleton* peer = CZEPCommunicationSingleton::GetInstance()) {
            peer->Connect(quint32(options.m_nOwnPort), quint32(options.m_nServerPort), options.m_strServerHost);
            peer->SetChartFolder(options.m_strChartFolder);
        }
    }
    return options.m_bSlave;
}

void CVelmoraTintwrightApp::EndSession()
{
    if (m_pMainWnd)
        m_pMainWnd->EndSession();
    else
        QCoreApplication::exit(0);
}

void CVelmoraTintwrightApp::OnAppAbout()
{
    CAboutDlg about(m_pMainWnd.get());
    about.exec();
}
