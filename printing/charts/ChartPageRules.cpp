#include "printing/charts/ChartPageRules.h"

#include "platform/Format.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace chartpages {

namespace {

enum : unsigned
{
    IDS_FEEDBACK = 1106,
    IDS_OR_MORE = 1107,
    IDS_OWN_IMAGE = 1118,
};

// A result code or an inclusive range of them and its message.
struct ResultRow
{
    std::uint32_t first;
    std::uint32_t last;
    unsigned message;
};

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

// Everything before the last '.'.
QString WithoutExtension(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot < 0 ? path : path.left(dot);
}

template <std::size_t N> unsigned FindResult(const ResultRow (&rows)[N], std::uint32_t code)
{
    for (const ResultRow& row : rows)
        if (code >= row.first && code <= row.last)
            return row.message;
    return 0;
}

// The charts of the sibling tool, hi-fi A, hi-fi B and the others, in that order of precedence.
ChartPair CalibrationCharts(int installCode, bool hiFiA, bool hiFiB, const std::array<ChartPair, 4>& charts)
{
    if (installCode == kInstallCodeZEP)
        return charts[0];
    if (hiFiA)
        return charts[1];
    return hiFiB ? charts[2] : charts[3];
}

} // namespace

int LinearizationChart(int installCode, bool hiFiA, bool hiFiB)
{
    if (installCode == kInstallCodeZEP)
        return 36;
    if (hiFiA)
        return 15;
    return hiFiB ? 20 : 4;
}

int GrayBalanceChart(int installCode)
{
    return installCode == kInstallCodeZEP ? 37 : kGrayBalanceListSet;
}

int TargetChart(int installCode)
{
    return installCode == kInstallCodeZEP ? 39 : 10;
}

ChartPair CalibrationLinearizationCharts(int installCode, bool hiFiA, bool hiFiB)
{
    return CalibrationCharts(installCode, hiFiA, hiFiB, {{{40, 10}, {15, 17}, {20, 22}, {11, 10}}});
}

ChartPair CalibrationGrayBalanceCharts(int installCode, bool hiFiA, bool hiFiB)
{
    return CalibrationCharts(installCode, hiFiA, hiFiB, {{{41, 10}, {18, 17}, {23, 22}, {12, 10}}});
}

int InkLimitChart(bool metallic, bool wholeLimitOwner, bool hiFiA, bool hiFiB)
{
    if (metallic)
        return wholeLimitOwner ? (hiFiB ? 27 : 24) : 25;
    if (hiFiA)
        return 14;
    return hiFiB ? 19 : 1;
}

std::vector<ChartItem> InkLimitChartItems(int chart)
{
    switch (chart) {
    case 1:
        return {{1, 238}, {2, 388}, {26, 389}, {kOwnImageChart, 390}};
    case 14:
        return {{14, 357}};
    case 19:
        return {{19, 370}};
    default:
        return {};
    }
}

unsigned MetallicChartPicture(int chart)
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

QString ChartNoteText(int chart, bool hasDefinition, const QString& field2, const QString& field3)
{
    if (chart <= 0)
        return platform::LoadString(IDS_OWN_IMAGE);
    return hasDefinition ? field2 + u'\n' + field3 : QString();
}

bool IsHiFiInkSetKind(int inkSetKind)
{
    return inkSetKind == 3 || (inkSetKind >= 19 && inkSetKind <= 22);
}

int HiFiChart(int chart, int inkSetKind)
{
    if (chart != 4)
        return chart;
    return inkSetKind == 21 || inkSetKind == 22 ? 20 : 15;
}

QString ChartPageFile(const QString& layoutPath, int page, bool bitmap)
{
    return WithoutExtension(layoutPath) + QString::asprintf("_%03d", page) +
           (bitmap ? QStringLiteral(".bmp") : QStringLiteral(".tif"));
}

QStringList ExistingChartPages(const QString& layoutPath, int pageCount, bool bitmap,
                               const std::function<bool(const QString&)>& exists)
{
    QStringList files;
    for (int page = 1; page <= pageCount; ++page) {
        const QString file = ChartPageFile(layoutPath, page, bitmap);
        if (exists(file))
            files << file;
    }
    return files;
}

QString InkLimitImageFile(const QString& imageFolder, const QString& layoutPath)
{
    return imageFolder + WithoutExtension(layoutPath) + QStringLiteral(".tif");
}

int RefitInput(int k)
{
    return int(double(k) / (kRefitPoints - 1) * 255.0 + 0.5);
}

unsigned ResultMessageId(std::uint32_t code, bool linearizationPage)
{
    if (const unsigned message = FindResult(kResultRows, code))
        return message;
    return linearizationPage ? FindResult(kLinearizationRows, code) : 0;
}

GrayDefaults GrayDefaultsOf(int feedbackCount)
{
    return feedbackCount <= 0 ? GrayDefaults{0, 1} : GrayDefaults{0, 0};
}

long GrayOptionWord(int feedbackCount)
{
    const GrayDefaults defaults = GrayDefaultsOf(feedbackCount);
    return long(defaults.gray) * 256 + defaults.solid;
}

int NextFeedbackCount(int feedbackCount)
{
    return std::min(feedbackCount + 1, 2);
}

int InitialFeedbackCount(long stored)
{
    return int(std::min(stored, 2L));
}

int InitialGrayChartIndex(int feedbackCount, bool entryComplete)
{
    if (feedbackCount != 0)
        return 2;
    return entryComplete ? 1 : 0;
}

QString FeedbackLabel(int feedbackCount)
{
    QString text = platform::Format(platform::LoadString(IDS_FEEDBACK), {feedbackCount});
    if (feedbackCount > 1)
        text += platform::LoadString(IDS_OR_MORE);
    return text;
}

std::vector<int> HeadContainers(int containerCount, int currentHead)
{
    std::vector<int> containers;
    for (int i = 1; i < containerCount; ++i)
        if (i != currentHead + 1)
            containers.push_back(i);
    return containers;
}

ChartPair HeadPatchRange(int container)
{
    const int first = 1 + kPatchesPerHead * (container - 1);
    return {first, first + kPatchesPerHead};
}

} // namespace chartpages
