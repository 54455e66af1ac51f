#pragma once
// The program's buffered file object: a sequential reader with a read cache and line reading,
// a writer of printf-formatted ANSI lines, and static rename, delete and existence tests.
// Failures are results, never exceptions. A file is closed by Close or by the destructor.
// A file made by Create is written beside its target and takes the target's name only when
// it is closed without a write error, so a failed write never leaves a half-written file.

#include <QByteArray>
#include <QString>
#include <cstdarg>
#include <memory>

class QFileDevice;
class QIODevice;

class CFileIO
{
public:
    static constexpr qint64 READ_CACHE_SIZE = 0x40000;
    static constexpr int BLOCK_SIZE = 256;
    // WriteLine and Write format into a buffer of this size, terminator included.
    static constexpr int FORMAT_BUFFER_SIZE = 256;

    CFileIO();
    ~CFileIO();
    CFileIO(const CFileIO&) = delete;
    CFileIO& operator=(const CFileIO&) = delete;

    // Opening for reading: the file must exist and hold data. Each returns the file size,
    // or 0 on any failure.
    qint64 Open(const QString& path, qint64 cacheSize);
    qint64 OpenRetry(const QString& path, qint64 cacheSize);
    qint64 OpenRetry2(const QString& path, qint64 cacheSize);
    // The same with the standard cache, filled once.
    qint64 OpenRead(const QString& path);
    qint64 OpenReadRetry(const QString& path);
    qint64 OpenReadRetry2(const QString& path);

    // Reading.
    bool FillCache();
    qint64 Read(char* buffer, qint64 count);
    // Reads up to and including LF into buffer (at most bufferSize - 1 bytes kept, the rest
    // of a longer line is skipped) and terminates it; returns the length kept. A last line
    // without LF is not returned: 0 at the end of the file.
    int ReadLineRaw(char* buffer, int bufferSize);
    // 0 for an empty line or one that starts with LF, CR or '/'; otherwise cuts trailing
    // tabs, LFs, CRs and blanks and returns the new length.
    static int TrimLine(char* text);
    // The next line that TrimLine keeps; 0 at the end of the file.
    int ReadLine(char* buffer, int bufferSize);
    void MarkPosition();
    bool Seek(qint64 offset);
    bool SeekFromMark(qint64 offset);
    bool Rewind();

    // Writing.
    bool Create(const QString& path);
    bool WriteBytes(const char* data, qint64 size);
    bool WriteLine(const char* format, ...) __attribute__((format(printf, 2, 3)));
    bool Write(const char* format, ...) __attribute__((format(printf, 2, 3)));
    bool CopyBlock(QIODevice& source, QIODevice& target, int size);
    // Opens an existing non-empty file for writing at its end; the content stays in place.
    bool Append(const QString& path);
    bool Close();

    static bool Exists(const QString& path);
    static bool RemoveMyself(const QString& path);
    bool RemoveMyself();
    // Renames from onto to, replacing an existing target in one step: when that cannot be
    // done both files stay as they were.
    static bool Rename(const QString& from, const QString& to);

    // The same operations on a file named within a file kind's folder (see FileKind.h).
    bool Create(const QString& fileName, int kind, const QString& module = {});
    bool Append(const QString& fileName, int kind, const QString& module = {});
    static bool RemoveMyself(const QString& fileName, int kind, const QString& module = {});
    static bool Rename(const QString& fromName, const QString& toName, int kind);
    static bool Exists(const QString& fileName, int kind, const QString& module = {});
    qint64 OpenRead(const QString& fileName, int kind, const QString& module = {});
    qint64 OpenReadRetry(const QString& fileName, int kind);
    qint64 OpenReadRetry2(const QString& fileName, int kind);
    // Always adds the kind's extension to the name.
    qint64 OpenReadWithExt(const QString& fileName, int kind, const QString& module = {});

    bool IsOpen() const { return m_file != nullptr; }
    const QString& GetPath() const { return m_path; }

private:
    qint64 OpenChecked(const QString& path, qint64 cacheSize);
    bool WriteFormatted(bool lineEnd, const char* format, va_list args);
    void Abandon();

    QByteArray m_cache;
    qint64 m_fileSize = 0;
    qint64 m_cacheFill = 0;
    qint64 m_cacheSize = 0;
    qint64 m_cachePos = 0;
    qint64 m_consumed = 0;
    qint64 m_mark = 0;
    std::unique_ptr<QFileDevice> m_file;
    QString m_path;
    char m_block[BLOCK_SIZE] = {};
};

// Text splitters (narrow text).
// Cuts at the first ':'; the number is read from the part after it (0 without a ':').
void SplitNameNumber(const QByteArray& text, QByteArray& name, long& number);
// Cuts at the first ':'; the part after it goes to rest (empty without a ':').
void SplitNameText(const QByteArray& text, QByteArray& name, QByteArray& rest);
// The part after the last '/' up to its first '.'; returns its length.
int GetBaseName(const QByteArray& path, QByteArray& baseName);
