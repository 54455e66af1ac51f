#include "printing/ports/PrinterPortInfo.h"
#include "platform/Ansi.h"

QString CPrinterPortInfo::CutToField(const QString& text, int fieldChars)
{
    qsizetype keep = qMax(fieldChars - 1, 0);
    if (text.size() <= keep)
        return text;
    if (keep > 0 && text.at(keep - 1).isHighSurrogate())
        --keep;
    return text.left(keep);
}

void CPrinterPortInfo::SetPlotPath(const QByteArray& path)
{
    m_szPlotPath = platform::CutToBytes(path, kPathBytes - 1);
}

void CPrinterPortInfo::SetStatusPath(const QByteArray& path)
{
    m_szStatusPath = platform::CutToBytes(path, kPathBytes - 1);
}

void CPrinterPortInfo::SetModelName(const QByteArray& name)
{
    m_szModelName = CutToField(platform::FromAnsi(name), kModelChars);
}

void CPrinterPortInfo::SetFirmwareVersion(const QByteArray& version)
{
    m_szFirmware = CutToField(platform::FromAnsi(version), kFirmwareChars);
}

void CPrinterPortInfo::SetPrinterName(const QString& name)
{
    m_szPrinterName = CutToField(name, kPrinterNameChars);
}
