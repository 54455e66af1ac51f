/*
 * Reads files that must hold both L*a*b* and XYZ columns and gives their patches display colours.
 * ReadData parses through the base class, computes the colours from the stored rows and then fills
 * the set, in that order, because FillMeasureData hands on the finished colour list. The base
 * reading calls the overridden Reset, which empties that list before new rows arrive.
 */
#include "calibration/MeasureFileGretag.h"

#include "calibration/3Matrix.h"
#include "calibration/MeasureData.h"

#include <cmath>

void CMeasureFileGretag::Reset()
{
    m_displayColors.clear();
    CMeasureFileIT8::Reset();
}

bool CMeasureFileGretag::ReadHeader(CMeasureLineReader& file)
{
    if (!CMeasureFileIT8::ReadHeader(file))
        return false;
    std::vector<int> lab, xyz;
    return GetColumnList(lab, MEASURE_CS_LAB) && GetColumnList(xyz, MEASURE_CS_XYZ);
}

bool CMeasureFileGretag::ReadData(CMeasureLineReader& file, CMeasureData& set, int code)
{
    if (!CMeasureFileIT8::ReadData(file, set, code))
        return false;
    ComputeDisplayColors();
    return FillColumns(set, code);
}

bool CMeasureFileGretag::GetColumnList(std::vector<int>& indices, int code) const
{
    if (code == MEASURE_CS_LAB || code == MEASURE_CS_XYZ)
        return AppendColumns(indices, code);
    return true; // an empty list: the patches carry texts only
}

bool CMeasureFileGretag::FillMeasureData(CMeasureData& set, const std::vector<int>& indices)
{
    return FillWithTwoTexts(set, indices, &m_displayColors);
}

void CMeasureFileGretag::ComputeDisplayColors()
{
    std::vector<int> xyz;
    if (!GetColumnList(xyz, MEASURE_CS_XYZ))
        return;
    static constexpr double kMatrix[3][3] = {
        {3.241, -1.5374, -0.4986},
        {-0.92, 1.9, 0.14},
        {0.09, -0.1, 1.3},
    };
    C3Matrix matrix;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            matrix.SetElement(r, c, kMatrix[r][c]);
    }
    const int n = GetRowCount();
    for (int k = 1; k <= n; ++k) {
        const Row row = GetRow(k);
        // A missing row leaves the colours short, and the filling refuses the file.
        if (!row)
            return;
        // A row that ends before an XYZ column gets 0 for it, so the colours stay in step with the
        // sample numbers.
        for (int i = 0; i < 3; ++i) {
            const auto index = static_cast<size_t>(xyz[static_cast<size_t>(i)]);
            matrix.SetInput(i, index < row.size() ? ToDouble(row[index]) / 100.0 : 0.0);
        }
        matrix.Multiply();
        uint32_t color = 0;
        for (int i = 0; i < 3; ++i) {
            double v = matrix.GetOutput(i) * 255.0;
            // NaN passes through clamp unchanged, and converting it to an integer is undefined, so
            // it becomes 0 first.
            if (std::isnan(v))
                v = 0;
            v = std::clamp(v, 0.0, 255.0);
            // Outputs 0.5, 1.2 and -0.1 become 127, 255 and 0, packed with the first in the low
            // byte as 0x0000FF7F.
            color |= static_cast<uint32_t>(v) << (8 * i);
        }
        m_displayColors.push_back(color);
    }
}
