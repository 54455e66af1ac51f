/*
 * Finds the path of the keyword file and turns its numbered profile keys into a list of ANSI
 * words. GetPath prefers an override shared by the whole process and guarded by a mutex, and
 * otherwise asks the settings. ReadWords uses neither: it works only on the path it is given.
 */
#include "calibration/MeasureKeywordFile.h"

#include "foundation/settings/AppParamSingleton.h"
#include "platform/Ansi.h"
#include "platform/PrivateProfile.h"

#include <QFile>
#include <QMutex>

namespace {

QMutex g_overrideLock;
QString g_override;

} // namespace

QString CMeasureKeywordFile::GetPath()
{
    {
        // The lock ends with this block, so it is not held while the settings are asked.
        QMutexLocker lock(&g_overrideLock);
        if (!g_override.isEmpty())
            return g_override;
    }
    QString path;
    if (CAppParamSingleton* settings = CAppParamSingleton::GetInstance())
        settings->GetPath(CAppParamSingleton::PATH_FILE_MEASURE_KEYWORD, path);
    return path;
}

void CMeasureKeywordFile::SetPathOverride(const QString& path)
{
    QMutexLocker lock(&g_overrideLock);
    g_override = path;
}

QList<QByteArray> CMeasureKeywordFile::ReadWords(const QString& path)
{
    QList<QByteArray> words;
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return words;
    // Parsed once rather than once per key, as a call per key would.
    platform::PrivateProfileFile profile;
    profile.Parse(file.readAll());
    const QString section = QStringLiteral("KEYWORD");
    // A COUNT of zero or less leaves the loop below unentered and the list empty.
    const int count =
        std::min(platform::ParseProfileInt(profile.Get(section, QStringLiteral("COUNT")).value_or(QString()), 0),
                 kMaxCount);
    for (int i = 0; i < count; ++i) {
        // Two digits are a minimum width: index 7 gives KEYWORD.07, index 123 gives KEYWORD.123.
        const QString key = QStringLiteral("KEYWORD.%1").arg(i, 2, 10, QLatin1Char('0'));
        // Cut as the 260-character buffer of the call would cut it.
        const QString word = profile.Get(section, key).value_or(QString()).left(259);
        // A gap in the numbering is skipped, so a word's place in the list can differ from its key
        // number.
        if (!word.isEmpty())
            words.append(platform::ToAnsi(word));
    }
    return words;
}
