#pragma once
// A window that waits for one of the system's messages (platform::MessageEvent): it records
// the first arrival of its message number, with wParam, lParam and the time since Arm. It may
// live on the calling thread (Wait runs the event loop) or on a thread of its own
// (WaitFromOtherThread blocks until the message has arrived there).

#include "platform/Message.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <condition_variable>
#include <mutex>
#include <optional>

namespace velmora::test {

class MessageRecorder : public QObject
{
public:
    struct Arrival
    {
        platform::WPARAM wParam = 0;
        platform::LPARAM lParam = 0;
        qint64 nanoseconds = 0; // since Arm
    };

    explicit MessageRecorder(unsigned message) : m_message(message) { Arm(); }

    // Forgets an arrival and starts the clock.
    void Arm()
    {
        std::lock_guard lock(m_mutex);
        m_arrival.reset();
        m_clock.start();
    }

    std::optional<Arrival> Get() const
    {
        std::lock_guard lock(m_mutex);
        return m_arrival;
    }

    // Runs the caller's event loop until the message arrived (bounded).
    std::optional<Arrival> Wait(int milliseconds = 20000)
    {
        QElapsedTimer waited;
        waited.start();
        while (!Get() && waited.elapsed() < milliseconds)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return Get();
    }

    // For a recorder whose thread runs its own event loop (bounded).
    std::optional<Arrival> WaitFromOtherThread(int milliseconds = 20000)
    {
        std::unique_lock lock(m_mutex);
        m_arrived.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return m_arrival.has_value(); });
        return m_arrival;
    }

    bool event(QEvent* e) override
    {
        if (e->type() != platform::MessageEvent::Type())
            return QObject::event(e);
        const auto* m = static_cast<const platform::MessageEvent*>(e);
        if (m->message() == m_message) {
            std::lock_guard lock(m_mutex);
            if (!m_arrival)
                m_arrival = Arrival{m->wParam(), m->lParam(), m_clock.nsecsElapsed()};
            m_arrived.notify_all();
        }
        return true;
    }

private:
    const unsigned m_message;
    mutable std::mutex m_mutex;
    std::condition_variable m_arrived;
    QElapsedTimer m_clock;
    std::optional<Arrival> m_arrival;
};

} // namespace velmora::test
