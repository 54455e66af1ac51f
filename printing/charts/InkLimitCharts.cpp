/*
 * Holds the fixed tables of the ink-limit step: the flags give a chart number, and that number has
 * either a list of choices or a single metallic picture, not both.
 */
#include "printing/charts/InkLimitCharts.h"

int CInkLimitCharts::ChartNumber(bool metallic, bool wholeLimitOwner, bool hiFiA, bool hiFiB)
{
    // For a metallic profile hiFiA is not looked at, and hiFiB counts only with wholeLimitOwner.
    if (metallic)
        return wholeLimitOwner ? (hiFiB ? 27 : 24) : 25;
    if (hiFiA)
        return 14;
    if (hiFiB)
        return 19;
    return 1;
}

std::vector<tagChartItem> CInkLimitCharts::Items(int chart)
{
    switch (chart) {
    case 1:
        return {{1, 238}, {2, 388}, {26, 389}, {kOwnImageFile, 390}};
    case 14:
        return {{14, 357}};
    case 19:
        return {{19, 370}};
    default:
        return {};
    }
}

unsigned CInkLimitCharts::MetallicPicture(int chart)
{
    switch (chart) {
    case 24:
        return 386;
    case 25:
        return 387;
    case 27:
        return 391;
    default:
        return 0;
    }
}
