// Drives the ICC profile container and every tag view over arbitrary bytes: load, view each
// tag, write it back, rebuild, and load the rebuilt image again; then the yellow edit of the
// lookup-table editor over the same bytes, both ways.

#include "icc/ICCTableEditor.h"
#include "icc/LUTEntry.h"
#include "icc/ProfileExVlm.h"
#include "icc/TagDataEntry.h"
#include "platform/MessageBox.h"

#include <cstdint>
#include <stdexcept>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    platform::SetMessageBoxHandler([](const platform::MessageBoxRequest&) { return platform::IDOK; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > UINT32_MAX)
        return 0;
    for (bool i1Profiler : {false, true}) {
        CICCTableEditor editor;
        if (editor.LoadFromMemory(data, static_cast<uint32_t>(size), i1Profiler))
            editor.ImproveImpureYellow();
    }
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
