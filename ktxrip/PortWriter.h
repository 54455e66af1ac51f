#pragma once
// Where the engine's raster stream goes: a spool or device file, or the print-data port of an
// Ethernet printer. Every wait on a printer is bounded by the time-out of the settings.

#include <QByteArray>
#include <QString>
#include <memory>

namespace ktxrip {

class CPortWriter
{
public:
    virtual ~CPortWriter() = default;
    // False when not every byte could be written.
    virtual bool Write(const void* data, std::size_t size) = 0;
    // Hands over what is pending and ends the output; false when that failed.
    virtual bool Finish() = 0;

    // A file: created (emptied) or appended to.
    static std::unique_ptr<CPortWriter> OpenFile(const QString& path, bool append, QString& error);
    // A TCP connection to address:port (a dotted IPv4 address, so that no name lookup can wait
    // without bound).
    static std::unique_ptr<CPortWriter> OpenSocket(const QByteArray& address, unsigned port, unsigned timeoutMs,
                                                   QString& error);
};

} // namespace ktxrip
