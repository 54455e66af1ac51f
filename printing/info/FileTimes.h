#pragma once
// The times and size of a file as the profile list shows them. A creation time is not kept by
// every file system: where the file system reports the file's birth, that is its creation
// time; elsewhere the last-write time stands in for it.

#include <QDateTime>
#include <QString>

struct CFileTimes
{
    QDateTime m_created;
    QDateTime m_modified;
    qint64 m_nSize = 0;
    bool m_bValid = false; // the file's status could be read
};

// The status of the file at the path; m_bValid false when it cannot be read.
CFileTimes ReadFileTimes(const QString& path);

// The creation time from what the file system gave: the birth time when it is valid, else the
// last-write time.
QDateTime ChooseCreationTime(const QDateTime& birth, const QDateTime& modified);
