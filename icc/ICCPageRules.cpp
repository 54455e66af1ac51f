/*
 * Turns plain numbers and paths into chart numbers, command lines and print choices, without
 * keeping any state. The chart number links the parts: MakePageChartNumber picks it,
 * MakeCommandLine derives the /cm mode from it, and ChooseChartPrint may replace it for printing.
 */
#include "icc/ICCPageRules.h"

namespace iccpages {

namespace {

constexpr int kInstallCodeZep = 10;
constexpr int kKindCmyk = 5;
constexpr int kKindRgb = 6;
constexpr int kKindMonitor = 7;
constexpr int kChartRgb = 8;
constexpr int kChartMonitor = 13;
constexpr int kChartHiFiA = 16;
constexpr int kChartHiFiB = 21;
constexpr int kChartAnyType = 7;

QString Quoted(const QString& path)
{
    // Keeps a path with spaces together as one argument; an empty path still leaves a pair of
    // quotes.
    return QLatin1Char('"') + path + QLatin1Char('"');
}

} // namespace

int MakePageChartNumber(int installCode, int wizardKind, bool hiFiA, bool hiFiB)
{
    if (wizardKind == kKindRgb)
        return kChartRgb;
    if (wizardKind == kKindMonitor)
        return kChartMonitor;
    if (installCode == kInstallCodeZep)
        return 38;
    // Tested before the hi-fi flags, so kind 5 gives 9 even with hiFiA set.
    if (wizardKind == kKindCmyk)
        return 9;
    // Group A wins when both flags are set.
    if (hiFiA)
        return kChartHiFiA;
    if (hiFiB)
        return kChartHiFiB;
    return 6;
}

int CommandColorSpace(bool hiFi, int fileColorSpace)
{
    return hiFi ? fileColorSpace : 5;
}

QString MakeCommandLine(const CMakeCommand& c)
{
    const QString mode = c.chartNumber == kChartRgb       ? QStringLiteral("3")
                         : c.chartNumber == kChartMonitor ? QStringLiteral("4")
                                                          : QStringLiteral("1");
    QString line = QStringLiteral("/cm ") + mode + QStringLiteral(" /e ") + Quoted(c.measureProgram) +
                   QStringLiteral(" /s ") + Quoted(c.deviceFile) + QStringLiteral(" /m ") +
                   Quoted(c.measureResult) + QStringLiteral(" /r ") + Quoted(c.layoutFile) +
                   QStringLiteral(" /g ") + Quoted(c.createdProfile) + QStringLiteral(" /am 0");
    if (mode == QLatin1String("1"))
        line += QStringLiteral(" /t ") + QString::number(c.colorSpace);
    return line;
}

QString RemakeCommandLine(const CRemakeCommand& c)
{
    return QStringLiteral("/cm 2 /m ") + Quoted(c.measureData) + QStringLiteral(" /r ") +
           Quoted(c.deviceData) + QStringLiteral(" /p ") + Quoted(c.parameters) + QStringLiteral(" /g ") +
           Quoted(c.createdProfile) + QStringLiteral(" /t ") + QString::number(c.colorSpace);
}

CChartPrintChoice ChooseChartPrint(int chartAnyType, int inkSetKind, bool hiFiInkSet, int chartNumber)
{
    CChartPrintChoice choice;
    // Comes before the hi-fi test: a positive chartAnyType gives chart 7 even for a hi-fi ink set,
    // with bitmap and readLayout left false.
    if (chartAnyType > 0) {
        choice.chartNumber = kChartAnyType;
        choice.pageChooser = true;
        return choice;
    }
    choice.chartNumber = chartNumber;
    if (hiFiInkSet) {
        // Kind 22 with chart 9 prints chart 21, and kind 20 with chart 6 prints chart 16. Another
        // number, such as 38, is kept but still printed as bitmap sheets.
        if (chartNumber == 6 || chartNumber == 9)
            choice.chartNumber = inkSetKind == 21 || inkSetKind == 22 ? kChartHiFiB : kChartHiFiA;
        choice.bitmap = true;
        choice.readLayout = true;
        choice.allPagesRequired = true;
        return choice;
    }
    return choice;
}

} // namespace iccpages
