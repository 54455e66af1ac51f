/*
 * Checks a job-settings record against its golden file and explains a mismatch by field.
 * ExpectGoldenRecord decides on the raw bytes alone; DescribeRecordDifferences runs only to build
 * the failure message. That description goes through the record twice, first over the text fields
 * as wholes and then over the remaining bytes in four-byte words. Both passes take their names
 * from the one table kFields, so a field missing there changes how a difference is labelled but
 * never whether the test fails.
 */
#include "RecordDump.h"

#include "ktxrip/RipJobSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <gtest/gtest.h>

using namespace ktxrip;

namespace rip::test {

namespace {

struct Field
{
    // Byte offset from the start of the record.
    std::size_t offset;
    const char* name;
    // Counted in 16-bit units, so a text field covers twice this many bytes.
    std::size_t textUnits; // 0 for integer words
};

// The constant supplies both the offset and the printed name, so the two cannot drift apart.
#define INT(name) {rjs::name, #name, 0}
#define TEXT(name, units) {rjs::name, #name, rjs::units}
// The order is free, because NameOf searches the whole table. A text field left out would be
// reported as integer words, and an integer field left out would show up under the name of a
// nearby earlier one.
const Field kFields[] = {
    INT(kRootFolder), INT(kJobFolder), TEXT(kLabProfile, kLabProfileUnits), INT(kEnvFlag), INT(kEnvFlagRef),
    INT(kColorMatching), INT(kRouteCode), TEXT(kRGBProfile, kTextUnits), TEXT(kCMYKProfile, kTextUnits),
    TEXT(kProfilePath, kTextUnits), TEXT(kReplaceFile, kTextUnits), TEXT(kSpecialColorFile, kTextUnits),
    INT(kPortDevice), INT(kPortBlock), INT(kPortWord1), INT(kPortWord2), INT(kPortWord3), INT(kDeviceData1394),
    INT(kListA), INT(kListBCount), INT(kListB), INT(kCmdVersion), INT(kOldDeviceResX), INT(kOldDeviceResY),
    INT(kOldScanRes), INT(kOldFeedRes), INT(kDotKind), INT(kModelKind), INT(kOldPass), INT(kOldDirection),
    INT(kOldOverprint), INT(kOldHighSpeed), INT(kOldModelFlag), INT(kOldMediaCorrect), INT(kOldMediaFeedCorrect),
    INT(kOldHeaterOn), INT(kOldHeaters), INT(kWaveParam), INT(kAbsCoord), INT(kOldWhiteLayer), INT(kDotSizeSDValid),
    INT(kDotSizeSDCount), INT(kDotSizeSD), INT(kWaveParamByte), INT(kDeviceResX), INT(kDeviceResY), INT(kPass),
    INT(kHighSpeed), INT(kDirection), INT(kOverprint), INT(kWaveFormValid), INT(kWaveForm), INT(kPrinterMaskValid),
    INT(kPrinterMask), INT(kOutputSettingValue), INT(kPrintModeSet), INT(kDrawingCode), INT(kMediaCorrect),
    INT(kTopBlower), INT(kHeaterOn), INT(kHeaters), INT(kFourHeaters), INT(kPrintableArea), INT(kPrintableWidth),
    INT(kPrintableBottom), INT(kInkSetBlock), INT(kWhiteLayer), INT(kMediaFeedSpeed), INT(kOldPassMask),
    INT(kUVPreset), INT(kUVPresetCount), INT(kUVPresetCount2), INT(kUVLampOn), INT(kUVSplitValues),
    INT(kUVSplitCounts), INT(kUVSplitCount), INT(kFeedFlag), INT(kFeedDirection), INT(kFeedBottom), INT(kNoToggle),
    INT(kNoToggleByte), INT(kPassMaskCodes), INT(kSlotExchange), INT(kNoToggle2), INT(kColorSpec),
    INT(kPageRight), INT(kPageBottom), INT(kHalftone), INT(kInkEstimate), INT(kSpecialMode), INT(kSpecialRepeat),
    INT(kSpecialCount), INT(kSpecialEntries), INT(kColorBlock), INT(kEngineNonColorPlanes),
    INT(kEnginePlaneCount), INT(kExtraCount), INT(kExtraCodes), INT(kCallbackA), INT(kCallbackB),
    INT(kEngineBitsPerSample), INT(kBitDepth), INT(kProfileVersionRule), INT(kCmmID), INT(kHeadSeveral),
    INT(kHeadCount), INT(kHeadTable), INT(kMultiCalibration), INT(kMultiCalibrationOn), INT(kFirstPage),
    INT(kFirstPageByte), INT(kListBNames), INT(kMaskParams), INT(kPassValue), INT(kHighSpeedByte),
    INT(kFeedHeadRatio), INT(kPassDensities), TEXT(kPassMaskName, kPassMaskNameUnits), INT(kPageOriginMaskX),
    INT(kPageOriginMaskY), INT(kInkSlotFlagKind), INT(kInkSlotFlags), INT(kPassMaskByte), INT(kCheckMaskParam),
    INT(kCheckPass), INT(kCheckHighSpeed), INT(kCheckDot), INT(kCheckInkCount), INT(kPassMaskInks),
    INT(kSilverKind), INT(kLayerCode),
};
#undef INT
#undef TEXT

// The pointer belongs to the array and is good only while that array lives unchanged.
const unsigned char* Bytes(const QByteArray& a)
{
    return reinterpret_cast<const unsigned char*>(a.constData());
}

// The named field at the offset, or the nearest one before it (within a group of words).
QString NameOf(std::size_t offset)
{
    // Takes the highest field offset that is not past the word and lies less than 160 bytes before
    // it. With fields at 100 and 120, offset 128 gives the second name followed by "+8"; a word
    // with no field that near is "(unnamed)".
    const Field* best = nullptr;
    for (const Field& f : kFields)
        if (f.offset <= offset && offset - f.offset < 160 && (!best || f.offset > best->offset))
            best = &f;
    if (!best)
        return QStringLiteral("(unnamed)");
    const QString name = QString::fromLatin1(best->name);
    return best->offset == offset ? name : name + QStringLiteral("+%1").arg(offset - best->offset);
}

QString TextAt(const QByteArray& record, const Field& f)
{
    std::vector<char16_t> buffer(f.textUnits);
    const std::size_t n = GetText(Bytes(record), f.offset, f.textUnits, buffer.data());
    return QString::fromUtf16(buffer.data(), qsizetype(n));
}

} // namespace

QString DescribeRecordDifferences(const QByteArray& expected, const QByteArray& actual)
{
    // Checked first, because everything below reads at fixed offsets up to the full record size.
    if (expected.size() != qsizetype(kRipJobSettingsSize) || actual.size() != qsizetype(kRipJobSettingsSize))
        return QStringLiteral("record sizes %1 and %2, not %3").arg(expected.size()).arg(actual.size()).arg(kRipJobSettingsSize);
    QStringList lines;
    std::vector<bool> inText(kRipJobSettingsSize, false);
    for (const Field& f : kFields) {
        if (!f.textUnits)
            continue;
        // Marked even when the texts are equal, so that the word pass never reports part of a text
        // as a number.
        std::fill(inText.begin() + qsizetype(f.offset), inText.begin() + qsizetype(f.offset + 2 * f.textUnits), true);
        // The whole field is compared as bytes, not as decoded text, so units after the end of the
        // text count too.
        if (expected.mid(qsizetype(f.offset), qsizetype(2 * f.textUnits)) !=
            actual.mid(qsizetype(f.offset), qsizetype(2 * f.textUnits)))
            lines << QStringLiteral("%1 %2: expected \"%3\", got \"%4\"")
                         .arg(f.offset)
                         .arg(QString::fromLatin1(f.name), TextAt(expected, f), TextAt(actual, f));
    }
    // A field narrower than a word is reported through the word that holds it.
    for (std::size_t at = 0; at < kRipJobSettingsSize; at += 4) {
        if (inText[at])
            continue;
        const std::int32_t e = GetInt(Bytes(expected), at);
        const std::int32_t a = GetInt(Bytes(actual), at);
        // The same 32 bits are shown signed and in hexadecimal, so -1 reads as "-1 (0xffffffff)".
        if (e != a)
            lines << QStringLiteral("%1 %2: expected %3 (0x%4), got %5 (0x%6)")
                         .arg(at)
                         .arg(NameOf(at))
                         .arg(e)
                         .arg(quint32(e), 8, 16, QChar(u'0'))
                         .arg(a)
                         .arg(quint32(a), 8, 16, QChar(u'0'));
    }
    return lines.join(u'\n');
}

void ExpectGoldenRecord(const QString& name, const QByteArray& actual)
{
    const QString path = QStringLiteral(VELMORA_SOURCE_DIR "/tests/printing/rip/data/") + name;
    // The variable only has to exist; an empty value counts as set. The check below still runs
    // after the write and reads the new file back.
    if (qEnvironmentVariableIsSet("VELMORA_UPDATE_GOLDEN")) {
        QDir().mkpath(QFileInfo(path).path());
        // Closed at the end of this block, which flushes the bytes before the file is opened for
        // reading.
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(actual) == actual.size()) << path.toStdString();
    }
    QFile in(path);
    // A failed assertion leaves this function only; the calling test carries on.
    ASSERT_TRUE(in.open(QIODevice::ReadOnly))
        << path.toStdString() << " is missing; run with VELMORA_UPDATE_GOLDEN=1 to write it";
    const QByteArray expected = in.readAll();
    EXPECT_TRUE(expected == actual) << name.toStdString() << " differs:\n"
                                    << DescribeRecordDifferences(expected, actual).toStdString();
}

} // namespace rip::test
