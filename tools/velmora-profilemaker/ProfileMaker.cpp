/*
 * Measures charts and turns the readings into printer or monitor profiles by way of an external
 * profiler. ParseArguments fills an option map, and the mode functions after it take that map and
 * return an exit code. The modes that make a profile gather device values and Lab readings in the
 * same patch order, then hand them to MakeProfile, which runs the profiler, adds the private tags
 * and writes the result to /g. Those tags carry the measurement, the device data and the
 * parameters, the same three things RemakeProfile takes as files to build a profile again without
 * measuring.
 */
#include "ProfileMaker.h"

#include "platform/AtomicFile.h"
#include "platform/PrivateProfile.h"
#include "tools/instruments/Cgats.h"
#include "tools/instruments/ChartContent.h"
#include "tools/instruments/DisplayModel.h"
#include "tools/instruments/InstrumentLayout.h"
#include "tools/instruments/InstrumentSettings.h"
#include "tools/instruments/Measurement.h"
#include "tools/instruments/Profiler.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

using namespace instruments;

namespace profilemaker {

namespace {

const QString kSelf = QStringLiteral("velmora-profilemaker");
// Parameters writes under this section and RemakeProfile reads from it, so a new name would make
// older parameter texts unreadable: their Mode would not be found.
const QString kSection = QStringLiteral("Profile");

int Failed(const QString& message)
{
    return Fail(kSelf, message);
}

// Reports the first name without a value, in the order given. An option given with an empty value
// counts as missing, because value() yields an empty string in both cases.
bool Require(const QMap<QString, QString>& options, const QStringList& names, QString& error)
{
    for (const QString& name : names)
        if (options.value(name).isEmpty()) {
            error = QStringLiteral("/%1 is missing").arg(name);
            return false;
        }
    return true;
}

// The integer of an option; fallback when absent, nullopt when it is no integer.
std::optional<int> Integer(const QMap<QString, QString>& options, const QString& name, int fallback)
{
    // An option that is present but empty does not get the fallback: toInt fails on it, as it does
    // on a number too large for int, and the result is nullopt.
    if (!options.contains(name))
        return fallback;
    bool ok = false;
    const int v = options.value(name).toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// The profiler's part of the settings, checked by ReadProfilerSettings before use. An empty b2a
// means that the profiler gets no -b option. black serves new printer profiles and remakeBlack
// those made again; both have the same syntax.
struct ProfilerSettings
{
    QString program;
    QString quality;
    QString b2a;
    QString black;
    QString remakeBlack;
    int timeoutMs = 600000;
};

bool ReadProfilerSettings(ProfilerSettings& s, QString& error)
{
    const CProgramSettings settings(kProfileMakerKey);
    s.program = settings.Text("Profiler", QStringLiteral("colprof"));
    s.quality = settings.Text("Quality", QStringLiteral("m"));
    s.b2a = settings.Text("B2AQuality");
    s.black = settings.Text("Black", QStringLiteral("r"));
    s.remakeBlack = settings.Text("RemakeBlack", QStringLiteral("x"));
    // The cap of 24 hours (86400000 ms) also keeps the value within int. A larger dword such as
    // 4294967295 could otherwise turn into -1, which Qt's wait functions take as no time limit.
    s.timeoutMs = int(std::min<quint32>(settings.Dword("ProfilerTimeoutMs", 600000), 24 * 3600 * 1000));
    // These texts become profiler arguments, so only known forms pass: one letter for the quality,
    // one or none for B2A, and for black either one letter or "p" with five numbers, such as "p 0
    // 0.1 0.9 1 0.5".
    static const QRegularExpression quality(QStringLiteral("^[lmhu]$")), b2a(QStringLiteral("^[lmhun]?$")),
        black(QStringLiteral("^([zhxr]|p( +[0-9.]+){5})$"));
    if (!quality.match(s.quality).hasMatch() || !b2a.match(s.b2a).hasMatch() ||
        !black.match(s.black).hasMatch() || !black.match(s.remakeBlack).hasMatch()) {
        error = QStringLiteral(
            "the profiler settings are not understood (Quality, B2AQuality, Black, RemakeBlack)");
        return false;
    }
    return true;
}

// Builds the argument list piece by piece. A CMYK profile with quality "m", b2a "l" and black "r"
// gives -q m -b l -k r. An RGB printer profile gets neither -as nor -k.
QStringList ProfilerOptions(ProfileKind kind, const QString& quality, const QString& b2a,
                            const QString& black)
{
    QStringList o{QStringLiteral("-q"), quality};
    if (!b2a.isEmpty())
        o += {QStringLiteral("-b"), b2a};
    // For colprof, -as selects a shaper and matrix profile instead of lookup tables.
    if (kind == ProfileKind::Display)
        o += QStringLiteral("-as");
    else if (kind == ProfileKind::CmykOutput)
        o += QStringList{QStringLiteral("-k")} + black.split(u' ', Qt::SkipEmptyParts);
    return o;
}

// Removes what an earlier run left at path; false when it stays.
bool RemoveOld(const QString& path, QString& error)
{
    // A file that is not there counts as removed, so a first run passes.
    if (QFileInfo::exists(path) && !QFile::remove(path)) {
        error = QStringLiteral("cannot remove the old %1").arg(path);
        return false;
    }
    return true;
}

// Runs the measuring program; -1 when it ended well, else the exit code to end with.
int RunMeasuringProgram(const QString& program, const QString& device, const QString& out,
                        const QString& layout)
{
    QString error;
    // The old measurement has to go before the start. If the program then ends well without
    // writing, a file left from an earlier run would be taken for the new reading.
    if (!RemoveOld(out, error))
        return Failed(error);
    const CProgramSettings settings(kProfileMakerKey);
    const int timeoutMs =
        int(std::min<quint32>(settings.Dword("MeasureTimeoutMs", 600000), 24 * 3600 * 1000));
    QStringList arguments{QStringLiteral("-device:") + device, QStringLiteral("-out:") + out};
    // Without a layout the argument is left out altogether, and the measuring program has to
    // identify the chart itself.
    if (!layout.isEmpty())
        arguments << QStringLiteral("-layout:") + layout;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // The child's messages appear directly on this program's own output and error streams, so the
    // errors below need not repeat them.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    // With an empty standard input, a program that tries to read gets end of file instead of
    // waiting for the caller's input.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(10000))
        return Failed(QStringLiteral("the measuring program %1 cannot be started: %2")
                          .arg(program, process.errorString()));
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        // kill() only requests the end. This wait gives the process up to five seconds to
        // disappear before the QProcess object is destroyed.
        process.waitForFinished(5000);
        return Failed(QStringLiteral("the measuring program did not end within %1 s and was stopped")
                          .arg(timeoutMs / 1000));
    }
    // This test comes before the exit code, since exitCode() is meaningful only after a normal
    // exit.
    if (process.exitStatus() != QProcess::NormalExit)
        return Failed(QStringLiteral("the measuring program crashed"));
    // The measuring program's own code is passed to Fail as the code to end with, so the caller
    // can tell its failures apart.
    if (process.exitCode() != 0)
        return Fail(kSelf,
                    QStringLiteral("the measuring program ended with exit code %1").arg(process.exitCode()),
                    process.exitCode());
    return -1;
}

// Fills lab with one entry per table row, in row order, so that index i belongs to the same patch
// as device.values[i]. It stops at the first bad sample; lab then holds the rows before it and
// must not be used.
bool ReadLab(const CCgatsTable& table, std::vector<CLab>& lab, QString& error)
{
    const std::vector<int> columns = table.FindGroup(QStringLiteral("LAB_"), {"L", "A", "B"});
    if (columns.empty()) {
        error = QStringLiteral("the measurement holds no L*a*b* values");
        return false;
    }
    lab.clear();
    for (size_t r = 0; r < table.rows.size(); ++r) {
        double v[3];
        for (int k = 0; k < 3; ++k) {
            bool ok = false;
            const size_t c = size_t(columns[size_t(k)]);
            // A row too short for the column leaves ok false, so it fails in the same way as text
            // that is no number.
            v[k] = c < table.rows[r].size() ? table.rows[r][c].toDouble(&ok) : 0;
            if (!ok) {
                error = QStringLiteral("sample %1 of the measurement has no L*a*b* value").arg(r + 1);
                return false;
            }
        }
        lab.push_back({v[0], v[1], v[2]});
    }
    return true;
}

bool ReadFile(const QString& path, QByteArray& bytes, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    bytes = file.readAll();
    return true;
}

// The ink sum of the heaviest patch, rounded up: with patches of 280 and 312.4 the result is 313.
// Without patches it is 0.
double TotalInk(const CDeviceValues& device)
{
    double most = 0;
    for (const auto& v : device.values) {
        double sum = 0;
        for (double x : v)
            sum += x;
        most = std::max(most, sum);
    }
    return std::ceil(most);
}

// Records how the profile was made, as text for the parameters tag. RemakeProfile reads back Mode,
// Chart, Quality and B2AQuality; a key renamed here must be renamed there too.
QByteArray Parameters(int mode, const CDeviceValues& device, const QString& chart, const QString& quality,
                      const QString& b2a, const QString& black, double totalInk)
{
    platform::PrivateProfileFile ini;
    ini.Set(kSection, QStringLiteral("Mode"), QString::number(mode));
    ini.Set(kSection, QStringLiteral("ColorSpace"), QString::number(device.colorSpace));
    ini.Set(kSection, QStringLiteral("Chart"), chart);
    ini.Set(kSection, QStringLiteral("Quality"), quality);
    ini.Set(kSection, QStringLiteral("B2AQuality"), b2a);
    ini.Set(kSection, QStringLiteral("Black"), black);
    ini.Set(kSection, QStringLiteral("TotalInk"), QString::number(totalInk));
    return ini.Serialize();
}

// Profiles the data, finishes the profile and writes it to /g (unless asked to write nothing).
int MakeProfile(const ProfilerSettings& s, ProfileKind kind, const QByteArray& ti3,
                const QStringList& options, const QString& description, const CPrivateTags& tags,
                const QString& target)
{
    CProfilerRun run;
    run.program = s.program;
    run.options = options;
    run.description = description;
    run.timeoutMs = s.timeoutMs;
    QByteArray profile;
    QString error;
    // The tags go in only after the profiler has succeeded, as FinishProfile works on the bytes it
    // returned.
    if (!RunProfiler(run, ti3, profile, error) || !FinishProfile(profile, kind, tags, error))
        return Failed(error);
    // The fault is looked at only after profiling, so a run told to write nothing still reports
    // profiler errors.
    if (ReadFaults(CProgramSettings(kProfileMakerKey)).noWrite)
        return 0;
    if (!platform::WriteFileAtomic(target, profile, &error))
        return Failed(QStringLiteral("cannot write %1: %2").arg(target, error));
    return 0;
}

// The date is the day of this run, so a profile made again carries the day of the remake and not
// that of the measurement.
QString Description(const QString& chart)
{
    return QStringLiteral("%1 %2").arg(chart, QDate::currentDate().toString(Qt::ISODate));
}

} // namespace

// Takes strict pairs of option and value. Names are matched without regard to case, so /G and /g
// are the same option and together count as given twice. The value is taken as it stands, even
// when it starts with a slash. On failure the map keeps the pairs read so far.
bool ParseArguments(const QStringList& args, QMap<QString, QString>& options, QString& error)
{
    static const QStringList known{"cm", "e", "s", "m", "r", "p", "g", "am", "t"};
    options.clear();
    for (qsizetype i = 0; i < args.size(); i += 2) {
        // An argument without a slash becomes an empty name, which is not in the list and is
        // therefore reported as unknown.
        const QString name = args[i].startsWith(u'/') ? args[i].mid(1).toLower() : QString();
        if (!known.contains(name)) {
            error = QStringLiteral("unknown option %1").arg(args[i]);
            return false;
        }
        if (options.contains(name)) {
            error = QStringLiteral("/%1 given twice").arg(name);
            return false;
        }
        if (i + 1 >= args.size()) {
            error = QStringLiteral("/%1 without its value").arg(name);
            return false;
        }
        options.insert(name, args[i + 1]);
    }
    return true;
}

int MeasureOnly(const QMap<QString, QString>& o)
{
    QString error;
    if (!Require(o, {"e", "s", "m"}, error))
        return Failed(error);
    const int code = RunMeasuringProgram(o.value("e"), o.value("s"), o.value("m"), QString());
    // A measuring program that ended well but wrote nothing is the caller's to find out.
    return code < 0 ? 0 : code;
}

// Makes a profile from a fresh measurement of the chart in /r. Options, settings and layout are
// all checked before the measuring program starts, so a mistake there does not cost a whole
// measurement.
int MakeOutputProfile(const QMap<QString, QString>& o, bool rgb)
{
    QString error;
    ProfilerSettings s;
    if (!Require(o, {"e", "s", "m", "r", "g"}, error) || !ReadProfilerSettings(s, error))
        return Failed(error);
    const std::optional<int> space = Integer(o, QStringLiteral("t"), 0);
    if (!space || !Integer(o, QStringLiteral("am"), 0))
        return Failed(QStringLiteral("/t and /am take integers"));
    // An absent /t counts as 0 and passes. For CMYK, /t 6 or /t 7 stops here, while for RGB the
    // value only has to be an integer.
    if (!rgb && *space != 0 && *space != 5)
        return Failed(
            QStringLiteral("/t %1: only CMYK profiles (5) are made for printers of more inks").arg(*space));
    CInstrumentLayout layout;
    if (!layout.Load(o.value("r"), error))
        return Failed(error);
    // Here 0 or more means stop with that code; -1 means the measurement ended well.
    if (const int code = RunMeasuringProgram(o.value("e"), o.value("s"), o.value("m"), o.value("r"));
        code >= 0)
        return code;
    QByteArray measurement;
    CCgatsTable table;
    CDeviceValues device;
    std::vector<CLab> lab;
    // RunMeasuringProgram has removed any older file, so a file found here comes from this run.
    if (!QFileInfo::exists(o.value("m")))
        return Failed(QStringLiteral("the measuring program wrote no measurement"));
    // Both readers go through the same table, which keeps device values and Lab values in step.
    // The scale is 1.0 here, whereas reference data is read with kReferenceScale.
    if (!ReadFile(o.value("m"), measurement, error) || !ReadCgatsTable(measurement, table, error) ||
        !ReadDeviceValues(table, 1.0, device, error) || !ReadLab(table, lab, error))
        return Failed(QStringLiteral("the measurement: %1").arg(error));
    // The colour space is judged by the columns measured, not by /t: 6 stands for RGB and 5 for
    // CMYK.
    if (device.colorSpace != (rgb ? 6 : 5))
        return Failed(
            QStringLiteral("the chart %1 holds no %2 values").arg(layout.Name(), rgb ? "RGB" : "CMYK"));
    const ProfileKind kind = rgb ? ProfileKind::RgbOutput : ProfileKind::CmykOutput;
    const double totalInk = rgb ? 0 : TotalInk(device);
    CPrivateTags tags;
    tags.measurement = measurement;
    tags.deviceData = ReferenceText(layout.Name(), device);
    tags.parameters = Parameters(rgb ? 3 : 1, device, layout.Name(), s.quality, s.b2a, s.black, totalInk);
    return MakeProfile(s, kind, Ti3Output(device, lab, totalInk),
                       ProfilerOptions(kind, s.quality, s.b2a, s.black), Description(layout.Name()), tags,
                       o.value("g"));
}

// Starts no measuring program: CDisplayModel supplies the readings, so /e is not required. /s must
// still name a device file with content, because its text goes into the measurement as the
// instrument.
int MakeMonitorProfile(const QMap<QString, QString>& o)
{
    QString error;
    ProfilerSettings s;
    if (!Require(o, {"s", "m", "g"}, error) || !ReadProfilerSettings(s, error))
        return Failed(error);
    if (!Integer(o, QStringLiteral("am"), 0))
        return Failed(QStringLiteral("/am takes an integer"));
    QByteArray instrument;
    if (!ReadFile(o.value("s"), instrument, error) || instrument.isEmpty())
        return Failed(QStringLiteral("no measuring device is set up (%1)").arg(o.value("s")));
    // The patches: the chart's RGB values when its layout names some, else a set of our own.
    CDeviceValues rgb;
    QString chart = QStringLiteral("Monitor");
    if (!o.value("r").isEmpty()) {
        CInstrumentLayout layout;
        if (!layout.Load(o.value("r"), error))
            return Failed(error);
        chart = layout.Name();
        CCgatsTable table;
        // Reference data that is absent or cannot be read is no error here. Values of another
        // colour space are dropped, since the loop below needs exactly red, green and blue; the
        // empty set then leads to the built-in patches. The chart name stays that of the layout.
        if (!layout.ReferencePath().isEmpty() && ReadCgatsTable(layout.ReferencePath(), table, error) &&
            ReadDeviceValues(table, kReferenceScale, rgb, error) && rgb.colorSpace != 6)
            rgb = CDeviceValues();
    }
    if (rgb.values.empty())
        rgb = RgbValues(150);
    const CProgramSettings settings(kProfileMakerKey);
    CDisplayModel display(settings.Dword("DisplaySeed", 1), settings.Number("DisplayNoise", 0.05));
    std::vector<CXYZ> xyz;
    std::vector<CLab> lab;
    for (const std::vector<double>& v : rgb.values) {
        xyz.push_back(display.Measure(v[0], v[1], v[2]));
        // Lab is computed from the reading just stored, not from a second one, so the measurement
        // text and the profiler's data describe the same reading.
        lab.push_back(XYZToLab(xyz.back()));
    }
    const QByteArray measurement = MeasurementText(kSelf, chart, QString::fromUtf8(instrument), rgb, lab);
    if (!RemoveOld(o.value("m"), error) || !platform::WriteFileAtomic(o.value("m"), measurement, &error))
        return Failed(QStringLiteral("cannot write the measurement %1: %2").arg(o.value("m"), error));
    CPrivateTags tags;
    tags.measurement = measurement;
    tags.deviceData = ReferenceText(chart, rgb);
    // Mode 4 marks a monitor profile, which RemakeProfile refuses. Black and the ink total have no
    // meaning for a display and stay empty and 0.
    tags.parameters = Parameters(4, rgb, chart, s.quality, s.b2a, QString(), 0);
    return MakeProfile(s, ProfileKind::Display, Ti3Display(rgb, xyz),
                       ProfilerOptions(ProfileKind::Display, s.quality, s.b2a, QString()), Description(chart),
                       tags, o.value("g"));
}

// Builds a printer profile again from the measurement (/m), device data (/r) and parameters (/p)
// of an existing one. Quality settings come from those parameters where present, but black
// generation always comes from the RemakeBlack setting.
int RemakeProfile(const QMap<QString, QString>& o)
{
    QString error;
    ProfilerSettings s;
    if (!Require(o, {"m", "r", "p", "g"}, error) || !ReadProfilerSettings(s, error))
        return Failed(error);
    const std::optional<int> space = Integer(o, QStringLiteral("t"), 0);
    if (!space)
        return Failed(QStringLiteral("/t takes an integer"));
    QByteArray measurement, deviceData, parameters;
    CCgatsTable measured, devices;
    CDeviceValues device;
    std::vector<CLab> lab;
    if (!ReadFile(o.value("m"), measurement, error) || !ReadCgatsTable(measurement, measured, error) ||
        !ReadLab(measured, lab, error))
        return Failed(QStringLiteral("the measurement of the profile: %1").arg(error));
    if (!ReadFile(o.value("r"), deviceData, error) || !ReadCgatsTable(deviceData, devices, error) ||
        !ReadDeviceValues(devices, kReferenceScale, device, error))
        return Failed(QStringLiteral("the device data of the profile: %1").arg(error));
    // The two files are joined by position alone, so differing counts would pair readings with the
    // wrong patches.
    if (device.values.size() != lab.size())
        return Failed(QStringLiteral("the profile's device data hold %1 patches, its measurement %2")
                          .arg(device.values.size())
                          .arg(lab.size()));
    // /t is only a cross-check: 0 or absent accepts whatever the device data holds.
    if (*space != 0 && *space != device.colorSpace)
        return Failed(QStringLiteral("/t %1 does not match the profile's device data (%2)")
                          .arg(*space)
                          .arg(device.colorSpace));
    if (device.colorSpace != 5 && device.colorSpace != 6)
        return Failed(QStringLiteral("only CMYK and RGB printer profiles are made again"));
    if (!ReadFile(o.value("p"), parameters, error))
        return Failed(error);
    platform::PrivateProfileFile ini;
    ini.Parse(parameters);
    const auto mode = ini.Get(kSection, QStringLiteral("Mode"));
    // Mode 2 is what this function itself writes, so a profile made again can be made again once
    // more.
    if (!mode || (*mode != QLatin1String("1") && *mode != QLatin1String("2") && *mode != QLatin1String("3")))
        return Failed(QStringLiteral("the parameters of the profile are not those of a printer profile"));
    const QString quality = ini.Get(kSection, QStringLiteral("Quality")).value_or(s.quality);
    // The setting replaces only a missing key. A stored empty B2AQuality is kept and means no -b
    // option.
    const QString b2a = ini.Get(kSection, QStringLiteral("B2AQuality")).value_or(s.b2a);
    const QString chart = ini.Get(kSection, QStringLiteral("Chart")).value_or(QStringLiteral("Remake"));
    static const QRegularExpression qualities(QStringLiteral("^[lmhu]$")), b2as(QStringLiteral("^[lmhun]?$"));
    // The stored values did not pass through ReadProfilerSettings, so they are checked against the
    // same patterns before they become profiler arguments.
    if (!qualities.match(quality).hasMatch() || !b2as.match(b2a).hasMatch())
        return Failed(QStringLiteral("the parameters of the profile are not understood"));
    const ProfileKind kind = device.colorSpace == 5 ? ProfileKind::CmykOutput : ProfileKind::RgbOutput;
    const double totalInk = kind == ProfileKind::CmykOutput ? TotalInk(device) : 0;
    CPrivateTags tags;
    tags.measurement = measurement;
    // The device data is carried over byte for byte, not written anew from the parsed values, so
    // repeated remakes add no rounding.
    tags.deviceData = deviceData;
    tags.parameters = Parameters(2, device, chart, quality, b2a, s.remakeBlack, totalInk);
    return MakeProfile(s, kind, Ti3Output(device, lab, totalInk),
                       ProfilerOptions(kind, quality, b2a, s.remakeBlack), Description(chart), tags,
                       o.value("g"));
}

} // namespace profilemaker
