#pragma once
// The reader/writer interface of measurement files; every operation fails here.

#include <QString>

class QIODevice;
class CMeasureData;
class CMeasureLineReader;

class CMeasureFile
{
public:
    CMeasureFile() = default;
    CMeasureFile(const CMeasureFile&) = delete;
    CMeasureFile& operator=(const CMeasureFile&) = delete;
    virtual ~CMeasureFile() = default;

    // Empties set, reads the file and fills set with the columns of colour-space code.
    virtual bool ReadData(CMeasureLineReader& file, CMeasureData& set, int code) { return false; }
    // Reads the header from the start of the file: the readers' test of whether they can read it.
    virtual bool ReadHeader(CMeasureLineReader& file) { return false; }
    // Writes the header of the file read last and its rows whose sample numbers lie in
    // [first, last); set is not used. File errors raise platform::CFileException.
    virtual bool WriteData(QIODevice& file, CMeasureData* set, int first, int last) { return false; }
    virtual bool WriteHeader(QIODevice& file) { return false; }

    // The path of the file whose header was read last; empty for a memory block.
    const QString& GetPath() const { return m_strPath; }

protected:
    QString m_strPath;
};
