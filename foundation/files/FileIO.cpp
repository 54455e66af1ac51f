/*
 * Reads, writes and manages files, one open file per object; each open closes the one before.
 * Reading goes through a cache that FillCache refills, and the line methods are built on Read.
 * Create writes through a QSaveFile, whose content replaces the target only when Close commits it,
 * while Append writes into the existing file directly. The overloads with a kind first turn the
 * name into a path and then call the plain ones.
 */
#include "foundation/files/FileIO.h"

#include "foundation/files/FileKind.h"
#include "platform/Ansi.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

CFileIO::CFileIO() = default;

CFileIO::~CFileIO()
{
    Close();
}

qint64 CFileIO::OpenChecked(const QString& path, qint64 cacheSize)
{
    Close();
    const QFileInfo info(path);
    // An empty file is refused like a missing one, because 0 is the failure result.
    if (!info.exists() || !info.isFile() || info.size() <= 0)
        return 0;
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        return 0;
    m_cache = QByteArray(cacheSize, Qt::Uninitialized);
    m_cacheSize = cacheSize;
    m_file = std::move(file);
    m_fileSize = info.size();
    m_path = path;
    // Fill and position are equal, which makes the first Read fetch a block.
    m_cacheFill = 0;
    m_cachePos = 0;
    return m_fileSize;
}

// On this platform the three ways of learning a file's existence and size are one.
qint64 CFileIO::Open(const QString& path, qint64 cacheSize)
{
    return OpenChecked(path, cacheSize);
}

qint64 CFileIO::OpenRetry(const QString& path, qint64 cacheSize)
{
    return OpenChecked(path, cacheSize);
}

qint64 CFileIO::OpenRetry2(const QString& path, qint64 cacheSize)
{
    return OpenChecked(path, cacheSize);
}

qint64 CFileIO::OpenRead(const QString& path)
{
    // Counting starts anew with each OpenRead. m_mark is left alone, so a mark outlives the
    // reopening done by Seek.
    m_consumed = 0;
    const qint64 size = OpenChecked(path, READ_CACHE_SIZE);
    if (size == 0)
        return 0;
    // The first block is read at once, so a file that opens but can't be read fails here and not
    // at the first Read.
    if (!FillCache()) {
        Close();
        return 0;
    }
    return size;
}

qint64 CFileIO::OpenReadRetry(const QString& path)
{
    return OpenRead(path);
}

qint64 CFileIO::OpenReadRetry2(const QString& path)
{
    return OpenRead(path);
}

bool CFileIO::FillCache()
{
    if (!m_file || m_cache.isEmpty())
        return false;
    const qint64 got = m_file->read(m_cache.data(), m_cacheSize);
    if (got < 0) {
        Close();
        return false;
    }
    // A fill of 0 is the end of the file and still counts as success; only a read error returns
    // false, and it closes the file.
    m_cacheFill = got;
    m_cachePos = 0;
    return true;
}

qint64 CFileIO::Read(char* buffer, qint64 count)
{
    if (!m_file || m_cache.isEmpty())
        return -1;
    // Returns the bytes copied, fewer than count at the end of the file, or -1 without an open
    // file or on an error. With 3 bytes left in the cache and 5 wanted, it copies 3, refills and
    // copies 2.
    qint64 copied = 0;
    while (copied < count) {
        if (m_cachePos >= m_cacheFill) {
            if (!FillCache())
                return -1;
            // Without this exit the loop would refill forever at the end of the file.
            if (m_cacheFill == 0)
                break;
        }
        const qint64 n = std::min(count - copied, m_cacheFill - m_cachePos);
        std::memcpy(buffer + copied, m_cache.constData() + m_cachePos, size_t(n));
        m_cachePos += n;
        copied += n;
    }
    // Counts the bytes handed to the caller, not those read ahead into the cache.
    m_consumed += copied;
    return copied;
}

int CFileIO::ReadLineRaw(char* buffer, int bufferSize)
{
    // There must be room for one character and the terminator. A line returned thus has at least
    // one byte, which leaves 0 free to mean that there is none.
    if (bufferSize < 2)
        return 0;
    int kept = 0;
    char c = 0;
    for (;;) {
        if (Read(&c, 1) != 1) {
            // End of the file (or an error) before LF: the open line is not returned.
            buffer[0] = '\0';
            return 0;
        }
        // The rest of a long line is read and dropped, so the next call starts on a new line. With
        // a buffer of 5, the line abcdefg gives abcd and a length of 4.
        if (kept < bufferSize - 1)
            buffer[kept++] = c;
        if (c == '\n')
            break;
    }
    buffer[kept] = '\0';
    return kept;
}

int CFileIO::TrimLine(char* text)
{
    const char first = text[0];
    // Blank lines and lines starting with '/' count as nothing. Only the first character is
    // tested, so a '/' after a leading space is ordinary text.
    if (first == '\0' || first == '\n' || first == '\r' || first == '/')
        return 0;
    int len = int(std::strlen(text));
    // Trims the end only; leading blanks stay. A line of blanks alone shrinks to length 0, and
    // ReadLine skips it too.
    while (len > 0) {
        const char c = text[len - 1];
        if (c != '\t' && c != '\n' && c != '\r' && c != ' ')
            break;
        --len;
    }
    text[len] = '\0';
    return len;
}

int CFileIO::ReadLine(char* buffer, int bufferSize)
{
    for (;;) {
        // Here 0 means no further line, while a 0 from TrimLine only means going on to the next
        // one.
        if (ReadLineRaw(buffer, bufferSize) == 0)
            return 0;
        const int len = TrimLine(buffer);
        if (len > 0)
            return len;
    }
}

void CFileIO::MarkPosition()
{
    m_mark = m_consumed;
}

bool CFileIO::Seek(qint64 offset)
{
    const QString path = m_path;
    Close();
    if (OpenRead(path) == 0)
        return false;
    // Moves forward by reading and discarding from the start, so the cost grows with the offset.
    // An offset of 0 or less stays at the start, and one beyond the end stops at the end.
    for (qint64 left = offset; left > 0;) {
        const qint64 n = Read(m_block, std::min<qint64>(left, BLOCK_SIZE));
        if (n <= 0)
            break;
        left -= n;
    }
    return true;
}

bool CFileIO::SeekFromMark(qint64 offset)
{
    // The offset counts from the mark, not from the present position: a mark at 100 and an offset
    // of 20 lead to byte 120.
    return Seek(m_mark + offset);
}

bool CFileIO::Rewind()
{
    const QString path = m_path;
    Close();
    OpenRead(path);
    return true;
}

bool CFileIO::Create(const QString& path)
{
    Close();
    // An existing target keeps its old content until Close. The destructor also calls Close and so
    // commits; Abandon is the way to drop what was written.
    auto file = std::make_unique<QSaveFile>(path);
    if (!file->open(QIODevice::WriteOnly))
        return false;
    m_file = std::move(file);
    m_path = path;
    return true;
}

void CFileIO::Abandon()
{
    // Must come before Close, which would commit. The commit then fails and the target stays as it
    // was. An appended file is merely closed, and bytes already written to it remain.
    if (auto* save = dynamic_cast<QSaveFile*>(m_file.get()))
        save->cancelWriting();
    Close();
}

bool CFileIO::WriteBytes(const char* data, qint64 size)
{
    if (!m_file || !m_file->isWritable())
        return false;
    if (m_file->write(data, size) != size) {
        // A short write gives up the whole file. Later writes then return false, as no file is
        // open.
        Abandon();
        return false;
    }
    return true;
}

bool CFileIO::WriteFormatted(bool lineEnd, const char* format, va_list args)
{
    char buffer[FORMAT_BUFFER_SIZE];
    // Text longer than the buffer is cut, not refused.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    // Keep room for CR LF and the terminator; never cut a character in two.
    const qsizetype room = FORMAT_BUFFER_SIZE - 1 - (lineEnd ? 2 : 0);
    QByteArray text = platform::CutToBytes(QByteArray(buffer), room);
    if (lineEnd)
        text += "\r\n";
    return WriteBytes(text.constData(), text.size());
}

bool CFileIO::WriteLine(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // The result is held so that va_end runs before the return.
    const bool ok = WriteFormatted(true, format, args);
    va_end(args);
    return ok;
}

bool CFileIO::Write(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const bool ok = WriteFormatted(false, format, args);
    va_end(args);
    return ok;
}

bool CFileIO::CopyBlock(QIODevice& source, QIODevice& target, int size)
{
    // One call copies at most BLOCK_SIZE bytes, so larger amounts need a loop in the caller. A
    // source with fewer bytes than asked for fails before anything is written.
    size = std::clamp(size, 0, BLOCK_SIZE);
    if (source.read(m_block, size) != size)
        return false;
    return target.write(m_block, size) == size;
}

bool CFileIO::Append(const QString& path)
{
    Close();
    const QFileInfo info(path);
    if (!info.isFile() || info.size() <= 0)
        return false;
    auto file = std::make_unique<QFile>(path);
    // ExistingOnly keeps the open from creating the file anew if it vanished after the check
    // above.
    if (!file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly))
        return false;
    m_file = std::move(file);
    m_path = path;
    return true;
}

bool CFileIO::Close()
{
    m_cache = QByteArray();
    m_cacheFill = 0;
    m_cachePos = 0;
    // False also when nothing was open. m_path is kept, because Seek, Rewind and RemoveMyself use
    // it after closing.
    if (!m_file)
        return false;
    bool ok = true;
    if (auto* save = dynamic_cast<QSaveFile*>(m_file.get())) {
        ok = save->commit();
    } else {
        // Flushed before closing, so that a failure to write the last buffered bytes shows in the
        // result.
        if (m_file->isWritable())
            ok = m_file->flush();
        m_file->close();
        ok = ok && m_file->error() == QFileDevice::NoError;
    }
    m_file.reset();
    return ok;
}

bool CFileIO::Exists(const QString& path)
{
    // A directory counts as existing too.
    return !path.isEmpty() && QFileInfo::exists(path);
}

bool CFileIO::RemoveMyself(const QString& path)
{
    return QFile::remove(path);
}

bool CFileIO::RemoveMyself()
{
    // Removes the file last opened or created. After Create, call Close first, since a later
    // commit would put the file back.
    return RemoveMyself(m_path);
}

bool CFileIO::Rename(const QString& from, const QString& to)
{
    if (from.isEmpty() || to.isEmpty() || !QFileInfo::exists(from))
        return false;
    // One replace-rename: a failure leaves the target (and the source) as they were.
    std::error_code ec;
    // The error_code form reports a failure without throwing.
    std::filesystem::rename(std::filesystem::path(from.toStdU16String()),
                            std::filesystem::path(to.toStdU16String()), ec);
    return !ec;
}

bool CFileIO::Create(const QString& fileName, int kind, const QString& module)
{
    QString path;
    // A name that gives no path stops here, before any file is touched. The other kind overloads
    // work the same way.
    return GetKindPath(path, fileName, kind, module) && Create(path);
}

bool CFileIO::Append(const QString& fileName, int kind, const QString& module)
{
    QString path;
    return GetKindPath(path, fileName, kind, module) && Append(path);
}

bool CFileIO::RemoveMyself(const QString& fileName, int kind, const QString& module)
{
    QString path;
    return GetKindPath(path, fileName, kind, module) && RemoveMyself(path);
}

bool CFileIO::Rename(const QString& fromName, const QString& toName, int kind)
{
    QString from, to;
    return GetKindPath(from, fromName, kind) && GetKindPath(to, toName, kind) && Rename(from, to);
}

bool CFileIO::Exists(const QString& fileName, int kind, const QString& module)
{
    QString path;
    return GetKindPath(path, fileName, kind, module) && Exists(path);
}

qint64 CFileIO::OpenRead(const QString& fileName, int kind, const QString& module)
{
    QString path;
    return GetKindPath(path, fileName, kind, module) ? OpenRead(path) : 0;
}

qint64 CFileIO::OpenReadRetry(const QString& fileName, int kind)
{
    QString path;
    return GetKindPath(path, fileName, kind) ? OpenReadRetry(path) : 0;
}

qint64 CFileIO::OpenReadRetry2(const QString& fileName, int kind)
{
    QString path;
    return GetKindPath(path, fileName, kind) ? OpenReadRetry2(path) : 0;
}

qint64 CFileIO::OpenReadWithExt(const QString& fileName, int kind, const QString& module)
{
    QString path;
    return GetKindPathWithExt(path, fileName, kind, module) ? OpenRead(path) : 0;
}

namespace {

// Splits at the first ':'; without one the name is the whole text and the rest empty.
void SplitAtColon(const QByteArray& text, QByteArray& name, QByteArray& rest)
{
    const qsizetype colon = text.indexOf(':');
    // name is written before rest is cut from text, so name must not be the same object as text.
    // For a:b:c the parts are a and b:c.
    name = colon < 0 ? text : text.left(colon);
    rest = colon < 0 ? QByteArray() : text.mid(colon + 1);
}

} // namespace

void SplitNameNumber(const QByteArray& text, QByteArray& name, long& number)
{
    QByteArray rest;
    SplitAtColon(text, name, rest);
    // Reads the leading digits only: 12px gives 12. No number gives 0, and one too large stops at
    // the limit of long.
    number = std::strtol(rest.constData(), nullptr, 10);
}

void SplitNameText(const QByteArray& text, QByteArray& name, QByteArray& rest)
{
    SplitAtColon(text, name, rest);
}

int GetBaseName(const QByteArray& path, QByteArray& baseName)
{
    // Without a '/' the index is -1, so the whole path is taken.
    QByteArray last = path.mid(path.lastIndexOf('/') + 1);
    // Cuts at the first dot, not the last: dir/b.tar.gz gives b and a length of 1, and .cfg gives
    // an empty name and 0.
    const qsizetype dot = last.indexOf('.');
    baseName = dot < 0 ? last : last.left(dot);
    return int(baseName.size());
}
