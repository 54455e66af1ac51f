#pragma once
// Whether the ICC profile of an entry (type 10 or 18) was made by the outside profiler
// i1Profiler: its first 'meta' tag names "CreatorApp" = "i1Profiler" (a dictionary in either
// UTF-16 byte order). The profile writers set the header's i1Profiler byte from it; the ICM
// controller, the print settings and the ICC pages ask it too.

namespace tintcore {
class CProfileDataEntry;
}

// False for a null or incomplete entry, without parsing. An ICC profile that cannot be parsed
// throws CTWRException (type file): callers that must not fail on it catch it.
bool IsI1ProfilerProfile(const tintcore::CProfileDataEntry* entry);
