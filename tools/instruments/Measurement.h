#pragma once
// One run of the simulated instrument: the chart on the table is the last chart printed into
// the chart file (a spool file of the file port, or the simulated printer's print file), or,
// when the caller names a layout, the last print of that chart. Every page of the chart must
// have been printed; the latest print of each page counts. Each patch is read through the
// press model and the instrument's error in measuring order (page by page, row by row) and
// written as a CGATS measurement: sample id and name, the chart's device values (percent) when
// its layout names them, XYZ and L*a*b* (D50), the columns the program's readers take.

#include "tools/instruments/Cgats.h"
#include "tools/instruments/PressModel.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace instruments {

struct CMeasureOptions
{
    QString chartFile;    // the raster stream the printer received
    QString layoutPath;   // the chart to measure; empty: the last chart printed
    QString chartLibrary; // where to find that chart's layout by its code (and below)
    QString instrument;   // the measuring device's name, written into the file
    QString pressProfile; // CMYK output profile of the simulated press and medium
    std::uint64_t pressSeed = 1;
    std::uint64_t seed = 1; // of the instrument's noise and drift
    double noise = 0.2;     // delta E
    double drift = 0.3;     // delta E per 100 patches
};

// The measurement file's text; false with a reason.
bool MeasureChart(const CMeasureOptions& options, QByteArray& cgats, QString& error);

// A measurement file as the instruments write it: a row per patch with its device values (when
// there are any), the reading's XYZ and its L*a*b*.
QByteArray MeasurementText(const QString& originator, const QString& descriptor, const QString& instrument,
                           const CDeviceValues& device, const std::vector<CLab>& lab);

} // namespace instruments
