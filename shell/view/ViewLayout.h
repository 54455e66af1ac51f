#pragma once
// The profile list's layout between runs, in the INI of further values (path id 66): which
// columns are shown ("COLUM_STATUS", "Status%02d"), their widths ("COLUM_WIDTH", "Width%02d")
// and the main window's rectangle on the main screen ("MAIN_VIEW") and on the list screen
// ("EDIT_VIEW"), each as "Bottom", "Left", "Right" and "Top" in screen coordinates.

#include "foundation/params/ParameterCtrl.h"
#include "shell/view/ProfileColumns.h"

#include <QRect>
#include <array>

struct CColumnLayout
{
    std::array<int, profilecolumns::kColumnCount> m_status{}; // 1 shown, 0 hidden
    std::array<int, profilecolumns::kColumnCount> m_width{};

    // Columns 0 and 5 to 12 shown; widths 100, and 0 from column 13 on.
    static CColumnLayout Default();
    bool IsShown(int column) const { return m_status[column] != 0; }
    bool operator==(const CColumnLayout&) const = default;
};

// A window rectangle as stored: right and bottom are the edges beyond the window.
struct CLayoutRect
{
    int m_nLeft = 0;
    int m_nTop = 0;
    int m_nRight = 0;
    int m_nBottom = 0;

    static CLayoutRect FromRect(const QRect& rect);
    bool operator==(const CLayoutRect&) const = default;
};

class CViewLayoutFile : public CParameterCtrl
{
public:
    static constexpr const char* kMainView = "MAIN_VIEW";
    static constexpr const char* kEditView = "EDIT_VIEW";

    // The file of path id 66.
    CViewLayoutFile();
    explicit CViewLayoutFile(const QString& path);

    // Status and width of each column in turn, up to the first missing value; the default
    // layout unless all twenty pairs were read.
    CColumnLayout ReadColumns() const;
    // Status and width of each column in turn, written at once; false when the file could not
    // be written (it is then unchanged).
    bool WriteColumns(const CColumnLayout& layout) const;
    // The columns, then the main-screen and the list-screen rectangles, in one rewrite of the
    // file: the program's exit waits for one file write, not one per key.
    bool WriteLayout(const CColumnLayout& layout, const CLayoutRect& main, const CLayoutRect& list) const;
    // False when the section holds no rectangle the desktop can show: all four values 0 (a
    // missing value reads 0), bottom or right below 0, left beyond the desktop's right edge
    // or top beyond its bottom edge.
    bool ReadRect(const QString& section, const QRect& desktop, CLayoutRect& rect) const;
    // Bottom, Left, Right, Top, written at once; false when the file could not be written.
    bool WriteRect(const QString& section, const CLayoutRect& rect) const;

private:
    static QList<platform::PrivateProfileWrite> ColumnWrites(const CColumnLayout& layout);
    static QList<platform::PrivateProfileWrite> RectWrites(const QString& section, const CLayoutRect& rect);
};
