#pragma once
// Measurement entries as measurement sources: the calibration entries that hold a measurement
// (basis and current, types 21 and 26) keep an 8-byte time stamp before the measurement file's
// bytes, and the computations read the bytes after it from memory.

#include "calibration/CalibrationTypes.h"

namespace tintcore {
class CProfileDataEntry;
}

// A memory source over the bytes; a null array stands for a missing block.
tagMeasureSource MemoryMeasureSource(const QByteArray& data);
// A memory source over the entry's measurement; empty for an entry of 8 bytes or fewer.
tagMeasureSource EntryMeasureSource(const tintcore::CProfileDataEntry& entry);
// The entry's buffer becomes the present time and the measurement.
void SetStampedMeasurement(tintcore::CProfileDataEntry& entry, const QByteArray& measurement);
