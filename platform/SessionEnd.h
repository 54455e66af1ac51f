#pragma once
// The end of the operator's session: a program on this system is told with SIGTERM (logout,
// shutdown, a service manager) where a desktop program elsewhere receives its end-session
// message. The handler runs on the UI thread, once, so that the program can end as when its
// window is closed; a second SIGTERM ends the process at once.

#include <functional>

class QObject;

namespace platform {

// Installs the handler; it lives as long as context. False when the signal cannot be watched
// (the process then keeps the default: SIGTERM ends it at once).
bool WatchSessionEnd(QObject* context, std::function<void()> handler);

} // namespace platform
