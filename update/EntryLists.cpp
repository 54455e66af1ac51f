/*
 * Reads the numbered entry sections of a module list, such as [Dir.0] or [SK.2]. A derived class
 * fixes the section prefix and its getters name one key each, while ReadString and ReadInt pass
 * the lookup on to the profile readers of the module list file. Numbers are not checked against a
 * count here, and no getter depends on an earlier call.
 */
#include "update/EntryLists.h"

namespace update {

namespace {

QString Numbered(const char* key, int k)
{
    return QStringLiteral("%1.%2").arg(QLatin1String(key)).arg(k);
}

} // namespace

CEntryList::CEntryList(const CModuleList& list, const char* sectionPrefix)
    : m_file(list.File()), m_prefix(QLatin1String(sectionPrefix))
{
}

QString CEntryList::Section(int n) const
{
    return QStringLiteral("%1.%2").arg(m_prefix).arg(n);
}

// False stands for a missing and an empty value alike; out is then empty, or untouched when the
// file has no path.
bool CEntryList::ReadString(int n, const QString& key, QString& out, int limit) const
{
    return ReadProfileString(m_file, Section(n), key, out, limit);
}

// A missing key gives true with -1; false means 0 or a file without a path. A caller that loops up
// to the number must expect the negative one.
bool CEntryList::ReadInt(int n, const QString& key, int& out) const
{
    return ReadProfileInt(m_file, Section(n), key, out);
}

bool CEntryList::IsVersionTarget(int n, const QString& installedVersion) const
{
    QString min, max;
    // A missing limit is skipped, and the upper one is exclusive: with 2.00 to 2.10, the versions
    // 2.00 and 2.09 pass and 2.10 does not.
    if (ReadString(n, QStringLiteral("Version.min"), min, kVersionLimit) && installedVersion.compare(min) < 0)
        return false;
    if (ReadString(n, QStringLiteral("Version.max"), max, kVersionLimit) && installedVersion.compare(max) >= 0)
        return false;
    return true;
}

bool CFolderEntryList::GetDirName(int d, QString& out) const
{
    return ReadString(d, QStringLiteral("DirName"), out);
}

bool CFolderEntryList::GetLang(int d, QString& out) const
{
    return ReadString(d, QStringLiteral("Lang"), out, kCodeLimit);
}

bool CFolderEntryList::GetMCount(int d, int& out) const
{
    return ReadInt(d, QStringLiteral("MCount"), out);
}

bool CFolderEntryList::GetModule(int d, int k, QString& out) const
{
    return ReadString(d, Numbered("Module", k), out);
}

CCopyEntryList::CCopyEntryList(const CModuleList& list) : CFolderEntryList(list, "Dir") {}

bool CCopyEntryList::GetInstName(int d, QString& out) const
{
    return ReadString(d, QStringLiteral("InstName"), out);
}

bool CCopyEntryList::GetMCompress(int d, QString& out) const
{
    return ReadString(d, QStringLiteral("MCompress"), out, kCodeLimit);
}

CDeleteEntryList::CDeleteEntryList(const CModuleList& list) : CFolderEntryList(list, "Dir") {}

CRenameEntryList::CRenameEntryList(const CModuleList& list) : CFolderEntryList(list, "Fld") {}

// Numbered like GetModule: k = 3 reads Rename.3 beside Module.3 of the same section.
bool CRenameEntryList::GetRename(int d, int k, QString& out) const
{
    return ReadString(d, Numbered("Rename", k), out);
}

CShortcutEntryList::CShortcutEntryList(const CModuleList& list) : CEntryList(list, "SK") {}

bool CShortcutEntryList::GetSKName(int s, QString& out) const
{
    return ReadString(s, QStringLiteral("SKName"), out, kSKNameLimit);
}

bool CShortcutEntryList::GetPath(int s, QString& out) const
{
    return ReadString(s, QStringLiteral("SKParam.P"), out);
}

bool CShortcutEntryList::GetArguments(int s, QString& out) const
{
    return ReadString(s, QStringLiteral("SKParam.A"), out);
}

bool CShortcutEntryList::GetWorkFolder(int s, QString& out) const
{
    return ReadString(s, QStringLiteral("SKParam.W"), out);
}

bool CShortcutEntryList::GetDescription(int s, QString& out) const
{
    return ReadString(s, QStringLiteral("SKParam.D"), out);
}

bool CShortcutEntryList::GetNewName(int s, QString& out) const
{
    return ReadString(s, QStringLiteral("SKParam.N"), out);
}

// Cut at kCaptionLimit, where the other SKParam texts use kValueLimit.
bool CShortcutEntryList::GetLinkName(int s, QString& out) const
{
    return ReadString(s, QStringLiteral("SKParam.L"), out, kCaptionLimit);
}

} // namespace update
