#pragma once
// The printer status read over USB 2: the path is the status interface path.

#include "printing/ports/PrinterStatus.h"

class CPrinterStatusUSB2 : public CPrinterStatusNamed
{
protected:
    bool Acquire(const QByteArray& devicePath) override;
};
