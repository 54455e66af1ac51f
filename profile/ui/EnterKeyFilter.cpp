/*
 * Stops Return and keypad Enter at an edit through an event filter, before the dialog can act on
 * them.
 */
#include "profile/ui/EnterKeyFilter.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace {

class CEnterKeyFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Accepting the ShortcutOverride makes Qt deliver the key as a normal KeyPress,
                // which is then swallowed by the true result.
                event->accept();
                return event->type() == QEvent::KeyPress;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void SwallowEnterKey(QWidget* edit)
{
    // The edit is the filter's parent and deletes it.
    if (edit)
        edit->installEventFilter(new CEnterKeyFilter(edit));
}
