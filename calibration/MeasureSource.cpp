/*
 * Wraps measurement bytes as memory sources, and reads or writes them behind the time stamp that
 * opens an entry's buffer.
 */
#include "calibration/MeasureSource.h"

#include "tintcore/Entries.h"

#include <QDateTime>

tagMeasureSource MemoryMeasureSource(const QByteArray& data)
{
    tagMeasureSource source;
    source.isMemory = 1;
    source.data = data;
    return source;
}

tagMeasureSource EntryMeasureSource(const tintcore::CProfileDataEntry& entry)
{
    const QByteArray buffer = entry.GetBufferData();
    const int stamp = tintcore::CCalibrationTargetEntry::HEADER_SIZE;
    // With the 8-byte stamp, a 20-byte buffer yields its last 12 bytes.
    return MemoryMeasureSource(buffer.size() > stamp ? buffer.mid(stamp) : QByteArray(""));
}

void SetStampedMeasurement(tintcore::CProfileDataEntry& entry, const QByteArray& measurement)
{
    tintcore::CCalibrationTargetEntry stamped;
    // The stamp counts whole seconds since 1970 in UTC. The temporary entry lays out stamp and
    // bytes, and its buffer then replaces the old one whole.
    stamped.SetMeasurement(QDateTime::currentSecsSinceEpoch(), measurement);
    entry.SetBufferData(stamped.GetBufferData());
}
