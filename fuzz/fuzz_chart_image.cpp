// A chart page through the curves of a profile's curve entry before it is saved: the input holds
// the entry's type (one byte), the length of its buffer (two bytes, little-endian), the buffer,
// then the image file.
#include "printing/charts/ChartImage.h"
#include "tintcore/ProfileData.h"
#include "tintcore/ProfileDataEntry.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir dir;
    if (size < 3 || !dir.isValid())
        return 0;
    const int types[] = {tintcore::ENTRY_INKLIMIT, tintcore::ENTRY_LINEARIZATION, tintcore::ENTRY_GRAYBALANCE,
                         tintcore::ENTRY_VARIABLE};
    const int type = types[data[0] % 4];
    const std::size_t length = std::min<std::size_t>(data[1] | std::size_t(data[2]) << 8, size - 3);
    tintcore::CProfileData profile;
    tintcore::CProfileDataEntry* entry = tintcore::CProfileDataEntry::CreateDataEntry(type);
    entry->SetBufferData(QByteArray(reinterpret_cast<const char*>(data + 3), qsizetype(length)));
    if (!profile.SetProfileDataEntry(entry, tintcore::ROUTE_4))
        delete entry;

    const QString page = dir.filePath(QStringLiteral("page_001.tif"));
    QFile file(page);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char*>(data + 3 + length), qint64(size - 3 - length));
    file.close();
    CChartImage image;
    if (image.Load(page, &profile) && image.TransformByEntry(type, data[0] & 0x80) &&
        qint64(image.GetImage().GetWidth()) * image.GetImage().GetHeight() <= 1 << 16)
        image.Save(dir.filePath(QStringLiteral("saved.tif")));
    return 0;
}
