#pragma once
// The rules of the chart output pages that need no window: which chart a page prints, the page
// files of a chart, the control points of the spline re-fit, the message of a computation's
// result code, the gray-balance options and feedback count, and the patch ranges of a
// several-heads calibration.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

namespace chartpages {

// ---- Chart numbers ----

// The installation code that makes the sibling tool print (CODE_RIP 10).
constexpr int kInstallCodeZEP = 10;

struct ChartPair
{
    int chart = 0;
    int second = 0;
    bool operator==(const ChartPair&) const = default;
};

// Linearization pages: 36 for the sibling tool, 15 hi-fi A, 20 hi-fi B, else 4.
int LinearizationChart(int installCode, bool hiFiA, bool hiFiB);
// Gray-balance pages: 37 for the sibling tool, else 5.
int GrayBalanceChart(int installCode);
// The set the gray-balance page lists in its chart choice, whatever chart it prints.
constexpr int kGrayBalanceListSet = 5;
// Target and difference-target pages: 39 for the sibling tool, else 10.
int TargetChart(int installCode);
// Calibration curve pages: (40, 10) / (41, 10) for the sibling tool, (15, 17) / (18, 17) hi-fi
// A, (20, 22) / (23, 22) hi-fi B, else (11, 10) / (12, 10).
ChartPair CalibrationLinearizationCharts(int installCode, bool hiFiA, bool hiFiB);
ChartPair CalibrationGrayBalanceCharts(int installCode, bool hiFiA, bool hiFiB);
// Ink-limit page: a metallic profile 27 (multi-ink-limit "all" owner, hi-fi B) or 24 (that
// owner) or 25; then 14 hi-fi A, 19 hi-fi B, else 1.
int InkLimitChart(bool metallic, bool wholeLimitOwner, bool hiFiA, bool hiFiB);

// One row of the ink-limit chart list: the chart number (-1: an image of the operator's own)
// and its picture.
struct ChartItem
{
    int chart = 0;
    unsigned pictureId = 0;
    bool operator==(const ChartItem&) const = default;
};
// The rows the ink-limit page lists for its chart number; none for a chart it shows no list for.
std::vector<ChartItem> InkLimitChartItems(int chart);
// The chart-list row that stands for an image file of the operator's choice.
constexpr int kOwnImageChart = -1;
// The Note text of a chart-list row: the definition's second and third fields on two lines, or
// for a chart number of 0 or below the "own image" text; empty without a definition.
QString ChartNoteText(int chart, bool hasDefinition, const QString& field2, const QString& field3);

// ---- Chart page files ----

// Ink-set kinds of the hi-fi ink sets: their charts are combined sheets of ".bmp" pages.
bool IsHiFiInkSetKind(int inkSetKind);
// The chart a hi-fi ink set prints for the page's chart: 4 becomes 20 for kinds 21 and 22, else
// 15; any other chart stays.
int HiFiChart(int chart, int inkSetKind);
// "<layout path up to its last '.'>_%03d.tif" (or ".bmp").
QString ChartPageFile(const QString& layoutPath, int page, bool bitmap);
// The page files 1 .. pageCount that exist, in page order.
QStringList ExistingChartPages(const QString& layoutPath, int pageCount, bool bitmap,
                               const std::function<bool(const QString&)>& exists);
// The image of an ink-limit chart outside the instrument folders: the image folder, the layout
// name without its extension, ".tif".
QString InkLimitImageFile(const QString& imageFolder, const QString& layoutPath);

// ---- Spline re-fit ----

constexpr int kRefitPoints = 21;
// The input of control point k (0 .. 20): trunc(k / 20 × 255 + 0.5).
int RefitInput(int k);

// ---- Computation results ----

// The message shown before error 6200 for a computation's result code; 0 for a code without
// one. The file-format codes 0x3011010 .. 0x3011021 have their messages on the linearization
// pages only.
unsigned ResultMessageId(std::uint32_t code, bool linearizationPage);

// ---- Gray balance ----

// The combo choices a feedback count starts with (0 .. 2; others as 2).
struct GrayDefaults
{
    int gray = 0;  // 0 "Paper", 1 "Neutral"
    int solid = 0; // 0 "High density", 1 "Smooth tone"
    bool operator==(const GrayDefaults&) const = default;
};
GrayDefaults GrayDefaultsOf(int feedbackCount);
// The second word of the gray-balance option information: gray default × 256 + solid default.
long GrayOptionWord(int feedbackCount);
// The count after one more computation: one more, but at most 2.
int NextFeedbackCount(int feedbackCount);
// The count a page starts with from the entry's option information: at most 2.
int InitialFeedbackCount(long stored);
// The chart index a page starts with: 2 after a computation, 1 for a complete entry, else 0.
int InitialGrayChartIndex(int feedbackCount, bool entryComplete);
// "Feedback %d time(s)", followed by " or more" above 1.
QString FeedbackLabel(int feedbackCount);

// ---- Several heads (sibling tool installation) ----

// The containers a several-heads calibration computes: 1 .. count - 1 except current + 1.
std::vector<int> HeadContainers(int containerCount, int currentHead);
// The measured patches of container i: first = 1 + 240 × (i − 1), last = first + 240.
ChartPair HeadPatchRange(int container);
constexpr int kPatchesPerHead = 240;

} // namespace chartpages
