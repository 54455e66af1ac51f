#pragma once
// The printer status read over Ethernet: the path is the printer's IP address text.

#include "printing/ports/PrinterStatus.h"

class CPrinterStatusEther : public CPrinterStatusNamed
{
protected:
    bool Acquire(const QByteArray& devicePath) override;
};
