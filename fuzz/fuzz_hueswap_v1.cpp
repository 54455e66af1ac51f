// Drives the version 1 replacement-file reader; what it reads must write a file that reads back
// to the same file.
#include "hueswap/ReplaceData.h"
#include "hueswap/ReplaceFile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// The using declaration makes PackReplaceData public here so that the fuzzer can call it.
struct Model : hueswap::CReplaceData
{
    using CReplaceData::PackReplaceData;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Model model;
    hueswap::CError error;
    // Refused input is a normal end of the run, not a failure.
    if (!hueswap::CReplaceFile().Read(bytes, model, error))
        return 0;
    hueswap::REPLACE_DATA record{};
    model.PackReplaceData(record);
    bool more = false;
    // The walk needs the start call first; each Next call then sets more, which decides whether
    // another is fetched.
    if (model.GetCMYKSlotColorStartPos())
        for (const hueswap::CSlotColor* slotColor = model.GetCMYKSlotColorNext(more); slotColor;
             slotColor = more ? model.GetCMYKSlotColorNext(more) : nullptr)
            model.IsDuplicateCMYKSource(slotColor);
    if (model.GetCMYKSpotInkStartPos())
        model.IsDuplicateCMYKSource(model.GetCMYKSpotInkNext(more));

    // The first written text, not the input, is the reference, because the input may be laid out
    // differently from what Format writes. Failing to read it back counts as a failure too.
    const std::string first = hueswap::CReplaceFile::Format(model);
    hueswap::CReplaceData again;
    if (!hueswap::CReplaceFile().Read(first, again, error) || hueswap::CReplaceFile::Format(again) != first)
        std::abort();
    return 0;
}
