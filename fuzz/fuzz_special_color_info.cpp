// The special-colour INI reader over arbitrary bytes: headers indexed, selections, sections
// and the smallest silver pass looked up with names taken from the file's own headers.
#include "conditions/specialcolor/SpecialColorInfoReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("SpColorInfo.ini"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    SpecialColorInfoReader reader(path);
    for (const QString& line : reader.GetHeaderLines().mid(0, 8)) {
        const QString name = line.section(u'[', 1).section(u']', 0, 0);
        const QStringList parts = name.split(u':');
        reader.HasSelections(name);
        const QString model = parts.value(0), mode = parts.value(1), inkSet = parts.value(3);
        reader.HasSection(model, mode, inkSet);
        reader.GetSilverMinimalPass(model, mode, inkSet);
        reader.FindSelection(model, mode, inkSet, parts.value(2), parts.value(4).toInt());
    }
    return 0;
}
