#pragma once
// The printers on IEEE 1394 (port kind 2): the device paths are built from the status instance id.

#include "printing/ports/EnumPrinters.h"
#include "printing/ports/Ports1394.h"
#include "printing/ports/PrinterStatus1394.h"
#include "printing/ports/PrinterPortInfo.h"

class CEnumPrinters1394 : public CEnumPrinters
{
public:
    CPrinterStatus* GetStatusObject() override { return &m_status; }
    std::unique_ptr<CPrinterStatus> NewStatusObject() const override
    {
        return std::make_unique<CPrinterStatus1394>();
    }
    AbPorts* GetPortsObject() override { return &m_ports; }
    int GetPortKind() const override { return CPrinterPortInfo::PORT_1394; }
    // Both paths name the printer by its status instance id.
    QByteArray GetPlotDevicePath(int index) const override;
    QByteArray GetStatusDevicePath(int index) const override;

private:
    // Destroyed ports first, then status.
    CPrinterStatus1394 m_status;
    CPorts1394 m_ports;
};
