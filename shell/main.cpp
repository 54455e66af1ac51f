// VelmoraTintwrightII, the main program.
//
// With VELMORA_MESSAGE_BOXES=stderr every message box is written to standard error and answered
// with its default button instead of being shown, so that a script or a test can run the
// program unattended and still read what it would have told the operator.
//
// SIGTERM ends the program as closing its window does (platform/SessionEnd.h).

#include "platform/MessageBox.h"
#include "platform/SessionEnd.h"
#include "shell/startup/InitApp.h"
#include "shell/app/VelmoraTintwrightApp.h"

#include <QApplication>
#include <cstdio>

namespace {

int AnswerOnStandardError(const platform::MessageBoxRequest& request)
{
    std::fprintf(stderr, "message box: %s\n", request.text.toLocal8Bit().constData());
    std::fflush(stderr);
    // The default button: the first unless the style names the second or third.
    static const std::vector<std::vector<int>> buttons = {
        {platform::IDOK},
        {platform::IDOK, platform::IDCANCEL},
        {platform::IDABORT, platform::IDRETRY, platform::IDIGNORE},
        {platform::IDYES, platform::IDNO, platform::IDCANCEL},
        {platform::IDYES, platform::IDNO},
        {platform::IDRETRY, platform::IDCANCEL},
    };
    const unsigned type = request.style & platform::MB_TYPEMASK;
    const std::vector<int>& set = type < buttons.size() ? buttons[type] : buttons[0];
    const size_t def = (request.style & platform::MB_DEFBUTTON3) ? 2 : (request.style & platform::MB_DEFBUTTON2) ? 1 : 0;
    return def < set.size() ? set[def] : set[0];
}

} // namespace

int main(int argc, char** argv)
{
    QApplication qtApp(argc, argv);
    // The program ends when its main window closes, not when some last window does: the main
    // window is hidden while a wizard or an outside program runs.
    QApplication::setQuitOnLastWindowClosed(false);
    if (qEnvironmentVariable("VELMORA_MESSAGE_BOXES") == QLatin1String("stderr"))
        platform::SetMessageBoxHandler(AnswerOnStandardError);

    CVelmoraTintwrightApp app(QCoreApplication::arguments().mid(1), [] { return std::make_unique<CInitApp>(); });
    if (!app.InitInstance()) {
        app.ExitInstance();
        return 1;
    }
    platform::WatchSessionEnd(&app, [&app] { app.EndSession(); });
    const int code = QApplication::exec();
    app.ExitInstance();
    return code;
}
