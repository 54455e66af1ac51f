/*
 * Carries numbered messages over Qt's event system. PostMessage queues an event and returns at
 * once, SendMessage delivers one and waits for its result, and a timer expiry goes through
 * PostMessage as WM_TIMER. Timers are found again by object name among the receiver's direct
 * children, so they end with the receiver.
 */
#include "platform/Message.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <QTimer>

namespace platform {

MessageEvent::MessageEvent(unsigned message, WPARAM wParam, LPARAM lParam)
    : QEvent(Type()), m_message(message), m_wParam(wParam), m_lParam(lParam)
{
}

QEvent::Type MessageEvent::Type()
{
    // Registered once and kept, since a second registration would yield a different number.
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

bool PostMessage(QObject* receiver, unsigned message, WPARAM wParam, LPARAM lParam)
{
    if (!receiver)
        return false;
    // The event must be on the heap: Qt's queue takes ownership and deletes it.
    QCoreApplication::postEvent(receiver, new MessageEvent(message, wParam, lParam));
    return true;
}

LRESULT SendMessage(QObject* receiver, unsigned message, WPARAM wParam, LPARAM lParam)
{
    if (!receiver)
        return 0;
    // A blocking queued call to the caller's own thread would deadlock, so this case is delivered
    // directly.
    if (receiver->thread() == QThread::currentThread()) {
        MessageEvent event(message, wParam, lParam);
        QCoreApplication::sendEvent(receiver, &event);
        return event.result();
    }
    LRESULT result = 0;
    QPointer<QObject> guard(receiver);
    QMetaObject::invokeMethod(
        receiver,
        [&] {
            if (!guard)
                return;
            MessageEvent event(message, wParam, lParam);
            QCoreApplication::sendEvent(guard.data(), &event);
            result = event.result();
        },
        Qt::BlockingQueuedConnection);
    return result;
}

namespace {
QString TimerName(unsigned id)
{
    return QStringLiteral("platform-timer-%1").arg(id);
}
} // namespace

void SetTimer(QObject* receiver, unsigned id, int milliseconds)
{
    if (!receiver)
        return;
    auto* timer = receiver->findChild<QTimer*>(TimerName(id), Qt::FindDirectChildrenOnly);
    if (!timer) {
        // A child must live in its parent's thread, so call SetTimer from the receiver's.
        timer = new QTimer(receiver);
        timer->setObjectName(TimerName(id));
        // Connected only on creation; a repeated SetTimer just restarts the timer with the new
        // interval.
        QObject::connect(timer, &QTimer::timeout, receiver,
                         [receiver, id] { PostMessage(receiver, WM_TIMER, id, 0); });
    }
    timer->start(milliseconds);
}

bool KillTimer(QObject* receiver, unsigned id)
{
    if (!receiver)
        return false;
    auto* timer = receiver->findChild<QTimer*>(TimerName(id), Qt::FindDirectChildrenOnly);
    if (!timer)
        return false;
    // Stops further expiries, but a WM_TIMER already posted is still delivered.
    delete timer;
    return true;
}

} // namespace platform
