// velmora-tintkeeper: a stand-in for the RIP's profile-installation tool. It installs nothing:
// it records what it was asked to install, one line per run, and ends.
//
//   velmora-tintkeeper               install into the stand-alone RIP
//   velmora-tintkeeper -r:<key>      install into the RIP of the product installed under <key>
//
// The record goes to the file named by VELMORA_TINTKEEPER_RECORD, else to
// "velmora-tintkeeper.record" beside the program: the time, the destination and the folder it
// ran in, tab-separated. Exit code 0; 2 for arguments it does not know (recorded too); 1 when
// the record cannot be written (said on standard error).

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    QString destination = QStringLiteral("stand-alone");
    int exitCode = 0;
    if (args.size() == 1 && args[0].startsWith(QStringLiteral("-r:")) && args[0].size() > 3)
        destination = args[0].mid(3);
    else if (!args.isEmpty()) {
        destination = QStringLiteral("refused: ") + args.join(u' ');
        exitCode = 2;
    }

    QString record = qEnvironmentVariable("VELMORA_TINTKEEPER_RECORD");
    if (record.isEmpty())
        record = QCoreApplication::applicationDirPath() + QStringLiteral("/velmora-tintkeeper.record");
    QFile out(record);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        std::fprintf(stderr, "velmora-tintkeeper: cannot write %s: %s\n", qPrintable(record),
                     qPrintable(out.errorString()));
        return 1;
    }
    const QString line = QStringLiteral("%1\t%2\t%3\n")
                             .arg(QDateTime::currentDateTime().toString(Qt::ISODate), destination,
                                  QDir::currentPath());
    const QByteArray bytes = line.toUtf8();
    if (out.write(bytes) != bytes.size() || !out.flush()) {
        std::fprintf(stderr, "velmora-tintkeeper: cannot write %s: %s\n", qPrintable(record),
                     qPrintable(out.errorString()));
        return 1;
    }
    return exitCode;
}
