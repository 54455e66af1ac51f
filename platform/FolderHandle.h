#pragma once
// An open folder, and what is done in it by name: the way the updater and the restore change
// an installation. Every path below a handle is walked one name at a time from folders that
// are already open, so a link planted on the way cannot send a later step elsewhere; names
// are never followed when they are the entry that is written, renamed or removed, so nothing
// is ever written through a link.

#include <QFile>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace platform {

// What stands at a name in a folder, a link not followed.
enum class EntryKind
{
    Missing,
    File,
    Folder,
    Link,
    Other, // a device, a pipe, a socket
    Error, // cannot be told (no access)
};

class FolderHandle
{
public:
    enum class Links
    {
        Refuse,       // a link on the way fails the walk
        FollowInside, // a link on the way is followed when it leads to a folder below the start
    };

    FolderHandle() = default;
    ~FolderHandle();
    FolderHandle(FolderHandle&& other) noexcept;
    FolderHandle& operator=(FolderHandle&& other) noexcept;
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;

    // A folder by its full path, links in that path followed: the caller trusts it.
    static FolderHandle Open(const QString& path);
    // One name of a folder: not empty, not "." or "..", no '/' and no NUL.
    static bool IsEntryName(const QString& name);

    bool IsValid() const { return m_fd >= 0; }
    // The system's error number of the last failure (of this handle, or that made it invalid).
    int Error() const { return m_error; }
    // Whether the last failure was a walk that would have left its start (through a link or
    // "..") or followed links without end.
    bool LeadsOutside() const;
    // Whether the last failure was that the entry or a folder on the way does not exist.
    bool Missing() const;
    // Whether the last failure was a folder that is not empty.
    bool NotEmpty() const;
    // Where the folder is, for messages.
    QString Path() const;
    // The folders walked from the handle Resolve started at, as they are on disk: no link
    // and no "." or ".." among them.
    const QStringList& Parts() const { return m_parts; }

    // The folder below this one at the parts, one at a time; "." parts are skipped and ".."
    // fails. A link on the way is handled as links says: followed, its target read as a path
    // from the folder the link stands in, only while it stays below this folder (an absolute
    // target or one that climbs out fails with EXDEV, too many links with ELOOP). With create,
    // a missing folder is made, after beforeCreate agreed (it gets the new folder's parts from
    // this one). The error of an invalid result tells why.
    FolderHandle Resolve(const QStringList& parts, Links links, bool create = false,
                         const std::function<bool(const QStringList&)>& beforeCreate = {}) const;

    EntryKind Kind(const QString& name) const;
    // The names in the folder, "." and ".." left out.
    QStringList Names() const;
    bool MakeFolder(const QString& name) const;
    // Only an empty folder.
    bool RemoveFolder(const QString& name) const;
    // A file or a link (the link itself); never a folder.
    bool Remove(const QString& name) const;
    // A folder with everything below it, links removed as links; a missing one is no error.
    bool RemoveTree(const QString& name) const;
    // Gives the entry (of any kind) the name toName in toFolder, replacing a file or link
    // there when replace is set and failing when anything is there otherwise.
    bool Rename(const QString& name, const FolderHandle& toFolder, const QString& toName, bool replace) const;
    // A second name for the same file, or for the link itself.
    bool HardLink(const QString& name, const FolderHandle& toFolder, const QString& toName) const;
    // A new entry toName in toFolder with the content of a file (permissions kept) or the
    // target of a link (as a link).
    bool CopyEntry(const QString& name, const FolderHandle& toFolder, const QString& toName) const;
    // Replaces the file name with one holding data: a new file is written and renamed over
    // it, so a link at the name is replaced, never written through. False when a folder is
    // there.
    bool WriteFile(const QString& name, const QByteArray& data, QFile::Permissions permissions) const;
    // A regular file opened as given (ReadOnly, or WriteOnly | Append to add to it; Append
    // creates it when missing); none for a link or another kind.
    std::unique_ptr<QFile> OpenFile(const QString& name, QIODevice::OpenMode mode) const;
    // Of a regular file only; none for a link or any other kind.
    std::optional<QFile::Permissions> Permissions(const QString& name) const;
    bool SetPermissions(const QString& name, QFile::Permissions permissions) const;

    // The folder's entries on disk, and the whole file system it lies on.
    bool Sync() const;
    bool SyncFileSystem() const;
    // An exclusive lock on the folder without waiting, held while the handle lives; false when
    // another open handle holds it, in this process or another.
    bool TryLock() const;
    // Whether the folder is still at the name in parent (not moved or replaced meanwhile).
    bool IsAt(const FolderHandle& parent, const QString& name) const;

    // The content of an open file on disk (for a file from OpenFile).
    static bool SyncFile(QFile& file);

private:
    FolderHandle(int fd, QString path, QStringList parts);
    bool Failed(int error) const;

    int m_fd = -1;
    mutable int m_error = 0;
    QString m_path;
    QStringList m_parts;
};

} // namespace platform
