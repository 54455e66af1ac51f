#pragma once
// Helpers for the offscreen control tests: a parent window that records the window messages
// it receives, and a shown, active top-level window to put controls into.

#include "platform/Message.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <tuple>
#include <vector>

struct RecordedMessage
{
    unsigned message;
    platform::WPARAM wParam;
    platform::LPARAM lParam;
    bool operator==(const RecordedMessage&) const = default;
};

class MessageRecorder : public QWidget
{
public:
    std::vector<RecordedMessage> seen;
    // Called for every message as it arrives (for checks at that moment).
    std::function<void(const RecordedMessage&)> onMessage;

    std::vector<RecordedMessage> Take(unsigned message)
    {
        std::vector<RecordedMessage> out;
        for (const auto& m : seen)
            if (m.message == message)
                out.push_back(m);
        return out;
    }
    std::vector<unsigned> Numbers() const
    {
        std::vector<unsigned> out;
        for (const auto& m : seen)
            out.push_back(m.message);
        return out;
    }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == platform::MessageEvent::Type()) {
            auto* m = static_cast<platform::MessageEvent*>(e);
            RecordedMessage r{m->message(), m->wParam(), m->lParam()};
            seen.push_back(r);
            if (onMessage)
                onMessage(r);
            return true;
        }
        return QWidget::event(e);
    }
};

// Delivers posted messages, also those posted while delivering (relays).
inline void Pump()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// A top-level window, shown and active, with a plain line edit to take the focus away.
struct TestWindow
{
    MessageRecorder window;
    QLineEdit* other;

    TestWindow()
    {
        window.resize(400, 300);
        other = new QLineEdit(&window);
        other->setGeometry(0, 270, 100, 25);
        window.show();
        window.activateWindow();
        (void)QTest::qWaitForWindowActive(&window);
    }
    void FocusAway()
    {
        other->setFocus(Qt::OtherFocusReason);
        Pump();
    }
};
