/*
 * Runs a print job from start to end on the calling thread and collects the traces it leaves.
 * SetUp builds the installation, profile and condition and names the recording file; FilePrint,
 * FailCall or UsePrinter adjust the job before Run hands it to the bridge. Run first empties the
 * earlier traces, so Calls, BoxId and m_log then speak of that one job. ReferenceBands stands
 * apart and works out the expected raster from the page's pixels.
 */
#include "RipJobFixture.h"

#include "platform/StringTable.h"
#include "support/SimPrinter.h"

#include <QCoreApplication>
#include <QFile>

namespace rip::test {

bool MessageLog::event(QEvent* event)
{
    if (event->type() != platform::MessageEvent::Type())
        return QObject::event(event);
    const auto* m = static_cast<platform::MessageEvent*>(event);
    // The fields are copied out because Qt deletes a posted event once it has been delivered.
    entries.push_back({m->message(), m->wParam(), m->lParam()});
    return true;
}

std::vector<unsigned> MessageLog::Messages(std::initializer_list<unsigned> only) const
{
    std::vector<unsigned> out;
    for (const Entry& e : entries)
        if (std::find(only.begin(), only.end(), e.message) != only.end())
            out.push_back(e.message);
    return out;
}

void RipJobTest::SetUp()
{
    RipTest::SetUp();
    // The engine library in the installation's program folder, as installed.
    const QString library = QString::fromLatin1(ktxrip::kLibraryFileName);
    // A fatal failure here leaves SetUp, and GoogleTest then skips the test body.
    ASSERT_TRUE(QFile::link(QStringLiteral(VELMORA_BINARY_DIR "/bin/") + library,
                            m_install.Path(QStringLiteral("Bin/") + library)));
    // Text and style are appended together, so after Run entry i of both lists belongs to the same
    // box. m_answer is read when a box appears.
    platform::SetMessageBoxHandler([this](const platform::MessageBoxRequest& request) {
        m_messages.append(request.text);
        m_styles.push_back(request.style);
        return m_answer;
    });
    ProfileSpec spec;
    spec.scan = 180;
    spec.feed = 180;
    m_profilePath = WriteProfile(QStringLiteral("print.icc"), spec);
    m_condition = Condition(kModelV3, QStringLiteral("0040200101"), 720);
    m_spoolPath = m_install.Path(QStringLiteral("Job/print.mrl"));
    m_recordPath = m_install.Path(QStringLiteral("Job/calls.bin"));
    m_install.SetMachineString(kEngineKey, QString::fromLatin1(ktxrip::kValueRecordFile), m_recordPath);
}

QString RipJobTest::ChartPage(bool cmyk)
{
    const QString path = WriteChartPage(m_install.Path(QStringLiteral("Layout/SpectroTable/Linear4.lay")), 1, 72,
                                        cmyk, m_install.Path(QStringLiteral("Job/pages")));
    EXPECT_FALSE(path.isEmpty());
    return path;
}

void RipJobTest::FilePrint(CPrintCondition& print) const
{
    print.m_bNoPort = false;
    print.m_port.m_nPortKind = CPrinterPortInfo::PORT_FILE;
    print.m_port.AllocListA(1);
    print.m_port.SetListAEntry(0, m_spoolPath);
    print.m_nLabelSize = 0;
    print.m_bMirror = true; // the page as it is
    print.m_nBitDepth = 8;
}

void RipJobTest::Run(CKTXRipDllCtrl& bridge, CPrintCondition& print, const QStringList& files)
{
    // The recording outlives a run on disk; if it stayed, a job without engine calls would show
    // those of the previous job.
    QFile::remove(m_recordPath);
    m_log.entries.clear();
    m_messages.clear();
    m_styles.clear();
    for (const QString& file : files)
        bridge.AddFile(file);
    bridge.SetProfilePath(m_profilePath);
    bridge.SetPrintCondition(&print);
    bridge.SetProfileCondition(m_condition.get());
    bridge.SetNotifyWnd(&m_log);
    CModuleManager::ModuleManagerThreadProc(&bridge);
    // No event loop runs here, so posted messages wait for this call while sent ones are logged at
    // once. A posted message can therefore stand in the log after one that was sent later.
    QCoreApplication::sendPostedEvents(&m_log);
}

std::vector<ktxrip::tagRecordedCall> RipJobTest::Calls() const
{
    std::vector<ktxrip::tagRecordedCall> calls;
    // Without a recording the result is empty and the test goes on; a recording that does not
    // parse marks the test as failed.
    QFile file(m_recordPath);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(ktxrip::ParseRecording(reinterpret_cast<const unsigned char*>(bytes.constData()),
                                           std::size_t(bytes.size()), calls));
    }
    return calls;
}

std::vector<std::string> RipJobTest::Names(const std::vector<ktxrip::tagRecordedCall>& calls)
{
    std::vector<std::string> names;
    for (const auto& c : calls)
        names.push_back(c.name);
    return names;
}

unsigned RipJobTest::BoxId(int index) const
{
    if (index >= m_messages.size())
        return 0;
    for (unsigned id : {4007u, 4010u, 5100u, 5200u, 5201u, 5202u, 5204u, 5600u, 5827u, 5925u, 6100u, 6101u})
        if (m_messages[index] == platform::LoadString(id))
            return id;
    return 1;
}

QStringList RipJobTest::StudioPrinterArguments(const QString& printFile)
{
    return {QStringLiteral("-discovery:127.255.255.255:0"), QStringLiteral("-status:127.0.0.2:0"),
            QStringLiteral("-print:127.0.0.2:0"),           QStringLiteral("-print-file:") + printFile,
            QStringLiteral("-maker:UV-300"),                QStringLiteral("-fwtype:1"),
            QStringLiteral("-model:VJ-1638"),               QStringLiteral("-name:Studio A"),
            QStringLiteral("-state:16")};
}

void RipJobTest::UsePrinter(quint16 discoveryPort, quint16 statusPort, quint16 printPort)
{
    velmora::test::SimPrinter::UseLoopbackPrinters(m_install, discoveryPort, statusPort, 2000);
    m_install.SetMachineDword(kEngineKey, QString::fromLatin1(ktxrip::kValuePrintPort), printPort);
    // SetUp named a recording file. With this value gone and the old file removed by Run, Calls
    // comes back empty.
    m_install.DeleteMachineValue(kEngineKey, QString::fromLatin1(ktxrip::kValueRecordFile));
}

// Works through the installation's settings, so it belongs before Run. Nothing here takes the
// values back: they stay for later runs of the same test.
void RipJobTest::FailCall(const char* name, int at)
{
    m_install.SetMachineString(kEngineKey, QString::fromLatin1(ktxrip::kValueFailCall), QString::fromLatin1(name));
    m_install.SetMachineDword(kEngineKey, QString::fromLatin1(ktxrip::kValueFailAt), quint32(at));
}

} // namespace rip::test

namespace rip::test {

std::vector<QByteArray> ReferenceBands(const imaging::CRasterImage& page, int width, int height, bool mirror,
                                       int bits, const std::array<std::uint16_t, 256>& sixteen)
{
    const int sample = bits == 16 ? 2 : 1;
    const int planes = 4;
    const float scaleX = float(page.GetWidth()) / float(width);
    const float scaleY = float(page.GetHeight()) / float(height);
    const bool cmyk = page.GetBpp() == 32;
    std::vector<QByteArray> bands;
    for (int first = 0; first < height; first += 64) {
        const int rows = std::min(64, height - first);
        QByteArray band(qsizetype(rows) * planes * width * sample, '\0');
        auto put = [&](int r, int plane, int j, int value8, bool invert) {
            // Counts samples, not bytes: each row holds its four planes one after the other. With
            // width 100, row 1, plane 2 and column 5 give (4 + 2) * 100 + 5 = 605, which is byte
            // 1210 with 16 bits.
            const qsizetype at = (qsizetype(r) * planes + plane) * width + j;
            if (sample == 1) {
                band[at] = char(invert ? 255 - value8 : value8);
            } else {
                // The inversion comes after the table; looking up 255 - value8 instead can differ
                // by rounding. The low byte is stored first.
                const int v = invert ? 65535 - sixteen[std::size_t(value8)] : sixteen[std::size_t(value8)];
                band[2 * at] = char(v & 0xFF);
                band[2 * at + 1] = char(v >> 8);
            }
        };
        for (int r = 0; r < rows; ++r) {
            // Truncates instead of rounding: 72 rows stretched to 180 give a scale of 0.4, so row
            // 179 reads 71.6, that is 71. The limit catches a float product that reaches the
            // height.
            const int sy = std::min(int(float(first + r) * scaleY), page.GetHeight() - 1);
            const std::uint8_t* row = page.GetRow(sy);
            for (int j = 0; j < width; ++j) {
                int sx = std::min(int(float(j) * scaleX), page.GetWidth() - 1);
                if (mirror)
                    sx = page.GetWidth() - 1 - sx;
                if (cmyk) {
                    const std::uint8_t* px = row + 4 * sx;
                    put(r, 0, j, px[3], false);
                    put(r, 1, j, px[0], false);
                    put(r, 2, j, px[1], false);
                    put(r, 3, j, px[2], false);
                } else {
                    const std::uint8_t* px = row + 3 * sx;
                    // Written although the band starts as zeros, because with 16 bits the sample
                    // is the table's entry 0.
                    put(r, 0, j, 0, false);
                    // Pixels are stored blue, green, red, so px[2] is red and becomes cyan. White
                    // gives no ink, black gives full cyan, magenta and yellow.
                    put(r, 1, j, px[2], true);
                    put(r, 2, j, px[1], true);
                    put(r, 3, j, px[0], true);
                }
            }
        }
        bands.push_back(band);
    }
    return bands;
}

} // namespace rip::test
