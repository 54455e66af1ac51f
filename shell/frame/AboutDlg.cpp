/*
 * Builds the about box and opens the maker's page when its link is clicked. The constructor takes
 * the version text and the language from the application settings, then lays out the controls.
 * Clicks on the link label pass through eventFilter to OpenLink, which uses the replaceable opener
 * shared by all instances of the dialog, or the desktop's own when none is set.
 */
#include "shell/frame/AboutDlg.h"

#include "foundation/controls/IconResource.h"
#include "foundation/settings/AppParamSingleton.h"
#include "platform/StringTable.h"
#include "shell/frame/AppTexts.h"
#include "shell/frame/Pictures.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <mutex>

namespace {

std::mutex g_openerLock;
CAboutDlg::UrlOpener g_opener;

// Without a settings instance the answer is false, which leads to the English address and font.
bool IsJapaneseInstallation()
{
    CAppParamSingleton* settings = CAppParamSingleton::GetInstance();
    return settings && settings->IsJapanese();
}

} // namespace

CAboutDlg::UrlOpener CAboutDlg::SetUrlOpener(UrlOpener opener)
{
    std::lock_guard lock(g_openerLock);
    // After the swap the parameter holds the previous opener, so a test can put it back later.
    std::swap(g_opener, opener);
    return opener;
}

QString CAboutDlg::VersionText()
{
    QString versionFile;
    if (CAppParamSingleton* settings = CAppParamSingleton::GetInstance())
        settings->GetPath(CAppParamSingleton::PATH_FILE_VERSION, versionFile);
    // A missing path and a file without a display version both end in an empty text, and so in
    // string 4200.
    const QString text = versionFile.isEmpty() ? QString() : apptexts::DisplayVersionText(versionFile);
    return text.isEmpty() ? platform::LoadString(apptexts::IDS_NO_VERSION) : text;
}

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    EnsurePictures();
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("About VelmoraTintwrightII"));

    auto* icon = new QLabel(this);
    icon->setPixmap(QPixmap::fromImage(LoadIconImage(128)));
    icon->setAlignment(Qt::AlignTop);

    m_pVersion = new QLabel(VersionText(), this);
    // Controls are named by their numbers, so they can be found with findChild.
    m_pVersion->setObjectName(QString::number(IDC_VERSION));
    auto* company = new QLabel(QStringLiteral("Copyright (C) Velmora Corporation"), this);

    const bool japanese = IsJapaneseInstallation();
    m_url = QUrl(platform::LoadString(japanese ? IDS_URL_JAPANESE : IDS_URL_ENGLISH));
    m_pLink = new QLabel(m_url.toString(), this);
    m_pLink->setObjectName(QString::number(IDC_LINK));
    QFont font = japanese ? QFont(QStringLiteral("ＭＳ Ｐゴシック")) : QFont(QStringLiteral("Tahoma"));
    font.setPixelSize(12);
    font.setUnderline(true);
    m_pLink->setFont(font);
    QPalette palette = m_pLink->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    m_pLink->setPalette(palette);
    m_pLink->setCursor(Qt::PointingHandCursor);
    m_pLink->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // The label shows a bare address, not an HTML anchor, so QLabel would not emit linkActivated;
    // the filter catches the click instead.
    m_pLink->installEventFilter(this);
    m_pLink->setFocusPolicy(Qt::NoFocus);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(16);
    grid->addWidget(icon, 0, 0, 3, 1);
    grid->addWidget(m_pVersion, 0, 1);
    grid->addWidget(company, 1, 1);
    grid->addWidget(m_pLink, 2, 1);
    grid->addWidget(buttons, 0, 2, 3, 1, Qt::AlignTop);
    setLayout(grid);
    // Ties the dialog to its size hint: it fits longer texts, but the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

bool CAboutDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pLink && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        OpenLink();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CAboutDlg::OpenLink()
{
    UrlOpener opener;
    {
        // Copies the opener under the lock and calls it after release, so an opener that itself
        // calls SetUrlOpener does not deadlock.
        std::lock_guard lock(g_openerLock);
        opener = g_opener;
    }
    if (opener)
        opener(m_url);
    else
        QDesktopServices::openUrl(m_url);
}
