// The recordset beside plain SQLite on a grown copy of the demo media table (the main
// database's schema, 2,000 / 20,000 / 200,000 rows, a fifth of them of each material):
//   FilterWalk      open the table, filter by material, walk the matches reading two texts
//   FilterSortWalk  the same, sorted by the English name descending, or by the Japanese name
//   FindText        100 look-ups of a media code in an open table (20,000 rows)
//   AddUpdate       1,000 new rows of five texts written by one Update
//   WalkUpdate      a text changed in every row of a material, written by one Update
//   PeakMemory      FilterWalk at 200,000 rows in a fresh process: its peak resident memory
// The SQLite side is one prepared statement reading the same columns into QStrings, once
// through UTF-8 and once through UTF-16; the faster of the two is the baseline.
// Goals: FilterWalk within 1.5x of the baseline at every size, its peak memory within 2x.

#include "ledgerwell/catalogue/ProfileSchema.h"
#include "ledgerwell/engine/DataBase.h"
#include "ledgerwell/engine/RecordsetAccess.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Times a recordset layer against hand-written SQLite statements doing the same work on the same
// generated database files. MediaFile builds each file once per row count and hands out its path,
// so the recordset functions and their SQLite counterparts meet identical rows. RecordsetWalk and
// StatementWalk are the shared read paths, used both by the timed walks and by the memory
// measurement. That measurement starts the program again with a special option, which main handles
// before any benchmark is registered. The write benchmarks change the 20,000-row file in place,
// touching columns or a table that the walks do not read.
constexpr int kSizes[] = {2000, 20000, 200000};
// Also the middle entry of kSizes, so the look-up and write benchmarks share that file with the
// walks.
constexpr int kFindRows = 20000;
constexpr int kFinds = 100;
constexpr int kAdded = 1000;

// Rows take these in turn by index modulo 5. The sizes above are multiples of 5, so each material
// gets exactly a fifth, which the item counts and the row check in BM_PeakMemory rely on.
const char* const kMaterials[] = {"PVC0", "BAN0", "PAP0", "FLM0", "TEX0"};

QByteArray Code(int i)
{
    // The offset keeps the number at seven digits for every size used here, so text order equals
    // numeric order: 42 gives USR1000042.
    return QByteArray("USR") + QByteArray::number(1000000 + i);
}

QTemporaryDir& Folder()
{
    // Created on first use and removed with its contents when the process exits normally, so the
    // database files last for the whole run.
    static QTemporaryDir dir;
    return dir;
}

// The main database of that many media rows (and an empty copy of the table for the adds).
QString MediaFile(int rows)
{
    static std::map<int, QString> files;
    // A new key yields an empty path, which marks a file not built yet. The benchmark library may
    // call one function several times while it settles on an iteration count, and this keeps the
    // build to one.
    QString& path = files[rows];
    if (!path.isEmpty())
        return path;
    path = Folder().filePath(QStringLiteral("Profile%1").arg(rows));
    ledgerwell::CreateProfileDatabase(path, ledgerwell::DatabaseKind::Main, nullptr);
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    // WHERE 0 matches no row, so Scratch gets the column names and no data. The BEGIN that follows
    // puts all the inserts into one transaction; without it each row would be committed
    // separately, which is very slow at 200,000 rows.
    sqlite3_exec(db, "CREATE TABLE Scratch AS SELECT * FROM MediaName_TWR WHERE 0; BEGIN", nullptr, nullptr,
                 nullptr);
    sqlite3_stmt* insert = nullptr;
    // There is no column list, so the five values follow the table's own column order.
    sqlite3_prepare_v2(db, "INSERT INTO MediaName_TWR VALUES (?1, ?2, ?3, ?4, ?5)", -1, &insert, nullptr);
    for (int i = 0; i < rows; ++i) {
        const QByteArray code = Code(i);
        const QByteArray name = QByteArray("Medium number ") + QByteArray::number(i);
        // Japanese names, in no particular order.
        const QByteArray nameJP = QStringLiteral("メディア%1番").arg((i * 7919) % rows).toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the text, because bindings outlive sqlite3_reset
        // while these byte arrays end with each pass. The material is a string literal and needs
        // no copy.
        sqlite3_bind_text(insert, 1, code.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, nameJP.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 4, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 5, kMaterials[i % 5], -1, SQLITE_STATIC);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    // The statement has to go before sqlite3_close, which refuses to close a connection that still
    // has one.
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return path;
}

// Empties the table between passes so that each add benchmark starts from zero rows. It uses a
// short connection of its own, which is closed again before the timed part opens the file.
void ClearScratch(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "DELETE FROM Scratch", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// ---- through the recordset ----

// Opens the media table, selects one material, sorts when asked and reads two texts of each row.
int RecordsetWalk(const QString& path, const QString& sort)
{
    ledgerwell::CDataBase db;
    db.Open(path, QString());
    // Declared after db, so the recordset is destroyed before the database it came from.
    std::unique_ptr<ledgerwell::RecordsetAccess> rs(
        db.OpenTable(QStringLiteral("MediaName_TWR"), QString(), true));
    // The rows hold PVC0 in capitals, so this matches only if the comparison ignores case.
    // StatementWalk binds the same lower-case text to put the same demand on plain SQLite.
    rs->SetFilter(QStringLiteral("MediaMaterialCode = 'pvc0'"));
    if (!sort.isEmpty())
        rs->SetSort(sort);
    int n = 0;
    QString code, name;
    while (!rs->IsEOF()) {
        rs->GetText(QStringLiteral("MediaCode"), code);
        rs->GetText(QStringLiteral("NameEN"), name);
        ++n;
        rs->MoveNext();
    }
    return n;
}

void BM_RecordsetFilterWalk(benchmark::State& state)
{
    const QString path = MediaFile(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(RecordsetWalk(path, QString()));
    // Counts the rows of the table, not the matches: a pass over 2,000 rows reads 400 but reports
    // 2,000 items. BM_Statement counts the same way, so the rates compare directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RecordsetFilterSortWalk(benchmark::State& state, const char* sort)
{
    const QString path = MediaFile(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(RecordsetWalk(path, QString::fromLatin1(sort)));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RecordsetFindText(benchmark::State& state)
{
    // Opened outside the loop, so the timing covers the look-ups alone, as in BM_PreparedFind.
    ledgerwell::CDataBase db;
    db.Open(MediaFile(kFindRows), QString());
    std::unique_ptr<ledgerwell::RecordsetAccess> rs(
        db.OpenTable(QStringLiteral("MediaName_TWR"), QString(), true));
    for (auto _ : state) {
        int found = 0;
        QString name;
        for (int k = 0; k < kFinds; ++k) {
            // Codes spread over the table, written in another letter case.
            const QString code = QString::fromLatin1(Code((k * 7919) % kFindRows)).toLower();
            if (rs->FindText(QStringLiteral("MediaCode"), code) &&
                rs->GetText(QStringLiteral("NameEN"), name))
                ++found;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kFinds);
}

void BM_RecordsetAddUpdate(benchmark::State& state)
{
    const QString path = MediaFile(kFindRows);
    for (auto _ : state) {
        // Clearing the earlier pass's rows is kept off the clock; opening the database and table,
        // adding the records and writing them are all timed.
        state.PauseTiming();
        ClearScratch(path);
        state.ResumeTiming();
        ledgerwell::CDataBase db;
        db.Open(path, QString());
        std::unique_ptr<ledgerwell::RecordsetAccess> rs(
            db.OpenTable(QStringLiteral("Scratch"), QString(), false));
        for (int i = 0; i < kAdded; ++i) {
            const QString name = QStringLiteral("Added medium %1").arg(i);
            rs->AddRecord();
            rs->SetText(QStringLiteral("MediaCode"), QString::fromLatin1(Code(i)));
            rs->SetText(QStringLiteral("NameJP"), name);
            rs->SetText(QStringLiteral("NameEN"), name);
            rs->SetText(QStringLiteral("NameIN"), name);
            rs->SetText(QStringLiteral("MediaMaterialCode"), QStringLiteral("PVC0"));
        }
        if (!rs->Update())
            state.SkipWithError("Update failed");
    }
    state.SetItemsProcessed(state.iterations() * kAdded);
}

void BM_RecordsetWalkUpdate(benchmark::State& state)
{
    const QString path = MediaFile(kFindRows);
    int round = 0;
    for (auto _ : state) {
        ledgerwell::CDataBase db;
        db.Open(path, QString());
        std::unique_ptr<ledgerwell::RecordsetAccess> rs(
            db.OpenTable(QStringLiteral("MediaName_TWR"), QString(), false));
        rs->SetFilter(QStringLiteral("MediaMaterialCode = 'PAP0'"));
        // The counter gives successive passes of one call different texts, so they have a real
        // change to write.
        const QString name = QStringLiteral("Renamed %1").arg(++round);
        while (!rs->IsEOF()) {
            // The changed column is not the one filtered on, so an edited row still meets the
            // filter.
            rs->SetText(QStringLiteral("NameIN"), name);
            rs->MoveNext();
        }
        rs->MoveFirst(); // Update wants a current row
        if (!rs->Update())
            state.SkipWithError("Update failed");
    }
    // The filter picks one row in five, 4,000 per pass.
    state.SetItemsProcessed(state.iterations() * kFindRows / 5);
}

// ---- straight on SQLite ----

QString Text8(sqlite3_stmt* stmt, int column)
{
    // The QString takes its own copy, which is needed because SQLite's pointer is good only until
    // the statement is next stepped, reset or finalized. Text and length must come from calls of
    // the same encoding, since mixing them can make SQLite convert the value and invalidate the
    // pointer.
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                             sqlite3_column_bytes(stmt, column));
}

QString Text16(sqlite3_stmt* stmt, int column)
{
    // SQLite gives the length in bytes and QString wants 16-bit units: a ten-character code is 20
    // bytes, hence the division by 2.
    return QString(static_cast<const QChar*>(sqlite3_column_text16(stmt, column)),
                   sqlite3_column_bytes16(stmt, column) / 2);
}

// The reader is a template argument, so the UTF-8 and UTF-16 variants share one loop. Opening,
// preparing and closing happen in every call, matching RecordsetWalk, which also opens its
// database and table each time.
template <QString (*Read)(sqlite3_stmt*, int)> int StatementWalk(const QString& path, const char* order)
{
    QByteArray sql = "SELECT MediaCode, NameEN FROM MediaName_TWR WHERE MediaMaterialCode = ?1";
    // A sort expression cannot be passed as a bound value, so it is joined to the statement text.
    // A null order leaves the rows unsorted.
    if (order)
        sql += QByteArray(" ORDER BY ") + order;
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, "pvc0", -1, SQLITE_STATIC);
    int n = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const QString code = Read(stmt, 0);
        const QString name = Read(stmt, 1);
        // Keeps the compiler from dropping the two strings, which nothing else uses.
        benchmark::DoNotOptimize(code);
        benchmark::DoNotOptimize(name);
        ++n;
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return n;
}

template <QString (*Read)(sqlite3_stmt*, int)> void BM_Statement(benchmark::State& state, const char* order)
{
    const QString path = MediaFile(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(StatementWalk<Read>(path, order));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PreparedFind(benchmark::State& state)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(MediaFile(kFindRows).toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT NameEN FROM MediaName_TWR WHERE MediaCode = ?1", -1, &stmt, nullptr);
    for (auto _ : state) {
        int found = 0;
        for (int k = 0; k < kFinds; ++k) {
            const QByteArray code = Code((k * 7919) % kFindRows).toLower();
            sqlite3_bind_text(stmt, 1, code.constData(), int(code.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(stmt) == SQLITE_ROW) {
                const QString name = Text8(stmt, 0);
                benchmark::DoNotOptimize(name);
                ++found;
            }
            // Needed after a hit and a miss alike, because SQLite rejects new bindings on a
            // statement that was stepped and not reset. The name has already been copied out by
            // then.
            sqlite3_reset(stmt);
        }
        benchmark::DoNotOptimize(found);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * kFinds);
}

void BM_PreparedAdd(benchmark::State& state)
{
    const QString path = MediaFile(kFindRows);
    for (auto _ : state) {
        state.PauseTiming();
        ClearScratch(path);
        state.ResumeTiming();
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        // One transaction around all the inserts is the counterpart of the single Update call in
        // BM_RecordsetAddUpdate.
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO Scratch VALUES (?1, ?2, ?3, ?4, ?5)", -1, &insert, nullptr);
        for (int i = 0; i < kAdded; ++i) {
            const QString name = QStringLiteral("Added medium %1").arg(i);
            const QByteArray code = Code(i);
            sqlite3_bind_text(insert, 1, code.constData(), int(code.size()), SQLITE_TRANSIENT);
            // Parameters 2 to 4 take the same name, as UTF-16 straight from the QString. The
            // length is in bytes: "Added medium 7" has 14 characters and passes 28.
            for (int c = 2; c <= 4; ++c)
                sqlite3_bind_text16(insert, c, name.utf16(), int(name.size() * 2), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 5, "PVC0", -1, SQLITE_STATIC);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError("COMMIT failed");
        sqlite3_close(db);
    }
    state.SetItemsProcessed(state.iterations() * kAdded);
}

void BM_PreparedWalkUpdate(benchmark::State& state)
{
    const QByteArray path = MediaFile(kFindRows).toUtf8();
    int round = 0;
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt* select = nullptr;
        sqlite3_stmt* update = nullptr;
        // The scan stays open while the second statement updates the rows it finds. That works
        // because the update changes neither the rowid nor the material the scan tests.
        sqlite3_prepare_v2(db, "SELECT rowid FROM MediaName_TWR WHERE MediaMaterialCode = 'PAP0'", -1,
                           &select, nullptr);
        sqlite3_prepare_v2(db, "UPDATE MediaName_TWR SET NameIN = ?1 WHERE rowid = ?2", -1, &update, nullptr);
        const QByteArray name = QByteArray("Renamed ") + QByteArray::number(++round);
        while (sqlite3_step(select) == SQLITE_ROW) {
            // No copy is needed here: name lives until the end of the pass, after the statement
            // has been finalized.
            sqlite3_bind_text(update, 1, name.constData(), int(name.size()), SQLITE_STATIC);
            sqlite3_bind_int64(update, 2, sqlite3_column_int64(select, 0));
            sqlite3_step(update);
            sqlite3_reset(update);
        }
        sqlite3_finalize(select);
        sqlite3_finalize(update);
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError("COMMIT failed");
        sqlite3_close(db);
    }
    state.SetItemsProcessed(state.iterations() * kFindRows / 5);
}

// ---- peak memory, each in a fresh process ----

long StatusKilobytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').first().toLong();
    return -1;
}

constexpr const char* kPeakOption = "--peak-of";

// In the child: runs one walk and prints the resident memory before it and at its peak.
int RunPeakChild(const char* what, const char* path)
{
    const QString file = QString::fromUtf8(path);
    // Read before the walk, so that the parent can subtract what the process already held.
    const long before = StatusKilobytes("VmRSS:");
    int rows = 0;
    if (std::strcmp(what, "recordset") == 0)
        rows = RecordsetWalk(file, QString());
    else if (std::strcmp(what, "utf8") == 0)
        rows = StatementWalk<Text8>(file, nullptr);
    else
        rows = StatementWalk<Text16>(file, nullptr);
    // VmHWM is the highest resident size the process has ever had and does not fall again, which
    // is why each walk needs a process of its own. The row count lets the parent check that the
    // walk found its matches.
    std::printf("%ld %ld %d\n", before, StatusKilobytes("VmHWM:"), rows);
    return 0;
}

void BM_PeakMemory(benchmark::State& state, const char* what)
{
    // Built here in the parent, so the cost of filling the table stays out of the child's memory
    // figures.
    const QByteArray path = MediaFile(kSizes[2]).toUtf8();
    long before = 0, peak = 0;
    for (auto _ : state) {
        int out[2];
        if (pipe(out) != 0) {
            state.SkipWithError("pipe failed");
            return;
        }
        const pid_t pid = fork();
        if (pid == 0) {
            // Sends the child's standard output, and so the line printed by RunPeakChild, into the
            // pipe.
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            // Starts this same executable again. Program name, option, kind and path make the four
            // arguments main looks for.
            execl("/proc/self/exe", "bench_ledgerwell", kPeakOption, what, path.constData(),
                  static_cast<char*>(nullptr));
            // Reached only if execl fails. _exit skips the static destructors, which would
            // otherwise delete the parent's temporary folder from within the child.
            _exit(127);
        }
        // The parent must drop its own write end before reading, or a child that dies without
        // printing would leave read waiting forever.
        close(out[1]);
        char text[128] = {};
        // One byte is held back so that the zeroed buffer stays terminated for sscanf.
        const ssize_t n = read(out[0], text, sizeof text - 1);
        close(out[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        int rows = 0;
        // A walk of the largest table must report 40,000 rows; any other count, or an incomplete
        // line, fails the benchmark instead of reporting a meaningless size.
        if (n <= 0 || std::sscanf(text, "%ld %ld %d", &before, &peak, &rows) != 3 || rows != kSizes[2] / 5) {
            state.SkipWithError("the measuring process failed");
            return;
        }
    }
    // The status figures are in kilobytes, so 204,800 shows as 200.
    state.counters["peak_MB"] = double(peak) / 1024;
    state.counters["growth_MB"] = double(peak - before) / 1024;
}

void Register()
{
    // Registering by size puts each recordset walk next to its two baselines in the report.
    for (const int rows : kSizes) {
        benchmark::RegisterBenchmark("BM_RecordsetFilterWalk", BM_RecordsetFilterWalk)
            ->Arg(rows)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_StatementUtf8", BM_Statement<Text8>, nullptr)
            ->Arg(rows)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_StatementUtf16", BM_Statement<Text16>, nullptr)
            ->Arg(rows)
            ->Unit(benchmark::kMillisecond);
    }
    for (const int rows : kSizes) {
        for (const char* sort : {"NameEN DESC", "NameJP"}) {
            // The fifth character tells the two sorts apart, E in "NameEN DESC" and J in "NameJP".
            // The label replaces the space, giving names such as
            // BM_RecordsetFilterSortWalk/NameEN_DESC/2000.
            const std::string name = sort[4] == 'E' ? "NameEN_DESC" : "NameJP";
            benchmark::RegisterBenchmark(("BM_RecordsetFilterSortWalk/" + name).c_str(),
                                         BM_RecordsetFilterSortWalk, sort)
                ->Arg(rows)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("BM_StatementSortedUtf8/" + name).c_str(), BM_Statement<Text8>, sort)
                ->Arg(rows)
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RegisterBenchmark("BM_RecordsetFindText", BM_RecordsetFindText)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PreparedFind", BM_PreparedFind)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_RecordsetAddUpdate", BM_RecordsetAddUpdate)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PreparedAdd", BM_PreparedAdd)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_RecordsetWalkUpdate", BM_RecordsetWalkUpdate)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_PreparedWalkUpdate", BM_PreparedWalkUpdate)
        ->Unit(benchmark::kMillisecond);
    // One iteration is enough, as the result lies in the memory counters and not in the time. The
    // kind is a string literal, so the stored pointer is still valid when the benchmarks run
    // later.
    for (const char* what : {"recordset", "utf8", "utf16"})
        benchmark::RegisterBenchmark((std::string("BM_PeakMemory/") + what).c_str(), BM_PeakMemory, what)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
{
    // Comes before the benchmark library is set up, so the library never sees the private option
    // and its registrations do not add to the child's memory.
    if (argc == 4 && std::strcmp(argv[1], kPeakOption) == 0)
        return RunPeakChild(argv[2], argv[3]);
    Register();
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows, so whatever remains is a mistyped option and ends
    // the run.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
