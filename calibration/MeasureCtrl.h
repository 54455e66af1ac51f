#pragma once
// The one way the program reads and writes measurement files: opens a file or memory block,
// picks the reader that recognises it, lets it fill the measurement set, and keeps it so that
// patches of the same file can be written out again.

#include "calibration/MeasureData.h"

#include <QByteArray>
#include <QString>

#include <memory>

class CMeasureFile;
class CMeasureLineReader;
class QIODevice;

class CMeasureCtrl
{
public:
    // Error codes written by the operations below.
    enum : int {
        ERR_NO_READER = 4112,   // no reader recognises the file
        ERR_READ_FAILED = 4113, // the chosen reader failed to read it
        ERR_NO_FILE_READ = 4128, // save without a successful load before
        ERR_WRITE_FAILED = 4129, // the reader reported a failed write
    };

    CMeasureCtrl();
    CMeasureCtrl(const CMeasureCtrl&) = delete;
    CMeasureCtrl& operator=(const CMeasureCtrl&) = delete;
    virtual ~CMeasureCtrl();

    // Reads the file into the set, asking for colour-space code; on failure writes an error
    // code into error and leaves the set empty. A file that cannot be opened raises
    // platform::CFileException; a malformed row raises platform::CInvalidArgException.
    bool LoadFile(const QString& path, int code, int& error);
    // The same over a memory block of size bytes holding a measurement file, read in place.
    bool LoadMemory(const char* buffer, qsizetype size, int code, int& error);

    // Writes, through the reader of the last load, that file's header and its rows whose
    // sample numbers lie in [first, last); set is not used. The file is replaced whole
    // (temporary file and rename). Open and write failures raise platform::CFileException.
    bool SaveFile(const QString& path, CMeasureData* set, int& error, int first, int last);
    // The same into memory: buffer receives the bytes written and length their count.
    bool SaveMemory(QByteArray& buffer, qsizetype& length, CMeasureData* set, int& error, int first, int last);

    // The device colour space of a file, from its header alone (a CMYK, five-, six- or
    // seven-colour group standing last), or 0. Never raises; a file that cannot be opened
    // gives 0 with error unchanged.
    static int GetFileColorSpace(const QString& path, int& error);

    // The set filled by the last successful load.
    CMeasureData* GetMeasureData() const { return m_pMeasureData.get(); }
    // The reader of the last successful load, or null.
    const CMeasureFile* GetReader() const { return m_pReader.get(); }

private:
    bool Load(CMeasureLineReader& file, int code, int& error);
    bool Save(QIODevice& out, CMeasureData* set, int& error, int first, int last);

    std::unique_ptr<CMeasureData> m_pMeasureData;
    std::unique_ptr<CMeasureFile> m_pReader;
};

// A new reader for the open file: the first of the AGFA, Gretag and reference readers that
// recognises its header, or null.
std::unique_ptr<CMeasureFile> CreateMeasureFileReader(CMeasureLineReader& file);
