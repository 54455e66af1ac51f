#pragma once
// What an operator can see and reach of a window: a control wholly in view (clipped by no
// parent, inside its window, scrolled to where it lies in a scroll area), clicks only on such a
// control, and the controls that the Tab key reaches. Every walk clicks through ClickInView.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QScrollArea>
#include <QStringList>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace velmora::test {

// The part of the widget that its parents and its window leave in view, in its own
// coordinates; empty when it is not shown.
inline QRect VisibleRect(const QWidget* widget)
{
    if (!widget || !widget->isVisible())
        return {};
    QRect visible = widget->rect();
    QPoint offset(0, 0); // from the widget to the ancestor reached
    for (const QWidget* w = widget; !w->isWindow(); w = w->parentWidget()) {
        offset += w->pos();
        visible &= w->parentWidget()->rect().translated(-offset);
    }
    return visible;
}

// Scrolls each scroll area the widget lies in, innermost first, so that it shows, as an
// operator scrolls to a control.
inline void ScrollIntoView(QWidget* widget)
{
    for (QWidget* w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(w);
        if (area && area->widget() && area->widget()->isAncestorOf(widget))
            area->ensureWidgetVisible(widget, 0, 0);
    }
}

// A name for a control in a failure: its class, id and text.
inline QString Describe(const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("(none)");
    QString text = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        text += QStringLiteral(" #") + widget->objectName();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget); button && !button->text().isEmpty())
        text += QStringLiteral(" \"") + button->text() + u'"';
    return text;
}

// Empty when the control is wholly in view once scrolled to, else what hides it.
inline QString WhyNotInView(QWidget* widget)
{
    if (!widget)
        return QStringLiteral("no such control");
    if (!widget->isVisible())
        return Describe(widget) + QStringLiteral(" is not shown");
    ScrollIntoView(widget);
    const QRect visible = VisibleRect(widget);
    if (visible == widget->rect())
        return {};
    const QRect place(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
    return QStringLiteral("%1 at (%2,%3 %4x%5) in %6 shows only %7x%8 of it")
        .arg(Describe(widget))
        .arg(place.x())
        .arg(place.y())
        .arg(place.width())
        .arg(place.height())
        .arg(QString::fromLatin1(widget->window()->metaObject()->className()))
        .arg(visible.width())
        .arg(visible.height());
}

// Clicks the control as an operator does, at the point (its centre by default), once it is
// shown, enabled and wholly in view; fails the test otherwise.
inline void ClickInView(QWidget* widget, const QPoint& point = QPoint(), Qt::MouseButton button = Qt::LeftButton,
                        Qt::KeyboardModifiers modifiers = {})
{
    ASSERT_NE(widget, nullptr);
    const QString hidden = WhyNotInView(widget);
    ASSERT_TRUE(hidden.isEmpty()) << hidden.toStdString();
    ASSERT_TRUE(widget->isEnabled()) << Describe(widget).toStdString() << " is disabled";
    QTest::mouseClick(widget, button, modifiers, point.isNull() ? widget->rect().center() : point);
}

// Clicks the item of a list, table or tree as an operator does: the view in view, the item
// scrolled to inside it.
inline void ClickItemInView(QAbstractItemView* view, const QModelIndex& index)
{
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(index.isValid());
    const QString hidden = WhyNotInView(view);
    ASSERT_TRUE(hidden.isEmpty()) << hidden.toStdString();
    view->scrollTo(index);
    const QRect item = view->visualRect(index) & view->viewport()->rect();
    ASSERT_FALSE(item.isEmpty()) << Describe(view).toStdString() << ": the item is out of view";
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
}

// The controls under root that an operator sees now, and that the Tab key should reach when they
// are enabled; the parts of a control (a combo's edit, a list's viewport) are left out. Disabled
// ones too with withDisabled.
inline std::vector<QWidget*> TabControls(QWidget* root, bool withDisabled = false)
{
    std::vector<QWidget*> controls;
    const auto isControl = [](const QWidget* w) {
        return (w->focusPolicy() & Qt::TabFocus) && !qobject_cast<const QTabWidget*>(w) &&
               !w->inherits("QScrollArea") && !w->isWindow();
    };
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!isControl(w) || !w->isVisible() || (!withDisabled && !w->isEnabled()) || w->window() != root->window())
            continue;
        bool part = false;
        for (const QWidget* up = w->parentWidget(); up && up != root && !part; up = up->parentWidget())
            part = isControl(up);
        if (!part)
            controls.push_back(w);
    }
    return controls;
}

// Whether the Tab key's walk reached the control: it, its focus proxy or a part of it had the
// focus; for a radio button of an exclusive group any of the group (the arrows move inside).
inline bool TabReached(const QWidget* control, const std::set<const QWidget*>& focused)
{
    for (const QWidget* f : focused) {
        if (f == control || control->isAncestorOf(f) || control->focusProxy() == f)
            return true;
        const auto* radio = qobject_cast<const QAbstractButton*>(control);
        const auto* other = qobject_cast<const QAbstractButton*>(f);
        if (radio && other && radio->autoExclusive() && other->autoExclusive() &&
            radio->parentWidget() == other->parentWidget() && radio->inherits("QRadioButton") &&
            other->inherits("QRadioButton"))
            return true;
    }
    return false;
}

// Presses Tab in the active window until the focus has come round (at most presses times); the
// widgets that had the focus on the way.
inline std::set<const QWidget*> TabAround(QWidget* window, int presses)
{
    std::set<const QWidget*> focused;
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return focused;
    if (!QApplication::focusWidget())
        QTest::keyClick(window, Qt::Key_Tab);
    for (int i = 0; i < presses; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            break;
        focused.insert(focus);
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    return focused;
}

// The enabled controls under part that the Tab key, pressed round the window, does not reach.
inline QStringList NotReachedByTab(QWidget* window, QWidget* part)
{
    QStringList problems;
    const std::vector<QWidget*> controls = TabControls(part);
    const int presses = 2 * int(TabControls(window).size()) + 4;
    const std::set<const QWidget*> focused = TabAround(window, presses);
    for (QWidget* control : controls)
        if (!TabReached(control, focused))
            problems << Describe(control) + QStringLiteral(" is not reached by the Tab key");
    return problems;
}

// What keeps the controls of part (a page and what it shows now) from the operator of the
// window: a control out of view (a disabled one too: its values are read), an enabled control the
// Tab key does not reach.
inline QStringList Unreachable(QWidget* window, QWidget* part)
{
    QStringList problems;
    for (QWidget* control : TabControls(part, true))
        if (const QString why = WhyNotInView(control); !why.isEmpty())
            problems << why;
    return problems + NotReachedByTab(window, part);
}

} // namespace velmora::test
