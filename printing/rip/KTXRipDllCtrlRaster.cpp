// The page raster pipeline of the RIP bridge: a page file is loaded, mirrored and rotated,
// given its label strip and placed on the medium, then streamed band by band: the colour layer
// through the engine's colour transfer, the special layer as a solid fill.

#include "printing/rip/KTXRipDllCtrl.h"
#include "printing/rip/RipLayerBuffers.h"

#include "foundation/params/OptionDispCtrl.h"
#include "foundation/settings/ModelDataParamSingleton.h"
#include "foundation/settings/TWRException.h"
#include "imaging/TextImage.h"
#include "platform/Format.h"
#include "platform/Locale.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "printing/condition/PrintCondition.h"
#include "profile/condition/ProfileCondition.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <cmath>
#include <cstring>
#include <new>

using namespace ktxrip;

namespace {

constexpr int kBandRows = CRipRaster::kBandRows;
// The widest label strip, in pixels.
constexpr int kMaxLabelWidth = 11339;
// At this resolution the widest strip of 11339 pixels is about 1600 mm long (11339 / 180 * 25.4).
constexpr int kLabelDpi = 180;

// Plus-table indices (RipExports.h order).
enum
{
    PLUS_RASTER_START = 0,
    PLUS_RASTER_DATA = 1,
    PLUS_RASTER_PAGE = 2,
    PLUS_COLOR_TRANSFER = 3,
};

} // namespace

// From this call on a raster is open, so the cancel check passes true and the engine is told
// before the run ends. The abort check comes first: when both bytes are set, the run ends as a
// failed open (5200), not as a cancel.
void CKTXRipDllCtrl::StartRaster(int planes, int bits, int height, int width)
{
    unsigned char header[rrh::kSize];
    SetInt(header, rrh::kPlanes, planes);
    SetInt(header, rrh::kBits, bits);
    SetInt(header, rrh::kOne, 1);
    SetInt(header, rrh::kHeight, height);
    SetInt(header, rrh::kWidth, width);
    Plus<PFN_RecordCall>(PLUS_RASTER_START)(header);
    CheckAbort(kErrorOpen);
    CheckCancel(true);
}

// Every sample size other than 16 counts as 8. The plane count is checked here because the callers
// size their buffers and records with it. The method is const and so throws directly instead of
// through Fail.
void CKTXRipDllCtrl::EnginePlanes(int& planes, int& bits) const
{
    planes = m_record.GetInt(rjs::kEnginePlaneCount);
    bits = m_record.GetInt(rjs::kEngineBitsPerSample) == 16 ? 16 : 8;
    if (planes < 1 || planes > rct::kMaxPlanes)
        ThrowTWRError(kErrorOpen);
}

// ---- Loading and preparing a page ----

int CKTXRipDllCtrl::LoadImageFile(int index)
{
    // The extension alone picks the reader. An index outside the list gives an empty path, thus an
    // empty extension, and ends in 5600 like any other unknown one.
    const QString path = GetFile(index);
    const QString extension = QFileInfo(path).suffix().toLower();
    int type = imaging::IMAGE_UNKNOWN;
    if (extension == QLatin1String("bmp"))
        type = imaging::IMAGE_BMP;
    else if (extension == QLatin1String("tif") || extension == QLatin1String("tiff"))
        type = imaging::IMAGE_TIFF;
    else
        Fail(kErrorNotSupported);
    // The previous page and its label go before the load, so a failed load cannot leave an old
    // label to be printed with a new page.
    m_pageImage.Destroy();
    m_labelImage.Destroy();
    m_bHasLabel = false;
    try {
        if (!m_pageImage.Load(path, type))
            return int(kErrorNotSupported);
    } catch (const std::bad_alloc&) {
        ThrowTWRMemoryError();
    }
    return m_pageImage.IsValid() ? 0 : int(kErrorNotSupported);
}

// An unreadable image comes back as a return value and is reported as 4007, while an unknown
// extension leaves LoadImageFile as an exception with 5600. Combined sheets pass through here
// again for each page they measure or stream, which overwrites the images, the geometry and the
// placement in the record.
void CKTXRipDllCtrl::LoadPageImage(int index)
{
    if (LoadImageFile(index) != 0)
        ThrowTWRInformation(kErrorFileNotFound);
    Post(WM_RIP_SHOWFILE, platform::WPARAM(index));
    // The scale is a percentage: 50 gives 0.5. Zero or a negative value means full size.
    const double scale = m_pPrint->m_dScale > 0 ? m_pPrint->m_dScale / 100.0 : 1.0;
    PrepareImage(m_pPrint->m_bMirror, m_pPrint->m_nLabelSize, m_pPrint->m_nRotation, m_nDeviceResX, m_nDeviceResY,
                 scale, scale);
    // Placement needs the raster size that PrepareImage has just computed.
    PlacePage(m_pPrint->m_dOffsetScan, m_pPrint->m_dOffsetFeed, false);
    // Also ends the run when the operator has answered No to the width question in PlacePage,
    // which only sets the cancel request.
    CheckCancel(false);
}

// A reversed print swaps 0 and 180 and leaves 90 and 270 alone. PrepareImage applies the same rule
// to the pixels, so the two must change together.
int CKTXRipDllCtrl::PrintedRotation(bool combined) const
{
    int rotation = m_pPrint->m_nRotation;
    if (m_pPrint->m_bReverse && !combined)
        rotation = rotation == 180 ? 0 : rotation == 0 ? 180 : rotation;
    return rotation;
}

void CKTXRipDllCtrl::PrepareImage(bool mirror, int labelKind, int rotation, int resX, int resY, double scaleX,
                                  double scaleY)
{
    Q_UNUSED(resX);
    Q_UNUSED(resY);
    const bool combined = m_pPrint->m_bCombinePages;
    const bool reversed = m_pPrint->m_bReverse;
    // Reversing toggles the mirror for combined sheets too, but turns only single pages. A plain
    // page with rotation 0 becomes rotation 180 with mirror set: its pixels are turned by 180
    // degrees and not mirrored below.
    if (reversed) {
        if (!combined)
            rotation = rotation == 180 ? 0 : rotation == 0 ? 180 : rotation;
        mirror = !mirror;
    }
    // The engine prints the page as seen from the other side: an unmirrored print is mirrored.
    if (mirror)
        SetStage(STAGE_ADJUST, 1);
    else
        m_pageImage.Mirror();
    // Mirroring has to come before the turn: in the other order a page at 90 or 270 degrees would
    // come out turned the opposite way. Combined pages are not turned here; SetChartPalette picks
    // a layout for the angle instead.
    if (!combined && (rotation == 90 || rotation == 180 || rotation == 270)) {
        SetStage(STAGE_ADJUST, 2);
        if (rotation == 90)
            m_pageImage.RotateRight();
        else if (rotation == 180)
            m_pageImage.Rotate180();
        else
            m_pageImage.RotateLeft();
    }
    CheckCancel(false);
    // A label that cannot be made (no label lines, or no text can be drawn) leaves the page
    // without one rather than the page without a size.
    m_bHasLabel = labelKind != 0 && MakeLabelImage(m_labelImage, labelKind);
    // The label follows the page's mirroring but not its rotation. On a reversed print it is
    // turned by 180 degrees, and RasterColorLayer streams it after the page instead of before.
    if (m_bHasLabel) {
        if (!mirror)
            m_labelImage.Mirror();
        if (reversed)
            m_labelImage.Rotate180();
    }
    // Comes last because a turn by 90 or 270 degrees swaps the page's width and height, and the
    // label's size must be known.
    ComputePageGeometry(m_bHasLabel ? labelKind : 0, scaleX, scaleY);
}

// Needs the page already loaded, since the label takes over its colour type. On false the image
// passed in has been emptied or holds no usable label.
bool CKTXRipDllCtrl::MakeLabelImage(imaging::CRasterImage& image, int labelKind)
{
    image.Destroy();
    if (!m_pPrint || !m_pPrint->m_pLabelData)
        return false;
    const QStringList lines = m_pPrint->m_pLabelData->GetLines();
    // Text is drawn with the fonts of the GUI.
    if (lines.isEmpty() || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    const bool japanese = platform::SystemDefaultLangId() == platform::LANG_ID_JAPANESE;
    // Kind 1 is the smallest text and kind 3 the largest; every other kind gets the middle size.
    const int height = labelKind == 1 ? (japanese ? 13 : 20) : labelKind == 3 ? (japanese ? 30 : 45)
                                                                              : (japanese ? 20 : 30);
    QFont font = QGuiApplication::font();
    font.setPixelSize(height);
    const bool rgb = m_pageImage.GetColorType() == imaging::COLOR_RGB;
    // CMYK pages: grey text on black, so that the unprinted background is 0 in every channel.
    if (!imaging::RenderTextLines(lines, font, rgb ? qRgb(0, 0, 0) : qRgb(0x90, 0x90, 0x90),
                                  rgb ? qRgb(0xFF, 0xFF, 0xFF) : qRgb(0, 0, 0), kMaxLabelWidth, image))
        return false;
    // The pixels are relabelled as CMYK, not converted. Copying the first byte into the fourth
    // puts the text into the last channel as well: full text colour 0x90 gives 0x90 there.
    if (!rgb) {
        image.SetColorType(imaging::COLOR_CMYK);
        for (int y = 0; y < image.GetHeight(); ++y) {
            std::uint8_t* row = image.GetRow(y);
            for (int x = 0; x < image.GetWidth(); ++x)
                if (row[4 * x] != 0)
                    row[4 * x + 3] = row[4 * x];
        }
    }
    // The font heights above are pixels at this resolution: 45 pixels are a quarter of an inch.
    image.SetXDPI(kLabelDpi);
    image.SetYDPI(kLabelDpi);
    return true;
}

// Must run again whenever the page or label image changes, as placement, buffers and both layers
// read their sizes from the result. The label kind serves only as a yes or no here.
void CKTXRipDllCtrl::ComputePageGeometry(int labelKind, double scaleX, double scaleY)
{
    const CRipRaster::tagImageSize page{m_pageImage.GetWidth(), m_pageImage.GetHeight(), m_pageImage.GetXDPI(),
                                        m_pageImage.GetYDPI()};
    const CRipRaster::tagImageSize label{m_labelImage.GetWidth(), m_labelImage.GetHeight(), m_labelImage.GetXDPI(),
                                         m_labelImage.GetYDPI()};
    const bool withLabel = labelKind != 0 && m_labelImage.IsValid();
    m_geometry = CRipRaster::ComputeGeometry(m_nDeviceResX, m_nDeviceResY, page, scaleX, scaleY,
                                             withLabel ? &label : nullptr, m_labelImage.GetColorType());
}

void CKTXRipDllCtrl::PlacePage(double x, double y, bool inPixels)
{
    // Millimetres become device pixels, rounded: 10 mm at 600 dpi is 236.2, so 236.
    auto pixels = [inPixels](double value, int resolution) {
        return inPixels ? int(std::lround(value)) : int(value / 25.4 * resolution + 0.5);
    };
    const int px = pixels(x, m_nDeviceResX);
    int py = pixels(y, m_nDeviceResY);
    // In these cases the feed offset is dropped altogether, so the page's bottom edge below is
    // counted from 0 too.
    if (m_record.GetInt(rjs::kFeedDirection) == 1 ||
        ((m_pProfile->GetWhiteInkSetting() & 2) && m_pPrint->m_nLayerOrder == CPrintCondition::LAYER_SPECIAL_FIRST))
        py = 0;
    for (std::size_t offset : {std::size_t(7468), std::size_t(9104), std::size_t(9108), std::size_t(9120),
                               std::size_t(9124)})
        m_record.SetInt(offset, 0);
    const int bandRows = m_record.GetInt(rjs::kBandRows);
    if (bandRows > 0) {
        // A pass-mask print counts its origin in band feeds.
        m_record.SetInt(rjs::kPageOriginMaskX, px);
        m_record.SetInt(rjs::kPageOriginMaskY, py);
        // Only whole bands count. With 64 rows a band, 1000 rows are 15 bands, or 30 when doubled;
        // with a band feed of 128 and a ratio of 2 the origin is 30 * 128 / 2 = 1920. The product
        // is formed in 64 bits before the division, and a ratio of 0 gives origin 0 instead of a
        // division by zero.
        qint64 bands = py / bandRows;
        if (m_record.GetByte(rjs::kBiDirectionByte) == 1)
            bands *= 2;
        const int ratio = m_record.GetInt(rjs::kFeedHeadRatio);
        m_record.SetInt(rjs::kPageOriginY, ratio > 0 ? int(bands * m_record.GetInt(rjs::kBandFeed) / ratio) : 0);
    } else {
        m_record.SetInt(rjs::kPageOriginY, py);
        m_record.SetInt(rjs::kPageOriginX, px);
    }
    // The edges stay in raster pixels even when the origin is counted in feeds. The bottom covers
    // this page alone; MeasureCombinedPages extends it to the sheet.
    const int right = px + m_geometry.nRasterWidth;
    m_record.SetInt(rjs::kPageRight, right);
    m_record.SetInt(rjs::kPageBottom, py + m_geometry.nRasterHeight);

    const CModelDataParamSingleton& models = CRipSettingsRecord::Models();
    const QString model = m_pProfile->GetModelCode();
    // Models without these limits keep the record's printable fields as they are and raise no
    // question.
    if (!models.GetQS(model))
        return;
    const int scanLimit = models.GetQSScanLimit(model);
    // The extra pixel allows for rounding: 1000 mm at 600 dpi gives 23623, so a right edge of
    // 23623 passes and 23624 asks.
    const int limitWidth = int(scanLimit / 25.4 * m_nDeviceResX + 0.5) + 1;
    const int limitBottom = int(models.GetQSFeedLimit(model) / 25.4 * m_nDeviceResY + 0.5) + 1;
    m_record.SetInt(rjs::kPrintableWidth, limitWidth);
    m_record.SetInt(rjs::kPrintableBottom, limitBottom);
    // Only the width is questioned; the bottom limit is just recorded. A Yes is remembered, so
    // that later pages, and pages loaded again for a sheet, do not ask once more.
    if (right <= limitWidth || m_bWidthAccepted)
        return;
    int unit = 0;
    COptionDispCtrl().ReadInt(QStringLiteral("DISP_UNIT"), QStringLiteral("UnitID"), unit);
    const bool inch = unit == 1;
    QString format = platform::LoadString(kQuestionWidth);
    format.replace(QLatin1String("%.*f"), inch ? QLatin1String("%.2f") : QLatin1String("%.0f"));
    const QString text = platform::Format(format, {inch ? scanLimit / 25.4 : double(scanLimit),
                                                   inch ? QStringLiteral("inch") : QStringLiteral("mm")});
    if (Ask(text, platform::MB_YESNO | platform::MB_ICONQUESTION) == platform::IDYES)
        m_bWidthAccepted = true;
    else
        SetCancelRequest(1);
}

void CKTXRipDllCtrl::CountBands(int index, int rows, int bandRows)
{
    if (index >= 0 && index < 2)
        m_bandCounts[index] = CRipRaster::CountBands(rows, bandRows);
}

// ---- The colour layer ----

void CKTXRipDllCtrl::StartImage(imaging::CRasterImage& image, imaging::CRasterImage& target, int width, int height,
                                int offset, int planes)
{
    // This only sets up the resampling; the rows are made later, band by band, in StreamImage. The
    // target is already in device pixels and therefore carries the device resolution.
    if (!image.StartBandResample(width, height, target, offset, planes))
        Fail(kErrorOpen);
    target.SetXDPI(m_nDeviceResX);
    target.SetYDPI(m_nDeviceResY);
}

// Each band is resampled, colour-matched and handed to the engine before the next one is made.
// Both engine calls report failure through the abort byte, so it is checked right after each, with
// the id of the step that failed.
void CKTXRipDllCtrl::StreamImage(imaging::CRasterImage& image, imaging::CRasterImage& target,
                                 CRipLayerBuffers& buffers, int& done, int total, bool byRows)
{
    const bool offsetFirst = !m_pPrint->m_bMirror;
    const int inputKind = CRipRaster::InputKind(target.GetBpp(), target.GetColorType());
    const auto transfer = Plus<PFN_RecordCall>(PLUS_COLOR_TRANSFER);
    const auto data = Plus<PFN_RecordCall>(PLUS_RASTER_DATA);
    for (int rows; (rows = buffers.ResampleBand(image, target, m_geometry.fill, offsetFirst)) > 0;) {
        buffers.PrepareTransfer(rows, inputKind);
        transfer(buffers.transfer);
        CheckAbort(kErrorColorMatching);
        CheckCancel(true);
        if (!buffers.TakeTransferOutputs(rows))
            Fail(kErrorColorMatching);

        unsigned char band[rrd::kSize];
        SetInt(band, rrd::kRows, rows);
        SetInt(band, rrd::kRowLength, buffers.width);
        SetU32(band, rrd::kBuffer, buffers.bandHandle);
        data(band);
        CheckAbort(kErrorOutput);
        CheckCancel(true);
        // Images of a combined sheet can each end in a partial band: two of 65 rows take 4 bands,
        // though their 130 rows fill only 3 blocks. Counting rows keeps the progress within the
        // total. Without byRows, 3 of 8 bands show as 38 percent.
        done += byRows ? rows : 1;
        const int units = byRows ? CRipRaster::CountBands(done, kBandRows) : done;
        SetProgress(total > 0 ? int(units * 100.0 / total + 0.5) : 100);
    }
}

// Prints the page that LoadPageImage left in the members. Both resamplings and the buffers are set
// up before the raster starts, so a failure there comes before the engine has a raster open.
void CKTXRipDllCtrl::RasterColorLayer(int index)
{
    Q_UNUSED(index);
    SetStage(STAGE_OUTPUT, 0);
    SetProgress(0);
    int planes = 0, bits = 8;
    EnginePlanes(planes, bits);
    const bool reversed = m_pPrint->m_bReverse;
    const CRipRaster::tagGeometry& g = m_geometry;
    imaging::CRasterImage pageTarget, labelTarget;
    // The narrower of page and label gets the offset, the wider one starts at 0.
    StartImage(m_pageImage, pageTarget, g.nPageWidth, g.nPageHeight, g.bLabelWider ? g.nOffset : 0, planes);
    // The slots follow the streaming order: label then page, or page then label on a reversed
    // print.
    CountBands(reversed ? 0 : 1, g.nPageHeight, kBandRows);
    if (m_bHasLabel) {
        StartImage(m_labelImage, labelTarget, g.nLabelWidth, g.nLabelHeight, g.bLabelWider ? 0 : g.nOffset, planes);
        CountBands(reversed ? 1 : 0, g.nLabelHeight, kBandRows);
    }

    CRipLayerBuffers buffers(m_record.GetHandles());
    // Sized for the whole raster width, because label and page share these buffers though one may
    // be narrower.
    if (!buffers.Allocate(planes, g.nRasterWidth, bits == 16 ? 2 : 1))
        Fail(kErrorOpen);
    // Maps 8-bit ink values to 16 bits. Times 257 spans the full range: 128 becomes 32896 and 255
    // becomes 65535. Some special ink kinds use the percent step table instead; combined sheets do
    // not.
    const bool steps = CRipRaster::UsesPercentSteps(m_pPrint->m_nSpecialInkKind);
    for (int i = 0; i < 256; ++i)
        buffers.sixteen[std::size_t(i)] = steps ? CRipRaster::PercentStepTable()[std::size_t(i)] : std::uint16_t(i * 257);

    StartRaster(planes, bits, g.nRasterHeight, g.nRasterWidth);

    // Bands are counted per image, as a band does not run from the label into the page.
    const int total = CRipRaster::CountBands(g.nPageHeight, kBandRows) +
                      (m_bHasLabel ? CRipRaster::CountBands(g.nLabelHeight, kBandRows) : 0);
    int done = 0;
    auto label = [&] {
        if (m_bHasLabel)
            StreamImage(m_labelImage, labelTarget, buffers, done, total);
    };
    if (!reversed)
        label();
    StreamImage(m_pageImage, pageTarget, buffers, done, total);
    if (reversed)
        label();
    Plus<PFN_NoArguments>(PLUS_RASTER_PAGE)();
    // The page end flushes the port: a failure there is a failed output, not a printed page.
    CheckAbort(kErrorOutput);
    SetProgress(100);
}

// ---- The special layer ----

void CKTXRipDllCtrl::StreamSpecialLayer(int height, int progressRows)
{
    SetStage(STAGE_OUTPUT, 0);
    SetProgress(0);
    int planes = 0, bits = 8;
    EnginePlanes(planes, bits);
    const int width = m_geometry.nRasterWidth;
    // SpecialBandRows only tests here whether the row size is usable; the bands sent below are
    // single rows.
    if (width <= 0 || height <= 0 || CRipRaster::SpecialBandRows(width, planes) == 0)
        Fail(kErrorOpen);
    const qsizetype rowBytes = qsizetype(width) * planes;
    std::unique_ptr<std::uint8_t[]> buffer = CRipLayerBuffers::TryAllocate(rowBytes * kBandRows);
    if (!buffer)
        Fail(kErrorOpen);
    CRipLayerBuffers views(m_record.GetHandles());
    // The handle refers to the memory of buffer. Declaring views after it means views is destroyed
    // first; keep that order.
    views.bandHandle = m_record.GetHandles().AddView(buffer.get(), std::size_t(rowBytes));
    const auto fill = std::uint8_t(CRipRaster::SpecialFill(m_pPrint->m_nWhiteDensity));

    // Always 8 bits, whatever the profile says, since the row below is built with one byte per
    // sample.
    StartRaster(planes, 8, height, width);

    const auto data = Plus<PFN_RecordCall>(PLUS_RASTER_DATA);
    const int blocks = CRipRaster::CountBands(height, progressRows);
    const std::vector<int> rows = BuildRowList(height);
    // BuildRowList gives one entry of 1 per raster row, so the engine gets height bands of one
    // row. The row is rebuilt for every call and does not depend on what the last call left in the
    // buffer.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::memset(buffer.get(), 0, std::size_t(rowBytes));
        // The planes lie one after another in the row and only the first is filled: with width
        // 1000 and 4 planes, bytes 0 to 999 hold the fill and the other 3000 stay 0.
        std::memset(buffer.get(), fill, std::size_t(width));
        unsigned char band[rrd::kSize];
        SetInt(band, rrd::kRows, rows[r]);
        SetInt(band, rrd::kRowLength, width);
        SetU32(band, rrd::kBuffer, views.bandHandle);
        data(band);
        CheckAbort(kErrorOutput);
        CheckCancel(true);
        // Row index 70 with blocks of 64 rows is in block 2; of 10 blocks that shows as 20
        // percent.
        const int block = int(r) / progressRows + 1;
        SetProgress(int(block * 100.0 / blocks + 0.5));
    }
    Plus<PFN_NoArguments>(PLUS_RASTER_PAGE)();
    CheckAbort(kErrorOutput);
    SetProgress(100);
}

// Uses the geometry of the page loaded last, label strip included, and counts progress row by row.
void CKTXRipDllCtrl::RasterSpecialLayer()
{
    StreamSpecialLayer(m_geometry.nRasterHeight, 1);
}
