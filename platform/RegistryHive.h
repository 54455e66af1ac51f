#pragma once
// One hive of the file-backed registry in the REGEDIT4 text format:
//
//     REGEDIT4
//
//     [HKEY_LOCAL_MACHINE\SOFTWARE\Velmora\VelmoraTintwrightII]
//     "FLD_TWR_ROOT"="/opt/velmora/"
//     "CODE_RIP"=dword:00000002
//     "Blob"=hex:01,02,03
//     @="the key's default value"
//
// Texts are UTF-8 (the ANSI code page here) with \\ and \" escaped. Values keep the
// registry's typed data: a string is stored as UTF-16LE with its terminating null, like
// the registry does, and "hex(n):" carries any type's raw bytes (a string that cannot be
// written between quotes is saved that way). Key and value names compare case-insensitively
// and keep the case they were created with. Lines end with CR LF or LF; ';' starts a
// comment line; a hex list continues over lines that end with '\'.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <cstdint>

namespace platform {

enum : std::uint32_t
{
    REG_NONE = 0,
    REG_SZ = 1,
    REG_EXPAND_SZ = 2,
    REG_BINARY = 3,
    REG_DWORD = 4,
    REG_MULTI_SZ = 7,
};

struct RegValue
{
    std::uint32_t type = REG_NONE;
    QByteArray data;

    static RegValue String(const QString& text); // REG_SZ with its terminating null
    static RegValue Dword(std::uint32_t value);
    static RegValue Binary(const QByteArray& bytes);
    bool operator==(const RegValue&) const = default;
};

class RegistryHive
{
public:
    // Replaces the content with the parsed text. On a malformed text returns false with
    // "line N: reason" in *error and leaves the hive empty.
    bool Parse(const QByteArray& text, QString* error = nullptr);
    QByteArray Serialize() const;

    // Loads a hive file; a missing file is an empty hive. False with "<path>: line N:
    // reason" (or the read error) when the file is unreadable or malformed.
    bool Load(const QString& path, QString* error = nullptr);
    // Writes the hive file atomically (temporary file + rename); creates its folder.
    bool Save(const QString& path, QString* error = nullptr) const;

    // Key paths are full: "HKEY_LOCAL_MACHINE\SOFTWARE\Velmora". A root key always exists.
    bool KeyExists(const QString& keyPath) const;
    bool HasSubKeys(const QString& keyPath) const;
    // Creates the key and its missing parents; false for an invalid path.
    bool CreateKey(const QString& keyPath);
    // Deletes a key without sub-keys; false when missing, a root, or it has sub-keys.
    bool DeleteKey(const QString& keyPath);
    // Deletes a key with everything below it (for test set-ups).
    bool DeleteTree(const QString& keyPath);

    // Null when the key or the value is missing.
    const RegValue* Value(const QString& keyPath, const QString& name) const;
    // Sets a value of an existing key; false when the key is missing.
    bool SetValue(const QString& keyPath, const QString& name, const RegValue& value);
    bool DeleteValue(const QString& keyPath, const QString& name);

    bool operator==(const RegistryHive&) const = default;

    // Test and set-up conveniences: create the key when missing, then set.
    void Put(const QString& keyPath, const QString& name, const RegValue& value);

    // Splits and checks a key path: components non-empty, no '\' at either end except one
    // trailing '\' that is ignored, first component a known root. Returns the normalised
    // path or an empty text when invalid.
    static QString NormalizeKeyPath(const QString& keyPath);
    static bool IsKnownRoot(const QString& rootName);
    // A text as it stands between quotes in a hive file (UTF-8, '\\' and '"' escaped).
    static QByteArray EscapeText(const QString& text);

private:
    struct Key
    {
        QString name; // full path as created
        QList<QPair<QString, RegValue>> values;
        bool operator==(const Key&) const = default;
    };
    static QString Fold(const QString& text) { return text.toCaseFolded(); }
    Key* Find(const QString& normalizedPath);
    const Key* Find(const QString& normalizedPath) const;

    QMap<QString, Key> m_keys; // by case-folded full path
};

} // namespace platform
