/*
 * Takes the program from start to exit code: a second instance is turned away, a running main
 * program is asked about, a killed restore is finished, and only then does the mode choose the
 * migration or the dialog. The outcome travels in m_nExitCode, which starts at 1 and becomes 0
 * once the dialog has closed or the migration has succeeded. ExitInstance comes last, because both
 * ways may have opened databases.
 */
#include "vaultkeep/ui/VaultkeepApp.h"

#include "foundation/files/InterruptedRestore.h"
#include "ledgerwell/engine/ProfileDataBase.h"
#include "platform/MessageBox.h"
#include "platform/NamedMutex.h"
#include "vaultkeep/ModuleManager.h"
#include "vaultkeep/TWRBackupRestoreProc.h"
#include "vaultkeep/ui/VaultkeepDlg.h"

namespace vaultkeep {
namespace {

const QString kOwnMutex = QStringLiteral("hVaultkeep");
const QString kMainProgramMutex = QStringLiteral("hVelmoraTintwright2Instance");

} // namespace

CVaultkeepApp::CVaultkeepApp() = default;
CVaultkeepApp::~CVaultkeepApp() = default;

CVaultkeepApp::Mode CVaultkeepApp::ParseMode(const QString& firstArgument)
{
    static const struct
    {
        const char* argument;
        Mode mode;
    } kModes[] = {{"b", Mode::BackupOnly},
                  {"r", Mode::RestoreOnly},
                  {"rd", Mode::RestoreNoCheck},
                  {"1", Mode::Migration}};
    // Whole arguments are compared, so "RD" gives RestoreNoCheck and is not caught by "r", while
    // "backup" matches nothing and opens the dialog.
    for (const auto& m : kModes)
        if (firstArgument.compare(QLatin1StringView(m.argument), Qt::CaseInsensitive) == 0)
            return m.mode;
    return Mode::Dialog;
}

QString CVaultkeepApp::UsageText()
{
    return QStringLiteral("Usage:\n") + QStringLiteral(">LM [nFlg] [path]\n\n") +
           QStringLiteral("  argv none:UI mode\n") +
           QStringLiteral("  nFlg:restore=1, Only backup=b, Only restoration=r\n") +
           QStringLiteral("  path:TWR root path(Only need for nFlg=1)\n");
}

bool CVaultkeepApp::InitInstance(const QStringList& arguments)
{
    // Kept in a member so that the mutex object outlives this call and still exists while
    // ExitInstance releases the databases.
    m_hMutex = std::make_unique<platform::NamedMutex>(kOwnMutex);
    if (m_hMutex->AlreadyExists())
        return false;

    const Mode mode = ParseMode(arguments.value(1));
    if (mode != Mode::RestoreNoCheck && platform::NamedMutex::Exists(kMainProgramMutex) &&
        platform::MessageBoxId(nullptr, IDS_MAIN_PROGRAM_RUNNING, platform::MB_YESNO) == platform::IDNO)
        return false;

    // A restore that was killed is finished before anything else, as the main program's start
    // would.
    QString root;
    // This is the registered root even in migration mode, whose own root argument is read later.
    if (CVaultkeepDlg::ReadRoot(root) && CheckRootFolder(root))
        RecoverInterruptedRestore(root);

    if (arguments.isEmpty()) {
        platform::MessageBox(nullptr, UsageText(), QString(), platform::MB_OK);
        return false;
    }
    if (mode == Mode::Migration) {
        RunMigration(arguments);
        return false;
    }

    CVaultkeepDlg dialog;
    dialog.SetBackupAllowed(mode != Mode::RestoreOnly && mode != Mode::RestoreNoCheck);
    dialog.SetRestoreAllowed(mode != Mode::BackupOnly);
    dialog.SetRunningCheck(mode != Mode::RestoreNoCheck);
    dialog.exec();
    // Set even when a job failed: the dialog has already reported that to the operator.
    m_nExitCode = 0;
    return false;
}

void CVaultkeepApp::RunMigration(const QStringList& arguments)
{
    QString root = arguments.value(2);
    // "1" and a path make three arguments; an unquoted path with a space makes more and gets the
    // usage text, with exit code 1.
    if (arguments.size() != 3 || !CheckRootFolder(root)) {
        platform::MessageBox(nullptr, UsageText(), QString(), platform::MB_OK);
        return;
    }
    CTWRBackupRestoreProc migration;
    m_nExitCode = migration.RestoreMedia(root) ? 0 : 1;
}

int CVaultkeepApp::ExitInstance()
{
    ledgerwell::CProfileDataBase::DeleteAllInstance();
    ledgerwell::CDataBase::FinishConponent(nullptr);
    return m_nExitCode;
}

} // namespace vaultkeep
