// Writes the demo installation's preset curve libraries from readable curve descriptions:
// every preset as an 8-bit and a 16-bit file into the factory folders the settings INI
// names, the four factory comment INIs (English and Japanese, both depths) with the default
// sections, and the two empty user comment INIs.
//
//     demo-presets <description> <installation root>
//
// The description (see presets.txt beside this file) is line-based:
//     [Variable001_004]          a preset; its name is the file title
//     library = variable         variable or lightink
//     title_e = ... / comment_e = ... / title_j = ... / comment_j = ...
//     inks = 1 2 3 4             variable: inks with a small, middle and large dot curve
//     small = 0:0 20:40 ...      points "input %:output %"; straight between two points
//     middle = ... / large = ...
//     pairs = 1:5 2:6            lightink: dark ink id and its light partner's
//     dark = ... / light = ...
//     [default VARIABLE_CURVE_DEFAULT]   copied as it stands into every factory comment INI
//     VM1601|0040100101 = Variable001_004

#include "platform/Ansi.h"
#include "platform/AtomicFile.h"
#include "platform/Path.h"
#include "platform/PrivateProfile.h"
#include "tintcore/CurveData.h"
#include "tintcore/CurveFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// One row of the fixed ink table. The colour keeps red in the low byte: cyan's 0x00EFAE00 is red
// 0x00, green 0xAE, blue 0xEF.
struct Ink
{
    int id;
    const char* name;
    unsigned rgb; // 0x00BBGGRR
};
// These ids are the ones a description may use under inks or pairs; FindInk ends the run on any
// other. AddCurve also uses the id as the slot number.
constexpr Ink kInks[] = {
    {1, "Cyan", 0x00EFAE00},       {2, "Magenta", 0x008C00EC},       {3, "Yellow", 0x0000F2FF},
    {4, "Black", 0x00201F23},      {5, "Light cyan", 0x00F6CF6E},    {6, "Light magenta", 0x00C19AF4},
};

// A bracketed header with the key lines below it, used both for presets and for default sections.
// A list rather than a map keeps repeated keys and their order, which matters when main copies a
// default section line by line.
struct Section
{
    QString name;
    QList<std::pair<QString, QString>> keys; // in file order
    // The first of several equal keys wins. A missing key gives an empty string, the same as a key
    // with nothing after its equals sign, so callers can't tell the two apart.
    QString Value(const QString& key) const
    {
        for (const auto& [k, v] : keys)
            if (k == key)
                return v;
        return {};
    }
};

// Being noreturn lets FindInk end in this call without a return value. Files written before the
// failure stay on disk.
[[noreturn]] void Fail(const QString& text)
{
    std::fprintf(stderr, "demo-presets: %s\n", qPrintable(text));
    std::exit(1);
}

// Splits the file into sections in file order, and ends the run on a line that is neither header,
// comment nor key, or on a key before the first header. Comment marks count only at the start of a
// line; later in a line they belong to the value.
std::vector<Section> ReadDescription(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("cannot read ") + path);
    std::vector<Section> sections;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        // Trimming also drops the carriage return that splitting at the line feed leaves on files
        // with CRLF endings.
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            sections.push_back({line.mid(1, line.size() - 2).trimmed(), {}});
            continue;
        }
        // Only the first equals sign separates, so a title or comment may contain more of them.
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0 || sections.empty())
            Fail(QStringLiteral("bad line: ") + line);
        sections.back().keys.append({line.left(eq).trimmed(), line.mid(eq + 1).trimmed()});
    }
    return sections;
}

// 256 values from "input%:output%" points, scaled to max.
std::vector<long> Curve(const QString& points, long max)
{
    std::vector<std::pair<double, double>> pts;
    for (const QString& p : points.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList xy = p.split(u':');
        bool okX = false, okY = false;
        if (xy.size() == 2)
            pts.push_back({xy[0].toDouble(&okX), xy[1].toDouble(&okY)});
        // Both flags start false, so an item without exactly one colon fails here before
        // pts.back() is reached. Inputs must rise strictly, which keeps the divisor x1 - x0 below
        // from being zero.
        if (!okX || !okY || (pts.size() > 1 && pts.back().first <= pts[pts.size() - 2].first))
            Fail(QStringLiteral("bad points: ") + points);
    }
    // The ends must be exactly 0 and 100 so that each of the 256 inputs falls within a segment;
    // two points are the least that form one.
    if (pts.size() < 2 || pts.front().first != 0 || pts.back().first != 100)
        Fail(QStringLiteral("points must run from 0 to 100: ") + points);
    std::vector<long> values(256);
    size_t seg = 0;
    for (int i = 0; i < 256; ++i) {
        const double x = i * 100.0 / 255.0;
        // Inputs only grow, so the segment index never has to go back. The bound stops it at the
        // last segment, keeping seg + 1 a valid index.
        while (seg + 2 < pts.size() && x > pts[seg + 1].first)
            ++seg;
        const auto [x0, y0] = pts[seg];
        const auto [x1, y1] = pts[seg + 1];
        const double y = y0 + (y1 - y0) * (x - x0) / (x1 - x0);
        // With points 0:0 20:40 100:100 and max 255, i = 51 is input 20 % and gives 40 %, stored
        // as 102; i = 102 is input 40 % and gives 40 + 60 * 20 / 80 = 55 %, or 140.25, stored as
        // 140. Outputs outside 0 to 100 % are cut to that range.
        values[size_t(i)] = std::lround(std::clamp(y, 0.0, 100.0) * double(max) / 100.0);
    }
    return values;
}

// The reference points into the constant table, so it stays valid for the whole run. Text that is
// no number arrives as id 0 from toInt, which no ink has, and so fails here too.
const Ink& FindInk(int id)
{
    for (const Ink& ink : kInks)
        if (ink.id == id)
            return ink;
    Fail(QStringLiteral("unknown ink id %1").arg(id));
}

// Appends one curve of 256 points. Type 1 scales the percentages to 255, otherwise to 65535. The
// meaning of extendInfo depends on the library; MakeCurves chooses it.
void AddCurve(tintcore::CCurveData& data, int dataType, const Ink& ink, int extendInfo, const QString& points)
{
    const long max = dataType == 1 ? 255 : 65535;
    tintcore::CCurveDataEntry* entry = tintcore::CCurveDataEntry::CreateCurveDataEntry(dataType);
    entry->SetInkID(ink.id);
    entry->SetInkName(QByteArray(ink.name));
    entry->SetDisplayRGB(ink.rgb);
    entry->SetSlotNo(ink.id);
    entry->SetExtendInfo(extendInfo);
    entry->SetMin(0);
    entry->SetMax(max);
    for (long v : Curve(points, max))
        entry->AddPoint(v);
    data.AddTail(entry);
}

// Builds the curves of one preset at one depth. The inks or pairs of a preset share the same point
// lists, and a missing list fails in Curve as soon as an ink needs it.
tintcore::CCurveData MakeCurves(const Section& preset, int dataType)
{
    tintcore::CCurveData data;
    data.SetUsedType(dataType);
    const QString library = preset.Value(QStringLiteral("library"));
    if (library == QLatin1String("variable")) {
        for (const QString& id : preset.Value(QStringLiteral("inks")).split(u' ', Qt::SkipEmptyParts)) {
            const Ink& ink = FindInk(id.toInt());
            // Extend info 3, 4 and 5 marks the small, middle and large dot curve, so inks = 1 2 3
            // 4 gives twelve curves, three in a row for each ink.
            AddCurve(data, dataType, ink, 3, preset.Value(QStringLiteral("small")));
            AddCurve(data, dataType, ink, 4, preset.Value(QStringLiteral("middle")));
            AddCurve(data, dataType, ink, 5, preset.Value(QStringLiteral("large")));
        }
    } else if (library == QLatin1String("lightink")) {
        for (const QString& pair : preset.Value(QStringLiteral("pairs")).split(u' ', Qt::SkipEmptyParts)) {
            const QStringList ids = pair.split(u':');
            if (ids.size() != 2)
                Fail(QStringLiteral("bad pair: ") + pair);
            const Ink& dark = FindInk(ids[0].toInt());
            const Ink& light = FindInk(ids[1].toInt());
            // The dark curve carries its partner's id and the light one 0: the pair 1:5 gives cyan
            // with 5, then light cyan with 0.
            AddCurve(data, dataType, dark, light.id, preset.Value(QStringLiteral("dark")));
            AddCurve(data, dataType, light, 0, preset.Value(QStringLiteral("light")));
        }
    } else {
        Fail(preset.name + QStringLiteral(": library must be variable or lightink"));
    }
    return data;
}

// Reads a folder from APP_PARAM and makes it end in a separator, because main joins paths by plain
// concatenation. A missing or empty key ends the run.
QString Folder(const QString& ini, const char* key)
{
    QString path = platform::FromStoredPath(
        platform::GetPrivateProfileString(QStringLiteral("APP_PARAM"), QString::fromLatin1(key), QString(), ini));
    if (path.isEmpty())
        Fail(QStringLiteral("%1 missing in %2").arg(QString::fromLatin1(key), ini));
    platform::AddBackslash(path);
    return path;
}

// Like Folder, but the value is a file name, so it gets no path conversion and no trailing
// separator.
QString FileKey(const QString& ini, const char* key)
{
    const QString name =
        platform::GetPrivateProfileString(QStringLiteral("APP_PARAM"), QString::fromLatin1(key), QString(), ini);
    if (name.isEmpty())
        Fail(QStringLiteral("%1 missing in %2").arg(QString::fromLatin1(key), ini));
    return name;
}

void WriteText(const QString& path, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += platform::ToAnsi(line) + "\r\n";
    QString error;
    if (!platform::WriteFileAtomic(path, bytes, &error))
        Fail(error);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: demo-presets <description> <installation root>\n");
        return 2;
    }
    const std::vector<Section> sections = ReadDescription(QString::fromLocal8Bit(argv[1]));
    QString root = QString::fromLocal8Bit(argv[2]);
    platform::AddBackslash(root);
    const QString ini = root + QStringLiteral("Parameter/Settings.ini");
    const QString param = root + Folder(ini, "FLD_PARAM");
    const QString preset = root + Folder(ini, "FLD_PRESET");
    // The keys are the library name as the description spells it plus the bit depth, which is how
    // the loop below looks them up. All four folder settings must exist, even if no preset uses
    // them.
    const QMap<QString, QString> folders = {
        {QStringLiteral("variable8"), preset + Folder(ini, "FLD_PRESET_VARIABLE8")},
        {QStringLiteral("variable16"), preset + Folder(ini, "FLD_PRESET_VARIABLE16")},
        {QStringLiteral("lightink8"), preset + Folder(ini, "FLD_PRESET_LIGHTINK8")},
        {QStringLiteral("lightink16"), preset + Folder(ini, "FLD_PRESET_LIGHTINK16")},
    };

    // Comment INI lines per language, by section, in description order.
    QMap<QString, QStringList> english, japanese;
    QStringList defaults;
    for (const Section& s : sections) {
        // Default sections are only collected here; the 8 skipped characters are the word and its
        // space, so [default VARIABLE_CURVE_DEFAULT] becomes [VARIABLE_CURVE_DEFAULT].
        if (s.name.startsWith(QLatin1String("default "))) {
            defaults << u'[' + s.name.mid(8).trimmed() + u']';
            for (const auto& [k, v] : s.keys)
                defaults << k + u'=' + v;
            continue;
        }
        const QString library = s.Value(QStringLiteral("library"));
        const QString section = library.toUpper();
        english[section] << s.name + u'=' + s.Value(QStringLiteral("title_e")) + u'|' + s.Value(QStringLiteral("comment_e"));
        japanese[section] << s.name + u'=' + s.Value(QStringLiteral("title_j")) + u'|' + s.Value(QStringLiteral("comment_j"));
        for (int bits : {8, 16}) {
            const QString folder = folders.value(library + QString::number(bits));
            QDir().mkpath(folder);
            // Each depth is computed from the percentages anew, so the 16-bit curve doesn't
            // inherit the rounding of the 8-bit one.
            const tintcore::CCurveData data = MakeCurves(s, bits == 8 ? 1 : 2);
            tintcore::CCurveFile file;
            const QString path = folder + s.name + QStringLiteral(".curve%1").arg(bits);
            if (!file.SaveFile(path, &data))
                Fail(QStringLiteral("cannot write ") + path);
        }
    }

    // Must run after the loop above, since it reads the collected defaults by reference. QMap
    // iterates by key, so LIGHTINK comes before VARIABLE whatever the description's order; within
    // a section the presets keep that order.
    auto commentIni = [&defaults](const QMap<QString, QStringList>& entries, const char* language) {
        QStringList lines{QStringLiteral("; Factory preset titles and comments (%1), written by tools/demo-presets.")
                              .arg(QLatin1String(language))};
        for (auto it = entries.begin(); it != entries.end(); ++it)
            lines << u'[' + it.key() + u']' << it.value();
        return lines + defaults;
    };
    // Written last, so a bad preset ends the run before any comment INI is touched. Both depths
    // get the same text; only the settings key for the file name differs, such as
    // FILE_PRESET_CNV_8BIT_E.
    for (const char* depth : {"8", "16"}) {
        const QByteArray e = QByteArray("FILE_PRESET_CNV_") + depth + "BIT_E";
        const QByteArray j = QByteArray("FILE_PRESET_CNV_") + depth + "BIT_J";
        const QByteArray u = QByteArray("FILE_PRESET_USER_CNV_") + depth + "BIT";
        WriteText(param + FileKey(ini, e.constData()), commentIni(english, "English"));
        WriteText(param + FileKey(ini, j.constData()), commentIni(japanese, "Japanese"));
        WriteText(param + FileKey(ini, u.constData()),
                  {QStringLiteral("; The operator's presets: sections LIGHTINK_E, LIGHTINK_J, VARIABLE_E, VARIABLE_J.")});
    }
    return 0;
}
