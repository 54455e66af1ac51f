// lay-out-demo: lays out the demo installation in a new folder, with its profile databases, for
// the README's run command.
//
//   lay-out-demo <resources/demo> <folder>
//
// The folder must not exist yet: everything is laid out beside it first and takes its name
// only when complete, so a failure leaves nothing half made.

#include "tools/lay-out-demo/DemoInstall.h"
#include "tools/lay-out-demo/DemoLayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

namespace {

int Fail(const QString& message)
{
    std::fprintf(stderr, "lay-out-demo: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3)
        return Fail(QStringLiteral("usage: lay-out-demo <resources/demo> <folder>"));
    const QString source = QFileInfo(args[1]).absoluteFilePath();
    const QString folder = QFileInfo(args[2]).absoluteFilePath();
    if (QFileInfo::exists(folder))
        return Fail(QStringLiteral("%1 exists already").arg(folder));
    const QString parent = QFileInfo(folder).absolutePath();
    if (!QDir().mkpath(parent))
        return Fail(QStringLiteral("cannot make %1").arg(parent));

    // The files are made beside the final folder; the paths inside them name the final one.
    QTemporaryDir work(parent + QStringLiteral("/.lay-out-demo-XXXXXX"));
    if (!work.isValid())
        return Fail(QStringLiteral("cannot make a folder in %1").arg(parent));
    const QString staged = work.path() + QStringLiteral("/demo");
    QString error;
    if (!demolayout::LayOutWithDatabases(source, staged, &error, folder))
        return Fail(error);

    // The stand-ins of the outside programs come from beside this program.
    if (!demolayout::PlaceOutsidePrograms(QCoreApplication::applicationDirPath(), staged, &error))
        return Fail(error);

    if (!QDir().rename(staged, folder))
        return Fail(QStringLiteral("cannot move the installation to %1").arg(folder));
    std::printf("%s\n", qPrintable(folder));
    return 0;
}
