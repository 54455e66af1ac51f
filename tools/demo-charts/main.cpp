// Writes the demo installation's chart pages and their device values from the layout files, so
// that the demo can print its charts, the simulated instrument measure them and the calibration
// compute from them, without outside data:
//
//     demo-charts <charts.txt> <installation root> [dpi]
//
// For each chart of the list (tools/demo-charts/charts.txt) it writes the chart's device values
// as reference data to Layout/Reference/<name>.txt (the file the chart definitions name), names
// that file under "Reference" in the layout file (Layout/SpectroTable/<name>.lay, whose other
// lines stay as they are), and draws every page as a CMYK TIFF, <name>_001.tif and on, beside
// it (tools/instruments/ChartPage.h), at dpi (default 72).

#include "imaging/RasterImage.h"
#include "platform/AtomicFile.h"
#include "platform/PrivateProfile.h"
#include "tools/instruments/ChartContent.h"
#include "tools/instruments/ChartPage.h"
#include "tools/instruments/InstrumentLayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

using namespace instruments;

namespace {

int Fail(const QString& message)
{
    std::fprintf(stderr, "demo-charts: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3 && args.size() != 4)
        return Fail(QStringLiteral("usage: demo-charts <charts.txt> <installation root> [dpi]"));
    const int dpi = args.size() == 4 ? args[3].toInt() : 72;
    QFile list(args[1]);
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        return Fail(QStringLiteral("cannot read %1").arg(args[1]));
    const QDir root(args[2]);
    const QDir layouts(root.filePath(QStringLiteral("Layout/SpectroTable")));
    const QDir references(root.filePath(QStringLiteral("Layout/Reference")));
    QDir().mkpath(references.path());
    int line = 0;
    while (!list.atEnd()) {
        ++line;
        const QString text = QString::fromUtf8(list.readLine()).trimmed();
        if (text.isEmpty() || text.startsWith(u'#'))
            continue;
        const QStringList fields = text.split(u' ', Qt::SkipEmptyParts);
        if (fields.size() < 2)
            return Fail(QStringLiteral("%1:%2: a layout name and a content").arg(args[1]).arg(line));
        const QString name = fields[0];
        const QString layoutPath = layouts.filePath(name + QStringLiteral(".lay"));
        QString error;
        CInstrumentLayout layout;
        if (!layout.Load(layoutPath, error))
            return Fail(error);
        CDeviceValues values;
        if (fields[1] == QLatin1String("linear") && fields.size() == 3)
            values = LinearizationValues(fields[2].toInt(), layout.PatchCount());
        else if (fields[1] == QLatin1String("profile") && fields.size() == 3)
            values = ProfilingValues(layout.PatchCount(), fields[2].toDouble());
        else if (fields[1] == QLatin1String("rgb"))
            values = RgbValues(layout.PatchCount());
        else if (fields[1] == QLatin1String("target"))
            values = CalibrationTargetValues(layout.PatchCount());
        else if (fields[1] == QLatin1String("head") && fields.size() == 3)
            values = HeadSelectionValues(fields[2].toInt(), layout.PatchCount());
        else if (fields[1] == QLatin1String("gray"))
            values = GrayBalanceValues(layout.PatchCount());
        if (int(values.values.size()) != layout.PatchCount())
            return Fail(QStringLiteral("%1:%2: no %3 content of %4 patches")
                            .arg(args[1])
                            .arg(line)
                            .arg(fields.mid(1).join(u' '))
                            .arg(layout.PatchCount()));
        const QString reference = references.filePath(name + QStringLiteral(".txt"));
        if (!platform::WriteFileAtomic(reference, ReferenceText(name, values), &error))
            return Fail(error);
        if (!platform::WritePrivateProfileString(QStringLiteral("Layout"), QStringLiteral("Reference"),
                                                 QStringLiteral("..\\Reference\\%1.txt").arg(name),
                                                 layoutPath))
            return Fail(QStringLiteral("cannot write %1").arg(layoutPath));
        if (!layout.Load(layoutPath, error))
            return Fail(error);
        for (int page = 1; page <= layout.PageCount(); ++page) {
            imaging::CRasterImage image;
            if (!DrawChartPage(layout, page, values, dpi, image, error))
                return Fail(error);
            const QString path = layouts.filePath(name + QString::asprintf("_%03d.tif", page));
            if (!image.Save(path, imaging::IMAGE_TIFF))
                return Fail(QStringLiteral("cannot write %1: %2").arg(path, image.GetLastError()));
        }
        std::printf("%s: %d patches on %d pages\n", qPrintable(name), layout.PatchCount(),
                    layout.PageCount());
    }
    return 0;
}
