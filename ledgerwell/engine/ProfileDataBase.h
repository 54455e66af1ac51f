#pragma once
// The databases of the library by id: at most one open instance per id for the whole process,
// where each id's file lies, its display language, and the file-level services around the
// databases (compaction with a backup copy, moving to the backup folder, the lock-file test).
//
// The instance map and the explicit paths are guarded by a lock inside, so databases may be
// opened and released from any thread; one instance is still used by one thread at a time.
// Whoever has a database open holds a shared lock on "Profile.ldb" beside it. The lock file is
// never removed: "used by another program" means only that a live process holds that lock.

#include "ledgerwell/engine/DataBase.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace platform {
class FileLock;
}

namespace ledgerwell {

class LEDGERWELL_EXPORT CProfileDataBase : public CDataBase
{
public:
    static CProfileDataBase* GetInstance(uint32_t id, CError* error = nullptr);
    static void DeleteInstance(uint32_t id);
    static void DeleteAllInstance();
    static bool IsExistInstance(uint32_t id);

    // The explicit database path of id 5 (and any id but 6 and 7), 6 or 7.
    static void SetDataBasePath(const QString& path, uint32_t id);
    static bool GetProfilePath(QString& path, uint32_t id);
    static bool GetDatabaseName(QString& path, uint32_t id);
    static bool GetTempDatabaseName(QString& path, uint32_t id);
    static bool GetBackupDatabaseName(QString& path, uint32_t id);
    // True when the file or folder exists; it also makes it writable for its owner, so that a
    // database copied from read-only media can be opened for writing.
    static bool IsExistFile(const QString& path);

    static bool CallCompactDatabase(uint32_t id);
    static bool MoveToBackupFolder(uint32_t id);
    // The same, with the move itself (making the backup folder, then moving the database to
    // the target in it, never over a file) left to move: for a caller that must be able to
    // undo it.
    static bool
    MoveToBackupFolder(uint32_t id,
                       const std::function<bool(const QString& database, const QString& target)>& move);
    static bool CheckOpenFile(uint32_t id, CError* error = nullptr);

    static void SetOptionRegistryKey(const QString& key);
    static bool GetOptionRegistryKey(QString& key);
    static bool GetDBOptimizationFlag();
    static void SetDBOptimizationFlag();

    uint16_t GetLangID();

    static std::map<uint32_t, CProfileDataBase*> m_mapDBInstance;
    static QString m_wsRegKey;
    static QString m_wsToolProfile;
    static QString m_wsToolRead;
    static QString m_wsToolWrite;
    static bool m_bDBOptimization;

protected:
    bool SwitchLangID(uint16_t& langId);
    void SetupLangID();

private:
    CProfileDataBase();
    ~CProfileDataBase() override;

    uint16_t m_wLangID = 0;
    std::unique_ptr<platform::FileLock> m_pLock; // held while the file is open
};

} // namespace ledgerwell
