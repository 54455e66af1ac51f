#pragma once
// Finds the chart pages (ChartPage.h) on a printed page and measures their patches, the way a
// scanning instrument registers a chart: the frame by its long dark edges, the code strip below
// its top edge, then the patch grid by the layout the code names.
//
// Dark is what the frame is printed with: black ink, or cyan, magenta and yellow together (an
// RGB page), at a quarter of full scale or more, so that a profile's curves and ink limit on
// the black do not hide it.

#include "tools/instruments/ChartPage.h"
#include "tools/instruments/PrintStream.h"

#include <vector>

namespace instruments {

// A chart page as found: its code and the frame's interior, with the pixels of the interior
// kept (at the printed page's reduced resolution) so that it can be measured once the layout is
// known, after the printed page is gone.
struct CCapturedPage
{
    CChartCode code;
    int planes = 0; // kept planes: 0 black, 1 cyan, 2 magenta, 3 yellow, then further inks
    int w = 0;
    int h = 0;
    std::vector<std::vector<quint16>> samples; // the interior's pixels per plane, w * h
};

std::vector<CCapturedPage> FindChartPages(const CPrintedPage& page);

// The mean of every kept plane (0 .. 1 of full scale) over the middle of each cell of the
// layout's page grid, row by row (empty cells get an empty row). False with a reason when the
// page is no page of the layout or its cells are too small to measure at the printed resolution.
bool MeasureCells(const CCapturedPage& page, const CInstrumentLayout& layout,
                  std::vector<std::vector<double>>& means, QString& error);

} // namespace instruments
