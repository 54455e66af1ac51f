/*
 * Finds the sections of the special-colour INI that fit a model, mode, wave form, ink set and
 * pass, and loads their selections into condition records. The constructor reads the file once,
 * into m_ini for key look-ups and into the header lines for pattern searches; later queries work
 * on these. FindSelection has to come before LoadConditions, which uses the base section and
 * selection count it remembered. FindBaseSection, HasSection and GetSilverMinimalPass leave that
 * state alone.
 */
#include "conditions/specialcolor/SpecialColorInfoReader.h"

#include "foundation/settings/AppParamSingleton.h"
#include "platform/Format.h"
#include "platform/Path.h"
#include "platform/StringTable.h"
#include "tintcore/CurveFile.h"

#include <QFile>
#include <QRegularExpression>

namespace {

QString InstalledPath(int pathId)
{
    QString path;
    if (const CAppParamSingleton* app = CAppParamSingleton::GetInstance())
        app->GetPath(pathId, path);
    return path;
}

// The error of a key whose value is out of range: "[section] Key=value".
CSpecialColorInfoError BadValue(const QString& section, const QString& key, const QString& value)
{
    return {SpecialColorInfoReader::IDS_INVALID_VALUE, QStringLiteral("[%1] %2=%3").arg(section, key, value)};
}

} // namespace

QString CSpecialColorInfoError::GetText() const
{
    return platform::Format(platform::LoadString(nMessageId), {strDetail});
}

SpecialColorInfoReader::SpecialColorInfoReader()
    : SpecialColorInfoReader(InstalledPath(CAppParamSingleton::PATH_FILE_SPCOLOR_INFO))
{
}

SpecialColorInfoReader::SpecialColorInfoReader(const QString& iniPath)
    : m_strIniPath(iniPath), m_strCurveFolder(InstalledPath(CAppParamSingleton::PATH_FLD_PRESET_VARIABLE16))
{
    // Each early return leaves m_ini without a value and the header lines empty; ReadInt,
    // ReadString and the header search then answer as for a file without entries.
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

    // The lines are kept in file order, because FindFourPartSection returns the first match. A
    // line is kept when a bracketed text of at least one character stands anywhere in it.
    static const QRegularExpression header(QStringLiteral("\\[.+?\\]"));
    const QString text = QString::fromUtf8(bytes);
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("\\r\\n|\\n|\\r"))))
        if (header.match(line).hasMatch())
            m_arrHeaderLines.append(line);
}

SpecialColorInfoReader::~SpecialColorInfoReader() = default;

int SpecialColorInfoReader::ReadInt(const QString& section, const QString& key, int defaultValue) const
{
    if (!m_ini)
        return defaultValue;
    // A missing key and an unloaded file both give the default, so a caller that must tell a
    // missing key from 0 passes -1, as FindSelection does.
    const std::optional<QString> value = m_ini->Get(section, key);
    return value ? platform::ParseProfileInt(*value, defaultValue) : defaultValue;
}

std::optional<QString> SpecialColorInfoReader::ReadString(const QString& section, const QString& key) const
{
    if (!m_ini)
        return std::nullopt;
    std::optional<QString> value = m_ini->Get(section, key);
    if (value && value->size() > kMaxText)
        value->truncate(kMaxText);
    return value;
}

QString SpecialColorInfoReader::SubSection(const QString& section, int index)
{
    // Selections and patterns nest by this: selection 0 of A:B is A:B:0, and its pattern 2 is
    // A:B:0:2.
    return QStringLiteral("%1:%2").arg(section).arg(index);
}

int SpecialColorInfoReader::ParseVersion(const QString& text)
{
    // The last dot parts major from minor: "2.1" gives (2 << 16) + 1 = 131073, and "3" without a
    // dot gives 196608.
    const qsizetype dot = text.lastIndexOf(u'.');
    const int major = platform::ParseProfileInt(dot < 0 ? text : text.left(dot), 0);
    const int minor = dot < 0 ? 0 : platform::ParseProfileInt(text.mid(dot + 1), 0);
    // Unsigned, so that a large major number wraps instead of overflowing.
    return int((std::uint32_t(major) << 16) + std::uint32_t(minor));
}

QString SpecialColorInfoReader::CurvePath(const QString& name) const
{
    // The folder and the converted name are joined as they are, so a separator must already be in
    // one of them.
    return m_strCurveFolder + platform::FromStoredPath(name);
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
    // The wave form is left open, and the first fitting header wins. With M1, D2 and K4 the header
    // [M1:D2:W3:K4] fits, while [M1:D2:W3:K4:8Pass] does not, since the ink set must end the
    // header.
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
    // -1 stands for a missing section as well as for a missing key.
    return section.isEmpty() ? -1 : ReadInt(section, QStringLiteral("SilverMinimalPass"), -1);
}

int SpecialColorInfoReader::FindSelection(const QString& model, const QString& mode, const QString& inkSet,
                                          const QString& waveForm, int pass)
{
    // The parameters give the ink set before the wave form, but the section name holds them the
    // other way round; FindBaseSection takes them in the name's order.
    const QString fourPart = QStringLiteral("%1:%2:%3:%4").arg(model, mode, waveForm, inkSet);
    QString section = QStringLiteral("%1:%2Pass").arg(fourPart).arg(pass);
    int count = ReadInt(section, QStringLiteral("SelectionCount"), -1);
    // Only a negative count, the default for a missing one, leads on to the section without the
    // pass; a count of 0 in the per-pass section ends the search.
    if (count < 0) {
        section = fourPart;
        count = ReadInt(section, QStringLiteral("SelectionCount"), -1);
    }
    // The members are replaced together, so that the base section, its count and the codes belong
    // to one search. A count of 0 or above kMaxSelections replaces none of them.
    if (count > 0 && count <= kMaxSelections) {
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

int SpecialColorInfoReader::FindBaseSection(const QString& model, const QString& mode, const QString& waveForm,
                                            const QString& inkSet, int pass, QString& baseSection) const
{
    // Ordered from the most specific section to the model alone: for M1, D2, W3, K4 and pass 8
    // these are M1:D2:W3:K4:8Pass, M1:D2:W3:K4, M1:D2:W3, M1:D2 and M1.
    const QString forms[] = {
        QStringLiteral("%1:%2:%3:%4:%5Pass").arg(model, mode, waveForm, inkSet).arg(pass),
        QStringLiteral("%1:%2:%3:%4").arg(model, mode, waveForm, inkSet),
        QStringLiteral("%1:%2:%3").arg(model, mode, waveForm),
        QStringLiteral("%1:%2").arg(model, mode),
        model,
    };
    for (const QString& section : forms) {
        const int count = ReadInt(section, QStringLiteral("SelectionCount"), 0);
        // Unlike in FindSelection, a count of 0 or one above the limit does not stop the search
        // but leads on to the next, wider section.
        if (count > 0 && count <= kMaxSelections) {
            baseSection = section;
            return count;
        }
    }
    baseSection.clear();
    return 0;
}

bool SpecialColorInfoReader::CheckSelection(const QString& selection, SelectionCounts& counts,
                                            CSpecialColorInfoError& error) const
{
    const struct
    {
        const char* key;
        int maximum;
        int* value;
    } checks[] = {
        {"VDCurveCount", kMaxCurves, &counts.nCurves},
        {"PatternCount", kMaxPatterns, &counts.nPatterns},
        {"SPColorCountMax", CSpecialColorInfoConditionData::kMaxCodes, &counts.nCodes},
    };
    // The loop stops at the first bad count and leaves those after it unread. A missing key reads
    // as 0 and passes.
    for (const auto& check : checks) {
        const QString key = QString::fromLatin1(check.key);
        *check.value = ReadInt(selection, key, 0);
        if (*check.value < 0 || *check.value > check.maximum) {
            error = BadValue(selection, key, QString::number(*check.value));
            return false;
        }
    }
    counts.nFlags = ReadInt(selection, QStringLiteral("ConditionFlag"), 0);
    return true;
}

bool SpecialColorInfoReader::LoadConditions()
{
    m_listConditions.clear();
    for (int i = 0; i < m_nSelectionCount; ++i) {
        const QString selection = SubSection(m_strBaseSection, i);
        SelectionCounts counts;
        CSpecialColorInfoError error;
        // A selection with a count out of range is left out and its error dropped. The list can
        // thus be shorter than m_nSelectionCount, but m_nID still holds the selection's index in
        // the INI.
        if (!CheckSelection(selection, counts, error))
            continue;
        auto data = std::make_unique<CSpecialColorInfoConditionData>();
        data->m_nID = i;
        if (const std::optional<QString> name = ReadString(selection, QStringLiteral("Name")))
            data->m_strName = *name;
        if (const std::optional<QString> version = ReadString(selection, QStringLiteral("SPColorVersion")))
            data->m_nVersion = ParseVersion(*version);
        for (int k = 1; k <= counts.nCurves; ++k) {
            const std::optional<QString> name = ReadString(selection, QStringLiteral("VDCurveName%1").arg(k));
            // A curve that is unnamed or does not load is skipped, so a curve's position in
            // m_arrCurves need not be k - 1. The curves and their sizes stay parallel because both
            // grow together.
            if (!name || name->isEmpty() || m_strCurveFolder.isEmpty())
                continue;
            tintcore::CCurveFile file;
            tintcore::CCurveData curve;
            if (!file.LoadFile(CurvePath(*name), &curve))
                continue;
            data->m_arrCurves.push_back(std::move(curve));
            data->m_arrCurveSizes.push_back(file.GetCurveDataSize());
            file.DeleteEntryHeaderArray();
        }
        data->m_nCodeCount = counts.nCodes;
        data->m_nConditionFlags = counts.nFlags;
        for (int j = 0; j < counts.nPatterns; ++j) {
            const QString section = SubSection(selection, j);
            CSpecialColorInfoConditionData::tagPattern pattern;
            pattern.nPrintMethod = ReadInt(section, QStringLiteral("SPColorPrintMethod"), 0);
            pattern.nSetCode = ReadInt(section, QStringLiteral("SPColorSet"), 0);
            // Codes count from 1 in their keys, unlike patterns in their section names: anCodes[0]
            // comes from SPColorCode1. CheckSelection has kept nCodes within kMaxCodes, so the
            // index stays inside the array.
            for (int k = 0; k < counts.nCodes; ++k)
                pattern.anCodes[k] = ReadInt(section, QStringLiteral("SPColorCode%1").arg(k + 1), 0);
            pattern.nRecommend = ReadInt(section, QStringLiteral("RecommendCondition"), 0) != 0 ? 1 : 0;
            pattern.nLevel = ReadInt(section, QStringLiteral("RecommendLevel"), 0);
            pattern.nDensity = ReadInt(section, QStringLiteral("RecommendDensity"), 0);
            pattern.nVDCurveID = ReadInt(section, QStringLiteral("VDCurveID"), 0);
            data->m_listPatterns.push_back(pattern);
        }
        m_listConditions.push_back(std::move(data));
    }
    // True also when every selection was left out; the list itself tells what was loaded.
    return true;
}
