/*
 * Runs wizard code behind a catch-all, so that a failure becomes a message and a false result
 * instead of an exception in Qt's event loop. Reporting branches on the exception type, most
 * specific first.
 */
#include "wizard/WizardGuard.h"

#include "foundation/settings/TWRException.h"
#include "platform/MessageBox.h"

namespace {
// The handler of other exceptions must not throw either.
void HandleOther(const std::function<void(const std::exception*)>& onOther, const std::exception* exception)
{
    // An empty std::function would throw when called, so the generic report takes its place.
    if (!onOther) {
        ReportUnexpectedException(exception);
        return;
    }
    // This runs inside a catch block of CallGuarded, whose sibling handlers would not catch a
    // second throw.
    try {
        onOther(exception);
    } catch (...) {
        ReportUnexpectedException(nullptr);
    }
}
} // namespace

bool CallGuarded(const std::function<void()>& action,
                 const std::function<void(const std::exception*)>& onOther)
{
    try {
        action();
        return true;
    } catch (const CTWRException& e) {
        e.ReportError(e.GetErrorType() == CTWRException::TYPE_INFORMATION ? platform::MB_ICONINFORMATION
                                                                          : platform::MB_ICONERROR);
    } catch (const std::exception& e) {
        HandleOther(onOther, &e);
    } catch (...) {
        HandleOther(onOther, nullptr);
    }
    return false;
}

void ReportUnexpectedException(const std::exception*)
{
    platform::MessageBoxId(nullptr, 0xF020, platform::MB_OK | platform::MB_ICONERROR);
}
