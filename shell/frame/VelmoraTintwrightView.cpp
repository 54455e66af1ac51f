#include "shell/frame/VelmoraTintwrightView.h"

#include "platform/MessageBox.h"
#include "shell/frame/AppTexts.h"
#include "shell/startup/InitApp.h"

CVelmoraTintwrightView::CVelmoraTintwrightView(CMainFrame* frame, CMainFrame::StartupJobFactory startupJob)
    : CMainListViewEx(frame), m_pFrame(frame)
{
    setObjectName(QStringLiteral("59648")); // the first pane of a frame
    // The job reports by a posted message; this object exists already, so the report cannot
    // be lost however fast the job is.
    if (startupJob)
        m_pStartupJob = startupJob();
    if (m_pStartupJob)
        m_pStartupJob->SetReport(false); // the view reports a failure, not the worker thread
    if (m_pStartupJob && !m_pStartupJob->Start(this)) {
        // No worker thread: the start-up fails the way a failing job would report it.
        platform::PostMessage(this, WM_STARTUP_DONE, 1, 0);
    }
}

CVelmoraTintwrightView::~CVelmoraTintwrightView()
{
    // The end of the view is the end of the program: the start-up job is over first, then
    // the process-wide data goes (in a sibling-tool installation the peer hears of it first).
    m_pStartupJob.reset();
    CInitApp::DeleteSingletonsAtExit();
}

void CVelmoraTintwrightView::SetFrameEnabled(bool enable, bool first)
{
    m_pFrame->SetFrameEnabled(enable, first);
}

bool CVelmoraTintwrightView::event(QEvent* event)
{
    if (event->type() == platform::MessageEvent::Type()) {
        auto* message = static_cast<platform::MessageEvent*>(event);
        if (message->message() == WM_STARTUP_DONE) {
            OnStartupDone(message->wParam() == 0);
            return true;
        }
    }
    return CMainListViewEx::event(event);
}

void CVelmoraTintwrightView::OnStartupDone(bool succeeded)
{
    emit startupFinished();
    if (succeeded) {
        m_pStartupJob.reset();
        SetFrameEnabled(true, m_bFirstActivation);
        m_bFirstActivation = false;
        return;
    }
    const int code = m_pStartupJob ? m_pStartupJob->GetErrorCode() : 0;
    const QString text = m_pStartupJob ? m_pStartupJob->GetErrorText() : QString();
    platform::MessageBox(nullptr, apptexts::StartupFailureText(code, text), QString(), platform::MB_ICONERROR);
    platform::PostMessage(m_pFrame, CMainFrame::WM_STARTUP_FAILED);
}

bool CVelmoraTintwrightView::OnCommand(unsigned id)
{
    switch (id) {
    case ID_SWITCH_TO_LIST:
        m_pFrame->ShowListScreen(m_nListLayoutMode);
        m_nListLayoutMode = CMainFrame::LAYOUT_LIST_REMEMBERED;
        return true;
    case ID_BACK:
        clearSelection();
        m_pFrame->ShowMainScreen(CMainFrame::LAYOUT_MAIN_BACK);
        return true;
    case ID_EXIT:
        m_pFrame->close();
        return true;
    default:
        return false;
    }
}
