/*
 * Resolves a numeric id to a profile folder and database file, shares one open instance per id,
 * and compacts, backs up or probes that file. The folder comes from a registry value chosen by the
 * id; ids 5 to 7 have no folder and use paths given to SetDataBasePath. GetInstance opens the
 * file, then takes a shared lock on the .ldb file beside it, and CheckOpenFile tries an exclusive
 * one to detect a holder. The option key and explicit paths must be set before GetInstance,
 * because a held instance is returned without resolving its path again.
 */
#include "ledgerwell/engine/ProfileDataBase.h"

#include "ledgerwell/engine/LibrarySettings.h"
#include "ledgerwell/engine/RecordsetAccess.h"
#include "ledgerwell/engine/RegistryAccess.h"
#include "platform/FileLock.h"
#include "platform/Locale.h"
#include "platform/PrivateProfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>

#include <cstdio>
#include <mutex>

namespace ledgerwell {

// Owns the instances: a pointer from GetInstance is valid until DeleteInstance or
// DeleteAllInstance deletes it, so callers must not delete it or keep it beyond that.
std::map<uint32_t, CProfileDataBase*> CProfileDataBase::m_mapDBInstance;
QString CProfileDataBase::m_wsRegKey;
// This path and the next two serve ids 5, 6 and 7 in that order; each stays empty until
// SetDataBasePath fills it.
QString CProfileDataBase::m_wsToolProfile;
QString CProfileDataBase::m_wsToolRead;
QString CProfileDataBase::m_wsToolWrite;
bool CProfileDataBase::m_bDBOptimization = true;

namespace {

// Guards the instance map and the explicit paths: databases are also opened off the UI thread
// (the print worker). Recursive, since MoveToBackupFolder releases through DeleteInstance.
std::recursive_mutex& InstanceLock()
{
    static std::recursive_mutex lock;
    return lock;
}

constexpr const char* kSource = "ProfileDataBase";
constexpr uint32_t kProfileDirBytes = 256;
constexpr int kLockWaitMs = 1000;

bool IsExplicitId(uint32_t id)
{
    return id >= 5 && id <= 7;
}

QString Join(const QString& folder, const QString& name)
{
    // A folder "/data/" and "/data" both give "/data/name"; an empty folder gives "/name", a path
    // at the root.
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

// The lock file that an open database file holds: the database's name with ".ldb".
QString LockFileOf(const QString& databasePath)
{
    // Only the last suffix is dropped, so "Profile.mdb" and "Profile" both lead to "Profile.ldb",
    // while "a.b.mdb" leads to "a.b.ldb".
    const QFileInfo info(databasePath);
    return Join(info.absolutePath(), info.completeBaseName() + QStringLiteral(".ldb"));
}

QString OptionKey()
{
    std::lock_guard<std::recursive_mutex> guard(InstanceLock());
    // The copy is made while the guard is still held, so callers can use the key without locking.
    return CProfileDataBase::m_wsRegKey;
}

void Report(CError* error, uint32_t reason, const QString& comment, int line)
{
    // A null error means the caller wants only the return value.
    if (error)
        error->SetErrorW(kSystemCodeFile, reason, kSource, line, comment);
}

// Copies a file over another one without ever leaving a half-written target.
bool CopyOver(const QString& from, const QString& to)
{
    QFile in(from);
    QSaveFile out(to);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return false;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        // An empty read before the end of the file is a read error, and a short write counts as
        // failure too; cancelling keeps the old target.
        if (chunk.isEmpty() || out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            return false;
        }
    }
    if (!out.commit())
        return false;
    // The save file has replaced the target by now, so a false result from this step still leaves
    // the new contents in place.
    return QFile::setPermissions(to, QFile::permissions(from));
}

} // namespace

CProfileDataBase::CProfileDataBase() = default;

CProfileDataBase::~CProfileDataBase()
{
    Close(nullptr);
    // The lock file stays where it is: a program may have opened it already and be about to
    // lock it, and removing it would leave that program holding a lock on a file that the next
    // opener no longer sees.
    m_pLock.reset();
}

CProfileDataBase* CProfileDataBase::GetInstance(uint32_t id, CError* error)
{
    {
        std::lock_guard<std::recursive_mutex> guard(InstanceLock());
        auto it = m_mapDBInstance.find(id);
        // A null entry counts as not open, here and in IsExistInstance.
        if (it != m_mapDBInstance.end() && it->second)
            return it->second;
    }
    // The open and its wait run without the lock, so that other threads asking for open
    // instances never wait for them.
    QString path;
    if (!GetDatabaseName(path, id)) {
        Report(error, kReasonFileMissing, QString(), __LINE__);
        return nullptr;
    }
    if (!IsExistFile(path)) {
        Report(error, kReasonFileMissing, path, __LINE__);
        return nullptr;
    }
    auto close = [](CProfileDataBase* p) { delete p; };
    std::unique_ptr<CProfileDataBase, decltype(close)> db(new CProfileDataBase, close);
    if (db->Open(path, detail::DataBasePassword(), error)) {
        db->m_pLock = std::make_unique<platform::FileLock>(LockFileOf(path));
        // Shared mode lets several openers hold the file together while still defeating the
        // exclusive probe in CheckOpenFile.
        if (!db->m_pLock->Lock(platform::FileLock::Shared, kLockWaitMs))
            db->m_pLock.reset(); // an unwritable folder: the database works without its lock file
    } else {
        // A failed instance is destroyed before the pause, so it holds nothing on the file while
        // that settles.
        db.reset();
    }
    // The pause follows failed opens as well as successful ones; an unresolved path or a missing
    // file has already returned without it.
    if (const int wait = detail::OpenWaitMilliseconds(); wait > 0)
        QThread::msleep(ulong(wait));
    if (!db)
        return nullptr;
    // This guard is declared after db and so is released first: an instance that lost the race is
    // closed outside the lock.
    std::lock_guard<std::recursive_mutex> guard(InstanceLock());
    CProfileDataBase*& held = m_mapDBInstance[id];
    // Another thread opened the id meanwhile: its instance is the one, ours closes again.
    if (!held)
        held = db.release();
    return held;
}

void CProfileDataBase::DeleteInstance(uint32_t id)
{
    std::lock_guard<std::recursive_mutex> guard(InstanceLock());
    auto it = m_mapDBInstance.find(id);
    if (it == m_mapDBInstance.end())
        return;
    delete it->second;
    m_mapDBInstance.erase(it);
}

void CProfileDataBase::DeleteAllInstance()
{
    // The lock stays held until the map is cleared, because between the loop and the clear its
    // entries point at deleted instances.
    std::lock_guard<std::recursive_mutex> guard(InstanceLock());
    for (auto& [id, db] : m_mapDBInstance)
        delete db;
    m_mapDBInstance.clear();
}

bool CProfileDataBase::IsExistInstance(uint32_t id)
{
    std::lock_guard<std::recursive_mutex> guard(InstanceLock());
    auto it = m_mapDBInstance.find(id);
    return it != m_mapDBInstance.end() && it->second;
}

void CProfileDataBase::SetDataBasePath(const QString& path, uint32_t id)
{
    std::lock_guard<std::recursive_mutex> guard(InstanceLock());
    // Any id other than 6 or 7 sets the path of id 5.
    QString& target = id == 6 ? m_wsToolRead : (id == 7 ? m_wsToolWrite : m_wsToolProfile);
    target = path.left(259);
}

bool CProfileDataBase::GetProfilePath(QString& path, uint32_t id)
{
    // Callers that pass a fresh string therefore see an empty folder, which is how the temporary
    // name, the backup name and the move to the backup folder turn these ids down.
    if (IsExplicitId(id))
        return true; // these ids have no folder; the output stays as it was
    // The option key affects only ids that reach the last two branches, such as 0 and 1; ids 2 to
    // 4 have fixed keys.
    QString key;
    if (id == 2)
        key = QStringLiteral("SOFTWARE\\Velmora\\VelmoraTintwrightII\\");
    else if (id == 3 || id == 4)
        key = QStringLiteral("SOFTWARE\\Velmora\\VelmoraTintwrightII\\LocalProfile\\");
    else if (const QString option = OptionKey(); option.isEmpty())
        key = QStringLiteral("SOFTWARE\\Velmora\\Isolarc\\");
    else
        key = QStringLiteral("SOFTWARE\\Velmora\\%1\\").arg(option);
    RegistryAccess registry;
    return registry.ReadString(RegRoot::LocalMachine, key, QStringLiteral("ProfileDir"), path,
                               kProfileDirBytes);
}

bool CProfileDataBase::GetDatabaseName(QString& path, uint32_t id)
{
    QString folder;
    // An empty folder is an error for ids below 5 but normal for the explicit ones. For those,
    // true does not mean that a path was set; IsExistFile rejects an empty one later.
    if (!GetProfilePath(folder, id) || (folder.isEmpty() && id < 5))
        return false;
    // Taken only after the registry read, to protect the explicit paths while they are copied.
    std::lock_guard<std::recursive_mutex> guard(InstanceLock());
    switch (id) {
    case 1:
        path = Join(folder, QStringLiteral("Profile_old.mdb"));
        break;
    case 3:
        path = Join(folder, QStringLiteral("Profile"));
        break;
    case 4:
        path = Join(folder, QStringLiteral("Profile_old"));
        break;
    case 5:
        path = m_wsToolProfile;
        break;
    case 6:
        path = m_wsToolRead;
        break;
    case 7:
        path = m_wsToolWrite;
        break;
    // Ids 0 and 2 end here: they share the file name but read their folders from different
    // registry keys.
    default:
        path = Join(folder, QStringLiteral("Profile.mdb"));
        break;
    }
    return true;
}

bool CProfileDataBase::GetTempDatabaseName(QString& path, uint32_t id)
{
    QString folder;
    if (!GetProfilePath(folder, id) || folder.isEmpty())
        return false;
    path = Join(folder, QStringLiteral("Profile_Tmp.mdb"));
    return true;
}

bool CProfileDataBase::GetBackupDatabaseName(QString& path, uint32_t id)
{
    QString folder;
    if (!GetProfilePath(folder, id) || folder.isEmpty())
        return false;
    path = Join(folder, id == 3 ? QStringLiteral("Profile_Backup") : QStringLiteral("Profile_Backup.mdb"));
    return true;
}

bool CProfileDataBase::IsExistFile(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return false;
    // The check has a side effect: it adds the owner's write permission to the file. The result is
    // ignored, so a file whose permissions cannot be changed still counts as existing.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
    return true;
}

bool CProfileDataBase::CallCompactDatabase(uint32_t id)
{
    QString database, ripTemp;
    if (!GetDatabaseName(database, id) || !GetTempDatabaseName(ripTemp, 0))
        return false;
    // With no database there is nothing to compact, which counts as success.
    if (!IsExistFile(database))
        return true;
    QString backup;
    // Explicit ids stop here, since they have no folder to hold a backup.
    if (!GetBackupDatabaseName(backup, id))
        return false;
    // The compacted copy is made beside the database, so that it can replace the database by
    // a rename; a copy left by an earlier failed run would block the compaction.
    const QString temp = Join(QFileInfo(database).absolutePath(), QStringLiteral("Profile_Tmp.mdb"));
    if (QFileInfo::exists(temp) && !QFile::remove(temp))
        return false;
    CError error;
    // The order matters: each step runs only if the one before succeeded, and the live database is
    // untouched until the rename below. The backup therefore receives the compacted contents, and
    // may already be replaced when the rename fails.
    bool ok = CDataBase::CompactDatabase(database, temp, detail::DataBasePassword(), &error) &&
              QFile::setPermissions(temp, QFile::permissions(database)) && CopyOver(temp, backup);
    if (ok) {
        // rename(2) replaces the live file in one step.
        ok = std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(database).constData()) == 0;
    }
    // After a failure the copy is of no use, and the live database still has its own contents.
    if (!ok)
        QFile::remove(temp);
    return ok;
}

bool CProfileDataBase::MoveToBackupFolder(uint32_t id)
{
    return MoveToBackupFolder(id, [](const QString& database, const QString& target) {
        const QString backupFolder = QFileInfo(target).absolutePath();
        if (!QFileInfo::exists(backupFolder) && !QDir().mkpath(backupFolder))
            return false;
        // Never over an existing file: an older backup is never lost.
        return !QFileInfo::exists(target) && QFile::rename(database, target);
    });
}

bool CProfileDataBase::MoveToBackupFolder(
    uint32_t id, const std::function<bool(const QString& database, const QString& target)>& move)
{
    // The instance is closed before its file is moved. It stays closed even when a later step
    // fails, so pointers obtained earlier are invalid whatever the result.
    DeleteInstance(id);
    QString database, folder;
    if (!GetDatabaseName(database, id) || !IsExistFile(database) || !GetProfilePath(folder, id) ||
        folder.isEmpty())
        return false;
    const QString backupFolder = Join(folder, QStringLiteral("Backup"));
    const QString suffix = QFileInfo(database).suffix();
    // The dot is added only with a suffix, so the file of id 3, "Profile", gets a backup name
    // without a trailing dot.
    const QString extension = suffix.isEmpty() ? QString() : u'.' + suffix;
    const QDateTime now = detail::Now();
    const QDate d = now.date();
    const QTime t = now.time();
    // The numbers are not padded: month 3, day 5 at 07:08:09 puts "35789" after the year. A second
    // move within the same second yields the same name, which the default move refuses, leaving
    // the database where it was.
    const QString target = Join(backupFolder, QStringLiteral("Profile_%1%2%3%4%5%6%7")
                                                  .arg(d.year())
                                                  .arg(d.month())
                                                  .arg(d.day())
                                                  .arg(t.hour())
                                                  .arg(t.minute())
                                                  .arg(t.second())
                                                  .arg(extension));
    return move(database, target);
}

bool CProfileDataBase::CheckOpenFile(uint32_t id, CError* error)
{
    QString folder;
    if (IsExplicitId(id) || !GetProfilePath(folder, id) || folder.isEmpty()) {
        Report(error, kReasonInUse, QStringLiteral("Failed in the setting of Profile-database."), __LINE__);
        return true;
    }
    // Only a live holder counts: the lock file itself stays (see the destructor), and one that
    // nobody holds is free whoever left it.
    const QString lockFile = Join(folder, QStringLiteral("Profile.ldb"));
    if (!QFileInfo::exists(lockFile))
        return true;
    platform::FileLock probe(lockFile);
    // The exclusive lock is refused while anyone holds the shared one, so getting it shows that no
    // holder is left.
    if (probe.TryLock(platform::FileLock::Exclusive))
        return true;
    Report(error, kReasonInUse,
           QStringLiteral("Failed to start this program because Profile-database is used by another program."),
           __LINE__);
    return false;
}

void CProfileDataBase::SetOptionRegistryKey(const QString& key)
{
    std::lock_guard<std::recursive_mutex> guard(InstanceLock());
    // The first non-empty key wins and later calls change nothing; an empty key leaves the choice
    // open.
    if (m_wsRegKey.isEmpty())
        m_wsRegKey = key.left(255);
}

bool CProfileDataBase::GetOptionRegistryKey(QString& key)
{
    key = OptionKey();
    return !key.isEmpty();
}

bool CProfileDataBase::GetDBOptimizationFlag()
{
    return m_bDBOptimization;
}

// Turns the flag off; it starts out true.
void CProfileDataBase::SetDBOptimizationFlag()
{
    m_bDBOptimization = false;
}

uint16_t CProfileDataBase::GetLangID()
{
    // Zero means not determined yet, so the table lookup is put off until the first call and its
    // result kept.
    if (m_wLangID == 0)
        SetupLangID();
    return m_wLangID;
}

// The result tells where the code came from: true for the language file, false for the system
// default, which is still a usable value in langId. Only an unresolved folder gives 0.
bool CProfileDataBase::SwitchLangID(uint16_t& langId)
{
    QString folder;
    if (!GetProfilePath(folder, 0)) {
        langId = 0;
        return false;
    }
    const QString file = Join(folder, QStringLiteral("LangCode.txt"));
    // The default of -1 makes a missing entry look the same as a missing file, so both fall back
    // to the system language.
    const int value =
        folder.isEmpty() || !QFileInfo::exists(file)
            ? -1
            : platform::GetPrivateProfileInt(QStringLiteral("Lang"), QStringLiteral("LangCode"), -1, file);
    if (value < 0) {
        // The low ten bits of a Windows language id are the primary language, so regional variants
        // fall together: 0x0409 and 0x0809 both become 9.
        langId = uint16_t(platform::SystemDefaultLangId() & 0x3FF);
        return false;
    }
    langId = uint16_t(value);
    return true;
}

void CProfileDataBase::SetupLangID()
{
    uint16_t candidate = 0;
    SwitchLangID(candidate);
    // The fallback is set first and stays when the table cannot be opened or has no row for the
    // candidate, so a code from the file or system is used only if the database lists it.
    m_wLangID = 9;
    std::unique_ptr<RecordsetAccess> lang(OpenTable(QStringLiteral("Lang"), QString(), true, nullptr));
    if (lang && lang->FindInt(QStringLiteral("LangCode"), candidate, nullptr))
        m_wLangID = candidate;
}

} // namespace ledgerwell
