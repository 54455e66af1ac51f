#pragma once
// The program's own INI reader: the whole file read once, then lookups by section and key.
// Its grammar is the program's, stricter than the private-profile calls, and kept exactly,
// also where it surprises:
//   - a line ends at CR; LF is ignored everywhere. A file with LF-only line ends therefore
//     yields its first section and no keys (its section line never ends). The
//     installation's files are written with CR LF;
//   - names and values are taken as written (no trimming) and compared case-sensitively;
//   - ';' starts a comment only at the start of a token, so a value may hold ';', '[', ']';
//   - "a=b=c" stores key "b" with value "c"; an empty value stores nothing;
//   - keys before the first section are dropped; a repeated section replaces the earlier
//     one, a repeated key the earlier value;
//   - a token of 255 bytes stops the load with false; what was read before stays;
//   - text after ']' stays in the token and is glued to the next line's first token, and
//     a line without '=' is stored under the pending key (no file of the program has
//     either).

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <memory>

class CIniFileLoader
{
public:
    CIniFileLoader();
    // Loads the file; the result is not reported (use the empty constructor and Load).
    explicit CIniFileLoader(const QString& path);
    virtual ~CIniFileLoader();

    // False when the file cannot be read or a token reaches 255 bytes.
    bool Load(const QString& path);
    // The same grammar on bytes already read.
    bool Parse(const QByteArray& data);

    // The key's value, or the default when the section or the key is missing.
    void GetString(QString& text, const QString& section, const QString& key,
                   const QString& defaultText) const;
    // Values containing "0x" convert like wcstol base 16, others like _wtoi; both saturate
    // to the 32-bit range.
    int GetInt(const QString& section, const QString& key, int defaultValue) const;
    // The numbers n, 1 ... count, of the keys <base><n> ("%s%d") the section holds, ascending:
    // a list whose entries may be absent is read by what is there, whatever its count.
    QList<int> GetNumberedKeys(const QString& section, const QString& base, int count) const;
    void RemoveAllSections();

    // The two conversions of GetInt on their own.
    static int HexToInt(const QString& text);
    static int DecimalToInt(const QString& text);

private:
    using KeyMap = QHash<QString, QString>;
    const QString* Find(const QString& section, const QString& key) const;

    QHash<QString, std::shared_ptr<KeyMap>> m_mapSections;
};
