#pragma once
// Every file the system writes goes through here: the data is written to a temporary file
// in the same folder, flushed to disk and renamed over the old file, so a crash or a full
// disk never leaves a half-written file. An existing file keeps its permissions.
// For data written piece by piece, use QSaveFile directly (the same mechanism).

#include <QByteArray>
#include <QString>

namespace platform {

// False with a reason in *error when the temporary file cannot be written or renamed; the
// old file is then untouched.
bool WriteFileAtomic(const QString& path, const QByteArray& data, QString* error = nullptr);

} // namespace platform
