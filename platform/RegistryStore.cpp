/*
 * Carries out registry calls on hive files by turning a key handle into a full path and looking it
 * up in a hive read for that call. Reads go through LoadHive, which hands out a shared,
 * unchangeable hive and skips the parse when the file's bytes match the cached ones. Writes go
 * through Modify, which loads the hive under a file lock, applies a callback to a private copy and
 * saves the copy only if it differs. Readers take no file lock: a save renames a complete file
 * into place, so they get either the old content or the new.
 */
#include "platform/RegistryStore.h"
#include "platform/FileLock.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <memory>
#include <mutex>

namespace platform {

namespace {

constexpr int kWriteLockTimeoutMs = 10000;

// Kept in a buffer of plain characters: a thread_local with a destructor would pin every
// library loaded at run time that links this file (the RIP engine) in memory after dlclose.
constexpr qsizetype kLastErrorUnits = 1024;
thread_local char16_t t_lastError[kLastErrorUnits];
thread_local qsizetype t_lastErrorLength = 0;

// Stores the text for the calling thread and hands the status back, so a failing call is a single
// return statement. Text beyond 1024 UTF-16 units is cut off. Success does not clear the buffer,
// so the text is meaningful only right after a failure.
RegStatus Fail(RegStatus status, const QString& text)
{
    t_lastErrorLength = std::min(text.size(), kLastErrorUnits);
    std::copy_n(reinterpret_cast<const char16_t*>(text.utf16()), t_lastErrorLength, t_lastError);
    return status;
}

const char* RootName(RegRoot root)
{
    switch (root) {
    case RegRoot::CurrentUser:
        return "HKEY_CURRENT_USER";
    case RegRoot::LocalMachine:
        return "HKEY_LOCAL_MACHINE";
    case RegRoot::Users:
        return "HKEY_USERS";
    }
    return "";
}

// Joins a parent path and a sub-key; false when the sub-key is not a valid relative path.
bool Join(const RegKey& parent, const QString& subKey, QString* path)
{
    QString sub = subKey;
    // One trailing '\' is dropped: "Velmora\" under "SOFTWARE" gives "SOFTWARE\Velmora", and a
    // lone "\" becomes empty and names the parent itself. A leading '\' that remains is refused,
    // since a sub-key is relative.
    if (sub.endsWith(u'\\'))
        sub.chop(1);
    if (sub.startsWith(u'\\'))
        return false;
    QString joined = parent.path.isEmpty() ? sub : sub.isEmpty() ? parent.path : parent.path + u'\\' + sub;
    // An empty result is the root and needs no check. Otherwise the root name is put in front for
    // the check alone, because NormalizeKeyPath expects a full path; the caller gets the part
    // below the root.
    if (!joined.isEmpty() &&
        RegistryHive::NormalizeKeyPath(QLatin1String(RootName(parent.root)) + u'\\' + joined).isEmpty())
        return false;
    *path = joined;
    return true;
}

// The last parsed state of each hive file with the bytes it was parsed from: a read whose
// bytes are unchanged needs no parse. (File times are too coarse, and inode numbers are
// reused, to tell a change by the file's identity.)
struct CachedHive
{
    QByteArray bytes;
    // Shared and const, so a caller can go on using its hive after another thread has replaced the
    // cache entry.
    std::shared_ptr<const RegistryHive> hive;
};
// Guards g_cache only. Files are read and parsed outside it, so two threads may parse the same
// file at once; the later insert stays.
std::mutex g_cacheMutex;
QHash<QString, CachedHive> g_cache;

constexpr qint64 kMaxHiveBytes = 64 * 1024 * 1024;

RegStatus LoadHive(RegRoot root, std::shared_ptr<const RegistryHive>& out)
{
    const QString path = HivePath(root);
    QFile file(path);
    // With no file the hive is empty rather than bad, so lookups end in NotFound and the first
    // write can start from nothing.
    if (!file.exists()) {
        out = std::make_shared<RegistryHive>();
        return RegStatus::Ok;
    }
    if (!file.open(QIODevice::ReadOnly))
        return Fail(RegStatus::BadHive, QStringLiteral("%1: %2").arg(path, file.errorString()));
    if (file.size() > kMaxHiveBytes)
        return Fail(RegStatus::BadHive, QStringLiteral("%1: the hive file is too large").arg(path));
    const QByteArray bytes = file.readAll();
    {
        std::lock_guard<std::mutex> lock(g_cacheMutex);
        const auto it = g_cache.constFind(path);
        if (it != g_cache.cend() && it->bytes == bytes) {
            out = it->hive;
            return RegStatus::Ok;
        }
    }
    auto hive = std::make_shared<RegistryHive>();
    QString error;
    // The result and the cache are set only after a good parse, so malformed bytes are parsed and
    // refused again on the next call.
    if (!hive->Parse(bytes, &error))
        return Fail(RegStatus::BadHive, QStringLiteral("%1: %2").arg(path, error));
    out = hive;
    std::lock_guard<std::mutex> lock(g_cacheMutex);
    g_cache.insert(path, CachedHive{bytes, hive});
    return RegStatus::Ok;
}

// Runs change() on the hive under the write lock and saves it when change() returns Ok and
// changed something.
template <class Change> RegStatus Modify(RegRoot root, Change change)
{
    // Refused before the disk is touched, so no folder or lock file is created for the machine
    // hive.
    if (root == RegRoot::LocalMachine)
        return Fail(RegStatus::AccessDenied, QStringLiteral("the machine hive is read-only"));
    const QString path = HivePath(root);
    // The lock file lies beside the hive, so the folder must exist before the first lock.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The lock needs a file of its own: a save renames a new file over the hive, and a lock on the
    // hive itself would stay with the replaced file.
    FileLock lock(path + QStringLiteral(".lock"));
    if (!lock.Lock(FileLock::Exclusive, kWriteLockTimeoutMs))
        return Fail(RegStatus::IoError,
                    QStringLiteral("%1: cannot lock the hive: %2").arg(path, lock.ErrorText()));
    // Loaded only once the lock is held. A hive loaded earlier could lack another writer's change,
    // and saving it would undo that change.
    std::shared_ptr<const RegistryHive> current;
    if (const RegStatus s = LoadHive(root, current); s != RegStatus::Ok)
        return s;
    // The loaded hive may be the cached one that other threads are reading, so change() gets a
    // copy. When change() fails, the copy is dropped and the file keeps its content.
    RegistryHive hive = *current;
    if (const RegStatus s = change(hive); s != RegStatus::Ok)
        return s;
    // Nothing changed (a key that exists, a value set to what it holds): the file stays as it is.
    if (hive == *current)
        return RegStatus::Ok;
    QString error;
    // The cache is left alone here: the next LoadHive compares bytes, finds them different and
    // parses the new file.
    if (!hive.Save(path, &error))
        return Fail(RegStatus::IoError, error);
    return RegStatus::Ok;
}

} // namespace

QString MachineHivePath()
{
    const QString env = qEnvironmentVariable("VELMORA_MACHINE_HIVE");
    return env.isEmpty() ? QStringLiteral("/etc/velmora/machine.reg") : env;
}

QString UserHivePath()
{
    const QString env = qEnvironmentVariable("VELMORA_USER_HIVE");
    if (!env.isEmpty())
        return env;
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty())
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/velmora/user.reg");
}

QString HivePath(RegRoot root)
{
    // CurrentUser and Users share one file; their keys stay apart because each full path starts
    // with its root's name.
    return root == RegRoot::LocalMachine ? MachineHivePath() : UserHivePath();
}

QString RegFullPath(const RegKey& key)
{
    const QString root = QLatin1String(RootName(key.root));
    return key.path.isEmpty() ? root : root + u'\\' + key.path;
}

RegKey RegRootKey(RegRoot root)
{
    return RegKey{root, QString(), root != RegRoot::LocalMachine};
}

QString RegLastErrorText()
{
    return QString::fromUtf16(t_lastError, t_lastErrorLength);
}

RegStatus RegOpenKey(const RegKey& parent, const QString& subKey, bool forWriting, RegKey* out)
{
    QString path;
    if (!Join(parent, subKey, &path))
        return Fail(RegStatus::InvalidArgument, QStringLiteral("invalid key name \"%1\"").arg(subKey));
    if (forWriting && parent.root == RegRoot::LocalMachine)
        return Fail(RegStatus::AccessDenied, QStringLiteral("the machine hive is read-only"));
    std::shared_ptr<const RegistryHive> hive;
    if (const RegStatus s = LoadHive(parent.root, hive); s != RegStatus::Ok)
        return s;
    const RegKey key{parent.root, path, forWriting};
    // The handle holds no reference to this hive. The key may be gone by the next call, which is
    // why later calls check for it again.
    if (!hive->KeyExists(RegFullPath(key)))
        return Fail(RegStatus::NotFound, QStringLiteral("%1: no such key").arg(RegFullPath(key)));
    *out = key;
    return RegStatus::Ok;
}

RegStatus RegCreateKey(const RegKey& parent, const QString& subKey, RegKey* out)
{
    QString path;
    if (!Join(parent, subKey, &path))
        return Fail(RegStatus::InvalidArgument, QStringLiteral("invalid key name \"%1\"").arg(subKey));
    const RegKey key{parent.root, path, true};
    const RegStatus s = Modify(parent.root, [&](RegistryHive& hive) {
        return hive.CreateKey(RegFullPath(key)) ? RegStatus::Ok : RegStatus::InvalidArgument;
    });
    if (s == RegStatus::Ok)
        *out = key;
    return s;
}

RegStatus RegDeleteKey(const RegKey& parent, const QString& subKey)
{
    QString path;
    // An empty path is the root, which cannot be deleted. Under a deeper parent an empty sub-key
    // names the parent itself: path "A" with "" deletes "A".
    if (!Join(parent, subKey, &path) || path.isEmpty())
        return Fail(RegStatus::InvalidArgument, QStringLiteral("invalid key name \"%1\"").arg(subKey));
    const QString full = RegFullPath(RegKey{parent.root, path, true});
    return Modify(parent.root, [&](RegistryHive& hive) {
        if (!hive.KeyExists(full))
            return Fail(RegStatus::NotFound, QStringLiteral("%1: no such key").arg(full));
        // The root and a missing key are already ruled out, so a refusal here can only mean
        // sub-keys.
        if (!hive.DeleteKey(full))
            return Fail(RegStatus::AccessDenied, QStringLiteral("%1: the key has sub-keys").arg(full));
        return RegStatus::Ok;
    });
}

RegStatus RegQueryValue(const RegKey& key, const QString& name, RegValue* out)
{
    std::shared_ptr<const RegistryHive> hive;
    if (const RegStatus s = LoadHive(key.root, hive); s != RegStatus::Ok)
        return s;
    const QString full = RegFullPath(key);
    if (!hive->KeyExists(full))
        return Fail(RegStatus::NotFound, QStringLiteral("%1: no such key").arg(full));
    // The pointer leads into the hive held by the local shared pointer, so the value is copied out
    // before returning.
    const RegValue* v = hive->Value(full, name);
    if (!v)
        return Fail(RegStatus::NotFound, QStringLiteral("%1: no value \"%2\"").arg(full, name));
    *out = *v;
    return RegStatus::Ok;
}

RegStatus RegSetValue(const RegKey& key, const QString& name, const RegValue& value)
{
    if (!key.writable)
        return Fail(RegStatus::AccessDenied,
                    QStringLiteral("%1: the key is open for reading").arg(RegFullPath(key)));
    const QString full = RegFullPath(key);
    return Modify(key.root, [&](RegistryHive& hive) {
        if (!hive.KeyExists(full))
            return Fail(RegStatus::NotFound, QStringLiteral("%1: no such key").arg(full));
        // The result can be ignored: SetValue fails only for a missing key, which was just checked
        // on this same copy.
        hive.SetValue(full, name, value);
        return RegStatus::Ok;
    });
}

RegStatus RegDeleteValue(const RegKey& key, const QString& name)
{
    if (!key.writable)
        return Fail(RegStatus::AccessDenied,
                    QStringLiteral("%1: the key is open for reading").arg(RegFullPath(key)));
    const QString full = RegFullPath(key);
    return Modify(key.root, [&](RegistryHive& hive) {
        if (!hive.DeleteValue(full, name))
            return Fail(RegStatus::NotFound, QStringLiteral("%1: no value \"%2\"").arg(full, name));
        return RegStatus::Ok;
    });
}

} // namespace platform
