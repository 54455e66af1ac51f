/*
 * Passes a Qt path and data to the plain C++ atomic writer and turns its errno into a message.
 */
#include "platform/AtomicFile.h"

#include "platform/AtomicWrite.h"
#include "platform/SystemError.h"

#include <QFile>

namespace platform {

bool WriteFileAtomic(const QString& path, const QByteArray& data, QString* error)
{
    // The view carries an explicit size, so zero bytes inside the data are written too.
    const AtomicWriteResult result =
        WriteFileAtomicBytes(QFile::encodeName(path).toStdString(), std::string_view(data.constData(), size_t(data.size())));
    if (!result && error)
        *error = QStringLiteral("%1: %2").arg(path, SystemErrorText(result.error));
    return bool(result);
}

} // namespace platform
