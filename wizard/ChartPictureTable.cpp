/*
 * Finds the preview picture for a chart by scanning a constant table whose rows pair a chart kind
 * and a device identifier with a picture id. The table lives in this translation unit and is never
 * written, so a lookup shares no mutable state and needs no setup call. Several kinds may lead to
 * the same picture.
 */
#include "wizard/ChartPictureTable.h"

#include <iterator>

namespace {

// One table row. The first two fields together form the key; the picture id is not unique, since
// 237 belongs to kind 4 and to kind 11.
struct Row
{
    int chartKind;
    const char* device;
    unsigned pictureId;
};

// Kinds 11 and 12 show the pictures of 4 and 5, kinds 40 and 41 those of 36 and 37.
constexpr Row kRows[] = {
    {4, "DeviceGretagSpectroScan", 237},
    {4, "DeviceDTP41", 238},
    {4, "DeviceMinilino", 239},
    {4, "DeviceI1IO", 240},
    {4, "DeviceDSCA", 241},
    {5, "DeviceGretagSpectroScan", 242},
    {5, "DeviceDTP41", 243},
    {5, "DeviceMinilino", 244},
    {5, "DeviceI1IO", 245},
    {5, "DeviceDSCA", 246},
    {6, "DeviceGretagSpectroScan", 247},
    {6, "DeviceDTP41", 248},
    {6, "DeviceMinilino", 249},
    {6, "DeviceI1IO", 250},
    {6, "DeviceDSCA", 251},
    {8, "DeviceGretagSpectroScan", 252},
    {8, "DeviceDTP41", 253},
    {8, "DeviceMinilino", 254},
    {8, "DeviceI1IO", 255},
    {8, "DeviceDSCA", 256},
    {9, "DeviceGretagSpectroScan", 257},
    {9, "DeviceDTP41", 258},
    {9, "DeviceMinilino", 259},
    {9, "DeviceI1IO", 260},
    {9, "DeviceDSCA", 261},
    {10, "DeviceGretagSpectroScan", 262},
    {10, "DeviceDTP41", 263},
    {10, "DeviceMinilino", 264},
    {10, "DeviceI1IO", 265},
    {10, "DeviceDSCA", 266},
    {11, "DeviceGretagSpectroScan", 237},
    {11, "DeviceDTP41", 238},
    {11, "DeviceMinilino", 239},
    {11, "DeviceI1IO", 240},
    {11, "DeviceDSCA", 241},
    {12, "DeviceGretagSpectroScan", 242},
    {12, "DeviceDTP41", 243},
    {12, "DeviceMinilino", 244},
    {12, "DeviceI1IO", 245},
    {12, "DeviceDSCA", 246},
    {36, "DeviceMinilino", 267},
    {36, "DeviceI1IO", 268},
    {37, "DeviceMinilino", 269},
    {37, "DeviceI1IO", 270},
    {38, "DeviceMinilino", 271},
    {38, "DeviceI1IO", 272},
    {39, "DeviceMinilino", 273},
    {39, "DeviceI1IO", 274},
    {40, "DeviceMinilino", 267},
    {40, "DeviceI1IO", 268},
    {41, "DeviceMinilino", 269},
    {41, "DeviceI1IO", 270},
    {15, "DeviceGretagSpectroScan", 275},
    {15, "DeviceMinilino", 276},
    {15, "DeviceI1IO", 277},
    {16, "DeviceMinilino", 278},
    {16, "DeviceI1IO", 279},
    {20, "DeviceMinilino", 280},
    {20, "DeviceI1IO", 281},
    {21, "DeviceMinilino", 282},
    {21, "DeviceI1IO", 284},
};

} // namespace

int ChartPictureRowCount()
{
    return int(std::size(kRows));
}

unsigned FindChartPictureId(int chartKind, const QString& deviceName)
{
    // Compares whole, case-sensitive names in table order. Kind 11 with "DeviceDTP41" gives 238,
    // while kind 36 with the same device passes every row without a match.
    for (const Row& row : kRows)
        if (row.chartKind == chartKind && deviceName == QLatin1String(row.device))
            return row.pictureId;
    // No row carries id 0, so callers can tell a missing pair from a found one.
    return 0;
}
