/*
 * Turns installation code, hi-fi flags, ink-set kinds and counts into chart numbers, file names,
 * message ids and option values. The functions keep no state between calls; the caller passes in
 * what it knows, even the test whether a page file exists. Chart choices test their conditions in
 * a fixed order, so the first one that holds wins. The gray-balance functions share one feedback
 * count, which stops at 2, and that 2 stands for "two or more".
 */
#include "printing/charts/ChartPageRules.h"

#include "calibration/CalibrationResultMessages.h"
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

// Everything before the last '.'.
QString WithoutExtension(const QString& path)
{
    // Only the last extension goes: "a.b.tif" gives "a.b", and a path without a dot comes back
    // whole.
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot < 0 ? path : path.left(dot);
}

// The charts of the sibling tool, hi-fi A, hi-fi B and the others, in that order of precedence.
ChartPair CalibrationCharts(int installCode, bool hiFiA, bool hiFiB, const std::array<ChartPair, 4>& charts)
{
    // The sibling tool is tested first, so its installation ignores both hi-fi flags.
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
    // The order of the pairs is the order in which CalibrationCharts indexes them; swapping two
    // pairs would give an installation the charts of another.
    return CalibrationCharts(installCode, hiFiA, hiFiB, {{{40, 10}, {15, 17}, {20, 22}, {11, 10}}});
}

ChartPair CalibrationGrayBalanceCharts(int installCode, bool hiFiA, bool hiFiB)
{
    return CalibrationCharts(installCode, hiFiA, hiFiB, {{{41, 10}, {18, 17}, {23, 22}, {12, 10}}});
}

int InkLimitChart(bool metallic, bool wholeLimitOwner, bool hiFiA, bool hiFiB)
{
    // A metallic profile is settled here without looking at hiFiA; hiFiB counts only together with
    // wholeLimitOwner. CInkLimitCharts::ChartNumber holds the same choice, so a change has to be
    // made in both.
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

QString ChartNoteText(int chart, bool hasDefinition, const QString& field2, const QString& field3)
{
    // Tested before hasDefinition, because the own-image row has text although no definition
    // belongs to it.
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
    // Kinds 21 and 22 give 20 and every other kind gives 15. The kind is not checked for being
    // hi-fi here, so the caller decides that with IsHiFiInkSetKind first.
    return inkSetKind == 21 || inkSetKind == 22 ? 20 : 15;
}

QString ChartPageFile(const QString& layoutPath, int page, bool bitmap)
{
    // The number is padded to three digits but not cut: page 7 gives "_007", page 1000 gives
    // "_1000".
    return WithoutExtension(layoutPath) + QString::asprintf("_%03d", page) +
           (bitmap ? QStringLiteral(".bmp") : QStringLiteral(".tif"));
}

QStringList ExistingChartPages(const QString& layoutPath, int pageCount, bool bitmap,
                               const std::function<bool(const QString&)>& exists)
{
    QStringList files;
    // Pages count from 1. A missing page is skipped without ending the search, so the list can
    // have gaps and an index in it is not a page number.
    for (int page = 1; page <= pageCount; ++page) {
        const QString file = ChartPageFile(layoutPath, page, bitmap);
        if (exists(file))
            files << file;
    }
    return files;
}

QString InkLimitImageFile(const QString& imageFolder, const QString& layoutPath)
{
    // The parts are joined as they are, so imageFolder has to end with its separator.
    return imageFolder + WithoutExtension(layoutPath) + QStringLiteral(".tif");
}

int RefitInput(int k)
{
    // The division is done in double and the 0.5 rounds to nearest: k = 1 gives 12.75, so 13; k =
    // 10 gives 127.5, so 128; k = 20 gives 255.
    return int(double(k) / (kRefitPoints - 1) * 255.0 + 0.5);
}

unsigned ResultMessageId(std::uint32_t code, bool linearizationPage)
{
    // The namespace has to be written out; without it the function would call itself.
    return calibration::ResultMessageId(code, linearizationPage);
}

GrayDefaults GrayDefaultsOf(int feedbackCount)
{
    return feedbackCount <= 0 ? GrayDefaults{0, 1} : GrayDefaults{0, 0};
}

long GrayOptionWord(int feedbackCount)
{
    const GrayDefaults defaults = GrayDefaultsOf(feedbackCount);
    // The gray choice sits above the low byte: a count of 0 gives 0 × 256 + 1 = 1, a count of 1
    // gives 0.
    return long(defaults.gray) * 256 + defaults.solid;
}

int NextFeedbackCount(int feedbackCount)
{
    return std::min(feedbackCount + 1, 2);
}

int InitialFeedbackCount(long stored)
{
    // The limit is applied while the value is still a long, so a large stored number cannot be cut
    // to a wrong int first.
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
    // Container 0 is left out, and head h owns container h + 1: four containers with current head
    // 1 give 1 and 3.
    for (int i = 1; i < containerCount; ++i)
        if (i != currentHead + 1)
            containers.push_back(i);
    return containers;
}

ChartPair HeadPatchRange(int container)
{
    // Containers count from 1: container 1 gives {1, 241}, container 2 gives {241, 481}.
    const int first = 1 + kPatchesPerHead * (container - 1);
    return {first, first + kPatchesPerHead};
}

} // namespace chartpages
