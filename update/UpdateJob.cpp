#include "update/UpdateJob.h"

#include "foundation/settings/Registry.h"
#include "platform/AtomicFile.h"
#include "platform/Locale.h"
#include "platform/MessageBox.h"
#include "platform/Path.h"
#include "platform/PrivateProfile.h"
#include "update/DesktopEntry.h"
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

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Parts of a stored relative path ("a\b\c"), in order.
QStringList PathParts(const QString& stored)
{
    return platform::FromStoredPath(stored).split(u'/', Qt::SkipEmptyParts);
}

} // namespace

CUpdateJob::CUpdateJob(ProgressFactory makeProgress) : m_makeProgress(std::move(makeProgress)) {}

CUpdateJob::~CUpdateJob() = default;

bool CUpdateJob::Run()
{
    m_list = CModuleList();
    m_progress = m_makeProgress ? m_makeProgress(m_list) : nullptr;
    if (!m_progress)
        m_progress = std::make_unique<CUpdateProgress>();
    m_szLang = platform::SystemDefaultLangId() == platform::LANG_ID_JAPANESE ? QStringLiteral("JP")
                                                                               : QStringLiteral("EN");
    if (!ReadRoot()) {
        ShowError(EText::NotInstalled);
        Finish();
        return false;
    }
    if (!CheckVersion() || !CheckList()) {
        Finish();
        return false;
    }
    m_journal = std::make_unique<CUpdateJournal>(m_szRoot);
    const bool done = RunCommands();
    if (done) {
        m_journal->Commit();
    } else if (!m_journal->Rollback()) {
        ShowError(EText::RollbackFailed, {m_journal->BackupFolder()});
    }
    Finish();
    return done;
}

void CUpdateJob::Finish()
{
    m_lastPos = m_progress->GetPos();
    m_progress->Close();
    m_progress.reset();
}

bool CUpdateJob::ReadRoot()
{
    const auto key = Registry::HKLM.OpenKey(kProductKey);
    QString root;
    if (!key || !key->QueryString(QStringLiteral("FLD_TWR_ROOT"), root) || root.size() > kMaxRootChars)
        return false;
    // The installer stores the root with its separator; one stored without it still names
    // the same folder.
    platform::AddBackslash(root);
    m_szRoot = root;
    return true;
}

std::optional<std::pair<qint64, qint64>> CUpdateJob::ParseVersion(const QString& text)
{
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
        const auto v = ParseVersion(version), a = ParseVersion(min), b = ParseVersion(max);
        if (!v) {
            ShowError(EText::InstalledProduct);
            return false;
        }
        passes = a && b && *a <= *v && *v <= *b;
    } else {
        passes = version.compare(min) >= 0 && version.compare(max) <= 0;
    }
    if (!passes) {
        ShowError(EText::InstalledVersion);
        return false;
    }
    m_szVersion = version;
    return true;
}

bool CUpdateJob::CheckList()
{
    const SModuleListCheck check = CheckModuleList(m_list, m_szRoot);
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
            CreateShortcuts(n);
        } else if (command == QStringLiteral("up")) {
            StartMediaMigration();
        } else if (command == QStringLiteral("rn")) {
            if (!RenameModules(n))
                return false;
        } else if (command == QStringLiteral("de")) {
            if (!DeleteModules(n))
                return false;
        } else {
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
    if (QFileInfo::exists(m_szRoot + QStringLiteral("Parameter")))
        return true;
    ShowError(message);
    return false;
}

std::optional<QString> CUpdateJob::Inside(const QString& stored)
{
    auto path = ResolveInside(m_szRoot, stored);
    if (!path)
        ShowError(EText::PathOutside, {stored});
    return path;
}

bool CUpdateJob::CreateFolderPath(const QString& relative)
{
    QString prefix;
    for (const QString& part : PathParts(relative)) {
        prefix = prefix.isEmpty() ? part : prefix + u'/' + part;
        const auto folder = Inside(prefix);
        if (!folder)
            return false;
        if (QFileInfo::exists(*folder))
            continue;
        if (!QDir().mkdir(*folder)) {
            ShowError(EText::FolderFailed, {*folder});
            return false;
        }
        m_journal->FolderCreated(*folder);
    }
    return true;
}

bool CUpdateJob::IsSkipped(const CFolderEntryList& entries, int d)
{
    QString lang;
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
    if (!m_list.GetDirCount(n, dirCount))
        return true;
    if (!InstallationFound(command.folderNotFound))
        return false;
    int errors = 0;
    for (int d = 0; d < dirCount; ++d) {
        QString folderName;
        if ((command.skips && IsSkipped(entries, d)) || !command.folderOf(d, folderName))
            continue;
        if (!CreateFolderPath(folderName))
            return false;
        const auto folder = Inside(folderName);
        if (!folder)
            return false;
        int modules = -1;
        if (!entries.GetMCount(d, modules)) {
            if (command.emptyEnds)
                break;
            continue;
        }
        for (int k = 0; k < modules; ++k) {
            const std::optional<bool> done = command.module(d, k, *folder);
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
    if (errors > 0) {
        ShowError(command.summary, {errors});
        return false;
    }
    return true;
}

bool CUpdateJob::CopyModules(int n)
{
    const CCopyEntryList entries(m_list);
    SFolderCommand command{EText::FolderNotFound, EText::CopySummary, true, false, {}, {}};
    command.folderOf = [&](int d, QString& target) {
        QString dirName;
        if (!entries.GetDirName(d, dirName))
            return false;
        if (!entries.GetInstName(d, target))
            target = dirName;
        return true;
    };
    command.module = [&](int d, int k, const QString& targetFolder) -> std::optional<bool> {
        QString name, dirName, compress;
        if (!entries.GetModule(d, k, name))
            return std::nullopt;
        entries.GetDirName(d, dirName);
        entries.GetMCompress(d, compress);
        const QString sourceFolder = m_list.Folder() + QStringLiteral("Module/") + platform::FromStoredPath(dirName);
        return compress.startsWith(u'y') ? ExpandModule(targetFolder, sourceFolder, name)
                                         : CopyModule(targetFolder, sourceFolder, name);
    };
    return RunFolderCommand(n, entries, command);
}

bool CUpdateJob::CopyModule(const QString& targetFolder, const QString& sourceFolder, const QString& name)
{
    const QString file = platform::FromStoredPath(name);
    const QString source = JoinPath(sourceFolder, file), target = JoinPath(targetFolder, file);
    if (!QFileInfo(source).isFile()) {
        ShowError(EText::SourceMissing, {source});
        return false;
    }
    if (!m_journal->KeepFile(target) || CopyReplacing(source, target) != EFileResult::Ok) {
        ShowError(EText::CopyFailed, {source});
        return false;
    }
    return true;
}

bool CUpdateJob::ExpandModule(const QString& targetFolder, const QString& sourceFolder, const QString& name)
{
    const QString file = platform::FromStoredPath(name);
    const QString source = JoinPath(sourceFolder, file), target = JoinPath(targetFolder, file);
    if (!QFileInfo(source).isFile()) {
        ShowError(EText::SourceMissingLz, {source});
        return false;
    }
    const EFileResult result = m_journal->KeepFile(target) ? ExpandReplacing(source, target) : EFileResult::Failed;
    if (result == EFileResult::SourceMissing)
        ShowError(EText::SourceMissingLz, {source});
    else if (result == EFileResult::Failed)
        ShowError(EText::ExpandFailed, {source});
    return result == EFileResult::Ok;
}

bool CUpdateJob::RenameModules(int n)
{
    const CRenameEntryList entries(m_list);
    // A section without renames ends the command; the errors of the sections before it
    // still count, or a failed rename would pass for a finished update.
    SFolderCommand command{EText::FolderNotFoundRename, EText::CopySummary, true, true, {}, {}};
    command.folderOf = [&](int d, QString& folder) { return entries.GetDirName(d, folder); };
    command.module = [&](int d, int k, const QString& folder) -> std::optional<bool> {
        QString oldName, newName;
        if (!entries.GetModule(d, k, oldName) || !entries.GetRename(d, k, newName))
            return std::nullopt;
        return RenameModule(folder, oldName, newName);
    };
    return RunFolderCommand(n, entries, command);
}

bool CUpdateJob::RenameModule(const QString& folder, const QString& oldName, const QString& newName)
{
    const QString oldPath = JoinPath(folder, platform::FromStoredPath(oldName));
    const QString newPath = JoinPath(folder, platform::FromStoredPath(newName));
    if (!QFileInfo::exists(oldPath)) {
        ShowError(EText::SourceMissingLz, {oldPath});
        return false;
    }
    QFile::setPermissions(oldPath, QFile::permissions(oldPath) | QFile::WriteOwner);
    // Never over a file that is there.
    if (QFileInfo::exists(newPath) || QFileInfo(newPath).isSymLink() || !QFile::rename(oldPath, newPath)) {
        ShowError(EText::RenameFailed, {oldPath});
        return false;
    }
    m_journal->Renamed(oldPath, newPath);
    return true;
}

bool CUpdateJob::DeleteModules(int n)
{
    // No language or version test here, and the folders are made even for deleting.
    const CDeleteEntryList entries(m_list);
    SFolderCommand command{EText::FolderNotFound, EText::DeleteSummary, false, false, {}, {}};
    command.folderOf = [&](int d, QString& folder) { return entries.GetDirName(d, folder); };
    command.module = [&](int d, int k, const QString& folder) -> std::optional<bool> {
        QString name;
        if (!entries.GetModule(d, k, name))
            return std::nullopt;
        return DeleteModule(folder, name);
    };
    return RunFolderCommand(n, entries, command);
}

bool CUpdateJob::DeleteModule(const QString& folder, const QString& name)
{
    const QString path = JoinPath(folder, platform::FromStoredPath(name));
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return true; // already gone
    if ((info.isDir() && !info.isSymLink()) || !m_journal->RemoveFile(path)) {
        ShowError(EText::DeleteFailed, {path});
        return false;
    }
    return true;
}

bool CUpdateJob::CreateShortcuts(int n)
{
    m_szProgramsFolder = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    int count = -1;
    if (!m_list.GetSKCount(n, count))
        return true;
    const bool japanese = m_szLang == QStringLiteral("JP");
    const CShortcutEntryList entries(m_list);
    for (int s = 0; s < count; ++s) {
        QString which;
        if (!entries.IsVersionTarget(s, m_szVersion) || !entries.GetSKName(s, which))
            continue;
        if (which == QStringLiteral("Desktop"))
            CreateShortcut(entries, s, QString(), true);
        else if (which == QStringLiteral("Swatchly"))
            CreateShortcut(entries, s, QStringLiteral("Swatchly"), false);
        else if (which == QStringLiteral("TWR_Pro"))
            CreateShortcut(entries, s, QStringLiteral("VelmoraTintwrightII"), false);
        else if (which == QStringLiteral("Backup"))
            CreateShortcut(entries, s, Text(EText::LinkBackup, japanese), false);
        else if (which == QStringLiteral("Setting"))
            CreateShortcut(entries, s, Text(EText::LinkSetting, japanese), false);
        else
            return true; // an unknown shortcut ends the command
    }
    return true;
}

bool CUpdateJob::CreateShortcut(const CShortcutEntryList& entries, int s, const QString& linkName, bool desktop)
{
    QString path, arguments, work, description, newName, desktopName;
    SDesktopEntry entry;
    if (entries.GetPath(s, path))
        entry.target = JoinPath(m_szRoot, platform::FromStoredPath(path));
    entries.GetArguments(s, entry.arguments);
    if (entries.GetWorkFolder(s, work))
        entry.workingFolder = JoinPath(m_szRoot, platform::FromStoredPath(work));
    entries.GetDescription(s, entry.description);
    const bool rename = entries.GetNewName(s, newName) && IsPlainName(newName);

    if (desktop) {
        // An existing desktop shortcut of that name stays as the operator left it.
        entries.GetLinkName(s, desktopName);
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        if (!IsPlainName(desktopName) || folder.isEmpty())
            return false;
        const QString link = JoinPath(folder, DesktopFileName(desktopName));
        if (QFileInfo::exists(link))
            return true;
        entry.name = desktopName;
        if (!m_journal->KeepFile(link) || !platform::WriteFileAtomic(link, entry.ToText()))
            return false;
        // Desktops start only shortcuts that may run.
        QFile::setPermissions(link, QFile::permissions(link) | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
        return true;
    }

    // A menu shortcut is made in the package folder and copied into the menu from there.
    if (m_szProgramsFolder.isEmpty() || m_list.Folder().isEmpty())
        return false;
    entry.name = rename ? newName : linkName;
    const QString staging = m_list.Folder() + DesktopFileName(linkName);
    if (!platform::WriteFileAtomic(staging, entry.ToText()))
        return false;
    const QString menu = JoinPath(m_szProgramsFolder, kMenuFolder);
    if (!m_journal->MakePath(menu))
        return false;
    const QString link = JoinPath(menu, DesktopFileName(linkName));
    if (!m_journal->KeepFile(link) || CopyReplacing(staging, link) != EFileResult::Ok)
        return false;
    if (rename) {
        const QString renamed = JoinPath(menu, DesktopFileName(newName));
        if (QFileInfo::exists(renamed) || !QFile::rename(link, renamed))
            return false;
        m_journal->Renamed(link, renamed);
    }
    return true;
}

bool CUpdateJob::StartMediaMigration()
{
    // Vaultkeep gets the root as one argument, so that blanks in it stay part of it.
    const QString program = m_szRoot + QStringLiteral("Bin/Vaultkeep");
    if (!QProcess::startDetached(program, {QStringLiteral("1"), m_szRoot}, m_szRoot)) {
        ShowError(EText::VaultkeepMissing);
        return false;
    }
    return true;
}

} // namespace update
