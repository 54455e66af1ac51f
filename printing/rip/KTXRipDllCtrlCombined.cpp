// Combined chart sheets: several pages of a hi-fi chart stacked into one raster, each page an
// indexed image whose channel palette gives every patch the ink values of its patch number in
// the chart's reference data.

#include "printing/rip/KTXRipDllCtrl.h"
#include "printing/rip/RipLayerBuffers.h"

#include "calibration/MeasureCtrl.h"
#include "calibration/MeasureData.h"
#include "calibration/MeasureDataEntry.h"
#include "foundation/settings/TWRException.h"
#include "printing/charts/ChartFileDataSingleton.h"
#include "printing/condition/PrintCondition.h"

#include <algorithm>

using namespace ktxrip;

namespace {

enum
{
    PLUS_RASTER_PAGE = 2,
};

// The fixed first entries of a sheet's channel palette.
constexpr imaging::ChannelEntry kFixedEntries[] = {
    {0, 0, 0, 255},
    {0, 0, 0, 0},
    {0, 255, 255, 13},
};

} // namespace

void CKTXRipDllCtrl::ReadChartLayout(CChartLayout& record, const QString& layoutPath)
{
    ReadChartLayoutFile(record, layoutPath);
}

void CKTXRipDllCtrl::LoadCombinedPageImage(int index)
{
    LoadPageImage(index);
}

void CKTXRipDllCtrl::MeasureCombinedPages(int firstIndex)
{
    const CChartFileDataSingleton* charts = CChartFileDataSingleton::GetInstance();
    const CChartFileData* chart = charts ? charts->GetChartFileData(m_pPrint->m_nLayoutChart, 0) : nullptr;
    if (!chart)
        Fail(kErrorLayout);
    m_nPagesPerSheet = std::max(1, chart->m_nPages);
    // One label heads the sheet: the pages add their own heights only.
    const int last = std::min(firstIndex + m_nPagesPerSheet, GetFileCount());
    qint64 height = 0;
    int lastRaster = 0;
    for (int index = firstIndex; index < last; ++index) {
        LoadCombinedPageImage(index);
        height += m_geometry.nPageHeight;
        lastRaster = m_geometry.nRasterHeight;
    }
    height += m_bHasLabel ? m_geometry.nLabelHeight : 0;
    m_nCombinedHeight = int(std::min<qint64>(height, INT_MAX));
    m_record.SetInt(rjs::kPageBottom, m_record.GetInt(rjs::kPageBottom) + m_nCombinedHeight - lastRaster);
}

void CKTXRipDllCtrl::SetChartPalette(imaging::CRasterImage& image, int pageIndex)
{
    const CChartFileDataSingleton* charts = CChartFileDataSingleton::GetInstance();
    const CChartFileData* chart = charts ? charts->GetChartFileData(m_pPrint->m_nLayoutChart, 0) : nullptr;
    if (!chart)
        Fail(kErrorLayout);
    int rotation = m_pPrint->m_nRotation;
    if (m_pPrint->m_bReverse)
        rotation = rotation == 180 ? 0 : rotation == 0 ? 180 : rotation;
    if (m_pPrint->m_bMirror)
        rotation = rotation == 90 ? 270 : rotation == 270 ? 90 : rotation;

    const QString& layoutFile = m_pPrint->m_strLayoutFile;
    // The page layout lies beside the chart's layout file; a rotated print has a layout of its
    // own, named after the reference data with the rotation before its extension.
    CChartLayout layout;
    if (rotation != 0) {
        const qsizetype dot = layoutFile.lastIndexOf(u'.');
        const QString rotated = dot < 0 ? layoutFile + QString::number(rotation)
                                        : layoutFile.left(dot) + QString::number(rotation) + layoutFile.mid(dot);
        ReadChartLayout(layout, rotated);
    } else {
        ReadChartLayout(layout, charts->GetChartFileInfo(m_pPrint->m_nLayoutChart, 0, 0));
    }
    const bool listed = pageIndex >= 0 && pageIndex < CChartLayout::MAX_PAGES;
    auto value = [&](int field) { return listed ? layout.m_anDivInf[field][pageIndex] : 0; };
    const std::vector<int> patches = CRipRaster::PagePatches(value(0), value(1), value(2), value(4));

    const int colorPlanes = m_record.GetInt(rjs::kEnginePlaneCount) - m_record.GetInt(rjs::kEngineNonColorPlanes);
    CMeasureCtrl reference;
    int error = 0;
    bool loaded = false;
    try {
        loaded = reference.LoadFile(layoutFile, CRipRaster::ColorSpaceCode(colorPlanes), error);
    } catch (...) {
        loaded = false; // a file that cannot be opened or parsed
    }
    const CMeasureData* data = loaded ? reference.GetMeasureData() : nullptr;
    if (!data)
        Fail(kErrorLayout);

    int entry = 0;
    for (const imaging::ChannelEntry& fixed : kFixedEntries)
        image.SetChannelPaletteEntry(entry++, fixed);
    for (int patch : patches) {
        if (entry > 255)
            break;
        imaging::ChannelEntry bytes{};
        // Patch numbers index the reference data's entries as they stand; one outside it has no values.
        if (patch >= 0 && patch < data->GetCount()) {
            const CMeasureDataEntry* e = data->GetEntry(patch);
            const int count = std::min(e->GetValueCount(), imaging::CHANNEL_ENTRY_SIZE);
            for (int c = 0; c < count; ++c)
                bytes[std::size_t(c)] = CRipRaster::PercentToByte(e->GetValue(c));
        }
        image.SetChannelPaletteEntry(entry++, bytes);
    }
    for (; entry <= 255; ++entry)
        image.SetChannelPaletteEntry(entry, imaging::ChannelEntry{});
}

void CKTXRipDllCtrl::RasterCombinedColorLayer(int& pageIndex)
{
    SetStage(STAGE_OUTPUT, 0);
    SetProgress(0);
    int planes = 0, bits = 8;
    EnginePlanes(planes, bits);
    const bool reversed = m_pPrint->m_bReverse;
    const int width = m_geometry.nRasterWidth;
    const int height = m_nCombinedHeight;
    CRipLayerBuffers buffers(m_record.GetHandles());
    if (!buffers.Allocate(planes, width, bits == 16 ? 2 : 1))
        Fail(kErrorOpen);
    // Combined sheets carry ink values: 16 bits are always the 8-bit value times 257.
    for (int i = 0; i < 256; ++i)
        buffers.sixteen[std::size_t(i)] = std::uint16_t(i * 257);

    StartRaster(planes, bits, height, width);

    const int total = CRipRaster::CountBands(height, CRipRaster::kBandRows);
    int done = 0; // rows
    // Loading the pages places each on its own; the sheet keeps the bottom edge of all of them
    // for the layer that may follow.
    const int sheetBottom = m_record.GetInt(rjs::kPageBottom);
    const int last = std::min(m_nPagesPerSheet * (pageIndex / m_nPagesPerSheet + 1) - 1, GetFileCount() - 1);
    auto label = [&] {
        if (!m_bHasLabel)
            return;
        imaging::CRasterImage target;
        const CRipRaster::tagGeometry& g = m_geometry;
        StartImage(m_labelImage, target, g.nLabelWidth, g.nLabelHeight, g.bLabelWider ? 0 : g.nOffset, planes);
        StreamImage(m_labelImage, target, buffers, done, total, true);
    };
    auto pages = [&] {
        // From the sheet's last page down to the current one.
        for (int index = last; index >= pageIndex; --index) {
            LoadCombinedPageImage(index);
            SetStage(STAGE_OUTPUT,
                     CRipRaster::CountBands(done, CRipRaster::kBandRows) * 100 / std::max(total, 1));
            const CRipRaster::tagGeometry& g = m_geometry;
            imaging::CRasterImage target;
            m_pageImage.SetUseChannelPalette(true);
            target.SetUseChannelPalette(true);
            SetChartPalette(m_pageImage, index);
            StartImage(m_pageImage, target, g.nPageWidth, g.nPageHeight, g.bLabelWider ? g.nOffset : 0, planes);
            StreamImage(m_pageImage, target, buffers, done, total, true);
        }
    };
    if (!reversed)
        label();
    pages();
    if (reversed)
        label();
    m_record.SetInt(rjs::kPageBottom, sheetBottom);
    pageIndex = std::max(pageIndex, last) + 1;
    Plus<PFN_NoArguments>(PLUS_RASTER_PAGE)();
    CheckAbort(kErrorOutput);
    SetProgress(100);
}

void CKTXRipDllCtrl::RasterCombinedSpecialLayer()
{
    StreamSpecialLayer(m_nCombinedHeight, CRipRaster::kBandRows);
}
