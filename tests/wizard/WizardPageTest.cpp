// The page protocol's operations on a temporary installation, with doubles for the profile,
// its controller, the chart services and the save dialog: save path, titles, outside
// programs, chart pictures, curve editing, printing, entries and the interruption file.

#include "WizardTestSupport.h"

#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/TWRException.h"
#include "wizard/ChartLayout.h"
#include "support/TempInstallation.h"
#include "tintcore/Entries.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <memory>
#include <tuple>

using namespace wizardtest;

namespace {

// A page whose tool hooks record their calls.
class ToolPage : public TestPage
{
public:
    using TestPage::TestPage;
    int measureFinished = 0;
    // A value other than 0 and 1, so that a result handed through from this hook can be told from
    // the 1 that a finished device set-up gives.
    int measureFinishedResult = 5;
    int exit1 = 0, exit2 = 0;
    bool continueWithMeasure = false;

    int OnMeasureToolFinished() override
    {
        ++measureFinished;
        return measureFinishedResult;
    }
    void OnToolExitCode1() override { ++exit1; }
    void OnToolExitCode2() override { ++exit2; }
    int ContinueAfterDeviceTool() override
    {
        // As chart pages do: the measurement the operator asked for follows the device set-up.
        return continueWithMeasure && m_nMeasureRequested && RunMeasureTool() ? 1 : 0;
    }
    int prepared = 1;
    int PrepareCurveEdit() override { return prepared; }
    QString chartImage, testImage;
    bool GetChartImagePath(QString& path) override
    {
        // An empty path stands for a page without an image. It is still written to the caller's
        // string, but the result is then false.
        path = chartImage;
        return !path.isEmpty();
    }
    bool GetTestPrintImagePath(QString& path) override
    {
        path = testImage;
        return !path.isEmpty();
    }
};

class WizardPageTest : public InstallationTest
{
protected:
    ServiceDoubles services;
    BoxRecorder boxes;
    FakeProfile profile;
    FakeOwner owner;

    // The owner refers to the profile member by address, so a test can change the profile later
    // and the pages see it through the owner.
    WizardPageTest() { owner.profile = &profile; }

    // Fetched anew for each use because SetMode deletes the instance; a pointer kept across that
    // call would dangle.
    CAppParamSingleton* App() { return CAppParamSingleton::GetInstance(); }
    QString Path(int id)
    {
        QString path;
        App()->GetPath(id, path);
        return path;
    }
    QString UserValue(const QString& name)
    {
        QString value;
        App()->GetUserValue(name, value);
        return value;
    }
    void SetMode(int code)
    {
        // The value is written first and the singleton dropped afterwards, so that the next
        // GetInstance builds one that reads the new mode. An instance that already exists would go
        // on with the values it has read.
        m_install.SetMachineDword(TempInstallation::MachineKey(), QStringLiteral("CODE_RIP"), quint32(code));
        CAppParamSingleton::DeleteInstance();
    }
    // Waits (bounded) until the page's outside program has reported its end.
    static bool WaitForTool(const TestPage& page)
    {
        QElapsedTimer clock;
        clock.start();
        // Waiting with qWait keeps the event loop running, which is needed for the program's end
        // to be reported at all. It checks every 20 ms and gives up after 20 seconds, in which
        // case the result is false. A program that is no longer running returns at once.
        while (page.m_bToolRunning && clock.elapsed() < 20000)
            QTest::qWait(20);
        return !page.m_bToolRunning;
    }
};

} // namespace

TEST_F(WizardPageTest, SavePathIsAskedOncePerWizardRun)
{
    profile.path = QStringLiteral("/old/profile.icc");
    TestPage page(nullptr, "P", 500, 1, &owner);
    // An empty answer plays the part of a cancelled dialog.
    services.saveDialog.answer.clear();
    EXPECT_FALSE(page.ChooseProfilePath());
    EXPECT_FALSE(CWizardPage::IsSavePathChosen()) << "a cancelled dialog asks again";
    services.saveDialog.answer = QStringLiteral("/profiles/new.icc");
    EXPECT_TRUE(page.ChooseProfilePath());
    EXPECT_FALSE(page.ChooseProfilePath()) << "once per run";
    // Three calls opened two dialogs: the cancelled one and the accepted one. The third call
    // returned false without asking, because a path had been chosen.
    ASSERT_EQ(services.saveDialog.calls.size(), 2u);
    // The cancelled dialog left the profile's path alone, so the second one starts from the old
    // path again.
    EXPECT_EQ(services.saveDialog.calls[1].initialPath, "/old/profile.icc");
    EXPECT_EQ(profile.path, "/profiles/new.icc");
    EXPECT_EQ(UserValue(QStringLiteral("FILE_SAVE_PROFILE")), "/profiles/new.icc");
    // Applying a sheet counts the path already chosen.
    EXPECT_TRUE(page.OnApply());

    // The chosen flag is shared by the pages and not kept in one of them. Creating a page clears
    // it, which is how a new wizard comes to ask again, so all pages of a run have to exist before
    // the path is chosen.
    TestPage next(nullptr, "Q", 500, 1, &owner);
    EXPECT_TRUE(next.ChooseProfilePath()) << "a new wizard's pages ask again";
    EXPECT_EQ(services.saveDialog.calls.size(), 3u);
    services.saveDialog.answer.clear();
    TestPage third(nullptr, "R", 500, 1, &owner);
    EXPECT_FALSE(third.OnApply()) << "a cancelled dialog keeps the sheet";

    // Kinds without a save path: no dialog, and applying is not held up.
    TestPage calibration(nullptr, "C", 500, 10, &owner);
    // False here means that this call chose no path, not that something failed. The flag is set
    // all the same, and that is what lets OnApply go through. The dialog count of 4 below shows
    // that neither call asked.
    EXPECT_FALSE(calibration.ChooseProfilePath());
    EXPECT_TRUE(CWizardPage::IsSavePathChosen());
    EXPECT_TRUE(calibration.OnApply());
    EXPECT_EQ(services.saveDialog.calls.size(), 4u);
}

TEST_F(WizardPageTest, SaveDialogFilterByModeAndVersion)
{
    struct Row
    {
        int mode;
        bool v3, listed;
        unsigned filter;
        int second;
    };
    // The filter is 1059 for a version 3 profile or in mode 10 and 1056 otherwise, so mode 20
    // gives 1056 for version 2 and 1059 for version 3. The second value depends on the media
    // alone: 0 when they are listed, 1 when not.
    const Row rows[] = {
        {2, true, false, 1059, 1}, {2, false, true, 1056, 0},   {10, false, false, 1059, 1},
        {10, true, true, 1059, 0}, {20, false, false, 1056, 1}, {20, true, false, 1059, 1},
    };
    services.saveDialog.answer = QStringLiteral("/p/x.icc");
    for (const Row& row : rows) {
        SetMode(row.mode);
        profile.data.GetProfileInfo().nHeaderVersion = row.v3 ? 3 : 2;
        profile.listedMedia = row.listed;
        // A new page for each row, since its creation makes the once-per-run question possible
        // again. Without it the second row would open no dialog.
        TestPage page(nullptr, "P", 500, 3, &owner);
        services.saveDialog.calls.clear();
        EXPECT_TRUE(page.ChooseProfilePath());
        ASSERT_EQ(services.saveDialog.calls.size(), 1u);
        EXPECT_EQ(services.saveDialog.calls[0].filterId, row.filter) << row.mode << row.v3;
        EXPECT_EQ(services.saveDialog.calls[0].secondValue, row.second) << row.mode << row.listed;
    }
}

TEST_F(WizardPageTest, IccWizardsChooseTheSavePathWithAFileDialog)
{
    TestPage page(nullptr, "P", 500, 5, &owner);
    // The answer has to be set up before the call, because the call does not return until the
    // dialog has been answered. An empty string cancels it.
    AnswerFileDialog(QString());
    EXPECT_FALSE(page.ChooseProfilePath());
    EXPECT_FALSE(CWizardPage::IsSavePathChosen());
    const QString chosen = m_install.Path(QStringLiteral("Output/monitor.icc"));
    QDir().mkpath(QFileInfo(chosen).path());
    AnswerFileDialog(chosen);
    EXPECT_TRUE(page.ChooseProfilePath());
    EXPECT_EQ(profile.path, chosen);
    EXPECT_EQ(UserValue(QStringLiteral("FILE_SAVE_PROFILE")), chosen);
    // Kind 5 goes around the save dialog service altogether, even for the cancelled attempt.
    EXPECT_TRUE(services.saveDialog.calls.empty());
}

TEST_F(WizardPageTest, StepCaptionsByKindStageAndProfile)
{
    const QString caption = platform::LoadString(3039);
    struct Row
    {
        int kind, endMode;
        bool metallic;
        unsigned name; // 0: the title stays the caption
    };
    // The end mode selects between two names for kinds 1 and 3, but makes no difference for kind
    // 9. A metallic owner replaces both names of kind 1 by 7118 and leaves kind 3 at 1074. Kinds
    // 2, 4 and 8 keep the bare title, with no step count either.
    const Row rows[] = {
        {1, 1, false, 1073},  {1, 2, false, 1031},  {1, 1, true, 7118},  {1, 2, true, 7118},
        {3, 1, false, 1074},  {3, 2, false, 1096},  {9, 1, false, 7109}, {9, 2, false, 7109},
        {10, 0, false, 7111}, {11, 1, false, 7114}, {2, 2, false, 0},    {4, 1, false, 0},
        {8, 2, false, 0},     {3, 1, true, 1074},
    };
    for (const Row& row : rows) {
        owner.metallic = row.metallic;
        CWizardPage page(500, 3039, row.kind, 0, &owner);
        page.SetEndMode(row.endMode);
        page.SetStepCaption(2, 5);
        const QString expected =
            row.name ? platform::LoadString(row.name) + QStringLiteral("  [2/5] ------- ") + caption
                     : caption;
        EXPECT_EQ(page.GetPageTitle(), expected) << row.kind << " " << row.endMode;
    }
    CWizardPage edit(500, 3039, 2, 0, &owner);
    // The folder is dropped and the rest of the file name kept whole, including the inner dot and
    // the extension.
    edit.SetCaptionDetail(QStringLiteral("/profiles/My profile.v2.icc"));
    EXPECT_EQ(edit.GetPageTitle(), caption + QStringLiteral(" [My profile.v2.icc]"));
    CWizardPage negative(500, 3039, 1, 0, nullptr);
    negative.SetEndMode(-3);
    // Negative end modes are stored as 0.
    EXPECT_EQ(negative.GetEndMode(), 0);
}

TEST_F(WizardPageTest, ToolResultsByWhichProgramEndedAndHow)
{
    ToolPage page(nullptr, "P", 500, 1, &owner);
    const QString device = Path(CAppParamSingleton::PATH_FILE_DEVICE);
    // The first argument tells whether the run failed and the second is the program's exit code. A
    // failure is settled before the tool state is looked at.
    EXPECT_EQ(page.HandleToolResult(1, 0), 0) << "a failure report does nothing";

    page.m_nToolState = CWizardPage::TOOL_DEVICE_SETUP;
    QFile::remove(device); // the demo installation has one
    EXPECT_THROW(page.HandleToolResult(0, 0), CTWRException) << "no device file after the set-up";
    // WriteFile takes a path relative to the installation root, so the root is cut off the front
    // of the full path.
    m_install.WriteFile(device.mid(m_install.Root().size()), "DeviceI1IO\r\n");
    // The same call that threw a moment ago now gives 1, since the device file exists. The
    // measuring hook stays uncalled because the state says that the device set-up has ended.
    EXPECT_EQ(page.HandleToolResult(0, 0), 1);
    EXPECT_EQ(page.measureFinished, 0);

    page.m_nToolState = CWizardPage::TOOL_MEASURE;
    // For a measuring run that ended with 0, the page's own hook decides the result, so its 5
    // comes back unchanged.
    EXPECT_EQ(page.HandleToolResult(0, 0), 5);
    EXPECT_EQ(page.measureFinished, 1);
    // Exit code 1 goes to the first hook, 2 to the second and 3 to neither. All three give 0 and
    // leave the measuring hook uncalled.
    EXPECT_EQ(page.HandleToolResult(0, 1), 0);
    EXPECT_EQ(page.HandleToolResult(0, 2), 0);
    EXPECT_EQ(page.HandleToolResult(0, 3), 0);
    EXPECT_EQ(page.exit1, 1);
    EXPECT_EQ(page.exit2, 1);
    EXPECT_EQ(page.measureFinished, 1);

    // The other arguments would report success, so the message number alone is what stops it.
    EXPECT_EQ(page.OnToolFinished(1526, 0, 0), 0) << "only the runner's message";
    EXPECT_EQ(page.measureFinished, 1);
    // The message handler answers with 1 or 0: the hook's 5 becomes 1 here, and a 0 stays 0 below.
    EXPECT_EQ(page.OnToolFinished(CWizardPage::WM_TOOL_END, 0, 0), 1);
    page.measureFinishedResult = 0;
    EXPECT_EQ(page.OnToolFinished(CWizardPage::WM_TOOL_END, 0, 0), 0);
    EXPECT_TRUE(boxes.boxes.empty());

    // A failed file check is reported, never thrown out of the handler.
    QFile::remove(device);
    page.m_nToolState = CWizardPage::TOOL_DEVICE_SETUP;
    // The direct call to HandleToolResult throws in this situation. The message handler turns the
    // exception into a message box and the result 0, since Qt does not support exceptions that
    // leave an event handler.
    EXPECT_EQ(page.OnToolFinished(CWizardPage::WM_TOOL_END, 0, 0), 0);
    EXPECT_TRUE(boxes.Shown(5009));
}

TEST_F(WizardPageTest, MeasureToolCommandLine)
{
    ToolPage page(nullptr, "P", 500, 1, &owner);
    page.m_nChartKind = 6;
    page.m_nChartVariant = 1;
    // The layout is looked up before anything is started. An unknown chart ends in an error box
    // and false, and no program is run.
    EXPECT_FALSE(page.RunMeasureTool()) << "the chart has no layout file";
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, platform::LoadString(4010));
    EXPECT_EQ(boxes.boxes[0].style & platform::MB_ICONMASK, platform::MB_ICONERROR);

    // The key is the chart kind followed by the variant, as set on the page above.
    services.catalogue.layouts[{6, 1}] = QStringLiteral("/layouts/Chart06.tif");
    const QString program = Path(CAppParamSingleton::PATH_FILE_PS_EXE_CREATE);
    WriteScript(program, "printf '%s\\n' \"$@\" > \"$0.args\"\n");
    ASSERT_TRUE(page.RunMeasureTool());
    EXPECT_EQ(page.m_nToolState, CWizardPage::TOOL_MEASURE);
    ASSERT_TRUE(WaitForTool(page));
    EXPECT_EQ(page.measureFinished, 1);

    QString result;
    App()->GetPathIn(CAppParamSingleton::PATH_FILE_MEASURE_RST, profile.workFolder, result);
    QFile args(program + QStringLiteral(".args"));
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    // The program that is started is not the measuring program itself; that one is passed to it
    // after /e. The result path lies in the profile's work folder, so it has to be built with
    // GetPathIn and not GetPath.
    const QStringList expected{QStringLiteral("/cm"), QStringLiteral("0"),
                               QStringLiteral("/e"),  Path(CAppParamSingleton::PATH_FILE_PS_EXE_MEASURE),
                               QStringLiteral("/s"),  Path(CAppParamSingleton::PATH_FILE_DEVICE),
                               QStringLiteral("/m"),  result};
    EXPECT_EQ(QString::fromUtf8(args.readAll()).split(u'\n', Qt::SkipEmptyParts), expected);
    EXPECT_TRUE(result.contains(profile.workFolder));
}

TEST_F(WizardPageTest, MeasuringRunsTheDeviceSetUpFirstAndBringsTheSheetBack)
{
    QWidget window;
    // The window becomes the page's parent and deletes it, so there is no delete in this test. The
    // page needs a window of its own here because it is the window that gets hidden and shown
    // again.
    auto* page = new ToolPage(nullptr, "P", 500, 1, &owner);
    page->setParent(&window);
    window.show();
    page->continueWithMeasure = true;
    page->m_nChartKind = 6;
    services.catalogue.layouts[{6, 0}] = QStringLiteral("/layouts/Chart06.tif");
    QString result;
    App()->GetPathIn(CAppParamSingleton::PATH_FILE_MEASURE_RST, profile.workFolder, result);
    // The script creates the result with a shell redirection, which cannot create missing folders.
    QDir().mkpath(QFileInfo(result).path());
    // The device program writes the device file it is given; the measuring run its result.
    WriteScript(Path(CAppParamSingleton::PATH_FILE_PS_EXE_DEVICE), "echo DeviceI1IO > \"$2\"\n");
    // The eighth argument is the result path: /cm, 0, /e, program, /s, device file, /m, result.
    // The script creates it as an empty file, which is enough for CheckMeasureDataFile.
    WriteScript(Path(CAppParamSingleton::PATH_FILE_PS_EXE_CREATE), ": > \"$8\"\n");

    page->OnMeasure();
    EXPECT_FALSE(window.isVisible()) << "hidden while the operator works in the outside program";
    EXPECT_EQ(page->m_nMeasureRequested, 1);
    ASSERT_TRUE(WaitForTool(*page));
    // The device set-up ended; the measuring run follows with the sheet still hidden.
    EXPECT_EQ(page->m_nToolState, CWizardPage::TOOL_MEASURE);
    ASSERT_TRUE(WaitForTool(*page));
    EXPECT_EQ(page->measureFinished, 1);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(QFileInfo::exists(result));
    EXPECT_TRUE(page->CheckMeasureDataFile());
    EXPECT_TRUE(boxes.boxes.empty());

    // A missing measuring program: the runner reports it and the sheet comes back.
    QFile::remove(Path(CAppParamSingleton::PATH_FILE_PS_EXE_CREATE));
    page->OnMeasure();
    ASSERT_TRUE(WaitForTool(*page));
    EXPECT_TRUE(window.isVisible());
    // A program that cannot be started ends up in the same hook as exit code 1. The measuring hook
    // is not called for it, so no result is taken over from the earlier run.
    EXPECT_EQ(page->exit1, 1);
}

TEST_F(WizardPageTest, ChartPictureByChartAndMeasuringDevice)
{
    ToolPage page(nullptr, "P", 500, 1, &owner);
    auto* picture = new QLabel(&page);
    // The labels are found by the number in their object name, which must match the ids passed to
    // ShowChartImage.
    picture->setObjectName(QStringLiteral("1200"));
    auto* text = new QLabel(&page);
    text->setObjectName(QStringLiteral("1201"));
    // A child of a hidden window never counts as visible, so the page has to be shown before
    // isVisible can say anything about the labels.
    page.show();
    services.catalogue.device = QStringLiteral("DeviceI1IO");
    // Pictures of the catalogue told apart by their colour: the page shows its own chart's, of
    // the definition it prints.
    const auto pictureOf = [](QColor colour) {
        QImage image(289, 173, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    };
    for (const auto& [chart, index, colour] : {std::tuple{4, 0, QColor(Qt::cyan)},
                                               {4, 1, QColor(Qt::magenta)},
                                               {5, 0, QColor(Qt::yellow)},
                                               {7, 0, QColor(Qt::black)}})
        services.catalogue.pictures[{chart, index}] = pictureOf(colour);
    for (const auto& [chart, index, colour] :
         {std::tuple{4, 0, QColor(Qt::cyan)}, {4, 1, QColor(Qt::magenta)}, {5, 0, QColor(Qt::yellow)}}) {
        page.m_nChartKind = chart;
        page.m_nChartVariant = index;
        page.ShowChartImage(1200, 1201);
        EXPECT_TRUE(picture->isVisible()) << chart;
        EXPECT_FALSE(text->isVisible()) << chart;
        // (144, 86) is the middle of a picture of 289 by 173 pixels, away from any edge that
        // scaling might blend.
        EXPECT_EQ(picture->pixmap().toImage().pixelColor(144, 86), colour) << chart << " " << index;
    }

    // No row of the table for the chart and instrument, or no picture of the chart: the text.
    for (const int chart : {7, 6}) {
        // Chart 7 has a picture in the catalogue and still shows the text, because there is no
        // table row for it with this device. Chart 6 fails for the other reason: no picture was
        // stored for it.
        page.m_nChartKind = chart;
        page.m_nChartVariant = 0;
        page.ShowChartImage(1200, 1201);
        EXPECT_FALSE(picture->isVisible()) << chart;
        EXPECT_TRUE(text->isVisible()) << chart;
        EXPECT_EQ(text->text(), platform::LoadString(5008));
    }

    text->setText(QString());
    // The page is still set to chart 6, which would bring the text back. That it stays empty shows
    // that a zero id ends the call before either label is touched.
    page.ShowChartImage(0, 1201);
    EXPECT_TRUE(text->text().isEmpty()) << "zero ids do nothing";
}

TEST_F(WizardPageTest, CurveEditing)
{
    ToolPage page(nullptr, "P", 500, 1, &owner);
    // -1 means that no editor was run, which keeps it apart from the IDOK and IDCANCEL results of
    // a real run.
    EXPECT_EQ(page.DoCurveEdit(), -1) << "no editor attached";
    EXPECT_FALSE(owner.changed);

    int runs = 0;
    bool firstDeleted = false, secondDeleted = false;
    page.SetCurveEditDialog(new FakeCurveEditor(platform::IDCANCEL, &runs, &firstDeleted));
    page.prepared = 0;
    EXPECT_EQ(page.DoCurveEdit(), -1) << "nothing to edit";
    page.prepared = 1;
    EXPECT_EQ(page.DoCurveEdit(), platform::IDCANCEL);
    EXPECT_FALSE(owner.changed);
    // The call that found nothing to edit did not start the editor, so just the cancelled run is
    // counted.
    EXPECT_EQ(runs, 1);

    page.SetCurveEditDialog(new FakeCurveEditor(platform::IDOK, &runs, &secondDeleted));
    EXPECT_TRUE(firstDeleted) << "replacing deletes the previous editor";
    EXPECT_EQ(page.DoCurveEdit(), platform::IDOK);
    // The owner is told of a change after OK and not after Cancel.
    EXPECT_TRUE(owner.changed);
    {
        ToolPage other(nullptr, "Q", 500, 1, &owner);
        bool deleted = false;
        other.SetCurveEditDialog(new FakeCurveEditor(platform::IDOK, nullptr, &deleted));
        // Deleting the old editor without comparing it with the new one would leave the page
        // holding a deleted object here.
        other.SetCurveEditDialog(other.GetCurveEditDialog());
        EXPECT_FALSE(deleted) << "attaching the same editor keeps it";
        other.SetCurveEditDialog(nullptr);
        EXPECT_TRUE(deleted);
    }
}

TEST_F(WizardPageTest, ChartPrintingFlagsAndImages)
{
    ToolPage page(nullptr, "P", 500, 1, &owner);
    page.PrintChart();
    EXPECT_TRUE(boxes.Shown(4117)) << "no image to print";
    EXPECT_TRUE(services.printer.charts.empty());

    page.chartImage = QStringLiteral("/tmp/chart.cot");
    page.m_nChartKind = 6;
    page.m_astrChartFiles = {QStringLiteral("a_001.tif"), QStringLiteral("a_002.tif")};
    page.PrintChart();
    ASSERT_EQ(services.printer.charts.size(), 1u);
    const PrintCall& call = services.printer.charts[0];
    EXPECT_EQ(call.imagePath, "/tmp/chart.cot");
    EXPECT_EQ(call.profile, &profile);
    EXPECT_EQ(call.entry, page.GetDataEntry());
    EXPECT_EQ(call.files, page.m_astrChartFiles);
    EXPECT_EQ(call.chartKind, 6);
    // The flags are 2 for kind 1. Kind 8 adds 0x20000 to that, and once the owner reports an ink
    // limit this part is replaced by 16, giving 2 + 16 = 18.
    EXPECT_EQ(call.flags, 2u);

    ToolPage replacement(nullptr, "R", 500, 8, &owner);
    replacement.chartImage = QStringLiteral("x");
    replacement.PrintChart();
    EXPECT_EQ(services.printer.charts.back().flags, 0x20002u);
    owner.inkLimit = true;
    replacement.PrintChart();
    EXPECT_EQ(services.printer.charts.back().flags, 18u);

    page.TestPrint();
    // Without an image path nothing is sent to the printer.
    EXPECT_TRUE(services.printer.testImages.empty());
    page.testImage = QStringLiteral("/tmp/test.cot");
    page.TestPrint();
    EXPECT_EQ(services.printer.testImages, std::vector<QString>{QStringLiteral("/tmp/test.cot")});
}

TEST_F(WizardPageTest, WorkingEntryToOwnerAndEditedProfile)
{
    std::unique_ptr<tintcore::CProfileDataEntry> entry(
        tintcore::CProfileDataEntry::CreateDataEntry(tintcore::ENTRY_HIFICOLOR));
    entry->SetBufferData(QByteArray("original"));
    owner.entry = entry.get();
    TestPage page(nullptr, "P", 500, 2, &owner);

    // Success is reported although nothing was written. Copying the empty entry would have wiped
    // the owner's data; the load that follows still finds the original.
    EXPECT_TRUE(page.SaveEntry());
    EXPECT_EQ(owner.labelUpdates, 0) << "an empty working entry writes nothing";
    EXPECT_TRUE(page.LoadEntry());
    EXPECT_EQ(page.GetDataEntry()->GetBufferData(), "original");
    EXPECT_EQ(page.GetDataEntry()->GetUsedType(), tintcore::ENTRY_HIFICOLOR);

    page.GetDataEntry()->SetBufferData(QByteArray("edited"));
    EXPECT_TRUE(page.SaveEntry());
    EXPECT_EQ(entry->GetBufferData(), "edited");
    // Saving also marks the owner's entry as complete, which the test had not done itself, and
    // asks the owner to update its labels once.
    EXPECT_TRUE(entry->IsComplete());
    EXPECT_EQ(owner.labelUpdates, 1);

    // The profile edit wizard's profile gets the entry of the same type.
    FakeProfile edited;
    auto* target = tintcore::CProfileDataEntry::CreateDataEntry(tintcore::ENTRY_HIFICOLOR);
    ASSERT_TRUE(edited.data.SetProfileDataEntry(target, 4));
    // Having no edited profile counts as success, so callers need not check for one first.
    EXPECT_TRUE(page.SaveEntryToProfile()) << "no edited profile bound";
    owner.editProfile = &edited;
    EXPECT_TRUE(page.SaveEntryToProfile());
    // The data comes from the page's working entry, and the target is found by its type in the
    // edited profile.
    EXPECT_EQ(target->GetBufferData(), "edited");
    EXPECT_TRUE(target->IsComplete());
}

TEST_F(WizardPageTest, ImportReportsTheOwnersFailure)
{
    TestPage orphan(nullptr, "O", 500, 1, nullptr);
    EXPECT_FALSE(orphan.ImportEntry());
    TestPage page(nullptr, "P", 500, 1, &owner);
    owner.import = [](tintcore::CProfileDataEntry* target) {
        target->SetBufferData(QByteArray("imported"));
        return true;
    };
    EXPECT_TRUE(page.ImportEntry());
    EXPECT_EQ(page.GetDataEntry()->GetBufferData(), "imported");
    // The lambda has no return statement, so its result type has to be spelled out to fit the
    // owner's import function.
    owner.import = [](tintcore::CProfileDataEntry*) -> bool { ThrowTWRError(4010); };
    EXPECT_FALSE(page.ImportEntry());
    // One box in all: the exception was reported, while the page without an owner had returned
    // false silently.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].style & platform::MB_ICONMASK, platform::MB_ICONERROR);
}

TEST_F(WizardPageTest, HiFiInkSets)
{
    TestPage page(nullptr, "P", 500, 1, &owner);
    struct Row
    {
        const char* code;
        bool a, b;
    };
    // The first three characters settle the set: 003, 019 and 020 give A, while 021 and 022 give
    // B. Longer codes count by their beginning, as 00301 does. A code of two characters or none
    // belongs to neither.
    for (const Row& row : {Row{"00301", true, false}, Row{"019", true, false}, Row{"02005", true, false},
                           Row{"02101", false, true}, Row{"022", false, true}, Row{"001", false, false},
                           Row{"03", false, false}, Row{"", false, false}}) {
        profile.inkSetCode = QString::fromLatin1(row.code);
        EXPECT_EQ(page.IsHiFiInkSetA(), row.a) << row.code;
        EXPECT_EQ(page.IsHiFiInkSetB(), row.b) << row.code;
    }
    TestPage orphan(nullptr, "O", 500, 1, nullptr);
    EXPECT_FALSE(orphan.IsHiFiInkSetA());
}

namespace {

// A V3 profile with an information entry read from a file (buffer only, not yet parsed) and an
// ICM entry.
void AddInfoEntry(tintcore::CProfileData& data, bool withIcm)
{
    data.GetProfileInfo().nHeaderVersion = 3;
    tintcore::CInfoEntry source;
    source.SetProfileName(QByteArray("Glossy 260"));
    source.DataToBuffer();
    auto* info = tintcore::CProfileDataEntry::CreateDataEntry(tintcore::ENTRY_INFO);
    // Just the buffer is handed over, so the new entry's own fields are still unset. Code that
    // changes the entry has to parse the buffer first, or writing it back would lose the profile
    // name.
    info->SetBufferData(source.GetBufferData());
    data.SetProfileDataEntry(info, 4);
    if (withIcm) {
        auto* icm = tintcore::CProfileDataEntry::CreateDataEntry(tintcore::ENTRY_ICM);
        icm->SetComplete(true);
        data.SetProfileDataEntry(icm, 4);
    }
}

} // namespace

TEST_F(WizardPageTest, InterruptSavesTheResumeRecordAndClosesTheWizard)
{
    AddInfoEntry(profile.data, true);
    CWizardSheet sheet(SHEET_MODE_MAIN, 3);
    TestPage first(nullptr, "A", 501, 1, &owner);
    TestPage second(nullptr, "B", 502, 1, &owner);
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    sheet.SetWizardMode();
    const QString file = Path(CAppParamSingleton::PATH_FLD_INTERRUPT) + QStringLiteral("job.vovoro");
    QDir().mkpath(QFileInfo(file).path());
    // Two questions are expected: whether to interrupt, and then the one that closing by Cancel
    // asks. A No to the second would keep the wizard open.
    boxes.answers = {platform::IDYES, platform::IDYES};
    const int result = RunSheet(sheet, [&] {
        Click(sheet, ID_WIZNEXT);
        auto* interrupt = qobject_cast<QAbstractButton*>(second.GetDlgItem(CWizardPage::IDC_INTERRUPT));
        ASSERT_TRUE(interrupt && interrupt->isVisible());
        // Set up before the click, because the file dialog opens while the click is being handled.
        AnswerFileDialog(file);
        QTest::mouseClick(interrupt, Qt::LeftButton);
        Pump();
    });
    EXPECT_EQ(result, platform::IDCANCEL) << "closed as by Cancel, which asks its question";
    EXPECT_EQ(boxes.Texts(), (std::vector<QString>{platform::LoadString(4036), platform::LoadString(4023)}));
    ASSERT_EQ(profile.saves.size(), 1u);
    EXPECT_EQ(profile.saves[0], std::make_pair(file, true));
    EXPECT_EQ(UserValue(QStringLiteral("FILE_SAVE_INTERRUPT")), file);

    auto* info =
        dynamic_cast<tintcore::CInfoEntry*>(profile.data.GetProfileDataEntryFromList(tintcore::ENTRY_INFO));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetProfileName(), "Glossy 260") << "the entry's own data is kept";
    tintcore::CInfoEntry reread;
    // The record is read back from the written buffer through a second entry. Looking at the first
    // entry alone would not show whether its fields had reached the buffer that gets saved.
    reread.SetBufferData(info->GetBufferData());
    ASSERT_TRUE(reread.BufferToData());
    const unsigned char expected[] = {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    // The comparison covers the leading twelve bytes of the resume area and says nothing about
    // what follows them.
    EXPECT_EQ(0, std::memcmp(reread.GetResumeArea(), expected, sizeof expected))
        << "page index 1, ICM complete, nothing more outside mode 10";
}

TEST_F(WizardPageTest, InterruptThatCannotSaveSaysSoAndKeepsTheWizard)
{
    CWizardSheet sheet(SHEET_MODE_MAIN, 3);
    TestPage page(nullptr, "A", 501, 1, &owner);
    sheet.AddPage(&page);
    sheet.SetWizardMode();
    const QString file = m_install.Path(QStringLiteral("job.vovoro"));
    const int result = RunSheet(sheet, [&] {
        auto* interrupt = qobject_cast<QAbstractButton*>(page.GetDlgItem(CWizardPage::IDC_INTERRUPT));
        // No information entry.
        AnswerFileDialog(file);
        // No answer is queued for this click or the next, and both go ahead as if confirmed.
        // Without an information entry there is nowhere to put the resume record, so the attempt
        // ends before the profile is saved.
        QTest::mouseClick(interrupt, Qt::LeftButton);
        EXPECT_TRUE(sheet.IsRunning());
        EXPECT_TRUE(profile.saves.empty());
        // The profile cannot be written.
        AddInfoEntry(profile.data, false);
        profile.saveResult = false;
        AnswerFileDialog(file);
        QTest::mouseClick(interrupt, Qt::LeftButton);
        EXPECT_TRUE(sheet.IsRunning());
        // This time the save was attempted and failed, so it is counted. The count stays at 1
        // after the last click, which stops at the question.
        EXPECT_EQ(profile.saves.size(), 1u);
        // No to the question: nothing happens.
        boxes.answers = {platform::IDNO};
        QTest::mouseClick(interrupt, Qt::LeftButton);
        EXPECT_EQ(profile.saves.size(), 1u);
    });
    // The wizard was still running when the steps ended, so the result is not the id of a button.
    EXPECT_EQ(result, -99);
    // The two failed attempts show the question and then the same failure message, 4051. The third
    // shows the question alone, since No ends it there.
    EXPECT_EQ(boxes.Texts(), (std::vector<QString>{platform::LoadString(4036), platform::LoadString(4051),
                                                   platform::LoadString(4036), platform::LoadString(4051),
                                                   platform::LoadString(4036)}));
}
