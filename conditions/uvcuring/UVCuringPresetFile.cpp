/*
 * Loads the UV-curing preset INI into a two-level hash once and answers lookups from it.
 * FindSelection chooses the section for a profile, ReadPreset takes that name with a preset
 * number, and ReadPattern, ReadConditionRows and ReadLampValues continue from the strSection of
 * the preset it filled. Values are reached through Find; Int adds a default and Text a length
 * limit. The readers that fill an output argument leave it unchanged when they return false.
 */
#include "conditions/uvcuring/UVCuringPresetFile.h"

#include "foundation/settings/AppParamSingleton.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

const QString kAll = QStringLiteral("ALL");

bool InRange(int value, int max)
{
    return value >= 0 && value <= max;
}

// Pads to three characters as the section and key names need: 7 gives "007", 1000 stays "1000",
// and an unset -1 gives "-01".
QString Number03(int value)
{
    return QString::asprintf("%03d", value);
}

QString SubSection(const QString& section, int number)
{
    return section + u':' + QString::number(number);
}

} // namespace

CUVCuringPresetFile::CUVCuringPresetFile(const platform::PrivateProfileFile& ini)
{
    for (const platform::PrivateProfileFile::Section& section : ini.Sections()) {
        const QString name = section.name.toCaseFolded();
        // A repeated section is skipped as a whole and not merged, so keys that only the later one
        // has are not found.
        if (m_sections.contains(name))
            continue;
        QHash<QString, QString>& keys = m_sections[name];
        for (const auto& [key, value] : section.keys) {
            const QString folded = key.toCaseFolded();
            if (!keys.contains(folded))
                keys.insert(folded, value);
        }
    }
}

CUVCuringPresetFile CUVCuringPresetFile::Read(const QString& path)
{
    // ReadInstalled arrives here with an empty path when there are no settings, and gets an empty
    // file.
    if (path.isEmpty())
        return CUVCuringPresetFile();
    return CUVCuringPresetFile(platform::ReadPrivateProfileFile(path).value_or(platform::PrivateProfileFile()));
}

CUVCuringPresetFile CUVCuringPresetFile::ReadInstalled()
{
    QString path;
    if (const CAppParamSingleton* settings = CAppParamSingleton::GetInstance())
        settings->GetPath(CAppParamSingleton::PATH_FILE_UVCURING500, path);
    return Read(path);
}

const QString* CUVCuringPresetFile::Find(const QString& section, const QString& key) const
{
    // Names must be folded just as the constructor folds them, or the hash would miss them. The
    // returned pointer leads into m_sections and must not outlive this object.
    const auto keys = m_sections.constFind(section.trimmed().toCaseFolded());
    if (keys == m_sections.constEnd())
        return nullptr;
    const auto value = keys->constFind(key.toCaseFolded());
    return value == keys->constEnd() ? nullptr : &*value;
}

int CUVCuringPresetFile::Int(const QString& section, const QString& key, int defaultValue) const
{
    const QString* value = Find(section, key);
    return value ? platform::ParseProfileInt(*value, defaultValue) : defaultValue;
}

QString CUVCuringPresetFile::Text(const QString& section, const QString& key, int bufferChars) const
{
    const QString* value = Find(section, key);
    // One character is left for the terminator, so a kTextChars of 256 keeps at most 255
    // characters.
    return value ? value->left(bufferChars - 1) : QString();
}

int CUVCuringPresetFile::GetInksetCount(const QString& model) const
{
    return Int(model, QStringLiteral("InksetCount"), 0);
}

int CUVCuringPresetFile::GetModelParameterCount(const QString& model) const
{
    // A missing key counts as 0, which is a valid count; -1 marks one out of range, such as 1025.
    const int count = Int(model, QStringLiteral("ParameterCount"), 0);
    return InRange(count, kMaxParameters) ? count : -1;
}

QString CUVCuringPresetFile::FindSelection(int kind, const tagUVCuringLookup& lookup) const
{
    if (GetInksetCount(lookup.strModel) <= 0)
        return QString();
    const QString& model = lookup.strModel;
    // Candidates run from the most specific section to the plain model, and the first with a
    // usable SelectionCount wins. For a lamp with model M, ink set I, direction 1 and overprint 2
    // they are "M:I:001:002", "M:I:001", "M:I" and "M". Another kind has no candidates and gives
    // an empty name.
    QStringList candidates;
    if (kind == KIND_CURING) {
        candidates = {model + u':' + lookup.strModeKey + u':' + lookup.strInkSet, model + u':' + lookup.strModeKey,
                      model};
    } else if (kind == KIND_LAMP) {
        const QString inkSet = model + u':' + lookup.strInkSet;
        const QString direction = inkSet + u':' + Number03(lookup.nDirection);
        candidates = {direction + u':' + Number03(lookup.nOverprint), direction, inkSet, model};
    }
    for (const QString& section : candidates)
        if (GetSelectionCount(section) != 0)
            return section;
    return QString();
}

int CUVCuringPresetFile::GetSelectionCount(const QString& selection) const
{
    if (selection.isEmpty())
        return 0;
    const int count = Int(selection, QStringLiteral("SelectionCount"), 0);
    return InRange(count, kMaxPresets) ? count : 0;
}

bool CUVCuringPresetFile::ReadPreset(const QString& selection, int n, tagUVCuringPreset& preset) const
{
    if (n < 0 || n >= GetSelectionCount(selection))
        return false;
    tagUVCuringPreset p;
    p.strSection = SubSection(selection, n);
    const QString& s = p.strSection;
    p.strName = Text(s, QStringLiteral("Name"), kTextChars);
    p.nCreatable = Int(s, QStringLiteral("Creatable"), 0);
    p.nPresetID = Int(s, QStringLiteral("PresetID"), 0);
    p.strInkSetCode = Text(s, QStringLiteral("InkSetCode"), kTextChars);
    p.strOutputSettingCode = Text(s, QStringLiteral("OutputSettingCode"), kTextChars);
    p.nOldPresetNo = Int(s, QStringLiteral("OldPresetNo"), -1);
    p.nPatternCount = Int(s, QStringLiteral("PatternCount"), 0);
    p.nParameterCount = Int(s, QStringLiteral("ParameterCount"), 0);
    p.nPrintConditionFlag = Int(s, QStringLiteral("PrintConditionFlag"), 0);
    p.nSplitCount = Int(s, QStringLiteral("SplitCount"), 0);
    p.nPresetCategory = Int(s, QStringLiteral("PresetCategory"), 0);
    if (!InRange(p.nPatternCount, kMaxPatterns) || !InRange(p.nParameterCount, kMaxParameters) ||
        !InRange(p.nSplitCount, kMaxSplits))
        return false;
    p.arrSplitParamCount.reserve(size_t(p.nSplitCount));
    // Split keys count from 1, although presets and patterns count from 0.
    for (int k = 1; k <= p.nSplitCount; ++k) {
        const int count = Int(s, QStringLiteral("SplitParamCount%1").arg(k), 0);
        if (!InRange(count, kMaxParameters))
            return false;
        p.arrSplitParamCount.push_back(count);
    }
    preset = std::move(p);
    return true;
}

void CUVCuringPresetFile::ReadConditionKeys(const QString& section, tagUVCuringPattern& pattern) const
{
    pattern.nPass = Int(section, QStringLiteral("Pass"), 0);
    pattern.nSpeed = Int(section, QStringLiteral("Speed"), 0);
    pattern.nDirection = Int(section, QStringLiteral("Direction"), 0);
    pattern.nLayer = Int(section, QStringLiteral("Layer"), 0);
}

bool CUVCuringPresetFile::ReadPattern(const tagUVCuringPreset& preset, int j, tagUVCuringPattern& pattern) const
{
    // The limit is applied again because the preset is a plain struct, which a caller can fill or
    // change without ReadPreset.
    if (j < 0 || j >= std::min(preset.nPatternCount, int(kMaxPatterns)))
        return false;
    const QString s = SubSection(preset.strSection, j);
    tagUVCuringPattern p;
    ReadConditionKeys(s, p);
    const int splits = std::clamp(preset.nSplitCount, 0, int(kMaxSplits));
    for (int k = 1; k <= splits; ++k) {
        // The lists are joined with no mark between them: "1,2" followed by "3" gives 1, 2, 3.
        const std::vector<int> numbers =
            ParseSplitList(Text(s, QStringLiteral("SplitParam%1").arg(k), kSplitListChars));
        p.arrSplitParams.insert(p.arrSplitParams.end(), numbers.begin(), numbers.end());
    }
    pattern = std::move(p);
    return true;
}

bool CUVCuringPresetFile::ReadLampValues(const tagUVCuringPreset& preset, int count, std::vector<int>& values) const
{
    if (!InRange(count, kMaxParameters))
        return false;
    values.clear();
    values.reserve(size_t(count));
    // The keys run p001, p002 and so on. A missing one gives 0, so on success values holds exactly
    // count numbers and positions match key numbers minus one.
    for (int i = 1; i <= count; ++i)
        values.push_back(Int(preset.strSection, QStringLiteral("p") + Number03(i), 0));
    return true;
}

std::vector<tagPrintConditionRow> CUVCuringPresetFile::ReadConditionRows(const tagUVCuringPreset& preset) const
{
    const int flag = preset.nPrintConditionFlag;
    std::vector<tagPrintConditionRow> rows;
    const int count = std::clamp(preset.nPatternCount, 0, int(kMaxPatterns));
    for (int j = 0; j < count; ++j) {
        tagUVCuringPattern pattern;
        ReadConditionKeys(SubSection(preset.strSection, j), pattern);
        tagPrintConditionRow row;
        // A flag of 5 is pass plus direction, so high speed and layer become -1 and fit whatever
        // the profile has. A key that the flag names but the section lacks reads as 0 and is
        // compared as a real value.
        row.nPass = flag & FLAG_PASS ? pattern.nPass : -1;
        row.nDirection = flag & FLAG_DIRECTION ? pattern.nDirection : -1;
        row.nHighSpeed = flag & FLAG_SPEED ? pattern.nSpeed : -1;
        row.nKind = flag & FLAG_LAYER ? pattern.nLayer : -1;
        rows.push_back(row);
    }
    return rows;
}

int CUVCuringPresetFile::FindPresetById(const QString& selection, int id) const
{
    const int count = GetSelectionCount(selection);
    // The result is a number for ReadPreset, which can still refuse that preset for its counts. A
    // preset without a PresetID reads as 0, so a search for 0 can find it.
    for (int n = 0; n < count; ++n)
        if (Int(SubSection(selection, n), QStringLiteral("PresetID"), 0) == id)
            return n;
    return -1;
}

int CUVCuringPresetFile::TranslateOldPresetNo(const QString& selection, int oldNumber, const QString& inkSet,
                                              const QString& modeKey) const
{
    const int count = GetSelectionCount(selection);
    for (int n = 0; n < count; ++n) {
        const QString s = SubSection(selection, n);
        const QString inkSetCode = Text(s, QStringLiteral("InkSetCode"), kTextChars);
        const QString settingCode = Text(s, QStringLiteral("OutputSettingCode"), kTextChars);
        const int old = Int(s, QStringLiteral("OldPresetNo"), -1);
        if (inkSetCode.isEmpty() || settingCode.isEmpty() || old == -1)
            continue;
        // The lowest matching preset number wins, so an "ALL" preset is taken before a later one
        // with the exact code. Only names are case-folded, not values, so the codes and "ALL" must
        // match in case.
        if ((inkSetCode == inkSet || inkSetCode == kAll) && (settingCode == modeKey || settingCode == kAll) &&
            old == oldNumber)
            return Int(s, QStringLiteral("PresetID"), 0);
    }
    return 0;
}

std::vector<int> CUVCuringPresetFile::ParseSplitList(const QString& text)
{
    std::vector<int> numbers;
    for (const QString& item : text.split(u',', Qt::SkipEmptyParts)) {
        const QByteArray digits = item.toUtf8();
        // Base 0 lets the prefix decide: "0x10,010,5" gives 16, 8 and 5. strtoll stops at the
        // 64-bit limits and the clamp then narrows without wrapping, so 3000000000 becomes
        // 2147483647.
        const long long value = std::strtoll(digits.constData(), nullptr, 0);
        numbers.push_back(int(std::clamp<long long>(value, INT_MIN, INT_MAX)));
    }
    return numbers;
}
