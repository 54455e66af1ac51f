#pragma once
// The printer status read over IEEE 1394: the path is the status interface path built from the instance id.

#include "printing/ports/PrinterStatus.h"

class CPrinterStatus1394 : public CPrinterStatus
{
protected:
    bool Acquire(const QByteArray& devicePath) override;
};
