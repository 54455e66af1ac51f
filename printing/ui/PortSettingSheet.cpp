#include "printing/ui/PortSettingSheet.h"
#include "platform/StringTable.h"
#include "printing/ui/PortSetting1394.h"
#include "printing/ui/PortSettingEther.h"
#include "printing/ui/PortSettingFile.h"
#include "printing/ui/PortSettingUSB2.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

CPortSettingSheet::CPortSettingSheet(unsigned captionId, int tabWidth, QWidget* parent, int firstPage)
    : QDialog(parent), m_nFirstPage(firstPage)
{
    setWindowTitle(platform::LoadString(captionId));
    m_pTabs = new QTabWidget(this);
    m_pTabs->setObjectName(QString::number(IDC_TAB));
    m_pTabs->setFixedWidth(tabWidth);
    m_pOk = new QPushButton(QStringLiteral("OK"), this);
    m_pOk->setObjectName(QStringLiteral("1"));
    m_pCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_pCancel->setObjectName(QStringLiteral("2"));
    for (QPushButton* b : {m_pOk, m_pCancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(m_pOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);

    // OK and Cancel end at the tab control's right edge.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_pOk);
    buttons->addWidget(m_pCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pTabs);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CPortSettingSheet::AddPage(CPortSetting* page)
{
    m_pTabs->addTab(page, page->GetCaption());
}

int CPortSettingSheet::GetPageCount() const
{
    return m_pTabs->count();
}

CPortSetting* CPortSettingSheet::GetPage(int index) const
{
    return qobject_cast<CPortSetting*>(m_pTabs->widget(index));
}

bool CPortSettingSheet::SetActivePage(int index)
{
    if (index < 0 || index >= GetPageCount())
        return false;
    m_pTabs->setCurrentIndex(index);
    return true;
}

int CPortSettingSheet::GetActiveIndex() const
{
    return m_pTabs->currentIndex();
}

void CPortSettingSheet::showEvent(QShowEvent* event)
{
    if (m_nFirstPage >= 0) {
        SetActivePage(m_nFirstPage);
        m_nFirstPage = -1;
    }
    QDialog::showEvent(event);
}

void CPortSettingSheet::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (focusWidget() == m_pOk || focusWidget() == m_pCancel)
            static_cast<QPushButton*>(focusWidget())->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

int CPortSettingSheet::ShowPortSettings(QWidget* parent)
{
    CPortSettingSheet sheet(IDS_CAPTION, kTabWidth, parent, 0);
    sheet.AddPage(new CPortSettingFile(&sheet));
    sheet.AddPage(new CPortSetting1394(&sheet));
    sheet.AddPage(new CPortSettingUSB2(&sheet));
    sheet.AddPage(new CPortSettingEther(&sheet));
    const int saved = CPortSetting::GetSavedPageIndex();
    sheet.m_nFirstPage = saved >= 0 && saved < sheet.GetPageCount() ? saved : 0;
    const int result = sheet.exec();
    if (result == QDialog::Accepted) {
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            sheet.GetPage(i)->SaveValues();
        if (CPortSetting* shown = sheet.GetPage(sheet.GetActiveIndex()))
            shown->SavePageIndex();
    }
    return result;
}
