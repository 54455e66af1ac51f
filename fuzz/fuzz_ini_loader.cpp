// The program's own INI reader over arbitrary bytes, then lookups and integer conversions
// of what it stored.
#include "foundation/settings/IniFileLoader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    CIniFileLoader ini;
    ini.Parse(bytes);
    // Look up names taken from the input itself, so stored keys are found.
    const QString text = QString::fromUtf8(bytes);
    const QStringList parts = text.split(QChar(u'\r'));
    for (const QString& part : parts.mid(0, 8)) {
        QString value;
        ini.GetString(value, part, part, QStringLiteral("d"));
        ini.GetInt(QStringLiteral("APP_PARAM"), part, 0);
        CIniFileLoader::HexToInt(part);
        CIniFileLoader::DecimalToInt(part);
    }
    return 0;
}
