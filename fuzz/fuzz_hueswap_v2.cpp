// Drives the version 2 replacement-file reader, then writes what it read and reads that again.
#include "hueswap/ReplaceDataV2.h"
#include "hueswap/ReplaceFileV2.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    hueswap::CReplaceDataV2 model;
    hueswap::CError error;
    // The result is ignored on purpose: the queries and the writing below also run on whatever a
    // failed read leaves in the model.
    hueswap::CReplaceFileV2().ReadText(bytes, model, error);
    const int colour[4] = {0, 0, 0, 0};
    int inks[hueswap::HUESWAP_INK_MAX];
    int inks2[hueswap::HUESWAP_INK_MAX];
    float lab[3];
    model.GetColorValueToLabMtce(colour, inks);
    model.GetGradationValueToInk(colour, inks, inks2);
    model.GetColorNameToLab(u"Red", lab);

    const std::string written = hueswap::CReplaceFileV2::Format(model);
    // Copying the model and then emptying the copy exercises both operations before the second
    // read, whose result is not compared with the first.
    hueswap::CReplaceDataV2 again(model);
    again.DeleteContents();
    hueswap::CReplaceFileV2().ReadText(written, again, error);
    return 0;
}
