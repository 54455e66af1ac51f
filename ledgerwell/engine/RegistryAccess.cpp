/*
 * Reads and writes single registry values as numbers or text, opening the key anew in each call,
 * so nothing is kept between calls. The reads go through Query and then check the stored type; the
 * writes go through Set, which creates the key first. A failure also overwrites the caller's
 * variable, in writes too, so a caller that still needs the value must keep a copy.
 */
#include "ledgerwell/engine/RegistryAccess.h"

#include <QtEndian>

namespace ledgerwell {

namespace {

bool Query(RegRoot root, const QString& keyPath, const QString& valueName, platform::RegValue* value)
{
    platform::RegKey key;
    return platform::RegOpenKey(platform::RegRootKey(root), keyPath, false, &key) ==
               platform::RegStatus::Ok &&
           platform::RegQueryValue(key, valueName, value) == platform::RegStatus::Ok;
}

bool Set(RegRoot root, const QString& keyPath, const QString& valueName, const platform::RegValue& value)
{
    platform::RegKey key;
    return platform::RegCreateKey(platform::RegRootKey(root), keyPath, &key) == platform::RegStatus::Ok &&
           platform::RegSetValue(key, valueName, value) == platform::RegStatus::Ok;
}

} // namespace

bool RegistryAccess::ReadDword(RegRoot root, const QString& keyPath, const QString& valueName,
                               uint32_t& value)
{
    platform::RegValue v;
    // The size test comes before the decoding, which takes four bytes unasked. A stored 0xFFFFFFFF
    // looks like a failure in value, so only the result tells them apart.
    if (!Query(root, keyPath, valueName, &v) || v.type != platform::REG_DWORD || v.data.size() != 4) {
        value = 0xFFFFFFFFu;
        return false;
    }
    value = qFromLittleEndian<uint32_t>(v.data.constData());
    return true;
}

bool RegistryAccess::ReadString(RegRoot root, const QString& keyPath, const QString& valueName,
                                QString& value, uint32_t bufferBytes)
{
    platform::RegValue v;
    value.clear();
    if (!Query(root, keyPath, valueName, &v) ||
        (v.type != platform::REG_SZ && v.type != platform::REG_EXPAND_SZ))
        return false;
    // An odd last byte is dropped by the division. The text ends at its first null, if it has one:
    // "ab", null, "cd" gives "ab".
    QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(v.data.constData()), v.data.size() / 2);
    const qsizetype end = text.indexOf(QChar(u'\0'));
    if (end >= 0)
        text.truncate(end);
    // The text and its terminator must fit the caller's buffer.
    if (quint64(text.size() + 1) * 2 > bufferBytes)
        return false;
    value = text;
    return true;
}

bool RegistryAccess::WriteDword(RegRoot root, const QString& keyPath, const QString& valueName,
                                uint32_t& value)
{
    if (Set(root, keyPath, valueName, platform::RegValue::Dword(value)))
        return true;
    value = 0xFFFFFFFFu;
    return false;
}

bool RegistryAccess::WriteString(RegRoot root, const QString& keyPath, const QString& valueName,
                                 QString& value)
{
    if (Set(root, keyPath, valueName, platform::RegValue::String(value)))
        return true;
    value.clear();
    return false;
}

} // namespace ledgerwell
