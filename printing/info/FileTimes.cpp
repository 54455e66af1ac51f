#include "printing/info/FileTimes.h"

#include <QFileInfo>

CFileTimes ReadFileTimes(const QString& path)
{
    CFileTimes times;
    const QFileInfo info(path);
    if (!info.exists())
        return times;
    times.m_modified = info.lastModified();
    // Qt asks statx for the birth time where the system has it.
    times.m_created = ChooseCreationTime(info.birthTime(), times.m_modified);
    times.m_nSize = info.size();
    times.m_bValid = true;
    return times;
}

QDateTime ChooseCreationTime(const QDateTime& birth, const QDateTime& modified)
{
    return birth.isValid() ? birth : modified;
}
