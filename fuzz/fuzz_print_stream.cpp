// Reads arbitrary bytes as the printer's raster stream, the way the simulated instrument reads a
// print file: every page is searched for chart pages, and every page found is measured against
// a chart of the demo's linearization layout.
#include "tools/instruments/ChartFinder.h"
#include "tools/instruments/InstrumentLayout.h"
#include "tools/instruments/PrintStream.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace {

const instruments::CInstrumentLayout& Layout()
{
    static QTemporaryDir dir;
    static instruments::CInstrumentLayout layout = [] {
        const QString path = dir.filePath(QStringLiteral("Linear4.lay"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(
                "[Layout]\r\nPatches=42\r\nColumns=21\r\nPatchWidth=6\r\nPatchHeight=6\r\nPages=1\r\n");
        file.close();
        instruments::CInstrumentLayout l;
        QString error;
        l.Load(path, error);
        return l;
    }();
    return layout;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QString error;
    instruments::ReadPrintStream(
        buffer,
        [](const instruments::CPrintedPage& page) {
            for (const instruments::CCapturedPage& found : instruments::FindChartPages(page)) {
                std::vector<std::vector<double>> means;
                QString reason;
                instruments::MeasureCells(found, Layout(), means, reason);
            }
        },
        error);
    return 0;
}
