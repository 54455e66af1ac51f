#pragma once
// The twenty columns of the profile list: their headers, alignment and column-menu commands,
// and the texts of one row made from a profile's information record.
//
// Column 19 carries the row's state number, (version major x 256 + state flags) x 65536 as a
// decimal text: bit 16 a calibration basis, bits 17 and 18 a calibration, bit 20 replacement
// information, bits 24 to 31 the version major. The commands read their rules from it.

#include <QDateTime>
#include <QString>
#include <array>

class CViewInfoCtrl;

namespace profilecolumns {

constexpr int kColumnCount = 20;

enum Column
{
    COL_FILE_NAME = 0,
    COL_PATH = 1,
    COL_SIZE = 2,
    COL_CREATED = 3,
    COL_UPDATED = 4,
    COL_PRINTER = 5,
    COL_INK_SET = 6,
    COL_MEDIA = 7,
    COL_MEDIA_TYPE = 8,
    COL_OUTPUT = 9,
    COL_CREATOR = 10,
    COL_TYPE = 11,
    COL_VERSION = 12,
    COL_MEDIA_FLAG = 13,
    COL_INPUT_ORDER = 14,
    COL_OUTPUT_CODE = 15,
    COL_CREATED_SECONDS = 16,
    COL_UPDATED_SECONDS = 17,
    COL_PASS = 18,
    COL_STATE = 19,
};

// The last column the column menu offers.
constexpr int kLastMenuColumn = COL_VERSION;
constexpr unsigned kFirstHeaderString = 2401;
constexpr unsigned kFirstMenuCommand = 32845;
constexpr int kInitialWidth = 100;

using RowTexts = std::array<QString, kColumnCount>;

QString HeaderText(int column);
bool IsRightAligned(int column);
// The column-menu command of a column (0 to 12), 0 for the others.
unsigned MenuCommand(int column);
// The column of a column-menu command, -1 for another id.
int MenuColumn(unsigned command);

// "%04d/%02d/%02d %02d:%02d:%02d" in local time.
QString FormatFileTime(const QDateTime& time);

// The texts of the row of the file at path, placed at position.
RowTexts MakeRowTexts(const CViewInfoCtrl& info, const QString& path, int position);
QString InputOrderText(int position);

// The state number of a profile and its parts.
qint32 StateNumber(int versionMajor, int stateFlags);
struct CRowState
{
    int m_nVersion = 0; // bits 24 to 31
    bool m_bBasis = false; // bit 16
    bool m_bCalibration = false; // bits 17 and 18
    bool m_bReplacement = false; // bit 20
};
CRowState ParseState(const QString& text);
// The state text with the basis bit set.
QString WithBasis(const QString& text);

} // namespace profilecolumns
