/*
 * Makes an ICC profile from readings with an external profiler and adds private data to it.
 * Ti3Output and Ti3Display write the characterization text, RunProfiler hands it to the program
 * through a temporary folder and returns the profile bytes, and FinishProfile checks those bytes,
 * embeds three private tags and checks the result again. ReadPrivateTag later takes such a tag's
 * data back out. Profiles travel between these steps as byte arrays, with Little CMS handles
 * opened only inside each step.
 */
#include "tools/instruments/Profiler.h"

#include <QDir>
#include <array>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <lcms2.h>

namespace instruments {

namespace {

// The creator field takes bytes 80 to 83 of the ICC header and the profile id the 16 bytes from
// 84.
constexpr char kCreator[4] = {'l', 'o', 'g', 'o'};
constexpr qsizetype kCreatorOffset = 80;
constexpr qsizetype kIdOffset = 84;

// Packs four characters with the first in the highest byte: "CIED" becomes 0x43494544. The casts
// to quint8 stop a negative char from filling the higher bytes.
cmsTagSignature Signature(const char s[4])
{
    return cmsTagSignature(quint32(quint8(s[0])) << 24 | quint32(quint8(s[1])) << 16 |
                           quint32(quint8(s[2])) << 8 | quint32(quint8(s[3])));
}

// Owns the Little CMS handle; h is null when the bytes are empty or no profile, so callers test it
// first. Copying is barred because two owners would close one handle twice.
struct Profile
{
    cmsHPROFILE h = nullptr;
    explicit Profile(const QByteArray& bytes)
        : h(bytes.isEmpty() ? nullptr
                            : cmsOpenProfileFromMem(bytes.constData(), cmsUInt32Number(bytes.size())))
    {
    }
    ~Profile()
    {
        if (h)
            cmsCloseProfile(h);
    }
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;
};

// The profile converts device values to its connection space and back (displays: one way).
bool Usable(const Profile& p, ProfileKind kind, QString& error)
{
    const bool display = kind == ProfileKind::Display;
    const cmsColorSpaceSignature space = kind == ProfileKind::CmykOutput ? cmsSigCmykData : cmsSigRgbData;
    if (!p.h) {
        error = QStringLiteral("the profiler wrote no ICC profile");
        return false;
    }
    // A profile that opens may still be of the wrong sort, so class and colour space must both
    // match the requested kind.
    if (cmsGetDeviceClass(p.h) != (display ? cmsSigDisplayClass : cmsSigOutputClass) ||
        cmsGetColorSpace(p.h) != space) {
        error = QStringLiteral("the profiler wrote a profile of another kind or colour space");
        return false;
    }
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    const cmsUInt32Number format = kind == ProfileKind::CmykOutput ? TYPE_CMYK_16 : TYPE_RGB_16;
    // The transforms are created just to learn whether Little CMS can build them; no colour is
    // converted. Output profiles need both directions, a display profile only the one to L*a*b*.
    cmsHTRANSFORM forward =
        cmsCreateTransform(p.h, format, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
    cmsHTRANSFORM back = display ? nullptr
                                 : cmsCreateTransform(lab, TYPE_Lab_DBL, p.h, format,
                                                      INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
    const bool ok = forward && (display || back);
    if (forward)
        cmsDeleteTransform(forward);
    if (back)
        cmsDeleteTransform(back);
    cmsCloseProfile(lab);
    if (!ok)
        error = QStringLiteral("the profile the profiler wrote cannot convert colours");
    return ok;
}

} // namespace

namespace {

// Device values with three readings per patch (L*a*b* or XYZ).
QByteArray Ti3(const QString& deviceClass, const QString& colorRep, double totalInk,
               const CDeviceValues& device, const QList<QByteArray>& readingColumns,
               const std::vector<std::array<double, 3>>& readings)
{
    CCgatsWriter out("CTI3", "\n");
    out.Keyword("DESCRIPTOR", QStringLiteral("Velmora characterization data"));
    out.Keyword("ORIGINATOR", QStringLiteral("velmora-profilemaker"));
    out.Keyword("DEVICE_CLASS", deviceClass);
    out.Keyword("COLOR_REP", colorRep);
    // A limit of 0 or less means none, and the keyword is left out. A limit of 300 is written as
    // "300.0".
    if (totalInk > 0)
        out.Keyword("TOTAL_INK_LIMIT", QString::number(totalInk, 'f', 1));
    out.Fields(QList<QByteArray>{"SAMPLE_ID"} + device.columns + readingColumns);
    // Values and readings are paired by position, and the shorter list ends the table.
    for (size_t i = 0; i < device.values.size() && i < readings.size(); ++i) {
        QList<QByteArray> row{QByteArray::number(qulonglong(i + 1))};
        for (double v : device.values[i])
            row.append(CCgatsWriter::Number(v, 2));
        for (double v : readings[i])
            row.append(CCgatsWriter::Number(v, 4));
        out.Row(row);
    }
    return out.Text();
}

} // namespace

// Colour space 5 is written as CMYK and anything else as RGB, for which the ink limit is dropped.
// The order L, a, b in each triple must match the column names passed along.
QByteArray Ti3Output(const CDeviceValues& device, const std::vector<CLab>& lab, double totalInk)
{
    std::vector<std::array<double, 3>> readings;
    for (const CLab& c : lab)
        readings.push_back({c.L, c.a, c.b});
    const bool cmyk = device.colorSpace == 5;
    return Ti3(QStringLiteral("OUTPUT"), cmyk ? QStringLiteral("CMYK_LAB") : QStringLiteral("RGB_LAB"),
               cmyk ? totalInk : 0, device, {"LAB_L", "LAB_A", "LAB_B"}, readings);
}

// XYZ values go out in the scale the caller gives them.
QByteArray Ti3Display(const CDeviceValues& rgb, const std::vector<CXYZ>& xyz)
{
    std::vector<std::array<double, 3>> readings;
    for (const CXYZ& c : xyz)
        readings.push_back({c.X, c.Y, c.Z});
    return Ti3(QStringLiteral("DISPLAY"), QStringLiteral("RGB_XYZ"), 0, rgb, {"XYZ_X", "XYZ_Y", "XYZ_Z"},
               readings);
}

// Runs the profiler and waits for it, so the calling thread is blocked until the program ends or
// the time is up. On success profile holds the file's bytes, while the early failures leave it
// empty.
bool RunProfiler(const CProfilerRun& run, const QByteArray& ti3, QByteArray& profile, QString& error)
{
    profile.clear();
    QString program = run.program;
    // A bare name is searched for in the executable path and becomes empty when not found. A name
    // with a slash is taken as it is, and a wrong one shows up when the process is started.
    if (!program.contains(u'/'))
        program = QStandardPaths::findExecutable(program);
    if (program.isEmpty()) {
        error = QStringLiteral("the profiler %1 is not installed").arg(run.program);
        return false;
    }
    // The folder is deleted when this function returns, which is why the profile is read into
    // memory before that.
    QTemporaryDir work;
    if (!work.isValid()) {
        error = QStringLiteral("no temporary folder for the profiler");
        return false;
    }
    // The base name without suffix: the data file adds .ti3 to it, while the profiler is given the
    // bare name as its last argument.
    const QString data = work.filePath(QStringLiteral("chart"));
    const QString output = work.filePath(QStringLiteral("profile.icc"));
    QFile file(data + QStringLiteral(".ti3"));
    // Writes are buffered, so flush is needed to notice a full disk here rather than as a puzzling
    // profiler failure.
    if (!file.open(QIODevice::WriteOnly) || file.write(ti3) != ti3.size() || !file.flush()) {
        error = QStringLiteral("cannot write the characterization data");
        return false;
    }
    file.close();
    QProcess process;
    process.setProgram(program);
    // Arguments are passed as a list without a shell, so spaces in the description need no
    // quoting. The caller's options come before the fixed ones.
    process.setArguments(
        run.options + QStringList{QStringLiteral("-D"), run.description, QStringLiteral("-O"), output, data});
    process.setWorkingDirectory(work.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    // A profiler that asks for input meets the end of the file at once instead of waiting until
    // the timeout.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(10000)) {
        error = QStringLiteral("the profiler %1 cannot be started: %2").arg(program, process.errorString());
        return false;
    }
    if (!process.waitForFinished(run.timeoutMs)) {
        // The second wait lets the killed process end before its QProcess object and working
        // folder are destroyed.
        process.kill();
        process.waitForFinished(5000);
        // Whole seconds by integer division: 1500 ms is reported as 1 s.
        error =
            QStringLiteral("the profiler did not end within %1 s and was stopped").arg(run.timeoutMs / 1000);
        return false;
    }
    const QString said = QString::fromLocal8Bit(process.readAll()).trimmed();
    // Keeps the last three lines for messages. The trimming before it matters, as a closing line
    // break would otherwise count as one of the three.
    const QString lastWords = said.section(u'\n', -3);
    // A crash is tested apart from the exit code, since the code means nothing after one.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        error =
            QStringLiteral("the profiler failed (exit code %1): %2").arg(process.exitCode()).arg(lastWords);
        return false;
    }
    QFile result(output);
    // Exit code 0 alone is not taken as success: the file must exist and hold something.
    if (!result.open(QIODevice::ReadOnly) || (profile = result.readAll()).isEmpty()) {
        error = QStringLiteral("the profiler ended without writing a profile: %1").arg(lastWords);
        return false;
    }
    return true;
}

// Changes the bytes in place, and a failure after the first save can leave them partly changed, so
// profile should be used only when this returns true.
bool FinishProfile(QByteArray& profile, ProfileKind kind, const CPrivateTags& tags, QString& error)
{
    {
        // The inner block closes this handle before the saved bytes are edited and opened afresh.
        Profile p(profile);
        if (!Usable(p, kind, error))
            return false;
        const std::pair<const char*, const QByteArray*> privateTags[] = {
            {"CIED", &tags.measurement}, {"DevD", &tags.deviceData}, {"Pmtr", &tags.parameters}};
        for (const auto& [sig, data] : privateTags) {
            // The type header: the tag's own signature as its type, 4 bytes reserved.
            const QByteArray bytes = QByteArray(sig, 4) + QByteArray(4, '\0') + *data;
            // Data of 10 bytes makes a tag of 18. Empty data still writes the 8 header bytes, so
            // the tag exists and the final check finds it.
            if (!cmsWriteRawTag(p.h, Signature(sig), bytes.constData(), cmsUInt32Number(bytes.size()))) {
                error = QStringLiteral("cannot add the tag %1").arg(QLatin1String(sig));
                return false;
            }
        }
        cmsUInt32Number size = 0;
        // The call without a buffer only reports the size needed. Requiring 128, the length of an
        // ICC header, guarantees that the fields replaced below lie within the bytes.
        if (!cmsSaveProfileToMem(p.h, nullptr, &size) || size < 128) {
            error = QStringLiteral("cannot write the profile with its tags");
            return false;
        }
        profile.resize(qsizetype(size));
        if (!cmsSaveProfileToMem(p.h, profile.data(), &size)) {
            error = QStringLiteral("cannot write the profile with its tags");
            return false;
        }
    }
    // Done on the saved bytes, after Little CMS has written its header. Each replacement is as
    // long as what it replaces, so the offsets in the tag table stay valid.
    profile.replace(kCreatorOffset, 4, QByteArray(kCreator, 4));
    // The profile id would no longer match the bytes; none is a valid id.
    profile.replace(kIdOffset, 16, QByteArray(16, '\0'));
    // Opens the final bytes as a later reader would, so damage from saving or from the header
    // edits is caught before the caller gets the profile.
    Profile check(profile);
    if (!Usable(check, kind, error))
        return false;
    for (const char* sig : {"CIED", "DevD", "Pmtr"})
        if (!cmsIsTag(check.h, Signature(sig))) {
            error = QStringLiteral("the tag %1 did not reach the profile").arg(QLatin1String(sig));
            return false;
        }
    return true;
}

// Returns a tag's data without the 8 bytes FinishProfile puts in front. An unreadable profile, a
// missing tag and a tag without data all give an empty array, so callers cannot tell these apart.
QByteArray ReadPrivateTag(const QByteArray& profile, const char signature[4])
{
    Profile p(profile);
    if (!p.h || !cmsIsTag(p.h, Signature(signature)))
        return {};
    // Without a buffer the call returns the tag's size, header included, and the second call fills
    // an array of that size.
    const cmsUInt32Number size = cmsReadRawTag(p.h, Signature(signature), nullptr, 0);
    if (size <= 8)
        return {};
    QByteArray bytes(qsizetype(size), '\0');
    cmsReadRawTag(p.h, Signature(signature), bytes.data(), size);
    return bytes.mid(8);
}

} // namespace instruments
