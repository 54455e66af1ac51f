#pragma once
// Window messages of the system, carried as Qt events: (message, wParam, lParam) posted to or
// sent to a QObject. A receiver overrides QObject::event(), checks MessageEvent::Type() and
// sets the event's result for a sent message. The system's message numbers stay named
// constants in the classes that use them.

#include <QEvent>
#include <QObject>
#include <cstdint>

namespace platform {

using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

class MessageEvent : public QEvent
{
public:
    MessageEvent(unsigned message, WPARAM wParam, LPARAM lParam);
    static QEvent::Type Type();

    unsigned message() const { return m_message; }
    WPARAM wParam() const { return m_wParam; }
    LPARAM lParam() const { return m_lParam; }
    LRESULT result() const { return m_result; }
    void setResult(LRESULT result) { m_result = result; }

private:
    unsigned m_message;
    WPARAM m_wParam;
    LPARAM m_lParam;
    LRESULT m_result = 0;
};

// Queues the message for the receiver's thread; returns false when there is no receiver.
bool PostMessage(QObject* receiver, unsigned message, WPARAM wParam = 0, LPARAM lParam = 0);

// Delivers the message and returns the receiver's result. From another thread the caller
// blocks until the receiver's thread has handled it; a receiver that has gone (null) gives 0.
LRESULT SendMessage(QObject* receiver, unsigned message, WPARAM wParam = 0, LPARAM lParam = 0);

// Numbered timers of a window (SetTimer / KillTimer): one single-shot-free repeating QTimer per
// (receiver, id). Each expiry posts a MessageEvent with message WM_TIMER and wParam = id.
constexpr unsigned WM_TIMER = 0x0113;
constexpr unsigned WM_USER = 0x0400;
void SetTimer(QObject* receiver, unsigned id, int milliseconds);
bool KillTimer(QObject* receiver, unsigned id);

} // namespace platform
