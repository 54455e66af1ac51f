// Entry buffers: the first byte picks the used type, the rest is the buffer.
#include "tintcore/ProfileDataEntry.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    std::unique_ptr<tintcore::CProfileDataEntry> entry(tintcore::CProfileDataEntry::CreateDataEntry(data[0] % 31));
    if (!entry)
        return 0;
    entry->SetBufferData(QByteArray(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1)));
    if (entry->BufferToData()) {
        entry->DataToBuffer();
        std::unique_ptr<tintcore::CProfileDataEntry> copy(tintcore::CProfileDataEntry::CreateDataEntry(entry->GetUsedType()));
        entry->Copy(copy.get());
    }
    return 0;
}
