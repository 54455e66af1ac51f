#pragma once
// Walking the launcher's real sheets as an operator does, offscreen: a script that acts on each
// wizard sheet as it comes up, the choices of a creation's condition sheet made by clicks, and a
// main wizard walked with Next to its save page, where the profile is saved. A chart step on the
// way is printed and measured: its chart through the print settings to the file port or a
// printer, then measured by the installation's measuring program and simulated instrument.

#include "wizard/ui/WizardSheet.h"
#include "support/DeviceTree.h"
#include "support/SimPrinter.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CChartOutPutPage;
class CICCProfileMakePage;
class TempInstallation;

namespace launchertest {

// Where a chart step's chart is printed: the print settings' output target ("File", the file
// port, or a printer as the list names it), and the chart file the simulated instrument reads:
// the file port's spool file, or the file a simulated printer appends what it receives to.
struct ChartOutput
{
    QString target;
    QString chartFile;
    bool IsFilePort() const { return target == QLatin1String("File"); }
};
// What the chart steps need beside the program: the outside programs' stand-ins where the
// settings name them and the engine library in the program folder, as installed.
bool PlaceChartPrograms(TempInstallation& install);
// The file port into the installation's chart file.
ChartOutput FilePort(const TempInstallation& install);
// The chart file the installation's simulated instrument reads.
QString ChartFile(const TempInstallation& install);

// A printer of the demo model TW-640 ("Studio A") on loopback, which hands what it prints to the
// simulated instrument; the print settings find it and the engine library prints to it. Its
// output, the printer list's text and the instrument's chart file. Null when it did not start.
std::unique_ptr<velmora::test::SimPrinter> StartChartPrinter(TempInstallation& install, ChartOutput& output);

// The printer search of the print settings kept off the network and the machine's devices while
// it lives: discovery on loopback, where nothing answers until a test starts a simulated printer
// there and points discovery at it; no device node.
class LoopbackOnly
{
public:
    explicit LoopbackOnly(TempInstallation& install);

private:
    velmora::test::DeviceTree m_devices;
};

// The page count of the chart's definition (its index-th) as the program's chart catalogue gives
// it; none when the catalogue has no such definition.
std::optional<int> ChartPages(int chartNumber, int index = 0);

// Acts on the wizard sheets as they come up: one action per sheet, in order.
class SheetScript : public QObject
{
public:
    using Action = std::function<void(CWizardSheet&)>;
    explicit SheetScript(std::deque<Action> actions);
    bool Done() const { return m_actions.empty() && !m_bBusy; }
    int handled = 0;

private:
    void Tick();
    std::deque<Action> m_actions;
    QPointer<CWizardSheet> m_pLast;
    QTimer m_timer;
    bool m_bBusy = false;
};

// The choices of a creation's condition sheet; an empty text keeps what the page preselects.
struct CreationChoice
{
    QString format;  // "V2" or "V3" on the format page
    QString printer; // the printer list's text (the metallic page: the printer combo's)
    QString inkSet;
    QString medium;
};
// Makes the choices on the pages of the sheet by clicks and goes on with Next to its end; a page
// that keeps Next disabled fails the test and cancels the sheet. atPage runs on each page once
// the choices are made, before Next.
void WalkConditions(CWizardSheet& sheet, const CreationChoice& choice,
                    const std::function<void(CWizardSheet&, CWizardPage*)>& atPage = {});

// Prints the chart of the page to the output and measures it, as the operator does: "Chart
// Print...", the print settings answered (the output chosen, Output clicked; the file port's
// spool file given), the chart's pages awaited in the chart file, then "Measurement...", which runs the installation's measuring program; the
// page's "adjusted" message is expected (or one of results: the message a page ends its
// measurement with). Bounded; a failure names the page and what it said. True once the page is
// complete.
bool PrintAndMeasure(CWizardSheet& sheet, CChartOutPutPage& page, const ChartOutput& output,
                     const std::vector<unsigned>& results = {6282});
// The same on any page with "Chart Print..." and "Measurement...": chart names the page and its
// chart in a failure; the print adds chartPages pages to the chart file.
bool PrintAndMeasure(CWizardSheet& sheet, CWizardPage& page, const QString& chart, int chartPages,
                     const ChartOutput& output, const std::vector<unsigned>& results);
// Makes the ICC profile of an ICC step as the operator does: where the step offers "Chart
// Print...", its chart printed to the output first (page by page, every page once, where the
// printer model has each page chosen), then "ICC Profile Creation...", which has the printed
// chart measured and the profile made by the installation's programs; "An ICC profile has been
// created successfully." is expected. Bounded; a failure names the step and what it said. True
// once the step holds the profile.
bool MakeIccProfile(CWizardSheet& sheet, CICCProfileMakePage& page, const ChartOutput& output);
// The chart page of a step: the page itself, or the chart page among a multi-page's sub-pages;
// null for none.
CChartOutPutPage* ChartOf(CWizardPage* page);

// Types the path into the save page's path field as an operator does: a click into the field,
// what it holds selected and deleted, the path typed. False (a failure) without the field.
bool TypeSavePath(CWizardPage* page, const QString& path);

// Walks a main wizard with Next from its active page on; on the save page types the path
// (without extension) and clicks Finish, as on a last page that offers Finish alone. A chart
// step (also one inside a multi-page) that keeps Next disabled is printed to the output and
// measured first (PrintAndMeasure: a target step ends with "measured"; a calibration step with
// "adjusted" or "too far to adjust"; any other with "adjusted"). atPage runs on each page reached, before the walk goes on; when it returns false the
// walk stops there (the sheet left as it is). A page that keeps Next disabled fails the test and
// cancels the sheet. True when Finish was clicked.
bool WalkToSave(CWizardSheet& sheet, const QString& path, const ChartOutput& output,
                const std::function<bool(CWizardSheet&, CWizardPage*)>& atPage = {});

} // namespace launchertest
