#include "LauncherWalk.h"

#include "conditions/FirstSheetPages.h"

#include "conditions/ui/OutPutCondition1Page.h"
#include "conditions/ui/OutPutCondition2Page.h"
#include "conditions/ui/OutputCondition1PageMetallic.h"
#include "icc/ui/ICCProfileMakePage.h"
#include "printing/ui/PrinterSelectPage.h"
#include "printing/ui/selection/SelectFileFormatPage.h"
#include "profile/icm/ICMCtrl.h"
#include "profile/ui/ProfileConservationPage.h"
#include "shell/wizard/WizardTestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>

namespace launchertest {

using conditions::test::ClickComboItem;
using conditions::test::ClickListItem;
using conditions::test::Combo;
using wizardtest::Click;

SheetScript::SheetScript(std::deque<Action> actions) : m_actions(std::move(actions))
{
    connect(&m_timer, &QTimer::timeout, this, [this] { Tick(); });
    m_timer.start(20);
}

void SheetScript::Tick()
{
    if (m_bBusy || m_actions.empty())
        return;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* sheet = qobject_cast<CWizardSheet*>(w);
        if (!sheet || !sheet->IsRunning() || !sheet->isVisible() || sheet == m_pLast)
            continue;
        m_pLast = sheet;
        const Action action = std::move(m_actions.front());
        m_actions.pop_front();
        m_bBusy = true;
        wizardtest::Pump();
        action(*sheet);
        ++handled;
        m_bBusy = false;
        return;
    }
}

namespace {

QString ClassOf(const QWidget* page)
{
    return page ? QString::fromLatin1(page->metaObject()->className()) : QStringLiteral("(none)");
}

// The item of that text made the current one, by a click unless it is already.
void ChooseListItem(const QWidget* page, unsigned id, const QString& text)
{
    auto* list = page->findChild<QListWidget*>(QString::number(id));
    ASSERT_NE(list, nullptr) << id;
    if (text.isEmpty() || (list->currentItem() && list->currentItem()->text() == text))
        return;
    ClickListItem(list, text);
}

void ChooseComboItem(const QWidget* page, unsigned id, const QString& text)
{
    QComboBox* combo = Combo(page, id);
    ASSERT_NE(combo, nullptr) << id;
    if (text.isEmpty() || combo->currentText() == text)
        return;
    ClickComboItem(combo, text);
}

// Fails the test with the page and what it says is missing, and ends the sheet.
void GiveUp(CWizardSheet& sheet, const CWizardPage* page)
{
    ADD_FAILURE() << "Next stays disabled on " << ClassOf(page).toStdString() << ": "
                  << conditions::test::MissingReason(page).toStdString();
    sheet.EndSheet(platform::IDCANCEL);
}

} // namespace

void WalkConditions(CWizardSheet& sheet, const CreationChoice& choice,
                    const std::function<void(CWizardSheet&, CWizardPage*)>& atPage)
{
    for (int guard = 0; sheet.IsRunning() && guard < 20; ++guard) {
        CWizardPage* page = sheet.GetActivePage();
        if (qobject_cast<CSelectFileFormatPage*>(page) && !choice.format.isEmpty()) {
            const unsigned id = choice.format == QLatin1String("V2") ? CSelectFileFormatPage::IDC_FORMAT_V2
                                                                     : CSelectFileFormatPage::IDC_FORMAT_V3;
            auto* radio = page->findChild<QRadioButton*>(QString::number(id));
            ASSERT_NE(radio, nullptr);
            QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
            ASSERT_TRUE(radio->isChecked());
        } else if (qobject_cast<CPrinterSelectPage*>(page)) {
            ChooseListItem(page, CPrinterSelectPage::IDC_PRINTER_LIST, choice.printer);
            ChooseListItem(page, CPrinterSelectPage::IDC_INKSET_LIST, choice.inkSet);
        } else if (qobject_cast<COutputCondition1PageMetallic*>(page)) {
            ChooseComboItem(page, COutPutCondition1Page::IDC_PRINTER, choice.printer);
            ChooseComboItem(page, COutPutCondition1Page::IDC_INKSET, choice.inkSet);
        } else if (qobject_cast<COutPutCondition2Page*>(page)) {
            ChooseComboItem(page, COutPutCondition2Page::IDC_MEDIA, choice.medium);
        }
        wizardtest::Pump();
        if (atPage)
            atPage(sheet, page);
        if (!wizardtest::ButtonState(sheet).next)
            return GiveUp(sheet, page);
        Click(sheet, ID_WIZNEXT);
    }
}

namespace {

// The ICC step of a device profile is complete once it holds a profile: its "Import ICC
// Profile..." takes the installation's dummy profile of the ink set, as an operator with a
// profile at hand would.
void ImportIccProfile(CWizardPage* page)
{
    auto* make = qobject_cast<CICCProfileMakePageKT*>(page);
    const auto* owner = make ? dynamic_cast<const CICMCtrl*>(make->GetOwner()) : nullptr;
    auto* import = make ? make->GetDlgItem(CWizardPage::IDC_IMPORT) : nullptr;
    if (!owner || !import || make->GetCompleted() == 1)
        return;
    wizardtest::AnswerFileDialog(owner->GetDefaultIccPath());
    QTest::mouseClick(import, Qt::LeftButton);
    wizardtest::Pump();
}

} // namespace

bool WalkToSave(CWizardSheet& sheet, const QString& path,
                const std::function<bool(CWizardSheet&, CWizardPage*)>& atPage)
{
    for (int guard = 0; sheet.IsRunning() && guard < 80; ++guard) {
        CWizardPage* page = sheet.GetActivePage();
        if (atPage && !atPage(sheet, page))
            return false;
        ImportIccProfile(page);
        if (qobject_cast<CProfileConservationPage*>(page)) {
            auto* edit = page->findChild<QLineEdit*>(QString::number(CProfileConservationPage::IDC_PATH));
            EXPECT_NE(edit, nullptr);
            if (!edit)
                break;
            edit->setFocus();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, path);
            wizardtest::Pump();
            if (!wizardtest::ButtonState(sheet).finish) {
                GiveUp(sheet, page);
                return false;
            }
            Click(sheet, ID_WIZFINISH);
            return true;
        }
        if (!wizardtest::ButtonState(sheet).next) {
            GiveUp(sheet, page);
            return false;
        }
        Click(sheet, ID_WIZNEXT);
    }
    return false;
}

} // namespace launchertest
