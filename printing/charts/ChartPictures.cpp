/*
 * Makes the picture of a chart, from its page file if one can be read and otherwise by drawing a
 * sheet. ChartPicture looks up the definition, tries the files of FirstPageFiles in order through
 * PagePicture, and falls back to DrawnPicture with the kind from KindOfChart. A drawn sheet is
 * first built as rows of patches in ink fractions, which become screen colours only when
 * DrawPatches paints them. The state shared between calls is g_pages, the store of finished page
 * pictures, which locks itself so that pictures can be made on several threads.
 */
#include "printing/charts/ChartPictures.h"

#include "foundation/settings/AppParamSingleton.h"
#include "printing/charts/ChartFileDataSingleton.h"
#include "printing/charts/ChartPageRules.h"
#include "printing/preview/PreviewImage.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <vector>

namespace chartpictures {

namespace {

// One patch in ink fractions (0 .. 1); rgb patches (the monitor's) give red, green and blue.
struct Patch
{
    // For an rgb patch c, m and y hold red, green and blue, and k is not used.
    double c = 0, m = 0, y = 0, k = 0;
    bool rgb = false;
    // An empty patch is only outlined; its colour values are ignored.
    bool empty = false;
};
using PatchRows = std::vector<std::vector<Patch>>;

QColor ScreenColour(const Patch& patch)
{
    // Clamping comes first because converting a double outside the byte's range is undefined. The
    // 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
    const auto byte = [](double v) { return std::uint8_t(std::clamp(v, 0.0, 1.0) * 255 + 0.5); };
    if (patch.rgb)
        return QColor(byte(patch.c), byte(patch.m), byte(patch.y));
    const preview::tagRgb rgb =
        preview::CmykToRgb(byte(patch.c), byte(patch.m), byte(patch.y), byte(patch.k));
    return QColor(rgb.r, rgb.g, rgb.b);
}

// Spreads the steps evenly with both ends included: step 3 of 11 is 3 / 10 = 0.3, step 10 is 1. A
// single step is solid, which also avoids dividing by zero.
double Step(int i, int steps)
{
    return steps > 1 ? double(i) / (steps - 1) : 1.0;
}

// A ramp of each ink from paper to solid.
PatchRows InkRamps(int steps)
{
    PatchRows rows(4);
    for (int ink = 0; ink < 4; ++ink)
        for (int i = 0; i < steps; ++i) {
            // The conditional below yields the member itself, not a copy, so the assignment sets
            // the ink of p that belongs to this row.
            Patch p;
            (ink == 0 ? p.c : ink == 1 ? p.m : ink == 2 ? p.y : p.k) = Step(i, steps);
            rows[size_t(ink)].push_back(p);
        }
    return rows;
}

// Grays built of the three colour inks, of black, and of both.
PatchRows GrayPatches()
{
    PatchRows rows(3);
    for (int i = 0; i < 11; ++i) {
        const double v = Step(i, 11);
        rows[0].push_back({v, v, v, 0});
        rows[1].push_back({0, 0, 0, v});
        // The mixed row splits each gray 60 to 40 between the colour inks and black: v = 0.5 gives
        // 0.3 of each colour and 0.2 of black.
        rows[2].push_back({v * 0.6, v * 0.6, v * 0.6, v * 0.4});
    }
    return rows;
}

// Mixtures of the four inks over their range.
PatchRows ProfilingPatches(int rowCount, int columns)
{
    const double levels[] = {0, 0.25, 0.5, 0.75, 1};
    PatchRows rows(static_cast<size_t>(rowCount));
    for (int r = 0; r < rowCount; ++r)
        for (int col = 0; col < columns; ++col) {
            // The patch number in reading order is taken as a number in base 5, one digit per
            // colour ink. Patch 37 has the digits 2, 2 and 1, so cyan 0.5, magenta 0.5 and yellow
            // 0.25. The mixtures repeat after 125 patches; the 8 × 14 sheet uses 112.
            const int i = r * columns + col;
            // Black is added in the last two rows only, 0.35 in the last but one and 0.7 in the
            // last.
            const double k = r >= rowCount - 2 ? (r == rowCount - 1 ? 0.7 : 0.35) : 0;
            rows[size_t(r)].push_back({levels[i % 5], levels[(i / 5) % 5], levels[(i / 25) % 5], k});
        }
    return rows;
}

// Ramps of red, green, blue and gray on the screen.
PatchRows MonitorPatches()
{
    PatchRows rows(4);
    for (int i = 0; i < 9; ++i) {
        const double v = Step(i, 9);
        // The fourth value is the unused black; it has to be given so that true reaches the rgb
        // flag.
        rows[0].push_back({v, 0, 0, 0, true});
        rows[1].push_back({0, v, 0, 0, true});
        rows[2].push_back({0, 0, v, 0, true});
        rows[3].push_back({v, v, v, 0, true});
    }
    return rows;
}

// The inks' ramps, their overprints and composite grays: the printer's state at a glance.
PatchRows TargetPatches()
{
    PatchRows rows = InkRamps(9);
    std::vector<Patch> overprints, grays;
    // Each coverage adds magenta with yellow, cyan with yellow, and cyan with magenta. Three
    // coverages make nine patches, as many as a ramp has steps, so all six rows fill the same
    // width.
    for (const double v : {0.4, 0.7, 1.0}) {
        overprints.push_back({0, v, v, 0});
        overprints.push_back({v, 0, v, 0});
        overprints.push_back({v, v, 0, 0});
    }
    for (int i = 0; i < 9; ++i)
        grays.push_back({Step(i, 9), Step(i, 9), Step(i, 9), 0});
    rows.push_back(overprints);
    rows.push_back(grays);
    return rows;
}

// Each ink and overprint in large blocks at the heaviest coverages, heaviest on top.
PatchRows InkLimitPatches()
{
    // One entry per column: the four single inks, the three two-ink overprints and all three
    // colour inks together.
    const Patch inks[] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1},
                          {0, 1, 1, 0}, {1, 0, 1, 0}, {1, 1, 0, 0}, {1, 1, 1, 0}};
    PatchRows rows;
    // Rows are painted top to bottom, so the order of these factors puts the heaviest row on top.
    // Every ink of a patch is scaled alike: an overprint at 0.9 has 0.9 of each of its inks.
    for (const double v : {1.0, 0.9, 0.8, 0.7}) {
        std::vector<Patch> row;
        for (const Patch& ink : inks)
            row.push_back({ink.c * v, ink.m * v, ink.y * v, ink.k * v});
        rows.push_back(row);
    }
    return rows;
}

PatchRows UnknownPatches()
{
    // The patches start without ink; the flag set below makes DrawPatches outline them instead of
    // filling them.
    PatchRows rows(4, std::vector<Patch>(10));
    for (auto& row : rows)
        for (Patch& p : row)
            p.empty = true;
    return rows;
}

void DrawPatches(QPainter& p, const QRectF& area, const PatchRows& rows)
{
    // The longest row sets the cell width for all rows, so a shorter row leaves its right end
    // blank.
    size_t columns = 0;
    for (const auto& row : rows)
        columns = std::max(columns, row.size());
    // Both counts are divisors below, so nothing is drawn when either is zero.
    if (rows.empty() || columns == 0)
        return;
    const qreal w = area.width() / qreal(columns);
    const qreal h = area.height() / qreal(rows.size());
    // The gap is 2 at most and never over a sixth of the cell's shorter side, so small cells stay
    // visible: a 6 × 9 cell gets a gap of 1, a 30 × 30 cell a gap of 2.
    const qreal gap = std::min<qreal>(2, std::min(w, h) / 6);
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c) {
            // Half the gap is left on each side of the cell, which keeps the grid centred in the
            // area.
            const QRectF cell(area.left() + qreal(c) * w + gap / 2, area.top() + qreal(r) * h + gap / 2,
                              w - gap, h - gap);
            if (rows[r][c].empty) {
                p.setPen(QColor(190, 190, 190));
                p.setBrush(Qt::NoBrush);
                // The outline is drawn one pixel past the rectangle's width and height, so it is
                // shortened to end where a filled cell ends.
                p.drawRect(cell.adjusted(0, 0, -1, -1));
            } else {
                p.fillRect(cell, ScreenColour(rows[r][c]));
            }
        }
}

// The usual sign of "a picture": a frame with a sun over two hills.
void DrawOwnImage(QPainter& p, const QRectF& area)
{
    // All measures follow from the shorter side of the area: in 100 × 100 the side is 80 and the
    // centred frame is 96 × 72.
    const qreal side = std::min(area.width(), area.height()) * 0.8;
    const QRectF frame(area.center().x() - side * 0.6, area.center().y() - side * 0.45, side * 1.2,
                       side * 0.9);
    const QColor ink(150, 150, 150);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink, std::max<qreal>(1, side / 40), Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(frame);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawEllipse(QPointF(frame.left() + frame.width() * 0.72, frame.top() + frame.height() * 0.3),
                  side * 0.08, side * 0.08);
    // The points run from the left foot over the first peak, the dip and the second peak to the
    // right foot. Both feet lie at the same height, so the closing edge of the polygon is a level
    // base.
    const QPointF hills[] = {{frame.left() + frame.width() * 0.08, frame.bottom() - frame.height() * 0.1},
                             {frame.left() + frame.width() * 0.35, frame.top() + frame.height() * 0.4},
                             {frame.left() + frame.width() * 0.55, frame.bottom() - frame.height() * 0.35},
                             {frame.left() + frame.width() * 0.7, frame.top() + frame.height() * 0.55},
                             {frame.right() - frame.width() * 0.08, frame.bottom() - frame.height() * 0.1}};
    p.drawPolygon(hills, int(std::size(hills)));
    // The painter belongs to the caller, so smoothing is switched off again before it is handed
    // back.
    p.setRenderHint(QPainter::Antialiasing, false);
}

// Pairs each kind with its patches. A new ChartKind needs a case here, otherwise its sheet stays
// blank.
void DrawKind(QPainter& p, ChartKind kind, const QRectF& area)
{
    switch (kind) {
    case ChartKind::Linearization:
        DrawPatches(p, area, InkRamps(11));
        break;
    case ChartKind::GrayBalance:
        DrawPatches(p, area, GrayPatches());
        break;
    case ChartKind::Profiling:
        DrawPatches(p, area, ProfilingPatches(8, 14));
        break;
    case ChartKind::Monitor:
        DrawPatches(p, area, MonitorPatches());
        break;
    case ChartKind::Target:
        DrawPatches(p, area, TargetPatches());
        break;
    case ChartKind::InkLimit:
        DrawPatches(p, area, InkLimitPatches());
        break;
    case ChartKind::Head: {
        // A block of patches per head, side by side.
        const qreal gap = area.width() * 0.06;
        // The halves share what the gap leaves: an area 200 wide has a gap of 12 and two blocks of
        // 94.
        const qreal w = (area.width() - gap) / 2;
        DrawPatches(p, QRectF(area.left(), area.top(), w, area.height()), ProfilingPatches(7, 7));
        DrawPatches(p, QRectF(area.left() + w + gap, area.top(), w, area.height()), ProfilingPatches(7, 7));
        break;
    }
    case ChartKind::OwnImage:
        DrawOwnImage(p, area);
        break;
    case ChartKind::Unknown:
        DrawPatches(p, area, UnknownPatches());
        break;
    }
}

// What a page picture is made of: the file as it stands on disk and the picture's size. A page
// file laid out again has another time or length and is read again.
struct PageStamp
{
    QString file;
    QSize size;
    std::int64_t modified = 0;
    std::uintmax_t bytes = 0;
    bool known = false; // false when the file cannot be looked at: nothing is remembered

    bool operator==(const PageStamp&) const = default;
};

// Looks at the file without opening it. The calls that report through an error code are used so
// that a missing file does not throw; on any error the stamp goes back with known still false.
PageStamp StampOf(const QString& file, QSize size)
{
    PageStamp stamp{file, size};
    const std::filesystem::path path(QFile::encodeName(file).toStdString());
    std::error_code error;
    const auto modified = std::filesystem::last_write_time(path, error);
    if (error)
        return stamp;
    stamp.bytes = std::filesystem::file_size(path, error);
    if (error)
        return stamp;
    // The time is only compared for equality, so its raw tick count is enough.
    stamp.modified = modified.time_since_epoch().count();
    stamp.known = true;
    return stamp;
}

// The last page pictures made: a chart step shows its picture on every visit and the ink-limit
// list a handful at once, while reading and resampling a page at the printer's resolution is
// slow. Pictures are made on any thread, hence the lock.
class PagePictures
{
public:
    // Returns a copy, which stays valid when another thread drops the entry. QImage shares its
    // pixels between copies, so this costs little while the lock is held.
    std::optional<QImage> Find(const PageStamp& stamp) const
    {
        const std::lock_guard lock(m_mutex);
        for (const auto& [key, picture] : m_pictures)
            if (key == stamp)
                return picture;
        return std::nullopt;
    }
    void Keep(const PageStamp& stamp, const QImage& picture)
    {
        const std::lock_guard lock(m_mutex);
        // Removes what was kept for the same file and size, be it from an older state of the file
        // or from another thread that made the same picture meanwhile. So there is at most one
        // entry per file and size.
        std::erase_if(m_pictures, [&](const auto& kept) {
            return kept.first.file == stamp.file && kept.first.size == stamp.size;
        });
        // The entry at the front was added first. Find does not move entries, so the picture
        // dropped is the one kept longest, not the one unused longest.
        if (m_pictures.size() >= kKept)
            m_pictures.erase(m_pictures.begin());
        m_pictures.emplace_back(stamp, picture);
    }

private:
    static constexpr std::size_t kKept = 16;
    mutable std::mutex m_mutex;
    std::vector<std::pair<PageStamp, QImage>> m_pictures; // oldest first
};

PagePictures g_pages;

QImage ReadPagePicture(const QString& file, QSize size)
{
    // Read and thinned out as a preview twice the picture's size, then smoothed to the picture.
    static const std::atomic<bool> kNeverCancelled{false};
    // For a 200 × 150 picture a preview of 400 × 300 is asked for, which leaves the smooth scaling
    // below some detail to average. The flag is never set, so the reading is not cancelled.
    const QImage screen = preview::LoadPreview(file, size * 2, kNeverCancelled);
    if (screen.isNull())
        return {};
    const QImage fitted = screen.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // A new QImage has undefined pixels; the white fill supplies the borders that the fitted page
    // does not cover.
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    // Half of the remaining space goes on each side: a page fitted to 100 wide in a picture of 160
    // starts at 30.
    p.drawImage(QPoint((size.width() - fitted.width()) / 2, (size.height() - fitted.height()) / 2), fitted);
    return picture;
}

} // namespace

// Sorts chart numbers into kinds for drawing. The numbers that the chartpages functions choose are
// listed here; a new one has to be added too, or its sheet is drawn as Unknown.
ChartKind KindOfChart(int chart)
{
    switch (chart) {
    case chartpages::kOwnImageChart:
        return ChartKind::OwnImage;
    case 4:
    case 11:
    case 15:
    case 20:
    case 36:
    case 40:
        return ChartKind::Linearization;
    case 5:
    case 12:
    case 18:
    case 23:
    case 37:
    case 41:
        return ChartKind::GrayBalance;
    case 6:
    case 7:
    case 8:
    case 9:
    case 16:
    case 21:
    case 38:
        return ChartKind::Profiling;
    case 13:
        return ChartKind::Monitor;
    case 10:
    case 17:
    case 22:
    case 39:
        return ChartKind::Target;
    case 1:
    case 2:
    case 14:
    case 19:
    case 24:
    case 25:
    case 26:
    case 27:
    case 31:
    case 32:
        return ChartKind::InkLimit;
    case 42:
        return ChartKind::Head;
    default:
        return ChartKind::Unknown;
    }
}

QStringList FirstPageFiles(const QString& layoutPath, const QString& imageFolder)
{
    if (layoutPath.isEmpty())
        return {};
    // A relative layout path can only be looked up in the image folder, so without that folder
    // there is nothing to try.
    if (QFileInfo(layoutPath).isRelative())
        return imageFolder.isEmpty() ? QStringList()
                                     : QStringList{chartpages::InkLimitImageFile(imageFolder, layoutPath)};
    return {chartpages::ChartPageFile(layoutPath, 1, false), chartpages::ChartPageFile(layoutPath, 1, true)};
}

QImage PagePicture(const QString& file, QSize size)
{
    if (size.isEmpty())
        return {};
    // The stamp is taken before reading. If the file is rewritten in between, the picture is kept
    // under the old stamp, and the next call finds no match and reads again.
    const PageStamp stamp = StampOf(file, size);
    if (stamp.known)
        if (const std::optional<QImage> remembered = g_pages.Find(stamp))
            return *remembered;
    const QImage picture = ReadPagePicture(file, size);
    // A null picture is kept as well, so an unreadable file is not tried again until its time or
    // length changes. The lock is not held while reading, so two threads may read the same page at
    // once.
    if (stamp.known)
        g_pages.Keep(stamp, picture);
    return picture;
}

QImage DrawnPicture(ChartKind kind, const QString& name, const QString& description, int pages, QSize size)
{
    if (size.isEmpty())
        return {};
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    const int margin = std::max(3, size.height() / 24);
    // Below a height of 120 the caption is left out and the sheet gets its room.
    const bool captioned = size.height() >= 120 && (!name.isEmpty() || !description.isEmpty());
    // Gray text, so that a picture of grays stays gray.
    QFont textFont = p.font();
    textFont.setStyleStrategy(QFont::NoSubpixelAntialias);
    QFont nameFont = textFont;
    nameFont.setBold(true);
    const QFontMetrics nameMetrics(nameFont);
    const QFontMetrics textMetrics(textFont);
    // Room is kept for both lines even if one of the texts is empty.
    const int captionHeight = captioned ? nameMetrics.height() + textMetrics.height() + margin : 0;

    // More than one page: the sheets behind show at the lower right.
    const int behind = std::clamp(pages - 1, 0, 2);
    const int shift = std::max(2, margin / 2);
    // The front sheet shrinks by the offset of those behind so that the rearmost still fits. At
    // 200 × 200 the margin is 8 and the shift 4, so with two behind the width is 200 - 16 - 8 =
    // 176.
    QRect sheet(margin, margin, size.width() - 2 * margin - behind * shift,
                size.height() - 2 * margin - captionHeight - behind * shift);
    if (sheet.width() < 4 || sheet.height() < 4)
        return picture;
    // Drawn from the rearmost to the front: each white fill covers the sheet before it except for
    // a strip at the right and the bottom.
    for (int i = behind; i >= 0; --i) {
        const QRect page = sheet.translated(i * shift, i * shift);
        p.fillRect(page, Qt::white);
        p.setPen(QColor(150, 150, 150));
        p.setBrush(Qt::NoBrush);
        p.drawRect(page.adjusted(0, 0, -1, -1));
    }
    const int inset = std::max(3, sheet.height() / 10);
    DrawKind(p, kind, QRectF(sheet.adjusted(inset, inset, -inset, -inset)));

    if (captioned) {
        const int width = size.width() - 2 * margin;
        // QRect::bottom() is the last row inside the sheet, hence the 1. The shift is added so
        // that the text starts below the rearmost sheet.
        int y = sheet.bottom() + behind * shift + margin / 2 + 1;
        p.setPen(Qt::black);
        p.setFont(nameFont);
        p.drawText(QRect(margin, y, width, nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   nameMetrics.elidedText(name, Qt::ElideRight, width));
        y += nameMetrics.height();
        p.setFont(textFont);
        p.drawText(QRect(margin, y, width, textMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   textMetrics.elidedText(description, Qt::ElideRight, width));
    }
    return picture;
}

QImage ChartPicture(const CChartFileDataSingleton& charts, int chart, int index, QSize size)
{
    // Without a definition the result is null, which ChartItemPicture turns into the sheet of
    // empty patches.
    const CChartFileData* definition = charts.GetChartFileData(chart, index);
    if (!definition)
        return {};
    // Stays empty when there are no settings; a relative layout then has no file to try and the
    // sheet is drawn.
    QString imageFolder;
    if (const CAppParamSingleton* settings = CAppParamSingleton::GetInstance())
        settings->GetPath(CAppParamSingleton::PATH_FLD_IMAGE, imageFolder);
    const QString layout = charts.GetChartFileInfo(chart, CChartFileDataSingleton::INFO_LAYOUT_PATH, index);
    for (const QString& file : FirstPageFiles(layout, imageFolder)) {
        if (!QFileInfo(file).isFile())
            continue;
        // A page that cannot be read is drawn instead, as if it were missing.
        const QImage page = PagePicture(file, size);
        if (!page.isNull())
            return page;
    }
    return DrawnPicture(KindOfChart(chart), definition->m_strField2, definition->m_strField3,
                        definition->m_nPages, size);
}

QImage ChartItemPicture(const CChartFileDataSingleton* charts, int chart, QSize size)
{
    // Handled first because this row needs neither the chart data nor a definition.
    if (chart == chartpages::kOwnImageChart)
        return DrawnPicture(ChartKind::OwnImage, QString(), QString(), 1, size);
    const QImage picture = charts ? ChartPicture(*charts, chart, 0, size) : QImage();
    return picture.isNull() ? DrawnPicture(ChartKind::Unknown, QString(), QString(), 1, size) : picture;
}

} // namespace chartpictures
