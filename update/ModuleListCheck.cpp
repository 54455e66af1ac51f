/*
 * Looks through a module list without changing anything and returns the first problem it meets. A
 * first pass over the commands tests each word and gathers the largest section counts for
 * directories, rename folders and shortcuts; a second pass tests the names in the sections below
 * those counts. The second pass relies on counts already held against the file's length, so it
 * starts only when the first found nothing wrong. Its failures go into one shared result that
 * keeps the earliest and ends the loops.
 */
#include "update/ModuleListCheck.h"

#include "update/DesktopEntry.h"
#include "update/EntryLists.h"
#include "update/SafePath.h"
#include "update/UpdateJob.h"

#include <QFileInfo>
#include <algorithm>

namespace update {

namespace {

// The numbers k of the keys "<prefix>.k" a section holds, below count; only these can be
// read, however large the count.
QList<int> NumberedKeys(const CModuleListFile& file, const QString& section, const QString& prefix, int count)
{
    QList<int> numbers;
    const auto* keys = file.Keys(section);
    if (!keys)
        return numbers;
    const QString head = prefix.toCaseFolded() + u'.';
    // Goes through the keys that exist instead of counting up, so a huge count costs nothing. With
    // prefix "Module" and count 3, "module.2" gives 2, while "Module.02" and "Module.3" are passed
    // over; a count of -1 gives no numbers.
    for (const auto& key : *keys) {
        const QString name = key.first.toCaseFolded();
        if (!name.startsWith(head))
            continue;
        const QString digits = name.mid(head.size());
        bool ok = false;
        const int k = digits.toInt(&ok);
        // Only the exact spelling of "%d" is ever looked up.
        if (ok && k >= 0 && k < count && QString::number(k) == digits && !numbers.contains(k))
            numbers.append(k);
    }
    return numbers;
}

class CChecker
{
public:
    CChecker(const CModuleList& list, const QString& root, const SShortcutPlaces& places)
        : m_list(list), m_root(root), m_places(places)
    {
    }

    SModuleListCheck Run()
    {
        const CModuleListFile& file = m_list.File();
        // An oversized file has no values, so its count would read as missing and the list would
        // pass as one without commands. This test therefore comes before the first lookup.
        if (file.IsTooLarge())
            return {ECheckResult::Damaged, {}};
        int count = -1;
        m_list.GetCount(count);
        if (!CountFits(count))
            return {ECheckResult::Damaged, {}};
        int dirs = 0, folders = 0, shortcuts = 0;
        for (int n = 0; n < count; ++n) {
            QString command;
            m_list.GetExeParam(n, command);
            int c = -1;
            if (command == QStringLiteral("cp") || command == QStringLiteral("de") || command == QStringLiteral("rn")) {
                m_list.GetDirCount(n, c);
                if (!CountFits(c))
                    return {ECheckResult::Damaged, {}};
                // Every command numbers its sections from 0, so the largest count covers them all:
                // a "cp" with 2 and a "de" with 5 lead to one look at sections 0 to 4. Rename
                // sections are read through a different entry list and are counted apart.
                int& widest = command == QStringLiteral("rn") ? folders : dirs;
                widest = std::max(widest, c);
            } else if (command == QStringLiteral("sk")) {
                m_list.GetSKCount(n, c);
                if (!CountFits(c))
                    return {ECheckResult::Damaged, {}};
                shortcuts = std::max(shortcuts, c);
            } else if (command != QStringLiteral("up")) {
                return {ECheckResult::UnknownCommand, command};
            }
        }
        for (int d = 0; d < dirs && m_result.result == ECheckResult::Ok; ++d)
            CheckDir(d);
        for (int d = 0; d < folders && m_result.result == ECheckResult::Ok; ++d)
            CheckFld(d);
        for (int s = 0; s < shortcuts && m_result.result == ECheckResult::Ok; ++s)
            CheckShortcut(s);
        return m_result;
    }

private:
    // Each counted entry needs a line of its own, so a file of 40 lines cannot hold 41. A missing
    // count reads -1 and fits; the loops over it do not run.
    bool CountFits(int count) const { return count <= m_list.File().LineCount(); }

    bool Fail(ECheckResult result, const QString& name)
    {
        // A later failure does not replace an earlier one. The result is false either way, so
        // callers can return it directly.
        if (m_result.result == ECheckResult::Ok)
            m_result = {result, name};
        return false;
    }

    // A folder name and the files named below it must stay inside the installation, and out
    // of the update's own journal.
    bool CheckInside(const QString& stored)
    {
        // A name that RelativeInside refuses has no first part to compare here; it fails in
        // ResolveInside below.
        const auto relative = RelativeInside(stored);
        if (relative && relative->split(u'/', Qt::SkipEmptyParts).value(0) == CUpdateJob::kJournalFolder)
            return Fail(ECheckResult::Outside, stored);
        return ResolveInside(m_root, stored) ? true : Fail(ECheckResult::Outside, stored);
    }

    bool CheckNotLink(const QString& path)
    {
        // A path that does not exist is no link and passes, as on the first update that makes the
        // menu folder.
        return !QFileInfo(path).isSymLink() || Fail(ECheckResult::Outside, path);
    }

    template <class List, class Read>
    void CheckFiles(const List& entries, int d, const QString& folder, const QString& prefix, Read read)
    {
        int count = -1;
        entries.GetMCount(d, count);
        if (!CountFits(count)) {
            Fail(ECheckResult::Damaged, {});
            return;
        }
        // The name is tested joined to its folder, as it will be used: folder "Bin" with name
        // "..\x" becomes "Bin\..\x" and is refused for its ".." part.
        for (int k : NumberedKeys(m_list.File(), entries.Section(d), prefix, count)) {
            QString name;
            if ((entries.*read)(d, k, name) && !CheckInside(folder + u'\\' + name))
                return;
        }
    }

    void CheckDir(int d)
    {
        const CCopyEntryList entries(m_list);
        QString dirName, instName;
        const bool hasDir = entries.GetDirName(d, dirName);
        if (hasDir && !CheckInside(dirName))
            return;
        if (entries.GetInstName(d, instName) && !CheckInside(instName))
            return;
        if (!hasDir)
            return; // no command touches the modules of a section without DirName
        // Copying writes below InstName when there is one and below DirName otherwise, so the
        // modules are tested under both.
        CheckFiles(entries, d, dirName, QStringLiteral("Module"), &CCopyEntryList::GetModule);
        if (!instName.isEmpty())
            CheckFiles(entries, d, instName, QStringLiteral("Module"), &CCopyEntryList::GetModule);
    }

    void CheckFld(int d)
    {
        const CRenameEntryList entries(m_list);
        QString dirName;
        if (!entries.GetDirName(d, dirName) || !CheckInside(dirName))
            return;
        CheckFiles(entries, d, dirName, QStringLiteral("Module"), &CRenameEntryList::GetModule);
        // A rename touches two names, the old one and the new one, and either could lead outside.
        CheckFiles(entries, d, dirName, QStringLiteral("Rename"), &CRenameEntryList::GetRename);
    }

    // Shortcuts live outside the installation, in their own folders; their names must not
    // leave them, and no file of a menu shortcut may be a link.
    void CheckShortcut(int s)
    {
        const CShortcutEntryList entries(m_list);
        QString name, which, linkName;
        if (entries.GetLinkName(s, name) && !IsPlainName(name)) {
            Fail(ECheckResult::Outside, name);
            return;
        }
        const bool renamed = entries.GetNewName(s, name);
        if (renamed && !IsPlainName(name)) {
            Fail(ECheckResult::Outside, name);
            return;
        }
        entries.GetSKName(s, which);
        if (ShortcutOf(which, m_places.japanese, linkName) != EShortcut::Menu)
            return;
        // From here on name holds the new name, if the section gave one, and linkName the one
        // ShortcutOf filled in. The file is made under linkName and renamed afterwards, so both
        // are tested in the menu folder.
        const QString menu = JoinPath(m_places.programs, kMenuFolder);
        if (!m_places.package.isEmpty())
            CheckNotLink(JoinPath(m_places.package, DesktopFileName(linkName)));
        if (!m_places.programs.isEmpty() && CheckNotLink(menu) &&
            CheckNotLink(JoinPath(menu, DesktopFileName(linkName))) && renamed)
            CheckNotLink(JoinPath(menu, DesktopFileName(name)));
    }

    // Held by reference: the list must outlive the checker, which lives for a single call of
    // CheckModuleList.
    const CModuleList& m_list;
    QString m_root;
    SShortcutPlaces m_places;
    SModuleListCheck m_result;
};

} // namespace

SModuleListCheck CheckModuleList(const CModuleList& list, const QString& root, const SShortcutPlaces& places)
{
    return CChecker(list, root, places).Run();
}

} // namespace update
