// Load and save of a full RIP V3 profile against a plain read and write of as many bytes.
#include "tintcore/ContainerEntry.h"
#include "tintcore/CurveEntries.h"
#include "tintcore/Entries.h"
#include "tintcore/ICMEntry.h"
#include "tintcore/ProfileData.h"
#include "tintcore/ProfileFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

using namespace tintcore;

namespace {

// Appends v high byte first, as ICC files store their numbers: 0x00010000 becomes the bytes 00 01
// 00 00.
void BE32(QByteArray& b, std::uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8)
        b.append(static_cast<char>((v >> s) & 0xFF));
}

// A Lab -> CMYK output profile whose B2A0 table has a 33-point grid (built by hand, so the
// benchmark needs nothing beyond the library).
QByteArray MakeGridProfile()
{
    QByteArray lut;
    BE32(lut, 0x6D667432); // 'mft2'
    BE32(lut, 0);
    lut.append(char(3)).append(char(4)).append(char(33)).append(char(0));
    // i % 4 is 0 for 0, 4 and 8, the diagonal of the 3 x 3 matrix, so this is the identity in
    // 16.16 fixed point.
    for (int i = 0; i < 9; ++i)
        BE32(lut, i % 4 == 0 ? 0x00010000 : 0);
    // The length 4 has to be given: the literal starts with a zero byte, and without a length the
    // array would come out empty.
    lut.append(QByteArray("\x00\x02\x00\x02", 4)); // two entries per input and output table
    // Each number holds two 16-bit entries, 0 and 65535, hence a straight line for each of the
    // three inputs; the four outputs get the same below.
    for (int i = 0; i < 3; ++i)
        BE32(lut, 0x0000FFFF);
    // 33 * 33 * 33 * 4 = 143,748 entries of two bytes, 287,496 bytes. Only the low 16 bits of i
    // are stored, so the values start again at 0 after 65535; they fill the grid and describe no
    // real inks.
    for (qsizetype i = 0; i < 33LL * 33 * 33 * 4; ++i)
        lut.append(static_cast<char>(i >> 8)).append(static_cast<char>(i));
    for (int i = 0; i < 4; ++i)
        BE32(lut, 0x0000FFFF);
    QByteArray file(128, '\0');
    // Overwrites four bytes inside the 128-byte header, whereas BE32 appends behind it.
    auto put = [&file](int at, std::uint32_t v) {
        for (int k = 0; k < 4; ++k)
            file[at + k] = static_cast<char>((v >> (24 - 8 * k)) & 0xFF);
    };
    put(8, 0x02100000);
    put(12, 0x70727472); // 'prtr'
    put(16, 0x434D594B); // 'CMYK'
    put(20, 0x4C616220); // 'Lab '
    put(36, 0x61637370); // 'acsp'
    put(68, 0x0000F6D6);
    put(72, 0x00010000);
    put(76, 0x0000D32D);
    BE32(file, 1);
    BE32(file, 0x42324130); // 'B2A0'
    // The table's offset: 128 bytes of header, 4 of tag count and 12 of the single tag entry.
    BE32(file, 144);
    BE32(file, static_cast<std::uint32_t>(lut.size()));
    file.append(lut);
    // The total size goes in last, once the table is appended: 144 + 287,576 = 287,720 bytes.
    put(0, static_cast<std::uint32_t>(file.size()));
    return file;
}

// Builds an entry with eight curves of 256 points. The cast is unchecked, so type must be one for
// which CreateDataEntry makes a CProfileCurveEntry.
CProfileDataEntry* CurveEntry(int type)
{
    auto* e = static_cast<CProfileCurveEntry*>(CProfileDataEntry::CreateDataEntry(type));
    e->GetCurveData()->SetUsedType(CURVE_16BIT);
    for (int ink = 1; ink <= 8; ++ink) {
        CCurveDataEntry* c = CCurveDataEntry::CreateCurveDataEntry(CURVE_16BIT);
        c->SetInkID(ink);
        // 257 * 255 = 65535, so the 256 points span the 16-bit range exactly and end at the
        // maximum set below.
        for (int i = 0; i < 256; ++i)
            c->AddPoint(257 * i);
        c->SetMax(65535);
        e->GetCurveData()->AddTail(c);
    }
    e->DataToBuffer();
    return e;
}

// Eight curve entries here and three in each of the ten history containers make 38, or 304 curves
// with 77,824 points.
std::unique_ptr<CProfileData> MakeProfile()
{
    auto p = std::make_unique<CProfileData>();
    p->GetProfileInfo().nHeaderVersion = 3;
    for (int type : {2, 4, 5, 6, 7, 17, 3, 6})
        p->SetProfileDataEntry(CurveEntry(type), ROUTE_4);
    auto* icm = CProfileDataEntry::CreateDataEntry(ENTRY_ICM);
    // The other way round from CurveEntry: the bytes are given first and the entry's data is read
    // from them.
    icm->SetBufferData(MakeGridProfile());
    icm->BufferToData();
    p->SetProfileDataEntry(icm, ROUTE_4);
    auto* history = static_cast<CCalibrationHistoryEntry*>(CProfileDataEntry::CreateDataEntry(19));
    for (int k = 0; k < 10; ++k) {
        auto* c = static_cast<CContainerEntry*>(CProfileDataEntry::CreateDataEntry(20));
        for (int child : {21, 22, 23, 24, 25, 26})
            c->SetProfileDataEntry(child == 23 || child == 24 || child == 25 ? CurveEntry(child)
                                                                               : CProfileDataEntry::CreateDataEntry(child));
        // The unchecked cast relies on type 21 being the container's entry 0, which is why 21
        // leads the list above. The ten measurements add 200,000 bytes.
        static_cast<CCalibrationTargetEntry*>(c->GetProfileDataEntry(0))->SetMeasurement(k, QByteArray(20000, 'm'));
        history->SetProfileDataEntry(c);
    }
    history->RefreshHistory();
    p->SetProfileDataEntry(history, ROUTE_200);
    return p;
}

// The profile is built once, before the timing; each pass makes a new writer and writes over the
// same path.
void BM_SaveProfile(benchmark::State& state)
{
    QTemporaryDir dir;
    auto p = MakeProfile();
    const QString path = dir.filePath(QStringLiteral("bench.icc"));
    for (auto _ : state)
        benchmark::DoNotOptimize(CProfileFileKTXv3().SaveData(path, p.get(), 0xF0C));
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}

void BM_LoadProfile(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.icc"));
    // The temporary profile lives to the end of this statement, so the pointer stays valid during
    // the save.
    CProfileFileKTXv3().SaveData(path, MakeProfile().get(), 0xF0C);
    for (auto _ : state) {
        // Choosing the reader from the file, and freeing reader and profile at the end of the
        // pass, are part of the measured time.
        std::unique_ptr<CProfileFile> f(CProfileFile::CreateProfileFile(path));
        CProfileData p;
        benchmark::DoNotOptimize(f->LoadData(&p));
    }
    state.SetBytesProcessed(state.iterations() * QFile(path).size());
}

// The same number of bytes, read and written plainly.
void BM_PlainWrite(benchmark::State& state)
{
    QTemporaryDir dir;
    const QByteArray bytes = CProfileFileKTXv3().MakeFileData(MakeProfile().get(), 0xF0C);
    const QString path = dir.filePath(QStringLiteral("plain.bin"));
    for (auto _ : state) {
        // The file closes at the end of each pass, so handing the buffered bytes to the system is
        // timed too.
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        benchmark::DoNotOptimize(f.write(bytes));
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_PlainRead(benchmark::State& state)
{
    QTemporaryDir dir;
    const QByteArray bytes = CProfileFileKTXv3().MakeFileData(MakeProfile().get(), 0xF0C);
    const QString path = dir.filePath(QStringLiteral("plain.bin"));
    {
        // The block closes the file before the loop: bytes still in its buffer would be missing
        // from the first read.
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
    for (auto _ : state) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(f.readAll());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

} // namespace

BENCHMARK(BM_SaveProfile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadProfile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);
