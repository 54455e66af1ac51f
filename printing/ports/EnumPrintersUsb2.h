#pragma once
// The printers on USB 2 (port kind 3).

#include "printing/ports/EnumPrinters.h"
#include "printing/ports/PortsUsb2.h"
#include "printing/ports/PrinterStatusUSB2.h"
#include "printing/ports/PrinterPortInfo.h"

class CEnumPrintersUsb2 : public CEnumPrinters
{
public:
    CPrinterStatus* GetStatusObject() override { return &m_status; }
    std::unique_ptr<CPrinterStatus> NewStatusObject() const override
    {
        return std::make_unique<CPrinterStatusUSB2>();
    }
    AbPorts* GetPortsObject() override { return &m_ports; }
    int GetPortKind() const override { return CPrinterPortInfo::PORT_USB2; }
    // The display text, else the device's identity text.
    QString GetPrinterName(int index, CPrinterStatus* status) override;

private:
    // Destroyed ports first, then status.
    CPrinterStatusUSB2 m_status;
    CPortsUsb2 m_ports;
};
