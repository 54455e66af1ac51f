#pragma once
// The updater's texts. It carries each in English and in Japanese and picks one by the
// system default language, once per run.

#include <QString>

namespace update {

enum class EText
{
    NotInstalled,        // no installation root in the registry
    InstalledProduct,    // the installed version text has no known form
    InstalledVersion,    // the installed version is outside the package's range
    FolderNotFound,      // "cp" and "de": no installation check path
    FolderNotFoundRename,
    FileNameMissing,     // %d section, %d key
    CopySummary,         // %d errors ("cp" and "rn")
    SourceMissing,       // %ls source path (copy)
    SourceMissingLz,     // %ls source path (expand, rename)
    CopyFailed,          // %ls source path
    ExpandFailed,        // %ls source path
    FolderFailed,        // %ls folder
    RenameFailed,        // %ls old path
    DeleteSummary,       // %d errors
    DeleteFailed,        // %ls path
    VaultkeepMissing,
    Completed,
    LinkBackup,          // menu link names
    LinkSetting,
    // The updater's own additions.
    PathOutside,         // %ls the name in the module list
    ListDamaged,
    RollbackFailed,      // %ls the folder that keeps the previous files
    InterruptedUndone,   // at a start: an update that was killed has been undone
    InterruptedFinished, // at a start: one killed once it was complete has been cleared away
    AnotherUpdate,       // another updater works on the installation
};

QString Text(EText id, bool japanese);

// The menu sub-folder of the shortcuts, the same in both languages.
inline const QString kMenuFolder = QStringLiteral("VelmoraTintwrightII");
// String 101, the about item of the main dialog's window menu.
inline const QString kAboutMenuText = QStringLiteral("Infometion UpdateExe(&A)...");

} // namespace update
