#pragma once
// The charts of the ink-limit chart step: which chart a profile's step prints, the pictures the
// operator chooses from, and the single picture a metallic-colour profile shows instead.

#include <vector>

// One chart the operator can choose: its chart number and its picture. Chart number -1 stands
// for an image file of the operator's own choice.
struct tagChartItem
{
    int nChart;
    unsigned nBitmapId;
};

class CInkLimitCharts
{
public:
    static constexpr int kOwnImageFile = -1;

    // The chart of the step: by metallic-colour profile (whole-limit owners apart), then by
    // hi-fi ink set A or B.
    static int ChartNumber(bool metallic, bool wholeLimitOwner, bool hiFiA, bool hiFiB);
    // The choices shown for a chart number; none for a chart without a list.
    static std::vector<tagChartItem> Items(int chart);
    // The picture of a metallic-colour chart; 0 for other charts.
    static unsigned MetallicPicture(int chart);
};
