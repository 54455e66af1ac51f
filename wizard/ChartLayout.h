#pragma once
// The layout record of a chart: how many pages it has and, per page, which patch numbers the
// page holds. It comes from the chart's ".dat" file, a private-profile file beside the
// layout file: section "Chart.001", keys "Pages" and "Division" (default 1 each) and, per
// page n, "DivInf_%03d" = five integers separated by '|' (first patch, skip after each row,
// patches per row, a value kept for the printing side, last patch). A page without its key
// repeats the page before it (zeros for the first). The wizard pages and the chart printing
// read it with this one reader. The chart's page images lie beside the layout file too.

#include <QString>
#include <QStringList>

struct CChartLayout
{
    enum
    {
        MAX_PAGES = 20,
        FIELDS = 5
    };

    int m_nPages = 1; // as read; only the first MAX_PAGES pages are stored
    int m_nDivision = 1;
    int m_anDivInf[FIELDS][MAX_PAGES] = {}; // [field][page - 1]
};

// The layout path without its extension (from the last '.' of the file name on); the chart's
// files are named after it.
QString ChartLayoutStem(const QString& layoutPath);
// The layout path with its extension replaced by ".dat"; a name without extension gets ".dat"
// appended.
QString ChartLayoutDatPath(const QString& layoutPath);

// The page files of a chart as a chart print takes them, and the definition's Flag, which the
// print job reads from the profile.
struct CChartPageFiles
{
    QStringList files;
    int flag = 0;
};

// For page p = 1 .. Pages of the chart's definition (the wizard services' chart catalogue):
// the layout stem, "_%03d" with p and ".tif". Raises 4010 "Cannot find the layout file."
// without a definition and 5012 "No file is selected." at the first page file that does not
// exist.
CChartPageFiles FindChartPageFiles(int chartNumber, int index);

// Fills the record from the ".dat" file of the layout path. A missing file reads as one page
// with all values 0.
void ReadChartLayoutFile(CChartLayout& record, const QString& layoutPath);
