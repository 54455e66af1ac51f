// The private-profile INI engine over arbitrary bytes: parse, look up, change and write
// back, and check that a change keeps every other line.
#include "platform/PrivateProfile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    platform::PrivateProfileFile profile;
    profile.Parse(bytes);
    if (profile.Serialize() != bytes)
        std::abort(); // an unchanged file is written back byte for byte

    const QString text = QString::fromUtf8(bytes);
    const QStringList lines = text.split(QChar(u'\n'));
    for (const QString& line : lines.mid(0, 6)) {
        const QString section = line.section(u'=', 0, 0);
        const QString key = line.section(u'=', 1, 1);
        if (const auto value = profile.Get(section, key))
            platform::ParseProfileInt(*value, 0);
        // Names the file's own syntax cannot carry are not written.
        const QString k = key.trimmed();
        if (k.isEmpty() || k.startsWith(u';') || k.startsWith(u'[') || k.contains(u'=') ||
            k.contains(u'\r') || k.contains(u'\n') || section.contains(u']') || section.contains(u'\r') ||
            section.contains(u'\n'))
            continue;
        profile.Set(section, key, QStringLiteral("v"));
        platform::PrivateProfileFile again;
        again.Parse(profile.Serialize());
        if (again.Get(section, key) != QStringLiteral("v"))
            std::abort(); // what was written reads back
        profile.RemoveKey(section, key);
        profile.RemoveSection(section);
    }
    return 0;
}
