#pragma once
// One open key of the registry (the file-backed registry of platform/RegistryStore.h).
// Three process-wide root objects stand for the predefined roots and never close; every
// other object comes from OpenKey or CreateKey of an existing one and belongs to the
// caller. A key opened for reading has the rights KEY_READ (0x20019), one opened for
// writing or created KEY_READ | KEY_WRITE (0x2001F): only the latter may change values.
// No operation throws; failures are false or null, and the query defaults are stored in
// the out-parameters on failure.

#include "platform/RegistryStore.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

class Registry
{
public:
    Registry() = default; // no key, owning
    Registry(const platform::RegKey& key, bool owns);
    virtual ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // The sub-key opened for reading or writing; null when this object holds no key or
    // the sub-key cannot be opened (opening for writing never creates it).
    std::unique_ptr<Registry> OpenKey(const QString& subKey, bool forWriting = false) const;
    // The sub-key, created when missing; null on failure.
    std::unique_ptr<Registry> CreateKey(const QString& subKey) const;
    bool DeleteKey(const QString& subKey) const;
    // Forgets the held key; true also when nothing was held.
    bool Close();
    // Returns the held key and forgets it without closing it.
    std::optional<platform::RegKey> Detach();
    bool IsOpen() const { return m_hKey.has_value(); }

    // Any data type is taken as UTF-16 text up to its first null character, bounded by
    // the data's size.
    bool QueryString(const QString& name, QString& text, const QString& defaultText = QString()) const;
    // Written as a string value with its terminating null character.
    bool SetString(const QString& name, const QString& text) const;
    // The system's null text: deletes the value.
    bool SetString(const QString& name, std::nullptr_t) const;
    // True only when the value's data are exactly four bytes.
    bool QueryDWORD(const QString& name, std::uint32_t& value, std::uint32_t defaultValue = 0) const;
    bool SetDWORD(const QString& name, std::uint32_t value) const;
    // On failure data is empty; size receives the value's size whenever the value exists.
    bool QueryBinary(const QString& name, QByteArray& data, std::uint32_t& size) const;
    bool SetBinary(const QString& name, const QByteArray& data) const;
    bool DeleteValue(const QString& name) const;

    static Registry HKCU; // HKEY_CURRENT_USER
    static Registry HKLM; // HKEY_LOCAL_MACHINE
    static Registry HKU;  // HKEY_USERS

private:
    bool m_bOwns = true;
    std::optional<platform::RegKey> m_hKey;
};
