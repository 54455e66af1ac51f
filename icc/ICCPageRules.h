#pragma once
// What the ICC make and edit pages decide without a window: the chart a make page measures,
// the command lines that hand a make or a remake to the profile-creation program, and which
// page files of a chart are printed.

#include <QString>

namespace iccpages {

// The chart of a make page, fixed when it is built. The sibling tool's installation (code 10)
// has its own profile chart, 38, for the CMYK profiles; an RGB (kind 6) or monitor (kind 7)
// creation keeps its own chart there too, since chart 38 would make a CMYK profile of it.
// Otherwise: kind 5 chart 9, kind 6 chart 8, kind 7 chart 13, a hi-fi ink set of group A 16,
// of group B 21, any other 6.
int MakePageChartNumber(int installCode, int wizardKind, bool hiFiA, bool hiFiB);

// The colour-space code handed with /t: the one read from the chart's file for a hi-fi ink set
// (group A or B), else 5 (CMYK).
int CommandColorSpace(bool hiFi, int fileColorSpace);

// A make: the chart's layout file is measured by the measuring program and the profile made
// at the created-profile path.
struct CMakeCommand
{
    int chartNumber = 6;
    QString measureProgram; // /e
    QString deviceFile;     // /s
    QString measureResult;  // /m
    QString layoutFile;     // /r
    QString createdProfile; // /g
    int colorSpace = 5;     // /t, not given for the RGB chart 8 and the monitor chart 13
};
// "/cm 3 …" for chart 8, "/cm 4 …" for chart 13, else "/cm 1 … /am 0 /t %d"; every path in
// double quotes.
QString MakeCommandLine(const CMakeCommand& command);

// A remake from the data a profile made by the program carries inside itself.
struct CRemakeCommand
{
    QString measureData;    // /m
    QString deviceData;     // /r
    QString parameters;     // /p
    QString createdProfile; // /g
    int colorSpace = 5;     // /t
};
// "/cm 2 /m "…" /r "…" /p "…" /g "…" /t %d".
QString RemakeCommandLine(const CRemakeCommand& command);

// How the chart of a make page is printed.
struct CChartPrintChoice
{
    int chartNumber = 0;     // the chart whose definition and pages are printed
    bool bitmap = false;     // its page files are ".bmp" sheets, else ".tif" pages
    bool readLayout = false; // the chart layout is read first (hi-fi sheets)
    bool allPagesRequired = false;
    bool pageChooser = false; // several pages are printed one by one as the operator picks them
};
// A model with a ChartAnyType above 0 prints chart 7's .tif pages, one chosen at a time. A
// hi-fi ink set prints all of its chart's .bmp sheets, its chart 6 or 9 being the hi-fi chart
// (21 for kinds 21 and 22, else 16). Any other prints the .tif pages of the page's chart that
// exist.
CChartPrintChoice ChooseChartPrint(int chartAnyType, int inkSetKind, bool hiFiInkSet, int chartNumber);

} // namespace iccpages
