#pragma once
// The picture a chart step shows of its chart: the chart's first page, read from the page file
// it prints and fitted into the picture, or, where the installation holds no page file, a sheet
// drawn from the chart's definition in the manner of its kind of chart (ramps of the inks for a
// linearization chart, grays for a gray balance, ...) with the definition's name and
// description. A chart is never shown with the picture of another chart. No widgets: a picture
// can be made on any thread.

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

class CChartFileDataSingleton;

namespace chartpictures {

// Kinds of chart by chart number, as the chart steps print them.
enum class ChartKind
{
    Unknown, // patches of no particular kind
    Linearization,
    GrayBalance,
    Profiling,
    Monitor,
    Target,
    InkLimit,
    Head,
    OwnImage, // an image file of the operator's own choice
};
ChartKind KindOfChart(int chart);

// The files the first page of a chart may lie in, in the order tried: for a layout in the
// instrument's folder its "_001.tif", then "_001.bmp" page; for a chart named without a folder
// (the ink-limit and silver charts) its image in the image folder.
QStringList FirstPageFiles(const QString& layoutPath, const QString& imageFolder);

// The page in the file fitted into size on white; null when the file cannot be read. Asked again
// for an unchanged file (same time and length) and size, the picture made before is given.
QImage PagePicture(const QString& file, QSize size);

// A sheet of the kind's patches; the name, the description and a page count above one are
// written under it when the picture is tall enough to read them.
QImage DrawnPicture(ChartKind kind, const QString& name, const QString& description, int pages, QSize size);

// The picture of definition index of the chart: its first page, else drawn from the
// definition; null when the chart has no such definition.
QImage ChartPicture(const CChartFileDataSingleton& charts, int chart, int index, QSize size);

// The picture of a chart-list row: the chart's first definition as above; for an image of the
// operator's own its sign; for a chart without a definition an empty sheet.
QImage ChartItemPicture(const CChartFileDataSingleton* charts, int chart, QSize size);

} // namespace chartpictures
