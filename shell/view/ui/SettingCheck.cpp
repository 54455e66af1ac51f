/*
 * Shows a notice over a background image and ends with one of two results. SetMissingItems turns
 * two readiness flags into a state, and MakeText joins string resources to fit that state. The
 * buttons and reject() all finish through done().
 */
#include "shell/view/ui/SettingCheck.h"

#include "foundation/controls/IconResource.h"
#include "platform/StringTable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr unsigned IDS_HEADER = 61300;
constexpr unsigned IDS_MEDIA_ITEM = 61301;
constexpr unsigned IDS_DEVICE_ITEM = 61302;
constexpr unsigned IDS_CLOSING = 61303;
} // namespace

CSettingCheck::CSettingCheck(QWidget* parent) : QDialog(parent), m_background(LoadIconImage(IDB_BACKGROUND))
{
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("VelmoraTintwrightII"));
    m_pText = new QLabel(this);
    m_pText->setObjectName(QString::number(IDC_TEXT));
    m_pText->setWordWrap(true);
    m_pText->setMinimumWidth(480);
    m_pText->setAttribute(Qt::WA_TranslucentBackground);
    auto* setting = new QPushButton(QStringLiteral("Setting"), this);
    setting->setObjectName(QString::number(IDC_SETTING));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QString::number(IDC_CANCEL));
    setting->setDefault(true);
    connect(setting, &QPushButton::clicked, this, [this] { done(kSetting); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(kCancel); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(setting);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 14);
    layout->addWidget(m_pText);
    layout->addStretch();
    layout->addLayout(buttons);
    // Needs m_pText, so it comes after the label is created. The notice starts with nothing listed
    // until the caller reports what is missing.
    SetMissingItems(true, true);
}

// State 0 lists both items, so each test includes it. State 1 gives header, media item and
// closing; -1 gives header and closing alone.
QString CSettingCheck::MakeText(int state)
{
    QString text = platform::LoadString(IDS_HEADER);
    if (state == 0 || state == 1)
        text += platform::LoadString(IDS_MEDIA_ITEM);
    if (state == 0 || state == 2)
        text += platform::LoadString(IDS_DEVICE_ITEM);
    return text + platform::LoadString(IDS_CLOSING);
}

void CSettingCheck::SetMissingItems(bool mediaReady, bool deviceReady)
{
    if (!mediaReady)
        m_nState = deviceReady ? 1 : 0;
    else
        m_nState = deviceReady ? -1 : 2;
    m_pText->setText(MakeText(m_nState));
}

// Escape and closing the window arrive here. QDialog's own version would end with 0, which is
// neither kSetting nor kCancel.
void CSettingCheck::reject()
{
    done(kCancel);
}

void CSettingCheck::paintEvent(QPaintEvent* event)
{
    // Without an image the dialog keeps its normal look.
    if (m_background.isNull())
        return QDialog::paintEvent(event);
    QPainter painter(this);
    // Stretches the image to the whole dialog, whatever its proportions.
    painter.drawImage(rect(), m_background);
}
