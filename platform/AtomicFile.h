#pragma once
// Every file the system writes goes through here: the data is written to an unnamed temporary
// file in the same folder, flushed to disk and linked into place over the old file, so a crash,
// a kill or a full disk never leaves a half-written file nor a temporary one. An existing file
// keeps its permissions. (The same helper in plain C++: AtomicWrite.h.)
// For data written piece by piece, use QSaveFile directly (the same mechanism).

#include <QByteArray>
#include <QString>

namespace platform {

// False with a reason in *error when the temporary file cannot be written or renamed; the
// old file is then untouched.
bool WriteFileAtomic(const QString& path, const QByteArray& data, QString* error = nullptr);

} // namespace platform
