#pragma once
// One chart definition of the chart definition INI: the layout file the chart is drawn from,
// two display texts, the reference measurement, the page count and the print flag. The
// division fields are filled only by the chart layout reader (the ".dat" file beside the
// layout file).

#include <QString>

class CChartFileData
{
public:
    static constexpr int kDivValues = 5; // first patch, skip, per row, fourth value, last patch
    static constexpr int kMaxDivPages = 20;

    CChartFileData() = default;
    virtual ~CChartFileData();

    QString m_strLayoutFile;    // relative to the instrument's layout folder
    QString m_strField2;        // the definition's name on the gray-balance page
    QString m_strField3;        // its description there
    QString m_strReferenceFile; // in the reference folder
    int m_nPages = 1;
    int m_nFlag = 0;
    int m_nDivision = 0;
    // m_divInfo[t][p]: value t of page p + 1; pages past the 20th are not kept.
    int m_divInfo[kDivValues][kMaxDivPages] = {};
};
