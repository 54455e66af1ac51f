/*
 * Turns the result code of a computation into a message id by scanning constant tables of code
 * ranges. ResultMessageId tries the general table first and turns to the measurement-file table
 * only for a linearization page. CalibrationStepMessage uses no table and decides from the success
 * and warning codes alone. No state is kept between calls, and 0 means that there is no message.
 */
#include "calibration/CalibrationResultMessages.h"

#include "calibration/CalibrationTypes.h"

#include <cstddef>

namespace calibration {

namespace {

constexpr unsigned IDS_CURVES_ADJUSTED = 6282;
constexpr unsigned IDS_TARGET_TOO_FAR = 7113;

// A result code or an inclusive range of them and its message.
struct ResultRow
{
    std::uint32_t first;
    std::uint32_t last;
    unsigned message;
};

// Rows are grouped by message, not sorted by code, so a lookup has to scan them. The ranges don't
// overlap, and a new row must keep it so. 0x30C0400 to 0x30C0700 share 6204, for example, while
// 0x30C0200 and 0x30C0300 have rows of their own.
constexpr ResultRow kResultRows[] = {
    {0x1030100, 0x1030100, 6201}, {0x1040100, 0x1040100, 6201}, {0x1070100, 0x1070100, 6201},
    {0x1080100, 0x1080100, 6201}, {0x1110100, 0x1110100, 6201}, {0x2040100, 0x2040100, 6201},
    {0x30B0100, 0x30B0100, 6201}, {0x30D0100, 0x30D0100, 6201}, {0x30F0100, 0x30F0100, 6201},
    {0x4010100, 0x4010100, 6201}, {0x4030100, 0x4030100, 6201}, {0x4050100, 0x4050100, 6201},
    {0x1090100, 0x1090100, 6202}, {0x1090200, 0x1090200, 6203}, {0x10C0100, 0x10C0200, 6204},
    {0x2010200, 0x2010200, 6204}, {0x3010100, 0x3010200, 6204}, {0x3050200, 0x3050200, 6204},
    {0x3050400, 0x3050400, 6204}, {0x3060200, 0x3060200, 6204}, {0x3060400, 0x3060400, 6204},
    {0x3080100, 0x3080400, 6204}, {0x30A0100, 0x30A0100, 6204}, {0x30C0100, 0x30C0100, 6204},
    {0x30C0400, 0x30C0700, 6204}, {0x30E0100, 0x30E0100, 6204}, {0x30E0400, 0x30E0500, 6204},
    {0x30E0700, 0x30E0700, 6204}, {0x5010200, 0x5010300, 6204}, {0x10E0100, 0x10E0100, 6205},
    {0x10F0100, 0x10F0100, 6206}, {0x1100100, 0x1100100, 6207}, {0x1100200, 0x1100300, 6208},
    {0x2010300, 0x2010300, 6209}, {0x2010400, 0x2010400, 6210}, {0x2010500, 0x2010500, 6211},
    {0x2020100, 0x2020500, 6211}, {0x2030100, 0x2030100, 6211}, {0x2060300, 0x2060300, 6211},
    {0x2010600, 0x2010600, 6212}, {0x2060100, 0x2060100, 6214}, {0x2060200, 0x2060200, 6215},
    {0x2010100, 0x2010100, 6217}, {0x2080100, 0x2080100, 6217}, {0x3020100, 0x3020100, 6240},
    {0x3020200, 0x3020200, 6241}, {0x3030100, 0x3030100, 6242}, {0x3030200, 0x3030200, 6243},
    {0x3040100, 0x3040100, 6244}, {0x3050100, 0x3050100, 6245}, {0x3050300, 0x3050300, 6246},
    {0x3060100, 0x3060100, 6247}, {0x3060300, 0x3060300, 6248}, {0x3090100, 0x3090100, 6249},
    {0x30C0200, 0x30C0200, 6250}, {0x30E0200, 0x30E0200, 6250}, {0x4090100, 0x4090100, 6250},
    {0x30E0300, 0x30E0300, 6251}, {0x30E0600, 0x30E0600, 6252}, {0x4080100, 0x4080100, 6260},
    {0x40B0100, 0x40B0100, 6262}, {0x40B0200, 0x40B0200, 6263}, {0x4120100, 0x4120100, 6264},
    {0x4150100, 0x4150200, 6265}, {0x30C0300, 0x30C0300, 6266}, {0x40E0100, 0x40E0100, 6266},
    {0x5010100, 0x5010100, 6280}, {0x5010400, 0x5010400, 6281},
};

// The measurement-file codes whose messages only the linearization pages show.
constexpr ResultRow kLinearizationRows[] = {
    {0x3011010, 0x3011010, 6270},
    {0x3011011, 0x3011011, 6271},
    {0x3011020, 0x3011020, 6272},
    {0x3011021, 0x3011021, 6273},
};

// The first row that encloses the code wins. N is deduced from the array, so tables of different
// lengths share this one scan.
template <std::size_t N> unsigned FindResult(const ResultRow (&rows)[N], std::uint32_t code)
{
    for (const ResultRow& row : rows)
        if (code >= row.first && code <= row.last)
            return row.message;
    return 0;
}

} // namespace

unsigned ResultMessageId(std::uint32_t code, bool linearizationPage)
{
    if (const unsigned message = FindResult(kResultRows, code))
        return message;
    // Off the linearization pages a code such as 0x3011010 gives 0, although it has a row.
    return linearizationPage ? FindResult(kLinearizationRows, code) : 0;
}

unsigned CalibrationStepMessage(std::uint32_t code)
{
    // This test must come first: the far-target code is itself a warning (0x80010100 is above
    // 0x80000001) and would otherwise get the success message below.
    if (code == WARN_TARGET_FAR)
        return IDS_TARGET_TOO_FAR;
    // Errors such as 0x5010400 lie below the first warning code and end up at 0.
    return code == RESULT_OK || IsWarning(code) ? IDS_CURVES_ADJUSTED : 0;
}

} // namespace calibration
