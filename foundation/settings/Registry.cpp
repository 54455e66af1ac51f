/*
 * Wraps one key of the file-backed registry and turns the store's status codes into bool or null
 * results. Access starts at the three root objects, whose OpenKey and CreateKey hand out separate
 * owning objects for sub-keys. Calls that reach the store test the held key first, so after Close
 * or Detach they take the same failure path as a refused operation.
 */
#include "foundation/settings/Registry.h"

using platform::RegRoot;
using platform::RegStatus;
using platform::RegValue;

// The roots are built during static initialization, so static initializers in other source files
// cannot rely on them being ready.
Registry Registry::HKCU(platform::RegRootKey(RegRoot::CurrentUser), false);
Registry Registry::HKLM(platform::RegRootKey(RegRoot::LocalMachine), false);
Registry Registry::HKU(platform::RegRootKey(RegRoot::Users), false);

Registry::Registry(const platform::RegKey& key, bool owns) : m_bOwns(owns), m_hKey(key) {}

Registry::~Registry()
{
    // A handle of the file-backed registry holds no resources; an owning object would
    // close its key here and a root object leaves it open.
    if (m_bOwns)
        Close();
}

std::unique_ptr<Registry> Registry::OpenKey(const QString& subKey, bool forWriting) const
{
    if (!m_hKey)
        return nullptr;
    platform::RegKey key;
    if (platform::RegOpenKey(*m_hKey, subKey, forWriting, &key) != RegStatus::Ok)
        return nullptr;
    return std::make_unique<Registry>(key, true);
}

std::unique_ptr<Registry> Registry::CreateKey(const QString& subKey) const
{
    if (!m_hKey)
        return nullptr;
    platform::RegKey key;
    if (platform::RegCreateKey(*m_hKey, subKey, &key) != RegStatus::Ok)
        return nullptr;
    return std::make_unique<Registry>(key, true);
}

bool Registry::DeleteKey(const QString& subKey) const
{
    // The && stops before the optional is dereferenced when no key is held; the setters rely on
    // the same order.
    return m_hKey && platform::RegDeleteKey(*m_hKey, subKey) == RegStatus::Ok;
}

bool Registry::Close()
{
    // Ownership is not consulted here; only the destructor looks at m_bOwns.
    m_hKey.reset();
    return true;
}

std::optional<platform::RegKey> Registry::Detach()
{
    // Copied before the reset, so the destructor has no key left to close.
    std::optional<platform::RegKey> key = m_hKey;
    m_hKey.reset();
    return key;
}

bool Registry::QueryString(const QString& name, QString& text, const QString& defaultText) const
{
    RegValue value;
    if (!m_hKey || platform::RegQueryValue(*m_hKey, name, &value) != RegStatus::Ok) {
        text = defaultText;
        return false;
    }
    QString out;
    // Integer division drops an odd last byte: 5 bytes give 2 units.
    const qsizetype units = value.data.size() / 2;
    for (qsizetype i = 0; i < units; ++i) {
        // Low byte first; the quint8 casts prevent sign extension. Bytes 41 00 42 00 00 00 (hex)
        // give "AB". An existing value without text yields an empty string and true, not the
        // default.
        const char16_t u = char16_t(quint8(value.data[2 * i])) | char16_t(quint8(value.data[2 * i + 1])) << 8;
        if (u == 0)
            break;
        out += QChar(u);
    }
    text = out;
    return true;
}

bool Registry::SetString(const QString& name, const QString& text) const
{
    return m_hKey && platform::RegSetValue(*m_hKey, name, RegValue::String(text)) == RegStatus::Ok;
}

bool Registry::SetString(const QString& name, std::nullptr_t) const
{
    return DeleteValue(name);
}

bool Registry::QueryDWORD(const QString& name, std::uint32_t& value, std::uint32_t defaultValue) const
{
    RegValue v;
    // The size test protects the four indexed reads below. The value's type is not checked.
    if (!m_hKey || platform::RegQueryValue(*m_hKey, name, &v) != RegStatus::Ok || v.data.size() != 4) {
        value = defaultValue;
        return false;
    }
    value = std::uint32_t(quint8(v.data[0])) | std::uint32_t(quint8(v.data[1])) << 8 |
            std::uint32_t(quint8(v.data[2])) << 16 | std::uint32_t(quint8(v.data[3])) << 24;
    return true;
}

bool Registry::SetDWORD(const QString& name, std::uint32_t value) const
{
    return m_hKey && platform::RegSetValue(*m_hKey, name, RegValue::Dword(value)) == RegStatus::Ok;
}

bool Registry::QueryBinary(const QString& name, QByteArray& data, std::uint32_t& size) const
{
    // Cleared before the lookup so that a failure leaves no old bytes; size keeps its previous
    // content then.
    data.clear();
    RegValue v;
    if (!m_hKey || platform::RegQueryValue(*m_hKey, name, &v) != RegStatus::Ok)
        return false;
    size = std::uint32_t(v.data.size());
    data = v.data;
    return true;
}

bool Registry::SetBinary(const QString& name, const QByteArray& data) const
{
    return m_hKey && platform::RegSetValue(*m_hKey, name, RegValue::Binary(data)) == RegStatus::Ok;
}

bool Registry::DeleteValue(const QString& name) const
{
    return m_hKey && platform::RegDeleteValue(*m_hKey, name) == RegStatus::Ok;
}
