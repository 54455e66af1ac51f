#pragma once
// "Module.list", the description of an update package: an INI file beside the updater in
// the package folder, read with the private-profile rules (names compare without regard to
// case; the first section and the first key of a name count). The file does not change
// while the updater runs, so it is read once and looked up from memory.
//
// Values land in buffers of fixed size: strings are cut to 255 characters, or to the
// smaller limits below. A string counts as present when it is not empty; an integer reads
// -1 when missing and counts as present when it is not 0, so a missing key is "present".

#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <utility>

namespace update {

constexpr int kValueLimit = 255;   // 256-character buffers
constexpr int kCaptionLimit = 99;  // [Setting] Caption, [SK.s] SKParam.L
constexpr int kVersionLimit = 15;  // every version text
constexpr int kExeParamLimit = 9;  // [Exe.n] ExeParam
constexpr int kCodeLimit = 19;     // Lang, MCompress
constexpr int kSKNameLimit = 49;   // [SK.s] SKName
// A module list is a page of text; a larger file is no module list.
constexpr qint64 kMaxModuleListBytes = 1024 * 1024;

// Text cut to at most limit UTF-16 units, never inside a surrogate pair.
QString CutText(const QString& text, int limit);

// One module list file, read once. A missing, unreadable or oversized file has no values.
class CModuleListFile
{
public:
    CModuleListFile() = default; // no file at all: every read fails
    explicit CModuleListFile(const QString& path);
    // For the fuzzer and the tests: the file's bytes without the file.
    static CModuleListFile FromBytes(const QString& path, const QByteArray& bytes);

    QString Path() const;
    bool Exists() const;
    bool IsTooLarge() const;
    int LineCount() const;

    // The value of the first key of that name in the first section of that name.
    std::optional<QString> Value(const QString& section, const QString& key) const;
    // The keys of that section in file order, or none when it is missing.
    const QList<std::pair<QString, QString>>* Keys(const QString& section) const;

private:
    struct Data
    {
        QString path;
        bool exists = false;
        bool tooLarge = false;
        int lines = 0;
        QList<QList<std::pair<QString, QString>>> sections;
        QHash<QString, int> sectionIndex;       // folded name -> sections[i]
        QList<QHash<QString, QString>> values; // folded key -> value, per section
    };
    void Load(const QByteArray& bytes);
    std::shared_ptr<Data> m_data;
};

// False without reading when the file has no path; otherwise reads with an empty default
// cut to limit, and true when the result is not empty.
bool ReadProfileString(const CModuleListFile& file, const QString& section, const QString& key, QString& out,
                       int limit = kValueLimit);
// False without reading when the file has no path; otherwise reads with the default -1,
// and true when the result is not 0.
bool ReadProfileInt(const CModuleListFile& file, const QString& section, const QString& key, int& out);

// The module list of the package the updater runs from: "Module.list" in the folder of the
// running program.
class CModuleList
{
public:
    CModuleList();
    // The module list in another package folder.
    explicit CModuleList(const QString& packageFolder);

    // Whether the file was found; the updater goes on either way.
    bool Exists() const { return m_file.Exists(); }
    const CModuleListFile& File() const { return m_file; }
    // The package folder, with its trailing '/'; empty when it cannot be known.
    const QString& Folder() const { return m_folder; }

    // [Setting] OldVersion.min and OldVersion.max; true only when both are present.
    bool GetVersionRange(QString& min, QString& max) const;
    bool GetCount(int& count) const;                 // [Setting] Count
    bool GetProcessCount(int& count) const;          // [Setting] ProcessCount
    bool GetMessage(QString& text) const;            // [Setting] Message
    bool GetCaption(QString& text) const;            // [Setting] Caption
    bool GetExeParam(int n, QString& command) const; // [Exe.n] ExeParam
    bool GetDirCount(int n, int& count) const;       // [Exe.n] DirCount
    bool GetSKCount(int n, int& count) const;        // [Exe.n] SKCount

    static QString ExeSection(int n);

private:
    void Locate(const QString& folder);

    QString m_folder;
    CModuleListFile m_file;
};

} // namespace update
