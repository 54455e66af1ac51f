// The registry hive parser over arbitrary bytes: a hive that parses must write back to text
// that parses to the same hive.
#include "platform/RegistryHive.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    platform::RegistryHive hive;
    QString error;
    if (!hive.Parse(bytes, &error)) {
        if (!error.startsWith(QStringLiteral("line ")))
            std::abort(); // every failure names its line
        return 0;
    }
    const QByteArray text = hive.Serialize();
    platform::RegistryHive again;
    if (!again.Parse(text, &error) || again.Serialize() != text)
        std::abort();
    return 0;
}
