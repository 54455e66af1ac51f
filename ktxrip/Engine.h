#pragma once
// The stand-in engine behind the exports: one rendering at a time, driven by the program's
// worker thread. A profile load fills the plane count from the settings and reads the profile's
// linearization curves and ink limits (DeviceCurves.h); the colour transfer maps the input
// planes onto the output channels by a fixed rule (RGB inverted into cyan, magenta and yellow;
// CMYK and channel input taken as they are); every plane of a band goes through its ink's curve
// and limit before it is written, and dots are counted per plane and size of what is written
// when the job asks for the ink estimate. Every call is recorded when a record file is set, and
// any call can be made to fail (RipExports.h).
//
// Every record the program hands over is checked against the sizes the engine knows, and every
// block it names through a handle against the size the program's table gives, before it is read.

#include "ktxrip/DeviceCurves.h"
#include "ktxrip/PortWriter.h"
#include "ktxrip/RipExports.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QString>
#include <array>
#include <memory>
#include <mutex>
#include <vector>

namespace ktxrip {

class CEngine
{
public:
    static CEngine& Instance();

    RipBool SetupEnv(const char* name, unsigned char* settings);
    RipBool ProfileLoad(const char* name, unsigned char* settings);
    RipBool ProfileNColor(const char* name, unsigned char* colorBlock);
    RipBool ProfileNColorExtra(const char* name, unsigned char* inkBlock, unsigned char* colorBlock);
    RipBool Open(const char* name, unsigned char* settings, const tagRipCallbacks* callbacks);
    RipBool RasterStart(const char* name, unsigned char* header);
    RipBool ColorTransfer(const char* name, unsigned char* transfer);
    RipBool RasterData(const char* name, unsigned char* band);
    RipBool RasterPage(const char* name);
    RipBool Cancel(const char* name);
    RipBool Close(const char* name, unsigned char* closeResult);
    RipBool ProfileClose(const char* name);
    // The calls the program never makes: recorded, and answered with TRUE.
    RipBool Unused(const char* name, const unsigned char* record, std::size_t size);

private:
    struct Settings
    {
        unsigned printPort = kDefaultPrintPort;
        unsigned timeoutMs = kDefaultTimeoutMs;
        int colorPlanes = 4;
        bool spoolAppend = false;
        QString recordFile;
        QByteArray failCall;
        unsigned failAt = 1;
    };
    struct Argument
    {
        const unsigned char* data;
        std::size_t size;
    };

    CEngine() = default;
    void ReadSettings();
    // Counts the call and tells whether it is the one to fail.
    bool Fails(const char* name);
    void Record(const char* name, std::initializer_list<Argument> arguments);
    void RecordAll(const char* name, const std::vector<Argument>& arguments);
    // Reports a failure of a raster call through the program's callback.
    RipBool Abort();
    unsigned char* Resolve(RipHandle handle, std::size_t& size) const;
    bool Emit(const void* data, std::size_t size);
    bool EmitU32(std::uint32_t value);
    bool OpenOutput(QString& error);
    void CountDots(const unsigned char* buffer, int rows, int rowLength);
    // The band as the printer gets it: the buffer itself when no plane changes, else a copy with
    // every plane through its ink's table.
    const unsigned char* AdjustBand(const unsigned char* buffer, int rows, int rowLength);
    int InkIdOfPlane(int plane) const;
    void EndRendering();

    std::mutex m_mutex;
    Settings m_settings;
    bool m_bSettingsRead = false;
    QHash<QByteArray, unsigned> m_calls;
    QSet<QString> m_spoolFiles; // created since the library was loaded
    QFile m_record;

    // The rendering.
    unsigned char* m_pSettings = nullptr;
    tagRipCallbacks m_callbacks;
    bool m_bOpen = false;
    int m_nColorPlanes = 4;
    std::vector<int> m_specialInks; // engine ink codes of the non-colour planes
    std::unique_ptr<CPortWriter> m_writer;
    bool m_bEstimate = false;
    bool m_bSingleDot = false;
    CDeviceCurves m_curves; // of the profile loaded last
    // The raster.
    bool m_bRaster = false;
    int m_nPlanes = 0;
    int m_nBits = 8;
    int m_nHeight = 0;
    int m_nWidth = 0;
    std::uint32_t m_nBands = 0;
    std::uint64_t m_nBandBytes = 0;
    bool m_bTransferSeen = false;
    std::vector<RipHandle> m_outputPlanes;
    std::size_t m_nOutputBytes = 0;
    std::vector<std::array<std::int64_t, 3>> m_dots; // per band-buffer plane and dot size
    bool m_bTablesReady = false;
    std::vector<std::vector<std::uint16_t>> m_planeTables; // per band-buffer plane; empty: unchanged
    std::vector<std::array<std::uint8_t, 256>> m_planeTables8; // the same for 8-bit samples
    std::vector<unsigned char> m_adjusted;
};

} // namespace ktxrip
