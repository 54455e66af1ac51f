#pragma once
// The library's small class for registry values, over the file-backed registry.

#include "ledgerwell/engine/Export.h"
#include "platform/RegistryStore.h"

#include <QString>
#include <cstdint>

namespace ledgerwell {

using platform::RegRoot;

class LEDGERWELL_EXPORT RegistryAccess
{
public:
    // On failure the value becomes 0xFFFFFFFF.
    bool ReadDword(RegRoot root, const QString& keyPath, const QString& valueName, uint32_t& value);
    // bufferBytes counts bytes of UTF-16 text with its terminator, so 256 bytes hold 127
    // characters. On failure (missing, or longer than the buffer) the value becomes empty.
    bool ReadString(RegRoot root, const QString& keyPath, const QString& valueName, QString& value,
                    uint32_t bufferBytes);
    // On failure the caller's value becomes 0xFFFFFFFF.
    bool WriteDword(RegRoot root, const QString& keyPath, const QString& valueName, uint32_t& value);
    // On failure the caller's text is emptied.
    bool WriteString(RegRoot root, const QString& keyPath, const QString& valueName, QString& value);
};

} // namespace ledgerwell
