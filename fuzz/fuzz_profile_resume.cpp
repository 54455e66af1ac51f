// What the resume and label code reads of a profile's entries: the first byte chooses the
// entry (bit 2: special colour, else information) and the reading (bit 0: V3, bit 1: sibling
// mode); the rest is the entry's buffer.
#include "profile/label/ProfileLabelData.h"
#include "profile/save/ResumeState.h"
#include "tintcore/Entries.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const bool special = data[0] & 4;
    std::unique_ptr<tintcore::CProfileDataEntry> entry(tintcore::CProfileDataEntry::CreateDataEntry(
        special ? tintcore::ENTRY_SPECIALCOLORINFO : tintcore::ENTRY_INFO));
    entry->SetBufferData(QByteArray(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1)));
    if (special) {
        MetallicPatternDensity(*entry);
    } else if (entry->BufferToData()) {
        auto* info = static_cast<tintcore::CInfoEntry*>(entry.get());
        ReadResumeBlock(info->GetResumeArea(), tintcore::CInfoEntry::RESUME_SIZE, data[0] & 1, data[0] & 2);
    }
    return 0;
}
