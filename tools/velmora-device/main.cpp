// velmora-device: the stand-in of the measuring instrument's device set-up program (the
// program's path id 46). It "sets up" the instrument by writing the measuring-device file the
// program started it for: the instrument's name, alone, as the chart definitions read it.
//
//   velmora-device /s "<measuring-device file>"
//
// Settings under HKEY_LOCAL_MACHINE\SOFTWARE\Velmora\Instruments\Device in the machine hive:
//   Instrument (text)  the name written; default "DeviceGretagSpectroScan" (the others the
//                      program knows: "DeviceDTP41", "DeviceMinilino", "DeviceI1IO", "DeviceDSCA")
//   Fail, Hang, NoWrite, RecordFile: the faults of InstrumentSettings.h
// Exit code 0; 2 for bad arguments or a file that cannot be written.

#include "platform/AtomicFile.h"
#include "tools/instruments/InstrumentSettings.h"

#include <QCoreApplication>

using namespace instruments;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString self = QStringLiteral("velmora-device");
    QStringList args;
    CFaults faults;
    if (const int code = BeginProgram(self, kDeviceKey, args, faults); code >= 0)
        return code;
    const CProgramSettings settings(kDeviceKey);
    if (args.size() != 2 || args[0].compare(QStringLiteral("/s"), Qt::CaseInsensitive) != 0 ||
        args[1].isEmpty())
        return Fail(self, QStringLiteral("usage: velmora-device /s \"<measuring-device file>\""));
    const QString name = settings.Text("Instrument", QStringLiteral("DeviceGretagSpectroScan"));
    if (name.isEmpty() || name.toUtf8().size() > 255)
        return Fail(self, QStringLiteral("the instrument name must hold 1 to 255 bytes"));
    if (faults.noWrite)
        return 0;
    QString error;
    if (!platform::WriteFileAtomic(args[1], name.toUtf8(), &error))
        return Fail(self, QStringLiteral("cannot write %1: %2").arg(args[1], error));
    return 0;
}
