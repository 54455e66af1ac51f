// velmora-profilemaker: the stand-in of the profile-creation program (the program's path id 48).
// It has the chart measured by the measuring program it is given (the simulated instrument,
// tools/velmora-measure) and makes ICC profiles with the profiler of the distribution's colour
// tools. The command lines the program gives it (every path in double quotes):
//
//   /cm 0 /e <measuring program> /s <device file> /m <measurement>          measure only
//   /cm 1 /e .. /s .. /m .. /r <layout> /g <profile> /am <n> /t <space>     CMYK output profile
//   /cm 3 /e .. /s .. /m .. /r <layout> /g <profile> /am <n>                RGB output profile
//   /cm 4 /e .. /s .. /m .. /r <layout> /g <profile> /am <n>                monitor profile
//   /cm 2 /m <measurement> /r <device data> /p <parameters> /g <profile> /t <space>   remake
//
// /m is where the measurement goes (0, 1, 3, 4; an old one is removed first, so a failed run
// never leaves a stale file), or the measurement of a remake. /r is the chart's layout file
// (its pages, and the device values it names), or a remake's device data. /t is the colour-space
// code of the device values (5 CMYK; 0 takes them as the data has them); /am is taken and not
// used. A monitor is measured on a simulated display of this program's own: /e is not started,
// and the patches are the RGB values the layout names, or a set of the program's own.
//
// A profile is written to /g only when the profiler made one that Little CMS opens and that
// converts colours; it carries the creator 'logo' and the tags 'CIED' (the measurement), 'DevD'
// (the device values, as chart reference data) and 'Pmtr' (the parameters, an INI text), which
// a remake (the program's "Black Replacement") takes back: it makes the profile again with the
// black generation of RemakeBlack.
//
// Settings under HKEY_LOCAL_MACHINE\SOFTWARE\Velmora\Instruments\ProfileMaker in the machine hive:
//   Profiler (text)            the profiler; default "colprof" on the PATH
//   Quality (text)             its -q: l, m (default), h or u
//   B2AQuality (text)          its -b, when set
//   Black (text)               its -k for a make; default r
//   RemakeBlack (text)         its -k for a remake; default x
//   MeasureTimeoutMs (dword)   the bound on the measuring program; default 600000
//   ProfilerTimeoutMs (dword)  the bound on the profiler; default 600000
//   DisplaySeed (dword), DisplayNoise (text): the simulated display; defaults 1 and 0.05
//   Fail, Hang, NoWrite (no profile written), RecordFile: the faults of InstrumentSettings.h
// Exit codes: 0; the measuring program's own code when it fails; 2 with a message on standard
// error for anything else.

#include "ProfileMaker.h"

#include "tools/instruments/InstrumentSettings.h"

#include <QCoreApplication>

using namespace instruments;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString self = QStringLiteral("velmora-profilemaker");
    QStringList args;
    CFaults faults;
    if (const int code = BeginProgram(self, kProfileMakerKey, args, faults); code >= 0)
        return code;
    QMap<QString, QString> options;
    QString error;
    if (!profilemaker::ParseArguments(args, options, error))
        return Fail(self, error);
    const QString mode = options.value(QStringLiteral("cm"));
    if (mode == QLatin1String("0"))
        return profilemaker::MeasureOnly(options);
    if (mode == QLatin1String("1") || mode == QLatin1String("3"))
        return profilemaker::MakeOutputProfile(options, mode == QLatin1String("3"));
    if (mode == QLatin1String("4"))
        return profilemaker::MakeMonitorProfile(options);
    if (mode == QLatin1String("2"))
        return profilemaker::RemakeProfile(options);
    return Fail(self, QStringLiteral("no mode /cm 0 to 4 given"));
}
