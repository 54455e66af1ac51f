/*
 * Finds Module.list in a package folder, parses it once into tables and answers lookups by section
 * and key without regard to case. CModuleListFile holds the parsed data behind a shared pointer,
 * and CModuleList reads the [Setting] and [Exe.n] values from it through ReadProfileString and
 * ReadProfileInt. A file that is absent or too large raises no error: its tables stay empty, so
 * lookups find nothing, and Exists and IsTooLarge tell the cases apart.
 */
#include "update/ModuleList.h"

#include "platform/PrivateProfile.h"
#include "platform/Program.h"
#include "update/SafePath.h"

#include <QFile>
#include <QFileInfo>

namespace update {

namespace {

const QString kSetting = QStringLiteral("Setting");
constexpr int kMaxPathChars = 255;

} // namespace

// The limit counts UTF-16 units, and a surrogate pair is never split: with limit 4, "abc" followed
// by a two-unit character has its high surrogate at index 3, so the cut moves back to "abc".
QString CutText(const QString& text, int limit)
{
    if (text.size() <= limit)
        return text;
    qsizetype n = limit;
    if (n > 0 && text[n - 1].isHighSurrogate())
        --n;
    return text.left(n);
}

CModuleListFile::CModuleListFile(const QString& path) : m_data(std::make_shared<Data>())
{
    m_data->path = path;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return;
    m_data->exists = true;
    // The size is tested before reading, so an oversized file is not loaded into memory.
    if (f.size() > kMaxModuleListBytes) {
        m_data->tooLarge = true;
        return;
    }
    Load(f.readAll());
}

CModuleListFile CModuleListFile::FromBytes(const QString& path, const QByteArray& bytes)
{
    CModuleListFile file;
    file.m_data = std::make_shared<Data>();
    file.m_data->path = path;
    file.m_data->exists = true;
    if (bytes.size() > kMaxModuleListBytes)
        file.m_data->tooLarge = true;
    else
        file.Load(bytes);
    return file;
}

void CModuleListFile::Load(const QByteArray& bytes)
{
    platform::PrivateProfileFile profile;
    profile.Parse(bytes);
    // A CR LF pair counts in both of the first terms and is taken off once: "a\r\nb\nc" gives 2 +
    // 1 - 1 + 1 = 3. Empty content counts as one line.
    m_data->lines = int(bytes.count('\n') + bytes.count('\r') - bytes.count("\r\n") + 1);
    for (const auto& section : profile.Sections()) {
        const QString name = section.name.toCaseFolded();
        if (m_data->sectionIndex.contains(name))
            continue; // only the first section of a name is ever read
        // Inserted from the end, so that of two keys of one name the first one counts.
        QHash<QString, QString> values;
        for (auto it = section.keys.crbegin(); it != section.keys.crend(); ++it)
            values.insert(it->first.toCaseFolded(), it->second);
        // The index is the position in both lists, so sections and values must grow together. The
        // first keeps the keys in file order with repeats, the second has one value per folded
        // name.
        m_data->sectionIndex.insert(name, int(m_data->sections.size()));
        m_data->sections.append(section.keys);
        m_data->values.append(values);
    }
}

QString CModuleListFile::Path() const
{
    return m_data ? m_data->path : QString();
}

bool CModuleListFile::Exists() const
{
    return m_data && m_data->exists;
}

bool CModuleListFile::IsTooLarge() const
{
    return m_data && m_data->tooLarge;
}

int CModuleListFile::LineCount() const
{
    return m_data ? m_data->lines : 0;
}

// No value means that the section or key is absent; a key that is there with nothing after it
// gives an empty text.
std::optional<QString> CModuleListFile::Value(const QString& section, const QString& key) const
{
    if (!m_data)
        return std::nullopt;
    const auto s = m_data->sectionIndex.constFind(section.trimmed().toCaseFolded());
    if (s == m_data->sectionIndex.cend())
        return std::nullopt;
    const auto& values = m_data->values[*s];
    const auto v = values.constFind(key.trimmed().toCaseFolded());
    if (v == values.cend())
        return std::nullopt;
    return *v;
}

// The pointer leads into the shared data, so it is valid only while some copy of this object is
// alive. An unknown section gives null.
const QList<std::pair<QString, QString>>* CModuleListFile::Keys(const QString& section) const
{
    if (!m_data)
        return nullptr;
    const auto s = m_data->sectionIndex.constFind(section.trimmed().toCaseFolded());
    return s == m_data->sectionIndex.cend() ? nullptr : &m_data->sections[*s];
}

// Without a path, out keeps its old content; otherwise it is overwritten, with an empty text if
// the key is missing.
bool ReadProfileString(const CModuleListFile& file, const QString& section, const QString& key, QString& out,
                       int limit)
{
    if (file.Path().isEmpty())
        return false;
    out = CutText(file.Value(section, key).value_or(QString()), limit);
    return !out.isEmpty();
}

// The result tells only whether the number differs from 0: an absent key yields -1 and true, so a
// caller must check for negative counts itself.
bool ReadProfileInt(const CModuleListFile& file, const QString& section, const QString& key, int& out)
{
    if (file.Path().isEmpty())
        return false;
    const auto value = file.Value(section, key);
    out = value ? platform::ParseProfileInt(*value, -1) : -1;
    return out != 0;
}

CModuleList::CModuleList()
{
    const QString program = platform::RunningProgramPath();
    Locate(program.isEmpty() ? QString() : QFileInfo(program).absolutePath());
}

CModuleList::CModuleList(const QString& packageFolder)
{
    Locate(packageFolder);
}

void CModuleList::Locate(const QString& folder)
{
    // A path longer than the system's buffers is no path: every read then fails.
    QString f = folder;
    if (!f.isEmpty())
        f = JoinPath(f, QString());
    const QString path = f.isEmpty() ? QString() : f + QStringLiteral("Module.list");
    // The file name adds 11 characters, so the longest folder text that passes has 244, its
    // closing separator included. The return comes before m_folder is set, and a file without a
    // path makes the profile readers give false.
    if (f.size() > kMaxPathChars || path.size() > kMaxPathChars) {
        m_file = CModuleListFile();
        return;
    }
    m_folder = f;
    m_file = path.isEmpty() ? CModuleListFile() : CModuleListFile(path);
}

QString CModuleList::ExeSection(int n)
{
    return QStringLiteral("Exe.%1").arg(n);
}

bool CModuleList::GetVersionRange(QString& min, QString& max) const
{
    // Both limits are read before the results are joined, so max is filled in even when min is
    // missing.
    const bool hasMin = ReadProfileString(m_file, kSetting, QStringLiteral("OldVersion.min"), min, kVersionLimit);
    const bool hasMax = ReadProfileString(m_file, kSetting, QStringLiteral("OldVersion.max"), max, kVersionLimit);
    return hasMin && hasMax;
}

bool CModuleList::GetCount(int& count) const
{
    return ReadProfileInt(m_file, kSetting, QStringLiteral("Count"), count);
}

bool CModuleList::GetProcessCount(int& count) const
{
    return ReadProfileInt(m_file, kSetting, QStringLiteral("ProcessCount"), count);
}

bool CModuleList::GetMessage(QString& text) const
{
    return ReadProfileString(m_file, kSetting, QStringLiteral("Message"), text);
}

bool CModuleList::GetCaption(QString& text) const
{
    return ReadProfileString(m_file, kSetting, QStringLiteral("Caption"), text, kCaptionLimit);
}

bool CModuleList::GetExeParam(int n, QString& command) const
{
    return ReadProfileString(m_file, ExeSection(n), QStringLiteral("ExeParam"), command, kExeParamLimit);
}

// A section without DirCount gives -1 and true, while a count of 0 gives false; GetSKCount behaves
// the same way.
bool CModuleList::GetDirCount(int n, int& count) const
{
    return ReadProfileInt(m_file, ExeSection(n), QStringLiteral("DirCount"), count);
}

bool CModuleList::GetSKCount(int n, int& count) const
{
    return ReadProfileInt(m_file, ExeSection(n), QStringLiteral("SKCount"), count);
}

} // namespace update
