/*
 * Flattens the wizard's state into a short list of integers and stores it byte by byte in the
 * profile entry's resume area. The slot order depends on the RIP generation, so a reader must know
 * that first.
 */
#include "wizard/ResumeRecord.h"

#include "tintcore/Entries.h"

#include <algorithm>
#include <cstring>

std::vector<std::int32_t> ResumeRecordValues(const ResumeRecordInput& input)
{
    std::vector<std::int32_t> values{input.activePage};
    if (input.isV3) {
        values.push_back(input.icmComplete ? 1 : 0);
        if (input.appMode10)
            values.push_back(input.headNumber);
    } else {
        values.insert(values.end(),
                      {input.overprint, input.direction, input.pass, input.highSpeed, input.halftone});
    }
    return values;
}

void WriteResumeRecord(tintcore::CInfoEntry& entry, const ResumeRecordInput& input)
{
    unsigned char* area = entry.GetResumeArea();
    // Clears leftovers of a longer earlier record.
    std::memset(area, 0, tintcore::CInfoEntry::RESUME_SIZE);
    const auto values = ResumeRecordValues(input);
    const size_t count = std::min<size_t>(values.size(), tintcore::CInfoEntry::RESUME_SIZE / 4);
    for (size_t i = 0; i < count; ++i) {
        // Going through unsigned makes -1 four 0xFF bytes on any host.
        const auto v = static_cast<std::uint32_t>(values[i]);
        for (int b = 0; b < 4; ++b)
            area[i * 4 + b] = static_cast<unsigned char>(v >> (8 * b));
    }
}
