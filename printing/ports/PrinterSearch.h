#pragma once
// The printer search of one port kind off the calling thread, so that a window stays live
// while discovery and status reads wait on printers: the same refresh and records as the
// printer lists give, handed back through a future.

#include "printing/ports/PrinterPortInfo.h"

#include <QFuture>
#include <QList>
#include <memory>

class CEnumPrinters;

struct CPrinterSearchResult
{
    bool m_bRefreshed = false;          // the port search succeeded
    QList<CPrinterPortInfo> m_printers; // the printers whose records could be filled, in list order
};

// The printer list of a port kind (2, 3 or 4); null for any other kind.
std::unique_ptr<CEnumPrinters> CreateEnumPrinters(int portKind);

// Refreshes the list and fills a record for every printer that answers.
CPrinterSearchResult SearchPrinters(CEnumPrinters& printers);

// The same on a worker thread, with a printer list of its own.
QFuture<CPrinterSearchResult> SearchPrintersAsync(int portKind);
