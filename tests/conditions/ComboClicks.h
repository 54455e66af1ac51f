#pragma once
// The operator's clicks on a combo of a page offscreen, and what the combo lists.

#include "wizard/WizardTestSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

namespace conditions::test {

inline QStringList ComboTexts(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; combo && i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

inline QComboBox* Combo(const QWidget* page, unsigned id)
{
    return page->findChild<QComboBox*>(QString::number(id));
}

// Opens the combo's list with a click (the combo in view) and clicks the item of that text.
inline void ClickComboItem(QComboBox* combo, const QString& text)
{
    ASSERT_NE(combo, nullptr);
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << text.toStdString() << " not in " << ComboTexts(combo).join(u'|').toStdString();
    ASSERT_TRUE(combo->isEnabled());
    velmora::test::ClickInView(combo);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    QAbstractItemView* view = combo->view();
    for (int waited = 0; !view->isVisible() && waited < 2000; waited += 10)
        QTest::qWait(10);
    ASSERT_TRUE(view->isVisible()) << "the list did not open";
    // A release within the double-click time of the opening click counts as part of it.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    const QModelIndex item = view->model()->index(index, 0);
    // The pointer rests on the item first, as a hand does: the list follows it before the click.
    QTest::mouseMove(view->viewport(), view->visualRect(item).center());
    wizardtest::Pump();
    velmora::test::ClickItemInView(view, item);
    wizardtest::Pump();
    ASSERT_FALSE(view->isVisible());
    ASSERT_EQ(combo->currentText(), text);
}

} // namespace conditions::test
