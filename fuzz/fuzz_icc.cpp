// Drives the ICC profile container and every tag view over arbitrary bytes: load, view each
// tag, write it back, rebuild, and load the rebuilt image again.

#include "icc/LUTEntry.h"
#include "icc/ProfileExVlm.h"
#include "icc/TagDataEntry.h"

#include <cstdint>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > UINT32_MAX)
        return 0;
    CProfileExVlm profile;
    if (!profile.LoadFromMemory(data, static_cast<uint32_t>(size)))
        return 0;
    for (int i = 0; i < profile.GetTagCount(); ++i) {
        CTagHeader* row = profile.GetTagHeader(i);
        CTagData* block = profile.FindTagData(row->GetSignature());
        auto view = CreateTagDataEntry(block);
        if (!view)
            continue;
        if (auto* lut = dynamic_cast<CLUTEntry*>(view.get())) {
            const int g = lut->GetGridPoints();
            if (g > 0) {
                if (uint16_t* cell = lut->GetClutCell3(g - 1, g / 2, 0))
                    cell[0] = 0;
                if (uint16_t* cell = lut->GetClutCell4(g - 1, 0, g / 2, g - 1))
                    cell[0] = 0;
            }
        }
        view->WriteToTagData();
        row->SetSize(block->GetSize());
    }
    try {
        profile.Rebuild();
    } catch (const std::length_error&) {
        return 0;
    }
    // The platform check may refuse the image (rows it skipped in the source now lie inside
    // the profile), so only the reading is exercised here.
    CProfileExVlm again;
    again.LoadFromMemory(profile.GetProfileBytes(), profile.GetProfileSize());
    return 0;
}
