// The backup job over an installation enlarged to 200 MB of curve and profile files, beside
// "cp -a" of the same folders. The job's pacing waits (2.5 s of them) are left out: they
// are for the progress window, not for the copy.

#include "ledgerwell/catalogue/ProfileSchema.h"
#include "platform/Message.h"
#include "vaultkeep/TWRBackupThread.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

namespace {

constexpr qint64 kMiB = 1024 * 1024;

// Ends the program on a failed or short write, since a smaller installation would give a wrong
// throughput.
void Write(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Fills whole 32-bit words, so size must be a multiple of 4; the last bytes would otherwise stay
// uninitialized. 4096 bytes are 1,024 words.
QByteArray Bytes(qint64 size)
{
    QByteArray data(size, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(data.data()), size / 4);
    return data;
}

// The installation: the demo profile database, 40 interrupted creations (profile files) of
// 2.5 MB and 1,000 user curves of 100 KB, 200 MB in all.
struct Installation
{
    QTemporaryDir dir;
    // Ends with a slash; the paths below are made by plain concatenation.
    QString root;
    qint64 bytes = 0;

    Installation()
    {
        // The library then finds no profile folder of its own: the root's "Profile" serves.
        qputenv("VELMORA_MACHINE_HIVE", QFile::encodeName(dir.filePath("none.reg")));
        root = dir.filePath("Tintwright/");
        const QString database = root + "Profile/Profile";
        QDir().mkpath(root + "Profile");
        ledgerwell::CError error;
        if (!ledgerwell::CreateDemoDatabase(database, ledgerwell::DatabaseKind::Main,
                                            QStringLiteral(VELMORA_SOURCE_DIR "/resources/demo/profile-db"), &error))
            qFatal("no demo database");
        Write(root + "Parameter/UserDataConvert8bit.dat", Bytes(4096));
        Write(root + "Parameter/UserDataConvert16bit.dat", Bytes(8192));
        // 5 * kMiB / 2 is 2,621,440 bytes, and 40 of these files make 100 MiB.
        for (int i = 0; i < 40; ++i)
            Write(root + QStringLiteral("Interrupt/Job%1.vovoro").arg(i), Bytes(5 * kMiB / 2));
        // Four folders of 250 files give the 1,000 curves, with names such as
        // User/LightInk/16bit/Curve0.curve16.
        for (const char* folder : {"LightInk/8bit", "LightInk/16bit", "Variable/8bit", "Variable/16bit"}) {
            const QString extension = QString::fromLatin1(folder).endsWith("16bit") ? "curve16" : "curve8";
            for (int i = 0; i < 250; ++i)
                Write(root + "User/" + folder + QStringLiteral("/Curve%1.").arg(i) + extension, Bytes(100 * 1024));
        }
        // Measured on the disk and not added up from the sizes above, so the database files count
        // as well.
        for (const QFileInfo& f : QDir(root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
            bytes += FolderBytes(f.filePath());
    }

    // Adds up file sizes through all subfolders; folders themselves count nothing. Without
    // NoDotAndDotDot the recursion would enter "." again and again.
    static qint64 FolderBytes(const QString& folder)
    {
        qint64 total = 0;
        for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
            total += f.isDir() ? FolderBytes(f.filePath()) : f.size();
        return total;
    }
};

// The first call builds everything, and both benchmarks make it ahead of their timed loop. The
// application keeps a reference to argc, so that has to be static; being declared before the
// installation, it also outlives it.
Installation& Demo()
{
    static int argc = 1;
    static char name[] = "bench_vaultkeep";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static Installation installation;
    return installation;
}

// Stands for the dialog: the job's end message, and the job deleted there.
class Owner : public QObject
{
public:
    // Has to be set before Start, because event() deletes the job through it.
    vaultkeep::CModuleManager* job = nullptr;
    QEventLoop loop;
    bool done = false;
    bool failed = false;
    bool event(QEvent* e) override
    {
        if (e->type() != platform::MessageEvent::Type())
            return QObject::event(e);
        failed = static_cast<platform::MessageEvent*>(e)->wParam() != 0;
        delete job;
        job = nullptr;
        // Tells the benchmark that the end message has come, even when the loop was not running
        // yet and quit() had no effect.
        done = true;
        loop.quit();
        return true;
    }
};

void BM_BackupJob(benchmark::State& state)
{
    Installation& demo = Demo();
    // Set on the class and not on one job, so it comes before the first job is made.
    vaultkeep::CModuleManager::SetDelaysForTest(vaultkeep::CModuleManager::Delays{0, 0, 0});
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<QTemporaryDir>();
        Owner owner;
        // Not deleted in this function: Owner::event does that when the end message arrives.
        auto* job = new vaultkeep::CTWRBackupThread;
        owner.job = job;
        job->SetReport(false);
        job->SetRootFolder(demo.root);
        job->SetChosenFolder(target->path());
        state.ResumeTiming();
        if (!job->Start(&owner))
            state.SkipWithError("no thread");
        // If the message was already handled, the loop must not be entered: its quit() has passed
        // and exec() would wait for ever.
        if (!owner.done)
            owner.loop.exec();
        // Removing the copy of some 200 MB is not timed, and it happens in each pass so that
        // copies do not pile up on the disk.
        state.PauseTiming();
        if (owner.failed)
            state.SkipWithError("the backup failed");
        target.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * demo.bytes);
}
// The copying runs on the job's thread, so this thread's processor time would show almost nothing
// of it; the wall clock counts.
BENCHMARK(BM_BackupJob)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CpArchive(benchmark::State& state)
{
    Installation& demo = Demo();
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<QTemporaryDir>();
        state.ResumeTiming();
        // The folder names carry no slash at the end and are copied as folders into the target.
        // execute() waits for cp and gives a negative code when it cannot start or crashes, so the
        // test for 0 covers that too. Starting the process is part of the time.
        const int code = QProcess::execute("cp", {"-a", demo.root + "Parameter", demo.root + "Profile",
                                                 demo.root + "Interrupt", demo.root + "User", target->path() + "/"});
        state.PauseTiming();
        if (code != 0)
            state.SkipWithError("cp failed");
        target.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * demo.bytes);
}
BENCHMARK(BM_CpArchive)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
