/*
 * Reads single registry values of the machine hive. Both getters go through Query, which turns a
 * failure at the key or at the value into nullopt, and check the stored type before decoding the
 * bytes.
 */
#include "platform/MachineSetting.h"
#include "platform/RegistryStore.h"

#include <cstring>

namespace platform {

namespace {

std::optional<RegValue> Query(const QString& keyPath, const QString& name)
{
    RegKey key;
    RegValue value;
    if (RegOpenKey(RegRootKey(RegRoot::LocalMachine), keyPath, false, &key) != RegStatus::Ok ||
        RegQueryValue(key, name, &value) != RegStatus::Ok)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<QString> MachineSettingText(const QString& key, const QString& name)
{
    const auto v = Query(key, name);
    if (!v || v->type != REG_SZ)
        return std::nullopt;
    // The size is in bytes and a UTF-16 unit takes two, so 10 bytes give 5 units.
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(v->data.constData()), v->data.size() / 2);
    const qsizetype end = text.indexOf(QChar(0));
    return end < 0 ? text : text.left(end);
}

std::optional<quint32> MachineSettingDword(const QString& key, const QString& name)
{
    const auto v = Query(key, name);
    if (!v || v->type != REG_DWORD || v->data.size() != 4)
        return std::nullopt;
    quint32 value = 0;
    // Copied, since a byte buffer promises no quint32 alignment.
    std::memcpy(&value, v->data.constData(), 4);
    return value;
}

} // namespace platform
