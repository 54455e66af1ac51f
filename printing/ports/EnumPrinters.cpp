/*
 * Turns the two device lists of a port search into printer records. Refresh must have succeeded
 * once before there is anything to read; after that an index picks the matching entries of both
 * lists, and the status path is used to query the printer. The derived class supplies the port
 * search, the status object and the port kind.
 */
#include "printing/ports/EnumPrinters.h"
#include "platform/Ansi.h"
#include "printing/ports/AbPorts.h"
#include "printing/ports/PrinterPortInfo.h"
#include "printing/ports/PrinterStatus.h"

CEnumPrinters::CEnumPrinters() = default;

CEnumPrinters::~CEnumPrinters() = default;

bool CEnumPrinters::Refresh()
{
    AbPorts* ports = GetPortsObject();
    if (!ports || !ports->Refresh())
        return false;
    // Reached only after a successful search, so both lists change together.
    m_plotDevices = ports->GetPlotDevices();
    m_statusDevices = ports->GetStatusDevices();
    return true;
}

QByteArray CEnumPrinters::GetPlotDevicePath(int index) const
{
    // An index outside the list yields an empty path, which GetPrinterInfo takes as a failure.
    return platform::CutToBytes(m_plotDevices.value(index), kPathBytes - 1);
}

QByteArray CEnumPrinters::GetStatusDevicePath(int index) const
{
    return platform::CutToBytes(m_statusDevices.value(index), kPathBytes - 1);
}

QString CEnumPrinters::GetPrinterName(int, CPrinterStatus* status)
{
    return status->GetDisplayText();
}

QString CEnumPrinters::NameOrFallback(CPrinterStatus* status, const QList<QByteArray>& fallback, int index)
{
    const QString text = status->GetDisplayText();
    return text.isEmpty() ? platform::FromAnsi(fallback.value(index)) : text;
}

bool CEnumPrinters::GetPrinterInfo(int index, CPrinterPortInfo* record)
{
    return GetPrinterInfo(index, record, GetStatusObject());
}

bool CEnumPrinters::GetPrinterInfo(int index, CPrinterPortInfo* record, CPrinterStatus* status)
{
    // The count comes from the status list alone; a shorter plot list shows up below as an empty
    // plot path.
    if (!record || index < 0 || index >= GetPrinterCount())
        return false;
    const QByteArray statusPath = GetStatusDevicePath(index);
    if (statusPath.isEmpty())
        return false;
    const QByteArray plotPath = GetPlotDevicePath(index);
    if (plotPath.isEmpty())
        return false;
    // The status must be read before the model, name and firmware are taken from the same object.
    if (!status || !status->ReadStatus(statusPath))
        return false;
    const QByteArray model = status->GetModelName();
    if (model.isEmpty())
        return false;
    const QString name = GetPrinterName(index, status);
    const QByteArray firmware = status->GetFirmwareVersion();
    if (firmware.isEmpty())
        return false;
    // Filled only once every check has passed, so a caller never gets a half-written record.
    record->SetPlotPath(plotPath);
    record->SetStatusPath(statusPath);
    record->SetModelName(model);
    record->SetPrinterName(name);
    record->SetFirmwareVersion(firmware);
    record->m_nPortKind = GetPortKind();
    return true;
}
