#pragma once
// The readers of the entry sections of a module list, one per command kind: [Dir.d] for
// "cp" and "de", [Fld.d] for "rn", [SK.s] for "sk". The sections are numbered on their own:
// every command starts again at section 0.

#include "update/ModuleList.h"

namespace update {

class CEntryList
{
public:
    // The entry section's version test: it applies when Version.min is empty or the
    // installed version is not below it, and Version.max is empty or the installed version
    // is below it. The texts are compared code unit by code unit, so "2.10" is below
    // "2.9": package authors keep their version texts of one width.
    bool IsVersionTarget(int n, const QString& installedVersion) const;
    QString Section(int n) const;

protected:
    CEntryList(const CModuleList& list, const char* sectionPrefix);
    bool ReadString(int n, const QString& key, QString& out, int limit = kValueLimit) const;
    bool ReadInt(int n, const QString& key, int& out) const;

private:
    CModuleListFile m_file;
    QString m_prefix;
};

// The keys every folder section has: [Dir.d] and [Fld.d].
class CFolderEntryList : public CEntryList
{
public:
    bool GetDirName(int d, QString& out) const;
    bool GetLang(int d, QString& out) const;
    bool GetMCount(int d, int& out) const;
    bool GetModule(int d, int k, QString& out) const;

protected:
    using CEntryList::CEntryList;
};

// [Dir.d] as the "cp" command reads it.
class CCopyEntryList : public CFolderEntryList
{
public:
    explicit CCopyEntryList(const CModuleList& list);
    bool GetInstName(int d, QString& out) const;
    bool GetMCompress(int d, QString& out) const;
};

// [Dir.d] as the "de" command reads it: DirName, MCount and Module.k.
class CDeleteEntryList : public CFolderEntryList
{
public:
    explicit CDeleteEntryList(const CModuleList& list);
};

// [Fld.d], the "rn" command.
class CRenameEntryList : public CFolderEntryList
{
public:
    explicit CRenameEntryList(const CModuleList& list);
    bool GetRename(int d, int k, QString& out) const;
};

// [SK.s], the "sk" command.
class CShortcutEntryList : public CEntryList
{
public:
    explicit CShortcutEntryList(const CModuleList& list);
    bool GetSKName(int s, QString& out) const;
    bool GetPath(int s, QString& out) const;        // SKParam.P
    bool GetArguments(int s, QString& out) const;   // SKParam.A
    bool GetWorkFolder(int s, QString& out) const;  // SKParam.W
    bool GetDescription(int s, QString& out) const; // SKParam.D
    bool GetNewName(int s, QString& out) const;     // SKParam.N
    bool GetLinkName(int s, QString& out) const;    // SKParam.L
};

} // namespace update
