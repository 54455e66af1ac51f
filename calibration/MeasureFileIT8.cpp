/*
 * Parses upper-cased, tokenised lines into header fields, column names and rows, and writes them
 * back as text. ReadHeader rewinds the file and runs ParseLine until the data block opens;
 * ReadData carries on from that position for the stated number of sets. Two flags, m_bInDataFormat
 * and m_bInData, decide whether a line without a keyword names columns or is a row. Rows sit in
 * one shared byte pool indexed by sample number, from which GetRow makes views, FillRows builds
 * patches and WriteData emits text. Derived readers take part through the virtual ParseLine,
 * Reset, GetColumnList and FillMeasureData.
 */
#include "calibration/MeasureFileIT8.h"

#include "calibration/MeasureData.h"
#include "calibration/MeasureLineReader.h"
#include "foundation/files/Token.h"
#include "platform/Ansi.h"
#include "platform/Exceptions.h"

#include <QDate>
#include <QIODevice>

#include <charconv>
#include <clocale>
#include <climits>
#include <cstdlib>
#include <locale.h>

namespace {

// The identification lines accepted, by their beginning.
constexpr std::string_view kIdentifications[] = {"IT8.7/1", "IT8.7/2", "IT8.7/3", "IT8.7/4",
                                                 "CGATS.5", "IS12641", "IS12642", "IS13655"};

enum class Keyword {
    None,
    RowLength,
    Originator,
    Descriptor,
    Created,
    NumberOfFields,
    BeginDataFormat,
    EndDataFormat,
    NumberOfSets,
    BeginData,
    EndData,
    Keyword,
    Instrumentation,
    MeasurementSource,
    Illuminant,
    Observer,
    PrintConditions,
    SampleBacking,
};

// Compares the whole token and its case, so BEGIN_DATA and BEGIN_DATA_FORMAT stay apart.
Keyword FindKeyword(QByteArrayView t)
{
    struct Entry {
        std::string_view name;
        Keyword keyword;
    };
    static constexpr Entry kKeywords[] = {
        {"LGOROWLENGTH", Keyword::RowLength},
        {"ORIGINATOR", Keyword::Originator},
        {"DESCRIPTOR", Keyword::Descriptor},
        {"CREATED", Keyword::Created},
        {"NUMBER_OF_FIELDS", Keyword::NumberOfFields},
        {"BEGIN_DATA_FORMAT", Keyword::BeginDataFormat},
        {"END_DATA_FORMAT", Keyword::EndDataFormat},
        {"NUMBER_OF_SETS", Keyword::NumberOfSets},
        {"BEGIN_DATA", Keyword::BeginData},
        {"END_DATA", Keyword::EndData},
        {"KEYWORD", Keyword::Keyword},
        {"INSTRUMENTATION", Keyword::Instrumentation},
        {"MEASUREMENT_SOURCE", Keyword::MeasurementSource},
        {"ILLUMINANT", Keyword::Illuminant},
        {"OBSERVER", Keyword::Observer},
        {"PRINT_CONDITIONS", Keyword::PrintConditions},
        {"SAMPLE_BACKING", Keyword::SampleBacking},
    };
    // Sample numbers are the common case: no keyword begins with a digit.
    if (t.isEmpty() || (t[0] >= '0' && t[0] <= '9'))
        return Keyword::None;
    const std::string_view s(t.data(), static_cast<size_t>(t.size()));
    for (const auto& e : kKeywords) {
        if (e.name == s)
            return e.keyword;
    }
    return Keyword::None;
}

QString TokenText(const CToken& tokens, int index)
{
    QString text;
    tokens.GetToken(index, text);
    return text;
}

// Removes every quote character, also those inside the text, so that AppendQuoted can add exactly
// one pair.
QString Unquoted(QString text)
{
    return text.remove(QLatin1Char('"'));
}

// One balanced pair of quotes around the value, whatever quote characters the reader kept of
// it (an originator read from "Print, Lab" holds "PRINT): other CGATS readers stop at a line
// with doubled or unbalanced quotes.
void AppendQuoted(QByteArray& out, const char* keyword, const QString& value)
{
    out += keyword;
    out += "\t\"";
    out += platform::ToAnsi(Unquoted(value));
    out += "\"\r\n";
}

// The values in one quoted string, separated by tabs; no tab after the last, so that the line
// reads back as the same values.
void AppendGroup(QByteArray& out, const char* keyword, const QStringList& values)
{
    if (values.isEmpty())
        return;
    QStringList unquoted;
    for (const auto& v : values)
        unquoted.append(Unquoted(v));
    AppendQuoted(out, keyword, unquoted.join(u'\t'));
}

// Every field of a row in one walk: indexing a row walks the fields before the one asked for.
void RowFields(const CMeasureFileIT8::Row& row, std::vector<std::string_view>& fields)
{
    // The vector is the caller's and is reused from row to row; its views point into the row's
    // bytes and last no longer than those.
    fields.clear();
    if (row.empty())
        return;
    // The fields lie back to back, each closed by a NUL.
    for (const char* p = row[0].data(); fields.size() < row.size(); p += fields.back().size() + 1)
        fields.emplace_back(p);
}

void WriteAll(QIODevice& file, const QByteArray& bytes)
{
    if (file.write(bytes) != bytes.size())
        throw platform::CFileException(QString(), file.errorString());
}

} // namespace

CMeasureFileIT8::CMeasureFileIT8() : CMeasureFileIT8(false) {}

CMeasureFileIT8::CMeasureFileIT8(bool ownRowLength) : m_bOwnRowLength(ownRowLength)
{
    // The qualified name calls this class's own version: an override cannot be reached while the
    // base part is being built.
    CMeasureFileIT8::Reset();
}

CMeasureFileIT8::~CMeasureFileIT8() = default;

// Takes leading white space, one sign, then digits up to the first other character: " -12X" gives
// -12 and "A1" gives 0.
int CMeasureFileIT8::ToInt(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // The running value is held at 2147483648, one above INT_MAX, so the product cannot
        // overflow and a negative number can still reach INT_MIN.
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1; // saturate, as the C library does
    }
    if (negative)
        return static_cast<int>(-value);
    return static_cast<int>(std::min<long long>(value, INT_MAX));
}

double CMeasureFileIT8::ToDouble(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    // from_chars rejects a leading plus, so it is skipped, but not in "+-5", which has to stay
    // unreadable and give 0 rather than -5.
    if (i < text.size() && text[i] == '+' && (i + 1 >= text.size() || text[i + 1] != '-'))
        ++i;
    double value = 0;
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec == std::errc::result_out_of_range) {
        // Overflow and underflow as the C library gives them, independent of the locale.
        static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        const std::string copy(first, last);
        return strtod_l(copy.c_str(), nullptr, c);
    }
    // Trailing characters are ignored, as 12.5MM gives 12.5; text without a number gives 0.
    return ec == std::errc() ? value : 0.0;
}

CMeasureFileIT8::Row CMeasureFileIT8::GetRow(int sampleNumber) const
{
    Row row;
    if (sampleNumber < 0 || static_cast<size_t>(sampleNumber) >= m_rows.size())
        return row;
    const RowSlot& slot = m_rows[static_cast<size_t>(sampleNumber)];
    if (slot.count == 0)
        return row;
    // The view points into the pool, and appending more rows may move the pool's storage, so a row
    // must be fetched again after further reading.
    row.m_bytes = m_pool.data() + slot.offset;
    row.m_count = slot.count;
    return row;
}

bool CMeasureFileIT8::ReadLine(CMeasureLineReader& file, QByteArray& line)
{
    return file.ReadLine(line);
}

namespace {

void Tokenize(CToken& tokens, const QByteArray& line)
{
    tokens.RemoveAll();
    // The bytes and their terminating NUL, so that the NUL closes the last token.
    tokens.Split(line.constData(), line.size() + 1);
}

} // namespace

bool CMeasureFileIT8::ReadHeader(CMeasureLineReader& file)
{
    // The path is stored before anything can fail, and Reset leaves it alone, so it stays known
    // even if the header is refused.
    m_strPath = file.GetPath();
    Reset();
    if (!file.Rewind())
        return false;
    CToken tokens;
    tokens.SetSeparators(CToken::SEP_ALL);
    QByteArray line;
    // BEGIN_DATA ends the loop by setting m_bInData through ParseLine, which leaves the file at
    // the first line of the block. The end of the file before that, or a line ParseLine does not
    // accept, refuses the file.
    while (!m_bInData) {
        if (!ReadLine(file, line))
            return false;
        Tokenize(tokens, line);
        // Blank lines are skipped in the header but not in ReadData, where they go to ParseLine.
        if (tokens.GetCount() == 0)
            continue;
        if (!ParseLine(tokens))
            return false;
    }
    return true;
}

bool CMeasureFileIT8::ReadData(CMeasureLineReader& file, CMeasureData& set, int code)
{
    // The set is emptied before reading starts, so a file refused here leaves it empty rather than
    // holding the former patches.
    set.RemoveAll();
    Reset();
    if (!ReadHeader(file))
        return false;
    // The rows take about the bytes of the file: one allocation rather than a growth series.
    m_pool.reserve(static_cast<size_t>(std::clamp<qint64>(file.GetSize(), 0, qint64(1) << 30)));
    CToken tokens;
    tokens.SetSeparators(CToken::SEP_ALL);
    QByteArray line;
    // Every line counts against the number of sets, whatever it holds; the number is read
    // anew each time since a line in the block may set it.
    for (int i = 0; i < m_nNumberOfSets; ++i) {
        // A file that ends before the stated number of sets is refused: with 10 sets stated, nine
        // lines are not enough. With 0 sets the loop reads nothing and the call succeeds. Reading
        // stops at the count, so END_DATA is not required.
        if (!ReadLine(file, line))
            return false;
        Tokenize(tokens, line);
        if (!ParseLine(tokens))
            return false;
    }
    return true;
}

bool CMeasureFileIT8::ParseLine(const CToken& tokens)
{
    const QByteArrayView t0 = tokens.GetTokenBytes(0);
    if (t0 == "#")
        return true;
    const std::string_view s0(t0.data(), static_cast<size_t>(t0.size()));
    for (const auto id : kIdentifications) {
        if (s0.starts_with(id)) {
            m_strIdentification = TokenText(tokens, 0);
            return true;
        }
    }
    const auto t1 = [&] {
        const QByteArrayView b = tokens.GetTokenBytes(1);
        return std::string_view(b.data(), static_cast<size_t>(b.size()));
    };
    // Keywords are looked up before the block flags are consulted, so a keyword line works inside
    // either block; that is how END_DATA_FORMAT and END_DATA close them.
    const Keyword kw = FindKeyword(t0);
    switch (kw) {
    case Keyword::RowLength:
        (m_bOwnRowLength ? m_nOwnRowLength : m_nRowLength) = ToInt(t1());
        return true;
    case Keyword::Originator:
        // Quote characters that reach this text stay in it; AppendQuoted removes them when it is
        // written.
        m_strOriginator = TokenText(tokens, 1);
        return true;
    case Keyword::Descriptor:
        m_strDescriptor = TokenText(tokens, 1);
        return true;
    case Keyword::Created:
        tokens.GetToken(1, m_strCreated);
        m_strCreated.remove(QLatin1Char('"'));
        return true;
    case Keyword::NumberOfFields:
        m_nNumberOfFields = ToInt(t1());
        return true;
    case Keyword::BeginDataFormat:
        m_bInDataFormat = true;
        return true;
    case Keyword::EndDataFormat:
        m_bInDataFormat = false;
        return true;
    case Keyword::NumberOfSets:
        m_nNumberOfSets = ToInt(t1());
        return true;
    case Keyword::BeginData:
        m_bInData = true;
        return true;
    case Keyword::EndData:
        m_bInData = false;
        return true;
    case Keyword::Keyword:
        m_keywords.append(Unquoted(TokenText(tokens, 1)));
        return true;
    case Keyword::Instrumentation:
        m_strInstrumentation = Unquoted(TokenText(tokens, 1));
        return true;
    case Keyword::MeasurementSource:
    case Keyword::Illuminant:
    case Keyword::Observer:
    case Keyword::PrintConditions: {
        // The four keywords share one loop. Values add to those of earlier lines with the same
        // keyword, and a # token starts a trailing comment.
        QStringList& values = kw == Keyword::MeasurementSource ? m_measurementSource
                              : kw == Keyword::Illuminant      ? m_illuminant
                              : kw == Keyword::Observer        ? m_observer
                                                               : m_printConditions;
        for (int i = 1; i < tokens.GetCount() && tokens.GetTokenBytes(i) != "#"; ++i)
            values.append(Unquoted(TokenText(tokens, i)));
        return true;
    }
    case Keyword::SampleBacking:
        m_strSampleBacking = Unquoted(TokenText(tokens, 1));
        return true;
    case Keyword::None:
        break;
    }
    // All tokens of the line are names, and the format may run over several lines; their order
    // gives each column its field index.
    if (m_bInDataFormat) {
        for (int i = 0; i < tokens.GetCount(); ++i)
            m_fieldNames.append(TokenText(tokens, i));
        return true;
    }
    if (m_bInData) {
        if (tokens.GetCount() == 0)
            throw platform::CInvalidArgException("blank line among the measurement rows");
        // The number is cut to 16 bits, which bounds the table at 65536 slots: 65537 lands on slot
        // 1. A token without leading digits lands on slot 0.
        const auto key = static_cast<uint16_t>(ToInt(s0));
        if (m_rows.size() <= key)
            m_rows.resize(static_cast<size_t>(key) + 1);
        RowSlot& slot = m_rows[key];
        // Only a slot that was empty adds to the count. A repeated number replaces the earlier
        // row, so rows 1, 2, 2 count as two.
        if (slot.count == 0)
            ++m_nRowCount;
        slot.offset = m_pool.size();
        slot.count = static_cast<size_t>(tokens.GetCount());
        // Tokens hold no NUL (a NUL ends the splitting), so it can close each field.
        for (int i = 0; i < tokens.GetCount(); ++i) {
            const QByteArrayView b = tokens.GetTokenBytes(i);
            m_pool.append(b.data(), static_cast<size_t>(b.size()));
            m_pool.push_back('\0');
        }
        return true;
    }
    return false;
}

void CMeasureFileIT8::Reset()
{
    FreeRows();
    m_strIdentification.clear();
    m_strOriginator.clear();
    m_strDescriptor.clear();
    m_strCreated.clear();
    m_strInstrumentation.clear();
    m_strSampleBacking.clear();
    m_keywords.clear();
    m_measurementSource.clear();
    m_illuminant.clear();
    m_observer.clear();
    m_printConditions.clear();
    m_fieldNames.clear();
    m_nNumberOfFields = 0;
    m_nNumberOfSets = 0;
    m_nRowLength = 0;
    m_nOwnRowLength = 0;
    m_bInData = false;
    m_bInDataFormat = false;
}

void CMeasureFileIT8::FreeRows()
{
    // These three change together: the offsets in m_rows refer to m_pool, and m_nRowCount counts
    // the filled slots.
    m_rows.clear();
    m_pool.clear();
    m_nRowCount = 0;
}

bool CMeasureFileIT8::GetColumnList(std::vector<int>& indices, int code) const
{
    return false;
}

int CMeasureFileIT8::FindField(const QString& name) const
{
    return static_cast<int>(m_fieldNames.indexOf(name));
}

bool CMeasureFileIT8::FillMeasureData(CMeasureData& set, const std::vector<int>& indices)
{
    return false;
}

int CMeasureFileIT8::GetColorSpace() const
{
    struct Group {
        const char* first;
        int count;
        int code;
    };
    static constexpr Group kGroups[] = {
        {"CMYK_C", 4, MEASURE_CS_CMYK},
        {"5CLR_1", 5, MEASURE_CS_5CLR},
        {"6CLR_1", 6, MEASURE_CS_6CLR},
        {"7CLR_1", 7, MEASURE_CS_7CLR},
    };
    const qsizetype n = m_fieldNames.size();
    for (qsizetype i = 0; i < n; ++i) {
        // The group must reach exactly to the end of the names. With nine fields and CMYK_C at
        // index 5, 9 - 5 = 4 fits; one more column at the end would give 5 and no match. Only the
        // group's first name is compared.
        for (const auto& g : kGroups) {
            if (n - i == g.count && m_fieldNames[i] == QLatin1String(g.first))
                return g.code;
        }
    }
    return MEASURE_CS_NONE;
}

bool CMeasureFileIT8::AppendColumns(std::vector<int>& indices, int code) const
{
    static const QStringList kLab = {"LAB_L", "LAB_A", "LAB_B"};
    static const QStringList kXyz = {"XYZ_X", "XYZ_Y", "XYZ_Z"};
    static const QStringList kCmyk = {"CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K"};
    static const QStringList kRgb = {"RGB_R", "RGB_G", "RGB_B"};
    static const QStringList k5 = {"5CLR_1", "5CLR_2", "5CLR_3", "5CLR_4", "5CLR_5"};
    static const QStringList k6 = {"6CLR_1", "6CLR_2", "6CLR_3", "6CLR_4", "6CLR_5", "6CLR_6"};
    static const QStringList k7 = {"7CLR_1", "7CLR_2", "7CLR_3", "7CLR_4", "7CLR_5", "7CLR_6", "7CLR_7"};
    const QStringList* names = nullptr;
    switch (code) {
    case MEASURE_CS_LAB: names = &kLab; break;
    case MEASURE_CS_XYZ: names = &kXyz; break;
    case MEASURE_CS_CMYK: names = &kCmyk; break;
    case MEASURE_CS_RGB: names = &kRgb; break;
    case MEASURE_CS_5CLR: names = &k5; break;
    case MEASURE_CS_6CLR: names = &k6; break;
    case MEASURE_CS_7CLR: names = &k7; break;
    // A code without a group is not an error: nothing is appended.
    default: return true;
    }
    for (const auto& name : *names) {
        // Columns are found by name, so they may stand anywhere in the format, while the list
        // follows the group's order. Indices found before a missing name stay in the list.
        const int index = FindField(name);
        if (index < 0)
            return false;
        indices.push_back(index);
    }
    return true;
}

bool CMeasureFileIT8::FillColumns(CMeasureData& set, int code)
{
    std::vector<int> indices;
    // Both calls are virtual, so a derived reader decides the columns and the filling; a failed
    // column list leaves the set untouched.
    return GetColumnList(indices, code) && FillMeasureData(set, indices);
}

bool CMeasureFileIT8::FillRows(CMeasureData& set, const std::vector<int>& indices, int textCount,
                               double scale, const std::vector<uint32_t>* colors) const
{
    QStringList& names = set.GetFieldNames();
    // The names follow the order of a patch's data, texts first and then values, so value j
    // belongs to name textCount + j.
    names = m_fieldNames.mid(0, textCount);
    for (const int index : indices)
        names.append(m_fieldNames[index]);
    const int n = m_nRowCount;
    // A colour list of another length cannot be matched to the rows, so it is left unused as a
    // whole.
    const bool withColors = colors && colors->size() == static_cast<size_t>(n);
    std::vector<std::string_view> fields;
    for (int k = 1; k <= n; ++k) {
        // With N distinct numbers held, finding 1 to N proves that there are no others. Rows 1, 2
        // and 4 give N = 3 and fail at 3, after two patches have already been added to the set.
        const Row row = GetRow(k);
        // Rows must run 1 ... N: a gap or rows counted from 0 leave a patch without its row.
        if (!row)
            return false;
        if (row.size() < static_cast<size_t>(textCount))
            throw platform::CInvalidArgException("measurement row with too few fields");
        RowFields(row, fields);
        auto entry = std::make_unique<CMeasureDataEntry>();
        entry->GetTexts().reserve(textCount);
        for (size_t i = 0; i < static_cast<size_t>(textCount); ++i)
            entry->AddText(platform::FromAnsi(fields[i].data(), static_cast<qsizetype>(fields[i].size())));
        entry->ReserveValues(static_cast<int>(indices.size()));
        // A row may hold fewer fields than the data format names, so each index is checked against
        // the row itself.
        for (const int index : indices) {
            if (index < 0 || static_cast<size_t>(index) >= fields.size())
                throw platform::CInvalidArgException("measurement row shorter than its data format");
            entry->AddValue(ToDouble(fields[static_cast<size_t>(index)]) * scale);
        }
        if (withColors)
            entry->SetDisplayColor((*colors)[static_cast<size_t>(k - 1)]);
        set.AddEntry(std::move(entry));
    }
    return true;
}

bool CMeasureFileIT8::FillWithTwoTexts(CMeasureData& set, const std::vector<int>& indices,
                                       const std::vector<uint32_t>* colors) const
{
    if (m_fieldNames.size() < 2)
        throw platform::CInvalidArgException("measurement data format with fewer than two fields");
    return FillRows(set, indices, 2, 1.0, colors);
}

QByteArray CMeasureFileIT8::BuildHeader() const
{
    QByteArray out;
    if (!m_strIdentification.isEmpty()) {
        out += platform::ToAnsi(m_strIdentification);
        out += "\r\n";
    }
    if (m_nRowLength != 0)
        out += "LGOROWLENGTH\t" + QByteArray::number(m_nRowLength) + "\r\n";
    if (!m_strOriginator.isEmpty())
        AppendQuoted(out, "ORIGINATOR", m_strOriginator);
    if (!m_strDescriptor.isEmpty())
        AppendQuoted(out, "DESCRIPTOR", m_strDescriptor);
    // The current date goes out, not the one read, and this line is written even when nothing else
    // was read.
    AppendQuoted(out, "CREATED", QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
    if (!m_strInstrumentation.isEmpty())
        AppendQuoted(out, "INSTRUMENTATION", m_strInstrumentation);
    AppendGroup(out, "MEASUREMENT_SOURCE", m_measurementSource);
    AppendGroup(out, "ILLUMINANT", m_illuminant);
    AppendGroup(out, "OBSERVER", m_observer);
    AppendGroup(out, "PRINT_CONDITIONS", m_printConditions);
    if (!m_strSampleBacking.isEmpty())
        AppendQuoted(out, "SAMPLE_BACKING", m_strSampleBacking);
    for (const auto& keyword : m_keywords)
        AppendQuoted(out, "KEYWORD", keyword);
    // Without a stated field count the whole format block is left out, whether or not names were
    // read.
    if (m_nNumberOfFields != 0) {
        out += "NUMBER_OF_FIELDS\t" + QByteArray::number(m_nNumberOfFields) + "\r\n";
        out += "BEGIN_DATA_FORMAT\r\n";
        for (const auto& name : m_fieldNames) {
            out += platform::ToAnsi(name);
            out += '\t';
        }
        out += "\r\nEND_DATA_FORMAT\r\n";
    }
    return out;
}

bool CMeasureFileIT8::WriteHeader(QIODevice& file)
{
    WriteAll(file, BuildHeader());
    return true;
}

bool CMeasureFileIT8::WriteData(QIODevice& file, CMeasureData* set, int first, int last)
{
    QByteArray out = BuildHeader();
    if (first < 0)
        first = 0;
    if (last < 0)
        last = m_nRowCount;
    // When no sets were stated, or the range is empty, the output is the header alone.
    if (m_nNumberOfSets != 0 && last > first) {
        // Keys above the table hold no row, however far the range reaches.
        const size_t end = std::min(static_cast<size_t>(last), m_rows.size());
        // The rows are counted in a pass of their own because the count stands before them in the
        // file. Gaps are left out: the range [11, 15) with 13 absent gives 3.
        int written = 0;
        for (size_t k = static_cast<size_t>(first); k < end; ++k)
            written += m_rows[k].count != 0 ? 1 : 0;
        // The header states the rows that follow, so that the file reads back.
        out += "NUMBER_OF_SETS\t" + QByteArray::number(written) + "\r\nBEGIN_DATA\r\n";
        std::vector<std::string_view> fields;
        for (size_t k = static_cast<size_t>(first); k < end; ++k) {
            const Row row = GetRow(static_cast<int>(k));
            if (!row)
                continue;
            RowFields(row, fields);
            // Rows are renumbered from the start of the range: with first = 11, sample 11 becomes
            // 1 and sample 13 becomes 3. A gap in the range stays a gap in the new numbers.
            out += QByteArray::number(static_cast<qlonglong>(k) + 1 - first);
            out += '\t';
            // Field 0, the old sample number, is replaced by the new one above. The last field is
            // written after the loop so that no tab follows it.
            for (size_t i = 1; i + 1 < fields.size(); ++i) {
                out.append(fields[i].data(), static_cast<qsizetype>(fields[i].size()));
                out += '\t';
            }
            const std::string_view lastField = fields.back();
            out.append(lastField.data(), static_cast<qsizetype>(lastField.size()));
            out += "\r\n";
        }
        out += "END_DATA\r\n";
    }
    WriteAll(file, out);
    return true;
}
