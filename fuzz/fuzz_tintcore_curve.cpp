// Curve preset file reader.
#include "tintcore/CurveData.h"
#include "tintcore/CurveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    tintcore::CCurveData curves;
    if (tintcore::CCurveFile::Decode(bytes, curves) && tintcore::CCurveFile::Encode(curves) != bytes)
        __builtin_trap(); // a file that reads must write back the same bytes
    return 0;
}
