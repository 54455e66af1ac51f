/*
 * Keeps a registry tree in memory and reads and writes it as REGEDIT4 text. Keys sit in one sorted
 * map under their folded full path, and each holds a list of named values stored as a type plus
 * raw bytes. Load passes the file's bytes to Parse, whose Parser feeds CreateKey and SetValue line
 * by line; Save hands the text from Serialize to WriteFileAtomic. A caller's key path goes through
 * NormalizeKeyPath before the map is searched, and a key below a root must be created before
 * SetValue accepts a value for it.
 */
#include "platform/RegistryHive.h"
#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace platform {

namespace {

constexpr qint64 kMaxHiveBytes = 64 * 1024 * 1024;
constexpr qsizetype kMaxNameChars = 16383; // the registry's own limit for key and value names

const char* const kRoots[] = {"HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER", "HKEY_USERS"};

// A REG_SZ that can be written between quotes: UTF-16LE ending in its only null, no control
// characters, and text that converts back to the same bytes.
bool AsPlainString(const RegValue& v, QString* text)
{
    if (v.type != REG_SZ || v.data.size() < 2 || v.data.size() % 2 != 0)
        return false;
    // The final null is left out of the count: the bytes 41 00 42 00 00 00 give units = 2 and the
    // text AB, and a bare 00 00 is the empty text. The loop still runs to i == units to check that
    // null. Serialize writes what is refused here as a hex list, which keeps the exact bytes.
    const qsizetype units = v.data.size() / 2 - 1;
    QString s(units, Qt::Uninitialized);
    for (qsizetype i = 0; i <= units; ++i) {
        const char16_t u = char16_t(quint8(v.data[2 * i])) | char16_t(quint8(v.data[2 * i + 1])) << 8;
        if (i == units) {
            if (u != 0)
                return false;
        } else {
            if (u < 0x20)
                return false;
            s[i] = QChar(u);
        }
    }
    if (QString::fromUtf8(s.toUtf8()) != s)
        return false; // unpaired surrogates would not survive UTF-8
    *text = s;
    return true;
}

// Writes the bytes as comma-separated hex pairs, broken so that a line has at most 77 characters
// before its backslash. A full continuation line is two blanks and 25 items of three characters (2
// + 75 = 77). The comma stays in front of the backslash, so ParseHex can join the lines without
// adding a separator.
void AppendHex(QByteArray& out, const QByteArray& prefix, const QByteArray& data)
{
    QByteArray line = prefix;
    for (qsizetype i = 0; i < data.size(); ++i) {
        QByteArray item = QByteArray::number(quint8(data[i]), 16).rightJustified(2, '0');
        if (i + 1 < data.size())
            item += ',';
        if (line.size() + item.size() > 77) {
            out += line + "\\\r\n";
            line = "  ";
        }
        line += item;
    }
    out += line + "\r\n";
}

class Parser
{
public:
    Parser(const QByteArray& text) : m_text(text) {}

    bool Run(RegistryHive& hive, QString* error);

private:
    // Returns false in every case, so a parsing method can end with it. The number is that of the
    // last line read; for a continued hex list that is the continuation line, not the line where
    // the value began.
    bool Fail(const QString& reason)
    {
        m_error = QStringLiteral("line %1: %2").arg(m_lineNo).arg(reason);
        return false;
    }
    bool NextLine(QByteArray& line);
    bool ParseQuoted(const QByteArray& line, qsizetype& pos, QString& out);
    bool ParseValue(const QByteArray& line, RegistryHive& hive);
    bool ParseHex(QByteArray rest, QByteArray& data);

    // Held by reference, so the text must outlive the parser.
    const QByteArray& m_text;
    qsizetype m_pos = 0;
    int m_lineNo = 0;
    // Normalized path of the latest key line, which receives the values that follow; empty until
    // the first one.
    QString m_key;
    QString m_error;
};

bool Parser::NextLine(QByteArray& line)
{
    if (m_pos >= m_text.size())
        return false;
    // Both LF and CR LF end a line, and the last line needs neither. In that case m_pos ends up
    // one past the size, which the check above takes as the end.
    qsizetype end = m_text.indexOf('\n', m_pos);
    if (end < 0)
        end = m_text.size();
    line = m_text.mid(m_pos, end - m_pos);
    if (line.endsWith('\r'))
        line.chop(1);
    m_pos = end + 1;
    ++m_lineNo;
    return true;
}

bool Parser::Run(RegistryHive& hive, QString* error)
{
    QByteArray line;
    bool header = false;
    while (NextLine(line)) {
        // A UTF-8 byte order mark is not white space to trimmed(), so it would make the comparison
        // with REGEDIT4 fail.
        if (m_lineNo == 1 && line.startsWith("\xEF\xBB\xBF"))
            line.remove(0, 3);
        const QByteArray t = line.trimmed();
        if (t.isEmpty() || t.startsWith(';'))
            continue;
        // Blank lines and comments may come before the header, but nothing else may.
        if (!header) {
            if (t != "REGEDIT4") {
                Fail(QStringLiteral("the file does not start with REGEDIT4"));
                break;
            }
            header = true;
            continue;
        }
        if (t.startsWith('[')) {
            if (!t.endsWith(']')) {
                Fail(QStringLiteral("a key line must end with ']'"));
                break;
            }
            const QString path = QString::fromUtf8(t.mid(1, t.size() - 2));
            if (path.startsWith(u'-')) {
                Fail(QStringLiteral("deleting a key is not supported in a hive"));
                break;
            }
            const QString norm = RegistryHive::NormalizeKeyPath(path);
            if (norm.isEmpty()) {
                Fail(QStringLiteral("invalid key path \"%1\"").arg(path));
                break;
            }
            // The key is created here even if no value follows, so empty keys are kept. It also
            // has to happen before ParseValue, because SetValue does not create a key below a
            // root.
            hive.CreateKey(norm);
            m_key = norm;
            continue;
        }
        if (t.startsWith('"') || t.startsWith('@')) {
            if (!ParseValue(t, hive))
                break;
            continue;
        }
        Fail(QStringLiteral("not a key, value or comment line"));
        break;
    }
    if (m_error.isEmpty() && !header) {
        m_lineNo = std::max(m_lineNo, 1);
        Fail(QStringLiteral("the file does not start with REGEDIT4"));
    }
    if (!m_error.isEmpty()) {
        if (error)
            *error = m_error;
        return false;
    }
    return true;
}

// Undoes EscapeText: a backslash makes the next byte literal, whatever it is. Working on bytes
// cannot split a character, since in UTF-8 the codes of the quote and the backslash never occur
// inside a longer sequence. On success pos is just after the closing quote.
bool Parser::ParseQuoted(const QByteArray& line, qsizetype& pos, QString& out)
{
    // pos is at the opening quote.
    QByteArray bytes;
    for (++pos; pos < line.size(); ++pos) {
        const char c = line[pos];
        if (c == '"') {
            ++pos;
            out = QString::fromUtf8(bytes);
            return true;
        }
        if (c == '\\') {
            if (++pos >= line.size())
                break;
            bytes += line[pos];
        } else {
            bytes += c;
        }
    }
    return Fail(QStringLiteral("a quoted text is not closed"));
}

bool Parser::ParseHex(QByteArray rest, QByteArray& data)
{
    // Continuation lines: a list that ends with '\' goes on in the next line.
    for (;;) {
        rest = rest.trimmed();
        if (!rest.endsWith('\\'))
            break;
        rest.chop(1);
        QByteArray next;
        if (!NextLine(next))
            return Fail(QStringLiteral("a hex list continues past the end of the file"));
        rest += next.trimmed();
    }
    // An empty list is valid and gives a value without data. An empty item between or after commas
    // is refused below, so "01," fails while "01,\" followed by a line "02" gives two bytes.
    if (rest.isEmpty())
        return true;
    for (const QByteArray& item : rest.split(',')) {
        const QByteArray b = item.trimmed();
        bool ok = false;
        const uint v = b.toUInt(&ok, 16);
        if (b.isEmpty() || b.size() > 2 || !ok || v > 0xFF)
            return Fail(QStringLiteral("\"%1\" is not a hex byte").arg(QString::fromUtf8(b)));
        data += char(v);
    }
    return true;
}

bool Parser::ParseValue(const QByteArray& line, RegistryHive& hive)
{
    if (m_key.isEmpty())
        return Fail(QStringLiteral("a value before the first key"));
    qsizetype pos = 0;
    QString name;
    // The @ stands for the default value, whose name is empty; a name written as "" leads to the
    // same value.
    if (line[0] == '@') {
        pos = 1;
    } else if (!ParseQuoted(line, pos, name)) {
        return false;
    }
    if (name.size() > kMaxNameChars)
        return Fail(QStringLiteral("the value name is too long"));
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t'))
        ++pos;
    if (pos >= line.size() || line[pos] != '=')
        return Fail(QStringLiteral("'=' expected after the value name"));
    ++pos;
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t'))
        ++pos;
    const QByteArray rest = line.mid(pos);
    RegValue value;
    if (rest.startsWith('"')) {
        qsizetype p = 0;
        QString text;
        if (!ParseQuoted(rest, p, text))
            return false;
        if (!rest.mid(p).trimmed().isEmpty())
            return Fail(QStringLiteral("text after the closing quote"));
        value = RegValue::String(text);
    } else if (rest.startsWith("dword:")) {
        const QByteArray digits = rest.mid(6).trimmed();
        bool ok = false;
        const uint v = digits.toUInt(&ok, 16);
        // The sign is tested separately because toUInt accepts a leading plus. The digits are
        // hexadecimal, so dword:10 is 16.
        if (digits.isEmpty() || digits.size() > 8 || !ok || digits.startsWith('+') || digits.startsWith('-'))
            return Fail(QStringLiteral("a dword needs 1 to 8 hex digits"));
        value = RegValue::Dword(v);
    } else if (rest.startsWith("hex:")) {
        value.type = REG_BINARY;
        if (!ParseHex(rest.mid(4), value.data))
            return false;
    } else if (rest.startsWith("hex(")) {
        // For hex(2): close is 5 and the type text is "2". A missing "):" gives -1 and empty
        // parentheses give 4; both are refused below, before the type is used.
        const qsizetype close = rest.indexOf("):");
        bool ok = false;
        const QByteArray t = rest.mid(4, close - 4);
        value.type = close > 4 ? t.toUInt(&ok, 16) : 0;
        if (close <= 4 || t.size() > 8 || !ok)
            return Fail(QStringLiteral("hex(type): expects a hex type number"));
        if (!ParseHex(rest.mid(close + 2), value.data))
            return false;
    } else if (rest.trimmed() == "-") {
        return Fail(QStringLiteral("deleting a value is not supported in a hive"));
    } else {
        return Fail(QStringLiteral("unknown value data (expected \"text\", dword:, hex: or hex(n):)"));
    }
    // A name that occurs twice under one key keeps its first place and spelling but takes the
    // later data.
    hive.SetValue(m_key, name, value);
    return true;
}

} // namespace

// Stores UTF-16LE, low byte first, with a two-byte null at the end: "A" becomes 41 00 00 00.
// AsPlainString reads this layout back.
RegValue RegValue::String(const QString& text)
{
    RegValue v;
    v.type = REG_SZ;
    v.data.reserve((text.size() + 1) * 2);
    for (const QChar c : text) {
        v.data += char(c.unicode() & 0xFF);
        v.data += char(c.unicode() >> 8);
    }
    v.data += QByteArray(2, '\0');
    return v;
}

// Lowest byte first: 0x12345678 is stored as 78 56 34 12. Serialize puts the bytes together in the
// same order.
RegValue RegValue::Dword(std::uint32_t value)
{
    RegValue v;
    v.type = REG_DWORD;
    for (int i = 0; i < 4; ++i)
        v.data += char((value >> (8 * i)) & 0xFF);
    return v;
}

RegValue RegValue::Binary(const QByteArray& bytes)
{
    return RegValue{REG_BINARY, bytes};
}

// Puts a backslash before each backslash and quote, so C:\a is written as C:\\a and ParseQuoted
// gets the original back.
QByteArray RegistryHive::EscapeText(const QString& text)
{
    QByteArray out;
    for (const char c : text.toUtf8()) {
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    return out;
}

bool RegistryHive::IsKnownRoot(const QString& rootName)
{
    for (const char* r : kRoots)
        if (rootName.compare(QLatin1String(r), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString RegistryHive::NormalizeKeyPath(const QString& keyPath)
{
    QString path = keyPath;
    if (path.endsWith(u'\\'))
        path.chop(1);
    if (path.isEmpty() || path.size() > 32767)
        return {};
    const QStringList parts = path.split(u'\\');
    for (const QString& p : parts)
        if (p.isEmpty() || p.size() > 255)
            return {};
    if (!IsKnownRoot(parts.first()))
        return {};
    QStringList out = parts;
    out[0] = parts.first().toUpper();
    return out.join(u'\\');
}

RegistryHive::Key* RegistryHive::Find(const QString& normalizedPath)
{
    auto it = m_keys.find(Fold(normalizedPath));
    return it == m_keys.end() ? nullptr : &it.value();
}

const RegistryHive::Key* RegistryHive::Find(const QString& normalizedPath) const
{
    auto it = m_keys.constFind(Fold(normalizedPath));
    return it == m_keys.cend() ? nullptr : &it.value();
}

bool RegistryHive::KeyExists(const QString& keyPath) const
{
    const QString norm = NormalizeKeyPath(keyPath);
    if (norm.isEmpty())
        return false;
    // A root counts as existing even when the map has no entry for it.
    return !norm.contains(u'\\') || Find(norm);
}

bool RegistryHive::HasSubKeys(const QString& keyPath) const
{
    const QString norm = NormalizeKeyPath(keyPath);
    if (norm.isEmpty())
        return false;
    // The map is sorted, so if there are subkeys, the first entry not below the prefix is one of
    // them. The backslash in the prefix keeps a sibling such as Foobar from counting as a subkey
    // of Foo.
    const QString prefix = Fold(norm) + u'\\';
    auto it = m_keys.lowerBound(prefix);
    return it != m_keys.cend() && it.key().startsWith(prefix);
}

bool RegistryHive::CreateKey(const QString& keyPath)
{
    const QString norm = NormalizeKeyPath(keyPath);
    if (norm.isEmpty())
        return false;
    // Creates the missing parents too, from the root down: for HKEY_USERS\A\B it tries HKEY_USERS,
    // then HKEY_USERS\A, then the whole path. Existing keys keep their spelling and values.
    qsizetype from = 0;
    for (;;) {
        const qsizetype sep = norm.indexOf(u'\\', from);
        const QString part = sep < 0 ? norm : norm.left(sep);
        const QString folded = Fold(part);
        if (!m_keys.contains(folded))
            m_keys.insert(folded, Key{part, {}});
        if (sep < 0)
            break;
        from = sep + 1;
    }
    return true;
}

bool RegistryHive::DeleteKey(const QString& keyPath)
{
    const QString norm = NormalizeKeyPath(keyPath);
    // Roots and keys that still have subkeys are refused, so no entry loses its parent; DeleteTree
    // is the way to remove a whole branch.
    if (norm.isEmpty() || !norm.contains(u'\\') || !Find(norm) || HasSubKeys(norm))
        return false;
    m_keys.remove(Fold(norm));
    return true;
}

bool RegistryHive::DeleteTree(const QString& keyPath)
{
    const QString norm = NormalizeKeyPath(keyPath);
    if (norm.isEmpty() || !Find(norm))
        return false;
    // Descendants lie next to each other in the sorted map, so erasing from the lower bound while
    // the prefix matches removes exactly these. The key itself does not match the prefix and is
    // removed afterwards.
    const QString prefix = Fold(norm) + u'\\';
    for (auto it = m_keys.lowerBound(prefix); it != m_keys.end() && it.key().startsWith(prefix);)
        it = m_keys.erase(it);
    m_keys.remove(Fold(norm));
    return true;
}

const RegValue* RegistryHive::Value(const QString& keyPath, const QString& name) const
{
    // An invalid path normalizes to an empty text, under which no key is stored, so it gives null
    // like a missing key. The pointer returned leads into the hive's own storage; do not keep it
    // across a change to the hive.
    const Key* key = Find(NormalizeKeyPath(keyPath));
    if (!key)
        return nullptr;
    for (const auto& v : key->values)
        if (v.first.compare(name, Qt::CaseInsensitive) == 0)
            return &v.second;
    return nullptr;
}

bool RegistryHive::SetValue(const QString& keyPath, const QString& name, const RegValue& value)
{
    const QString norm = NormalizeKeyPath(keyPath);
    if (norm.isEmpty())
        return false;
    if (!norm.contains(u'\\'))
        CreateKey(norm); // a root key holds values too
    Key* key = Find(norm);
    if (!key)
        return false;
    for (auto& v : key->values)
        if (v.first.compare(name, Qt::CaseInsensitive) == 0) {
            // Only the data and type are replaced; the name keeps the spelling it was first stored
            // with.
            v.second = value;
            return true;
        }
    key->values.append({name, value});
    return true;
}

bool RegistryHive::DeleteValue(const QString& keyPath, const QString& name)
{
    Key* key = Find(NormalizeKeyPath(keyPath));
    if (!key)
        return false;
    for (qsizetype i = 0; i < key->values.size(); ++i)
        if (key->values[i].first.compare(name, Qt::CaseInsensitive) == 0) {
            key->values.removeAt(i);
            return true;
        }
    return false;
}

void RegistryHive::Put(const QString& keyPath, const QString& name, const RegValue& value)
{
    CreateKey(keyPath);
    SetValue(keyPath, name, value);
}

bool RegistryHive::Parse(const QByteArray& text, QString* error)
{
    m_keys.clear();
    Parser parser(text);
    if (!parser.Run(*this, error)) {
        // A failure part way leaves an empty hive, not the keys read up to the error.
        m_keys.clear();
        return false;
    }
    return true;
}

QByteArray RegistryHive::Serialize() const
{
    QByteArray out = "REGEDIT4\r\n";
    // A parent's path is a prefix of its children's, so the sorted map yields parents first. Keys
    // without values get their line too, and so survive a reload.
    for (const Key& key : m_keys) {
        out += "\r\n[" + key.name.toUtf8() + "]\r\n";
        for (const auto& [name, value] : key.values) {
            const QByteArray lhs =
                name.isEmpty() ? QByteArray("@=") : '"' + RegistryHive::EscapeText(name) + "\"=";
            QString text;
            if (AsPlainString(value, &text))
                out += lhs + '"' + RegistryHive::EscapeText(text) + "\"\r\n";
            else if (value.type == REG_DWORD && value.data.size() == 4)
                out += lhs + "dword:" +
                       QByteArray::number(
                           quint32(quint8(value.data[0])) | quint32(quint8(value.data[1])) << 8 |
                               quint32(quint8(value.data[2])) << 16 | quint32(quint8(value.data[3])) << 24,
                           16)
                           .rightJustified(8, '0') +
                       "\r\n";
            else if (value.type == REG_BINARY)
                AppendHex(out, lhs + "hex:", value.data);
            else
                AppendHex(out, lhs + "hex(" + QByteArray::number(value.type, 16) + "):", value.data);
        }
    }
    return out;
}

bool RegistryHive::Load(const QString& path, QString* error)
{
    m_keys.clear();
    QFile file(path);
    // A missing file is not an error: it gives an empty hive and true. The clear above comes first
    // so that this and the early failures leave no old keys behind.
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    // Checked before readAll, so an oversized file is never brought into memory.
    if (file.size() > kMaxHiveBytes) {
        if (error)
            *error = QStringLiteral("%1: the hive file is larger than %2 bytes").arg(path).arg(kMaxHiveBytes);
        return false;
    }
    QString reason;
    if (!Parse(file.readAll(), &reason)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, reason);
        return false;
    }
    return true;
}

bool RegistryHive::Save(const QString& path, QString* error) const
{
    // The folder has to exist before the file can be written into it, which may not be so at the
    // first save.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return WriteFileAtomic(path, Serialize(), error);
}

} // namespace platform
