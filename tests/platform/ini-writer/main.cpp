// A second program for the INI tests: writes keys <prefix>0 ... <prefix><count - 1> of section
// "Keys" into one INI file, one write each, as the main program, the backup tool and the
// updater each write their own keys.
#include "platform/PrivateProfile.h"

#include <QCoreApplication>
#include <QStringList>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    const QString file = args[1];
    const QString prefix = args[2];
    const int count = args[3].toInt();
    for (int i = 0; i < count; ++i)
        if (!platform::WritePrivateProfileString(QStringLiteral("Keys"), prefix + QString::number(i),
                                                 QString::number(i), file))
            return 1;
    return 0;
}
