// Drives each measurement reader directly on arbitrary bytes: the first byte chooses the
// reader and the colour space, the rest is the file. The AGFA reader gets extra
// identification words from a keyword file.
#include "calibration/MeasureData.h"
#include "calibration/MeasureFileAGFA.h"
#include "calibration/MeasureFileGretag.h"
#include "calibration/MeasureFileReference.h"
#include "calibration/MeasureFileXRite.h"
#include "calibration/MeasureKeywordFile.h"
#include "calibration/MeasureLineReader.h"
#include "platform/Exceptions.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

void UseKeywordFile()
{
    static const bool done = [] {
        const QString path =
            QDir::tempPath() + QStringLiteral("/fuzz_measure_keywords_%1.ini").arg(QCoreApplication::applicationPid());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write("[KEYWORD]\r\nCOUNT=2\r\nKEYWORD.00=CTI1\r\nKEYWORD.01=SPECTRO\r\n");
        CMeasureKeywordFile::SetPathOverride(path);
        return true;
    }();
    (void)done;
}

std::unique_ptr<CMeasureFileIT8> MakeReader(int kind)
{
    switch (kind % 5) {
    case 0: return std::make_unique<CMeasureFileAGFA>();
    case 1: return std::make_unique<CMeasureFileGretag>();
    case 2: return std::make_unique<CMeasureFileReference>();
    case 3: return std::make_unique<CMeasureFileXRite>();
    default: return std::make_unique<CMeasureFileIT8>();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    UseKeywordFile();
    const int kind = data[0] & 0x0F;
    const int code = data[0] >> 4; // 0 ... 15, beyond the codes too
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    CMeasureLineReader in(device);
    auto reader = MakeReader(kind);
    CMeasureData set;
    try {
        reader->ReadHeader(in);
        reader->GetColorSpace();
        if (reader->ReadData(in, set, code)) {
            QByteArray out;
            QBuffer sink(&out);
            sink.open(QIODevice::WriteOnly);
            reader->WriteData(sink, &set, -1, -1);
            reader->WriteData(sink, &set, 0, 70000);
        }
    } catch (const platform::CInvalidArgException&) {
        // a malformed row: the reader's documented error
    }
    return 0;
}
