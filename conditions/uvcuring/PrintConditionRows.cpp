/*
 * Checks a profile's print settings against the conditions a preset recommends and turns such
 * conditions into display text. IsAllowed tests each field through Fits. ChoiceLine and
 * CurrentConditionText build their lines from the same part helpers, which show -1 as not given,
 * while RecommendedText formats the fields directly and lets its flag decide which appear. The
 * functions keep no state between calls.
 */
#include "conditions/uvcuring/PrintConditionRows.h"

#include "conditions/uvcuring/UVCuringPresetFile.h"
#include "platform/Format.h"
#include "platform/StringTable.h"

namespace {

constexpr unsigned IDS_UNI_DIRECTIONAL = 1030;
constexpr unsigned IDS_BI_DIRECTIONAL = 1032;
constexpr unsigned IDS_ON = 1104;
constexpr unsigned IDS_OFF = 1105;
constexpr unsigned IDS_HIGH_SPEED = 1110;
constexpr unsigned IDS_PASS = 2048;
constexpr unsigned IDS_DIRECTION = 2049;

const QString kNotGiven = QStringLiteral(" -");

bool Fits(int required, int value)
{
    return required == -1 || required == value;
}

// A non-zero value, -1 included, reads as uni-directional, so DirectionPart tests for -1 before it
// calls this; HighSpeedPart does the same for OnOffText.
QString DirectionText(int direction)
{
    return platform::LoadString(direction != 0 ? IDS_UNI_DIRECTIONAL : IDS_BI_DIRECTIONAL);
}

QString OnOffText(int highSpeed)
{
    return platform::LoadString(highSpeed != 0 ? IDS_ON : IDS_OFF);
}

// The parts of a choice line, as the list and the present condition share them.
QString PassPart(int pass)
{
    // Padded to the two characters of kNotGiven, so that " 8", "12" and " -" take the same room.
    return pass == -1 ? kNotGiven : platform::Format(QStringLiteral("%2d"), {pass});
}

QString DirectionPart(int direction)
{
    // The direction texts appear without a label, so an unset direction has to bring its own for
    // the " -" to make sense.
    return direction == -1 ? platform::LoadString(IDS_DIRECTION) + u':' + kNotGiven : DirectionText(direction);
}

QString HighSpeedPart(int highSpeed)
{
    return highSpeed == -1 ? kNotGiven : OnOffText(highSpeed);
}

} // namespace

bool CPrintConditionRows::IsAllowed(const std::vector<tagPrintConditionRow>& rows, int pass, int direction,
                                    int highSpeed)
{
    // One row has to fit as a whole. A row with pass 8, direction 1 and -1 elsewhere allows 8
    // passes uni-directional at either speed, but not 8 passes bi-directional. An empty list
    // allows nothing.
    for (const tagPrintConditionRow& row : rows)
        if (Fits(row.nPass, pass) && Fits(row.nDirection, direction) && Fits(row.nHighSpeed, highSpeed) &&
            Fits(row.nKind, kOneLayer))
            return true;
    return false;
}

QString CPrintConditionRows::LayerText(int layer)
{
    switch (layer) {
    case 100: return platform::LoadString(2243);
    case 200: return platform::LoadString(2246);
    case 201: return platform::LoadString(2244);
    case 202: return platform::LoadString(2245);
    case 300: return platform::LoadString(2247);
    default: return QStringLiteral(" ");
    }
}

QString CPrintConditionRows::RecommendedText(const std::vector<tagPrintConditionRow>& rows, int flag)
{
    if (rows.empty())
        return QStringLiteral(" ");
    QStringList lines;
    for (const tagPrintConditionRow& row : rows) {
        QString line;
        // The flag should be the one the rows were read with: ReadConditionRows leaves the other
        // fields at -1, and a pass of -1 would be printed as such.
        if (flag & CUVCuringPresetFile::FLAG_PASS)
            line += platform::Format(QStringLiteral("%s:%d\t"), {platform::LoadString(IDS_PASS), row.nPass});
        if (flag & CUVCuringPresetFile::FLAG_DIRECTION)
            line += DirectionText(row.nDirection) + u'\t';
        if (flag & CUVCuringPresetFile::FLAG_SPEED)
            line += platform::LoadString(IDS_HIGH_SPEED) + u':' + OnOffText(row.nHighSpeed) + u'\t';
        if (flag & CUVCuringPresetFile::FLAG_LAYER)
            line += LayerText(row.nKind) + u'\t';
        lines << line;
    }
    return lines.join(QStringLiteral("\r\n"));
}

QString CPrintConditionRows::ChoiceLine(const tagPrintConditionRow& row)
{
    return platform::LoadString(IDS_PASS) + u':' + PassPart(row.nPass) + QStringLiteral("  ") +
           DirectionPart(row.nDirection) + QStringLiteral("  ") + platform::LoadString(IDS_HIGH_SPEED) + u':' +
           HighSpeedPart(row.nHighSpeed) + QStringLiteral("  ");
}

QString CPrintConditionRows::CurrentConditionText(int pass, int direction, int highSpeed)
{
    // Unlike ChoiceLine this ends without the two blanks, so the two texts differ even for equal
    // values.
    return platform::LoadString(IDS_PASS) + u':' + PassPart(pass) + QStringLiteral("  ") + DirectionPart(direction) +
           QStringLiteral("  ") + platform::LoadString(IDS_HIGH_SPEED) + u':' + HighSpeedPart(highSpeed);
}
