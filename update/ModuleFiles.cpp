#include "update/ModuleFiles.h"

#include "update/SafePath.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <functional>
#include <mspack.h>

namespace update {

namespace {

std::filesystem::path NativePath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

bool CopyContent(const QString& source, const QString& target)
{
    QFile in(source), out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    constexpr qint64 kChunk = 1 << 20;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kChunk);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            return false;
        if (out.write(chunk) != chunk.size())
            return false;
    }
    return out.flush();
}

// Fills a temporary file beside the target through write(path) and renames it over the
// target; the temporary file is gone whatever happens.
bool ReplaceThroughTemp(const QString& source, const QString& target, const std::function<bool(const QString&)>& write)
{
    const QFileInfo info(target);
    QTemporaryFile temp(JoinPath(info.absolutePath(), u'.' + info.fileName() + QStringLiteral(".XXXXXX")));
    if (!temp.open())
        return false;
    const QString tempPath = temp.fileName();
    temp.close();
    if (!write(tempPath) || !QFile::setPermissions(tempPath, QFile::permissions(source)))
        return false;
    if (!RenameOver(tempPath, target))
        return false;
    temp.setAutoRemove(false); // its name is the target's now
    return true;
}

struct SzddDecompressor
{
    msszdd_decompressor* lz = mspack_create_szdd_decompressor(nullptr);
    ~SzddDecompressor()
    {
        if (lz)
            mspack_destroy_szdd_decompressor(lz);
    }
};

} // namespace

bool RenameOver(const QString& from, const QString& to)
{
    std::error_code error;
    std::filesystem::rename(NativePath(from), NativePath(to), error);
    return !error;
}

EFileResult CopyReplacing(const QString& source, const QString& target)
{
    const QFileInfo info(source);
    if (!info.exists() || info.isDir())
        return EFileResult::SourceMissing;
    return ReplaceThroughTemp(source, target, [&](const QString& temp) { return CopyContent(source, temp); })
               ? EFileResult::Ok
               : EFileResult::Failed;
}

EFileResult ExpandReplacing(const QString& source, const QString& target)
{
    const QFileInfo info(source);
    if (!info.exists() || info.isDir())
        return EFileResult::SourceMissing;
    SzddDecompressor d;
    if (!d.lz)
        return EFileResult::Failed;
    const QByteArray sourceName = QFile::encodeName(source);
    msszddd_header* header = d.lz->open(d.lz, sourceName.constData());
    if (!header) {
        const int error = d.lz->last_error(d.lz);
        if (error == MSPACK_ERR_SIGNATURE)
            return CopyReplacing(source, target);
        return error == MSPACK_ERR_OPEN ? EFileResult::SourceMissing : EFileResult::Failed;
    }
    const off_t length = header->length;
    const bool ok = ReplaceThroughTemp(source, target, [&](const QString& temp) {
        const QByteArray tempName = QFile::encodeName(temp);
        // A truncated source ends the output early without an error: the length in the
        // header tells.
        return d.lz->extract(d.lz, header, tempName.constData()) == MSPACK_ERR_OK &&
               QFileInfo(temp).size() == qint64(length);
    });
    d.lz->close(d.lz, header);
    return ok ? EFileResult::Ok : EFileResult::Failed;
}

} // namespace update
