/*
 * Reads printer status from a device node under one deadline for the whole session. Initialize
 * loads the settings, Open starts the deadline and opens the node, and ReadStatus spends what is
 * left, so several reads share one time-out. Failures are reported through the error object passed
 * in, which each call clears or overwrites.
 */
#include "outrider/AbPortNode.h"
#include "outrider/Settings.h"
#include "platform/DeviceInterfaces.h"
#include "platform/SystemError.h"

#include <QDeadlineTimer>

#include <cerrno>

namespace outrider {

struct AbPortNode::Impl
{
    bool initialized = false;
    Settings settings;
    platform::CDeviceNode node;
    // One time-out for the session, from Open: a read takes what is left of it.
    QDeadlineTimer deadline;
};

AbPortNode::AbPortNode() : m_impl(std::make_unique<Impl>()) {}

AbPortNode::~AbPortNode() = default;

bool AbPortNode::Initialize(bool, COutputError& error)
{
    // A failed repeat clears the flag again, so Open then refuses.
    m_impl->initialized = InitializeSettings(m_impl->settings, error);
    return m_impl->initialized;
}

bool AbPortNode::Open(const char* path, COutputError& error)
{
    if (!CanOpen(m_impl->initialized, path, error))
        return false;
    // Started before the node is looked up, so a slow open shortens the time left for reads.
    m_impl->deadline = QDeadlineTimer(qint64(m_impl->settings.timeoutMs));
    const int rc = m_impl->node.Open(QByteArray(path));
    if (rc != 0)
        error.Set(COutputError::ERR_OPEN,
                  QStringLiteral("%1: %2").arg(QString::fromUtf8(path), platform::SystemErrorText(rc)));
    return rc == 0;
}

int AbPortNode::ReadStatus(unsigned char* buffer, unsigned long* count, COutputError& error)
{
    error.Clear();
    if (!m_impl->node.IsOpen())
        return error.Set(COutputError::ERR_NOT_OPEN, QStringLiteral("The port is not open.")),
               COutputError::ERR_NOT_OPEN;
    if (!buffer || !count)
        return error.Set(COutputError::ERR_PROTOCOL, QStringLiteral("No buffer.")),
               COutputError::ERR_PROTOCOL;
    // Once the deadline has passed, Read gets 0 ms and, for a non-zero size, gives ETIMEDOUT
    // without reading the node.
    qsizetype got = 0;
    const int rc = m_impl->node.Read(reinterpret_cast<char*>(buffer), qsizetype(*count),
                                     int(qMax<qint64>(0, m_impl->deadline.remainingTime())), got);
    *count = static_cast<unsigned long>(got);
    // The count is already stored, so bytes read before a failure are reported along with its
    // code.
    if (rc != 0) {
        const int code = rc == ETIMEDOUT ? COutputError::ERR_TIMEOUT : COutputError::ERR_OPEN;
        error.Set(code, platform::SystemErrorText(rc));
        return code;
    }
    // Read succeeded without a byte: the node was at its end, or *count came in as 0.
    if (got == 0)
        return error.Set(COutputError::ERR_NO_DATA, QStringLiteral("The printer sent no status.")),
               COutputError::ERR_NO_DATA;
    return 0;
}

bool AbPortNode::Close(COutputError& error)
{
    error.Clear();
    // Asked first, because closing the node resets this state.
    const bool wasOpen = m_impl->node.IsOpen();
    m_impl->node.Close();
    if (!wasOpen)
        error.Set(COutputError::ERR_NOT_OPEN, QStringLiteral("The port is not open."));
    return wasOpen;
}

} // namespace outrider
