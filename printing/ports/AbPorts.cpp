/*
 * Runs a port search in a fixed frame: Refresh empties the lists, then calls the derived class's
 * EnumDevices and turns a standard exception into false.
 */
#include "printing/ports/AbPorts.h"
#include "platform/Ansi.h"

#include <exception>

AbPorts::AbPorts() = default;

AbPorts::~AbPorts() = default;

bool AbPorts::Refresh()
{
    // Emptying first keeps entries of an earlier search from mixing with the new ones.
    FreeBuffers();
    try {
        return EnumDevices();
    } catch (const std::exception&) {
        return false;
    }
}

std::optional<QByteArray> AbPorts::AllocBuffer(qsizetype bytes)
{
    if (bytes <= 0)
        return std::nullopt;
    for (int attempt = 0; attempt < kAllocAttempts; ++attempt) {
        try {
            QByteArray block(bytes, '\0');
            if (block.size() >= bytes)
                return block;
        } catch (const std::bad_alloc&) {
        }
    }
    return std::nullopt;
}

void AbPorts::FreeBuffers()
{
    m_plotDevices.clear();
    m_statusDevices.clear();
}

bool AbPorts::AppendText(QList<QByteArray>& list, const QByteArray& text, qsizetype blockBytes)
{
    if (!AllocBuffer(blockBytes))
        return false;
    // One byte stays free for the terminator: a 64-byte block keeps at most 63.
    list.append(platform::CutToBytes(text, blockBytes - 1));
    return true;
}
