// The special-colour INI reader over arbitrary bytes: headers indexed, selections, sections
// and the smallest silver pass looked up with names taken from the file's own headers; the
// base section, the condition records and the INI writer's record of each selection. The same
// bytes, taken as the values of a stored record, go through the read-back.
#include "conditions/specialcolor/SpecialColorInfoRecord.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// A stored record whose group sizes and values come from the bytes.
void ReadBackRecord(const std::uint8_t* data, std::size_t size, const QString& tempFolder)
{
    if (size < 2)
        return;
    const int group0 = data[0];
    const int group1 = data[1];
    std::unique_ptr<tintcore::CSpecialColorInfoDataEntry> record(
        tintcore::CSpecialColorInfoDataEntry::CreateSpecialColorInfoDataEntry(1, group0, group1));
    if (!record)
        return;
    std::size_t at = 2;
    for (int group = 0; group < 2; ++group)
        for (int i = 0; i < record->GetParameterMax(group) && at + 4 <= size; ++i, at += 4) {
            std::int32_t value;
            std::memcpy(&value, data + at, 4);
            record->SetParameter(i, group, value);
        }
    CSpecialColorInfoConditionData read;
    if (CSpecialColorInfoRecord::ReadBack(*record, read, tempFolder))
        CSpecialColorInfoRecord::WriteFromCondition(read);
    CSpecialColorInfoRecord::Rebuild(*record);
}

} // namespace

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
        QString base;
        const int count = reader.FindBaseSection(model, mode, parts.value(2), inkSet, parts.value(4).toInt(), base);
        for (int i = 0; i < count && i < 4; ++i) {
            CSpecialColorInfoError error;
            CSpecialColorInfoRecord::WriteFromIni(reader, base, i, error);
        }
        if (reader.FindSelection(model, mode, inkSet, parts.value(2), parts.value(4).toInt()) > 0 &&
            reader.LoadConditions())
            for (const auto& condition : reader.GetConditions())
                CSpecialColorInfoRecord::WriteFromCondition(*condition);
    }
    ReadBackRecord(data, size, dir.path() + u'/');
    return 0;
}
