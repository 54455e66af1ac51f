#pragma once
// The backup tool as a program: one instance at a time, the question while the main program
// runs, and the command line, which restricts the dialog to one job or runs the media migration
// alone ("1" and the installation root) with an exit code.

#include <QString>
#include <QStringList>
#include <memory>

namespace platform {
class NamedMutex;
}

namespace vaultkeep {

class CVaultkeepApp
{
public:
    enum class Mode
    {
        Dialog,          // no argument, or one the tool does not know
        BackupOnly,      // "b"
        RestoreOnly,     // "r"
        RestoreNoCheck,  // "rd": no question while the main program runs
        Migration,       // "1" and the installation root
    };
    static constexpr unsigned IDS_MAIN_PROGRAM_RUNNING = 1019;

    CVaultkeepApp();
    ~CVaultkeepApp();
    CVaultkeepApp(const CVaultkeepApp&) = delete;
    CVaultkeepApp& operator=(const CVaultkeepApp&) = delete;

    // The program's arguments, its own path first. Always false: the program ends after the
    // dialog or the migration, with GetExitCode.
    bool InitInstance(const QStringList& arguments);
    // Releases the databases; the exit code.
    int ExitInstance();
    int GetExitCode() const { return m_nExitCode; }

    // The mode of the first argument, compared without regard to case.
    static Mode ParseMode(const QString& firstArgument);
    static QString UsageText();

private:
    // Exactly the program, "1" and the root; the root must be a folder.
    void RunMigration(const QStringList& arguments);

    std::unique_ptr<platform::NamedMutex> m_hMutex;
    int m_nExitCode = 1;
};

} // namespace vaultkeep
