// The chart print job offscreen, through the real progress dialog, its worker and the engine
// library: a chart printed into a spool file and to the simulated printer alike, the device
// profile's curves in what is written, a cancel and an engine failure at each call ending
// cleanly, and every refusal before anything is printed. The print settings dialog is played
// by the test, filling the print condition as its Output does.

#include "PlayedSettingsJob.h"
#include "PrintDialogDriver.h"
#include "RipJobFixture.h"

#include "foundation/peer/ZEPCommunicationSingleton.h"
#include "foundation/propertylist/PropertyItem.h"
#include "foundation/propertylist/PropertyListCtrl.h"
#include "foundation/settings/AppParamSingleton.h"
#include "imaging/RasterImage.h"
#include "platform/Format.h"
#include "platform/StringTable.h"
#include "printing/condition/PrintFlags.h"
#include "printing/job/ChartPrintJob.h"
#include "printing/job/ChartPrintService.h"
#include "printing/settings/PrintSettingRules.h"
#include "printing/ui/InkConsumptionDlg.h"
#include "printing/ui/PreviewWnd.h"
#include "printing/ui/PrintSettingDialog.h"
#include "printing/ui/RipProgressDlg.h"
#include "support/DeviceTree.h"
#include "support/SimPrinter.h"
#include "tintcore/ProfileDataEntry.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <cmath>
#include <deque>
#include <functional>

namespace rip::test {
namespace {

// A spool stream's bands as planes: every plane's samples in order, over every rendering.
std::vector<QByteArray> PlanesOf(const QByteArray& stream, int planes)
{
    std::vector<QByteArray> out(static_cast<std::size_t>(planes));
    auto u32 = [&](qsizetype at) {
        return ktxrip::GetU32(reinterpret_cast<const unsigned char*>(stream.constData()), std::size_t(at));
    };
    qsizetype at = 0;
    while (at + 4 <= stream.size()) {
        const QByteArray tag = stream.mid(at, 4);
        if (tag == "KTXR") {
            at += 8;
        } else if (tag == "PAGE") {
            EXPECT_EQ(int(u32(at + 4)), planes);
            at += 24;
        } else if (tag == "BAND") {
            const qsizetype rows = u32(at + 4), length = u32(at + 8), bytes = u32(at + 12);
            const QByteArray data = stream.mid(at + 16, bytes);
            for (qsizetype r = 0; r < rows; ++r)
                for (int p = 0; p < planes; ++p)
                    out[std::size_t(p)] += data.mid((r * planes + p) * length, length);
            at += 16 + bytes;
        } else if (tag == "EOPG") {
            at += 16;
        } else {
            ADD_FAILURE() << "no record at " << at;
            break;
        }
    }
    return out;
}

class ChartPrintJobTest : public RipJobTest
{
protected:
    void SetUp() override
    {
        RipJobTest::SetUp();
        ASSERT_TRUE(NewProfile(m_profile, kModelV3, QStringLiteral("0040200101"), 720));
        m_page = ChartPage();
        m_window.resize(200, 100);
        m_window.show();
        m_filePort.m_nPortKind = CPrinterPortInfo::PORT_FILE;
        // The print settings search loopback only; nobody answers unless a test starts a printer.
        velmora::test::SimPrinter::UseLoopbackPrinters(m_install, 1, 1, 1000);
    }
    void TearDown() override
    {
        m_window.hide();
        RipJobTest::TearDown();
    }

    // Prints the pages as a chart into the spool file at path (or to the printer of port).
    bool PrintChart(const QStringList& pages, const CPrinterPortInfo& port, const QString& spool,
                    const std::function<void(ModalDriver&, CPlayedSettingsJob&)>& prepare = {})
    {
        m_messages.clear();
        m_styles.clear();
        ModalDriver driver;
        if (!spool.isEmpty())
            driver.files.push_back(spool);
        CPlayedSettingsJob job(&m_window);
        job.m_port = port;
        if (prepare)
            prepare(driver, job);
        const bool printed = job.PrintChartFiles(m_profilePath, &m_profile, nullptr, pages, 3, PRINT_CHART);
        m_nSettingsShown = job.m_nShown;
        m_nFileDialogs = driver.fileDialogs;
        return printed;
    }
    QByteArray ReadSpool(const QString& path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The files the spool folder holds besides the spool file and the job's other files.
    QStringList LeftoverSpoolFiles() const
    {
        return QDir(m_install.Path(QStringLiteral("Job")))
            .entryList({QStringLiteral(".print.mrl.*")}, QDir::Files | QDir::Hidden);
    }
    // The window the job ran over may be used again.
    void ExpectWindowUsable() const
    {
        EXPECT_TRUE(m_window.isEnabled());
        EXPECT_TRUE(m_window.isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    QString Text(unsigned id) const { return platform::LoadString(id); }

    CProfileCtrl m_profile;
    QString m_page;
    QWidget m_window;
    CPrinterPortInfo m_filePort;
    velmora::test::DeviceTree m_devices; // no IEEE 1394 or USB 2 printer
    int m_nSettingsShown = 0;
    int m_nFileDialogs = 0;
};

// ---- Printing ----

// From the print settings dialog, with real clicks: the chart into a spool file, then to the
// printer found on loopback, which receives the same bytes.
TEST_F(ChartPrintJobTest, AChartFromTheDialogReachesTheFilePortAndThePrinterAlike)
{
    const QString received = m_install.Path(QStringLiteral("Job/printer.bin"));
    velmora::test::SimPrinter printer(StudioPrinterArguments(received));
    ASSERT_TRUE(printer.Ready());
    UsePrinter(printer.DiscoveryPort(), printer.StatusPort(), printer.PrintPort());

    auto print = [&](const QString& target, const QString& spool) {
        m_messages.clear();
        ModalDriver driver;
        if (!spool.isEmpty())
            driver.files.push_back(spool);
        int shown = 0;
        driver.settings = [&](CPrintSettingDialog& dialog) {
            ++shown;
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Image Edit"));
            Choose(dialog, CPrintSettingRules::KEY_OUTPUT_TARGET, target);
            Choose(dialog, CPrintSettingRules::KEY_LABEL, QStringLiteral("No Print"));
            QTest::mouseClick(
                dialog.findChild<QPushButton*>(QString::number(CPrintSettingDialog::IDC_OUTPUT)),
                Qt::LeftButton);
        };
        CChartPrintJob job(&m_window);
        const bool printed =
            job.PrintChartFiles(m_profilePath, &m_profile, nullptr, {m_page, m_page}, 3, PRINT_CHART);
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(driver.fileDialogs, spool.isEmpty() ? 0 : 1); // a spool file for the file port only
        EXPECT_EQ(m_messages, QStringList());
        ExpectWindowUsable();
        return printed;
    };
    ASSERT_TRUE(print(Text(1543), m_spoolPath)); // "File"
    const QByteArray expected = ReadSpool(m_spoolPath);
    ASSERT_TRUE(expected.startsWith("KTXR"));
    EXPECT_EQ(expected.count("EOPG"), 2); // both pages
    EXPECT_EQ(LeftoverSpoolFiles(), QStringList());
    // The profile offers these settings to its next print.
    ASSERT_NE(m_profile.GetLastPrintCondition(), nullptr);
    EXPECT_EQ(m_profile.GetLastPrintCondition()->m_port.m_nPortKind, CPrinterPortInfo::PORT_FILE);
    EXPECT_EQ(m_profile.GetLastPrintCondition()->m_nLabelSize, 0);

    ASSERT_TRUE(print(QStringLiteral("VJ-1638(Studio A)"), QString()));
    EXPECT_EQ(m_profile.GetLastPrintCondition()->m_port.m_nPortKind, CPrinterPortInfo::PORT_ETHER);
    QElapsedTimer clock;
    clock.start();
    while (QFileInfo(received).size() < expected.size() && clock.elapsed() < 10000)
        QThread::msleep(20);
    EXPECT_TRUE(ReadSpool(received) == expected);
}

// The same chart with two profiles: the second's cyan curve gives half the ink and its black is
// limited to 128 of 255; magenta and yellow are alike.
TEST_F(ChartPrintJobTest, TheProfilesLinearizationShapesWhatIsPrinted)
{
    ProfileSpec plain;
    plain.scan = 180;
    plain.feed = 180;
    ProfileSpec calibrated = plain;
    std::vector<int> half(256);
    for (int i = 0; i < 256; ++i)
        half[std::size_t(i)] = (i / 2) * 257; // 16-bit points of a RIP V3 profile
    calibrated.linearization = {{1, half}};
    calibrated.inkLimits = {{4, 128}};
    std::vector<std::vector<QByteArray>> planes;
    for (const ProfileSpec* spec : {&plain, &calibrated}) {
        m_profilePath = WriteProfile(
            spec == &plain ? QStringLiteral("plain.icc") : QStringLiteral("calibrated.icc"), *spec);
        ASSERT_TRUE(PrintChart({m_page}, m_filePort, m_spoolPath));
        planes.push_back(PlanesOf(ReadSpool(m_spoolPath), 4));
    }
    const std::vector<QByteArray>& a = planes[0];
    const std::vector<QByteArray>& b = planes[1];
    ASSERT_EQ(a[1].size(), b[1].size());
    ASSERT_GT(a[1].size(), 1000);
    EXPECT_NE(a[1], b[1]);
    EXPECT_NE(a[0], b[0]);
    for (qsizetype i = 0; i < a[1].size(); ++i) {
        const int cyan = std::uint8_t(a[1][i]);
        const int black = std::uint8_t(a[0][i]);
        ASSERT_EQ(std::uint8_t(b[1][i]), cyan / 2) << "cyan sample " << i;
        ASSERT_EQ(std::uint8_t(b[0][i]), std::lround(black * 128.0 / 255.0)) << "black sample " << i;
    }
    EXPECT_EQ(a[2], b[2]);
    EXPECT_EQ(a[3], b[3]);
}

// ---- Ending without a print ----

// A cancel, or a failure at any engine call: the message, false, the old spool file as it was,
// no temporary file, and the window free.
TEST_F(ChartPrintJobTest, ACancelOrAnEngineFailureLeavesNoHalfWrittenSpoolFile)
{
    struct Case
    {
        const char* call; // null: cancel
        int at;
        unsigned message;
    };
    const Case cases[] = {
        {nullptr, 0, 5204},
        {"PlusRenderingProfileLoad", 1, 6100},
        {"PlusRenderingOpen", 1, 5200},
        {"PlusRipRasterStart", 1, 5200},
        {"PlusRipColorTransfer", 3, 5201},
        {"PlusRipRasterData", 3, 5202},
        {"PlusRipRasterPage", 2, 5202}, // the second page: the first is in the temporary file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call ? c.call : "cancel");
        m_install.WriteFile(QStringLiteral("Job/print.mrl"), "the last spool file");
        if (c.call)
            FailCall(c.call, c.at);
        else
            m_install.DeleteMachineValue(kEngineKey, QString::fromLatin1(ktxrip::kValueFailCall));
        const bool printed =
            PrintChart({m_page, m_page, m_page}, m_filePort, m_spoolPath,
                       [&](ModalDriver& driver, CPlayedSettingsJob&) { driver.cancel = c.call == nullptr; });
        EXPECT_FALSE(printed);
        EXPECT_EQ(m_messages, QStringList{Text(c.message)});
        EXPECT_EQ(ReadSpool(m_spoolPath), QByteArray("the last spool file"));
        EXPECT_EQ(LeftoverSpoolFiles(), QStringList());
        ExpectWindowUsable();
    }
    // And the next print goes through.
    m_install.DeleteMachineValue(kEngineKey, QString::fromLatin1(ktxrip::kValueFailCall));
    EXPECT_TRUE(PrintChart({m_page}, m_filePort, m_spoolPath));
    EXPECT_TRUE(ReadSpool(m_spoolPath).startsWith("KTXR"));
}

// Every check refuses before the engine is called: its message, false, nothing written.
TEST_F(ChartPrintJobTest, RefusalsBeforeAnythingIsPrinted)
{
    const QString folder = m_install.Path(QStringLiteral("Job/pages/"));
    auto write = [&](const QString& name, int width, int height, int bpp, int dpi) {
        imaging::CRasterImage image;
        EXPECT_TRUE(image.Create(width, height, bpp));
        image.SetXDPI(dpi);
        image.SetYDPI(dpi);
        const QString path = folder + name;
        EXPECT_TRUE(image.Save(path, name.endsWith(QStringLiteral(".bmp")) ? imaging::IMAGE_BMP
                                                                           : imaging::IMAGE_TIFF));
        return path;
    };
    const QString small = write(QStringLiteral("small_001.tif"), 71, 200, 24, 72);   // 25.05 mm wide
    const QString large = write(QStringLiteral("large_001.bmp"), 200, 7088, 24, 72); // 2500.4 mm high
    const QString deep = write(QStringLiteral("deep_001.bmp"), 100, 100, 32, 72);
    const QString jpeg = folder + QStringLiteral("photo_001.jpg");
    QFile(m_page).copy(jpeg);
    const QString missing = folder + QStringLiteral("missing_001.tif");
    struct Case
    {
        const char* what;
        QStringList pages;
        QString message;
        int settingsShown;
    };
    const Case cases[] = {
        {"an empty chart list", {}, Text(5211), 0},
        {"an extension the job does not print", {jpeg, missing}, platform::Format(Text(4004), {jpeg}), 0},
        {"a missing page", {m_page, missing}, Text(5211), 0},
        {"a page too small", {small}, Text(5206), 0},
        {"a page too large", {large}, Text(5207), 0},
        {"a 32-bit bitmap", {deep}, platform::Format(Text(5112), {QStringLiteral("32")}), 0},
        {"cancelled settings", {m_page}, QString(), 1},
        {"no spool file chosen", {m_page}, QString(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(m_spoolPath);
        QFile::remove(m_recordPath);
        const bool cancelled = QByteArray(c.what) == "cancelled settings";
        const bool noSpool = QByteArray(c.what) == "no spool file chosen";
        EXPECT_FALSE(PrintChart(c.pages, m_filePort, noSpool ? QString() : m_spoolPath,
                                [&](ModalDriver&, CPlayedSettingsJob& job) {
                                    if (cancelled)
                                        job.m_nAnswer = platform::IDCANCEL;
                                }));
        EXPECT_EQ(m_messages, c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(m_nSettingsShown, c.settingsShown);
        EXPECT_FALSE(QFileInfo::exists(m_spoolPath));
        EXPECT_TRUE(Calls().empty());
        ExpectWindowUsable();
    }
}

// The pages' sizes: a combined sheet sums their heights, otherwise the last page's counts; the
// name kept is the last page's.
TEST_F(ChartPrintJobTest, CheckedPagesGiveTheSizesOfThePrint)
{
    CPlayedSettingsJob job(&m_window);
    imaging::CRasterImage page;
    ASSERT_TRUE(page.Load(m_page));
    const double width = page.GetWidth() / 72.0 * 25.4; // the chart page is drawn at 72 dpi
    const double height = page.GetHeight() / 72.0 * 25.4;
    for (bool combine : {false, true}) {
        CPrintCondition print;
        print.m_bCombinePages = combine;
        ASSERT_TRUE(job.CheckPageImage(m_page, 2, print, nullptr, PRINT_CHART));
        ASSERT_TRUE(job.CheckPageImage(m_page, 2, print, nullptr, PRINT_CHART));
        EXPECT_NEAR(print.m_dImageWidth, width, 1e-9);
        EXPECT_NEAR(print.m_dImageHeight, combine ? 2 * height : height, 1e-9);
        EXPECT_EQ(print.GetImageFileName(), m_page);
    }
}

// A failure raised while the job is handed over is shown and gives false (never true): the
// sibling tool's installation without the tool's chart folder has no place for the job.
TEST_F(ChartPrintJobTest, AnExceptionOfTheJobIsAFailure)
{
    m_install.SetMachineDword(TempInstallation::MachineKey(), QStringLiteral("CODE_RIP"), 10);
    CAppParamSingleton::DeleteInstance();
    ASSERT_EQ(CAppParamSingleton::GetInstance()->GetFlag(CAppParamSingleton::CODE_RIP), 10);
    CZEPCommunicationSingleton::GetInstance()->SetChartFolder(QString());
    EXPECT_FALSE(PrintChart({m_page}, m_filePort, QString()));
    EXPECT_EQ(m_nFileDialogs, 0); // the sibling tool needs no spool file
    ASSERT_EQ(m_messages.size(), 1);
    EXPECT_TRUE(m_messages[0].startsWith(QStringLiteral("An error in a file")))
        << m_messages[0].toStdString();
    EXPECT_TRUE(Calls().empty());

    // With its chart folder, a job that fails leaves no job folder there.
    QTemporaryDir charts;
    CZEPCommunicationSingleton::GetInstance()->SetChartFolder(charts.path() + u'/');
    FailCall("PlusRipRasterData", 2);
    EXPECT_FALSE(PrintChart({m_page}, m_filePort, QString()));
    EXPECT_EQ(m_messages, QStringList{Text(5202)});
    EXPECT_EQ(QDir(charts.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
    ExpectWindowUsable();
}

// The wizard pages' chart printer runs the job over the page's profile wrapper: its print
// settings come up (and are cancelled here); a profile of another kind prints nothing.
TEST_F(ChartPrintJobTest, TheWizardsChartPrinterRunsTheJob)
{
    struct OtherProfile : CWizardProfile
    {
        tintcore::CProfileData* GetProfileData() const override { return nullptr; }
        QString GetFilePath() const override { return {}; }
        void SetFilePath(const QString&) override {}
        bool Save(bool) override { return false; }
        QString GetWorkFolder() const override { return {}; }
        int GetHeadNumber() const override { return -1; }
        int GetPass() const override { return -1; }
        int GetDirection() const override { return -1; }
        int GetHighSpeed() const override { return -1; }
        int GetHalftone() const override { return -1; }
        int GetOverprint() const override { return -1; }
        QString GetInkSetCode() const override { return {}; }
        bool HasListedMedia() const override { return false; }
    } other;
    CChartPrintService printer;
    for (CWizardProfile* profile :
         {static_cast<CWizardProfile*>(&m_profile), static_cast<CWizardProfile*>(&other)}) {
        ModalDriver driver;
        int shown = 0;
        driver.settings = [&](CPrintSettingDialog& dialog) {
            ++shown;
            QTest::mouseClick(
                dialog.findChild<QPushButton*>(QString::number(CPrintSettingDialog::IDC_CANCEL)),
                Qt::LeftButton);
        };
        EXPECT_FALSE(printer.PrintChartFiles(m_profilePath, profile, nullptr, {m_page}, 3, PRINT_CHART));
        EXPECT_EQ(shown, profile == &other ? 0 : 1);
        EXPECT_FALSE(printer.PrintTestImage(m_profilePath, &other, nullptr));
        ExpectWindowUsable();
    }
}

} // namespace
} // namespace rip::test
