#pragma once
// The dot counts the engine returns when a rendering closes, and the ink they consume: the
// volume of one dot per ink and size from the program's database, times the counts.
//
// A profile of one dot size has its dots counted by the engine as size 2 (the large dot); its one
// volume is that of size 0. Its consumption is therefore the size-2 count times the size-0
// volume, and its record carries that count with the size -1.

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

class CPrintCondition;
class CProfileCondition;

namespace tintcore {
class CProfileAccess;
}

// One ink and dot size of a print's counts.
struct DotCountData
{
    int nInkId = 0;
    int nDotSize = -1; // -1 one dot size; 0, 1, 2 the three sizes of variable dots
    int nCountLow = 0;
    int nCountHigh = 0;

    static DotCountData Make(int inkId, int dotSize, std::int64_t count);
    std::int64_t GetCount() const;
};

class CInkConsumption
{
public:
    // The volume queries, for message 4300 and the suffix it is shown with.
    enum Query
    {
        QUERY_NONE = -1,
        QUERY_WAVEFORM = 0,
        QUERY_SD = 1,
        QUERY_PLAIN = 2,
    };
    static constexpr unsigned kErrorVolume = 4300;
    static constexpr std::int64_t kDivisor = 10000000;

    struct tagInkDots
    {
        int nInkId = 0;
        std::int64_t aCount[3] = {0, 0, 0}; // by dot size
    };

    // The per-ink entries of a close result of size bytes; an ink count outside 0 to the room of
    // the result reads as none.
    static std::vector<tagInkDots> ParseCloseResult(const unsigned char* result, std::size_t size);

    // count x volume / kDivisor, truncated, for 64-bit counts and 32-bit volumes (a product
    // beyond 64 bits saturates).
    static std::int64_t Share(std::int64_t count, std::uint32_t volume);

    struct tagResult
    {
        std::vector<DotCountData> dots;             // per ink: size 2, 1, 0, or -1
        std::map<int, std::uint32_t> consumption;   // ink id -> microlitres
        Query failedQuery = QUERY_NONE;             // the query that failed (nothing computed)
    };
    // Looks up the volumes of the profile's inks (dot type 1 or 2; any other gives nothing) and
    // computes the records and the consumption of each ink. A failed lookup ends it with
    // failedQuery set and the result empty.
    static tagResult Compute(const std::vector<tagInkDots>& inks, const tintcore::CProfileAccess& access,
                             const CProfileCondition& profile, const CPrintCondition& print);
};
