/*
 * Turns a printed raster stream into a CGATS text. Chart pages found in the stream are collected
 * by chart id and page number, then a layout is loaded that says which patch each cell holds. Cell
 * means pass through the press model and the instrument error into one slot per patch number.
 * Those slots and the optional device values are matched by position when the rows are written, so
 * both must follow the layout's patch numbering.
 */
#include "tools/instruments/Measurement.h"

#include "tools/instruments/Cgats.h"
#include "tools/instruments/ChartFinder.h"
#include "tools/instruments/InstrumentLayout.h"
#include "tools/instruments/PressModel.h"
#include "tools/instruments/PrintStream.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <map>
#include <optional>

namespace instruments {

namespace {

// Picks the layout whose file name yields the printed chart id. The layout is loaded just when a
// single file matches; with none or several it stays untouched and error says which case it was.
bool FindLayout(const QString& library, quint32 id, CInstrumentLayout& layout, QString& error)
{
    if (library.isEmpty() || !QFileInfo(library).isDir()) {
        error = QStringLiteral("the instrument has no chart library (%1)").arg(library);
        return false;
    }
    QStringList matches;
    QDirIterator it(library, {QStringLiteral("*.lay")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // The complete base name drops only the last suffix, so "a.b.lay" is compared as "a.b".
        const QString path = it.next();
        if (ChartId(QFileInfo(path).completeBaseName()) == id)
            matches << path;
    }
    if (matches.size() == 1)
        return layout.Load(matches.front(), error);
    // The directory iterator promises no order; sorting keeps the message the same from run to
    // run.
    matches.sort();
    error = matches.isEmpty()
                ? QStringLiteral("the chart on the table is none of the charts in %1").arg(library)
                : QStringLiteral("the chart on the table may be any of %1")
                      .arg(matches.join(QStringLiteral(", ")));
    return false;
}

} // namespace

bool MeasureChart(const CMeasureOptions& options, QByteArray& cgats, QString& error)
{
    if (options.chartFile.isEmpty()) {
        error = QStringLiteral("no chart file is set: nothing printed can be measured");
        return false;
    }
    QFile file(options.chartFile);
    if (!file.open(QIODevice::ReadOnly)) {
        error =
            QStringLiteral("nothing has been printed to %1 (%2)").arg(options.chartFile, file.errorString());
        return false;
    }
    // The latest print of every chart page, and the chart printed last.
    std::map<std::pair<quint32, int>, CCapturedPage> pages;
    // Optional rather than a plain number, so that no id value has to stand for "nothing found".
    std::optional<quint32> last;
    QString streamError;
    if (!ReadPrintStream(
            file,
            [&](const CPrintedPage& page) {
                // A printed page may yield several chart pages. The key is built before the move,
                // because found must not be read afterwards, and a later print of the same page
                // replaces the earlier one.
                for (CCapturedPage& found : FindChartPages(page)) {
                    last = found.code.id;
                    const auto key = std::make_pair(found.code.id, found.code.page);
                    pages.insert_or_assign(key, std::move(found));
                }
            },
            streamError)) {
        error =
            QStringLiteral("%1 is no print the instrument can read: %2").arg(options.chartFile, streamError);
        return false;
    }

    CInstrumentLayout layout;
    // A named layout decides the chart by itself, and last is then not consulted.
    if (!options.layoutPath.isEmpty()) {
        if (!layout.Load(options.layoutPath, error))
            return false;
    } else {
        if (!last) {
            error = QStringLiteral("no chart page has been printed to %1").arg(options.chartFile);
            return false;
        }
        if (!FindLayout(options.chartLibrary, *last, layout, error))
            return false;
    }
    // All pages are checked before measuring, which is what lets the pages.at() below succeed.
    // With pages 1 and 3 of a three-page chart printed, this stops at page 2.
    for (int p = 1; p <= layout.PageCount(); ++p)
        if (!pages.count({layout.Id(), p})) {
            error = QStringLiteral("page %1 of the chart %2 has not been printed to %3")
                        .arg(p)
                        .arg(layout.Name(), options.chartFile);
            return false;
        }

    // Stays empty when the layout names no reference; the text then has no device columns.
    CDeviceValues device;
    if (!layout.ReferencePath().isEmpty()) {
        CCgatsTable table;
        if (!ReadCgatsTable(layout.ReferencePath(), table, error) ||
            !ReadDeviceValues(table, kReferenceScale, device, error)) {
            error = QStringLiteral("the device values of %1: %2").arg(layout.Name(), error);
            return false;
        }
        // Values belong to patches by position, so too few would leave patches without device
        // values. Surplus values are accepted, and no rows are written for them.
        if (int(device.values.size()) < layout.PatchCount()) {
            error = QStringLiteral("%1 holds %2 patches, its chart %3")
                        .arg(layout.ReferencePath())
                        .arg(device.values.size())
                        .arg(layout.PatchCount());
            return false;
        }
    }

    CPressModel press;
    if (!press.Open(options.pressProfile, options.pressSeed, error))
        return false;
    CInstrumentError instrument(options.seed, options.noise, options.drift);
    // Indexed by patch number, not by reading order; an empty slot marks a patch that has not been
    // read.
    std::vector<std::optional<CLab>> readings(size_t(layout.PatchCount()));
    // Counts patches read, across page borders, so the drift goes on from one page to the next. A
    // page with cells 2, -1, 0 reads patch 2 at index 0 and patch 0 at index 1: the negative cell
    // is skipped without using up an index.
    int index = 0;
    for (int p = 1; p <= layout.PageCount(); ++p) {
        std::vector<std::vector<double>> means;
        if (!MeasureCells(pages.at({layout.Id(), p}), layout, means, error))
            return false;
        const CPageGrid& grid = layout.Page(p);
        for (size_t cell = 0; cell < grid.cells.size(); ++cell) {
            const int patch = grid.cells[cell];
            if (patch >= 0)
                readings[size_t(patch)] = instrument.Apply(press.Colour(means[cell]), index++);
        }
    }
    // Patch numbers start at 0 in the grid but at 1 in messages and in SAMPLE_ID.
    for (size_t i = 0; i < readings.size(); ++i)
        if (!readings[i]) {
            error = QStringLiteral("patch %1 of %2 lies on none of its pages").arg(i + 1).arg(layout.Name());
            return false;
        }

    std::vector<CLab> lab;
    for (const auto& reading : readings)
        lab.push_back(*reading);
    cgats =
        MeasurementText(QStringLiteral("velmora-measure"), layout.Name(), options.instrument, device, lab);
    return true;
}

// Builds one row per entry of lab. Device values must be absent together with their columns or
// reach at least as far as lab, otherwise rows and field list would differ in length.
QByteArray MeasurementText(const QString& originator, const QString& descriptor, const QString& instrument,
                           const CDeviceValues& device, const std::vector<CLab>& lab)
{
    CCgatsWriter out("CGATS.5");
    out.Keyword("ORIGINATOR", originator);
    out.Keyword("DESCRIPTOR", descriptor);
    // The date is the one value here not taken from the arguments, so equal input gives equal text
    // only within a day.
    out.Keyword("CREATED", QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
    out.Keyword("INSTRUMENTATION", instrument);
    out.Keyword("ILLUMINANT", QStringLiteral("D50"));
    out.Keyword("OBSERVER", QStringLiteral("2"));
    out.Fields(QList<QByteArray>{"SAMPLE_ID", "SAMPLE_NAME"} + device.columns +
               QList<QByteArray>{"XYZ_X", "XYZ_Y", "XYZ_Z", "LAB_L", "LAB_A", "LAB_B"});
    for (size_t i = 0; i < lab.size(); ++i) {
        const QByteArray id = QByteArray::number(qulonglong(i + 1));
        // A patch without a name of its own repeats its number as the name.
        QList<QByteArray> row{id, i < size_t(device.names.size()) ? device.names[qsizetype(i)] : id};
        if (i < device.values.size())
            for (double v : device.values[i])
                row.append(CCgatsWriter::Number(v, 2));
        // XYZ is derived from the unrounded L*a*b* reading, with the D50 white stated in the
        // header.
        const CXYZ xyz = LabToXYZ(lab[i]);
        for (double v : {xyz.X, xyz.Y, xyz.Z})
            row.append(CCgatsWriter::Number(v, 4));
        for (double v : {lab[i].L, lab[i].a, lab[i].b})
            row.append(CCgatsWriter::Number(v, 3));
        out.Row(row);
    }
    return out.Text();
}

} // namespace instruments
