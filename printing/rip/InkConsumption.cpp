/*
 * Turns the engine's close result into dot records and ink consumption per ink. ParseCloseResult
 * reads the counts; Compute chooses one kind of volume query for the whole call, looks up each
 * ink's volumes and adds up Share over the dot sizes. Nothing is kept between calls, and a failed
 * lookup drops the inks already computed.
 */
#include "printing/rip/InkConsumption.h"

#include "foundation/params/SelectionDotSize_SDParamCtrl.h"
#include "ktxrip/RipJobSettings.h"
#include "ledgerwell/catalogue/ACInfoInkVolumeTWR.h"
#include "printing/condition/PrintCondition.h"
#include "profile/condition/ProfileCondition.h"
#include "tintcore/ProfileAccess.h"

#include <algorithm>
#include <limits>

using namespace ktxrip;

// Splits the count by its bits, not its value, so that GetCount restores it exactly: 4294967298
// becomes low 2 and high 1.
DotCountData DotCountData::Make(int inkId, int dotSize, std::int64_t count)
{
    const auto bits = std::uint64_t(count);
    return {inkId, dotSize, int(std::uint32_t(bits & 0xFFFFFFFFu)), int(std::uint32_t(bits >> 32))};
}

std::int64_t DotCountData::GetCount() const
{
    // The low half goes through an unsigned 32-bit type first; a negative int would otherwise
    // extend its sign over the high half.
    return std::int64_t((std::uint64_t(std::uint32_t(nCountHigh)) << 32) | std::uint32_t(nCountLow));
}

std::vector<CInkConsumption::tagInkDots> CInkConsumption::ParseCloseResult(const unsigned char* result,
                                                                             std::size_t size)
{
    std::vector<tagInkDots> inks;
    // This test must precede the subtraction below, which is unsigned and would wrap for a short
    // result.
    if (!result || size < rcr::kInkEntries)
        return inks;
    const std::int32_t count = GetInt(result, rcr::kInkCount);
    const std::size_t room = std::min<std::size_t>((size - rcr::kInkEntries) / rcr::kInkEntrySize,
                                                   std::size_t(rcr::kInkEntryMax));
    // A bad count rejects the whole list; it is not cut down to the entries that would fit.
    if (count < 0 || std::size_t(count) > room)
        return inks;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::size_t at = rcr::kInkEntries + std::size_t(i) * rcr::kInkEntrySize;
        tagInkDots ink;
        ink.nInkId = GetInt(result, at);
        // The three counts start 8 bytes into the entry and take 8 bytes each, so size 2 is at
        // offset 24.
        for (std::size_t s = 0; s < 3; ++s)
            ink.aCount[s] = GetInt64(result, at + 8 + 8 * s);
        inks.push_back(ink);
    }
    return inks;
}

std::int64_t CInkConsumption::Share(std::int64_t count, std::uint32_t volume)
{
    // The product is formed in 128 bits because a 64-bit count times a 32-bit volume can exceed 64
    // bits. 3999999 dots of volume 5 make 19999995, which divided by 10000000 truncates to 1.
    const __int128 product = __int128(count) * volume;
    const __int128 share = product / kDivisor;
    if (share > std::numeric_limits<std::int64_t>::max())
        return std::numeric_limits<std::int64_t>::max();
    if (share < std::numeric_limits<std::int64_t>::min())
        return std::numeric_limits<std::int64_t>::min();
    return std::int64_t(share);
}

namespace {

// The SD sizes of the print mode: the calculation values of the first selection whose sizes are
// the profile's (small, middle, large); the profile's own when none is.
std::vector<std::uint32_t> SDSizes(const std::vector<int>& profileSizes, const CProfileCondition& profile)
{
    std::vector<std::uint32_t> sizes(profileSizes.begin(), profileSizes.end());
    // With fewer than three sizes there is nothing to match against the selections, so the list is
    // returned as it is.
    if (profileSizes.size() < 3)
        return sizes;
    const CSelectionDotSize_SDParamCtrl ini;
    const QString model = profile.GetModelCode();
    const QString mode = profile.GetOutputSettingModeKey();
    const int count = ini.GetSelectionCount(model, mode);
    for (int i = 0; i < count; ++i) {
        // All three sizes must agree before the calculation values replace them; the first match
        // wins.
        if (ini.GetSDLarge(i, model, mode) == profileSizes[2] && ini.GetSDMiddle(i, model, mode) == profileSizes[1] &&
            ini.GetSDSmall(i, model, mode) == profileSizes[0]) {
            sizes[2] = std::uint32_t(ini.GetSDCalcLarge(i, model, mode));
            sizes[1] = std::uint32_t(ini.GetSDCalcMiddle(i, model, mode));
            sizes[0] = std::uint32_t(ini.GetSDCalcSmall(i, model, mode));
            break;
        }
    }
    return sizes;
}

} // namespace

CInkConsumption::tagResult CInkConsumption::Compute(const std::vector<tagInkDots>& inks,
                                                    const tintcore::CProfileAccess& access,
                                                    const CProfileCondition& profile, const CPrintCondition& print)
{
    tagResult result;
    const int dotType = access.GetDotType();
    if (dotType != 1 && dotType != 2)
        return result;
    const tintcore::_tagDeviceProfileInfo& info = access.GetProfileInfo();
    const int wave = access.GetWaveParam();
    int waveForm = 0;
    const bool hasWaveForm = access.GetWaveFormParam(waveForm);
    std::vector<int> sd;
    access.GetDotSize_SD(sd);
    // The list stays empty when a wave form is present or the profile has no SD sizes, so in the
    // loop its emptiness alone selects the plain query.
    const std::vector<std::uint32_t> sdSizes = hasWaveForm || sd.empty() ? std::vector<std::uint32_t>()
                                                                          : SDSizes(sd, profile);

    ledgerwell::CACInfoInkVolumeTWR volumes;
    for (const tagInkDots& ink : inks) {
        std::uint32_t volume[3] = {0, 0, 0};
        ledgerwell::CError error;
        Query query = QUERY_NONE;
        bool found = false;
        if (hasWaveForm) {
            query = QUERY_WAVEFORM;
            found = volumes.GetInkVolumeWF(&info, wave, waveForm, volume, ink.nInkId, &error);
        } else if (sdSizes.empty()) {
            query = QUERY_PLAIN;
            found = volumes.GetInkVolume(&info, wave, volume, ink.nInkId, &error);
        } else {
            query = QUERY_SD;
            // Passes at most three sizes, however many the list holds.
            found = volumes.GetInkVolumeSD(&info, sdSizes.data(), std::int32_t(std::min<std::size_t>(sdSizes.size(), 3)),
                                           volume, ink.nInkId, &error);
        }
        if (!found) {
            // Resetting the whole result removes the records of earlier inks, so the caller never
            // sees a partial sum.
            result = {};
            result.failedQuery = query;
            return result;
        }
        if (print.m_nHighDensity == 1) {
            // The count is clamped because it forms the end pointer of the search in the
            // special-ink array.
            const int specials = std::clamp(print.m_nSpecialInkCount, 0, CPrintCondition::kMaxSpecialInks);
            if (std::find(print.m_aSpecialInks, print.m_aSpecialInks + specials, ink.nInkId) !=
                print.m_aSpecialInks + specials)
                for (std::uint32_t& v : volume)
                    v *= 2;
        }
        std::int64_t total = 0;
        if (dotType == 1) {
            // Count index 2 with volume index 0 is intended: 20000000 dots of volume 5 give 10.
            total = Share(ink.aCount[2], volume[0]);
            result.dots.push_back(DotCountData::Make(ink.nInkId, -1, ink.aCount[2]));
        } else {
            total = Share(ink.aCount[2], volume[2]) + Share(ink.aCount[0], volume[0]) + Share(ink.aCount[1], volume[1]);
            for (int size : {2, 1, 0})
                result.dots.push_back(DotCountData::Make(ink.nInkId, size, ink.aCount[size]));
        }
        // A negative total becomes 0 and a large one stops at 4294967295. If an ink id occurs
        // twice, the later total replaces the earlier one, while the records of both stay.
        result.consumption[ink.nInkId] = std::uint32_t(std::clamp<std::int64_t>(total, 0, 0xFFFFFFFFll));
    }
    return result;
}
