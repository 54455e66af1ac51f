#pragma once
// Status objects that take their block from the test instead of a port, and a block written
// byte by byte at the offsets the record defines.

#include "printing/ports/PrinterStatus.h"

#include <QByteArray>

namespace velmora::test {

template <class Base> class BlockStatus : public Base
{
public:
    QByteArray next;
    bool readable = true;

protected:
    bool Acquire(const QByteArray&) override
    {
        if (!readable)
            return false;
        this->m_pBlock = next;
        this->m_pBlock.resize(CPrinterStatus::kBlockBytes, '\0');
        return true;
    }
};

using PlainStatus = BlockStatus<CPrinterStatus>;
using NamedStatus = BlockStatus<CPrinterStatusNamed>;

struct Block
{
    QByteArray bytes = QByteArray(CPrinterStatus::kBlockBytes, '\0');

    Block& Text(int offset, const QByteArray& text)
    {
        bytes.replace(offset, text.size(), text);
        return *this;
    }
    Block& BE16(int offset, quint16 value)
    {
        bytes[offset] = char(value >> 8);
        bytes[offset + 1] = char(value);
        return *this;
    }
    Block& Byte(int offset, quint8 value)
    {
        bytes[offset] = char(value);
        return *this;
    }
};

} // namespace velmora::test
