#pragma once
// Helpers of the measurement-file tests: fixture paths and files written at test time.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace measuretest {

inline QString DataPath(const char* name)
{
    return QStringLiteral(CALIBRATION_TEST_DATA "/") + QLatin1String(name);
}

inline QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace measuretest
