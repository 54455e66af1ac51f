#include "printing/ports/PrinterSearch.h"
#include "printing/ports/EnumPrinters1394.h"
#include "printing/ports/EnumPrintersEther.h"
#include "printing/ports/EnumPrintersUsb2.h"

#include <QtConcurrent/QtConcurrentRun>

std::unique_ptr<CEnumPrinters> CreateEnumPrinters(int portKind)
{
    switch (portKind) {
    case CPrinterPortInfo::PORT_1394:
        return std::make_unique<CEnumPrinters1394>();
    case CPrinterPortInfo::PORT_USB2:
        return std::make_unique<CEnumPrintersUsb2>();
    case CPrinterPortInfo::PORT_ETHER:
        return std::make_unique<CEnumPrintersEther>();
    default:
        return nullptr;
    }
}

CPrinterSearchResult SearchPrinters(CEnumPrinters& printers)
{
    CPrinterSearchResult result;
    result.m_bRefreshed = printers.Refresh();
    if (!result.m_bRefreshed)
        return result;
    for (int i = 0; i < printers.GetPrinterCount(); ++i) {
        CPrinterPortInfo record;
        if (printers.GetPrinterInfo(i, &record))
            result.m_printers.append(record);
    }
    return result;
}

QFuture<CPrinterSearchResult> SearchPrintersAsync(int portKind)
{
    return QtConcurrent::run([portKind] {
        const std::unique_ptr<CEnumPrinters> printers = CreateEnumPrinters(portKind);
        return printers ? SearchPrinters(*printers) : CPrinterSearchResult{};
    });
}
