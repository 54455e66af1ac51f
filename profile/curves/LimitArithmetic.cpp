/*
 * Converts ink limits between percents and curve maxima with stateless functions. The integer
 * roundings double the numerator and add the divisor before dividing by twice the divisor, while
 * the tertiary label and the ratio work in floating point and truncate after a small bias.
 */
#include "profile/curves/LimitArithmetic.h"

#include <algorithm>

// The roundings run on integers where their operands are whole numbers, so that a value of
// exactly .5 rounds up whatever the floating-point representation of 0.01 or 655.35.

long CLimitArithmetic::MaxOfPercent(long percent)
{
    if (percent <= 0)
        return 0;
    // 50 % gives 6553600 / 200 = 32768, the exact half 32767.5 rounded up; the 64-bit product
    // cannot overflow where long has 32 bits.
    const long long value = (2LL * percent * kFullScale + 100) / 200;
    return long(std::min<long long>(value, kFullScale));
}

int CLimitArithmetic::PercentOfMax(long maximum)
{
    if (maximum <= 0)
        return 0;
    return int((200LL * maximum + kFullScale) / (2LL * kFullScale));
}

std::vector<long> CLimitArithmetic::PagePoints(long maximum, int count)
{
    std::vector<long> points;
    if (count <= 0)
        return points;
    points.reserve(size_t(count));
    points.push_back(0);
    const long long top = std::max<long long>(maximum, 0);
    const long long span = count - 1;
    // A count of 1 skips the loop and with it the division by a span of 0.
    for (long long i = 1; i <= span; ++i) {
        const long long value = (2 * i * top + span) / (2 * span);
        points.push_back(long(std::clamp<long long>(value, 1, kFullScale)));
    }
    return points;
}

int CLimitArithmetic::AbsoluteTertiaryPercent(long wholeMaximum, long tertiaryMaximum)
{
    const double whole = double(wholeMaximum) / double(kFullScale);
    const double tertiary = double(tertiaryMaximum) / double(kFullScale);
    return int((whole * tertiary + 0.005) * 100.0);
}

int CLimitArithmetic::AbsoluteOfRelative(int relative, int whole)
{
    if (relative <= 0 || whole <= 0)
        return 0;
    return int((2LL * relative * whole + 100) / 200);
}

int CLimitArithmetic::RelativeOfAbsolute(int tertiary, int whole)
{
    if (tertiary <= 0 || whole <= 0)
        return 0;
    // Not capped at 100: a tertiary value above the whole gives more.
    return int((200LL * tertiary + whole) / (2LL * whole));
}

double CLimitArithmetic::Ratio(int tertiary, int whole)
{
    return whole == 0 ? 0.0 : double(tertiary) / double(whole);
}

int CLimitArithmetic::TertiaryForWhole(int whole, double ratio)
{
    // The bias keeps a product just below a whole number from losing one: 20 of 60 stays 20.
    return int(double(whole) * (ratio + 0.005));
}

int CLimitArithmetic::AmountPercent(int amount)
{
    return amount <= 0 ? 0 : (2 * amount + 3) / 6;
}

int CLimitArithmetic::TertiaryOfAmount(int percent, int whole)
{
    if (percent <= 0 || whole <= 0)
        return 0;
    // Truncates, unlike AbsoluteOfRelative: 67 % of 80 is 53.6 and gives 53.
    return int(1LL * percent * whole / 100);
}
