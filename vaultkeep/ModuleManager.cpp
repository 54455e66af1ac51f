#include "vaultkeep/ModuleManager.h"

#include "foundation/files/InterruptedRestore.h"
#include "foundation/settings/TWRException.h"
#include "platform/MessageBox.h"
#include "vaultkeep/FileStage.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>

#include <atomic>
#include <chrono>
#include <thread>

namespace vaultkeep {
namespace {

std::atomic<int> g_startDelay{CModuleManager::Delays{}.start};
std::atomic<int> g_prepareDelay{CModuleManager::Delays{}.prepare};
std::atomic<int> g_failedDelay{CModuleManager::Delays{}.failed};
std::atomic<bool> g_failThreadStart{false};

QMutex g_clockLock;
std::function<QDateTime()> g_clock;

QString Join(const QString& folder, const QString& name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

// A file's extension: the text after the last point of its name; empty when it has none.
// ("PVC 0.8mm gloss.vovoro" is an interrupted creation like any other.)
QString Extension(const QString& name)
{
    const qsizetype point = name.lastIndexOf(u'.');
    return point < 0 ? QString() : name.mid(point + 1);
}

// Stages every file directly in the source folder whose extension is one of the extensions,
// case and all, under the same name in the destination folder.
bool StageFilesWithExtension(CFileStage& stage, const QString& source, const QString& destination,
                             std::initializer_list<QLatin1StringView> extensions)
{
    const QFileInfoList files = QDir(source).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& file : files) {
        const QString extension = Extension(file.fileName());
        const bool wanted = std::any_of(extensions.begin(), extensions.end(),
                                        [&](QLatin1StringView e) { return extension == e; });
        if (wanted && !stage.StageCopy(file.filePath(), Join(destination, file.fileName())))
            return false;
    }
    return true;
}

} // namespace

CModuleManager::CModuleManager() = default;
CModuleManager::~CModuleManager() = default;

void CModuleManager::SetRootFolder(const QString& root)
{
    m_strRoot = root;
    if (!m_strRoot.isEmpty() && !m_strRoot.endsWith(u'/'))
        m_strRoot += u'/';
}

bool CModuleManager::Start(QObject* owner)
{
    m_pOwner = owner;
    if (g_failThreadStart)
        return false;
    // The start wait runs out on the worker (SendEnd), so the dialog paints and answers
    // meanwhile; the end still never comes sooner.
    m_startWaitEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(g_startDelay.load());
    try {
        // The owner deletes the job on its completion message, so the thread is not kept.
        std::thread(ModuleManagerThreadProc, this).detach();
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

int CModuleManager::ModuleManagerThreadProc(CModuleManager* job)
{
    if (!job)
        return kNoJob;
    int result = kNoJob;
    try {
        result = job->Prepare();
        if (result != 0)
            ThrowTWRError(unsigned(result));
        result = job->Execute();
        if (result != 0)
            ThrowTWRError(unsigned(result));
        result = job->OnSucceeded();
    } catch (const CTWRException& e) {
        if (job->m_bReport)
            e.ReportError(e.GetErrorType() == CTWRException::TYPE_INFORMATION ? platform::MB_ICONINFORMATION
                                                                                : platform::MB_ICONERROR);
        job->OnFailed();
    } catch (const std::exception&) {
        // Whatever else breaks a step ends the job as failed, never the program, and the
        // owner still hears of it.
        job->OnFailed();
        result = 1;
    }
    return result;
}

void CModuleManager::SetDataFolders(const QString& sourceRoot, const QString& destinationRoot)
{
    auto fill = [](DataPaths& paths, const QString& root) {
        paths.convert8bit = root + QStringLiteral("Parameter/UserDataConvert8bit.dat");
        paths.convert16bit = root + QStringLiteral("Parameter/UserDataConvert16bit.dat");
        paths.database = root + QStringLiteral("Profile/Profile");
        paths.interrupt = root + QStringLiteral("Interrupt");
        paths.user = root + QStringLiteral("User");
    };
    fill(m_destination, destinationRoot);
    m_destination.parameter = destinationRoot + QStringLiteral("Parameter");
    fill(m_source, sourceRoot);
}

int CModuleManager::CopyData()
{
    CFileStage stage(m_bNewDestination ? CFileStage::Mode::Direct : CFileStage::Mode::Staged, m_pJournal);
    if (!IsExistingFile(m_source.database)) {
        platform::MessageBoxId(nullptr, IDS_NO_BACKUP_FILE, platform::MB_OK);
        return 1;
    }
    // Read through the database engine: the main program may hold the file open.
    if (!stage.StageDatabase(m_source.database, m_destination.database))
        return 1;
    if (!IsExistingFolder(m_source.interrupt) ||
        !StageFilesWithExtension(stage, m_source.interrupt, m_destination.interrupt,
                                 {QLatin1StringView("vovoro"), QLatin1StringView("vovoroS")}))
        return 1;

    if (IsExistingFolder(m_source.user) && m_bUserData) {
        for (const auto& [from, to] : {std::pair{m_source.convert8bit, m_destination.convert8bit},
                                       std::pair{m_source.convert16bit, m_destination.convert16bit}}) {
            if (!IsExistingFile(from) || !stage.StageCopy(from, to))
                return 1;
        }
        static const struct
        {
            const char* folder;
            const char* extension;
        } kCurveFolders[] = {{"LightInk/8bit", "curve8"},
                             {"LightInk/16bit", "curve16"},
                             {"Variable/8bit", "curve8"},
                             {"Variable/16bit", "curve16"}};
        for (const auto& curves : kCurveFolders) {
            const QString source = Join(m_source.user, QLatin1StringView(curves.folder));
            const QString destination = Join(m_destination.user, QLatin1StringView(curves.folder));
            // A curve folder is replaced only by one that is there to replace it: a backup
            // that lacks it leaves the installation's curves alone.
            if (!IsExistingFolder(source))
                continue;
            if (IsExistingFolder(destination))
                stage.StageEmptyFolder(destination);
            if (!StageFilesWithExtension(stage, source, destination, {QLatin1StringView(curves.extension)}))
                return 1;
        }
    }
    return stage.Commit() ? 0 : 1;
}

bool CModuleManager::IsExistingFile(const QString& path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.exists() && !info.isDir();
}

bool CModuleManager::IsExistingFolder(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

QString CModuleManager::InstallationDatabase(const QString& root, unsigned id)
{
    return InstallationDatabasePath(root, id);
}

void CModuleManager::Wait(int milliseconds)
{
    if (milliseconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void CModuleManager::SendEnd(unsigned message, bool failed)
{
    if (failed)
        Wait(g_failedDelay);
    std::this_thread::sleep_until(m_startWaitEnd);
    platform::SendMessage(m_pOwner, message, failed ? 1 : 0, 0);
}

CModuleManager::Delays CModuleManager::GetDelays()
{
    return {g_startDelay, g_prepareDelay, g_failedDelay};
}

void CModuleManager::SetDelaysForTest(std::optional<Delays> delays)
{
    const Delays d = delays.value_or(Delays{});
    g_startDelay = d.start;
    g_prepareDelay = d.prepare;
    g_failedDelay = d.failed;
}

void CModuleManager::SetThreadStartFailureForTest(bool fail)
{
    g_failThreadStart = fail;
}

bool CheckRootFolder(QString& root)
{
    QString folder = root;
    if (folder.endsWith(u'/'))
        folder.chop(1);
    else
        root += u'/';
    return !folder.isEmpty() && QFileInfo(folder).isDir();
}

QDateTime LocalNow()
{
    QMutexLocker lock(&g_clockLock);
    return g_clock ? g_clock() : QDateTime::currentDateTime();
}

void SetClockForTest(std::function<QDateTime()> clock)
{
    QMutexLocker lock(&g_clockLock);
    g_clock = std::move(clock);
}

} // namespace vaultkeep
