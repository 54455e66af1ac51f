#pragma once
// A chart as the measuring instrument knows it: the layout file (".lay", a private-profile file)
// gives the patch grid in section "Layout" (Patches, Columns, PatchWidth and PatchHeight in
// millimetres, Pages) and, under "Reference", the file of the chart's device values (a path
// relative to the layout file's folder). Which patches each page holds: with a page layout file
// beside it (".dat", the chart layout reader of the wizard pages), page p holds the patches of
// its DivInf walk (first patch, patches per row, skip after each row, last patch; patch numbers
// are 0-based entries of the device values, as the combined sheets print them); without one the
// patches are dealt out in order, ceil(Patches / Pages) to a page.

#include <QString>
#include <vector>

namespace instruments {

// One page's patch grid: the patch (0-based) of each cell, row by row; -1 for an empty cell.
struct CPageGrid
{
    int columns = 0;
    int rows = 0;
    std::vector<int> cells;
};

class CInstrumentLayout
{
public:
    static constexpr int kMaxPatches = 9999; // the calibration reads fewer than 10000 rows
    static constexpr int kMaxColumns = 64;
    static constexpr int kMaxPages = 20;
    static constexpr double kMinPatchMm = 2.0;
    static constexpr double kMaxPatchMm = 40.0;

    // False with a reason when the file cannot be read or holds no usable grid.
    bool Load(const QString& path, QString& error);

    QString Path() const { return m_path; }
    // The file's base name: what the chart pages carry as their identity.
    QString Name() const { return m_name; }
    quint32 Id() const;
    int PatchCount() const { return m_nPatches; }
    double PatchWidth() const { return m_patchWidth; }
    double PatchHeight() const { return m_patchHeight; }
    int PageCount() const { return int(m_pages.size()); }
    // Page 1 .. PageCount.
    const CPageGrid& Page(int page) const { return m_pages.at(size_t(page - 1)); }
    // The reference data's path, empty when the layout names none.
    QString ReferencePath() const { return m_referencePath; }

private:
    QString m_path;
    QString m_name;
    int m_nPatches = 0;
    double m_patchWidth = 0;
    double m_patchHeight = 0;
    QString m_referencePath;
    std::vector<CPageGrid> m_pages;
};

// The 24-bit identity of a chart by its layout's name (case does not count).
quint32 ChartId(const QString& layoutName);

} // namespace instruments
