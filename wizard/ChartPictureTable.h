#pragma once
// Which preview picture a chart page shows for the measuring device in use: a table of
// (chart kind, measuring-device identifier) → picture id; the first match wins.

#include <QString>

// The picture id, 0 when the table has no row for the pair.
unsigned FindChartPictureId(int chartKind, const QString& deviceName);
int ChartPictureRowCount();
