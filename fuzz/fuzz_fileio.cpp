// Reads arbitrary bytes as a text file line by line and splits every line into
// comma-separated fields and name:number pairs, as the program's line readers do.
#include "foundation/files/CsvSplitter.h"
#include "foundation/files/FileIO.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QString path =
        QDir::tempPath() + QStringLiteral("/fuzz_fileio_%1.txt").arg(QCoreApplication::applicationPid());
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    CFileIO io;
    if (io.OpenRead(path) == 0)
        return 0;
    char line[64];
    while (io.ReadLine(line, sizeof line) > 0) {
        CCsvSplitter splitter;
        splitter.Init(QByteArray(line));
        while (splitter.GetNext()) {
        }
        QByteArray name;
        long number = 0;
        SplitNameNumber(line, name, number);
    }
    CCsvSplitterW wide;
    wide.Init(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
    while (wide.GetNext()) {
    }
    return 0;
}
