#pragma once
// Internal codecs shared by entry buffers, containers, profile files and curve files.

#include "tintcore/ByteStream.h"

#include <QString>

namespace tintcore {
class CCurveData;
class CProfileDataEntry;
}

namespace tintcore::detail {

// Every typed entry buffer starts with a four-character tag and a model version.
enum : std::uint16_t { kModelVersion = 1 };
void WriteModelHeader(CByteWriter& w, const char (&tag)[5]);
bool ReadModelHeader(CByteReader& r, const char (&tag)[5]);

void WriteCurveData(CByteWriter& w, const CCurveData& data);
bool ReadCurveData(CByteReader& r, CCurveData& data);

// An entry with its state, option values, label and buffer.
void WriteEntryRecord(CByteWriter& w, const CProfileDataEntry& entry);
// A new entry (opaque when no class serves its type), parsed; null and a reason on failure.
// depth bounds nested containers.
CProfileDataEntry* ReadEntryRecord(CByteReader& r, int depth, QString* why);
enum { kMaxContainerDepth = 4 };

} // namespace tintcore::detail
