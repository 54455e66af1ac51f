/*
 * Turns a CViewInfoCtrl into the texts of one list row, indexed by the COL_ constants, and maps
 * columns to header strings and menu commands. COL_STATE carries the version and the flags packed
 * into one decimal number: StateNumber builds it, ParseState splits it and WithBasis changes it,
 * so the three must agree on the bit positions.
 */
#include "shell/view/ProfileColumns.h"

#include "platform/PrivateProfile.h"
#include "platform/StringTable.h"
#include "printing/info/ViewInfoCtrl.h"

namespace profilecolumns {

namespace {

// The masks apply to the packed number, where the flag byte fills bits 16 to 23: flag bit 0 is the
// basis, bits 1 and 2 the calibration, bit 4 the replacement.
constexpr quint32 kBasisBit = 1u << 16;
constexpr quint32 kCalibrationBits = 3u << 17;
constexpr quint32 kReplacementBit = 1u << 20;

} // namespace

QString HeaderText(int column)
{
    return platform::LoadString(kFirstHeaderString + unsigned(column));
}

bool IsRightAligned(int column)
{
    return column == COL_SIZE || column == COL_STATE;
}

unsigned MenuCommand(int column)
{
    // Zero stands for a column without a command; MenuColumn answers -1 instead, because 0 is a
    // real column.
    return column >= 0 && column <= kLastMenuColumn ? kFirstMenuCommand + unsigned(column) : 0;
}

int MenuColumn(unsigned command)
{
    return command >= kFirstMenuCommand && command <= kFirstMenuCommand + kLastMenuColumn
               ? int(command - kFirstMenuCommand)
               : -1;
}

QString FormatFileTime(const QDateTime& time)
{
    const QDateTime local = time.toLocalTime();
    const QDate d = local.date();
    const QTime t = local.time();
    return QString::asprintf("%04d/%02d/%02d %02d:%02d:%02d", d.year(), d.month(), d.day(), t.hour(), t.minute(),
                             t.second());
}

QString InputOrderText(int position)
{
    return QString::asprintf("%05d", position);
}

// Version 2 with flags 1 gives (2 * 256 + 1) * 65536 = 33619968. From version 128 on the top bit
// is set and the result is negative.
qint32 StateNumber(int versionMajor, int stateFlags)
{
    // The number is an int of 32 bits: the version byte fills its top.
    return qint32((quint32(versionMajor) * 256u + quint32(stateFlags & 0xff)) * 65536u);
}

CRowState ParseState(const QString& text)
{
    const auto number = quint32(platform::ParseProfileInt(text, 0));
    CRowState state;
    // The shift is unsigned, so a number with its top bit set yields a version from 128 to 255,
    // not a negative one.
    state.m_nVersion = int(number >> 24);
    state.m_bBasis = number & kBasisBit;
    state.m_bCalibration = number & kCalibrationBits;
    state.m_bReplacement = number & kReplacementBit;
    return state;
}

QString WithBasis(const QString& text)
{
    // The number 33554432, version 2 without flags, becomes 33619968; a number that has the bit
    // already keeps its value.
    return QString::number(qint32(quint32(platform::ParseProfileInt(text, 0)) | kBasisBit));
}

RowTexts MakeRowTexts(const CViewInfoCtrl& info, const QString& path, int position)
{
    RowTexts texts;
    texts[COL_FILE_NAME] = info.m_strFileName;
    texts[COL_PATH] = path;
    // The size is shown as a 32-bit number, as the list always showed it.
    texts[COL_SIZE] = QString::asprintf("%d  byte", qint32(quint32(quint64(info.m_fileTimes.m_nSize))));
    texts[COL_CREATED] = FormatFileTime(info.m_fileTimes.m_created);
    texts[COL_UPDATED] = FormatFileTime(info.m_fileTimes.m_modified);
    texts[COL_PRINTER] = info.m_strPrinterName;
    texts[COL_INK_SET] = info.m_strInkSetName;
    texts[COL_MEDIA] = info.m_strMediaName;
    texts[COL_MEDIA_TYPE] = info.m_strMaterial;
    texts[COL_OUTPUT] = info.m_strOutputSetting;
    texts[COL_CREATOR] = info.m_strCreator;
    texts[COL_TYPE] = info.m_strProcessKind;
    texts[COL_VERSION] = QString::asprintf("Ver%d.%d", info.m_nInfoValue1, info.m_nInfoValue2);
    texts[COL_MEDIA_FLAG] = info.m_bListedMedia ? QStringLiteral("1") : QStringLiteral("0");
    texts[COL_INPUT_ORDER] = InputOrderText(position);
    texts[COL_OUTPUT_CODE] = info.m_strOutputMode;
    // Seconds since 1970 do not depend on the local time zone, unlike the formatted times above.
    texts[COL_CREATED_SECONDS] = QString::number(info.m_fileTimes.m_created.toSecsSinceEpoch());
    texts[COL_UPDATED_SECONDS] = QString::number(info.m_fileTimes.m_modified.toSecsSinceEpoch());
    texts[COL_PASS] = info.m_strMediaCode;
    texts[COL_STATE] = QString::number(StateNumber(info.m_nInfoValue1, info.m_nFlags));
    return texts;
}

} // namespace profilecolumns
