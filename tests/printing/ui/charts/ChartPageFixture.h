#pragma once
// The chart output pages offscreen: the print tests' installation (the demo store, the model
// table, the engine library in the program folder) with a RIP V3 profile of printer VM1601001,
// ink set 0040100101, whose linearization, gray-balance and ink-limit entries carry their
// controllers' defaults. The pages come from the program's own registrations; the chart print
// job prints through the real print settings and progress dialogs. The chart pages of the demo's
// layout files are drawn into the installation, and measurement files are written from a
// printer with a known dot gain; a script in place of the measuring program hands the prepared
// measurement over, as the measuring program would.

#include "CalibrationTestUtil.h"
#include "PrintDialogDriver.h"
#include "RipJobFixture.h"
#include "wizard/WizardTestSupport.h"

#include "printing/job/ChartPrintService.h"
#include "printing/ui/charts/ChartOutPutPage.h"
#include "profile/entries/ProfileEntryCtrl.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "conditions/records/InkSetData.h"
#include "support/DeviceTree.h"
#include "tintcore/CurveData.h"

#include <QElapsedTimer>
#include <memory>
#include <vector>

namespace tintcore {
class CContainerEntry;
}

namespace chartpages::test {

using wizardtest::Pump;

// An owner told by its class number, as the calibration pages tell the calibration
// controllers, bound to an entry the test gives it.
class NumberedCtrl : public CProfileEntryCtrl
{
public:
    explicit NumberedCtrl(int classNumber) { m_nClassNumber = classNumber; }
};

class ChartPageTest : public rip::test::RipJobTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The chart page of the layout file (Layout/SpectroTable/<layout>.lay), page 1, drawn into
    // the layout folder as a CMYK TIFF, or a ".bmp" for a combined sheet; its path.
    QString DrawChartPage(const QString& layout, bool bitmap = false, int page = 1);
    // An image of the image folder (Image/<name>.tif); its path.
    QString DrawImage(const QString& name);

    // The reference file of the chart (Reference/<name>) and the measurement the measuring
    // program will hand over, both the chart's text; the measurement's path.
    QString PrepareMeasurement(const QString& referenceName, const QByteArray& chart);
    // A measuring program that copies the file given to the result path it is told; one that
    // also notes its run in "<program>.runs".
    void InstallMeasuringProgram(const QString& measurement);
    // A device set-up program that writes the instrument's name into the device file.
    void InstallDeviceProgram();
    QString ProgramPath(int pathId) const;
    QString ResultPath() const;

    // A controller of that class over the profile, bound to the profile's entry of the type,
    // which it gives its defaults.
    template <class Ctrl> Ctrl* Own(int type)
    {
        auto ctrl = std::make_unique<Ctrl>();
        ctrl->SetProfileCtrl(&m_profile);
        ctrl->SetEntry(ProfileEntry(type));
        EXPECT_TRUE(ctrl->InitEntry(ctrl->GetEntry()));
        Ctrl* raw = ctrl.get();
        m_owner = std::move(ctrl);
        return raw;
    }
    // The profile's entry of the type (route 4), made with its controller's defaults when the
    // profile has none.
    tintcore::CProfileDataEntry* ProfileEntry(int type);

    // A calibration history in route 0x200: its basis target and containers of the six
    // children. A container's basis target holds the measurement given; its linearization and
    // gray balance hold 16-bit identity curves of the four inks. The first container.
    tintcore::CContainerEntry* AddCalibration(const QByteArray& basis, int containers = 1);
    // An owner of that class number bound to the entry.
    void OwnNumbered(int classNumber, tintcore::CProfileDataEntry* entry);

    // The creation pages of the owner, kept by the test, added to the sheet in order, followed by
    // a last page; the first page as a chart page.
    CChartOutPutPage* CreationPages(CWizardSheet& sheet);
    // A page of the class made by the page factory for the owner, kept by the test and added.
    CChartOutPutPage* MakePage(CWizardSheet& sheet, const char* className, unsigned captionId,
                               int wizardKind);
    void AddLastPage(CWizardSheet& sheet);

    // Clicks a button of the page, as the operator does.
    static void ClickButton(CWizardPage& page, unsigned id);
    static bool Shown(const CWizardPage& page, unsigned id);
    static bool Enabled(const CWizardPage& page, unsigned id);
    // Waits, pumping events, until the message box with that text came up (bounded).
    bool WaitForMessage(unsigned id, int ms = 30000);
    static bool WaitUntil(const std::function<bool()>& condition, int ms = 20000);

    // The curves of the entry (copied and parsed).
    static tintcore::CCurveData CurvesOf(const tintcore::CProfileDataEntry& entry);
    // What the page must store: the engine's curves of the computation, each replaced by the
    // smooth curve through its values at 0, 13, 26, … 242, 255.
    static void Refit(tintcore::CCurveData& curves);

    // Makes the profile one of printer VM1601002, ink set 0040200101: the print job tests'
    // printer on loopback prints its charts without a question.
    void UseLoopbackPrinterModel();
    // Gives the profile an ink set of four inks (ids 1 to 4) under that code.
    void UseInkSet(const QString& code);

    // Prints with the print settings played by a click on the simulated printer.
    rip::test::ModalDriver& PrintToPrinter(rip::test::ModalDriver& driver);

    CProfileCtrl m_profile;
    CChartPrintService m_printService;
    velmora::test::DeviceTree m_devices; // no IEEE 1394 or USB 2 printer
    std::unique_ptr<CInkSetData> m_inkSet;
    std::unique_ptr<CProfileEntryCtrl> m_owner;
    std::vector<std::unique_ptr<CWizardPage>> m_pages;
    caltest::Printer m_printer;
    tintcore::CContainerEntry* m_history = nullptr; // of AddCalibration
};

} // namespace chartpages::test
