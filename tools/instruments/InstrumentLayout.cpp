/*
 * Turns a layout file into one patch grid per page and derives the chart's id from the file's
 * name. Load validates the basic values first, then builds the pages either from the page record
 * beside the file, if there is one, or by dealing the patches out evenly. Other code uses the
 * grids both to draw and to measure, and matches a printed code against Id, so renaming a layout
 * file disowns the pages printed under its old name.
 */
#include "tools/instruments/InstrumentLayout.h"

#include "platform/Path.h"
#include "platform/PrivateProfile.h"
#include "wizard/ChartLayout.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace instruments {

quint32 ChartId(const QString& layoutName)
{
    // FNV-1a over the lower-case name, folded to 24 bits.
    quint32 h = 2166136261u;
    // The cast keeps bytes above 127 from being sign-extended where char is signed, which would
    // give another id on such platforms.
    for (const char c : layoutName.toLower().toUtf8()) {
        h ^= quint8(c);
        h *= 16777619u;
    }
    // The top byte is mixed into the lowest before it is cut off: 0x12345678 becomes 0x34566A.
    return (h ^ (h >> 24)) & 0xFFFFFFu;
}

quint32 CInstrumentLayout::Id() const
{
    return ChartId(m_name);
}

// Starts from an empty object, so nothing of an earlier layout survives. After a failure some
// members may already be set; use the object only when the result is true.
bool CInstrumentLayout::Load(const QString& path, QString& error)
{
    *this = CInstrumentLayout();
    const auto ini = platform::ReadPrivateProfileFile(path);
    if (!ini) {
        error = QStringLiteral("cannot read the layout file %1").arg(path);
        return false;
    }
    const QString section = QStringLiteral("Layout");
    auto integer = [&](const char* key, int fallback) {
        return platform::ParseProfileInt(ini->Get(section, QString::fromLatin1(key)).value_or(QString()),
                                         fallback);
    };
    // A missing or malformed number becomes 0, which the minimum patch size then refuses.
    auto number = [&](const char* key) {
        bool ok = false;
        const double v = ini->Get(section, QString::fromLatin1(key)).value_or(QString()).toDouble(&ok);
        return ok ? v : 0.0;
    };
    m_path = path;
    m_name = QFileInfo(path).completeBaseName();
    m_nPatches = integer("Patches", 0);
    const int columns = integer("Columns", 0);
    int pages = integer("Pages", 1);
    m_patchWidth = number("PatchWidth");
    m_patchHeight = number("PatchHeight");
    // The sizes are tested as "not within the range" so that NaN, for which every comparison is
    // false, is refused too. Columns must be valid even if a page record later supplies its own
    // row lengths.
    if (m_nPatches < 1 || m_nPatches > kMaxPatches || columns < 1 || columns > kMaxColumns ||
        !(m_patchWidth >= kMinPatchMm && m_patchWidth <= kMaxPatchMm) ||
        !(m_patchHeight >= kMinPatchMm && m_patchHeight <= kMaxPatchMm) || pages < 1 || pages > kMaxPages) {
        error =
            QStringLiteral("%1 holds no usable patch grid (Patches, Columns, PatchWidth, PatchHeight, Pages)")
                .arg(path);
        return false;
    }
    const QString reference = ini->Get(section, QStringLiteral("Reference")).value_or(QString());
    if (!reference.isEmpty())
        m_referencePath =
            QDir::cleanPath(QFileInfo(path).absoluteDir().filePath(platform::FromStoredPath(reference)));

    // The record's mere presence decides: its page count replaces Pages, and an error in it fails
    // the load instead of falling back to even dealing.
    if (QFileInfo::exists(ChartLayoutDatPath(path))) {
        CChartLayout record;
        ReadChartLayoutFile(record, path);
        pages = std::min<int>(record.m_nPages, CChartLayout::MAX_PAGES);
        if (pages < 1) {
            error = QStringLiteral("%1 has no pages").arg(ChartLayoutDatPath(path));
            return false;
        }
        for (int p = 0; p < pages; ++p) {
            const int first = record.m_anDivInf[0][p];
            const int skip = record.m_anDivInf[1][p];
            const int perRow = record.m_anDivInf[2][p];
            const int last = record.m_anDivInf[4][p];
            // At least one patch per row and no negative skip guarantee that the walk below
            // advances and ends. last is inclusive, so it must stay below the patch count.
            if (perRow < 1 || perRow > kMaxColumns || first < 0 || skip < 0 || last < first ||
                last >= m_nPatches) {
                error = QStringLiteral("page %1 of %2 names patches outside the chart")
                            .arg(p + 1)
                            .arg(ChartLayoutDatPath(path));
                return false;
            }
            CPageGrid grid;
            grid.columns = perRow;
            // Rows of perRow patches, the skip between rows, while the patch stays at or below last.
            for (int n = first; n <= last;) {
                // With first 0, 3 per row, skip 2 and last 11 the rows are 0 1 2, then 5 6 7, then
                // 10 11 and an empty cell. Each row is filled up to perRow, so the division for
                // grid.rows leaves no remainder.
                for (int k = 0; k < perRow; ++k) {
                    grid.cells.push_back(n <= last ? n : -1);
                    ++n;
                }
                n += skip;
            }
            grid.rows = int(grid.cells.size()) / perRow;
            m_pages.push_back(std::move(grid));
        }
        return true;
    }
    // Rounded up: 100 patches on 3 pages give 34, 34 and 32.
    const int perPage = (m_nPatches + pages - 1) / pages;
    for (int p = 0; p < pages; ++p) {
        CPageGrid grid;
        grid.columns = columns;
        const int first = p * perPage;
        const int count = std::max(0, std::min(perPage, m_nPatches - first));
        // Rounding up can use up the patches early, even with fewer pages than patches: 5 on 4
        // pages go 2, 2, 1 and leave none for the fourth.
        if (count == 0) {
            error = QStringLiteral("%1: more pages than patches").arg(path);
            return false;
        }
        grid.rows = (count + columns - 1) / columns;
        // Fills the last row with empty cells: 34 patches in 10 columns make 4 rows with 6 cells
        // empty.
        for (int k = 0; k < grid.rows * columns; ++k)
            grid.cells.push_back(k < count ? first + k : -1);
        m_pages.push_back(std::move(grid));
    }
    return true;
}

} // namespace instruments
