#pragma once
// The printers of one connection kind, for selection: the port search's device lists turned
// into printer records (device paths, model name and firmware from the printer's status,
// and a display name). The lists are copies of the search's, so a failed refresh leaves the
// last good lists as they were.

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

class AbPorts;
class CPrinterPortInfo;
class CPrinterStatus;

class CEnumPrinters
{
public:
    static constexpr int kPathBytes = 1024;

    CEnumPrinters();
    virtual ~CEnumPrinters();
    CEnumPrinters(const CEnumPrinters&) = delete;
    CEnumPrinters& operator=(const CEnumPrinters&) = delete;

    // Searches again and copies both lists; false (lists unchanged) when there is no port
    // object or the search fails.
    bool Refresh();
    int GetPrinterCount() const { return int(m_statusDevices.size()); }
    // Fills the record for printer index, reading its status; false at the first step that
    // fails (index, record, an empty path, an unreadable status, no model name, no firmware),
    // with the record untouched.
    bool GetPrinterInfo(int index, CPrinterPortInfo* record);
    // The same, reading into a status object of the caller's: after Refresh, several threads
    // may read printers at once, each with a status object of its own (NewStatusObject).
    bool GetPrinterInfo(int index, CPrinterPortInfo* record, CPrinterStatus* status);

    virtual CPrinterStatus* GetStatusObject() = 0;
    // A new status object of the port kind.
    virtual std::unique_ptr<CPrinterStatus> NewStatusObject() const = 0;
    virtual AbPorts* GetPortsObject() = 0;
    virtual int GetPortKind() const = 0;
    // The device paths of printer index (at most 1023 bytes); empty when there is none.
    virtual QByteArray GetPlotDevicePath(int index) const;
    virtual QByteArray GetStatusDevicePath(int index) const;
    // The display name: the status's display text. Reads only the lists (any thread).
    virtual QString GetPrinterName(int index, CPrinterStatus* status);

protected:
    // The status's display text, or entry index of the fallback list when that is empty.
    static QString NameOrFallback(CPrinterStatus* status, const QList<QByteArray>& fallback, int index);

    QList<QByteArray> m_plotDevices;
    QList<QByteArray> m_statusDevices;
};
