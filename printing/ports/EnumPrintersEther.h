#pragma once
// The printers on Ethernet (port kind 4).

#include "printing/ports/EnumPrinters.h"
#include "printing/ports/PortsEther.h"
#include "printing/ports/PrinterStatusEther.h"
#include "printing/ports/PrinterPortInfo.h"

class CEnumPrintersEther : public CEnumPrinters
{
public:
    CPrinterStatus* GetStatusObject() override { return &m_status; }
    std::unique_ptr<CPrinterStatus> NewStatusObject() const override
    {
        return std::make_unique<CPrinterStatusEther>();
    }
    AbPorts* GetPortsObject() override { return &m_ports; }
    int GetPortKind() const override { return CPrinterPortInfo::PORT_ETHER; }
    // The display text, else the discovery's machine name.
    QString GetPrinterName(int index, CPrinterStatus* status) override;

private:
    // Destroyed ports first, then status.
    CPrinterStatusEther m_status;
    CPortsEther m_ports;
};
