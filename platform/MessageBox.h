#pragma once
// The one message-box function of the system. Tests install a handler that records the box
// and answers it, so no test ever blocks on a modal box.

#include <QString>
#include <functional>

class QWidget;

namespace platform {

// Styles (combinable) and results, with the system's values.
enum : unsigned {
    MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2, MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4, MB_RETRYCANCEL = 0x5, MB_TYPEMASK = 0xF,
    MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20, MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40, MB_ICONMASK = 0xF0,
    MB_DEFBUTTON2 = 0x100, MB_DEFBUTTON3 = 0x200,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

struct MessageBoxRequest
{
    QWidget* parent = nullptr;
    QString text;
    QString caption;
    unsigned style = MB_OK;
};

using MessageBoxHandler = std::function<int(const MessageBoxRequest&)>;

// Shows the box on the UI thread (a worker blocks until it is answered) and returns the
// button pressed. The caption defaults to the application's display name.
int MessageBox(QWidget* parent, const QString& text, const QString& caption = QString(),
               unsigned style = MB_OK);
// The same with the text of a string-table id.
int MessageBoxId(QWidget* parent, unsigned stringId, unsigned style = MB_OK);

// Replaces the real box; an empty handler restores it. Returns the previous handler.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

} // namespace platform
