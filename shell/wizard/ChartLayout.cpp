/*
 * Fills a chart layout record from the .dat profile file that lies beside the layout file. The
 * page count is read first because it decides how many per-page entries are looked up.
 */
#include "shell/wizard/ChartLayout.h"

#include "platform/PrivateProfile.h"

#include <algorithm>

QString ChartLayoutDatPath(const QString& layoutPath)
{
    // Both searches give -1 when nothing is found. "a.b/c" has its dot at 1 and slash at 3 and
    // becomes "a.b/c.dat"; "x/y.lay" becomes "x/y.dat".
    const qsizetype dot = layoutPath.lastIndexOf(u'.');
    const qsizetype slash = layoutPath.lastIndexOf(u'/');
    // A dot in a folder name is no extension.
    const QString stem = dot > slash ? layoutPath.left(dot) : layoutPath;
    return stem + QStringLiteral(".dat");
}

void ReadChartLayoutFile(CChartLayout& record, const QString& layoutPath)
{
    const QString file = ChartLayoutDatPath(layoutPath);
    const QString section = QStringLiteral("Chart.001");
    record.m_nPages = platform::GetPrivateProfileInt(section, QStringLiteral("Pages"), 1, file);
    record.m_nDivision = platform::GetPrivateProfileInt(section, QStringLiteral("Division"), 1, file);

    // Outlives the loop pass, so a page without an entry repeats the page before it; before the
    // first entry that means zeros.
    int previous[CChartLayout::FIELDS] = {};
    const int stored = std::min<int>(record.m_nPages, CChartLayout::MAX_PAGES);
    for (int page = 1; page <= stored; ++page) {
        const QString key = QStringLiteral("DivInf_%1").arg(page, 3, 10, QLatin1Char('0'));
        const QString text = platform::GetPrivateProfileString(section, key, QString(), file, 257);
        if (!text.isEmpty()) {
            const QStringList fields = text.split(u'|');
            for (int f = 0; f < CChartLayout::FIELDS; ++f)
                previous[f] = f < fields.size() ? platform::ParseProfileInt(fields[f].trimmed(), 0) : 0;
        }
        for (int f = 0; f < CChartLayout::FIELDS; ++f)
            record.m_anDivInf[f][page - 1] = previous[f];
    }
}
