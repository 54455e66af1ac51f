/*
 * Reads a settings INI in one pass into a hash of sections, each a hash of key to text, and
 * answers lookups from it. Load reads the bytes and hands them to Parse, a small state machine
 * that fills the maps; the getters search those maps, and text becomes a number only when GetInt
 * asks. Nothing here locks, so loading or clearing must not overlap with lookups.
 */
#include "foundation/settings/IniFileLoader.h"
#include "platform/Ansi.h"

#include <QFile>

#include <algorithm>
#include <climits>

namespace {

// Files above this size are refused as if their buffer could not be allocated.
constexpr qint64 kMaxIniBytes = 64 * 1024 * 1024;
constexpr int kTokenLimit = 255;

bool IsCSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

// Clamps to the int range. The negative side reaches one further: a magnitude of 2147483648 gives
// INT_MIN with a minus and INT_MAX without. Negating as long long keeps that case from
// overflowing.
int Saturate(bool negative, unsigned long long magnitude)
{
    if (negative)
        return magnitude > static_cast<unsigned long long>(INT_MAX) + 1
                   ? INT_MIN
                   : static_cast<int>(-static_cast<long long>(magnitude));
    return magnitude > static_cast<unsigned long long>(INT_MAX) ? INT_MAX : static_cast<int>(magnitude);
}

int HexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Skips leading white space and an optional sign; returns where the digits start.
qsizetype SkipSpaceAndSign(const QString& t, bool& negative)
{
    qsizetype i = 0;
    while (i < t.size() && IsCSpace(t[i]))
        ++i;
    negative = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        negative = t[i++] == u'-';
    return i;
}

// The number the digits of the base (10 or 16) from i on make, held far beyond the int range
// so that Saturate sees an overflow.
unsigned long long Magnitude(const QString& t, qsizetype i, int base)
{
    auto digit = [base](QChar c) {
        if (base == 16)
            return HexDigit(c);
        return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : -1;
    };
    unsigned long long magnitude = 0;
    // The cap of 2^40 at each step keeps the next multiplication inside 64 bits however many
    // digits follow. "1F" in base 16 gives 1, then 1 * 16 + 15 = 31.
    for (; i < t.size() && digit(t[i]) >= 0; ++i)
        magnitude = std::min<unsigned long long>(magnitude * base + digit(t[i]), 1ull << 40);
    return magnitude;
}

} // namespace

CIniFileLoader::CIniFileLoader() = default;

CIniFileLoader::CIniFileLoader(const QString& path)
{
    Load(path);
}

CIniFileLoader::~CIniFileLoader()
{
    RemoveAllSections();
}

void CIniFileLoader::RemoveAllSections()
{
    m_mapSections.clear();
}

// Adds to what is already held: sections of an earlier load stay unless the new file has one of
// the same name. Call RemoveAllSections first for a fresh start.
bool CIniFileLoader::Load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxIniBytes)
        return false;
    return Parse(file.readAll());
}

bool CIniFileLoader::Parse(const QByteArray& data)
{
    QByteArray token;
    bool inComment = false;
    bool inSection = false;
    QString pendingKey;
    // Points into a map that m_mapSections owns; null until the first ']', so earlier keys have
    // nowhere to go.
    KeyMap* current = nullptr;

    // Returns false to stop the parse. For "[S]", CR, "A=1", CR: '[' opens the name, ']' files an
    // empty map under "S", the first CR ends the section line, '=' moves "A" to pendingKey and the
    // last CR stores "1" under it.
    auto onByte = [&](char b) -> bool {
        switch (b) {
        case '\n':
            break;
        case '\r':
            if (inComment) {
                inComment = false;
            } else if (inSection) {
                inSection = false; // the token keeps what followed ']'
            } else if (!token.isEmpty()) {
                const QString value = platform::FromAnsi(token);
                if (current)
                    current->insert(pendingKey, value);
                pendingKey.clear();
                token.clear();
            }
            break;
        case '=':
            if (!inComment) {
                if (inSection) {
                    token += b;
                } else {
                    pendingKey = platform::FromAnsi(token);
                    token.clear();
                }
            }
            break;
        case ';':
        case '[':
            // At the start of a token they open a comment or a section; inside one they are text.
            if (!inComment) {
                // Right after '=' the token is empty too, so "a=;x" opens a comment and stores
                // nothing, while "a=x;y" keeps "x;y".
                if (!token.isEmpty())
                    token += b;
                else
                    (b == ';' ? inComment : inSection) = true;
            }
            break;
        case ']':
            if (!inComment) {
                if (inSection) {
                    auto map = std::make_shared<KeyMap>();
                    current = map.get();
                    m_mapSections.insert(platform::FromAnsi(token), map);
                    token.clear();
                } else {
                    token += b;
                }
            }
            break;
        default:
            if (!inComment)
                token += b;
            break;
        }
        // The limit counts bytes before decoding, not characters: 254 pass, the 255th ends the
        // load.
        return token.size() < kTokenLimit;
    };

    for (const char b : data)
        if (!onByte(b))
            return false;
    return onByte('\r'); // a last line without a line end is stored too
}

// The pointer refers into the stored map, so it must not be kept across a later load or
// RemoveAllSections; the callers here use it at once.
const QString* CIniFileLoader::Find(const QString& section, const QString& key) const
{
    const auto s = m_mapSections.constFind(section);
    if (s == m_mapSections.cend())
        return nullptr;
    const auto k = s.value()->constFind(key);
    return k == s.value()->cend() ? nullptr : &k.value();
}

void CIniFileLoader::GetString(QString& text, const QString& section, const QString& key,
                               const QString& defaultText) const
{
    const QString* value = Find(section, key);
    text = value ? *value : defaultText;
}

int CIniFileLoader::GetInt(const QString& section, const QString& key, int defaultValue) const
{
    const QString* value = Find(section, key);
    if (!value)
        return defaultValue;
    // Text without leading digits converts to 0, not to defaultValue, which stands in for a
    // missing entry alone.
    return value->contains(QStringLiteral("0x")) ? HexToInt(*value) : DecimalToInt(*value);
}

QList<int> CIniFileLoader::GetNumberedKeys(const QString& section, const QString& base, int count) const
{
    QList<int> numbers;
    const auto s = m_mapSections.constFind(section);
    if (s == m_mapSections.cend())
        return numbers;
    for (auto key = s.value()->keyBegin(); key != s.value()->keyEnd(); ++key) {
        if (!key->startsWith(base))
            continue;
        const QStringView digits = QStringView(*key).mid(base.size());
        bool ok = false;
        const int n = digits.toInt(&ok);
        // Converting back and comparing admits only the plain spelling: for base "K", "K7" counts
        // while "K07" and "K+7" do not. So no number can appear twice.
        if (ok && n >= 1 && n <= count && QString::number(n) == digits)
            numbers.append(n);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

int CIniFileLoader::HexToInt(const QString& t)
{
    bool negative = false;
    qsizetype i = SkipSpaceAndSign(t, negative);
    // "0x" is a prefix only when a hex digit follows; otherwise the '0' alone is read.
    if (i + 2 < t.size() && t[i] == u'0' && (t[i + 1] == u'x' || t[i + 1] == u'X') && HexDigit(t[i + 2]) >= 0)
        i += 2;
    return Saturate(negative, Magnitude(t, i, 16));
}

int CIniFileLoader::DecimalToInt(const QString& t)
{
    bool negative = false;
    const qsizetype i = SkipSpaceAndSign(t, negative);
    return Saturate(negative, Magnitude(t, i, 10));
}
