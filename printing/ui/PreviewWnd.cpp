/*
 * Shows a preview image that is loaded on a worker thread. StartLoading drops the current load and
 * starts a new one with its own watcher and cancel flag, while a timer animates the waiting text.
 * OnLoaded takes the result on the window's thread and derives the display image from it. Rotation
 * and mirroring rebuild that image from the kept source without loading again.
 */
#include "printing/ui/PreviewWnd.h"

#include "printing/preview/PreviewImage.h"

#include <QPainter>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

CPreviewWnd::CPreviewWnd(QWidget* parent) : QWidget(parent)
{
    setObjectName(QString::number(IDC_PREVIEW));
    m_pTimer = new QTimer(this);
    m_pTimer->setObjectName(QString::number(kLoadingTimer));
    m_pTimer->setInterval(kLoadingPeriodMs);
    connect(m_pTimer, &QTimer::timeout, this, &CPreviewWnd::OnLoadingTick);
}

CPreviewWnd::~CPreviewWnd()
{
    // This asks the loader to stop but does not wait for it.
    StopLoading();
}

void CPreviewWnd::StartLoading(const QString& path)
{
    StopLoading();
    m_sourceImage = QImage();
    m_displayImage = QImage();
    m_strPath = path;
    // Each load gets a fresh flag, so a new start cannot undo the cancelling of the old one.
    m_pCancel = std::make_shared<std::atomic<bool>>(false);
    auto* watcher = new QFutureWatcher<QImage>(this);
    m_pWatcher = watcher;
    connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, watcher] { OnLoaded(watcher); });
    // The size is read here because the worker must not touch the widget. A later resize does not
    // reach a running load.
    const QSize client = contentsRect().size();
    // The loader holds its own share of the cancel flag: the window may be gone before it ends.
    m_pWatcher->setFuture(QtConcurrent::run(
        [path, client, cancel = m_pCancel] { return preview::LoadPreview(path, client, *cancel); }));
    m_nDots = 0;
    m_pTimer->start();
    update();
}

void CPreviewWnd::StopLoading()
{
    if (!m_pWatcher)
        return;
    *m_pCancel = true;
    // A finished signal of the dropped load must not arrive here any more, so the link is cut
    // before the delayed deletion.
    m_pWatcher->disconnect(this);
    m_pWatcher->deleteLater();
    m_pWatcher = nullptr;
    m_pTimer->stop();
    m_nDots = 0;
    update();
}

void CPreviewWnd::OnLoaded(QFutureWatcher<QImage>* watcher)
{
    // A watcher that has been replaced must not overwrite the newer load's state.
    if (watcher != m_pWatcher)
        return;
    m_sourceImage = watcher->result();
    m_pWatcher = nullptr;
    // The watcher is still emitting its signal, so it cannot be deleted directly.
    watcher->deleteLater();
    m_pTimer->stop();
    m_nDots = 0;
    BuildDisplayImage();
    repaint();
    emit loadFinished();
}

void CPreviewWnd::OnLoadingTick()
{
    const int length = int(qstrlen(kLoadingText));
    // The count wraps to 1, not 0, so the text does not blink out: with ten characters it runs
    // from 1 to 10 and starts again at 1.
    m_nDots = m_nDots >= length ? 1 : m_nDots + 1;
    update();
}

bool CPreviewWnd::SetRotation(int degrees)
{
    if (degrees == m_nRotation)
        return true;
    m_nRotation = degrees;
    // During a load the new angle is only stored, and OnLoaded applies it.
    if (!IsLoading()) {
        BuildDisplayImage();
        update();
    }
    return true;
}

bool CPreviewWnd::SetMirror(bool mirror)
{
    if (mirror == m_bMirror)
        return true;
    m_bMirror = mirror;
    if (!IsLoading()) {
        BuildDisplayImage();
        update();
    }
    return true;
}

void CPreviewWnd::BuildDisplayImage()
{
    // Building from the source keeps turns from adding up: 90 followed by 180 shows 180, not 270.
    m_displayImage =
        m_sourceImage.isNull() ? QImage() : preview::DisplayImage(m_sourceImage, m_nRotation, m_bMirror);
}

void CPreviewWnd::DrawEdge(QPainter& painter) const
{
    // An inner sunken edge on the left, top and right sides.
    const QRect r = rect();
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.drawLine(r.topLeft(), r.topRight());
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(r.topRight(), r.bottomRight());
}

void CPreviewWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    DrawEdge(painter);
    if (IsLoading()) {
        if (m_nDots > 0) {
            painter.setPen(Qt::black);
            painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine,
                             QString::fromLatin1(kLoadingText).left(m_nDots));
        }
        return;
    }
    if (m_displayImage.isNull())
        return;
    painter.drawImage(
        QPoint((width() - m_displayImage.width()) / 2, (height() - m_displayImage.height()) / 2),
        m_displayImage);
    // The centred image may cover the border, so the edge is drawn again on top.
    DrawEdge(painter);
}
