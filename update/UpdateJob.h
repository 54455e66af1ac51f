#pragma once
// The update job: applies the package the updater runs from to the installation. It finds
// the installation root in the registry, checks the installed version against the range
// the package accepts, looks at the whole module list, then runs its commands in order:
// "cp" copy or expand modules, "sk" make shortcuts, "up" start the media migration, "rn"
// rename files, "de" delete files. Every change goes through a journal on disk, so a command
// that fails, or a kill at any moment, leaves the previous version as it was (after a kill,
// once the next start has undone it). The media migration, work of another program that
// nothing can undo, starts only once the update is complete.

#include "foundation/files/UndoJournal.h"
#include "platform/Format.h"
#include "update/DesktopEntry.h"
#include "update/EntryLists.h"
#include "update/ModuleList.h"
#include "update/UpdateProgress.h"
#include "update/UpdateTexts.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace update {

class CUpdateJob
{
public:
    // Makes the progress window for the job's module list; without one the job counts its
    // steps in a CUpdateProgress of its own.
    using ProgressFactory = std::function<std::unique_ptr<CUpdateProgress>(const CModuleList&)>;

    explicit CUpdateJob(ProgressFactory makeProgress = {});
    ~CUpdateJob();

    // True when every command ran; false when the job stopped (after its message, if any).
    bool Run();

    // (major, minor): the decimal number before the first point and the one formed by the
    // digits after it; nullopt when there is no point or no digit on either side.
    static std::optional<std::pair<qint64, qint64>> ParseVersion(const QString& text);

    // What the job found: "JP" or "EN", the installation root, the installed version.
    const QString& GetLang() const { return m_szLang; }
    const QString& GetRoot() const { return m_szRoot; }
    const QString& GetInstalledVersion() const { return m_szVersion; }
    // The progress position the job reached.
    int GetProgressPos() const { return m_lastPos; }

    static constexpr int kMaxRootChars = 127; // the 256-byte registry buffer
    // The journal's folder in the installation root (and, while shortcuts are made, in the
    // shortcut folders).
    static const QString kJournalFolder;

    // What a start of the updater does first: an update that was killed is undone (or, when it
    // was complete, cleared away), with a message in the system's language. Without an
    // installation root in the registry nothing is done.
    static CUndoJournal::ERecovery RecoverInterrupted();

private:
    // The installation root from the registry, with its trailing '/'; false when there is none.
    static bool ReadRoot(QString& root);
    static CUndoJournal::ERecovery Recover(const QString& root, bool japanese);
    bool CheckVersion();
    bool CheckList();
    bool RunCommands();
    // What "cp", "rn" and "de" do alike: for each folder section, make its folder below the
    // root, then work on each named module with one progress step; count the failures and
    // end with the summary message when there were any.
    struct SFolderCommand
    {
        EText folderNotFound;
        EText summary;
        bool skips;     // the language and version tests apply
        bool emptyEnds; // a section without modules ends the command
        // The folder name below the root; false skips the section.
        std::function<bool(int d, QString& folder)> folderOf;
        // nullopt when the module's name is missing, else whether its work succeeded. The
        // folder is given by its parts below the root.
        std::function<std::optional<bool>(int d, int k, const QStringList& folder)> module;
    };
    bool RunFolderCommand(int n, const CFolderEntryList& entries, const SFolderCommand& command);
    // The language and version tests of a "cp" or "rn" section.
    bool IsSkipped(const CFolderEntryList& entries, int d);
    bool CopyModules(int n);
    // Copies (or expands) a module of the package into the folder.
    bool CopyModule(const QStringList& folder, const QString& sourceFolder, const QString& name, bool expand);
    bool CreateFolderPath(const QString& relative);
    bool RenameModules(int n);
    bool RenameModule(const QStringList& folder, const QString& oldName, const QString& newName);
    bool DeleteModules(int n);
    bool DeleteModule(const QStringList& folder, const QString& name);
    bool CreateShortcuts(int n);
    bool CreateDesktopShortcut(SDesktopEntry entry, const QString& name);
    bool CreateMenuShortcut(SDesktopEntry entry, const QString& linkName, const QString& newName);
    bool StartMediaMigration();

    bool InstallationFound(EText message);
    // A path below the root, for messages.
    QString RootPath(const QStringList& parts, const QString& name = QString()) const;
    // The folder parts below the root and the file name of a module name as the list stores
    // it (a name may hold folders of its own); false when it names no file.
    static bool SplitName(const QStringList& folder, const QString& stored, QStringList& parts,
                          QString& name);
    // After a change that failed: the message for a name that leads out of the installation
    // when that was why, else the message given.
    void ShowFailure(EText id, const QString& path, const QString& stored);
    void Step();
    // The message in the job's language, with the error icon.
    void ShowError(EText id, std::initializer_list<platform::FormatArg> args = {});
    void Finish();

    ProgressFactory m_makeProgress;
    CModuleList m_list;
    std::unique_ptr<CUpdateProgress> m_progress;
    std::unique_ptr<CUndoJournal> m_journal;
    bool m_bMigrate = false; // "up" was among the commands
    QString m_szLang;
    QString m_szRoot;
    QString m_szProgramsFolder;
    QString m_szVersion;
    int m_lastPos = 0;
};

} // namespace update
