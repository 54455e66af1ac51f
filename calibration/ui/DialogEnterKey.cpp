/*
 * Consumes Enter for a dialog, clicking OK or Cancel only if that button has the focus; other keys
 * are left alone.
 */
#include "calibration/ui/DialogEnterKey.h"

#include <QKeyEvent>
#include <QPushButton>

bool HandleDialogEnterKey(QKeyEvent* event, const QWidget* focus, QPushButton* ok, QPushButton* cancel)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    if (focus && (focus == ok || focus == cancel))
        static_cast<QPushButton*>(const_cast<QWidget*>(focus))->click();
    event->accept();
    return true;
}
