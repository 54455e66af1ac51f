/*
 * Makes a module's new file from its package source, either copied or expanded with libmspack.
 * Both functions first turn away a source that is missing or a folder, and ExpandModuleFile falls
 * back to CopyModuleFile when the source lacks the SZDD signature.
 */
#include "update/ModuleFiles.h"

#include "platform/FileCopy.h"

#include <QFile>
#include <QFileInfo>

#include <mspack.h>

namespace update {

namespace {

struct SzddDecompressor
{
    // Null when libmspack cannot create it, so the destructor and the user of the struct both test
    // it.
    msszdd_decompressor* lz = mspack_create_szdd_decompressor(nullptr);
    ~SzddDecompressor()
    {
        if (lz)
            mspack_destroy_szdd_decompressor(lz);
    }
};

} // namespace

EFileResult CopyModuleFile(const QString& source, const QString& target)
{
    const QFileInfo info(source);
    if (!info.exists() || info.isDir())
        return EFileResult::SourceMissing;
    return platform::CopyToNewFile(source, target) ? EFileResult::Ok : EFileResult::Failed;
}

EFileResult ExpandModuleFile(const QString& source, const QString& target)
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
            return CopyModuleFile(source, target);
        return error == MSPACK_ERR_OPEN ? EFileResult::SourceMissing : EFileResult::Failed;
    }
    const QByteArray targetName = QFile::encodeName(target);
    // A truncated source ends the output early without an error: the length in the header
    // tells.
    const bool ok =
        d.lz->extract(d.lz, header, targetName.constData()) == MSPACK_ERR_OK &&
        QFileInfo(target).size() == qint64(header->length) &&
        QFile::setPermissions(target, QFile::permissions(source) | QFile::ReadOwner | QFile::WriteOwner);
    // Closing frees the header, so its length has to be read before this.
    d.lz->close(d.lz, header);
    // Reached by a failed extraction, a wrong size or refused permissions; a partial target must
    // not pass for a finished one.
    if (!ok)
        QFile::remove(target);
    return ok ? EFileResult::Ok : EFileResult::Failed;
}

} // namespace update
