#pragma once
// Exceptions never leave a Qt slot or event handler (Qt cannot unwind through its event
// loop). Every entry from the event loop into wizard code runs through CallGuarded.

#include <exception>
#include <functional>

// Runs the action. A CTWRException is reported with ReportError (information icon for
// its information type, error icon otherwise); any other exception goes to onOther when
// given, else it is reported with the generic error text. False when the action threw.
bool CallGuarded(const std::function<void()>& action,
                 const std::function<void(const std::exception*)>& onOther = {});

// The generic report of an exception that is no CTWRException (null when not a
// std::exception): the message box with string 0xF020 and the error icon.
void ReportUnexpectedException(const std::exception* exception);
