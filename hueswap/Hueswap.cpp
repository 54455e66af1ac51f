/*
 * Defines the library's load probe, its zero-valued variable and its stateless class.
 */
#include "Hueswap.h"

namespace hueswap {

int nHueswap = 0;

CHueswap::CHueswap() = default;

CHueswap& CHueswap::operator=(const CHueswap&)
{
    return *this;
}

int fnHueswap()
{
    return 42;
}

} // namespace hueswap
