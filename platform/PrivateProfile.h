#pragma once
// The private-profile INI calls, with the rules the system's settings files rely on:
//   - section and key names compare case-insensitively; blanks around names and values are
//     trimmed; a value in matching single or double quotes loses them;
//   - the first matching section and key count;
//   - a missing file, section or key gives the default; the result is cut to the caller's
//     buffer (size - 1 characters, 255 for the usual 256-character buffer);
//   - integers are decimal with an optional sign and stop at the first other character
//     ("12abc" = 12, "abc" = 0); an empty value gives the default;
//   - a write creates the missing file, section and key and keeps every other line of the
//     file byte for byte; new lines take the file's line ends (CR LF for a new file).
// Writes are atomic (temporary file + rename) and serialised within the process. Text is
// in the ANSI code page (UTF-8 here). This is not the program's own INI reader
// (CIniFileLoader), which has a stricter grammar of its own.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace platform {

QString GetPrivateProfileString(const QString& section, const QString& key, const QString& defaultText,
                                const QString& file, int bufferChars = 256);
int GetPrivateProfileInt(const QString& section, const QString& key, int defaultValue, const QString& file);
// False when the file cannot be written (missing folder, no permission, full disk) or a
// name or the value holds a line break (it would change the file's structure).
bool WritePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& file);
// Several writes to one file as one: the file ends up as the writes one after the other
// would leave it, written once (all or none). False, writing nothing, for what a single
// write refuses.
struct PrivateProfileWrite
{
    QString section;
    QString key;
    QString value;
};
bool WritePrivateProfileStrings(const QList<PrivateProfileWrite>& writes, const QString& file);
// Removes the key (a write without a value).
bool DeletePrivateProfileKey(const QString& section, const QString& key, const QString& file);
// Removes the section with its keys (a write without a key).
bool DeletePrivateProfileSection(const QString& section, const QString& file);

// The conversion of GetPrivateProfileInt, on its own.
int ParseProfileInt(const QString& text, int defaultValue);

// An INI file in memory, line by line, so that a change touches only its own lines.
class PrivateProfileFile
{
public:
    void Parse(const QByteArray& bytes);
    QByteArray Serialize() const;

    // The trimmed, unquoted value; nullopt when the section or the key is missing.
    std::optional<QString> Get(const QString& section, const QString& key) const;
    void Set(const QString& section, const QString& key, const QString& value);
    bool RemoveKey(const QString& section, const QString& key);
    bool RemoveSection(const QString& section);

    // Every section in file order with its keys in file order (trimmed, unquoted values as
    // Get gives them), for a reader that looks up many keys of one file. Get takes the
    // first section and the first key of a name; so must a caller that indexes these.
    struct Section
    {
        QString name;
        QList<std::pair<QString, QString>> keys;
    };
    QList<Section> Sections() const;

private:
    struct Line
    {
        QByteArray text; // without its line end
        QByteArray eol;  // "\r\n", "\n", "\r" or empty for a last line without one
    };
    // The line range [begin, end) of the first section of that name; begin = its header.
    bool FindSection(const QString& section, qsizetype* begin, qsizetype* end) const;
    qsizetype FindKey(qsizetype begin, qsizetype end, const QString& key) const;
    QByteArray NewLineEnd() const;

    QByteArray m_bom;
    QList<Line> m_lines;
};

// The whole file in memory, for a reader that asks many keys of one file; nullopt when it
// cannot be read (the calls above then answer their defaults for it).
std::optional<PrivateProfileFile> ReadPrivateProfileFile(const QString& file);

// One section of a file, read once and looked up by key as GetPrivateProfileString finds it
// (the first section and the first key of a name, names without case, values cut to the
// buffer), for a reader that asks many keys of it. Empty when the file or section is missing.
class PrivateProfileSection
{
public:
    PrivateProfileSection() = default;
    PrivateProfileSection(const PrivateProfileFile& file, const QString& section, int bufferChars = 256);
    PrivateProfileSection(const QString& file, const QString& section, int bufferChars = 256);

    QString Get(const QString& key, const QString& defaultText = QString()) const;

private:
    QHash<QString, QString> m_values; // by the key trimmed and case-folded
    int m_bufferChars = 256;
};

} // namespace platform
