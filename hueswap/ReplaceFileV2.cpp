#include "ReplaceFileV2.h"

#include "FileIo.h"
#include "ReplaceDataV2.h"
#include "Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <memory>
#include <vector>

namespace hueswap {

namespace {

constexpr const char* kSourceName = "ReplaceFileV2";
// The reader hands lines on in pieces of at most this many characters.
constexpr std::size_t kPieceLength = 255;
// A value cut into this many ";" fields or more is malformed.
constexpr std::size_t kFieldLimit = 15;

using Lines = std::map<std::u16string, std::u16string>;

bool IsLineEnd(char16_t c)
{
    return c == u'\r' || c == u'\n';
}

// ---- reading values ----

int Int(std::u16string_view text)
{
    return detail::ParseInt(text);
}

float Number(std::u16string_view text)
{
    bool negative = false;
    std::size_t i = detail::SkipSign(text, negative);
    auto digit = [&](std::size_t at) { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
    std::string ascii;
    bool integerDigits = false;
    bool anyDigit = false;
    for (; digit(i); ++i) {
        ascii += static_cast<char>(text[i]);
        integerDigits = integerDigits || text[i] != '0';
        anyDigit = true;
    }
    if (i < text.size() && text[i] == '.') {
        ascii += '.';
        for (++i; digit(i); ++i) {
            ascii += static_cast<char>(text[i]);
            anyDigit = true;
        }
    }
    if (!anyDigit)
        return 0.0f;
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            negativeExponent = text[j] == '-';
            exponent += static_cast<char>(text[j++]);
        }
        if (digit(j)) {
            for (; digit(j); ++j)
                exponent += static_cast<char>(text[j]);
            ascii += exponent;
        } else {
            negativeExponent = false;
        }
    }
    double value = 0.0;
    const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        value = integerDigits && !negativeExponent ? HUGE_VAL : 0.0;
    if (negative)
        value = -value;
    // Beyond the float range the conversion would be undefined; it saturates to infinity.
    if (std::fabs(value) > std::numeric_limits<float>::max())
        return value < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

// Cuts the text at every ","; pieces that are empty or begin with a line end are skipped.
// Stores at most capacity values; returns how many it stored.
template <typename T, typename Convert>
int List(std::u16string_view text, T* out, int capacity, Convert convert)
{
    int count = 0;
    while (count < capacity) {
        const std::size_t comma = text.find(u',');
        const std::u16string_view piece = text.substr(0, comma);
        if (!piece.empty() && !IsLineEnd(piece.front()))
            out[count++] = convert(piece);
        if (comma == std::u16string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    return count;
}

int IntList(std::u16string_view text, int* out, int capacity)
{
    return List(text, out, capacity, Int);
}

int NumberList(std::u16string_view text, float* out, int capacity)
{
    return List(text, out, capacity, Number);
}

std::vector<int> IntListAll(std::u16string_view text)
{
    std::vector<int> values(text.size() / 2 + 1);
    values.resize(static_cast<std::size_t>(IntList(text, values.data(), static_cast<int>(values.size()))));
    return values;
}

// The value cut at every ";"; fields that are not there read as empty.
struct Fields
{
    std::vector<std::u16string_view> parts;
    std::u16string_view operator[](std::size_t i) const
    {
        return i < parts.size() ? parts[i] : std::u16string_view();
    }
};

Fields SplitAll(std::u16string_view value)
{
    Fields fields;
    for (;;) {
        const std::size_t semicolon = value.find(u';');
        fields.parts.push_back(value.substr(0, semicolon));
        if (semicolon == std::u16string_view::npos)
            return fields;
        value.remove_prefix(semicolon + 1);
    }
}

// The value cut at its first cuts - 1 ";" only; the last part is the rest.
Fields SplitFirst(std::u16string_view value, int parts)
{
    Fields fields;
    for (int i = 1; i < parts; ++i) {
        const std::size_t semicolon = value.find(u';');
        if (semicolon == std::u16string_view::npos)
            break;
        fields.parts.push_back(value.substr(0, semicolon));
        value.remove_prefix(semicolon + 1);
    }
    fields.parts.push_back(value);
    return fields;
}

// K,C,M,Y from a field; false when it holds fewer than four integers.
template <typename Record> bool ReadColour(std::u16string_view field, Record& record)
{
    int values[4] = {};
    if (IntList(field, values, 4) < 4)
        return false;
    record.k = values[0];
    record.c = values[1];
    record.m = values[2];
    record.y = values[3];
    return true;
}

// The name from a field; false (nothing to add) when the field is empty or begins with a line end.
// A decoded name longer than the record holds is cut.
template <typename Record> bool ReadName(std::u16string_view field, Record& record)
{
    if (field.empty() || IsLineEnd(field.front()))
        return false;
    const std::u16string name = CReplaceFileV2::DecodeEscapes(field);
    const std::size_t length = std::min<std::size_t>(name.size(), HUESWAP_NAME_MAX - 1);
    std::copy(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(length), record.name);
    return true;
}

// The source colour of a record: K,C,M,Y, or the name. Unset means the line fails (colour) or is
// passed over (name).
enum class Source
{
    Ok,
    Fail,
    Skip
};

template <typename Record> Source ReadSource(std::u16string_view field, Record& record)
{
    if constexpr (requires { record.name; })
        return ReadName(field, record) ? Source::Ok : Source::Skip;
    else
        return ReadColour(field, record) ? Source::Ok : Source::Fail;
}

// Makes a record from the fields: the source from the first, the rest by fill (false fails the
// line); an entry without a name is passed over. The add operation takes the record.
template <typename Record, typename Fill>
bool ReadEntry(const Fields& fields, CReplaceDataV2& data, void (CReplaceDataV2::*add)(Record*), Fill fill)
{
    auto record = std::make_unique<Record>();
    const Source source = ReadSource(fields[0], *record);
    if (source != Source::Ok)
        return source == Source::Skip;
    if (!fill(*record))
        return false;
    (data.*add)(record.release());
    return true;
}

// Rows "name or K,C,M,Y;inks;value".
template <typename Record>
bool ReadInkEntry(std::u16string_view value, CReplaceDataV2& data, void (CReplaceDataV2::*add)(Record*))
{
    const Fields fields = SplitAll(value);
    return fields.parts.size() < kFieldLimit && ReadEntry(fields, data, add, [&](Record& record) {
               IntList(fields[1], record.inks, HUESWAP_INK_MAX);
               record.value = Number(fields[2]);
               return true;
           });
}

// Rows "name or K,C,M,Y;lab;value;inks;number".
template <typename Record>
bool ReadLabMtceEntry(std::u16string_view value, CReplaceDataV2& data, void (CReplaceDataV2::*add)(Record*))
{
    const Fields fields = SplitAll(value);
    return fields.parts.size() < kFieldLimit && ReadEntry(fields, data, add, [&](Record& record) {
               NumberList(fields[1], record.lab, 4);
               record.value = Number(fields[2]);
               IntList(fields[3], record.inks, HUESWAP_INK_MAX);
               record.number = Int(fields[4]);
               return true;
           });
}

// Rows "name or K,C,M,Y;lab", lab being the whole rest; fewer than three numbers fail.
template <typename Record>
bool ReadLabEntry(std::u16string_view value, CReplaceDataV2& data, void (CReplaceDataV2::*add)(Record*))
{
    const Fields fields = SplitFirst(value, 2);
    return ReadEntry(fields, data, add,
                     [&](Record& record) { return NumberList(fields[1], record.lab, 4) >= 3; });
}

// Rows "name or K,C,M,Y;inks2;inks", inks being the whole rest.
template <typename Record>
bool ReadGradationEntry(std::u16string_view value, CReplaceDataV2& data, void (CReplaceDataV2::*add)(Record*))
{
    const Fields fields = SplitFirst(value, 3);
    return ReadEntry(fields, data, add, [&](Record& record) {
        IntList(fields[1], record.inks2, HUESWAP_INK_MAX);
        IntList(fields[2], record.inks, HUESWAP_INK_MAX);
        return true;
    });
}

// ---- writing values ----

// The written form of a character outside one byte or one that would break the line.
bool Unwritable(char16_t c)
{
    return c > 0xFF || c == u'\r' || c == u'\n' || c == 0x1A;
}

// Names go out as they are, except what the line can't carry: those characters are written as the
// reader's own \uXXXX escape, so they come back.
std::u16string NameText(const char16_t* name)
{
    std::u16string text;
    for (const char16_t* c = name; c < name + HUESWAP_NAME_MAX && *c; ++c) {
        if (Unwritable(*c) || *c == u';') {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(*c));
            text += detail::Widen(escape);
        } else {
            text += *c;
        }
    }
    return text;
}

// Texts are read back verbatim; a character they can't carry is written as "?".
std::u16string PlainText(const char16_t* text)
{
    std::u16string out(text);
    std::replace_if(out.begin(), out.end(), Unwritable, u'?');
    return out;
}

std::u16string Decimal(long long value)
{
    return detail::Widen(std::to_string(value));
}

// "-" for a negative number, then its magnitude in hundredths: the whole part of
// magnitude x 100 (in single precision) + addend.
std::u16string Hundredths(float number, double addend)
{
    std::u16string text;
    if (number < 0) {
        text = u"-";
        number = -number;
    }
    const float x = number * 100.0f;
    double amount = std::floor(static_cast<double>(x) + addend);
    if (std::isnan(amount))
        amount = 0;
    else if (std::isinf(amount))
        amount = std::numeric_limits<float>::max();
    char digits[400];
    std::snprintf(digits, sizeof digits, "%.0f", amount);
    std::string s = digits;
    if (s.size() < 3)
        s.insert(0, 3 - s.size(), '0');
    s.insert(s.size() - 2, ".");
    return text + detail::Widen(s);
}

std::u16string Value(float value)
{
    return Hundredths(value, 0.5);
}

// An excess of a tenth of a hundredth or more counts as a whole hundredth.
std::u16string Lab(const float* lab)
{
    return Hundredths(lab[0], 0.9) + u"," + Hundredths(lab[1], 0.9) + u"," + Hundredths(lab[2], 0.9);
}

std::u16string Join(const int* values, int count)
{
    std::u16string text;
    for (int i = 0; i < count; ++i) {
        if (i)
            text += u',';
        text += Decimal(values[i]);
    }
    return text;
}

template <typename Record> std::u16string SourceText(const Record& record)
{
    if constexpr (requires { record.name; }) {
        return NameText(record.name);
    } else {
        const int values[4] = {record.k, record.c, record.m, record.y};
        return Join(values, 4);
    }
}

// The value of an entry line by the record's fields: "source;inks;value", "source;lab;value;inks;number",
// "source;inks2;inks" or "source;lab"; n ink amounts of each ink list.
template <typename Record> std::u16string EntryValue(const Record& r, [[maybe_unused]] int n)
{
    const std::u16string source = SourceText(r) + u";";
    if constexpr (requires { r.inks2; })
        return source + Join(r.inks2, n) + u";" + Join(r.inks, n);
    else if constexpr (requires { r.number; })
        return source + Lab(r.lab) + u";" + Value(r.value) + u";" + Join(r.inks, n) + u";" +
               Decimal(r.number);
    else if constexpr (requires { r.inks; })
        return source + Join(r.inks, n) + u";" + Value(r.value);
    else
        return source + Lab(r.lab);
}

void AddLine(Lines& lines, const std::u16string& key, const std::u16string& value)
{
    lines[key] = key + u"=" + value;
}

// One line per entry, numbered "%07d" from 0, in the order of the key list, or in table order
// when the key list is empty.
template <typename Table>
void WriteEntries(std::u16string_view rowKey, const Table& table, int inkCount, Lines& lines)
{
    char index[16];
    int i = 0;
    auto write = [&](const auto* record) {
        std::snprintf(index, sizeof index, "%07d", i++);
        AddLine(lines, std::u16string(rowKey) + detail::Widen(index), EntryValue(*record, inkCount));
    };
    if (table.keys.empty()) {
        for (const auto& entry : table.records)
            write(entry.second);
        return;
    }
    for (const auto& key : table.keys) {
        // A key whose entry a caller took out through the table pointer has nothing to write.
        const auto found = table.records.find(key);
        if (found != table.records.end())
            write(found->second);
    }
}

} // namespace

// ---- the key table ----

// Reader and writer of one row. A writer returns false to stop the writing.
struct CReplaceFileV2::KeyRow
{
    std::u16string_view key;
    bool (*read)(std::u16string_view value, CReplaceDataV2& data);
    bool (*write)(std::u16string_view key, const CReplaceDataV2& data, Lines& lines);
};

namespace {

using D = CReplaceDataV2;

// The plain rows read through the object's setters and write through its getters.
template <void (D::*Set)(int)> bool ReadInt(std::u16string_view value, D& data)
{
    (data.*Set)(Int(value));
    return true;
}

template <void (D::*Set)(const char16_t*)> bool ReadString(std::u16string_view value, D& data)
{
    (data.*Set)(std::u16string(value).c_str());
    return true;
}

template <void (D::*Add)(int)> bool ReadList(std::u16string_view value, D& data)
{
    for (int code : IntListAll(value))
        (data.*Add)(code);
    return true;
}

bool WriteNothing(std::u16string_view, const D&, Lines&)
{
    return true;
}

template <int (D::*Get)() const> bool WriteInt(std::u16string_view key, const D& data, Lines& lines)
{
    AddLine(lines, std::u16string(key), Decimal((data.*Get)()));
    return true;
}

template <const char16_t* (D::*Get)() const>
bool WriteString(std::u16string_view key, const D& data, Lines& lines)
{
    AddLine(lines, std::u16string(key), PlainText((data.*Get)()));
    return true;
}

bool WriteList(std::u16string_view key, const std::vector<int>& list, Lines& lines)
{
    AddLine(lines, std::u16string(key), Join(list.data(), static_cast<int>(list.size())));
    return !list.empty();
}

} // namespace

#define HUESWAP_ENTRY_ROW(key, reader, table, add)                                                           \
    {                                                                                                        \
        key, [](std::u16string_view value, CReplaceDataV2& data) { return reader(value, data, add); },       \
            [](std::u16string_view rowKey, const CReplaceDataV2& data, Lines& lines) {                       \
                WriteEntries(rowKey, data.table, data.InkCount(), lines);                                    \
                return true;                                                                                 \
            }                                                                                                \
    }

// Read-only rows keep a writer that writes nothing.
const std::vector<CReplaceFileV2::KeyRow>& CReplaceFileV2::Rows()
{
    static const std::vector<KeyRow> rows = {
        HUESWAP_ENTRY_ROW(u"ColorNameToInk_", ReadInkEntry, m_tblColorNameToInk, &D::AddColorNameToInk),
        HUESWAP_ENTRY_ROW(u"ColorNameToRaw_", ReadInkEntry, m_tblColorNameToRaw, &D::AddColorNameToRaw),
        HUESWAP_ENTRY_ROW(u"ColorNameToLabMtce_", ReadLabMtceEntry, m_tblColorNameToLabMtce,
                          &D::AddColorNameToLabMtce),
        HUESWAP_ENTRY_ROW(u"GradationValueToInk_", ReadGradationEntry, m_tblGradationValueToInk,
                          &D::AddGradationValueToInk),
        HUESWAP_ENTRY_ROW(u"ColorNameToLab_", ReadLabEntry, m_tblColorNameToLab, &D::AddColorNameToLab),
        {u"GradationNameToInk_",
         [](std::u16string_view value, D& data) {
             return ReadGradationEntry(value, data, &D::AddGradationNameToInk);
         },
         WriteNothing},
        HUESWAP_ENTRY_ROW(u"ColorValueToInk_", ReadInkEntry, m_tblColorValueToInk, &D::AddColorValueToInk),
        HUESWAP_ENTRY_ROW(u"ColorValueToRaw_", ReadInkEntry, m_tblColorValueToRaw, &D::AddColorValueToRaw),
        HUESWAP_ENTRY_ROW(u"ColorValueToLab_", ReadLabEntry, m_tblColorValueToLab, &D::AddColorValueToLab),
        HUESWAP_ENTRY_ROW(u"ColorValueToLabMtce_", ReadLabMtceEntry, m_tblColorValueToLabMtce,
                          &D::AddColorValueToLabMtce),
        {u"ProfileName", ReadString<&D::SetDeviceProfileName>, WriteString<&D::GetDeviceProfileName>},
        {u"MultiColorInkCount", ReadInt<&D::SetMultiColorCount>, WriteInt<&D::GetMultiColorInkCount>},
        {u"MultiColorInk", ReadList<&D::AddMultiColorInk>,
         [](std::u16string_view key, const D& data, Lines& lines) {
             // Without multi-colour inks the format ends the file here.
             return WriteList(key, data.m_lstMultiColorInk, lines);
         }},
        {u"ColorNameToInkCount", ReadInt<&D::SetColorNameToInkCount>, WriteInt<&D::GetColorNameToInkCount>},
        {u"ColorValueToInkCount", ReadInt<&D::SetColorValueToInkCount>,
         WriteInt<&D::GetColorValueToInkCount>},
        {u"ColorNameToRawCount", ReadInt<&D::SetColorNameToRawCount>, WriteInt<&D::GetColorNameToRawCount>},
        {u"ColorValueToRawCount", ReadInt<&D::SetColorValueToRawCount>,
         WriteInt<&D::GetColorValueToRawCount>},
        {u"ColorNameToLabMtceCount", ReadInt<&D::SetColorNameToLabMtceCount>,
         WriteInt<&D::GetColorNameToLabMtceCount>},
        {u"ColorValueToLabMtceCount", ReadInt<&D::SetColorValueToLabMtceCount>,
         WriteInt<&D::GetColorValueToLabMtceCount>},
        {u"ColorNameToLabCount", ReadInt<&D::SetColorNameToLabCount>, WriteInt<&D::GetColorNameToLabCount>},
        {u"ColorValueToLabCount", ReadInt<&D::SetColorValueToLabCount>,
         WriteInt<&D::GetColorValueToLabCount>},
        {u"GradationValueToInkCount", ReadInt<&D::SetGradationValueToInkCount>,
         WriteInt<&D::GetGradationValueToInkCount>},
        {u"GradationNameToInkCount", ReadInt<&D::SetGradationNameToInkCount>,
         WriteInt<&D::GetGradtionNameToInkCount>},
        {u"MonoColorSrc", ReadInt<&D::SetMonoColorSource>, WriteNothing},
        {u"MonoColorDstCount", ReadInt<&D::SetMonoColorDstCount>, WriteNothing},
        {u"MonoColorDst", ReadList<&D::AddMonoColorDestination>, WriteNothing},
        {u"ReplaceMode", ReadInt<&D::SetReplaceMode>, WriteInt<&D::GetReplaceMode>},
        {u"_VERSION", ReadString<&D::AddVersion>, WriteString<&D::GetVersionData>},
        {u"SpecialInkset", ReadInt<&D::AddSpecialInkset>, WriteInt<&D::GetSpecialInkset>},
        // The list's length is written, not the stored count.
        {u"SpecialInkCount", ReadInt<&D::SetSpecialInkCount>, WriteInt<&D::GetSpecialInkCount>},
        {u"SpecialInk", ReadList<&D::AddSpecialInkColorCode>,
         [](std::u16string_view key, const D& data, Lines& lines) {
             WriteList(key, data.m_lstSpecialInk, lines);
             return true;
         }},
    };
    return rows;
}

#undef HUESWAP_ENTRY_ROW

// ---- the file ----

CReplaceFileV2::CReplaceFileV2() = default;
CReplaceFileV2::~CReplaceFileV2() = default;

std::u16string CReplaceFileV2::DecodeEscapes(std::u16string_view text)
{
    auto hex = [](char16_t c) -> unsigned {
        if (c >= u'0' && c <= u'9')
            return c - u'0';
        if (c >= u'a' && c <= u'f')
            return c - u'a' + 10;
        if (c >= u'A' && c <= u'F')
            return c - u'A' + 10;
        return 0;
    };
    std::u16string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\\') {
            out += text[i];
            continue;
        }
        if (++i >= text.size())
            break;
        switch (text[i]) {
        case u' ':
        case u'!':
        case u'#':
        case u':':
        case u'=':
        case u'\\':
            out += text[i];
            break;
        case u'f':
            out += u'\f';
            break;
        case u'n':
            out += u'\n';
            break;
        case u'r':
            out += u'\r';
            break;
        case u't':
            out += u'\t';
            break;
        case u'u': {
            unsigned unit = 0;
            for (int d = 0; d < 4; ++d) {
                ++i;
                unit = unit * 16 + (i < text.size() ? hex(text[i]) : 0);
            }
            out += static_cast<char16_t>(unit);
            break;
        }
        default:
            break;
        }
    }
    return out;
}

bool CReplaceFileV2::HandleLine(std::u16string_view line, CReplaceDataV2& data, CError& error)
{
    // The hash line is the one that begins with "#". A "#" further in (a colour name such as
    // "Red #2") is data, not the hash.
    if (!line.empty() && line.front() == u'#')
        data.AddHashValue(std::u16string(line).c_str());
    const std::size_t equals = line.find(u'=');
    if (equals == std::u16string_view::npos)
        return true;
    const std::u16string_view key = line.substr(0, equals);
    const std::u16string_view value = line.substr(equals + 1);
    if (value.empty() || IsLineEnd(value.front()))
        return true;
    const auto& rows = Rows();
    for (std::size_t row = 0; row < rows.size(); ++row) {
        // The last two rows, SpecialInkCount and SpecialInk, need the exact key.
        const bool matches = row + 2 >= rows.size() ? key == rows[row].key
                                                    : key.find(rows[row].key) != std::u16string_view::npos;
        if (matches)
            return rows[row].read(value, data);
    }
    return true;
}

bool CReplaceFileV2::ReadText(std::string_view bytes, CReplaceDataV2& data, CError& error)
{
    // CR LF becomes LF, a bare CR stays, and Ctrl-Z ends the text.
    std::u16string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size() && bytes[i] != 0x1A; ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]));
    }
    std::u16string_view rest = text;
    while (!rest.empty()) {
        std::size_t length = std::min(rest.size(), kPieceLength);
        const std::size_t lineEnd = rest.substr(0, length).find(u'\n');
        if (lineEnd != std::u16string_view::npos)
            length = lineEnd + 1;
        std::u16string_view piece = rest.substr(0, length);
        rest.remove_prefix(length);
        // A NUL ends the piece's text.
        piece = piece.substr(0, piece.find(u'\0'));
        if (!HandleLine(piece, data, error))
            return false;
    }
    return true;
}

bool CReplaceFileV2::ReadReplaceFile(const std::u16string& path, CReplaceDataV2& data, CError& error)
{
    std::string bytes;
    return detail::ReadFileReporting(path, bytes, error, kSourceName, __LINE__) &&
           ReadText(bytes, data, error);
}

std::string CReplaceFileV2::Format(const CReplaceDataV2& data)
{
    // The lines are gathered per save, sorted by key as UTF-16 code units.
    Lines lines;
    for (const KeyRow& row : Rows()) {
        if (!row.write(row.key, data, lines))
            break;
    }
    const std::u16string hash = PlainText(data.m_szHash);
    lines[hash] = hash;

    std::string bytes;
    for (const auto& entry : lines) {
        for (char16_t c : entry.second)
            bytes += static_cast<char>(c);
        bytes += "\r\n";
    }
    return bytes;
}

bool CReplaceFileV2::WriteReplaceFile(const std::u16string& path, const CReplaceDataV2& data, CError& error)
{
    return detail::WriteFileReporting(path, Format(data), error, kSourceName, __LINE__,
                                      u"Adjust file: Cannot open file (file name:",
                                      u"Adjust file: Cannot write file (file name:");
}

} // namespace hueswap
