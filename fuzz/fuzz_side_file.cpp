// Drives the selected-condition side-file reader over arbitrary bytes and writes back what
// it accepted.

#include "conditions/selection/Archive.h"
#include "conditions/selection/SelectConditionSingleton.h"

#include <QByteArray>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CSelectConditionSingleton record;
    CArchive in(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (record.SerializeWorking(in)) {
        CArchive out;
        record.SerializeWorking(out);
    }
    return 0;
}
