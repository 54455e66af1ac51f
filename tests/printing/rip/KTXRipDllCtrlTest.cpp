// The RIP bridge with the real engine library: the calls per layer and the records they carry,
// the bands against a reference rasterisation of the demo chart, every failure with its message
// and a clean end, the abort at a chosen band, the cancel, and a print that the simulated
// printer receives whole.

#include "RipJobFixture.h"

#include "foundation/runner/ModuleManager.h"
#include "foundation/settings/ModelDataParamSingleton.h"
#include "ledgerwell/catalogue/ACInfoInkVolumeTWR.h"
#include "platform/MessageBox.h"
#include "platform/Program.h"
#include "platform/StringTable.h"
#include "printing/rip/RipRaster.h"
#include "support/SimPrinter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>

using namespace ktxrip;

namespace rip::test {
namespace {

constexpr unsigned kClose = CKTXRipDllCtrl::WM_CLOSE;
constexpr unsigned kFailed = CKTXRipDllCtrl::WM_RIP_FAILED;
constexpr unsigned kDone = CKTXRipDllCtrl::WM_RIP_SUCCEEDED;

// The calls of a job in one letter each, a run of colour bands as "c" and of plain bands as "d".
QString Letters(const std::vector<tagRecordedCall>& calls)
{
    static const std::map<std::string, char> letters = {
        {"RenderingSetupEnv", 'S'},  {"PlusRenderingProfileLoad", 'L'}, {"PlusRenderingProfileNColor", 'N'},
        {"PlusRenderingProfileNColorExtra", 'X'}, {"PlusRenderingOpen", 'O'}, {"PlusRipRasterStart", 'T'},
        {"PlusRipColorTransfer", 'C'}, {"PlusRipRasterData", 'D'}, {"PlusRipRasterPage", 'P'},
        {"PlusRenderingClose", 'E'}, {"PlusRenderingProfileClose", 'F'}, {"RenderingCancel", 'Z'},
    };
    QString text;
    for (const auto& c : calls) {
        const auto it = letters.find(c.name);
        text += it == letters.end() ? QChar(u'?') : QChar(QLatin1Char(it->second));
    }
    text.replace(QRegularExpression(QStringLiteral("(CD)+")), QStringLiteral("c"));
    text.replace(QRegularExpression(QStringLiteral("D+")), QStringLiteral("d"));
    return text;
}

std::vector<const tagRecordedCall*> Named(const std::vector<tagRecordedCall>& calls, const char* name)
{
    std::vector<const tagRecordedCall*> out;
    for (const auto& c : calls)
        if (c.name == name)
            out.push_back(&c);
    return out;
}

QString TextAt(const std::vector<unsigned char>& record, std::size_t offset, std::size_t units)
{
    std::vector<char16_t> text(units);
    const std::size_t n = GetText(record.data(), offset, units, text.data());
    return QString::fromUtf16(text.data(), qsizetype(n));
}

class KTXRipDllCtrlTest : public RipJobTest
{
protected:
    // A 720 dpi profile whose header names the demo catalogue's model and ink: what the ink
    // volumes are looked up by.
    static ProfileSpec EstimateSpec(const char* model, const char* subCode, int dotKind, int inkType)
    {
        ProfileSpec spec;
        spec.scan = 720;
        spec.feed = 720;
        spec.dotKind = dotKind;
        spec.modelCode = QString::fromLatin1(model);
        spec.modelSubCode = QString::fromLatin1(subCode);
        spec.inkType = inkType;
        spec.inkMaker = 1;
        spec.inkVersion = 1;
        return spec;
    }
    // Prints the page with the ink estimate.
    void RunEstimate(const QString& page)
    {
        CPrintCondition print;
        FilePrint(print);
        print.m_bInkEstimate = true;
        CKTXRipDllCtrl bridge;
        Run(bridge, print, {page});
    }
    // The dot counts (per ink: dot size and count, in the order posted) and the consumption per
    // ink the last job posted.
    std::pair<std::map<int, std::vector<std::pair<int, std::int64_t>>>, std::map<int, std::uint32_t>> Estimate() const
    {
        std::map<int, std::vector<std::pair<int, std::int64_t>>> dots;
        std::map<int, std::uint32_t> consumption;
        for (const auto& e : m_log.entries) {
            if (e.message == CKTXRipDllCtrl::WM_RIP_DOTCOUNT)
                dots[int(e.wParam >> 32)].emplace_back(int(std::int32_t(e.wParam & 0xFFFFFFFFu)),
                                                       std::int64_t(e.lParam));
            if (e.message == CKTXRipDllCtrl::WM_RIP_CONSUMPTION)
                consumption[int(e.wParam)] = std::uint32_t(e.lParam);
        }
        return {dots, consumption};
    }
};

// ---- Calls and records ----

TEST_F(KTXRipDllCtrlTest, CallsEveryLayerInTheOrderOfThePrint)
{
    const QString page = ChartPage();
    const QString replace = m_install.Path(QStringLiteral("Adjust/replace.ini"));
    struct Case
    {
        int order;
        bool withReplace;
        const char* calls;
        int layerCode;
    };
    const Case cases[] = {
        {0, true, "SLNXOTcPEFSLNXOTcPEF", 100},  // every page, colour only
        {1, false, "SLNXOTcPEFSLNXOTcPEF", 201}, // no replacement file: the colour layer of every page
        {1, true, "SLNXOTdPEFSLNXOTcPEF", 201},  // page 0 only: special, then colour
        {2, true, "SLNXOTcPEFSLNXOTdPEF", 202},  // page 0 only: colour, then special
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order * 10 + c.withReplace);
        CPrintCondition print;
        FilePrint(print);
        print.m_nLayerOrder = c.order;
        print.m_strReplaceFile = c.withReplace ? replace : QString();
        CKTXRipDllCtrl bridge;
        Run(bridge, print, {page, page});
        EXPECT_EQ(m_messages, QStringList());
        EXPECT_EQ(m_log.Messages({kDone, kFailed, kClose}), (std::vector<unsigned>{kDone, kClose}));
        const auto calls = Calls();
        EXPECT_EQ(Letters(calls), QString::fromLatin1(c.calls));
        // What the engine was handed when each layer opened.
        const auto opens = Named(calls, "PlusRenderingOpen");
        ASSERT_EQ(opens.size(), 2u);
        const bool specialFirst = c.withReplace && c.order == 1;
        for (std::size_t i = 0; i < opens.size(); ++i) {
            const std::vector<unsigned char>& record = opens[i]->arguments.at(0);
            EXPECT_EQ(TextAt(record, rjs::kProfilePath, rjs::kTextUnits), m_profilePath);
            const bool special = c.withReplace && c.order != 0 && (i == 0) == specialFirst;
            EXPECT_EQ(TextAt(record, rjs::kReplaceFile, rjs::kTextUnits), special ? replace : QString()) << i;
            EXPECT_EQ(GetInt(record.data(), rjs::kLayerCode), c.layerCode);
            EXPECT_EQ(GetInt(record.data(), rjs::kEnginePlaneCount), 4);
        }
        // The raster header: planes, bits, 1, height, width of the page at 180 dpi.
        const CRipRaster::tagGeometry& g = bridge.GetGeometry();
        EXPECT_EQ(g.nRasterWidth, 1033);
        EXPECT_EQ(g.nRasterHeight, 225);
        for (const auto* start : Named(calls, "PlusRipRasterStart")) {
            const auto& h = start->arguments.at(0);
            EXPECT_EQ((std::vector<int>{GetInt(h.data(), 0), GetInt(h.data(), 4), GetInt(h.data(), 8),
                                        GetInt(h.data(), 12), GetInt(h.data(), 16)}),
                      (std::vector<int>{4, 8, 1, 225, 1033}));
        }
        // The colour transfer: pixels of the band, its kind and sample range, four input planes.
        const auto transfers = Named(calls, "PlusRipColorTransfer");
        ASSERT_FALSE(transfers.empty());
        const auto& t = transfers.front()->arguments.at(0);
        EXPECT_EQ((std::vector<int>{GetInt(t.data(), 0), GetInt(t.data(), 4), GetInt(t.data(), 8),
                                    GetInt(t.data(), 12), GetInt(t.data(), 16), GetInt(t.data(), 20),
                                    GetInt(t.data(), 24), GetInt(t.data(), 28), GetInt(t.data(), 32),
                                    GetInt(t.data(), 36)}),
                  (std::vector<int>{64 * 1033, 0, 1, 0, INPUT_CMYK, 1, 0, 0, 8, 255}));
        EXPECT_EQ(transfers.front()->arguments.size(), 5u);
        EXPECT_EQ(GetU32(t.data(), rct::kPlaneTable + 16), kNoHandle);
        EXPECT_FALSE(bridge.IsLibraryLoaded());
    }
}

// The bands the engine receives are those of a plain rasterisation of the demo chart.
TEST_F(KTXRipDllCtrlTest, BandsEqualAReferenceRasterisationOfTheDemoChart)
{
    std::array<std::uint16_t, 256> times257{};
    for (int i = 0; i < 256; ++i)
        times257[std::size_t(i)] = std::uint16_t(i * 257);
    struct Case
    {
        bool cmyk;
        bool mirrorOption;
        int bits;
        int specialInkKind;
    };
    const Case cases[] = {
        {true, true, 8, 0},   // CMYK as it is
        {false, false, 8, 0}, // RGB, mirror option off: mirrored
        {true, true, 16, 0},  // 16 bits: x 257
        {true, false, 16, 2}, // 16 bits with a special-ink kind: the percent steps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cmyk * 1000 + c.mirrorOption * 100 + c.bits + c.specialInkKind);
        const QString page = ChartPage(c.cmyk);
        imaging::CRasterImage source;
        ASSERT_TRUE(source.Load(page));
        CPrintCondition print;
        FilePrint(print);
        print.m_bMirror = c.mirrorOption;
        print.m_nBitDepth = c.bits;
        print.m_nSpecialInkKind = c.specialInkKind;
        CKTXRipDllCtrl bridge;
        Run(bridge, print, {page});
        ASSERT_EQ(m_messages, QStringList());
        std::vector<QByteArray> received;
        const auto calls = Calls();
        for (const auto* data : Named(calls, "PlusRipRasterData")) {
            const auto& bytes = data->arguments.at(1);
            received.emplace_back(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
        }
        const auto& table = CRipRaster::UsesPercentSteps(c.specialInkKind) ? CRipRaster::PercentStepTable() : times257;
        const std::vector<QByteArray> reference = ReferenceBands(source, 1033, 225, !c.mirrorOption, c.bits, table);
        ASSERT_EQ(received.size(), reference.size());
        // A special-ink kind gives the engine a fifth, non-colour plane: the colour planes are
        // compared, the fifth is only counted.
        const auto starts = Named(calls, "PlusRipRasterStart");
        ASSERT_FALSE(starts.empty());
        const int planes = GetInt(starts.front()->arguments.at(0).data(), rrh::kPlanes);
        EXPECT_EQ(planes, c.specialInkKind ? 5 : 4);
        const qsizetype colorRow = qsizetype(4) * 1033 * (c.bits / 8);
        const qsizetype fullRow = colorRow / 4 * planes;
        for (std::size_t b = 0; b < received.size(); ++b) {
            ASSERT_EQ(received[b].size() / fullRow, reference[b].size() / colorRow) << "band " << b;
            QByteArray colors;
            for (qsizetype at = 0; at < received[b].size(); at += fullRow)
                colors += received[b].mid(at, colorRow);
            EXPECT_TRUE(colors == reference[b]) << "band " << b;
        }
        // A plane the page does not feed reaches the transfer cleared (arguments: the record,
        // then the input planes).
        for (const auto* transfer : Named(calls, "PlusRipColorTransfer"))
            for (std::size_t a = 5; a < transfer->arguments.size(); ++a) {
                const auto& plane = transfer->arguments[a];
                EXPECT_TRUE(std::all_of(plane.begin(), plane.end(), [](unsigned char b) { return b == 0; }))
                    << "input plane " << a - 1;
            }
        // The spool file holds the same bands.
        QFile spool(m_spoolPath);
        ASSERT_TRUE(spool.open(QIODevice::ReadOnly));
        EXPECT_TRUE(spool.readAll().contains(received.back()));
    }
}

// ---- Failures ----

TEST_F(KTXRipDllCtrlTest, EveryFailureEndsWithItsMessageAndNothingLeftOpen)
{
    const QString page = ChartPage();
    struct Case
    {
        const char* call;
        int at;
        unsigned id;
        const char* calls;
    };
    const Case cases[] = {
        {"PlusRenderingProfileLoad", 1, 6100, "SL"},
        {"PlusRenderingOpen", 1, 5200, "SLNXOF"},
        {"PlusRipRasterStart", 1, 5200, "SLNXOTEF"},
        {"PlusRipColorTransfer", 2, 5201, "SLNXOTcCEF"},
        {"PlusRipRasterData", 2, 5202, "SLNXOTcEF"},
        {"PlusRipRasterPage", 1, 5202, "SLNXOTcPEF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        FailCall(c.call, c.at);
        CPrintCondition print;
        FilePrint(print);
        CKTXRipDllCtrl bridge;
        Run(bridge, print, {page, page});
        EXPECT_EQ(BoxId(), c.id);
        ASSERT_EQ(m_styles.size(), 1u);
        EXPECT_EQ(m_styles[0] & platform::MB_ICONMASK, platform::MB_ICONERROR);
        EXPECT_EQ(m_log.Messages({kDone, kFailed, kClose}), (std::vector<unsigned>{kFailed, kClose}));
        // Closed once, and only what was opened.
        EXPECT_EQ(Letters(Calls()), QString::fromLatin1(c.calls));
        EXPECT_FALSE(bridge.IsLibraryLoaded());
        EXPECT_FALSE(CKTXRipDllCtrl::IsAborted());
        EXPECT_EQ(bridge.GetCancelRequest(), 0);
    }
}

// A page that cannot be loaded after the first page was printed and closed: no second close.
TEST_F(KTXRipDllCtrlTest, APageThatCannotBeLoadedLaterClosesNothingTwice)
{
    const QString page = ChartPage();
    CPrintCondition print;
    FilePrint(print);
    CKTXRipDllCtrl bridge;
    Run(bridge, print, {page, m_install.Path(QStringLiteral("Job/pages/missing.tif"))});
    EXPECT_EQ(BoxId(), 4007u);
    EXPECT_EQ(m_styles.at(0) & platform::MB_ICONMASK, platform::MB_ICONINFORMATION);
    EXPECT_EQ(Letters(Calls()), QStringLiteral("SLNXOTcPEF"));
    EXPECT_EQ(m_log.Messages({kDone, kFailed, kClose}), (std::vector<unsigned>{kFailed, kClose}));
}

// Failures before anything reaches the engine.
TEST_F(KTXRipDllCtrlTest, RefusesBeforeTheEngineIsCalled)
{
    const QString page = ChartPage();
    // A library without PlusRipRasterData, in a program folder of its own.
    const QString partial = QStringLiteral(VELMORA_BINARY_DIR "/bin/ktxrip-partial/program");
    QFile::remove(m_install.Path(QStringLiteral("Job/pages/page.png")));
    QFile::copy(page, m_install.Path(QStringLiteral("Job/pages/page.png")));
    struct Case
    {
        const char* name;
        QString program; // the running program's path; empty: the real one
        QString file;
        unsigned id;
    };
    const Case cases[] = {
        {"no library", m_install.Path(QStringLiteral("Job/program")), page, 5100},
        {"an export missing", partial, page, 5100},
        {"not a page file", QString(), m_install.Path(QStringLiteral("Job/pages/page.png")), 5600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.program.isEmpty())
            platform::SetRunningProgramPathForTest(c.program);
        CPrintCondition print;
        FilePrint(print);
        CKTXRipDllCtrl bridge;
        Run(bridge, print, {c.file});
        platform::SetRunningProgramPathForTest(m_install.Path(QStringLiteral("Bin/VelmoraTintwrightII")));
        EXPECT_EQ(BoxId(), c.id);
        EXPECT_TRUE(Calls().empty());
        EXPECT_EQ(m_log.Messages({kDone, kFailed, kClose}), (std::vector<unsigned>{kFailed, kClose}));
    }
}

// The pass of the print must lie in the model's band-pass range (2 to 16 on this model).
TEST_F(KTXRipDllCtrlTest, PassOutsideTheBandPassRangeIsRefused)
{
    ProfileSpec spec;
    spec.maskByte = true;
    spec.mask = true;
    spec.maskParams = {3, 8, 2};
    m_profilePath = WriteProfile(QStringLiteral("mask.icc"), spec);
    m_condition = Condition(kModelV5, QStringLiteral("0060100101"), 1440);
    for (const auto& [pass, id] : {std::pair{4, 5827u}, std::pair{8, 0u}, std::pair{64, 0u}, std::pair{68, 5827u}}) {
        SCOPED_TRACE(pass);
        CPrintCondition print;
        FilePrint(print);
        print.m_nPass = pass;
        CKTXRipDllCtrl bridge;
        Run(bridge, print, {});
        // This model's UV lamps have no values in the profile: that question is answered No.
        m_messages.removeAll(platform::LoadString(CRipSettingsRecord::kQuestionUVLamp));
        EXPECT_EQ(BoxId(), id);
        EXPECT_EQ(m_log.Messages({kDone, kFailed, kClose}),
                  (std::vector<unsigned>{id ? kFailed : kDone, kClose}));
    }
}

// A page wider than the model's printable width asks whether to go on: No cancels the job
// before the engine is opened, Yes prints it.
TEST_F(KTXRipDllCtrlTest, APageBeyondThePrintableWidthAsksFirst)
{
    const QString table = m_install.Path(QStringLiteral("Parameter/ModelData.ini"));
    QFile file(table);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray ini = file.readAll();
    file.close();
    ASSERT_TRUE(ini.contains("QSScanLimit=1600"));
    m_install.WriteFile(QStringLiteral("Parameter/ModelData.ini"), ini.replace("QSScanLimit=1600", "QSScanLimit=100"));
    CModelDataParamSingleton::DeleteInstance();
    const QString page = ChartPage(); // 146 mm wide
    const QString question =
        QStringLiteral("Selected printer cannot print the part of over the width of 100mm.\nDo you continue printing?");
    for (const int answer : {platform::IDNO, platform::IDYES}) {
        SCOPED_TRACE(answer);
        m_answer = answer;
        CPrintCondition print;
        FilePrint(print);
        CKTXRipDllCtrl bridge;
        Run(bridge, print, {page});
        ASSERT_FALSE(m_messages.isEmpty());
        EXPECT_EQ(m_messages[0], question);
        const bool go = answer == platform::IDYES;
        EXPECT_EQ(m_messages.size(), go ? 1 : 2);
        EXPECT_EQ(BoxId(1), go ? 0u : 5204u);
        EXPECT_EQ(m_log.Messages({kDone, kFailed, kClose}), (std::vector<unsigned>{go ? kDone : kFailed, kClose}));
        EXPECT_EQ(Letters(Calls()), go ? QStringLiteral("SLNXOTcPEF") : QString());
        EXPECT_EQ(GetInt(bridge.GetRecord().GetSettings().bytes, rjs::kPrintableWidth), 710);
    }
    CModelDataParamSingleton::DeleteInstance();
}

// The engine aborts at the third band: the two before it were written, the job ends with 5202.
TEST_F(KTXRipDllCtrlTest, AbortAtAChosenBand)
{
    const QString page = ChartPage();
    FailCall("PlusRipRasterData", 3);
    CPrintCondition print;
    FilePrint(print);
    CKTXRipDllCtrl bridge;
    Run(bridge, print, {page});
    EXPECT_EQ(BoxId(), 5202u);
    const auto calls = Calls();
    EXPECT_EQ(Named(calls, "PlusRipRasterData").size(), 3u);
    EXPECT_EQ(Letters(calls), QStringLiteral("SLNXOTcEF"));
    QFile spool(m_spoolPath);
    ASSERT_TRUE(spool.open(QIODevice::ReadOnly));
    EXPECT_EQ(spool.readAll().count("BAND"), 2);
    EXPECT_FALSE(CKTXRipDllCtrl::IsAborted());
}

// The operator cancels while the page is sent: the engine is told, the job ends with 5204.
class CancellingBridge : public CKTXRipDllCtrl
{
protected:
    void Post(unsigned message, platform::WPARAM wParam, platform::LPARAM lParam) override
    {
        if (message == WM_RIP_PROGRESS && wParam >= 40)
            SetCancel(1);
        CKTXRipDllCtrl::Post(message, wParam, lParam);
    }
};

TEST_F(KTXRipDllCtrlTest, CancelTellsTheEngineAndEndsTheJob)
{
    const QString page = ChartPage();
    CPrintCondition print;
    FilePrint(print);
    CancellingBridge bridge;
    Run(bridge, print, {page, page});
    EXPECT_EQ(BoxId(), 5204u);
    EXPECT_EQ(m_styles.at(0) & platform::MB_ICONMASK, platform::MB_ICONINFORMATION);
    EXPECT_TRUE(Letters(Calls()).endsWith(QStringLiteral("ZEF"))) << Letters(Calls()).toStdString();
    const auto calls = Calls();
    EXPECT_EQ(Named(calls, "PlusRenderingOpen").size(), 1u);
    EXPECT_EQ(m_log.Messages({kDone, kFailed, kClose}), (std::vector<unsigned>{kFailed, kClose}));
    EXPECT_EQ(bridge.GetCancelRequest(), 0);
}

// The end: stage 3 before the end message, and every update posted before it.
TEST_F(KTXRipDllCtrlTest, ReportsStagesProgressAndFilesBeforeTheEnd)
{
    const QString page = ChartPage();
    CPrintCondition print;
    FilePrint(print);
    CKTXRipDllCtrl bridge;
    Run(bridge, print, {page, page});
    std::vector<int> stages, files;
    bool mirrorShown = false;
    for (const auto& e : m_log.entries) {
        if (e.message == CKTXRipDllCtrl::WM_RIP_STAGE) {
            if (stages.empty() || stages.back() != int(e.wParam))
                stages.push_back(int(e.wParam));
            mirrorShown = mirrorShown || (e.wParam == 1 && e.lParam == 1);
        }
        if (e.message == CKTXRipDllCtrl::WM_RIP_SHOWFILE)
            files.push_back(int(e.wParam));
    }
    // Adjusting, output, adjusting, output, finishing; with the mirror option on: "(Mirror)".
    EXPECT_EQ(stages, (std::vector<int>{1, 2, 1, 2, 3}));
    EXPECT_TRUE(mirrorShown);
    EXPECT_EQ(files, (std::vector<int>{0, 1}));
    EXPECT_EQ(m_log.entries.back().message, CKTXRipDllCtrl::WM_RIP_STAGE); // stage 3, the last one posted
    int last = -1;
    for (const auto& e : m_log.entries)
        if (e.message == CKTXRipDllCtrl::WM_RIP_PROGRESS)
            last = int(e.wParam);
    EXPECT_EQ(last, 100);
}

// ---- Dot counts and ink consumption ----

// With the ink estimate each closed rendering posts its dot counts (per ink: sizes 2, 1, 0) and
// the consumption of each ink: the sum of count x volume / 10,000,000 per size, each share
// truncated. The demo volumes for this profile: cyan 10, 20, 30; the others 11, 21, 31.
TEST_F(KTXRipDllCtrlTest, DotCountsAndInkConsumptionOfAPrint)
{
    ProfileSpec spec = EstimateSpec("VM16", "01", 2, 10);
    spec.waveForm = 1;
    m_profilePath = WriteProfile(QStringLiteral("estimate.icc"), spec);
    RunEstimate(ChartPage());
    EXPECT_EQ(m_messages, QStringList());
    EXPECT_EQ(m_log.Messages({kDone, kFailed, kClose}), (std::vector<unsigned>{kDone, kClose}));

    const auto [dots, consumption] = Estimate();
    ASSERT_EQ(dots.size(), 4u);
    std::int64_t all = 0;
    for (const auto& [ink, sizes] : dots) {
        SCOPED_TRACE(ink);
        ASSERT_EQ(sizes.size(), 3u);
        EXPECT_EQ(sizes[0].first, 2);
        EXPECT_EQ(sizes[1].first, 1);
        EXPECT_EQ(sizes[2].first, 0);
        const std::int64_t volume[3] = {ink == 1 ? 10 : 11, ink == 1 ? 20 : 21, ink == 1 ? 30 : 31};
        std::int64_t expected = 0;
        for (const auto& [size, count] : sizes) {
            expected += count * volume[size] / 10000000;
            all += count;
        }
        EXPECT_EQ(consumption.at(ink), std::uint32_t(expected));
    }
    // The page is mostly ink: millions of dots, and some microlitres of each ink.
    EXPECT_GT(all, 1000000);
    EXPECT_GT(consumption.at(1), 0u);
}

// One dot size: the engine counts every dot as large; one record of size -1 per ink, and the
// consumption is that count times the one volume (the demo's 9).
TEST_F(KTXRipDllCtrlTest, ASingleDotSizeGivesOneRecordPerInk)
{
    m_profilePath = WriteProfile(QStringLiteral("single.icc"), EstimateSpec("VB64", "02", 1, 20));
    RunEstimate(ChartPage());
    EXPECT_EQ(m_messages, QStringList());
    const auto [dots, consumption] = Estimate();
    ASSERT_EQ(dots.size(), 4u);
    for (const auto& [ink, sizes] : dots) {
        SCOPED_TRACE(ink);
        ASSERT_EQ(sizes.size(), 1u);
        EXPECT_EQ(sizes[0].first, -1);
        EXPECT_GT(sizes[0].second, 0);
        EXPECT_EQ(consumption.at(ink), std::uint32_t(sizes[0].second * 9 / 10000000));
    }
}

// A profile with SD dot sizes: the volumes are looked up with the calculation sizes of the
// selection whose sizes are the profile's, or with the profile's own when none matches.
TEST_F(KTXRipDllCtrlTest, SDDotSizesTakeTheMatchingSelectionsCalculationSizes)
{
    ProfileSpec spec = EstimateSpec("VM16", "01", 2, 10);
    spec.media = {{6, {10, 20, 30}}}; // small, middle, large
    m_profilePath = WriteProfile(QStringLiteral("sd.icc"), spec);
    const QString model = m_condition->GetModelCode();
    const QString mk5 = m_condition->GetOutputSettingModeKey().left(5);
    tintcore::_tagDeviceProfileInfo info;
    info.strModelCode[0] = spec.modelCode;
    info.strModelCode[1] = spec.modelSubCode;
    info.nScanResolution = info.nFeedResolution = 720;
    info.nDotKind = 2;
    info.nInkTypeCode = 10;
    info.nInkMakerCode = 1;
    info.nInkVersion = 1;
    const QString page = ChartPage();
    struct Case
    {
        const char* what;
        std::uint32_t small, middle, large; // the selection's sizes
        std::uint32_t sizes[3];             // what the volumes are looked up with
        int count;                          // the selection count the file declares
    };
    const Case cases[] = {
        {"a matching selection", 10, 20, 30, {11, 22, 33}, 2},
        {"none matches", 10, 20, 31, {10, 20, 30}, 2},
        // A count no file holds must not keep the estimate reading for ever.
        {"a count far beyond the file", 10, 20, 31, {10, 20, 30}, 2000000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_install.WriteFile(QStringLiteral("Parameter/DotSizeSD.ini"),
                            QStringLiteral("[%1:%2]\r\nSelectionCount=%6\r\n[%1:%2:0]\r\nSD_Small=5\r\nSD_Middle=6\r\n"
                                           "SD_Large=7\r\n[%1:%2:1]\r\nSD_Small=%3\r\nSD_Middle=%4\r\nSD_Large=%5\r\n"
                                           "SD_Calc_Small=11\r\nSD_Calc_Middle=22\r\nSD_Calc_Large=33\r\n")
                                .arg(model, mk5)
                                .arg(c.small)
                                .arg(c.middle)
                                .arg(c.large)
                                .arg(c.count)
                                .toLatin1());
        RunEstimate(page);
        ASSERT_EQ(m_messages, QStringList());
        const auto [dots, consumption] = Estimate();
        ASSERT_EQ(dots.size(), 4u);
        ledgerwell::CACInfoInkVolumeTWR volumes;
        for (const auto& [ink, sizes] : dots) {
            SCOPED_TRACE(ink);
            std::uint32_t volume[3] = {};
            ledgerwell::CError error;
            ASSERT_TRUE(volumes.GetInkVolumeSD(&info, c.sizes, 3, volume, ink, &error));
            std::int64_t expected = 0;
            for (const auto& [size, count] : sizes)
                expected += count * volume[size] / 10000000;
            EXPECT_EQ(consumption.at(ink), std::uint32_t(expected));
        }
    }
}

// A profile whose inks have no volumes: the failed query is named, the print itself goes on.
TEST_F(KTXRipDllCtrlTest, MissingInkVolumesAreReportedWithTheirQuery)
{
    RunEstimate(ChartPage());
    EXPECT_EQ(m_messages, QStringList{platform::LoadString(4300) + QStringLiteral("  2")});
    EXPECT_EQ(m_log.Messages({kDone, kFailed, kClose, CKTXRipDllCtrl::WM_RIP_DOTCOUNT}),
              (std::vector<unsigned>{kDone, kClose}));
}

// ---- The simulated printer ----

TEST_F(KTXRipDllCtrlTest, APrintReachesTheSimulatedPrinterWhole)
{
    const QString page = ChartPage();
    // The same job into the spool file first: the bytes the printer must receive.
    CPrintCondition toFile;
    FilePrint(toFile);
    m_install.DeleteMachineValue(kEngineKey, QString::fromLatin1(kValueRecordFile));
    {
        CKTXRipDllCtrl bridge;
        Run(bridge, toFile, {page, page});
    }
    QFile spool(m_spoolPath);
    ASSERT_TRUE(spool.open(QIODevice::ReadOnly));
    const QByteArray expected = spool.readAll();
    ASSERT_GT(expected.size(), 1000);

    const QString received = m_install.Path(QStringLiteral("Job/printer.bin"));
    velmora::test::SimPrinter printer({QStringLiteral("-discovery:127.0.0.1:0"), QStringLiteral("-status:127.0.0.1:0"),
                                       QStringLiteral("-print:127.0.0.1:0"), QStringLiteral("-print-file:") + received});
    ASSERT_TRUE(printer.Ready());
    m_install.SetMachineDword(kEngineKey, QString::fromLatin1(kValuePrintPort), printer.PrintPort());
    CPrintCondition print;
    FilePrint(print);
    print.m_port.m_nPortKind = CPrinterPortInfo::PORT_ETHER;
    print.m_port.FreeLists();
    print.m_port.SetPlotPath("127.0.0.1");
    print.m_port.SetStatusPath("127.0.0.1");
    CKTXRipDllCtrl bridge;
    Run(bridge, print, {page, page});
    EXPECT_EQ(m_messages, QStringList());
    EXPECT_EQ(m_log.Messages({kDone, kFailed, kClose}), (std::vector<unsigned>{kDone, kClose}));
    QElapsedTimer clock;
    clock.start();
    while (QFileInfo(received).size() < expected.size() && clock.elapsed() < 10000)
        QThread::msleep(20);
    QFile file(received);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll() == expected);
}

// A printer that cannot be reached: the open fails.
TEST_F(KTXRipDllCtrlTest, APrinterThatCannotBeReachedFailsTheOpen)
{
    const QString page = ChartPage();
    CPrintCondition print;
    FilePrint(print);
    print.m_port.m_nPortKind = CPrinterPortInfo::PORT_ETHER;
    print.m_port.FreeLists();
    print.m_port.SetPlotPath("no-such-printer");
    CKTXRipDllCtrl bridge;
    Run(bridge, print, {page});
    EXPECT_EQ(BoxId(), 5200u);
    EXPECT_EQ(Letters(Calls()), QStringLiteral("SLNXOF"));
}

} // namespace
} // namespace rip::test
