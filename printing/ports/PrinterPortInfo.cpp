/*
 * Holds the texts of one printer record and enforces their field sizes in the setters, so readers
 * need no length checks. Wide texts go through CutToField, narrow paths through CutToBytes, and
 * both leave room for a terminator. The two lists must be allocated before their entries are set.
 */
#include "printing/ports/PrinterPortInfo.h"
#include "platform/Ansi.h"

QString CPrinterPortInfo::CutToField(const QString& text, int fieldChars)
{
    // One character is kept back for the terminator: a field of 5 holds 4, so "12345" becomes
    // "1234". A field of 0 or less gives an empty text.
    qsizetype keep = qMax(fieldChars - 1, 0);
    if (text.size() <= keep)
        return text;
    // A cut right after a high surrogate would leave half a character, so the text gets one unit
    // shorter.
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
    // Converts before cutting, so the limit counts wide characters and not ANSI bytes.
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

// Relies on the member initializers having run, so the output path that the assignment passes over
// is empty here.
CPrinterPortInfo::CPrinterPortInfo(const CPrinterPortInfo& other)
{
    *this = other;
}

CPrinterPortInfo& CPrinterPortInfo::operator=(const CPrinterPortInfo& other)
{
    if (this == &other)
        return *this;
    // Members are copied by hand; a new field must be added here or copies will lack it.
    m_nPortKind = other.m_nPortKind;
    m_szPlotPath = other.m_szPlotPath;
    m_szStatusPath = other.m_szStatusPath;
    m_szModelName = other.m_szModelName;
    m_szPrinterName = other.m_szPrinterName;
    m_szFirmware = other.m_szFirmware;
    m_listA = other.m_listA;
    m_listB = other.m_listB;
    return *this;
}

void CPrinterPortInfo::AllocListA(int count)
{
    // Replaces the whole list, so entries set earlier are lost even when the count is unchanged.
    m_listA.assign(count > 0 ? size_t(count) : 0, QString());
}

void CPrinterPortInfo::AllocListB(int count)
{
    m_listB.assign(count > 0 ? size_t(count) : 0, QString());
}

void CPrinterPortInfo::FreeLists()
{
    m_listA.clear();
    m_listB.clear();
}

namespace {
QString EntryAt(const std::vector<QString>& list, int index)
{
    return index >= 0 && size_t(index) < list.size() ? list[size_t(index)] : QString();
}
} // namespace

QString CPrinterPortInfo::GetListAEntry(int index) const
{
    return EntryAt(m_listA, index);
}

QString CPrinterPortInfo::GetListBEntry(int index) const
{
    return EntryAt(m_listB, index);
}

void CPrinterPortInfo::SetListAEntry(int index, const QString& path)
{
    if (index >= 0 && size_t(index) < m_listA.size())
        m_listA[size_t(index)] = CutToField(path, kListEntryChars);
}

void CPrinterPortInfo::SetListBEntry(int index, const QString& path)
{
    if (index >= 0 && size_t(index) < m_listB.size())
        m_listB[size_t(index)] = CutToField(path, kListEntryChars);
}

void CPrinterPortInfo::SetOutputPath(const QString& path)
{
    m_szOutputPath = CutToField(path, kOutputPathChars);
}
