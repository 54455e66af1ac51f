/*
 * Gathers lines about refused media in memory and writes them to a log file on request.
 * WriteErrorLog leaves the lines in place, so a later file repeats the earlier ones.
 */
#include "conditions/registration/MediaErrorLog.h"

#include "conditions/records/MediaData.h"
#include "foundation/settings/AppParamSingleton.h"
#include "platform/Ansi.h"
#include "platform/AtomicFile.h"

#include <QDir>

namespace {
constexpr int kMediaNumberDigits = 5;
} // namespace

void CMediaErrorLog::AddOverlapLog(const CMediaData& media, int result)
{
    QStringList groups;
    // Only the low 16 bits count: 0x0101 gives "1,3", and the negative result -65535 (0xFFFF0001)
    // gives "1".
    for (int group = 0; group < 4; ++group)
        if ((static_cast<unsigned>(result) >> (4 * group)) & 0xFu)
            groups << QString::number(group + 1);
    m_arrLines << QStringLiteral("OverlapID = [%1] | OverlapData = [%2,%3,%4,%5]")
                      .arg(groups.join(u','), media.m_strCode.right(kMediaNumberDigits), media.m_strNameIN,
                           media.m_strNameJP, media.m_strNameEN);
}

QString CMediaErrorLog::MakeFileName(const QString& folder, const QDateTime& now)
{
    // The single quotes keep the letters of the fixed parts from being read as date or time
    // fields.
    return folder + now.toString(QStringLiteral("'MediaErr'yyyyMMdd_HHmmss'.log'"));
}

QString CMediaErrorLog::WriteErrorLog(const QDateTime& now) const
{
    QString folder;
    if (const CAppParamSingleton* settings = CAppParamSingleton::GetInstance())
        settings->GetPath(CAppParamSingleton::PATH_FLD_TMP, folder);
    if (folder.isEmpty())
        return QString();
    QByteArray bytes;
    for (const QString& line : m_arrLines)
        bytes += platform::ToAnsi(line) + "\r\n";
    const QString path = MakeFileName(folder, now);
    // The result is not checked: without the folder the write itself fails and the path comes back
    // empty.
    QDir().mkpath(folder);
    return platform::WriteFileAtomic(path, bytes) ? path : QString();
}
