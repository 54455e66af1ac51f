/*
 * Carries out an update package as one transaction: it finds the installation, settles an update
 * that was interrupted, tests version and list, then runs the commands through a journal that is
 * committed at the end or rolled back. Language, root and version are stored in that order,
 * because each later step reads the earlier ones. Copy, rename and delete share one loop over
 * sections and modules and differ only in the callbacks they hand to it. Targets travel as lists
 * of path parts relative to a journal base, where base 0 is the installation root; shortcuts add
 * bases of their own.
 */
#include "update/UpdateJob.h"

#include "foundation/settings/Registry.h"
#include "platform/AtomicFile.h"
#include "platform/Locale.h"
#include "platform/MessageBox.h"
#include "platform/Path.h"
#include "platform/PrivateProfile.h"
#include "update/ModuleFiles.h"
#include "update/ModuleListCheck.h"
#include "update/SafePath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace update {

namespace {

const QString kProductKey = QStringLiteral("SOFTWARE\\Velmora\\VelmoraTintwrightII\\");

// ASCII digits only, since ParseVersion subtracts '0' from the character; QChar::isDigit would
// also accept the digits of other scripts.
bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Parts of a stored relative path ("a\b\c"), in order.
QStringList PathParts(const QString& stored)
{
    // Empty parts are dropped, so a doubled or trailing separator does no harm: "a\\b\" gives "a"
    // and "b".
    return platform::FromStoredPath(stored).split(u'/', Qt::SkipEmptyParts);
}

// A new file with the bytes; false, with nothing left, on failure.
bool WriteNewFile(const QString& path, const QByteArray& data, QFile::Permissions permissions)
{
    QFile file(path);
    // The flush hands the buffered bytes to the system before success is reported, so that a write
    // error shows up here and not unnoticed at close.
    const bool ok = file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && file.write(data) == data.size() &&
                    file.flush() && file.setPermissions(permissions);
    file.close();
    if (!ok)
        file.remove();
    return ok;
}

// The owner may write and everyone may read (0644). CreateDesktopShortcut adds the execute bits to
// this set.
constexpr QFile::Permissions kShortcutPermissions =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;

} // namespace

const QString CUpdateJob::kJournalFolder = QStringLiteral(".update-journal");

CUpdateJob::CUpdateJob(ProgressFactory makeProgress) : m_makeProgress(std::move(makeProgress)) {}

CUpdateJob::~CUpdateJob() = default;

bool CUpdateJob::Run()
{
    m_list = CModuleList();
    m_progress = m_makeProgress ? m_makeProgress(m_list) : nullptr;
    // The factory may be missing or return nothing. The plain base object stands in, so the rest
    // of the job can use m_progress without a null test.
    if (!m_progress)
        m_progress = std::make_unique<CUpdateProgress>();
    const bool japanese = platform::SystemDefaultLangId() == platform::LANG_ID_JAPANESE;
    // Set before anything can fail, because ShowError picks the language of its text from
    // m_szLang.
    m_szLang = japanese ? QStringLiteral("JP") : QStringLiteral("EN");
    if (!ReadRoot(m_szRoot)) {
        ShowError(EText::NotInstalled);
        Finish();
        return false;
    }
    // An update killed before goes first, as at the program's start.
    const CUndoJournal::ERecovery recovered = Recover(m_szRoot, japanese);
    if (recovered == CUndoJournal::ERecovery::Busy) {
        ShowError(EText::AnotherUpdate);
        Finish();
        return false;
    }
    // No message is needed here: Recover has shown its own for Failed, and the two checks speak
    // for themselves or stay silent on purpose. The version is tested first, so a package for
    // another version is turned away before its names are looked at. After RolledBack or Completed
    // the new update goes on.
    if (recovered == CUndoJournal::ERecovery::Failed || !CheckVersion() || !CheckList()) {
        Finish();
        return false;
    }
    m_journal = std::make_unique<CUndoJournal>(kJournalFolder);
    if (!m_journal->Begin(m_szRoot)) {
        // Its folder there: another updater began meanwhile; else it cannot be made.
        const QString folder = m_szRoot + kJournalFolder;
        if (QFileInfo::exists(folder))
            ShowError(EText::AnotherUpdate);
        else
            ShowError(EText::FolderFailed, {folder});
        Finish();
        return false;
    }
    m_bMigrate = false;
    // Commit is reached only when every command succeeded. If a command or the commit itself fails
    // while the journal is still open, the changes are rolled back; should that fail too, the user
    // is told which folder was kept.
    const bool done = RunCommands() && m_journal->Commit();
    if (!done && m_journal->IsOpen() && !m_journal->Rollback())
        ShowError(EText::RollbackFailed, {m_journal->KeptFolder()});
    // The journal is let go before the migration program starts, and that program starts only
    // after a committed update.
    m_journal.reset();
    if (done && m_bMigrate)
        StartMediaMigration();
    Finish();
    return done;
}

CUndoJournal::ERecovery CUpdateJob::RecoverInterrupted()
{
    // Works without a preceding Run: root and language are read afresh and not taken from the
    // members. Without an installation there is nothing to recover, which is reported as None.
    QString root;
    if (!ReadRoot(root))
        return CUndoJournal::ERecovery::None;
    return Recover(root, platform::SystemDefaultLangId() == platform::LANG_ID_JAPANESE);
}

CUndoJournal::ERecovery CUpdateJob::Recover(const QString& root, bool japanese)
{
    // Besides the installation, an update changes only the menu and the desktop.
    const QStringList shortcutFolders{QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation),
                                      QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)};
    QString kept;
    const CUndoJournal::ERecovery result =
        CUndoJournal::Recover(root, kJournalFolder, shortcutFolders, &kept);
    auto show = [](const QString& text, unsigned icon) {
        platform::MessageBox(nullptr, text, QString(), platform::MB_OK | icon);
    };
    switch (result) {
    case CUndoJournal::ERecovery::RolledBack:
        show(Text(EText::InterruptedUndone, japanese), platform::MB_ICONINFORMATION);
        break;
    case CUndoJournal::ERecovery::Completed:
        show(Text(EText::InterruptedFinished, japanese), platform::MB_ICONINFORMATION);
        break;
    case CUndoJournal::ERecovery::Failed:
        show(platform::Format(Text(EText::RollbackFailed, japanese), {kept}), platform::MB_ICONERROR);
        break;
    // Nothing to tell for None. Busy is left to the caller: Run shows its own message for it and
    // stops.
    case CUndoJournal::ERecovery::None:
    case CUndoJournal::ERecovery::Busy:
        break;
    }
    return result;
}

void CUpdateJob::Finish()
{
    // The position has to be saved before the progress is destroyed. Afterwards m_progress is
    // null, so each way out of Run calls this exactly once and as its last step.
    m_lastPos = m_progress->GetPos();
    m_progress->Close();
    m_progress.reset();
}

bool CUpdateJob::ReadRoot(QString& root)
{
    const auto key = Registry::HKLM.OpenKey(kProductKey);
    QString value;
    // The length is tested before the separator is added, so the root can end up one character
    // longer than kMaxRootChars. On failure the caller's string is left alone.
    if (!key || !key->QueryString(QStringLiteral("FLD_TWR_ROOT"), value) || value.size() > kMaxRootChars)
        return false;
    // The installer stores the root with its separator; one stored without it still names
    // the same folder.
    platform::AddBackslash(value);
    // The closing separator is something the other methods count on: they append names directly,
    // as in m_szRoot + "Parameter".
    root = value;
    return true;
}

std::optional<std::pair<qint64, qint64>> CUpdateJob::ParseVersion(const QString& text)
{
    // Gives the numbers on both sides of the first point: "2.15" becomes {2, 15}, and what follows
    // the second number is ignored. ".5", "2." and "2" give nothing. As pairs compare number by
    // number, 2.15 is higher than 2.9.
    const qsizetype point = text.indexOf(u'.');
    if (point <= 0)
        return std::nullopt;
    qint64 major = 0, minor = 0;
    for (qsizetype i = 0; i < point; ++i) {
        if (!IsDigit(text[i]))
            return std::nullopt;
        major = major * 10 + (text[i].unicode() - u'0');
    }
    qsizetype i = point + 1;
    for (; i < text.size() && IsDigit(text[i]); ++i)
        minor = minor * 10 + (text[i].unicode() - u'0');
    if (i == point + 1)
        return std::nullopt;
    return std::pair{major, minor};
}

bool CUpdateJob::CheckVersion()
{
    // Version texts are at most 15 characters, so the numbers above cannot overflow.
    QString version = platform::GetPrivateProfileString(QStringLiteral("VersionInfo"), QStringLiteral("Version"),
                                                        QString(), m_szRoot + QStringLiteral("Bin/Version.dat"), 16);
    // Chooses how the version is compared. Four characters are compared as numbers, and so is a
    // longer text with 'M' in the fifth place once that is overwritten with '0'. A digit in the
    // fifth place means comparison as text; anything else is no version this updater knows.
    bool numeric = version.size() == 4;
    if (!numeric && version.size() >= 5 && version[4] == u'M') {
        version[4] = u'0';
        numeric = true;
    }
    if (!numeric && !(version.size() >= 5 && IsDigit(version[4]))) {
        ShowError(EText::InstalledProduct);
        return false;
    }
    QString min, max;
    if (!m_list.GetVersionRange(min, max))
        return false; // a package without a range updates nothing, and says nothing
    bool passes;
    if (numeric) {
        // An installed version that does not parse is reported as a product problem. A limit that
        // does not parse only makes the range fail, which gives the version message instead. Both
        // limits belong to the range.
        const auto v = ParseVersion(version), a = ParseVersion(min), b = ParseVersion(max);
        if (!v) {
            ShowError(EText::InstalledProduct);
            return false;
        }
        passes = a && b && *a <= *v && *v <= *b;
    } else {
        // Compared character by character, both limits included: "1.205" lies between "1.200" and
        // "1.209".
        passes = version.compare(min) >= 0 && version.compare(max) <= 0;
    }
    if (!passes) {
        ShowError(EText::InstalledVersion);
        return false;
    }
    // Stored only after the range test has passed; the commands use it later to pick the sections
    // meant for this version. In the 'M' case it is the altered text that is kept.
    m_szVersion = version;
    return true;
}

bool CUpdateJob::CheckList()
{
    // The programs folder and the language are obtained the same way as in CreateShortcuts, so the
    // places tested are the ones written to later.
    const SShortcutPlaces places{m_list.Folder(),
                                 QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation),
                                 m_szLang == QStringLiteral("JP")};
    const SModuleListCheck check = CheckModuleList(m_list, m_szRoot, places);
    switch (check.result) {
    case ECheckResult::Ok:
        return true;
    case ECheckResult::UnknownCommand:
        return false; // the job would stop there without a word
    case ECheckResult::Damaged:
        ShowError(EText::ListDamaged);
        return false;
    case ECheckResult::Outside:
        ShowError(EText::PathOutside, {check.name});
        return false;
    }
    return false;
}

bool CUpdateJob::RunCommands()
{
    // A missing count stays -1 and runs nothing; the job then commits an empty update and counts
    // as done.
    int count = -1;
    m_list.GetCount(count);
    m_progress->SetPos(0);
    for (int n = 0; n < count; ++n) {
        QString command;
        m_list.GetExeParam(n, command);
        if (command == QStringLiteral("cp")) {
            if (!CopyModules(n))
                return false;
        } else if (command == QStringLiteral("sk")) {
            // The result is dropped on purpose of the flow: a shortcut that cannot be made neither
            // stops the commands after it nor causes a rollback.
            CreateShortcuts(n);
        } else if (command == QStringLiteral("up")) {
            m_bMigrate = true; // once the update is complete
        } else if (command == QStringLiteral("rn")) {
            if (!RenameModules(n))
                return false;
        } else if (command == QStringLiteral("de")) {
            if (!DeleteModules(n))
                return false;
        } else {
            // CheckList has already refused unknown words in this same list, so this is only a
            // backstop; reaching it would roll the update back.
            return false;
        }
    }
    return true;
}

void CUpdateJob::ShowError(EText id, std::initializer_list<platform::FormatArg> args)
{
    platform::MessageBox(nullptr, platform::Format(Text(id, m_szLang == QStringLiteral("JP")), args), QString(),
                         platform::MB_OK | platform::MB_ICONERROR);
}

void CUpdateJob::Step()
{
    m_progress->StepIt();
}

bool CUpdateJob::InstallationFound(EText message)
{
    // The entry "Parameter" below the root is taken as the sign that an installation is really
    // there. Each command brings its own message for the case that it is not.
    if (QFileInfo::exists(m_szRoot + QStringLiteral("Parameter")))
        return true;
    ShowError(message);
    return false;
}

QString CUpdateJob::RootPath(const QStringList& parts, const QString& name) const
{
    // Builds paths for messages only; the changes themselves go through the journal by parts. An
    // empty name gives the path of the folder.
    QStringList all = parts;
    if (!name.isEmpty())
        all << name;
    return m_szRoot + all.join(u'/');
}

bool CUpdateJob::SplitName(const QStringList& folder, const QString& stored, QStringList& parts,
                           QString& name)
{
    // Folders inside the stored name move over to the parts: folder "Bin" with "sub\a.dll" gives
    // parts "Bin", "sub" and name "a.dll". A name without any part leaves both outputs untouched.
    QStringList nameParts = PathParts(stored);
    if (nameParts.isEmpty())
        return false;
    name = nameParts.takeLast();
    parts = folder + nameParts;
    return true;
}

void CUpdateJob::ShowFailure(EText id, const QString& path, const QString& stored)
{
    // The journal knows whether a path led out of its base. In that case the message shows the
    // name as the list spells it, otherwise the full path with the caller's own message.
    if (m_journal->LeadsOutside())
        ShowError(EText::PathOutside, {stored});
    else
        ShowError(id, {path});
}

bool CUpdateJob::CreateFolderPath(const QString& relative)
{
    const QStringList parts = PathParts(relative);
    if (m_journal->MakeFolders(0, parts))
        return true;
    ShowFailure(EText::FolderFailed, RootPath(parts), relative);
    return false;
}

bool CUpdateJob::IsSkipped(const CFolderEntryList& entries, int d)
{
    QString lang;
    // A section without a language suits every installation. One for another language is left out
    // without any progress steps, unlike one left out by version below.
    if (entries.GetLang(d, lang) && lang != m_szLang)
        return true;
    if (entries.IsVersionTarget(d, m_szVersion))
        return false;
    // The progress counts the modules of a section the version skips all the same.
    int modules = -1;
    entries.GetMCount(d, modules);
    for (int k = 0; k < modules; ++k)
        Step();
    return true;
}

bool CUpdateJob::RunFolderCommand(int n, const CFolderEntryList& entries, const SFolderCommand& command)
{
    int dirCount = -1;
    // Missing and zero differ here: 0 ends the command at once as a success, while a missing count
    // reads -1, so the installation is still looked for before the loop runs zero times.
    if (!m_list.GetDirCount(n, dirCount))
        return true;
    if (!InstallationFound(command.folderNotFound))
        return false;
    int errors = 0;
    for (int d = 0; d < dirCount; ++d) {
        QString folderName;
        // IsSkipped comes first because it also advances the progress for a section of another
        // version. A section whose folder cannot be named is passed over without an error.
        if ((command.skips && IsSkipped(entries, d)) || !command.folderOf(d, folderName))
            continue;
        if (!CreateFolderPath(folderName))
            return false;
        const QStringList folder = PathParts(folderName);
        int modules = -1;
        // By the integer rule of ModuleList.h this fails on a count of 0, not on a missing one,
        // which reads -1 and merely runs no modules. For renaming, a 0 ends the whole command; the
        // other commands go on to the next section.
        if (!entries.GetMCount(d, modules)) {
            if (command.emptyEnds)
                break;
            continue;
        }
        for (int k = 0; k < modules; ++k) {
            // Three outcomes: no value means the list lacks a name, which counts as an error
            // without a progress step; false is a failure the callback has already shown; true is
            // success. The loop goes on after errors, so one run reports them all.
            const std::optional<bool> done = command.module(d, k, folder);
            if (!done) {
                ShowError(EText::FileNameMissing, {d, k});
                ++errors;
                continue;
            }
            if (!*done)
                ++errors;
            Step();
        }
    }
    // One failed module is enough to fail the command, and Run then rolls back the modules that
    // did succeed.
    if (errors > 0) {
        ShowError(command.summary, {errors});
        return false;
    }
    return true;
}

bool CUpdateJob::CopyModules(int n)
{
    const CCopyEntryList entries(m_list);
    // The two flags say that sections are filtered by language and version, and that an empty
    // section does not end the command. The callbacks capture locals by reference, which holds
    // because RunFolderCommand calls them before it returns.
    SFolderCommand command{EText::FolderNotFound, EText::CopySummary, true, false, {}, {}};
    command.folderOf = [&](int d, QString& target) {
        QString dirName;
        if (!entries.GetDirName(d, dirName))
            return false;
        // InstName, when given, replaces the target folder only. A section without DirName is
        // skipped even if it has an InstName, since the source could not be found.
        if (!entries.GetInstName(d, target))
            target = dirName;
        return true;
    };
    command.module = [&](int d, int k, const QStringList& folder) -> std::optional<bool> {
        QString name, dirName, compress;
        if (!entries.GetModule(d, k, name))
            return std::nullopt;
        entries.GetDirName(d, dirName);
        entries.GetMCompress(d, compress);
        // The source always follows DirName: with DirName "Bin" and InstName "Tools",
        // "Module/Bin/a.dll" in the package ends up as "Tools/a.dll" in the installation.
        const QString sourceFolder =
            m_list.Folder() + QStringLiteral("Module/") + platform::FromStoredPath(dirName);
        return CopyModule(folder, sourceFolder, name, compress.startsWith(u'y'));
    };
    return RunFolderCommand(n, entries, command);
}

bool CUpdateJob::CopyModule(const QStringList& folder, const QString& sourceFolder, const QString& name,
                            bool expand)
{
    const QString source = JoinPath(sourceFolder, platform::FromStoredPath(name));
    QStringList parts;
    QString file;
    if (!QFileInfo(source).isFile() || !SplitName(folder, name, parts, file)) {
        ShowError(expand ? EText::SourceMissingLz : EText::SourceMissing, {source});
        return false;
    }
    // Made in the journal's folder first, then put in place in one step.
    EFileResult made = EFileResult::Failed;
    QString staged;
    // The writer reports through made, which starts as Failed; if Stage never gets as far as
    // calling it, the copy counts as failed and nothing is put in place.
    m_journal->Stage(
        0,
        [&](const QString& path) {
            made = expand ? ExpandModuleFile(source, path) : CopyModuleFile(source, path);
            return made == EFileResult::Ok;
        },
        staged);
    if (made == EFileResult::SourceMissing) {
        ShowError(EText::SourceMissingLz, {source});
        return false;
    }
    if (made != EFileResult::Ok || !m_journal->Put(0, parts, file, staged)) {
        ShowFailure(expand ? EText::ExpandFailed : EText::CopyFailed, source, name);
        return false;
    }
    return true;
}

bool CUpdateJob::RenameModules(int n)
{
    const CRenameEntryList entries(m_list);
    // A section without renames ends the command; the errors of the sections before it
    // still count, or a failed rename would pass for a finished update.
    SFolderCommand command{EText::FolderNotFoundRename, EText::CopySummary, true, true, {}, {}};
    command.folderOf = [&](int d, QString& folder) { return entries.GetDirName(d, folder); };
    command.module = [&](int d, int k, const QStringList& folder) -> std::optional<bool> {
        QString oldName, newName;
        // Both names are needed; if either is missing, the pair is reported as a missing file name
        // and nothing is renamed.
        if (!entries.GetModule(d, k, oldName) || !entries.GetRename(d, k, newName))
            return std::nullopt;
        return RenameModule(folder, oldName, newName);
    };
    return RunFolderCommand(n, entries, command);
}

bool CUpdateJob::RenameModule(const QStringList& folder, const QString& oldName, const QString& newName)
{
    QStringList fromParts, toParts;
    QString from, to;
    const bool named = SplitName(folder, oldName, fromParts, from) && SplitName(folder, newName, toParts, to);
    const QString oldPath = RootPath(fromParts, from);
    const platform::FolderHandle source = m_journal->Folder(0, fromParts);
    // The source is looked up before the rename so that a missing file gets its own message
    // instead of a general rename failure.
    if (!named || !source.IsValid() || source.Kind(from) == platform::EntryKind::Missing) {
        ShowFailure(EText::SourceMissingLz, oldPath, oldName);
        return false;
    }
    // Never over a file that is there.
    if (!m_journal->Rename(0, fromParts, from, toParts, to, true)) {
        // The old name's folder could be opened above, so the new name is the one to show if a
        // path leads outside.
        ShowFailure(EText::RenameFailed, oldPath, newName);
        return false;
    }
    return true;
}

bool CUpdateJob::DeleteModules(int n)
{
    // No language or version test here, and the folders are made even for deleting.
    const CDeleteEntryList entries(m_list);
    SFolderCommand command{EText::FolderNotFound, EText::DeleteSummary, false, false, {}, {}};
    command.folderOf = [&](int d, QString& folder) { return entries.GetDirName(d, folder); };
    command.module = [&](int d, int k, const QStringList& folder) -> std::optional<bool> {
        QString name;
        if (!entries.GetModule(d, k, name))
            return std::nullopt;
        return DeleteModule(folder, name);
    };
    return RunFolderCommand(n, entries, command);
}

bool CUpdateJob::DeleteModule(const QStringList& folder, const QString& name)
{
    QStringList parts;
    QString file;
    // A file that is already gone counts as deleted.
    if (!SplitName(folder, name, parts, file) || !m_journal->Remove(0, parts, file)) {
        ShowFailure(EText::DeleteFailed, RootPath(parts, file), name);
        return false;
    }
    return true;
}

bool CUpdateJob::CreateShortcuts(int n)
{
    // Has to be set before the loop, because CreateMenuShortcut takes the menu's location from
    // this member.
    m_szProgramsFolder = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    int count = -1;
    if (!m_list.GetSKCount(n, count))
        return true;
    const bool japanese = m_szLang == QStringLiteral("JP");
    const CShortcutEntryList entries(m_list);
    for (int s = 0; s < count; ++s) {
        QString which, linkName;
        // Shortcut sections are filtered by version only; the language instead decides the name
        // that ShortcutOf puts into linkName.
        if (!entries.IsVersionTarget(s, m_szVersion) || !entries.GetSKName(s, which))
            continue;
        const EShortcut kind = ShortcutOf(which, japanese, linkName);
        if (kind == EShortcut::Unknown)
            return true; // an unknown shortcut ends the command

        QString path, work, newName, desktopName;
        SDesktopEntry entry;
        // Targets and working folders are stored relative to the installation and become full
        // paths here. A missing one leaves its field in the entry empty.
        if (entries.GetPath(s, path))
            entry.target = JoinPath(m_szRoot, platform::FromStoredPath(path));
        entries.GetArguments(s, entry.arguments);
        if (entries.GetWorkFolder(s, work))
            entry.workingFolder = JoinPath(m_szRoot, platform::FromStoredPath(work));
        entries.GetDescription(s, entry.description);
        if (kind == EShortcut::Desktop) {
            entries.GetLinkName(s, desktopName);
            CreateDesktopShortcut(entry, desktopName);
        } else {
            // A new name that is missing or has a folder part is dropped, and the shortcut keeps
            // its standard name.
            if (!entries.GetNewName(s, newName) || !IsPlainName(newName))
                newName.clear();
            CreateMenuShortcut(entry, linkName, newName);
        }
    }
    return true;
}

bool CUpdateJob::CreateDesktopShortcut(SDesktopEntry entry, const QString& name)
{
    // An existing desktop shortcut of that name, of whatever kind, stays as the operator left
    // it; a new one never replaces anything.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (!IsPlainName(name) || !QFileInfo(folder).isDir())
        return false;
    const int base = m_journal->AddBase(folder, CUndoJournal::Links::Refuse);
    const QString file = DesktopFileName(name);
    const platform::FolderHandle desktop = m_journal->Folder(base, {});
    // One return for two cases: true when the name is already taken, which is no failure, and
    // false when the desktop folder could not be opened.
    if (!desktop.IsValid() || desktop.Kind(file) != platform::EntryKind::Missing)
        return desktop.IsValid();
    entry.name = name;
    // Desktops start only shortcuts that may run.
    QString staged;
    return m_journal->Stage(
               base,
               [&](const QString& path) {
                   return WriteNewFile(path, entry.ToText(),
                                       kShortcutPermissions | QFile::ExeOwner | QFile::ExeGroup |
                                           QFile::ExeOther);
               },
               staged) &&
           m_journal->Put(base, {}, file, staged, CUndoJournal::EPut::NewOnly);
}

bool CUpdateJob::CreateMenuShortcut(SDesktopEntry entry, const QString& linkName, const QString& newName)
{
    if (m_szProgramsFolder.isEmpty() || m_list.Folder().isEmpty())
        return false;
    // The entry carries the final display name from the start, although its file is first made
    // under linkName. The copies in the package and in the menu get the same bytes, so the later
    // rename changes only the file name.
    entry.name = newName.isEmpty() ? linkName : newName;
    const QByteArray text = entry.ToText();
    const QString file = DesktopFileName(linkName);

    // A menu shortcut is made in the package folder and copied into the menu from there. The
    // package's own file is replaced, never written through: one that is a link is refused.
    const platform::FolderHandle package = platform::FolderHandle::Open(m_list.Folder());
    if (!package.IsValid() || package.Kind(file) == platform::EntryKind::Link ||
        !package.WriteFile(file, text, kShortcutPermissions))
        return false;

    // The menu of the desktop session, made when a new session has none yet, is the
    // shortcuts' base; the update's own folder in it holds no link.
    if (!QDir().mkpath(m_szProgramsFolder))
        return false;
    const int base = m_journal->AddBase(m_szProgramsFolder, CUndoJournal::Links::Refuse);
    const QStringList parts{kMenuFolder};
    QString staged;
    // Each step needs the one before it: a base, the folder in it, a staged file, then the move
    // into place. The first failure ends the chain.
    if (base < 0 || !m_journal->MakeFolders(base, parts) ||
        !m_journal->Stage(
            base, [&](const QString& path) { return WriteNewFile(path, text, kShortcutPermissions); },
            staged) ||
        !m_journal->Put(base, parts, file, staged))
        return false;
    // Never over an entry that is there, a dangling link included.
    return newName.isEmpty() || m_journal->Rename(base, parts, file, parts, DesktopFileName(newName));
}

bool CUpdateJob::StartMediaMigration()
{
    // Vaultkeep gets the root as one argument, so that blanks in it stay part of it.
    const QString program = m_szRoot + QStringLiteral("Bin/Vaultkeep");
    // Starts the program and does not wait for it. If it cannot start, the user sees a message,
    // but Run ignores the result, because the update is already committed and stays in place.
    if (!QProcess::startDetached(program, {QStringLiteral("1"), m_szRoot}, m_szRoot)) {
        ShowError(EText::VaultkeepMissing);
        return false;
    }
    return true;
}

} // namespace update
