#pragma once
// "The thread's ANSI code page" of the system: UTF-8 on this platform, changed here only.

#include <QByteArray>
#include <QString>

namespace platform {

QByteArray ToAnsi(const QString& text);
QString FromAnsi(const QByteArray& bytes);
QString FromAnsi(const char* bytes, qsizetype size);

// Cuts UTF-8 text to at most maxBytes bytes without splitting a character, for the
// fixed-size byte fields of records and files.
QByteArray CutToBytes(const QByteArray& utf8, qsizetype maxBytes);

// Converts text for a fixed byte field of fieldSize bytes that keeps a terminating null:
// at most fieldSize - 1 bytes, cut on a character boundary.
QByteArray ToAnsiField(const QString& text, qsizetype fieldSize);

} // namespace platform
