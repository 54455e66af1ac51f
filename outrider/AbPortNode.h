#pragma once
// The status channel of a port whose printers are device nodes (IEEE 1394, USB 2): the node
// of the status interface path, read with a bounded wait. The library's time-out bounds the
// whole session from Open; Close never waits.

#include "outrider/OutputError.h"

#include <memory>

namespace outrider {

class OUTRIDER_EXPORT AbPortNode
{
public:
    AbPortNode();
    virtual ~AbPortNode();
    AbPortNode(const AbPortNode&) = delete;
    AbPortNode& operator=(const AbPortNode&) = delete;

    // Reads the settings; the flag asks for overlapped reads, which this library never does.
    bool Initialize(bool overlapped, COutputError& error);
    // path: the status interface path ("\\?\…").
    bool Open(const char* path, COutputError& error);
    bool Close(COutputError& error);

protected:
    // 0 when at least one byte was read into buffer (at most *count bytes; *count is set to
    // the bytes read), else the error code.
    int ReadStatus(unsigned char* buffer, unsigned long* count, COutputError& error);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace outrider
