/*
 * Builds the frameless start-up window and paints it in layers. Create must run before the window
 * is shown: it makes the pictures available, fixes the size, and then places the text, cells and
 * scaled picture, which depend on that size. paintEvent draws picture and strip, then leaves the
 * cells to the base class.
 */
#include "shell/frame/SplashWnd.h"

#include "foundation/controls/IconResource.h"
#include "shell/frame/Pictures.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

namespace {
const QSize kPictureSize(500, 264);
} // namespace

const QColor CSplashWnd::kStrip(239, 239, 239);

CSplashWnd::CSplashWnd(QWidget* parent, int stepInterval, int cellCount)
    : CMessageDialogTWR(0, parent, IDD, stepInterval, cellCount)
{
}

bool CSplashWnd::Create()
{
    // Has to precede LoadIconImage, which finds the picture only once the resources are
    // registered.
    EnsurePictures();
    setObjectName(QString::number(IDD));
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setModal(false);
    setFixedSize(kPictureSize.width(), kPictureSize.height() + kStripHeight);

    m_pText = new QLabel(QStringLiteral("Initializing the application..."), this);
    m_pText->setObjectName(QString::number(IDC_TEXT));
    m_pText->setAttribute(Qt::WA_TranslucentBackground);
    m_pText->setGeometry(10, height() - kStripHeight, width() - 20, 22);

    // As on window creation: the cells in the strip.
    CreateProgressCells();

    m_picture = LoadIconImage(IDB_SPLASH);
    // A missing picture is no failure: paintEvent fills its area with white instead.
    if (!m_picture.isNull())
        m_picture = m_picture.scaled(width(), height() - kStripHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    // Centred on the screen.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen)
        move(screen->availableGeometry().center() - rect().center());
    return true;
}

void CSplashWnd::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        const int pictureHeight = height() - kStripHeight;
        if (!m_picture.isNull())
            painter.drawImage(QPoint(0, 0), m_picture);
        else
            painter.fillRect(QRect(0, 0, width(), pictureHeight), Qt::white);
        painter.fillRect(QRect(0, pictureHeight, width(), kStripHeight), kStrip);
    }
    // The cells and the block on top.
    CMessageDialogTWR::paintEvent(event);
}
