/*
 * Reads and edits INI files while keeping their layout. PrivateProfileFile holds the file as a
 * list of lines with their original line ends, so an edit touches only the lines concerned and
 * comments, order and spelling survive. Reading functions load the whole file without a lock.
 * Writing functions go through ModifyProfile, which locks, reads, changes and replaces the file.
 * PrivateProfileSection indexes one section, for many lookups from a single read. Names match
 * without regard to case, and the first of several duplicates counts.
 */
#include "platform/PrivateProfile.h"
#include "platform/Ansi.h"
#include "platform/AtomicFile.h"
#include "platform/FileLock.h"

#include <QFile>

#include <algorithm>
#include <climits>

namespace platform {

namespace {

// A larger file is treated as unreadable, which makes writes to it fail too.
constexpr qint64 kMaxProfileBytes = 64 * 1024 * 1024;
constexpr int kWriteLockTimeoutMs = 10000;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArray TrimBlanks(const QByteArray& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && IsBlank(s[b]))
        ++b;
    while (e > b && IsBlank(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

// The section name of a header line, or nullopt when the line is no header.
std::optional<QString> SectionName(const QByteArray& line)
{
    const QByteArray t = TrimBlanks(line);
    if (!t.startsWith('['))
        return std::nullopt;
    // Text after the bracket is ignored, and a missing bracket is tolerated: for "[Main" close
    // becomes 5 and the name is the 4 characters after '['.
    qsizetype close = t.indexOf(']');
    if (close < 0)
        close = t.size();
    return FromAnsi(TrimBlanks(t.mid(1, close - 1)));
}

// Splits a key line; false for comments and lines without '='.
bool SplitKey(const QByteArray& line, QString* key, QByteArray* value)
{
    const QByteArray t = TrimBlanks(line);
    if (t.startsWith(';'))
        return false;
    // The first '=' divides the line, so "a=b=c" has the key a and the value "b=c".
    const qsizetype eq = t.indexOf('=');
    if (eq < 0)
        return false;
    *key = FromAnsi(TrimBlanks(t.left(eq)));
    if (value)
        *value = TrimBlanks(t.mid(eq + 1));
    return true;
}

QString UnquotedValue(QByteArray value)
{
    // Removes one matching pair of quotes; the size test keeps a lone quote from counting as both
    // ends. Blanks inside the quotes survive, because trimming was done before.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return FromAnsi(value);
}

// Entries are whole lines, so a line break inside a name or value would add lines of its own, even
// a section header. The write functions refuse such input.
bool HasLineBreak(const QString& s)
{
    return s.contains(u'\r') || s.contains(u'\n');
}

std::optional<PrivateProfileFile> ReadProfile(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxProfileBytes)
        return std::nullopt;
    PrivateProfileFile profile;
    profile.Parse(f.readAll());
    return profile;
}

// The read-modify-write runs under a lock file beside the INI file, taken by every writer
// in every program (the INI file itself is replaced by each write, so it cannot carry the lock).
template <class Change> bool ModifyProfile(const QString& file, Change change)
{
    FileLock lock(file + QStringLiteral(".lock"));
    // Taken before the read: two writers starting from the same content would otherwise lose one
    // of the changes. After 10 seconds of waiting the write fails.
    if (!lock.Lock(FileLock::Exclusive, kWriteLockTimeoutMs))
        return false;
    PrivateProfileFile profile;
    if (QFile::exists(file)) {
        auto existing = ReadProfile(file);
        // A file that exists but cannot be read ends the write. Going on with an empty profile
        // would replace all its entries with the new one.
        if (!existing)
            return false;
        profile = *existing;
    }
    if (!change(profile))
        return false;
    return WriteFileAtomic(file, profile.Serialize());
}

} // namespace

// Splits at CR LF, a lone CR or a lone LF and stores each line end beside its text, so that
// Serialize gives back the same bytes. "a\r\nb" becomes a with CR LF and b with an empty end; only
// the last line can lack one.
void PrivateProfileFile::Parse(const QByteArray& bytes)
{
    m_lines.clear();
    m_bom.clear();
    qsizetype pos = 0;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        m_bom = bytes.left(3);
        pos = 3;
    }
    while (pos < bytes.size()) {
        qsizetype end = pos;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        Line line{bytes.mid(pos, end - pos), {}};
        if (end < bytes.size()) {
            const qsizetype eolLen =
                bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1;
            line.eol = bytes.mid(end, eolLen);
            end += eolLen;
        }
        m_lines.append(line);
        pos = end;
    }
}

QByteArray PrivateProfileFile::Serialize() const
{
    QByteArray out = m_bom;
    for (const Line& l : m_lines)
        out += l.text + l.eol;
    return out;
}

// New lines take the first line end found in the file, and CR LF when it has none.
QByteArray PrivateProfileFile::NewLineEnd() const
{
    for (const Line& l : m_lines)
        if (!l.eol.isEmpty())
            return l.eol;
    return "\r\n";
}

// On success begin is the index of the header line and end is one past the section's last line,
// that is the next header or the end of the file. On failure neither is set.
bool PrivateProfileFile::FindSection(const QString& section, qsizetype* begin, qsizetype* end) const
{
    const QString wanted = section.trimmed();
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const auto name = SectionName(m_lines[i].text);
        if (!name || name->compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        qsizetype j = i + 1;
        while (j < m_lines.size() && !SectionName(m_lines[j].text))
            ++j;
        *begin = i;
        *end = j;
        return true;
    }
    return false;
}

qsizetype PrivateProfileFile::FindKey(qsizetype begin, qsizetype end, const QString& key) const
{
    const QString wanted = key.trimmed();
    QString name;
    // Starts after the header, which could itself contain an '=' and pass for a key line.
    for (qsizetype i = begin + 1; i < end; ++i)
        if (SplitKey(m_lines[i].text, &name, nullptr) && name.compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

std::optional<QString> PrivateProfileFile::Get(const QString& section, const QString& key) const
{
    qsizetype begin, end;
    if (!FindSection(section, &begin, &end))
        return std::nullopt;
    const qsizetype i = FindKey(begin, end, key);
    if (i < 0)
        return std::nullopt;
    QString name;
    QByteArray value;
    // The result needs no check, since FindKey returns only lines that split.
    SplitKey(m_lines[i].text, &name, &value);
    return UnquotedValue(value);
}

QList<PrivateProfileFile::Section> PrivateProfileFile::Sections() const
{
    QList<Section> sections;
    QString name;
    QByteArray value;
    for (const Line& line : m_lines) {
        // Key lines before the first header belong to no section and are left out. Repeated
        // sections and keys are listed as they occur.
        if (const auto header = SectionName(line.text))
            sections.append({*header, {}});
        else if (!sections.isEmpty() && SplitKey(line.text, &name, &value))
            sections.last().keys.append({name, UnquotedValue(value)});
    }
    return sections;
}

void PrivateProfileFile::Set(const QString& section, const QString& key, const QString& value)
{
    const QByteArray eol = NewLineEnd();
    const QByteArray keyLine = ToAnsi(key.trimmed()) + '=' + ToAnsi(value);
    qsizetype begin, end;
    if (!FindSection(section, &begin, &end)) {
        // Without this the new header would be joined to the file's last line.
        if (!m_lines.isEmpty() && m_lines.last().eol.isEmpty())
            m_lines.last().eol = eol;
        m_lines.append({'[' + ToAnsi(section.trimmed()) + ']', eol});
        m_lines.append({keyLine, eol});
        return;
    }
    const qsizetype i = FindKey(begin, end, key);
    if (i >= 0) {
        // Keep the key as the file spells it.
        const QByteArray t = m_lines[i].text;
        // Only the text changes; the line keeps its own line end.
        m_lines[i].text = TrimBlanks(t.left(t.indexOf('='))) + '=' + ToAnsi(value);
        return;
    }
    // After the section's last non-blank line, so blank separator lines stay between sections.
    qsizetype at = end;
    // Going no lower than begin + 1 keeps the new line below the header. With "[A]", "x=1", "" and
    // "[B]", at goes from 3 to 2 and the key lands before the blank line.
    while (at > begin + 1 && TrimBlanks(m_lines[at - 1].text).isEmpty())
        --at;
    if (m_lines[at - 1].eol.isEmpty())
        m_lines[at - 1].eol = eol;
    m_lines.insert(at, {keyLine, eol});
}

bool PrivateProfileFile::RemoveKey(const QString& section, const QString& key)
{
    qsizetype begin, end;
    if (!FindSection(section, &begin, &end))
        return false;
    const qsizetype i = FindKey(begin, end, key);
    if (i < 0)
        return false;
    // The line goes together with its line end, so no blank line is left behind.
    m_lines.removeAt(i);
    return true;
}

bool PrivateProfileFile::RemoveSection(const QString& section)
{
    qsizetype begin, end;
    if (!FindSection(section, &begin, &end))
        return false;
    // Takes the header and everything up to the next one, comments and blank lines included.
    m_lines.remove(begin, end - begin);
    return true;
}

std::optional<PrivateProfileFile> ReadPrivateProfileFile(const QString& file)
{
    return ReadProfile(file);
}

PrivateProfileSection::PrivateProfileSection(const PrivateProfileFile& file, const QString& section,
                                             int bufferChars)
    : m_bufferChars(bufferChars)
{
    const QString wanted = section.trimmed();
    for (const PrivateProfileFile::Section& s : file.Sections()) {
        if (s.name.compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        m_values.reserve(s.keys.size());
        for (const auto& [key, value] : s.keys) {
            const QString folded = key.toCaseFolded();
            // The first occurrence is kept, so a lookup agrees with PrivateProfileFile::Get. The
            // break below does the same for repeated sections.
            if (!m_values.contains(folded))
                m_values.insert(folded, value);
        }
        break;
    }
}

PrivateProfileSection::PrivateProfileSection(const QString& file, const QString& section, int bufferChars)
    : m_bufferChars(bufferChars)
{
    // When the file cannot be read the index stays empty and Get answers with the defaults.
    if (const auto profile = ReadProfile(file))
        *this = PrivateProfileSection(*profile, section, bufferChars);
}

QString PrivateProfileSection::Get(const QString& key, const QString& defaultText) const
{
    if (m_bufferChars <= 0)
        return {};
    const auto found = m_values.constFind(key.trimmed().toCaseFolded());
    // The buffer size counts a terminating null, so 5 leaves room for 4 characters: "Preset" comes
    // back as "Pres". The default text is cut as well.
    return (found == m_values.constEnd() ? defaultText : *found).left(m_bufferChars - 1);
}

// Reads an optional sign and the digits after it, stopping at the first other character: "12px"
// gives 12 and "0x10" gives 0. The default is for blank text only; "abc" gives 0.
int ParseProfileInt(const QString& text, int defaultValue)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return defaultValue;
    qsizetype i = 0;
    bool negative = false;
    if (t[0] == u'-' || t[0] == u'+') {
        negative = t[0] == u'-';
        ++i;
    }
    long long v = 0;
    for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i) {
        v = v * 10 + (t[i].unicode() - u'0');
        // The cap is one above INT_MAX so that "-2147483648" still reaches INT_MIN; the clamp at
        // the end brings a positive value back to 2147483647. It also keeps v from overflowing on
        // long digit strings.
        if (v > static_cast<long long>(INT_MAX) + 1)
            v = static_cast<long long>(INT_MAX) + 1; // saturate
    }
    if (negative)
        v = -v;
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

QString GetPrivateProfileString(const QString& section, const QString& key, const QString& defaultText,
                                const QString& file, int bufferChars)
{
    QString result = defaultText;
    if (const auto profile = ReadProfile(file))
        if (const auto value = profile->Get(section, key))
            result = *value;
    if (bufferChars <= 0)
        return {};
    return result.left(bufferChars - 1);
}

int GetPrivateProfileInt(const QString& section, const QString& key, int defaultValue, const QString& file)
{
    const auto profile = ReadProfile(file);
    if (!profile)
        return defaultValue;
    const auto value = profile->Get(section, key);
    return value ? ParseProfileInt(*value, defaultValue) : defaultValue;
}

bool WritePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& file)
{
    if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value) || key.trimmed().isEmpty())
        return false;
    return ModifyProfile(file, [&](PrivateProfileFile& p) {
        p.Set(section, key, value);
        return true;
    });
}

bool WritePrivateProfileStrings(const QList<PrivateProfileWrite>& writes, const QString& file)
{
    // The whole batch is checked before the file is touched, then applied under one lock and
    // written once, so a bad entry leaves the file as it was. Of two writes to the same key the
    // later one wins.
    for (const PrivateProfileWrite& w : writes)
        if (HasLineBreak(w.section) || HasLineBreak(w.key) || HasLineBreak(w.value) ||
            w.key.trimmed().isEmpty())
            return false;
    return ModifyProfile(file, [&](PrivateProfileFile& p) {
        for (const PrivateProfileWrite& w : writes)
            p.Set(w.section, w.key, w.value);
        return true;
    });
}

bool DeletePrivateProfileKey(const QString& section, const QString& key, const QString& file)
{
    // Also keeps ModifyProfile from creating an empty file just to delete from it.
    if (!QFile::exists(file))
        return true; // nothing to remove, as the system reports it
    return ModifyProfile(file, [&](PrivateProfileFile& p) {
        // The result is ignored: a key that is not there counts as deleted.
        p.RemoveKey(section, key);
        return true;
    });
}

bool DeletePrivateProfileSection(const QString& section, const QString& file)
{
    if (!QFile::exists(file))
        return true;
    return ModifyProfile(file, [&](PrivateProfileFile& p) {
        p.RemoveSection(section);
        return true;
    });
}

} // namespace platform
