/*
 * Loads a folder of preset curve files into numbered slots, attaches titles, comments and codes
 * from an INI, and registers new presets. Load checks the INI and then runs ScanFolder, which
 * fills a slot per file and calls ReadComment for it. To add a preset, the caller fills
 * m_newPreset and saves the curve file before WriteComment, which writes the INI entries and lets
 * AddNewPreset load the file into slot m_nCount. That count is the number of registered presets;
 * the slot vector can be longer, so lookups must cope with empty or unfinished slots.
 */
#include "calibration/presets/PresetDataInit.h"

#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/TWRException.h"
#include "platform/Format.h"
#include "platform/PrivateProfile.h"
#include "tintcore/CurveFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

const QString kLightInkDefaultSection = QStringLiteral("LIGHTINK_CURVE_DEFAULT");

// The preset files of a folder: regular files whose name ends with the extension (compared
// without case, so that ".CURVE8" counts as ".curve8"), in name order.
QStringList PresetFileNames(const QString& folder, const QString& extension)
{
    // An empty path would make QDir list the current directory.
    if (folder.isEmpty())
        return {};
    return QDir(folder).entryList({u'*' + extension}, QDir::Files | QDir::Hidden | QDir::System,
                                  QDir::Name | QDir::IgnoreCase);
}

// Gives an empty path when there is no settings object.
QString SettingsPath(int pathId)
{
    QString path;
    if (const CAppParamSingleton* settings = CAppParamSingleton::GetInstance())
        settings->GetPath(pathId, path);
    return path;
}

} // namespace

CPresetDataInit::CPresetDataInit(const QString& folder, const QString& section, int bits)
    : m_strFolder(folder), m_nBits(bits), m_strSection(section)
{
    // One empty slot exists from the start, so GetSlotCount is 1 before a load while GetPreset(0)
    // is null.
    m_arrPreset.resize(1);
    // Any bit depth other than 8 takes the 16-bit file.
    m_strIniPath = SettingsPath(bits == 8 ? CAppParamSingleton::PATH_FILE_PRESET_CNV_8BIT
                                          : CAppParamSingleton::PATH_FILE_PRESET_CNV_16BIT);
}

CPresetDataInit::~CPresetDataInit() = default;

QString CPresetDataInit::GetExtension() const
{
    return QStringLiteral(".curve%1").arg(m_nBits);
}

bool CPresetDataInit::IsJapaneseSystem()
{
    const CAppParamSingleton* settings = CAppParamSingleton::GetInstance();
    return settings && settings->IsJapanese();
}

bool CPresetDataInit::LoadCurveFile(const QString& path, tintcore::CCurveData* data) const
{
    tintcore::CCurveFile file;
    return file.LoadFile(path, data);
}

// A preset already in the slot is destroyed, so pointers to it become invalid. Growing the vector
// moves only the owning pointers; presets in other slots keep their addresses.
CPresetData* CPresetDataInit::PlaceNewPreset(int index)
{
    if (size_t(index) >= m_arrPreset.size())
        m_arrPreset.resize(size_t(index) + 1);
    m_arrPreset[size_t(index)] = std::make_unique<CPresetData>();
    return m_arrPreset[size_t(index)].get();
}

int CPresetDataInit::ScanFolder()
{
    const QString extension = GetExtension();
    int index = 0;
    for (const QString& fileName : PresetFileNames(m_strFolder, extension)) {
        // Nothing is put between folder and name, so m_strFolder must end with a separator.
        const QString path = m_strFolder + fileName;
        CPresetData* preset = PlaceNewPreset(index);
        // The slot is filled before the file is read, so a failure leaves a preset without a name
        // in it. FindPreset has to allow for that.
        if (!LoadCurveFile(path, &preset->m_curveData)) {
            SetError(kErrorUnreadable, path);
            m_nCount = 0;
            return 0;
        }
        // The extension is cut by length, not by text, because the file may spell it in another
        // case.
        preset->m_strName = fileName.left(fileName.size() - extension.size());
        // Needs m_strName set: the name is the INI key and the source of the code.
        ReadComment(index);
        ++index;
    }
    m_nCount = index;
    return index;
}

void CPresetDataInit::Load()
{
    if (!QFileInfo(m_strIniPath).isFile()) {
        SetError(kErrorLoad, m_strIniPath);
        SetFailed();
        return;
    }
    // A result of 0 means an empty folder or an unreadable file. In the second case SetError has
    // already been called with kErrorUnreadable and is now called again with kErrorLoad.
    if (ScanFolder() == 0) {
        SetError(kErrorLoad, QString());
        SetFailed();
    }
}

void CPresetDataInit::ReadComment(int index)
{
    ReadCommentFrom(index, m_strSection);
}

void CPresetDataInit::ReadCommentFrom(int index, const QString& section)
{
    CPresetData* preset = GetPreset(index);
    if (!preset)
        return;
    const QString value =
        platform::GetPrivateProfileString(section, preset->m_strName, QString(), m_strIniPath, kValueChars);
    // These defaults hold when the INI has no value: the name serves as title, and comment and
    // code are empty.
    QString title = preset->m_strName, comment, code;
    if (!value.isEmpty()) {
        code = preset->m_strName.right(3);
        // Only the first bar splits: "A|B|C" gives title "A" and comment "B|C". A value without a
        // bar sets the code but leaves the name as title.
        const qsizetype bar = value.indexOf(u'|');
        if (bar >= 0) {
            title = value.left(bar);
            comment = value.mid(bar + 1);
        }
    }
    preset->m_strTitle = title;
    preset->m_strComment = comment;
    preset->m_strCode = code;
}

// Does nothing here; a concrete class that wants to keep the error overrides it.
void CPresetDataInit::SetError(int, const QString&) {}

QString CPresetDataInit::MakeFileName(const QString&)
{
    return {};
}

// Gathers the numbers that follow the prefix in the folder's file names, then counts up to a free
// one. With m_nCount 3 and files numbered 1, 2, 4 and 5, it starts at 4 and ends at 6.
QString CPresetDataInit::MakeNextFileName(const QString& format, const QString& prefix, const QString& code) const
{
    QSet<int> taken;
    for (const QString& fileName : PresetFileNames(m_strFolder, GetExtension())) {
        // Case is ignored so that a name differing only in case still blocks its number.
        if (!fileName.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        qsizetype end = prefix.size();
        while (end < fileName.size() && fileName[end].isDigit())
            ++end;
        bool ok = false;
        const int number = fileName.mid(prefix.size(), end - prefix.size()).toInt(&ok);
        // Names with no digits after the prefix, or with too many for an int, fail the conversion
        // and block nothing.
        if (ok)
            taken.insert(number);
    }
    int number = m_nCount + 1;
    while (taken.contains(number))
        ++number;
    return platform::Format(format, {m_strFolder, number, code, ".curve", m_nBits});
}

QString CPresetDataInit::CommentValue(const QString& title, const QString& comment)
{
    QString value = title + u'|' + comment;
    // Must come before the single replacements, or a CR LF pair would turn into two blanks.
    value.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    // The reader trims blanks around a value and drops a pair of quotes around it: such a value
    // goes inside quotes of its own, which the reader takes off again.
    const bool quoted = value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
                        value.back() == value.front();
    // Inner quotes are left as they are: a value 'x' in single quotes is written as "'x'", and
    // taking off the outer pair gives it back.
    if (quoted || value.trimmed() != value)
        value = u'"' + value + u'"';
    return value;
}

bool CPresetDataInit::WriteCommentEntries(const QString& englishFile, const QString& englishSection,
                                          const QString& japaneseFile, const QString& japaneseSection) const
{
    // The English entry is written first; if that fails, the Japanese one isn't tried.
    return platform::WritePrivateProfileString(englishSection, m_newPreset.strKey,
                                               CommentValue(m_newPreset.strTitleE, m_newPreset.strCommentE),
                                               englishFile) &&
           platform::WritePrivateProfileString(japaneseSection, m_newPreset.strKey,
                                               CommentValue(m_newPreset.strTitleJ, m_newPreset.strCommentJ),
                                               japaneseFile);
}

bool CPresetDataInit::WriteComment(const QString& path)
{
    const bool eight = m_nBits == 8;
    // The result isn't checked here but handed on, so that AddNewPreset reports a failed write in
    // the same way as a failed load.
    const bool written = WriteCommentEntries(
        SettingsPath(eight ? CAppParamSingleton::PATH_FILE_PRESET_CNV_8BIT_E : CAppParamSingleton::PATH_FILE_PRESET_CNV_16BIT_E),
        m_strSection,
        SettingsPath(eight ? CAppParamSingleton::PATH_FILE_PRESET_CNV_8BIT_J : CAppParamSingleton::PATH_FILE_PRESET_CNV_16BIT_J),
        m_strSection);
    return AddNewPreset(path, written, false);
}

// Both failures are thrown and caught inside this method, so the caller sees only the message and
// false. Title and comment come from m_newPreset in the user's language; the INI isn't read again.
bool CPresetDataInit::AddNewPreset(const QString& path, bool entriesWritten, bool codeFromName)
{
    try {
        if (!entriesWritten)
            ThrowTWRError(kMsgCannotRegister);
        const bool japanese = IsJapaneseSystem();
        // Slot m_nCount is the first one not counted. As the count rises only at the end, a failed
        // attempt leaves its slot to be replaced by the next: with 5 presets, slot 5 is used
        // again.
        CPresetData* preset = PlaceNewPreset(m_nCount);
        if (!LoadCurveFile(path, &preset->m_curveData))
            ThrowTWRError(kMsgNoPresetData);
        const qsizetype slash = path.lastIndexOf(u'/');
        // The name is taken after the last '/', so a path without one gives an empty name.
        const QString fileName = slash < 0 ? QString() : path.mid(slash + 1);
        // The minimum keeps chopped within the length of the string, which it requires.
        const QString name = fileName.chopped(std::min(GetExtension().size(), fileName.size()));
        preset->m_strName = name;
        preset->m_strTitle = japanese ? m_newPreset.strTitleJ : m_newPreset.strTitleE;
        preset->m_strComment = japanese ? m_newPreset.strCommentJ : m_newPreset.strCommentE;
        // For "abc_008.curve8" the name is "abc_008" and the code taken from it "008". In the
        // light-ink case the new preset gets the current filter code, so it matches the list it
        // was added from.
        if (codeFromName)
            preset->m_strCode = name.right(3);
        else if (m_strDefaultSection == kLightInkDefaultSection)
            preset->m_strCode = m_strFilterCode;
        else
            preset->m_strCode = m_newPreset.strInkSetCode.left(3);
        ++m_nCount;
        return true;
    } catch (const CTWRException& e) {
        e.ReportError();
        return false;
    }
}

CPresetData* CPresetDataInit::GetPreset(int index) const
{
    // The sign is tested before the cast, which would turn a negative index into a huge one. The
    // limit is the slot count, not m_nCount, so uncounted slots can be reached too.
    return index >= 0 && size_t(index) < m_arrPreset.size() ? m_arrPreset[size_t(index)].get() : nullptr;
}

tintcore::CCurveData* CPresetDataInit::GetCurveData(int index) const
{
    CPresetData* preset = GetPreset(index);
    return preset ? &preset->m_curveData : nullptr;
}

QString CPresetDataInit::GetPresetName(int index) const
{
    const CPresetData* preset = GetPreset(index);
    return preset ? preset->GetRecordName() : QString();
}

QString CPresetDataInit::GetPresetTitle(int index) const
{
    const CPresetData* preset = GetPreset(index);
    return preset ? preset->GetTitle() : QString();
}

QString CPresetDataInit::GetPresetComment(int index) const
{
    const CPresetData* preset = GetPreset(index);
    return preset ? preset->GetComment() : QString();
}

QString CPresetDataInit::ReadDefaultKey(const QString& key) const
{
    // A library without a default section has no defaults, so callers may ask any library.
    if (m_strDefaultSection.isEmpty() || key.isEmpty())
        return {};
    return platform::GetPrivateProfileString(m_strDefaultSection, key, QString(), m_strIniPath, kValueChars);
}

QString CPresetDataInit::GetDefaultPresetName(const QString& modelCode, const QString& inkSetCode, int processKind,
                                              const QString& outputSettingName) const
{
    // Ordered from the most to the least specific, so an entry for one output setting wins over a
    // general one for the same model and ink set.
    const QString keys[] = {
        platform::Format(QStringLiteral("%s|%s|%d|%s"), {modelCode, inkSetCode, processKind, outputSettingName}),
        platform::Format(QStringLiteral("%s|%s|%d"), {modelCode, inkSetCode, processKind}),
        platform::Format(QStringLiteral("%s|%s"), {modelCode, inkSetCode}),
    };
    for (const QString& key : keys) {
        const QString name = ReadDefaultKey(key);
        if (!name.isEmpty())
            return name;
    }
    return {};
}

CPresetData* CPresetDataInit::FindPreset(const QString& key, const QString& name) const
{
    const QString wanted = name.isEmpty() ? ReadDefaultKey(key) : name;
    // Must stop here: a slot left by a failed load has an empty name and would otherwise match.
    if (wanted.isEmpty())
        return nullptr;
    // Slots may be null, such as the first one before a load. The first match in slot order is
    // returned, and the library keeps ownership.
    for (const auto& preset : m_arrPreset)
        if (preset && preset->m_strName == wanted)
            return preset.get();
    return nullptr;
}
