#include "platform/SessionEnd.h"

#include <QObject>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {
namespace {

// The write end of the pipe from the signal handler to the UI thread; -1 when none.
volatile sig_atomic_t g_writeFd = -1;

void OnSignal(int)
{
    const int fd = g_writeFd;
    if (fd >= 0) {
        const char byte = 1;
        // Only async-signal-safe calls here; a full pipe means the UI thread has been told.
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
}

} // namespace

bool WatchSessionEnd(QObject* context, std::function<void()> handler)
{
    if (!context || !handler || g_writeFd >= 0)
        return false;
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds) != 0)
        return false;
    auto* notifier = new QSocketNotifier(fds[1], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context,
                     [notifier, readFd = fds[1], handler = std::move(handler)] {
                         char byte = 0;
                         while (::read(readFd, &byte, 1) > 0) {
                         }
                         notifier->setEnabled(false);
                         // Asked once: a second request ends the process without waiting for us.
                         std::signal(SIGTERM, SIG_DFL);
                         handler();
                     });
    QObject::connect(notifier, &QObject::destroyed, [writeFd = fds[0], readFd = fds[1]] {
        std::signal(SIGTERM, SIG_DFL);
        g_writeFd = -1;
        ::close(writeFd);
        ::close(readFd);
    });
    g_writeFd = fds[0];
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    if (::sigaction(SIGTERM, &action, nullptr) != 0) {
        delete notifier;
        return false;
    }
    return true;
}

} // namespace platform
