/*
 * Carries out file changes so that they can be taken back, even by a later process. A changing
 * call walks to its folder, has Note write and flush a record, and works with files set aside in
 * the base's journal folder. CRecovery reads the records back: without a commit record it undoes
 * them from last to first and then clears the journal's folders; with one it only clears. Commit,
 * Rollback and Recover all use its Run, so a live job and a restart take the same path. Begin must
 * come first, and a lock on the root's journal folder keeps two processes apart.
 */
#include "foundation/files/UndoJournal.h"

#include <QDir>
#include <QMutex>
#include <QSet>

#include <map>

using platform::EntryKind;
using platform::FolderHandle;

namespace {

// The journal file in the root's journal folder: one line per record, fields separated by
// tabs and percent-encoded, each line written and flushed to disk before the change it
// describes. A line without its end was cut by a kill before its change began.
const QString kJournalFile = QStringLiteral("journal");
// Stands in a record for a value that does not exist, such as the kept name when nothing was
// replaced. NewName gives a letter and a number, so no real kept or staged file has this name.
const QString kNone = QStringLiteral("-");

QMutex g_checkpointLock;
std::function<void()> g_checkpoint;

QByteArray Encode(const QString& field)
{
    // Tabs and line ends inside a name become %09 and %0A, so they cannot split a record. The
    // slash is left alone because it parts the folders of a noted path.
    return field.toUtf8().toPercentEncoding("/");
}

QString Decode(const QByteArray& field)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(field));
}

QString JoinParts(const QStringList& parts)
{
    return parts.join(u'/');
}

QStringList SplitParts(const QString& text)
{
    // A change directly in a base is noted with an empty folder text. Skipping empty parts turns
    // that into an empty list, not a list with one empty name.
    return text.split(u'/', Qt::SkipEmptyParts);
}

// Whether a walk ended in the journal's own folder of its base.
bool IsJournalFolder(const FolderHandle& folder, const QString& name)
{
    return !folder.Parts().isEmpty() && folder.Parts().first() == name;
}

// Undoes the records of a journal file and clears the journal's folders away.
class CRecovery
{
public:
    CRecovery(const FolderHandle& root, const FolderHandle& primary, const QString& name,
              const QStringList& allowed)
        : m_root(root), m_primary(primary), m_name(name)
    {
        // Cleaned here and again in OpenBase, so that "/srv/data/" and "/srv/data" count as the
        // same folder.
        for (const QString& folder : allowed)
            m_allowed << QDir::cleanPath(folder);
    }

    CUndoJournal::ERecovery Run()
    {
        const auto log = m_primary.OpenFile(kJournalFile, QIODevice::ReadOnly);
        if (!log) {
            // Made, but nothing was noted yet.
            return Clear() ? CUndoJournal::ERecovery::None : CUndoJournal::ERecovery::Failed;
        }
        QByteArray text = log->readAll();
        // Keeps whole lines only. With "base\t0\t/x\nput\t0" the last line end is at 9, so end is
        // 10 of 15 bytes, cut is true and the half "put" is dropped. Without any line end,
        // lastIndexOf gives -1 and end is 0.
        const qsizetype end = text.lastIndexOf('\n') + 1;
        const bool cut = end < text.size();
        text.truncate(end);
        std::vector<QList<QByteArray>> records;
        for (const QByteArray& line : text.split('\n'))
            if (!line.isEmpty())
                records.push_back(line.split('\t'));

        bool committed = false, changed = false;
        // Holds indexes into records. They stay right from one run to the next because undone
        // lines are appended behind the records they name.
        QSet<int> undone;
        for (const auto& record : records) {
            const QByteArray& kind = record.first();
            if (kind == "base" && record.size() >= 3)
                OpenBase(record[1].toInt(), Decode(record[2]));
            else if (kind == "commit")
                committed = true;
            else if (kind == "undone" && record.size() >= 2)
                undone.insert(record[1].toInt());
            else
                changed = true;
        }
        if (!committed) {
            const auto append = m_primary.OpenFile(kJournalFile, QIODevice::WriteOnly | QIODevice::Append);
            // The half line has to go from the file as well: an undone line appended to it would
            // merge with it into one unreadable record, and the next run would stop there.
            if (!append || (cut && !append->resize(end)))
                return CUndoJournal::ERecovery::Failed;
            // Last change first, since later changes build on earlier ones: a file put into a new
            // folder must be gone before the undo of the mkdir can remove that folder.
            for (int i = int(records.size()) - 1; i >= 0; --i) {
                const QByteArray& kind = records[size_t(i)].first();
                if (kind == "base" || kind == "undone" || undone.contains(i))
                    continue;
                if (!Undo(records[size_t(i)]))
                    return CUndoJournal::ERecovery::Failed;
                // A kill here leaves the record undone on disk but not marked, so the next run
                // calls Undo on it again. Undo therefore has to accept a change that is already
                // taken back.
                CUndoJournal::Checkpoint();
                const QByteArray line = "undone\t" + QByteArray::number(i) + '\n';
                if (append->write(line) != line.size() || !FolderHandle::SyncFile(*append))
                    return CUndoJournal::ERecovery::Failed;
                CUndoJournal::Checkpoint();
            }
        }
        if (!Clear())
            return CUndoJournal::ERecovery::Failed;
        if (committed)
            return CUndoJournal::ERecovery::Completed;
        // A journal that holds nothing but base records had no change to undo and reports None.
        return changed ? CUndoJournal::ERecovery::RolledBack : CUndoJournal::ERecovery::None;
    }

private:
    void OpenBase(int index, const QString& path)
    {
        // Base 0 is the root handle the caller already holds. For any other index the first record
        // counts and later ones are ignored.
        if (index == 0 || m_bases.count(index))
            return;
        // Only a folder the program knows its jobs work in; a record on any other fails.
        m_bases[index] =
            m_allowed.contains(QDir::cleanPath(path)) ? FolderHandle::Open(path) : FolderHandle();
    }

    const FolderHandle* Base(int index) const
    {
        if (index == 0)
            return &m_root;
        const auto it = m_bases.find(index);
        // An index without a record and a base that was refused or did not open both give null, on
        // which Undo fails before it touches anything.
        return it != m_bases.end() && it->second.IsValid() ? &it->second : nullptr;
    }

    // The folders and files of the journal in every base, then the journal itself.
    bool Clear()
    {
        // One failure does not stop the rest of the clearing, but it is remembered and keeps the
        // journal file in place, so that a later run still finds the records.
        bool ok = true;
        for (const auto& [index, base] : m_bases) {
            if (base.IsValid())
                ok = base.RemoveTree(m_name) && ok;
            CUndoJournal::Checkpoint();
        }
        for (const QString& entry : m_primary.Names()) {
            if (entry == kJournalFile)
                continue;
            ok = (m_primary.Kind(entry) == EntryKind::Folder ? m_primary.RemoveTree(entry)
                                                             : m_primary.Remove(entry)) &&
                 ok;
        }
        // The journal goes last: until then a kill leaves it to the next start.
        return ok && (m_primary.Remove(kJournalFile) || m_primary.Missing()) && m_root.RemoveFolder(m_name);
    }

    // A folder below a base as it was noted (no links); missing is told apart from refused.
    FolderHandle Resolve(const FolderHandle& base, const QString& parts) const
    {
        return base.Resolve(SplitParts(parts), FolderHandle::Links::Refuse);
    }

    // A missing folder means there is nothing left in it to undo; a folder that exists but could
    // not be walked must make the undo fail instead.
    static bool Gone(const FolderHandle& folder) { return !folder.IsValid() && folder.Missing(); }

    // Whether a kept or staged file is still in the base's journal folder.
    bool Staged(const FolderHandle& staging, const QString& name) const
    {
        // Staged and kept files leave the journal folder by a rename, so whether the file is still
        // there tells Undo how far a change had got.
        return staging.IsValid() && name != kNone && staging.Kind(name) != EntryKind::Missing;
    }

    // Takes back one record, judging by what is on disk and not by the record alone, because the
    // process may have died before, during or after the change, or during an earlier undo. True
    // means the state before the change is there again, or was never left; false stops the run and
    // keeps the journal.
    bool Undo(const QList<QByteArray>& record)
    {
        QStringList f;
        // The kind is left out, so f[0] is the base index. For a put, f[1] to f[5] are folder,
        // name, staged name, kept name and "1" or "0" for whether an old entry was there.
        for (qsizetype i = 1; i < record.size(); ++i)
            f << Decode(record[i]);
        const QByteArray& kind = record.first();
        const FolderHandle* base = Base(f.value(0).toInt());
        if (!base)
            return false;
        const FolderHandle staging = base->Resolve({m_name}, FolderHandle::Links::Refuse);
        if (kind == "mkdir") {
            QStringList parts = SplitParts(f.value(1));
            if (parts.isEmpty())
                return true;
            const QString last = parts.takeLast();
            const FolderHandle parent = base->Resolve(parts, FolderHandle::Links::Refuse);
            // Without its parent the folder cannot be there either: it was never made, or is
            // already gone.
            if (Gone(parent))
                return true;
            // A folder someone else has put files into meanwhile stays.
            return parent.IsValid() && (parent.RemoveFolder(last) || parent.Missing() || parent.NotEmpty()) &&
                   parent.Sync();
        }
        if (kind == "put" && f.size() >= 6) {
            const FolderHandle folder = Resolve(*base, f[1]);
            const QString& name = f[2];
            if (f[5] == u"1") {
                // The old entry went back over the new one.
                if (!Staged(staging, f[4]))
                    return true; // kept before the new one came: nothing changed yet
                return folder.IsValid() && staging.Rename(f[4], folder, name, true) && folder.Sync();
            }
            // Put moves the staged file to its place by renaming it. While it still lies in the
            // journal folder, whatever is at the name did not come from this job and must not be
            // removed.
            if (Staged(staging, f[3]))
                return true; // never put in place
            if (Gone(folder) || (folder.IsValid() && folder.Kind(name) == EntryKind::Missing))
                return true;
            return folder.IsValid() && folder.Kind(name) != EntryKind::Folder && folder.Remove(name) &&
                   folder.Sync();
        }
        if (kind == "remove" && f.size() >= 4) {
            // No kept file means the entry was never moved away or has already been moved back;
            // both need nothing.
            if (!Staged(staging, f[3]))
                return true;
            const FolderHandle folder = Resolve(*base, f[1]);
            return folder.IsValid() && staging.Rename(f[3], folder, f[2], true) && folder.Sync();
        }
        if (kind == "rename" && f.size() >= 6) {
            const FolderHandle from = Resolve(*base, f[1]), to = Resolve(*base, f[3]);
            if (Gone(from) || Gone(to))
                return true;
            if (!from.IsValid() || !to.IsValid())
                return false;
            // Moved back only when the new name is taken and the old one is free. If the old name
            // still has its entry, the rename never happened, and what is at the new name belongs
            // to someone else.
            if (to.Kind(f[4]) != EntryKind::Missing && from.Kind(f[2]) == EntryKind::Missing &&
                !(to.Rename(f[4], from, f[2], false) && from.Sync()))
                return false;
            bool known = false;
            // Permissions are noted as a decimal number. The "-" noted when they could not be read
            // fails to convert, so known stays false and they are left alone. They are restored
            // even if the rename never happened, since Rename changes them before it.
            const int permissions = f[5].toInt(&known);
            if (known && from.Kind(f[2]) == EntryKind::File)
                from.SetPermissions(f[2], QFile::Permissions(permissions));
            return true;
        }
        if (kind == "guard" && f.size() >= 4) {
            if (!Staged(staging, f[3]))
                return true;
            const FolderHandle folder = Resolve(*base, f[1]);
            if (!folder.IsValid())
                return false;
            // Side files go before the copy comes back, so that the restored file never stands
            // beside leftovers of the changed one. One that is not there is no failure.
            for (qsizetype i = 4; i < f.size(); ++i)
                if (!folder.Remove(f[i]) && !folder.Missing())
                    return false;
            return staging.Rename(f[3], folder, f[2], true) && folder.Sync();
        }
        return false; // a record this program does not know: better kept than guessed at
    }

    // These two refer to the caller's handles and are not copies, so the caller must keep its
    // handles, and the vector holding them, unchanged while Run works.
    const FolderHandle& m_root;
    const FolderHandle& m_primary;
    QString m_name;
    QStringList m_allowed;
    std::map<int, FolderHandle> m_bases;
};

} // namespace

CUndoJournal::CUndoJournal(QString folderName) : m_strName(std::move(folderName)) {}

// The result of this rollback reaches nobody. If it fails, the journal stays on disk and Recover
// can try again.
CUndoJournal::~CUndoJournal()
{
    if (m_bOpen)
        Rollback();
}

void CUndoJournal::Checkpoint()
{
    std::function<void()> checkpoint;
    {
        QMutexLocker lock(&g_checkpointLock);
        // Copied under the lock and called after it is released, so the function may itself call
        // SetCheckpointForTest without locking the same mutex twice.
        checkpoint = g_checkpoint;
    }
    if (checkpoint)
        checkpoint();
}

void CUndoJournal::SetCheckpointForTest(std::function<void()> checkpoint)
{
    QMutexLocker lock(&g_checkpointLock);
    g_checkpoint = std::move(checkpoint);
}

bool CUndoJournal::Reach(int base, const QStringList& parts, FolderHandle& folder)
{
    // Both flags describe the latest walk only; Remove reads m_bMissing straight after a failed
    // one.
    m_bOutside = false;
    m_bMissing = false;
    if (!m_bOpen || base < 0 || size_t(base) >= m_bases.size())
        return false;
    const SBase& b = m_bases[size_t(base)];
    folder = b.handle.Resolve(parts, b.links);
    if (folder.IsValid() && !IsJournalFolder(folder, m_strName))
        return true;
    // A valid folder gets here only when the walk ended in the journal's folder, which counts as
    // outside just like a link out of the base.
    m_bOutside = folder.IsValid() || folder.LeadsOutside();
    m_bMissing = folder.Missing();
    return false;
}

// Writes one record and returns true only once it is flushed to disk. Callers make their change
// after that, so a change without a record cannot be left behind by a kill. The reverse, a record
// without its change, is harmless because Undo looks at the disk first.
bool CUndoJournal::Note(const QStringList& fields)
{
    QByteArrayList encoded;
    for (const QString& field : fields)
        encoded << Encode(field);
    const QByteArray line = encoded.join('\t') + '\n';
    if (!m_pLog || m_pLog->write(line) != line.size() || !FolderHandle::SyncFile(*m_pLog))
        return false;
    Checkpoint();
    return true;
}

QString CUndoJournal::NewName(QChar kind)
{
    // One counter serves every base and both kinds: a first Stage gives s1 and a Put over an
    // existing file then gives k2. The digits also keep these names apart from the journal file in
    // the same folder.
    return kind + QString::number(++m_nNext);
}

bool CUndoJournal::Begin(const QString& root)
{
    m_bOutside = false;
    if (m_bOpen)
        return false;
    FolderHandle base = FolderHandle::Open(root);
    if (!base.IsValid() || !base.MakeFolder(m_strName))
        return false;
    FolderHandle primary = base.Resolve({m_strName}, Links::Refuse);
    // Locked at once, and still the one at the name: a start that clears a journal without a
    // file away may have taken the folder between.
    if (!primary.IsValid() || !primary.TryLock() || !primary.IsAt(base, m_strName))
        return false;
    m_pLog = primary.OpenFile(kJournalFile, QIODevice::WriteOnly | QIODevice::Append);
    // The new folder's entry is flushed before any change relies on it: after a restart, Recover
    // finds the journal only through that name in the root.
    if (!m_pLog || !base.Sync()) {
        m_pLog.reset();
        base.RemoveTree(m_strName);
        return false;
    }
    // Bases can be left from an earlier Rollback that failed, as that one does not clear them.
    m_bases.clear();
    m_bases.push_back({root, Links::FollowInside, std::move(base), std::move(primary)});
    m_nNext = 0;
    // Set before the first record is noted, because Rollback does nothing on a journal that is not
    // open.
    m_bOpen = true;
    if (!Note({QStringLiteral("base"), QStringLiteral("0"), root})) {
        Rollback();
        return false;
    }
    return true;
}

int CUndoJournal::AddBase(const QString& folder, Links links)
{
    if (!m_bOpen)
        return -1;
    // Bases are compared by cleaned path. A folder added twice keeps the index and also the link
    // rule of its first call; the second links value is ignored.
    const QString clean = QDir::cleanPath(folder);
    for (size_t i = 0; i < m_bases.size(); ++i)
        if (QDir::cleanPath(m_bases[i].path) == clean)
            return int(i);
    FolderHandle handle = FolderHandle::Open(clean);
    const int index = int(m_bases.size());
    if (!handle.IsValid() || !Note({QStringLiteral("base"), QString::number(index), clean}))
        return -1;
    // Added only after its record is on disk, so every index handed out can be resolved by a later
    // recovery. The staging handle stays invalid until Staging needs it.
    m_bases.push_back({clean, links, std::move(handle), {}});
    return index;
}

QString CUndoJournal::BasePath(int base) const
{
    return base >= 0 && size_t(base) < m_bases.size() ? m_bases[size_t(base)].path : QString();
}

bool CUndoJournal::Locate(const QString& path, int& base, QStringList& folder, QString& name)
{
    const QString clean = QDir::cleanPath(path);
    for (size_t i = 0; i < m_bases.size(); ++i) {
        // The slash at the end keeps "/opt/app2/x" from matching the base "/opt/app". For
        // "/opt/app/data/x.db" the prefix is "/opt/app/", which leaves the folder list "data" and
        // the name "x.db".
        const QString prefix = QDir::cleanPath(m_bases[i].path) + u'/';
        if (clean.startsWith(prefix)) {
            folder = clean.mid(prefix.size()).split(u'/', Qt::SkipEmptyParts);
            name = folder.isEmpty() ? QString() : folder.takeLast();
            base = int(i);
            return !name.isEmpty();
        }
    }
    // Below no base, "/etc/x.conf" has its last slash at 4 and gives base "/etc" and name
    // "x.conf"; "/x" has it at 0 and gives base "/" and name "x".
    const int slash = int(clean.lastIndexOf(u'/'));
    base = AddBase(slash > 0 ? clean.left(slash) : QStringLiteral("/"), Links::Refuse);
    folder.clear();
    name = clean.mid(slash + 1);
    return base >= 0 && !name.isEmpty();
}

QString CUndoJournal::KeptFolder() const
{
    return m_bases.empty() ? QString() : m_bases.front().staging.Path();
}

// Gives the base's journal folder, making it on first use. The pointer leads into m_bases, so it
// must not be kept across AddBase, which can move the elements. The folder needs no record of its
// own: the base's record is enough for Clear to remove it.
const FolderHandle* CUndoJournal::Staging(int base)
{
    if (base < 0 || size_t(base) >= m_bases.size())
        return nullptr;
    SBase& b = m_bases[size_t(base)];
    if (!b.staging.IsValid()) {
        if (!b.handle.MakeFolder(m_strName))
            return nullptr;
        b.staging = b.handle.Resolve({m_strName}, Links::Refuse);
    }
    return b.staging.IsValid() ? &b.staging : nullptr;
}

FolderHandle CUndoJournal::Folder(int base, const QStringList& parts)
{
    FolderHandle folder;
    return Reach(base, parts, folder) ? std::move(folder) : FolderHandle();
}

bool CUndoJournal::MakeFolders(int base, const QStringList& parts)
{
    m_bOutside = false;
    m_bMissing = false;
    if (!m_bOpen || base < 0 || size_t(base) >= m_bases.size())
        return false;
    const SBase& b = m_bases[size_t(base)];
    const QString index = QString::number(base);
    bool refused = false;
    // Resolve calls this for a missing folder with the parts down to it, and makes the folder only
    // on true. So a refused name or a failed Note stops the walk before anything is made.
    const FolderHandle folder = b.handle.Resolve(parts, b.links, true, [&](const QStringList& made) {
        if (made.first() == m_strName) {
            refused = true;
            return false;
        }
        return Note({QStringLiteral("mkdir"), index, JoinParts(made)});
    });
    m_bOutside = refused || (folder.IsValid() && IsJournalFolder(folder, m_strName)) || folder.LeadsOutside();
    return folder.IsValid() && !m_bOutside;
}

// Writes no record, since a staged file alone changes nothing for the installation, and one that
// is never put in place goes when the journal is cleared. Put must get the same base, because it
// looks for the staged name in that base's journal folder.
bool CUndoJournal::Stage(int base, const std::function<bool(const QString& path)>& make, QString& staged)
{
    const FolderHandle* staging = m_bOpen ? Staging(base) : nullptr;
    if (!staging)
        return false;
    staged = NewName(u's');
    return make(staging->Path() + u'/' + staged);
}

bool CUndoJournal::Put(int base, const QStringList& folder, const QString& name, const QString& staged,
                       EPut put)
{
    FolderHandle target;
    if (!Reach(base, folder, target))
        return false;
    const FolderHandle* staging = Staging(base);
    // Error is refused like a folder: when it is unclear what is at the name, it cannot be kept
    // and must not be replaced.
    const EntryKind kind = target.Kind(name);
    if (!staging || kind == EntryKind::Folder || kind == EntryKind::Error ||
        (put == EPut::NewOnly && kind != EntryKind::Missing))
        return false;
    const bool hadOld = kind != EntryKind::Missing;
    const QString kept = hadOld ? NewName(u'k') : kNone;
    // Notes the folder where the walk ended, not the parts that were passed in. Those may run
    // through links, which Undo refuses to follow.
    if (!Note({QStringLiteral("put"), QString::number(base), JoinParts(target.Parts()), name, staged, kept,
               hadOld ? QStringLiteral("1") : QStringLiteral("0")}))
        return false;
    if (hadOld) {
        // A second name costs nothing; a copy serves where the file system refuses one.
        const QString part = kept + QStringLiteral(".part");
        if (!target.HardLink(name, *staging, kept) &&
            !(target.CopyEntry(name, *staging, part) && staging->Rename(part, *staging, kept, false)))
            return false;
        // The old entry must be kept before the rename below takes its place; the other way round,
        // a kill in between would lose it.
        staging->Sync();
        Checkpoint();
    }
    // Replacing is allowed only if an old entry was seen and kept. Anything that has appeared at a
    // free name since then makes the rename fail instead of being lost.
    if (!staging->Rename(staged, target, name, hadOld))
        return false;
    Checkpoint();
    return true;
}

bool CUndoJournal::Remove(int base, const QStringList& folder, const QString& name)
{
    FolderHandle target;
    if (!Reach(base, folder, target))
        return m_bMissing; // a folder that is not there holds nothing to remove
    const EntryKind kind = target.Kind(name);
    if (kind == EntryKind::Missing)
        return true;
    const FolderHandle* staging = Staging(base);
    if (!staging || kind == EntryKind::Folder || kind == EntryKind::Error)
        return false;
    const QString kept = NewName(u'k');
    if (!Note({QStringLiteral("remove"), QString::number(base), JoinParts(target.Parts()), name, kept}))
        return false;
    // The entry is moved, not deleted, so this single rename both removes it and keeps it for an
    // undo.
    if (!target.Rename(name, *staging, kept, false))
        return false;
    Checkpoint();
    return true;
}

bool CUndoJournal::Rename(int base, const QStringList& fromFolder, const QString& from,
                          const QStringList& toFolder, const QString& to, bool makeWritable)
{
    FolderHandle source, target;
    if (!Reach(base, fromFolder, source) || !Reach(base, toFolder, target))
        return false;
    const EntryKind kind = source.Kind(from);
    if (kind == EntryKind::Missing || kind == EntryKind::Error || target.Kind(to) != EntryKind::Missing ||
        !FolderHandle::IsEntryName(to))
        return false;
    // Read before the record is written and before they are changed, so the record holds the
    // permissions an undo has to bring back.
    const auto permissions = source.Permissions(from);
    if (!Note({QStringLiteral("rename"), QString::number(base), JoinParts(source.Parts()), from,
               JoinParts(target.Parts()), to, permissions ? QString::number(int(*permissions)) : kNone}))
        return false;
    if (makeWritable && permissions)
        source.SetPermissions(from, *permissions | QFile::WriteOwner | QFile::WriteUser);
    if (!source.Rename(from, target, to, false))
        return false;
    Checkpoint();
    return true;
}

bool CUndoJournal::Guard(int base, const QStringList& folder, const QString& name,
                         const std::function<bool(const QString& path)>& copy, const QStringList& sideFiles)
{
    FolderHandle target;
    if (!Reach(base, folder, target))
        return false;
    const FolderHandle* staging = Staging(base);
    if (!staging || target.Kind(name) != EntryKind::File)
        return false;
    // Here the copy comes before the record, unlike in Put: the original is still untouched, so a
    // kill during the copy leaves only a stray file for Clear. A record written first could make
    // Undo put back a half copy. The caller may change the file only after Guard returns true.
    const QString kept = NewName(u'k');
    if (!copy(staging->Path() + u'/' + kept))
        return false;
    QStringList fields{QStringLiteral("guard"), QString::number(base), JoinParts(target.Parts()), name, kept};
    return Note(fields + sideFiles);
}

bool CUndoJournal::Commit()
{
    if (!m_bOpen)
        return false;
    // Every change on disk before the mark that makes them final.
    for (const SBase& base : m_bases)
        base.handle.SyncFileSystem();
    // This record is the turning point. Until it is in the journal, a recovery undoes the job;
    // from then on, it only clears away what was kept.
    if (!Note({QStringLiteral("commit")})) {
        Rollback();
        return false;
    }
    // Final from here; what the clearing leaves (it should leave nothing) the next start clears.
    m_pLog.reset();
    CRecovery(m_bases.front().handle, m_bases.front().staging, m_strName, OtherBases()).Run();
    // Closed only after the clearing, so the root's journal folder stays held until then; from
    // here the destructor has nothing to roll back.
    m_bOpen = false;
    m_bases.clear();
    return true;
}

bool CUndoJournal::Rollback()
{
    if (!m_bOpen)
        return false;
    // The log is closed first, as Run opens the same file itself to read it, append to it and
    // finally remove it.
    m_pLog.reset();
    const ERecovery result =
        CRecovery(m_bases.front().handle, m_bases.front().staging, m_strName, OtherBases()).Run();
    m_bOpen = false;
    // On failure m_bases stays filled, which lets KeptFolder() still give the path of the journal.
    if (result == ERecovery::Failed)
        return false; // the handles go, the journal stays for the next start
    m_bases.clear();
    return true;
}

QStringList CUndoJournal::OtherBases() const
{
    // Base 0 is left out because CRecovery gets the root as a handle. The others become its
    // allowed list, so a job's own rollback reaches every folder it had added.
    QStringList bases;
    for (size_t i = 1; i < m_bases.size(); ++i)
        bases << m_bases[i].path;
    return bases;
}

CUndoJournal::ERecovery CUndoJournal::Recover(const QString& root, const QString& folderName,
                                              const QStringList& otherBases, QString* keptFolder)
{
    const FolderHandle base = FolderHandle::Open(root);
    if (!base.IsValid() || base.Kind(folderName) == EntryKind::Missing)
        return ERecovery::None;
    const FolderHandle primary = base.Resolve({folderName}, Links::Refuse);
    if (keptFolder)
        *keptFolder = primary.Path();
    if (!primary.IsValid())
        return ERecovery::Failed;
    // Taken before the journal is read: a running job holds this lock, and without the test its
    // changes would be undone while it is still making them.
    if (!primary.TryLock())
        return ERecovery::Busy;
    return CRecovery(base, primary, folderName, otherBases).Run();
}
