#pragma once
// The file-backed registry: HKEY_LOCAL_MACHINE lives in the machine hive, HKEY_CURRENT_USER
// and HKEY_USERS in the user hive (see RegistryHive.h for the file format).
//
//   machine hive: $VELMORA_MACHINE_HIVE, else /etc/velmora/machine.reg; read-only to the
//                 programs (every write, and every open for writing, is refused);
//   user hive:    $VELMORA_USER_HIVE, else <XDG config folder>/velmora/user.reg.
//
// A key handle is a root and a path; every call reads the hive file again, so handles see
// what other processes wrote. A write locks "<hive>.lock" with flock, reads the hive, changes
// it and renames a new file over the old one, so concurrent writers never lose each other's
// changes and a crash never leaves half a hive. A malformed hive file is never overwritten:
// every call on it fails with RegStatus::BadHive and RegLastErrorText() names the file, the
// line and the reason.

#include "platform/RegistryHive.h"

#include <QString>

namespace platform {

enum class RegRoot
{
    CurrentUser,
    LocalMachine,
    Users
};

enum class RegStatus
{
    Ok,
    NotFound,
    AccessDenied,
    BadHive,
    IoError,
    InvalidArgument
};

struct RegKey
{
    RegRoot root = RegRoot::LocalMachine;
    QString path;          // below the root, '\'-separated, no trailing '\'; empty = the root
    bool writable = false; // opened with write access
};

RegKey RegRootKey(RegRoot root);

// Opens a sub-key (an empty sub-key reopens the key itself). Never creates.
RegStatus RegOpenKey(const RegKey& parent, const QString& subKey, bool forWriting, RegKey* out);
// Opens a sub-key with write access, creating it and its missing parents.
RegStatus RegCreateKey(const RegKey& parent, const QString& subKey, RegKey* out);
// Deletes a sub-key that has no sub-keys of its own.
RegStatus RegDeleteKey(const RegKey& parent, const QString& subKey);

RegStatus RegQueryValue(const RegKey& key, const QString& name, RegValue* out);
// Writing needs a key opened for writing.
RegStatus RegSetValue(const RegKey& key, const QString& name, const RegValue& value);
RegStatus RegDeleteValue(const RegKey& key, const QString& name);

// The reason of the calling thread's last failed call.
QString RegLastErrorText();

QString HivePath(RegRoot root);
QString MachineHivePath();
QString UserHivePath();
// The full hive path of a key: "HKEY_LOCAL_MACHINE\SOFTWARE\Velmora".
QString RegFullPath(const RegKey& key);

} // namespace platform
