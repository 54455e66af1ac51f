#pragma once
// The record of one printer and its port: what the printer lists fill, the print settings
// keep per entry of their port list and the print condition embeds. Every text is cut to its
// field as the record stores it (narrow paths 1023 bytes on a character boundary, the model
// name 20 characters, the printer name 31, the firmware version 4, list entries 259, the
// output path 1023).
//
// Copies are deep and leave out the output path: that is the job folder of one print, set by
// the print job on the copy it prints with.

#include <QByteArray>
#include <QString>
#include <vector>

class CPrinterPortInfo
{
public:
    enum PortKind : int
    {
        PORT_NONE = 0,
        PORT_FILE = 1,
        PORT_1394 = 2,
        PORT_USB2 = 3,
        PORT_ETHER = 4,
    };
    static constexpr int kPathBytes = 1024;
    static constexpr int kModelChars = 21;
    static constexpr int kPrinterNameChars = 32;
    static constexpr int kFirmwareChars = 5;
    static constexpr int kListEntryChars = 260;
    static constexpr int kOutputPathChars = 1024;

    CPrinterPortInfo() = default;
    // Copies everything but the output path, which stays empty.
    CPrinterPortInfo(const CPrinterPortInfo& other);
    // Copies everything but the output path, which keeps its value.
    CPrinterPortInfo& operator=(const CPrinterPortInfo& other);

    int m_nPortKind = PORT_NONE;

    const QByteArray& GetPlotPath() const { return m_szPlotPath; }
    const QByteArray& GetStatusPath() const { return m_szStatusPath; }
    const QString& GetModelName() const { return m_szModelName; }
    const QString& GetPrinterName() const { return m_szPrinterName; }
    const QString& GetFirmware() const { return m_szFirmware; }

    void SetPlotPath(const QByteArray& path);
    void SetStatusPath(const QByteArray& path);
    // Narrow texts of the printer status, converted from the ANSI code page.
    void SetModelName(const QByteArray& name);
    void SetFirmwareVersion(const QByteArray& version);
    void SetPrinterName(const QString& name);

    // List A: the spool file of the file port, or the MRL files of the sibling-tool
    // installation; list B: its MRI files. Allocating makes count empty entries (none for a
    // count of 0 or less); an index outside the list is ignored or reads empty.
    void AllocListA(int count);
    void AllocListB(int count);
    void FreeLists();
    int GetListACount() const { return int(m_listA.size()); }
    int GetListBCount() const { return int(m_listB.size()); }
    QString GetListAEntry(int index) const;
    QString GetListBEntry(int index) const;
    void SetListAEntry(int index, const QString& path);
    void SetListBEntry(int index, const QString& path);

    // The job folder of the sibling-tool installation.
    const QString& GetOutputPath() const { return m_szOutputPath; }
    void SetOutputPath(const QString& path);

    // Text cut to a wide field of fieldChars characters with its terminator, never inside a
    // surrogate pair.
    static QString CutToField(const QString& text, int fieldChars);

private:
    QByteArray m_szPlotPath;
    QByteArray m_szStatusPath;
    QString m_szModelName;
    QString m_szPrinterName;
    QString m_szFirmware;
    std::vector<QString> m_listA;
    std::vector<QString> m_listB;
    QString m_szOutputPath;
};
