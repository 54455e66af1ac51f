#pragma once
// Drives the modal windows of a chart print with real clicks and keys: the print settings dialog
// (played by the test's script once its printer search and preview are done), the file dialogs,
// the question before a file is replaced, the progress dialog and the ink-consumption dialog.

#include "foundation/propertylist/PropertyItem.h"
#include "foundation/propertylist/PropertyListCtrl.h"
#include "printing/ui/InkConsumptionDlg.h"
#include "printing/ui/PreviewWnd.h"
#include "printing/ui/PrintSettingDialog.h"
#include "printing/ui/RipProgressDlg.h"
#include "support/OperatorView.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

namespace rip::test {

// Chooses the entry of a row of the print settings with real clicks and keys.
inline void Choose(CPrintSettingDialog& dialog, int key, const QString& text)
{
    CPropertyListCtrl* list = dialog.GetPropertyList();
    int row = -1;
    for (int i = 0; i < list->count(); ++i)
        if (list->GetItemDataPtr(i)->m_nKey == key &&
            list->GetItemDataPtr(i)->m_nKind != CPropertyItem::kTitle)
            row = i;
    ASSERT_GE(row, 0) << "no row " << key;
    list->scrollToItem(list->item(row));
    velmora::test::ClickInView(list->viewport(), QPoint(20, list->visualItemRect(list->item(row)).center().y()));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    auto* combo = list->findChild<QComboBox*>(QString::number(CPropertyListCtrl::kComboId));
    ASSERT_TRUE(combo && combo->isVisible());
    const int wanted = combo->findText(text);
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries << combo->itemText(i);
    ASSERT_GE(wanted, 0) << text.toStdString() << " not in " << entries.join(u'|').toStdString();
    while (combo->currentIndex() != wanted)
        QTest::keyClick(combo, combo->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
    QApplication::processEvents();
}

// Answers the modal windows the job opens while it runs: the print settings (by the test's
// script, once the printers are searched and the page is shown), the file dialogs from a queue
// of paths (an empty one cancels), the question before a file is replaced (yes), the progress
// dialog (Cancel once, when asked to), and the ink-consumption dialog (OK).
class ModalDriver
{
public:
    std::function<void(CPrintSettingDialog&)> settings;
    std::deque<QString> files;
    bool cancel = false;
    int fileDialogs = 0;
    int inkDialogs = 0;
    std::vector<std::pair<QString, QString>> inkRows;

    ModalDriver()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Step(); });
        m_timer.start(5);
    }

private:
    void Step()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || modal == m_pAnswered)
            return;
        if (auto* print = qobject_cast<CPrintSettingDialog*>(modal)) {
            if (settings && print->IsSearchDone() && !print->GetPreview()->IsLoading())
                Later(modal, [this, print] { settings(*print); });
        } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            ++fileDialogs;
            const QString path = files.empty() ? QString() : files.front();
            if (!files.empty())
                files.pop_front();
            if (path.isEmpty()) {
                dialog->reject();
                return;
            }
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            edit->setText(path);
            Later(modal, [edit] { QTest::keyClick(edit, Qt::Key_Return); });
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (QAbstractButton* yes = box->button(QMessageBox::Yes))
                Later(modal, [yes] { velmora::test::ClickInView(yes); });
        } else if (modal->objectName() == QString::number(CRipProgressDlg::IDD)) {
            auto* button = modal->findChild<QPushButton*>(QString::number(CRipProgressDlg::ID_CANCEL));
            if (cancel && button->isEnabled()) {
                cancel = false;
                Later(modal, [button] { velmora::test::ClickInView(button); });
            }
        } else if (modal->objectName() == QString::number(CInkConsumptionDlg::IDD)) {
            ++inkDialogs;
            auto* ok = modal->findChild<QPushButton*>(QString::number(CInkConsumptionDlg::ID_OK));
            Later(modal, [ok] { velmora::test::ClickInView(ok); });
        }
    }
    // Acts once the timer's slot has returned: an action that opens a window of its own must
    // not hold the slot, or the timer would not run again until that window closed.
    void Later(QWidget* modal, std::function<void()> action)
    {
        m_pAnswered = modal;
        QTimer::singleShot(0, modal, [this, action] {
            action();
            m_pAnswered = nullptr;
        });
    }

    QTimer m_timer;
    QWidget* m_pAnswered = nullptr; // answered, not yet gone
};

} // namespace rip::test
