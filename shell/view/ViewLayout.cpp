/*
 * Stores the column layout and window rectangles as INI values and reads them back. Reading
 * columns is all or nothing, while a rectangle is checked against the desktop before the caller
 * gets it. The writers turn their data into lists of section, key and value first, so that
 * WriteLayout can join 48 entries into one WriteStrings call.
 */
#include "shell/view/ViewLayout.h"

#include "foundation/settings/AppParamSingleton.h"

using namespace profilecolumns;

namespace {

// The spelling is part of the file format; changing it would lose the layouts already saved.
const QString kStatusSection = QStringLiteral("COLUM_STATUS");
const QString kWidthSection = QStringLiteral("COLUM_WIDTH");

QString StatusKey(int column)
{
    // The number is padded to two digits: column 5 gives "Status05".
    return QString::asprintf("Status%02d", column);
}

QString WidthKey(int column)
{
    return QString::asprintf("Width%02d", column);
}

} // namespace

CColumnLayout CColumnLayout::Default()
{
    CColumnLayout layout;
    for (int i = 0; i < kColumnCount; ++i) {
        // Columns 1 to 4 start hidden but still get width 100 below, so they have a usable width
        // once shown.
        layout.m_status[i] = i == COL_FILE_NAME || (i >= COL_PRINTER && i <= COL_VERSION) ? 1 : 0;
        layout.m_width[i] = i <= COL_VERSION ? kInitialWidth : 0;
    }
    return layout;
}

CLayoutRect CLayoutRect::FromRect(const QRect& rect)
{
    // QRect::right() is left + width - 1, so the edges are computed here: left 100 and width 800
    // give 900, not 899.
    return CLayoutRect{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

CViewLayoutFile::CViewLayoutFile() : CParameterCtrl(CAppParamSingleton::PATH_FILE_ETC_VALUE) {}

CViewLayoutFile::CViewLayoutFile(const QString& path)
{
    m_strFilePath = path;
}

CColumnLayout CViewLayoutFile::ReadColumns() const
{
    CColumnLayout layout;
    // The first failed read ends the loop, and the values read so far are dropped with the local
    // layout.
    for (int i = 0; i < kColumnCount; ++i)
        if (!ReadInt(kStatusSection, StatusKey(i), layout.m_status[i]) ||
            !ReadInt(kWidthSection, WidthKey(i), layout.m_width[i]))
            return CColumnLayout::Default();
    return layout;
}

QList<platform::PrivateProfileWrite> CViewLayoutFile::ColumnWrites(const CColumnLayout& layout)
{
    QList<platform::PrivateProfileWrite> writes;
    for (int i = 0; i < kColumnCount; ++i) {
        writes.append({kStatusSection, StatusKey(i), QString::number(layout.m_status[i])});
        writes.append({kWidthSection, WidthKey(i), QString::number(layout.m_width[i])});
    }
    return writes;
}

QList<platform::PrivateProfileWrite> CViewLayoutFile::RectWrites(const QString& section,
                                                                 const CLayoutRect& rect)
{
    return {{section, QStringLiteral("Bottom"), QString::number(rect.m_nBottom)},
            {section, QStringLiteral("Left"), QString::number(rect.m_nLeft)},
            {section, QStringLiteral("Right"), QString::number(rect.m_nRight)},
            {section, QStringLiteral("Top"), QString::number(rect.m_nTop)}};
}

bool CViewLayoutFile::WriteColumns(const CColumnLayout& layout) const
{
    return WriteStrings(ColumnWrites(layout));
}

bool CViewLayoutFile::WriteLayout(const CColumnLayout& layout, const CLayoutRect& main,
                                  const CLayoutRect& list) const
{
    return WriteStrings(ColumnWrites(layout) + RectWrites(QString::fromLatin1(kMainView), main) +
                        RectWrites(QString::fromLatin1(kEditView), list));
}

bool CViewLayoutFile::ReadRect(const QString& section, const QRect& desktop, CLayoutRect& rect) const
{
    // The values go into a local first, so the caller's rect stays unchanged when false is
    // returned.
    CLayoutRect read;
    ReadInt(section, QStringLiteral("Bottom"), read.m_nBottom);
    ReadInt(section, QStringLiteral("Left"), read.m_nLeft);
    ReadInt(section, QStringLiteral("Right"), read.m_nRight);
    ReadInt(section, QStringLiteral("Top"), read.m_nTop);
    if (read == CLayoutRect())
        return false;
    // These edges lie one past the last pixel, matching FromRect. On a desktop from 0 with width
    // 1920, a left of 1920 still passes and 1921 is refused.
    const int desktopRight = desktop.left() + desktop.width();
    const int desktopBottom = desktop.top() + desktop.height();
    if (read.m_nBottom < 0 || read.m_nRight < 0 || read.m_nLeft > desktopRight || read.m_nTop > desktopBottom)
        return false;
    rect = read;
    return true;
}

bool CViewLayoutFile::WriteRect(const QString& section, const CLayoutRect& rect) const
{
    return WriteStrings(RectWrites(section, rect));
}
