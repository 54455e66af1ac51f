#pragma once
// The update job: applies the package the updater runs from to the installation. It finds
// the installation root in the registry, checks the installed version against the range
// the package accepts, looks at the whole module list, then runs its commands in order:
// "cp" copy or expand modules, "sk" make shortcuts, "up" start the media migration, "rn"
// rename files, "de" delete files. Every change goes through a journal, so a command that
// fails leaves the previous version as it was.

#include "platform/Format.h"
#include "update/EntryLists.h"
#include "update/ModuleList.h"
#include "update/UpdateJournal.h"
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

private:
    bool ReadRoot();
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
        // nullopt when the module's name is missing, else whether its work succeeded.
        std::function<std::optional<bool>(int d, int k, const QString& folder)> module;
    };
    bool RunFolderCommand(int n, const CFolderEntryList& entries, const SFolderCommand& command);
    // The language and version tests of a "cp" or "rn" section.
    bool IsSkipped(const CFolderEntryList& entries, int d);
    bool CopyModules(int n);
    bool CopyModule(const QString& targetFolder, const QString& sourceFolder, const QString& name);
    bool ExpandModule(const QString& targetFolder, const QString& sourceFolder, const QString& name);
    bool CreateFolderPath(const QString& relative);
    bool RenameModules(int n);
    bool RenameModule(const QString& folder, const QString& oldName, const QString& newName);
    bool DeleteModules(int n);
    bool DeleteModule(const QString& folder, const QString& name);
    bool CreateShortcuts(int n);
    bool CreateShortcut(const CShortcutEntryList& entries, int s, const QString& linkName, bool desktop);
    bool StartMediaMigration();

    bool InstallationFound(EText message);
    // A folder or file below the root; nullopt (with the message) when it leads outside.
    std::optional<QString> Inside(const QString& stored);
    void Step();
    // The message in the job's language, with the error icon.
    void ShowError(EText id, std::initializer_list<platform::FormatArg> args = {});
    void Finish();

    ProgressFactory m_makeProgress;
    CModuleList m_list;
    std::unique_ptr<CUpdateProgress> m_progress;
    std::unique_ptr<CUpdateJournal> m_journal;
    QString m_szLang;
    QString m_szRoot;
    QString m_szProgramsFolder;
    QString m_szVersion;
    int m_lastPos = 0;
};

} // namespace update
