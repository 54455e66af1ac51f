#pragma once
// What the main view needs of the start-up job that loads the process-wide data on a worker
// thread: it starts with the view as the window to notify, posts message 1528 to it when done
// (wParam 0 success, 1 failure), and after a failure tells the failing item's code and text.

#include "platform/Message.h"

#include <QString>

class QObject;

class CStartupJob
{
public:
    static constexpr unsigned WM_STARTUP_DONE = platform::WM_USER + 504; // 1528

    virtual ~CStartupJob() = default;
    // Begins the work; false when no worker thread could be started. Failures are reported
    // by the view, not by the job.
    virtual bool Start(QObject* notify) = 0;
    virtual int GetErrorCode() const = 0;
    virtual QString GetErrorText() const = 0;
};
