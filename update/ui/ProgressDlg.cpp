/*
 * Puts up the window and the wait cursor in the constructor, moves the bar through SetPos and
 * StepIt, and takes both down in Close, which the destructor calls as well. Key presses are
 * ignored, and so are close requests until Close has run.
 */
#include "update/ui/ProgressDlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>

namespace update {

CProgressDlg::CProgressDlg(const CModuleList& list)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("CProgressDlg"));
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Raised);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(16, 12, 16, 14);
    auto* text = new QLabel(QStringLiteral("Updating..."), frame);
    layout->addWidget(text);
    m_pBar = new QProgressBar(frame);
    m_pBar->setObjectName(QStringLiteral("1003"));
    m_pBar->setTextVisible(false);
    layout->addWidget(m_pBar);
    setFixedSize(320, 76);

    // Stays -1 if the list sets nothing, and -1 & 0xFFFF is 65535; a count of 70000 would give
    // 4464.
    int count = -1;
    list.GetProcessCount(count);
    m_pBar->setRange(0, count & 0xFFFF);
    SetPos(0);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_bWaitCursor = true;
    show();
    repaint();
}

CProgressDlg::~CProgressDlg()
{
    Close();
}

int CProgressDlg::GetPos() const
{
    return m_nPos;
}

void CProgressDlg::SetPos(int pos)
{
    // The bar shows no more than its range; the job's count goes on.
    m_nPos = pos;
    // QProgressBar ignores a value outside its range, so without the clamp a jump past the end
    // would leave the bar where it was.
    m_pBar->setValue(std::clamp(pos, m_pBar->minimum(), m_pBar->maximum()));
}

void CProgressDlg::StepIt()
{
    SetPos(m_nPos + 1);
    repaint();
    QThread::msleep(kStepPauseMs);
}

void CProgressDlg::Close()
{
    // Override cursors form a stack, so the one pushed by the constructor must be popped exactly
    // once, even when Close runs again from the destructor.
    if (m_bWaitCursor) {
        QGuiApplication::restoreOverrideCursor();
        m_bWaitCursor = false;
    }
    m_bClosing = true;
    hide();
}

void CProgressDlg::keyPressEvent(QKeyEvent* event)
{
    event->ignore(); // no buttons and no Esc: only the job ends it
}

void CProgressDlg::closeEvent(QCloseEvent* event)
{
    if (!m_bClosing)
        event->ignore();
}

} // namespace update
