// velmora-measure: the stand-in of the measuring program (the program's path id 47), a
// simulated instrument. The program never starts it itself: it hands it to the profile-creation
// program (/e), which starts it as
//
//   velmora-measure -device:<measuring-device file> -out:<measurement file> [-layout:<layout file>]
//
// It reads the chart as the printer received it (the raster stream of the chart file below),
// finds the chart's pages by the code printed on them and the chart's layout in its chart
// library by that code (or measures the chart of -layout), and writes the measurement file
// (tools/instruments/Measurement.h). The instrument is the one the device file names.
//
// Settings under HKEY_LOCAL_MACHINE\SOFTWARE\Velmora\Instruments\Measure in the machine hive:
//   ChartFile (text)     the raster stream to read: the file port's spool file or the
//                        simulated printer's print file (sim-printer -print-file)
//   ChartLibrary (text)  the folder whose layout files (".lay", in it and below it) name the
//                        charts the instrument knows; the demo names the installation's layouts
//   PressProfile (text)  the CMYK output profile of the simulated press and medium
//   PressSeed (dword)    the press's dot gain and ink interaction; default 1
//   Seed (dword)         the instrument's noise and drift; default 1
//   Noise (text)         delta E of the noise of one reading; default 0.2
//   Drift (text)         delta E the readings drift per 100 patches; default 0.3
//   Fail, Hang, NoWrite, RecordFile: the faults of InstrumentSettings.h
// Exit code 0; 2 with a message on standard error when nothing usable can be measured.

#include "platform/Ansi.h"
#include "platform/AtomicFile.h"
#include "tools/instruments/InstrumentSettings.h"
#include "tools/instruments/Measurement.h"

#include <QCoreApplication>
#include <QFile>

using namespace instruments;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString self = QStringLiteral("velmora-measure");
    QStringList args;
    CFaults faults;
    if (const int code = BeginProgram(self, kMeasureKey, args, faults); code >= 0)
        return code;
    const CProgramSettings settings(kMeasureKey);

    QString device, out;
    CMeasureOptions options;
    for (const QString& arg : args) {
        if (arg.startsWith(QStringLiteral("-device:")))
            device = arg.mid(8);
        else if (arg.startsWith(QStringLiteral("-out:")))
            out = arg.mid(5);
        else if (arg.startsWith(QStringLiteral("-layout:")))
            options.layoutPath = arg.mid(8);
        else
            return Fail(self, QStringLiteral("unknown argument %1").arg(arg));
    }
    if (device.isEmpty() || out.isEmpty())
        return Fail(self,
                    QStringLiteral("usage: velmora-measure -device:<file> -out:<file> [-layout:<file>]"));

    QFile deviceFile(device);
    if (!deviceFile.open(QIODevice::ReadOnly))
        return Fail(self, QStringLiteral("no measuring device is set up (%1 cannot be read)").arg(device));
    // As the chart definitions read it: up to 255 bytes, up to a zero byte.
    QByteArray name = deviceFile.read(255);
    if (const qsizetype zero = name.indexOf('\0'); zero >= 0)
        name.truncate(zero);
    options.instrument = platform::FromAnsi(name);
    if (options.instrument.isEmpty())
        return Fail(self, QStringLiteral("no measuring device is set up (%1 is empty)").arg(device));
    options.chartFile = settings.Text("ChartFile");
    options.chartLibrary = settings.Text("ChartLibrary");
    options.pressProfile = settings.Text("PressProfile");
    options.pressSeed = settings.Dword("PressSeed", 1);
    options.seed = settings.Dword("Seed", 1);
    options.noise = settings.Number("Noise", options.noise);
    options.drift = settings.Number("Drift", options.drift);

    QByteArray measurement;
    QString error;
    if (!MeasureChart(options, measurement, error))
        return Fail(self, error);
    if (faults.noWrite)
        return 0;
    if (!platform::WriteFileAtomic(out, measurement, &error))
        return Fail(self, QStringLiteral("cannot write %1: %2").arg(out, error));
    return 0;
}
