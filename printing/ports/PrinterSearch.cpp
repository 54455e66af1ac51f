/*
 * Creates the printer list for a port kind, refreshes it, and reads each printer's status on a
 * thread pool. The searching thread counts finished reads through a semaphore and reports
 * progress. The asynchronous form runs the same search on a worker and forwards that progress to
 * its future.
 */
#include "printing/ports/PrinterSearch.h"
#include "printing/ports/EnumPrinters1394.h"
#include "printing/ports/EnumPrintersEther.h"
#include "printing/ports/EnumPrintersUsb2.h"

#include <QPromise>
#include <QSemaphore>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <optional>
#include <vector>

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

CPrinterSearchResult SearchPrinters(CEnumPrinters& printers, const SearchProgress& progress)
{
    CPrinterSearchResult result;
    result.m_bRefreshed = printers.Refresh();
    if (!result.m_bRefreshed)
        return result;
    const int count = printers.GetPrinterCount();
    if (progress)
        progress(0, count);
    // One after another, ten printers that stall cost ten read bounds; side by side, one.
    std::vector<std::optional<CPrinterPortInfo>> records(size_t(qMax(count, 0)));
    QSemaphore read;
    QThreadPool pool;
    // At least one thread even for an empty list: 0 gives 1, 10 gives 10, 100 gives 64.
    pool.setMaxThreadCount(std::clamp(count, 1, kParallelReads));
    for (int i = 0; i < count; ++i)
        pool.start([&printers, &records, &read, i] {
            // Each task reads into its own status object, because the list's GetStatusObject hands
            // out a single shared one.
            const std::unique_ptr<CPrinterStatus> status = printers.NewStatusObject();
            CPrinterPortInfo record;
            if (printers.GetPrinterInfo(i, &record, status.get()))
                records[size_t(i)] = record;
            // Released after failed reads too; otherwise the loop below would wait forever.
            read.release();
        });
    for (int done = 1; done <= count; ++done) {
        read.acquire();
        if (progress)
            progress(done, count);
    }
    // A task may still be destroying its status object after its release, so wait for it before
    // going on.
    pool.waitForDone();
    for (const std::optional<CPrinterPortInfo>& record : records)
        if (record)
            result.m_printers.append(*record);
    return result;
}

QFuture<CPrinterSearchResult> SearchPrintersAsync(int portKind)
{
    return QtConcurrent::run([portKind](QPromise<CPrinterSearchResult>& promise) {
        const std::unique_ptr<CEnumPrinters> printers = CreateEnumPrinters(portKind);
        if (!printers) {
            // An unknown kind still delivers a result, with m_bRefreshed false, so a caller
            // waiting for one gets it.
            promise.addResult(CPrinterSearchResult{});
            return;
        }
        promise.addResult(SearchPrinters(*printers, [&promise](int read, int found) {
            // The range must come first, since setting it resets the progress value to the
            // minimum.
            promise.setProgressRange(0, found);
            promise.setProgressValue(read);
        }));
    });
}
