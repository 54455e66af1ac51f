/*
 * Shows message boxes described by the system's style bits and translates the Qt button back into
 * the system's result id. MessageBox first moves the request to the application's thread, then
 * Show passes it to the installed handler or, without one, to a real QMessageBox. The handler is
 * shared by all threads and guarded by a mutex.
 */
#include "platform/MessageBox.h"

#include "platform/StringTable.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QMutex>
#include <QThread>

namespace platform {
namespace {

QMutex g_handlerLock;
MessageBoxHandler g_handler;

int ShowReal(const MessageBoxRequest& request)
{
    QMessageBox box(request.parent);
    box.setText(request.text);
    box.setWindowTitle(request.caption.isEmpty() ? QApplication::applicationDisplayName()
                                                 : request.caption);
    // The icon values share bits (0x30 contains 0x10 and 0x20), so the masked field is compared as
    // a whole. Style 0x124 splits into icon 0x20 (question), type 4 (Yes and No) and default index
    // 1 (No).
    switch (request.style & MB_ICONMASK) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    struct Button { QMessageBox::StandardButton button; int id; };
    // The order matters: the default button is an index into this list, whatever order Qt lays the
    // buttons out in.
    std::vector<Button> buttons;
    switch (request.style & MB_TYPEMASK) {
    case MB_OKCANCEL: buttons = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_ABORTRETRYIGNORE:
        buttons = {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
        break;
    case MB_YESNOCANCEL:
        buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
        break;
    case MB_YESNO: buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
    case MB_RETRYCANCEL: buttons = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}}; break;
    default: buttons = {{QMessageBox::Ok, IDOK}}; break;
    }
    QMessageBox::StandardButtons set;
    for (const auto& b : buttons)
        set |= b.button;
    box.setStandardButtons(set);
    const size_t def = (request.style & MB_DEFBUTTON3) ? 2 : (request.style & MB_DEFBUTTON2) ? 1 : 0;
    // An index past the list, such as the third button of a Yes/No box, leaves the default to Qt.
    if (def < buttons.size())
        box.setDefaultButton(buttons[def].button);
    const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const auto& b : buttons)
        if (b.button == pressed)
            return b.id;
    // Closing the box counts as its cancel button, or OK where it has none.
    for (const auto& b : buttons)
        if (b.id == IDCANCEL || b.id == IDNO)
            return b.id;
    return IDOK;
}

int Show(const MessageBoxRequest& request)
{
    MessageBoxHandler handler;
    {
        // Only the copy is made under the lock. The handler runs after its release, so it may open
        // another box or replace itself without deadlocking on this non-recursive mutex.
        QMutexLocker lock(&g_handlerLock);
        handler = g_handler;
    }
    if (handler)
        return handler(request);
    return ShowReal(request);
}

} // namespace

int MessageBox(QWidget* parent, const QString& text, const QString& caption, unsigned style)
{
    const MessageBoxRequest request{parent, text, caption, style};
    auto* app = QCoreApplication::instance();
    // On the application's thread a blocking queued call would wait for itself. With no
    // application there is no thread to hand over to, so the caller's is used.
    if (!app || QThread::currentThread() == app->thread())
        return Show(request);
    int result = IDCANCEL;
    // Capturing by reference works because the caller's frame stays blocked until the lambda has
    // run.
    QMetaObject::invokeMethod(app, [&] { result = Show(request); }, Qt::BlockingQueuedConnection);
    return result;
}

int MessageBoxId(QWidget* parent, unsigned stringId, unsigned style)
{
    return MessageBox(parent, LoadString(stringId), QString(), style);
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler)
{
    QMutexLocker lock(&g_handlerLock);
    // After the swap the parameter holds the previous handler, which is returned.
    std::swap(g_handler, handler);
    return handler;
}

} // namespace platform
