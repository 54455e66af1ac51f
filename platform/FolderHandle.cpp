/*
 * Works on the entries of an open folder through its descriptor, so that renaming the folder or
 * replacing it by path does not divert later calls. A handle comes from Open, or from Resolve,
 * which walks down from another handle one name at a time and refuses to leave it. Methods on an
 * entry take a single name and pass it to system calls relative to the descriptor. Failed keeps an
 * errno value in m_error, which LeadsOutside, Missing and NotEmpty interpret. A handle owns its
 * descriptor and closes it when it ends.
 */
#include "platform/FolderHandle.h"

#include "platform/FileCopy.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform {
namespace {

// More links than this on one walk is a loop, as the kernel counts.
constexpr int kMaxLinks = 40;

QByteArray Native(const QString& name)
{
    return QFile::encodeName(name);
}

// The owner, group and other bits of a mode, as Qt names them (the owner's also as the user's).
QFile::Permissions FromMode(mode_t mode)
{
    QFile::Permissions p;
    const struct
    {
        mode_t bit;
        QFile::Permissions permissions;
    } bits[] = {{S_IRUSR, QFile::ReadOwner | QFile::ReadUser},
                {S_IWUSR, QFile::WriteOwner | QFile::WriteUser},
                {S_IXUSR, QFile::ExeOwner | QFile::ExeUser},
                {S_IRGRP, QFile::ReadGroup},
                {S_IWGRP, QFile::WriteGroup},
                {S_IXGRP, QFile::ExeGroup},
                {S_IROTH, QFile::ReadOther},
                {S_IWOTH, QFile::WriteOther},
                {S_IXOTH, QFile::ExeOther}};
    for (const auto& b : bits)
        if (mode & b.bit)
            p |= b.permissions;
    return p;
}

// Only the owner flags are read, not Qt's user flags: 0640 sent through FromMode comes back as
// 0640, but ReadUser alone gives 0. Set-id and sticky bits are in neither table, so they are
// dropped.
mode_t ToMode(QFile::Permissions p)
{
    mode_t mode = 0;
    const struct
    {
        QFile::Permission permission;
        mode_t bit;
    } bits[] = {{QFile::ReadOwner, S_IRUSR}, {QFile::WriteOwner, S_IWUSR}, {QFile::ExeOwner, S_IXUSR},
                {QFile::ReadGroup, S_IRGRP}, {QFile::WriteGroup, S_IWGRP}, {QFile::ExeGroup, S_IXGRP},
                {QFile::ReadOther, S_IROTH}, {QFile::WriteOther, S_IWOTH}, {QFile::ExeOther, S_IXOTH}};
    for (const auto& b : bits)
        if (p & b.permission)
            mode |= b.bit;
    return mode;
}

bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

// A name for a file of our own beside others in a folder; O_EXCL decides whether it is free.
QString TemporaryName(const QString& beside)
{
    return u'.' + beside + u'.' + QString::number(QRandomGenerator::global()->generate64(), 36) +
           QStringLiteral(".tmp");
}

QString ReadLink(int folder, const QByteArray& name)
{
    char target[PATH_MAX];
    const ssize_t n = ::readlinkat(folder, name.constData(), target, sizeof target);
    // readlinkat adds no closing zero and cuts a long target silently. A full buffer may hold a
    // cut target, which could name another place, so it counts as a failure.
    if (n <= 0 || size_t(n) >= sizeof target)
        return {};
    return QFile::decodeName(QByteArray(target, int(n)));
}

} // namespace

FolderHandle::FolderHandle(int fd, QString path, QStringList parts)
    : m_fd(fd), m_path(std::move(path)), m_parts(std::move(parts))
{
}

FolderHandle::~FolderHandle()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

// The source is left with -1, so its destructor closes nothing and one handle owns the descriptor.
FolderHandle::FolderHandle(FolderHandle&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_error(other.m_error), m_path(std::move(other.m_path)),
      m_parts(std::move(other.m_parts))
{
}

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
        m_error = other.m_error;
        m_path = std::move(other.m_path);
        m_parts = std::move(other.m_parts);
    }
    return *this;
}

// Stores the cause and returns false, so that a method can end in "call == 0 || Failed(errno)". A
// later success does not reset m_error, so it has meaning only right after a failure.
bool FolderHandle::Failed(int error) const
{
    m_error = error;
    return false;
}

FolderHandle FolderHandle::Open(const QString& path)
{
    FolderHandle handle;
    handle.m_path = path;
    if (path.isEmpty()) {
        handle.m_error = ENOENT;
        return handle;
    }
    // Links in this path are followed; the limits on links begin with walks below the opened
    // folder.
    handle.m_fd = ::open(Native(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle.m_fd < 0)
        handle.m_error = errno;
    return handle;
}

bool FolderHandle::LeadsOutside() const
{
    // Resolve gives EXDEV for ".." above its start or an absolute link target elsewhere, and ELOOP
    // for a refused link or too many turns.
    return m_error == EXDEV || m_error == ELOOP;
}

bool FolderHandle::Missing() const
{
    return m_error == ENOENT;
}

bool FolderHandle::NotEmpty() const
{
    return m_error == ENOTEMPTY || m_error == EEXIST;
}

bool FolderHandle::IsEntryName(const QString& name)
{
    // A slash or ".." would let a call reach past the folder, and a zero byte would cut the name
    // short in the C string, so that another entry is acted on.
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') &&
           !name.contains(QChar(0));
}

QString FolderHandle::Path() const
{
    if (m_parts.isEmpty())
        return m_path;
    return (m_path.endsWith(u'/') ? m_path : m_path + u'/') + m_parts.join(u'/');
}

// Walks with a stack of open folders, its bottom a duplicate of this handle, and a queue of names
// still to go. A name that opens is pushed, ".." pops, and a link puts the parts of its target in
// front of the queue. With x a link to "b/../c", the parts x, d become b, .., c, d and end in c/d.
// The top of the stack becomes the result.
FolderHandle FolderHandle::Resolve(const QStringList& parts, Links links, bool create,
                                   const std::function<bool(const QStringList&)>& beforeCreate) const
{
    FolderHandle result;
    result.m_path = m_path;
    if (m_fd < 0) {
        result.m_error = EBADF;
        return result;
    }
    struct Level
    {
        int fd;
        QString name;
    };
    std::vector<Level> stack;
    // Every early return from here on goes through this, so that no descriptor of the walk stays
    // open. The error lands in the result, not in this handle.
    auto fail = [&](int error) {
        for (const Level& level : stack)
            ::close(level.fd);
        result.m_error = error;
        return std::move(result);
    };
    const int start = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    if (start < 0)
        return fail(errno);
    stack.push_back({start, {}});
    std::deque<QString> pending(parts.begin(), parts.end());
    // The rest of an absolute path below the start as written or with its links resolved;
    // none when it is not below.
    QString canonicalStart;
    auto BelowStart = [&](const QString& target) -> std::optional<QString> {
        const QString start = Path();
        if (canonicalStart.isNull())
            canonicalStart = QFileInfo(start).canonicalFilePath();
        for (const QString& prefix : {QDir::cleanPath(start), canonicalStart}) {
            if (prefix.isEmpty())
                continue;
            // The added slash keeps "/data2/x" from passing as a place below "/data". For
            // "/data/a" the rest is "/a", whose empty first part the walk skips.
            if (target == prefix || target.startsWith(prefix == u"/" ? prefix : prefix + u'/'))
                return target.mid(prefix.size());
        }
        return std::nullopt;
    };
    int turns = 0; // links followed and folders made: bounded, so nothing can keep the walk going
    while (!pending.empty()) {
        const QString part = pending.front();
        pending.pop_front();
        if (part.isEmpty() || part == u".")
            continue;
        if (part == u"..") {
            // Only back to a folder this walk has passed: the start is the top.
            if (stack.size() == 1)
                return fail(EXDEV);
            ::close(stack.back().fd);
            stack.pop_back();
            continue;
        }
        if (!IsEntryName(part))
            return fail(EINVAL);
        const QByteArray name = Native(part);
        const int top = stack.back().fd;
        // O_NOFOLLOW keeps the kernel from following a link by itself, so that a link fails to
        // open and comes to the checks below.
        const int fd = ::openat(top, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) {
            stack.push_back({fd, part});
            continue;
        }
        const int openError = errno;
        struct stat st;
        if (::fstatat(top, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
            // ELOOP from the open with no link here now means the entry changed in between.
            // Passing ELOOP on would make LeadsOutside true, so ENOTDIR is given.
            if (!S_ISLNK(st.st_mode))
                return fail(openError == ELOOP ? ENOTDIR : openError);
            if (links == Links::Refuse || ++turns > kMaxLinks)
                return fail(ELOOP);
            const QString target = ReadLink(top, name);
            if (target.isEmpty())
                return fail(EINVAL);
            QString relative = target;
            if (target.startsWith(u'/')) {
                // An absolute target counts only when it names a place below the start; the
                // walk then goes on from the start, never from the top of the file system.
                const std::optional<QString> below = BelowStart(target);
                if (!below)
                    return fail(EXDEV);
                relative = *below;
                while (stack.size() > 1) {
                    ::close(stack.back().fd);
                    stack.pop_back();
                }
            }
            // A relative target counts from the folder that holds the link, which is still the top
            // of the stack, so its parts can simply go before the names that are left.
            const QStringList targetParts = relative.split(u'/');
            pending.insert(pending.begin(), targetParts.begin(), targetParts.end());
            continue;
        }
        if (errno != ENOENT || !create)
            return fail(errno);
        // Followed links and made folders share one count and the 41st fails, so a path with more
        // than 40 folders to make ends in ELOOP.
        if (++turns > kMaxLinks)
            return fail(ELOOP);
        // The callback gets the names from the start down to the new folder: making a/b asks with
        // {a}, then with {a, b}. If it returns false the walk ends, and folders made earlier stay.
        QStringList made;
        for (size_t i = 1; i < stack.size(); ++i)
            made << stack[i].name;
        made << part;
        if (beforeCreate && !beforeCreate(made))
            return fail(ECANCELED);
        if (::mkdirat(top, name.constData(), 0777) != 0 && errno != EEXIST)
            return fail(errno);
        // Opened on the next turn like any other folder, whatever stands there by then.
        pending.push_front(part);
    }
    for (size_t i = 1; i < stack.size(); ++i)
        result.m_parts << stack[i].name;
    result.m_fd = stack.back().fd;
    // The top descriptor now belongs to the result and must leave the stack before the rest are
    // closed.
    stack.pop_back();
    for (const Level& level : stack)
        ::close(level.fd);
    return result;
}

EntryKind FolderHandle::Kind(const QString& name) const
{
    if (m_fd < 0 || !IsEntryName(name))
        return EntryKind::Error;
    struct stat st;
    if (::fstatat(m_fd, Native(name).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        m_error = errno;
        return errno == ENOENT ? EntryKind::Missing : EntryKind::Error;
    }
    if (S_ISLNK(st.st_mode))
        return EntryKind::Link;
    if (S_ISDIR(st.st_mode))
        return EntryKind::Folder;
    return S_ISREG(st.st_mode) ? EntryKind::File : EntryKind::Other;
}

QStringList FolderHandle::Names() const
{
    QStringList names;
    if (m_fd < 0)
        return names;
    // A description of its own, so that reading does not move this handle's position.
    const int fd = ::openat(m_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // fdopendir takes over the descriptor and closedir closes it; only when fdopendir fails must
    // it be closed here.
    DIR* dir = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!dir) {
        m_error = errno;
        if (fd >= 0)
            ::close(fd);
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (name != u"." && name != u"..")
            names << name;
    }
    ::closedir(dir);
    names.sort();
    return names;
}

bool FolderHandle::MakeFolder(const QString& name) const
{
    if (m_fd < 0 || !IsEntryName(name))
        return Failed(EINVAL);
    return ::mkdirat(m_fd, Native(name).constData(), 0777) == 0 || Failed(errno);
}

bool FolderHandle::RemoveFolder(const QString& name) const
{
    if (m_fd < 0 || !IsEntryName(name))
        return Failed(EINVAL);
    return ::unlinkat(m_fd, Native(name).constData(), AT_REMOVEDIR) == 0 || Failed(errno);
}

bool FolderHandle::Remove(const QString& name) const
{
    if (m_fd < 0 || !IsEntryName(name))
        return Failed(EINVAL);
    return ::unlinkat(m_fd, Native(name).constData(), 0) == 0 || Failed(errno);
}

bool FolderHandle::RemoveTree(const QString& name) const
{
    // A link to a folder is refused instead of followed, so the removal stays inside the tree. A
    // missing name counts as removed.
    const FolderHandle folder = Resolve({name}, Links::Refuse);
    if (!folder.IsValid())
        return folder.Missing() || Failed(folder.Error());
    bool ok = true;
    // A failed entry does not stop the loop, so as much as possible is removed. Its cause stays in
    // the inner handle, while this one gets the error of RemoveFolder, typically ENOTEMPTY.
    for (const QString& entry : folder.Names()) {
        if (folder.Kind(entry) == EntryKind::Folder)
            ok = folder.RemoveTree(entry) && ok;
        else
            ok = folder.Remove(entry) && ok;
    }
    return (RemoveFolder(name) || m_error == ENOENT) && ok;
}

bool FolderHandle::Rename(const QString& name, const FolderHandle& toFolder, const QString& toName,
                          bool replace) const
{
    if (m_fd < 0 || toFolder.m_fd < 0 || !IsEntryName(name) || !IsEntryName(toName))
        return Failed(EINVAL);
    const QByteArray from = Native(name), to = Native(toName);
    // RENAME_NOREPLACE has the kernel check and rename in one step, so nobody can put a file at
    // the new name in between.
    if (::renameat2(m_fd, from.constData(), toFolder.m_fd, to.constData(), replace ? 0 : RENAME_NOREPLACE) ==
        0)
        return true;
    // A file system that cannot refuse an existing name itself: asked first.
    if (replace || errno != EINVAL)
        return Failed(errno);
    if (toFolder.Kind(toName) != EntryKind::Missing)
        return Failed(EEXIST);
    return ::renameat(m_fd, from.constData(), toFolder.m_fd, to.constData()) == 0 || Failed(errno);
}

bool FolderHandle::HardLink(const QString& name, const FolderHandle& toFolder, const QString& toName) const
{
    if (m_fd < 0 || toFolder.m_fd < 0 || !IsEntryName(name) || !IsEntryName(toName))
        return Failed(EINVAL);
    // With no flag given, a link is linked itself, not the file it leads to.
    return ::linkat(m_fd, Native(name).constData(), toFolder.m_fd, Native(toName).constData(), 0) == 0 ||
           Failed(errno);
}

bool FolderHandle::CopyEntry(const QString& name, const FolderHandle& toFolder, const QString& toName) const
{
    if (m_fd < 0 || toFolder.m_fd < 0 || !IsEntryName(name) || !IsEntryName(toName))
        return Failed(EINVAL);
    const QByteArray from = Native(name), to = Native(toName);
    struct stat st;
    if (::fstatat(m_fd, from.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return Failed(errno);
    // A link is copied as a link with its target text unchanged, so a relative target then counts
    // from the new folder.
    if (S_ISLNK(st.st_mode)) {
        const QString target = ReadLink(m_fd, from);
        return (!target.isEmpty() &&
                ::symlinkat(Native(target).constData(), toFolder.m_fd, to.constData()) == 0) ||
               Failed(errno);
    }
    if (!S_ISREG(st.st_mode))
        return Failed(EINVAL);
    const int in = ::openat(m_fd, from.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0)
        return Failed(errno);
    const mode_t mode = st.st_mode & 07777;
    // 0600 keeps other users out while the copy is partial. The final mode is set after the data
    // because writing can clear the set-id bits; unlike CopyToNewFile, nothing is added for the
    // owner.
    const int out =
        ::openat(toFolder.m_fd, to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out < 0) {
        const int error = errno;
        ::close(in);
        return Failed(error);
    }
    bool ok = CopyFileData(in, out) && ::fchmod(out, mode) == 0 && ::fsync(out) == 0;
    // Taken before the closes and the unlink, which can change errno.
    const int error = errno;
    ok = ::close(out) == 0 && ok;
    ::close(in);
    if (!ok) {
        ::unlinkat(toFolder.m_fd, to.constData(), 0);
        return Failed(error);
    }
    return true;
}

// Writes a temporary file in the same folder, flushes it and renames it over the name, so a reader
// sees the old content or the new, not a part of it. The flush comes before the rename so that a
// crash does not leave the name on unwritten data. If the name is a link, the link is replaced and
// its target stays as it was.
bool FolderHandle::WriteFile(const QString& name, const QByteArray& data,
                             QFile::Permissions permissions) const
{
    if (m_fd < 0 || !IsEntryName(name))
        return Failed(EINVAL);
    // Asked first, because renameat would refuse a folder only after all the data had been written
    // and flushed.
    if (Kind(name) == EntryKind::Folder)
        return Failed(EISDIR);
    const QByteArray temp = Native(TemporaryName(name));
    const int fd =
        ::openat(m_fd, temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return Failed(errno);
    bool ok = WriteAll(fd, data.constData(), size_t(data.size())) && ::fchmod(fd, ToMode(permissions)) == 0 &&
              ::fsync(fd) == 0;
    int error = errno;
    ok = ::close(fd) == 0 && ok;
    if (ok && ::renameat(m_fd, temp.constData(), m_fd, Native(name).constData()) != 0) {
        error = errno;
        ok = false;
    }
    if (!ok) {
        ::unlinkat(m_fd, temp.constData(), 0);
        return Failed(error);
    }
    return true;
}

std::unique_ptr<QFile> FolderHandle::OpenFile(const QString& name, QIODevice::OpenMode mode) const
{
    if (m_fd < 0 || !IsEntryName(name)) {
        Failed(EINVAL);
        return nullptr;
    }
    // Only the Append bit is looked at: with it a missing file is created with mode 0600, and any
    // other mode opens an existing file for reading.
    const bool append = mode & QIODevice::Append;
    const int flags = (append ? O_WRONLY | O_APPEND | O_CREAT : O_RDONLY) | O_NOFOLLOW | O_CLOEXEC;
    const int fd = ::openat(m_fd, Native(name).constData(), flags, 0600);
    if (fd < 0) {
        Failed(errno);
        return nullptr;
    }
    struct stat st;
    auto file = std::make_unique<QFile>();
    // The type is checked on the open descriptor, not on the name, so the file tested is the file
    // returned. AutoCloseHandle makes the QFile close the descriptor at its end.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        !file->open(fd,
                    (append ? QIODevice::WriteOnly | QIODevice::Append : QIODevice::ReadOnly) |
                        QIODevice::Unbuffered,
                    QFileDevice::AutoCloseHandle)) {
        Failed(EINVAL);
        ::close(fd);
        return nullptr;
    }
    return file;
}

std::optional<QFile::Permissions> FolderHandle::Permissions(const QString& name) const
{
    struct stat st;
    if (m_fd < 0 || !IsEntryName(name) ||
        ::fstatat(m_fd, Native(name).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return FromMode(st.st_mode);
}

bool FolderHandle::SetPermissions(const QString& name, QFile::Permissions permissions) const
{
    // Looked at first: a link is never changed, nor what it leads to.
    if (!Permissions(name))
        return Failed(EINVAL);
    return ::fchmodat(m_fd, Native(name).constData(), ToMode(permissions), 0) == 0 || Failed(errno);
}

bool FolderHandle::Sync() const
{
    // Syncing the folder makes creations, renames and removals in it durable, which syncing the
    // files alone does not ensure.
    return (m_fd >= 0 && ::fsync(m_fd) == 0) || Failed(errno);
}

bool FolderHandle::SyncFileSystem() const
{
    return (m_fd >= 0 && ::syncfs(m_fd) == 0) || Failed(errno);
}

bool FolderHandle::TryLock() const
{
    // The lock belongs to the open file description: a second Open of the same folder conflicts
    // even in this process. A handle from Resolve with no parts is a duplicate that shares the
    // lock, which then lasts until both are closed.
    return (m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0) || Failed(errno);
}

// True while the name still leads to this very folder; another folder put in its place, or a link
// to this one, gives false. The device is compared too, since inode numbers repeat across file
// systems.
bool FolderHandle::IsAt(const FolderHandle& parent, const QString& name) const
{
    struct stat self, there;
    return m_fd >= 0 && parent.m_fd >= 0 && IsEntryName(name) && ::fstat(m_fd, &self) == 0 &&
           ::fstatat(parent.m_fd, Native(name).constData(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
           self.st_dev == there.st_dev && self.st_ino == there.st_ino;
}

bool FolderHandle::SyncFile(QFile& file)
{
    // Bytes still in a QFile's own buffer are not covered; files from OpenFile are unbuffered and
    // have none.
    return file.handle() >= 0 && ::fdatasync(file.handle()) == 0;
}

} // namespace platform
