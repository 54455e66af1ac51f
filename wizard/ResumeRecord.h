#pragma once
// The record that an interrupted creation leaves in the resume area of the profile's
// information entry, so that the resumed creation opens at the same step with the same
// settings: consecutive 32-bit little-endian integers from the start of the area, the rest
// of the area zero.
//   every profile: the index of the active page;
//   RIP V3:  1 when the ICM entry is complete, else 0 (also 0 without an ICM entry, so that
//            the next slot never moves); in application mode 10 then the head number;
//   RIP V2:  overprint, print direction, pass count, high-speed setting, halftone id.

#include <cstdint>
#include <vector>

namespace tintcore {
class CInfoEntry;
}

struct ResumeRecordInput
{
    int activePage = 0;
    bool isV3 = false;
    bool icmComplete = false; // false as well when the profile has no ICM entry
    bool appMode10 = false;
    int headNumber = -1;
    int overprint = -1;
    int direction = -1;
    int pass = -1;
    int highSpeed = -1;
    int halftone = -1;
};

std::vector<std::int32_t> ResumeRecordValues(const ResumeRecordInput& input);

// Writes the record into the entry's resume area (the entry's model; the caller packs it).
void WriteResumeRecord(tintcore::CInfoEntry& entry, const ResumeRecordInput& input);
