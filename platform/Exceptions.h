#pragma once
// The class library's two errors that the program's logic raises and its callers catch:
// an argument outside what an object holds, and a file that cannot be opened, read or written.

#include <QString>

#include <stdexcept>

namespace platform {

class CInvalidArgException : public std::invalid_argument
{
public:
    explicit CInvalidArgException(const char* what = "invalid argument") : std::invalid_argument(what) {}
};

class CFileException : public std::runtime_error
{
public:
    CFileException(const QString& fileName, const QString& cause)
        : std::runtime_error((fileName + QStringLiteral(": ") + cause).toStdString()), m_strFileName(fileName),
          m_strCause(cause)
    {
    }
    const QString& GetFileName() const { return m_strFileName; }
    const QString& GetCause() const { return m_strCause; }

private:
    QString m_strFileName;
    QString m_strCause;
};

} // namespace platform
