/*
 * Turns a special-colour selection into a profile parameter record and back. Both writers let
 * Create check the counts and size the groups, fill the patterns through SetPattern, append the
 * curves and set the header once the curve count is known; a WriterKind carries the constants in
 * which they differ. ReadBack walks a stored record pattern by pattern into a local condition
 * record and hands it over only at the end. Rebuild copies a stored record value by value once its
 * counts are found to explain its group sizes. Nothing is kept between calls.
 */
#include "conditions/specialcolor/SpecialColorInfoRecord.h"

#include "tintcore/CurveFile.h"

#include <QFile>

namespace {

using Pattern = CSpecialColorInfoConditionData::tagPattern;
using Record = CSpecialColorInfoRecord::Record;

// What one writer puts where the two differ.
struct WriterKind
{
    int firstNumber;      // the number of pattern 0
    int reserved0;        // the four reserved values of group 0
    int reserved1;        // the reserved values of group 1
    // With 3 patterns of 2 codes (stride 14), pattern 0 gets the link value 4 * 14 * 2 + 5 = 117
    // from the INI writer, where this is 1, and 4 * 14 * 3 + 5 = 173 from the condition writer,
    // where it is 0.
    int linkPatternsLeft; // the link value counts P - linkPatternsLeft - p patterns ahead
};
constexpr WriterKind kIniWriter{1, -1, 0, 1};
constexpr WriterKind kConditionWriter{0, 255, 255, 0};

// One pattern's values as they go into the groups; codes holds n values.
struct PatternValues
{
    int flagCount = 0;
    int printMethod = 0;
    int setCode = 0;
    std::vector<int> codes;
    int recommend = 0;
    int level = 0;
    int density = 0;
    int curveId = 0;
};

// The result of GetParameter is not looked at: a value it does not set reads as 0. ReadBack
// therefore compares its indexes with the group sizes first.
long Value(const Record& record, int index, int group)
{
    long value = 0;
    record.GetParameter(index, group, value);
    return value;
}

// The pattern count is set here because SetPattern reads it from the record for the link value. 3
// patterns of 2 codes give groups of 46 and 30 values.
CSpecialColorInfoRecord::RecordPtr Create(int patterns, int codes)
{
    int group0 = 0;
    int group1 = 0;
    if (!CSpecialColorInfoRecord::GetGroupSizes(patterns, codes, group0, group1))
        return nullptr;
    CSpecialColorInfoRecord::RecordPtr record{
        Record::CreateSpecialColorInfoDataEntry(CSpecialColorInfoRecord::kUsedType, group0, group1)};
    if (record)
        record->SetPatternCount(patterns);
    return record;
}

// To be called after the last AddTailVD, since the curve count is taken from the record at that
// moment. The size covers group 0 alone at 4 bytes a value: 46 values give 184, the limit at which
// ReadBack stops.
void SetHeader(Record& record, int version, int curveBytes)
{
    record.SetParameter(CSpecialColorInfoRecord::HDR_BYTES, 0, 4L * record.GetParameterMax(0));
    record.SetParameter(CSpecialColorInfoRecord::HDR_VERSION, 0, version);
    record.SetParameter(CSpecialColorInfoRecord::HDR_CURVES, 0, record.GetVDCount());
    record.SetParameter(CSpecialColorInfoRecord::HDR_CURVE_BYTES, 0, curveBytes);
}

// i and j move on by one with every put, so the order of the calls is the stored layout and moving
// one shifts those after it. With 2 codes, pattern 1 starts at 4 + 14 = 18 in group 0 and at 10 in
// group 1.
void SetPattern(Record& record, const WriterKind& kind, int p, const PatternValues& values)
{
    const int patterns = record.GetPatternCount();
    const int n = int(values.codes.size());
    const int stride = n + CSpecialColorInfoRecord::kPatternValues;
    int i = CSpecialColorInfoRecord::kHeaderValues + p * stride;
    const auto put = [&record, &i](long value) { record.SetParameter(i++, 0, value); };
    put(p + kind.firstNumber);
    put(values.flagCount);
    put(values.printMethod);
    put(values.setCode);
    // ReadBack finds the codes and the start of the next pattern through this number, so it must
    // equal the number of codes put after it.
    put(n);
    for (int code : values.codes)
        put(code);
    for (int k = 0; k < 4; ++k)
        put(kind.reserved0);
    put(values.recommend);
    put(10);
    // The first term shrinks by one stride per pattern while the second grows by 40, which is 4 *
    // kGroup1Values. The last of 3 patterns with 2 codes gets 0 + 80 + 5 = 85 from the INI writer.
    put(4L * stride * (patterns - kind.linkPatternsLeft - p) + 40L * p + 5);

    int j = CSpecialColorInfoRecord::kGroup1Values * p;
    const auto put1 = [&record, &j](long value) { record.SetParameter(j++, 1, value); };
    put1(p + kind.firstNumber);
    put1(kind.reserved1);
    put1(values.level);
    put1(values.density);
    put1(values.curveId);
    for (int k = 0; k < 5; ++k)
        put1(kind.reserved1);
}

} // namespace

bool CSpecialColorInfoRecord::GetGroupSizes(int patterns, int codes, int& group0, int& group1)
{
    // Zero patterns are accepted and give 4 values and 0. The upper bounds are tested before the
    // multiplication, so only checked counts enter it.
    if (patterns < 0 || patterns > SpecialColorInfoReader::kMaxPatterns || codes < 0 ||
        codes > CSpecialColorInfoConditionData::kMaxCodes)
        return false;
    group0 = (codes + kPatternValues) * patterns + kHeaderValues;
    group1 = kGroup1Values * patterns;
    return true;
}

CSpecialColorInfoRecord::RecordPtr CSpecialColorInfoRecord::WriteFromIni(const SpecialColorInfoReader& reader,
                                                                         const QString& baseSection, int selection,
                                                                         CSpecialColorInfoError& error)
{
    const QString section = SpecialColorInfoReader::SubSection(baseSection, selection);
    SpecialColorInfoReader::SelectionCounts counts;
    // Has to come first: the counts size the record and bound the loops below. On refusal
    // CheckSelection has filled in the error.
    if (!reader.CheckSelection(section, counts, error))
        return nullptr;
    RecordPtr record = Create(counts.nPatterns, counts.nCodes);
    if (!record)
        return nullptr;

    // Serves only to count the set flag bits through GetConditionFlagCount.
    CSpecialColorInfoConditionData flags;
    flags.m_nConditionFlags = counts.nFlags;
    for (int p = 0; p < counts.nPatterns; ++p) {
        const QString pattern = SpecialColorInfoReader::SubSection(section, p);
        const auto read = [&reader, &pattern](const QString& key) { return reader.ReadInt(pattern, key, 0); };
        PatternValues values;
        values.flagCount = flags.GetConditionFlagCount();
        // A value whose flag is off is stored as -1 without reading its key; a key that is wanted
        // but missing gives 0.
        values.printMethod = counts.nFlags & CSpecialColorInfoConditionData::FLAG_PRINT_METHOD
                                 ? read(QStringLiteral("SPColorPrintMethod"))
                                 : -1;
        values.setCode =
            counts.nFlags & CSpecialColorInfoConditionData::FLAG_SET ? read(QStringLiteral("SPColorSet")) : -1;
        // Code keys are numbered from 1, pattern sections from 0. With the flag off, -1 is still
        // pushed nCodes times, because the groups were sized for that many codes.
        for (int k = 1; k <= counts.nCodes; ++k)
            values.codes.push_back(counts.nFlags & CSpecialColorInfoConditionData::FLAG_CODES
                                       ? read(QStringLiteral("SPColorCode%1").arg(k))
                                       : -1);
        values.recommend = read(QStringLiteral("RecommendCondition"));
        values.level = read(QStringLiteral("RecommendLevel"));
        values.density = read(QStringLiteral("RecommendDensity"));
        values.curveId = read(QStringLiteral("VDCurveID"));
        SetPattern(*record, kIniWriter, p, values);
    }

    // A curve that does not load would go into the profile empty and still be counted: the
    // record is refused instead.
    long curveBytes = 0;
    for (int k = 1; k <= counts.nCurves; ++k) {
        const QString key = QStringLiteral("VDCurveName%1").arg(k);
        const std::optional<QString> name = reader.ReadString(section, key);
        if (!name || name->isEmpty()) {
            error = {SpecialColorInfoReader::IDS_INVALID_VALUE, QStringLiteral("[%1] %2=").arg(section, key)};
            return nullptr;
        }
        const QString path = reader.CurvePath(*name);
        tintcore::CCurveFile file;
        tintcore::CCurveData curve;
        // The order matters: without a curve folder no load is tried, and the curve and its size
        // are used only after the load has filled them.
        if (reader.GetCurveFolder().isEmpty() || !file.LoadFile(path, &curve) ||
            !record->AddTailVD(&curve, file.GetCurveDataSize())) {
            error = {SpecialColorInfoReader::IDS_CURVE_FILE, path};
            return nullptr;
        }
        curveBytes += file.GetCurveDataSize();
        file.DeleteEntryHeaderArray();
    }
    const std::optional<QString> version = reader.ReadString(section, QStringLiteral("SPColorVersion"));
    // Stands after the curve loop because SetHeader asks the record how many curves it holds.
    SetHeader(*record, SpecialColorInfoReader::ParseVersion(version.value_or(QString())), int(curveBytes));
    return record;
}

CSpecialColorInfoRecord::RecordPtr CSpecialColorInfoRecord::WriteFromCondition(
    const CSpecialColorInfoConditionData& data)
{
    // The two arrays run in parallel, size k belonging to curve k, so unequal lengths cannot be
    // written.
    if (data.m_arrCurves.size() != data.m_arrCurveSizes.size())
        return nullptr;
    RecordPtr record = Create(int(data.m_listPatterns.size()), data.m_nCodeCount);
    if (!record)
        return nullptr;
    long curveBytes = 0;
    for (size_t k = 0; k < data.m_arrCurves.size(); ++k) {
        if (!record->AddTailVD(&data.m_arrCurves[k], data.m_arrCurveSizes[k]))
            return nullptr;
        curveBytes += data.m_arrCurveSizes[k];
    }
    SetHeader(*record, data.m_nVersion, int(curveBytes));
    for (int p = 0; p < int(data.m_listPatterns.size()); ++p) {
        const Pattern& pattern = data.m_listPatterns[size_t(p)];
        PatternValues values;
        values.flagCount = data.GetConditionFlagCount();
        values.printMethod = pattern.nPrintMethod;
        values.setCode = pattern.nSetCode;
        // Create has already refused a code count outside 0 to kMaxCodes, which bounds this
        // pointer range.
        values.codes.assign(pattern.anCodes, pattern.anCodes + data.m_nCodeCount);
        values.recommend = pattern.nRecommend;
        values.level = pattern.nLevel;
        values.density = pattern.nDensity;
        values.curveId = pattern.nVDCurveID;
        SetPattern(*record, kConditionWriter, p, values);
    }
    return record;
}

bool CSpecialColorInfoRecord::ReadBack(const Record& record, CSpecialColorInfoConditionData& data,
                                       const QString& tempFolder)
{
    // Everything below comes from a profile file: each index is checked against its group.
    const long group0 = record.GetParameterMax(0);
    const long group1 = record.GetParameterMax(1);
    if (record.GetParamsCount() < 2 || group0 < kHeaderValues)
        return false;
    const long bytes = Value(record, HDR_BYTES, 0);
    // A size below that of the group is accepted and ends the pattern loop earlier; 0 to 16 bytes
    // give no pattern.
    if (bytes < 0 || bytes > 4 * group0)
        return false;

    // Filled in place of data, so that a refusal further down leaves the caller's record
    // untouched.
    CSpecialColorInfoConditionData read;
    read.m_nVersion = int(Value(record, HDR_VERSION, 0));
    int flagCount = 0;
    long i = kHeaderValues;
    // With 184 bytes and 2 codes a pattern, i takes 4, 18 and 32 and the loop ends at 46, as 4 *
    // 46 is no longer below 184.
    for (int p = 0; 4 * i < bytes; ++p) {
        // The code count at i + 4 must lie inside the group before it can be read.
        if (i + 5 > group0)
            return false;
        const long n = Value(record, int(i + 4), 0);
        // n is checked against its range before it enters the sum; then the whole pattern has to
        // fit, n + 12 values in group 0 and 10 in group 1.
        if (n < 0 || n > CSpecialColorInfoConditionData::kMaxCodes || i + n + kPatternValues > group0 ||
            long(kGroup1Values) * (p + 1) > group1)
            return false;
        Pattern pattern;
        // Overwritten by every pattern, as is m_nCodeCount below: the last pattern decides both
        // for the whole record.
        flagCount = int(Value(record, int(i + 1), 0));
        pattern.nPrintMethod = std::int32_t(Value(record, int(i + 2), 0));
        pattern.nSetCode = std::int32_t(Value(record, int(i + 3), 0));
        for (int k = 0; k < n; ++k)
            pattern.anCodes[k] = std::int32_t(Value(record, int(i + 5 + k), 0));
        // Skips the 5 leading values, the n codes and the 4 reserved values: for i = 4 and n = 2
        // this is index 15.
        pattern.nRecommend = std::int32_t(Value(record, int(i + 9 + n), 0));
        const int j = kGroup1Values * p;
        pattern.nLevel = std::int32_t(Value(record, j + 2, 1));
        pattern.nDensity = std::int32_t(Value(record, j + 3, 1));
        pattern.nVDCurveID = std::int32_t(Value(record, j + 4, 1));
        read.m_nCodeCount = int(n);
        read.m_listPatterns.push_back(pattern);
        i += n + kPatternValues;
    }
    // A count of 2 gives the flags 3, even when bits 0 and 2 were the ones set at writing; a count
    // above 3 gives 7.
    for (int bit = 0; bit < 3 && bit < flagCount; ++bit)
        read.m_nConditionFlags |= 1 << bit;

    // The name is appended as it is, so the folder must bring its trailing separator. An empty
    // folder refuses only a record that has curves.
    const QString tempPath = tempFolder + QString::fromLatin1(kTempCurveName);
    for (int k = 0; k < record.GetVDCount(); ++k) {
        tintcore::CCurveFile file;
        tintcore::CCurveData copy;
        const bool passed = !tempFolder.isEmpty() && file.SaveFile(tempPath, record.GetVDCurve(k)) &&
                            file.LoadFile(tempPath, &copy);
        // Done before the result is tested, so that a failed load does not leave the scratch file
        // behind.
        QFile::remove(tempPath);
        if (!passed)
            return false;
        read.m_arrCurves.push_back(copy);
        read.m_arrCurveSizes.push_back(file.GetCurveDataSize());
    }
    // No check follows that could still refuse the record, so the values are handed over together.
    data.m_nVersion = read.m_nVersion;
    data.m_nCodeCount = read.m_nCodeCount;
    data.m_nConditionFlags = read.m_nConditionFlags;
    data.m_listPatterns = std::move(read.m_listPatterns);
    data.m_arrCurves = std::move(read.m_arrCurves);
    data.m_arrCurveSizes = std::move(read.m_arrCurveSizes);
    return true;
}

CSpecialColorInfoRecord::RecordPtr CSpecialColorInfoRecord::Rebuild(const Record& saved)
{
    const int patterns = saved.GetPatternCount();
    // Without patterns, index 8 would lie beyond the 4 header values, so the code count is taken
    // as 0 instead of being read.
    const long codes = patterns > 0 ? Value(saved, FIRST_CODE_COUNT, 0) : 0;
    int group0 = 0;
    int group1 = 0;
    // The upper bound is tested before the count is narrowed to int. The sizes must match exactly:
    // 3 patterns with 2 codes in the first need groups of 46 and 30.
    if (saved.GetParamsCount() != 2 || codes > CSpecialColorInfoConditionData::kMaxCodes ||
        !GetGroupSizes(patterns, int(codes), group0, group1) || group0 != saved.GetParameterMax(0) ||
        group1 != saved.GetParameterMax(1))
        return nullptr;
    RecordPtr record = Create(patterns, int(codes));
    if (!record)
        return nullptr;
    // Replaces the kUsedType that Create has put in.
    record->SetUsedType(saved.GetUsedType());
    // The header is copied along with the patterns, so SetHeader is not called and the stored
    // version and sizes stay as they were.
    for (int group = 0; group < 2; ++group)
        for (int i = 0; i < saved.GetParameterMax(group); ++i)
            record->SetParameter(i, group, Value(saved, i, group));
    for (int k = 0; k < saved.GetVDCount(); ++k)
        record->AddTailVD(saved.GetVDCurve(k), saved.GetVDSize(k));
    return record;
}
