#pragma once
// Print jobs through the real RIP engine library: the installation of the settings tests, the
// demo chart's first page drawn into the job folder, a profile at a small device resolution, a
// file-port print condition, the engine's recording of every call, and a window that records the
// messages the bridge sends and posts. Jobs run on the test's own thread, so that every question
// and message is answered in order.

#include "DemoChart.h"
#include "RipFixture.h"

#include "ktxrip/RipRecording.h"
#include "platform/Message.h"
#include "printing/rip/KTXRipDllCtrl.h"

#include <QObject>
#include <vector>

namespace rip::test {

inline const QString kEngineKey = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Velmora\\KtxRip");

// Records the messages it receives, in the order they arrive.
class MessageLog : public QObject
{
public:
    struct Entry
    {
        unsigned message;
        platform::WPARAM wParam;
        platform::LPARAM lParam;
    };
    std::vector<Entry> entries;

    bool event(QEvent* event) override;
    std::vector<unsigned> Messages(std::initializer_list<unsigned> only) const;
};

class RipJobTest : public RipTest
{
protected:
    void SetUp() override;

    // The demo chart page (Linear4, page 1) as a CMYK TIFF or a 24-bit BMP at 72 dpi.
    QString ChartPage(bool cmyk = true);
    // A file-port print of the spool file, 8 bits, no label.
    void FilePrint(CPrintCondition& print) const;
    // Runs Prepare, Execute and the end on this thread; the posted messages are delivered
    // before it returns.
    void Run(CKTXRipDllCtrl& bridge, CPrintCondition& print, const QStringList& files);
    // The engine's calls since the last Run began.
    std::vector<ktxrip::tagRecordedCall> Calls() const;
    static std::vector<std::string> Names(const std::vector<ktxrip::tagRecordedCall>& calls);
    // The string id of the message-box text (ids of the bridge), 0 for none, 1 for another text.
    unsigned BoxId(int index = 0) const;
    void FailCall(const char* name, int at = 1);
    // The arguments of the simulated printer "VJ-1638(Studio A)" on loopback, which appends
    // what it receives to the print file.
    static QStringList StudioPrinterArguments(const QString& printFile);
    // Points the print settings' printer search and the engine's print port at the printer, and
    // lets the engine record nothing.
    void UsePrinter(quint16 discoveryPort, quint16 statusPort, quint16 printPort);

    QString m_profilePath;
    std::unique_ptr<CProfileCondition> m_condition;
    QString m_spoolPath;
    QString m_recordPath;
    MessageLog m_log;
    std::vector<unsigned> m_styles; // of the message boxes
};

} // namespace rip::test

namespace rip::test {

// The bands a page becomes without a label at width x height device pixels, as the engine must
// receive them: nearest neighbour in single precision, mirrored when asked, CMYK taken as it is
// and RGB inverted into cyan, magenta and yellow, black in plane 0; with 16 bits every sample
// through the table. Computed from the page's pixels alone.
std::vector<QByteArray> ReferenceBands(const imaging::CRasterImage& page, int width, int height, bool mirror,
                                       int bits, const std::array<std::uint16_t, 256>& sixteen);

} // namespace rip::test
