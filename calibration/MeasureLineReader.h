#pragma once
// Reads a measurement file line by line from a file or a memory block.
//
// A line ends at CR LF, at a lone CR or at a lone LF, and is handed over whole, whatever its
// length, without its end and with ASCII letters in capitals.

#include <QByteArray>
#include <QString>

class QIODevice;

class CMeasureLineReader
{
public:
    // The device must be open for reading and seekable; it is not owned.
    explicit CMeasureLineReader(QIODevice& device);

    // The path of a file device, empty for a memory block.
    QString GetPath() const;
    // The size of the file or block in bytes, -1 when unknown.
    qint64 GetSize() const;
    // Back to the first byte; false when the device cannot seek.
    bool Rewind();
    // The next line; false at the end of the file or when reading fails (HasError).
    bool ReadLine(QByteArray& line);
    bool HasError() const { return m_bError; }

private:
    bool Fill();

    QIODevice& m_device;
    QByteArray m_chunk;           // read-ahead of a file device
    const char* m_data = nullptr; // the bytes in hand: the chunk or the whole memory block
    qsizetype m_size = 0;
    qsizetype m_pos = 0;
    bool m_bMemory = false; // the whole block is in hand, no read-ahead needed
    bool m_bError = false;
};
