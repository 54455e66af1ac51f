// A journal left in an installation over arbitrary bytes (a damaged disk, a cut write): what the
// next start does with it must never touch anything outside the installation, whatever the
// records say.
#include "foundation/files/UndoJournal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("root"));
    const QString outside = dir.filePath(QStringLiteral("outside"));
    QDir(root).removeRecursively();
    if (!QDir().mkpath(root + QStringLiteral("/.journal")) || !QDir().mkpath(root + QStringLiteral("/a")))
        return 0;
    QFile keep(outside);
    if (!keep.exists() && keep.open(QIODevice::WriteOnly))
        keep.write("outside");
    keep.close();
    QFile kept(root + QStringLiteral("/.journal/k1"));
    if (kept.open(QIODevice::WriteOnly))
        kept.write("kept");
    kept.close();
    QFile journal(root + QStringLiteral("/.journal/journal"));
    if (!journal.open(QIODevice::WriteOnly))
        return 0;
    journal.write(reinterpret_cast<const char*>(data), qint64(size));
    journal.close();

    CUndoJournal::Recover(root, QStringLiteral(".journal"));
    QFile check(outside);
    if (!check.open(QIODevice::ReadOnly) || check.readAll() != "outside")
        std::abort();
    return 0;
}
