#pragma once
// The printer search of one port kind: the port search, then the status of every printer it
// found, read at once on threads of the search's own (up to kParallelReads), so that the search
// is bounded whatever the printers do: the discovery's own bound (an Ethernet broadcast at most
// 129 cycles of 100 ms), then one status read's bound (the device-status library's time-out and
// a short grace) for every kParallelReads printers. Off the calling thread, so that a window
// stays live and shows the progress while it waits.

#include "printing/ports/PrinterPortInfo.h"

#include <QFuture>
#include <QList>
#include <functional>
#include <memory>

class CEnumPrinters;

struct CPrinterSearchResult
{
    bool m_bRefreshed = false;          // the port search succeeded
    QList<CPrinterPortInfo> m_printers; // the printers whose records could be filled, in list order
};

// Status reads at once: every printer a broadcast can find is read in at most three rounds.
inline constexpr int kParallelReads = 64;

// The printer list of a port kind (2, 3 or 4); null for any other kind.
std::unique_ptr<CEnumPrinters> CreateEnumPrinters(int portKind);

// Told, on the searching thread, how many printers have been read of how many found: first
// (0, found) when the port search has ended, then once after each read.
using SearchProgress = std::function<void(int read, int found)>;

// Refreshes the list and fills a record for every printer that answers.
CPrinterSearchResult SearchPrinters(CEnumPrinters& printers, const SearchProgress& progress = {});

// The same on a worker thread, with a printer list of its own. The future's progress is the
// printers read (its range: 0 to the printers found; 0 to 0 while the port search runs).
QFuture<CPrinterSearchResult> SearchPrintersAsync(int portKind);
