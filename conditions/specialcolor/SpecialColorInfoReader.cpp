#include "conditions/specialcolor/SpecialColorInfoReader.h"

#include "foundation/settings/AppParamSingleton.h"

#include <QFile>
#include <QRegularExpression>

namespace {

QString InstalledPath()
{
    QString path;
    if (const CAppParamSingleton* app = CAppParamSingleton::GetInstance())
        app->GetPath(CAppParamSingleton::PATH_FILE_SPCOLOR_INFO, path);
    return path;
}

} // namespace

SpecialColorInfoReader::SpecialColorInfoReader() : SpecialColorInfoReader(InstalledPath())
{
}

SpecialColorInfoReader::SpecialColorInfoReader(const QString& iniPath) : m_strIniPath(iniPath)
{
    if (iniPath.isEmpty())
        return;
    QFile file(iniPath);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes)
        return;
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (bytes.size() > kMaxFileBytes)
        return;
    platform::PrivateProfileFile ini;
    ini.Parse(bytes);
    m_ini = std::move(ini);

    static const QRegularExpression header(QStringLiteral("\\[.+?\\]"));
    const QString text = QString::fromUtf8(bytes);
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("\\r\\n|\\n|\\r"))))
        if (header.match(line).hasMatch())
            m_arrHeaderLines.append(line);
}

int SpecialColorInfoReader::ReadInt(const QString& section, const QString& key, int defaultValue) const
{
    if (!m_ini)
        return defaultValue;
    const std::optional<QString> value = m_ini->Get(section, key);
    return value ? platform::ParseProfileInt(*value, defaultValue) : defaultValue;
}

bool SpecialColorInfoReader::HasSelections(const QString& section) const
{
    return !m_strIniPath.isEmpty() && ReadInt(section, QStringLiteral("SelectionCount"), 0) > 0;
}

QString SpecialColorInfoReader::FindFourPartSection(const QString& model, const QString& mode,
                                                    const QString& inkSet) const
{
    // The codes come from the database: escaped, so that they match only as written.
    const QRegularExpression pattern(QStringLiteral("\\[%1:%2:.+?:%3\\]")
                                         .arg(QRegularExpression::escape(model), QRegularExpression::escape(mode),
                                              QRegularExpression::escape(inkSet)));
    for (const QString& line : m_arrHeaderLines) {
        const QRegularExpressionMatch match = pattern.match(line);
        if (match.hasMatch()) {
            const QString header = match.captured();
            return header.mid(1, header.size() - 2);
        }
    }
    return QString();
}

bool SpecialColorInfoReader::HasSection(const QString& model, const QString& mode, const QString& inkSet) const
{
    return !FindFourPartSection(model, mode, inkSet).isEmpty();
}

int SpecialColorInfoReader::GetSilverMinimalPass(const QString& model, const QString& mode,
                                                 const QString& inkSet) const
{
    const QString section = FindFourPartSection(model, mode, inkSet);
    return section.isEmpty() ? -1 : ReadInt(section, QStringLiteral("SilverMinimalPass"), -1);
}

int SpecialColorInfoReader::FindSelection(const QString& model, const QString& mode, const QString& inkSet,
                                          const QString& waveForm, int pass)
{
    const QString fourPart = QStringLiteral("%1:%2:%3:%4").arg(model, mode, waveForm, inkSet);
    QString section = QStringLiteral("%1:%2Pass").arg(fourPart).arg(pass);
    int count = ReadInt(section, QStringLiteral("SelectionCount"), -1);
    if (count < 0) {
        section = fourPart;
        count = ReadInt(section, QStringLiteral("SelectionCount"), -1);
    }
    if (count > 0) {
        m_nSelectionCount = count;
        m_strModel = model;
        m_strMode = mode;
        m_strInkSet = inkSet;
        m_strWaveForm = waveForm;
        m_nPass = pass;
        m_strBaseSection = section;
    }
    return m_nSelectionCount;
}
