#pragma once
// The status channel of an Ethernet printer: a TCP session with the printer's status port
// (StatusProtocol.h). The library's time-out setting bounds the whole session, from Open to
// Close: its time starts at Open and every later wait takes what is left of it.

#include "outrider/OutputError.h"

#include <QByteArray>
#include <memory>

namespace outrider {

class OUTRIDER_EXPORT AbPortEther
{
public:
    AbPortEther();
    virtual ~AbPortEther();
    AbPortEther(const AbPortEther&) = delete;
    AbPortEther& operator=(const AbPortEther&) = delete;

    // Reads the settings; the flag asks for overlapped calls, which this library never makes.
    bool Initialize(bool overlapped, COutputError& error);
    // path: the printer's dotted IPv4 address. Connects and opens the session.
    bool Open(const char* path, COutputError& error);
    // Ends the session and the connection; false when the printer refused or none was open
    // (the connection is closed either way). After a wait that ran out, or an answer left
    // unread, the connection is closed at once without asking the printer; otherwise the
    // printer's answer is waited for what is left of the session, at least a short grace.
    bool Close(COutputError& error);

protected:
    // Sends a request and reads its result byte; false with the error set otherwise.
    bool Request(const char* request, COutputError& error);
    // Reads exactly size bytes of the answer.
    bool ReadAnswer(char* data, qsizetype size, COutputError& error);
    // The rest of the answer stays unread (it breaks the protocol): the session is over.
    void LeaveAnswer();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace outrider
