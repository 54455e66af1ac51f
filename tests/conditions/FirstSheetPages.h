#pragma once
// Driving the first-sheet pages offscreen: a sheet of condition mode with recorded message
// boxes, a profile double with its owner, and the operator's clicks on combos and lists.

#include "ComboClicks.h"
#include "ConditionPageDoubles.h"
#include "FirstSheetFixture.h"
#include "wizard/WizardTestSupport.h"

#include "conditions/firstsheet/ConditionConfirmModel.h"
#include "conditions/ui/ChoiceWidgets.h"
#include "conditions/ui/ConditionConfirm.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QListWidget>

namespace conditions::test {

class FirstSheetPagesTest : public FirstSheetTest
{
protected:
    void SetUp() override
    {
        FirstSheetTest::SetUp();
        MakeProfile(m_profile);
        m_owner.SetProfileCtrl(&m_profile);
        m_owner.SetEntry(&m_entry);
        m_owner.SetEntryItems(&m_items);
    }

    // Runs a sheet of the condition mode with these pages from the start page; the script acts on
    // the shown sheet.
    void RunPages(std::initializer_list<CWizardPage*> pages, const std::function<void(CWizardSheet&)>& script,
                  int start = 0)
    {
        CWizardSheet sheet(SHEET_MODE_CONDITION, 1);
        sheet.SetWizardMode();
        for (CWizardPage* page : pages)
            sheet.AddPage(page);
        sheet.SetActivePage(start);
        wizardtest::RunSheet(sheet, [&] { script(sheet); });
    }
    // The page, then a confirmation page to go on to.
    void RunWithConfirm(CWizardPage* page, const std::function<void(CWizardSheet&)>& script)
    {
        CConditionConfirm confirm(CConditionConfirmModel::IDS_CONFIRM_CONDITION, 1, 0, &m_owner);
        RunPages({page, &confirm}, script);
    }

    // The profile being made, its model entry and entry-item list, and their controller.
    CProfileCtrl m_profile;
    tintcore::CModelEntry m_entry;
    CEntryItem m_items;
    RecordingModelCtrl m_owner;
    wizardtest::BoxRecorder m_boxes;
};

inline void ClickListItem(QListWidget* list, const QString& text)
{
    ASSERT_NE(list, nullptr);
    const QList<QListWidgetItem*> items = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << text.toStdString();
    velmora::test::ClickItemInView(list, list->indexFromItem(items.front()));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    wizardtest::Pump();
    // The page lists its items again after a pick: compare by text.
    ASSERT_NE(list->currentItem(), nullptr);
    ASSERT_EQ(list->currentItem()->text(), text);
}

inline QStringList ListTexts(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; list && i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// The line that says why Next waits; empty while it is hidden.
inline QString MissingReason(const QWidget* page)
{
    const auto* label = page->findChild<QLabel*>(CMissingChoiceLabel::kObjectName);
    return label && label->isVisible() ? label->text() : QString();
}

} // namespace conditions::test
