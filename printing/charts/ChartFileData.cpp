/*
 * Gives the chart definition's virtual destructor its one out-of-line home.
 */
#include "printing/charts/ChartFileData.h"

CChartFileData::~CChartFileData() = default;
