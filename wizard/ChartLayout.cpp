/*
 * Finds the files that belong to a chart layout and reads its page divisions. Paths are built from
 * the layout's path without its extension, which gives both the ".dat" file beside it and the
 * numbered page images. Missing charts or images throw, whereas missing profile entries take
 * defaults.
 */
#include "wizard/ChartLayout.h"

#include "foundation/settings/TWRException.h"
#include "platform/PrivateProfile.h"
#include "wizard/WizardServices.h"

#include <QFileInfo>
#include <algorithm>

namespace {
enum : unsigned
{
    IDS_CANNOT_FIND_LAYOUT = 4010,
    IDS_NO_FILE_SELECTED = 5012,
};
} // namespace

QString ChartLayoutStem(const QString& layoutPath)
{
    const qsizetype dot = layoutPath.lastIndexOf(u'.');
    // "charts.v2/a" keeps its whole path, and "charts/a.lay" becomes "charts/a". With neither sign
    // both positions are -1 and the path is unchanged.
    const qsizetype slash = layoutPath.lastIndexOf(u'/');
    // A dot in a folder name is no extension.
    return dot > slash ? layoutPath.left(dot) : layoutPath;
}

QString ChartLayoutDatPath(const QString& layoutPath)
{
    return ChartLayoutStem(layoutPath) + QStringLiteral(".dat");
}

CChartPageFiles FindChartPageFiles(int chartNumber, int index)
{
    const CWizardChartCatalogue* catalogue = CWizardServices::GetChartCatalogue();
    int pages = 0;
    CChartPageFiles chart;
    if (!catalogue || !catalogue->GetChartDefinition(chartNumber, index, pages, chart.flag))
        ThrowTWRError(IDS_CANNOT_FIND_LAYOUT);
    const QString stem = ChartLayoutStem(catalogue->GetChartFileInfo(chartNumber, 0, index));
    // Pages count from 1, so the first file ends in "_001.tif". One missing page rejects the whole
    // chart.
    for (int p = 1; p <= pages; ++p) {
        const QString file = stem + QStringLiteral("_%1.tif").arg(p, 3, 10, QLatin1Char('0'));
        if (!QFileInfo(file).isFile())
            ThrowTWRError(IDS_NO_FILE_SELECTED);
        chart.files << file;
    }
    return chart;
}

void ReadChartLayoutFile(CChartLayout& record, const QString& layoutPath)
{
    const QString file = ChartLayoutDatPath(layoutPath);
    const QString section = QStringLiteral("Chart.001");
    record.m_nPages = platform::GetPrivateProfileInt(section, QStringLiteral("Pages"), 1, file);
    record.m_nDivision = platform::GetPrivateProfileInt(section, QStringLiteral("Division"), 1, file);

    int previous[CChartLayout::FIELDS] = {};
    // Limits the loop to the array's size; m_nPages keeps the number from the file.
    const int stored = std::min<int>(record.m_nPages, CChartLayout::MAX_PAGES);
    for (int page = 1; page <= stored; ++page) {
        const QString key = QStringLiteral("DivInf_%1").arg(page, 3, 10, QLatin1Char('0'));
        const QString text = platform::GetPrivateProfileString(section, key, QString(), file, 257);
        // A page without an entry repeats the page before it. If DivInf_001 is "2|3" and
        // DivInf_002 is absent, both pages get 2, 3 and zeros for the remaining fields.
        if (!text.isEmpty()) {
            const QStringList fields = text.split(u'|');
            for (int f = 0; f < CChartLayout::FIELDS; ++f)
                previous[f] = f < fields.size() ? platform::ParseProfileInt(fields[f].trimmed(), 0) : 0;
        }
        for (int f = 0; f < CChartLayout::FIELDS; ++f)
            record.m_anDivInf[f][page - 1] = previous[f];
    }
}
