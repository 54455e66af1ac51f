// Vaultkeep, the backup-and-restore tool.
//
// VELMORA_MESSAGEBOX_ANSWERS (for tests that run the program): a comma-separated list of
// answers ("ok", "cancel", "yes", "no") that the message boxes take in turn instead of asking;
// each box's text goes to the error output. Once the list is used up a box takes its cancel
// answer.

#include "platform/MessageBox.h"
#include "vaultkeep/VaultkeepStrings.h"
#include "vaultkeep/ui/VaultkeepApp.h"

#include <QApplication>

#include <cstdio>

namespace {

void AnswerMessageBoxesFromEnvironment()
{
    if (!qEnvironmentVariableIsSet("VELMORA_MESSAGEBOX_ANSWERS"))
        return;
    QStringList answers = qEnvironmentVariable("VELMORA_MESSAGEBOX_ANSWERS").split(u',', Qt::SkipEmptyParts);
    platform::SetMessageBoxHandler([answers](const platform::MessageBoxRequest& box) mutable {
        std::fprintf(stderr, "MessageBox: %s\n", qPrintable(QString(box.text).replace(u'\n', QStringLiteral("\\n"))));
        std::fflush(stderr);
        const QString answer = answers.isEmpty() ? QString() : answers.takeFirst().trimmed().toLower();
        if (answer == QLatin1String("yes"))
            return int(platform::IDYES);
        if (answer == QLatin1String("no"))
            return int(platform::IDNO);
        if (answer == QLatin1String("ok"))
            return int(platform::IDOK);
        if (answer == QLatin1String("cancel"))
            return int(platform::IDCANCEL);
        switch (box.style & platform::MB_TYPEMASK) {
        case platform::MB_OK:
            return int(platform::IDOK);
        case platform::MB_YESNO:
            return int(platform::IDNO);
        default:
            return int(platform::IDCANCEL);
        }
    });
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vaultkeep"));
    vaultkeep::UseVaultkeepStrings();
    AnswerMessageBoxesFromEnvironment();
    vaultkeep::CVaultkeepApp app;
    app.InitInstance(QApplication::arguments());
    return app.ExitInstance();
}
