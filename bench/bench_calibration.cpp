// Loading measurement files: CMeasureCtrl::LoadFile beside Little CMS's CGATS reader on the
// same files, a 1,617-patch CMYK + L*a*b* chart and a 50,000-patch file.
// Little CMS is loaded at run time, so that only this benchmark depends on it. It refuses
// tables of more than 32,766 sets, so a 30,000-patch file stands beside the 50,000 one.
#include "calibration/CalibrationAlgorithmIF.h"
#include "calibration/MeasureCtrl.h"
#include "tintcore/CurveData.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

namespace {

QString ChartPath(int patches)
{
    static QTemporaryDir dir;
    static std::map<int, QString> paths;
    auto it = paths.find(patches);
    if (it != paths.end())
        return it->second;
    const QString path = dir.filePath(QStringLiteral("chart_%1.txt").arg(patches));
    QByteArray text = "CGATS.5\r\nORIGINATOR\t\"bench\"\r\nNUMBER_OF_FIELDS\t9\r\nBEGIN_DATA_FORMAT\r\n"
                      "SAMPLE_ID\tSAMPLE_NAME\tCMYK_C\tCMYK_M\tCMYK_Y\tCMYK_K\tLAB_L\tLAB_A\tLAB_B\r\n"
                      "END_DATA_FORMAT\r\nNUMBER_OF_SETS\t" +
                      QByteArray::number(patches) + "\r\nBEGIN_DATA\r\n";
    char line[256];
    for (int p = 1; p <= patches; ++p) {
        const int n = std::snprintf(line, sizeof line, "%d\tA%d\t%.2f\t%.2f\t%.2f\t%.2f\t%.3f\t%.3f\t%.3f\r\n", p, p,
                                    (p * 7) % 101 * 1.0, (p * 13) % 101 * 1.0, (p * 17) % 101 * 1.0,
                                    (p * 19) % 101 * 1.0, (p % 1000) / 10.0, (p % 257) / 2.0 - 64, (p % 311) / 2.4 - 64);
        text.append(line, n);
    }
    text += "END_DATA\r\n";
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
    paths[patches] = path;
    return path;
}

void BM_MeasureCtrlLoadFile(benchmark::State& state)
{
    const QString path = ChartPath(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CMeasureCtrl ctrl;
        int error = 0;
        if (!ctrl.LoadFile(path, MEASURE_CS_LAB, error) || ctrl.GetMeasureData()->GetCount() != state.range(0)) {
            state.SkipWithError("load failed");
            break;
        }
        benchmark::DoNotOptimize(ctrl.GetMeasureData()->GetEntry(0)->GetValue(0));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

struct LittleCms {
    using Load = void* (*)(void*, const char*);
    using Free = void (*)(void*);
    Load load = nullptr;
    Free free = nullptr;
    LittleCms()
    {
        if (void* lib = dlopen("liblcms2.so.2", RTLD_NOW)) {
            load = reinterpret_cast<Load>(dlsym(lib, "cmsIT8LoadFromFile"));
            free = reinterpret_cast<Free>(dlsym(lib, "cmsIT8Free"));
        }
    }
};

void BM_LittleCmsIT8LoadFromFile(benchmark::State& state)
{
    static const LittleCms lcms;
    if (!lcms.load || !lcms.free) {
        state.SkipWithError("liblcms2.so.2 not found");
        return;
    }
    const QByteArray path = QFile::encodeName(ChartPath(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        void* it8 = lcms.load(nullptr, path.constData());
        if (!it8) {
            // Little CMS caps a table at 32,766 sets and refuses larger files.
            state.SkipWithError("Little CMS refused the file");
            break;
        }
        lcms.free(it8);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_MeasureCtrlLoadFile)->Arg(1617)->Arg(30000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LittleCmsIT8LoadFromFile)->Arg(1617)->Arg(30000)->Arg(50000)->Unit(benchmark::kMillisecond);

// Curve computations from a measurement file to written curves: a 16-bit linearization of
// eight inks from 33-step charts, and a mode 3 gray balance.

namespace calbench {

double Cover(double t) { return 1 - std::pow(1 - t / 100.0, 2.2); }

struct Chart
{
    std::vector<std::array<double, 3>> lab;
    std::vector<std::vector<double>> dev;
};

const std::array<double, 3> kWhite{95, 0, 2};
const std::array<double, 3> kSolids[8] = {{55, -37, -50}, {48, 74, -3}, {89, -5, 93}, {16, 0, 0},
                                          {70, -20, -25}, {70, 40, -2}, {60, 50, 60}, {50, -60, 10}};

void Add(Chart& c, const std::vector<double>& dev)
{
    std::array<double, 3> lab = kWhite;
    for (size_t i = 0; i < dev.size(); ++i)
        for (int k = 0; k < 3; ++k)
            lab[k] += Cover(dev[i]) * (kSolids[i][k] - kWhite[k]);
    c.lab.push_back(lab);
    c.dev.push_back(dev);
}

QByteArray Text(const Chart& c)
{
    const int ch = static_cast<int>(c.dev[0].size());
    QByteArray t = "IT8.7/2\nBEGIN_DATA_FORMAT\nSAMPLE_ID\tLAB_L\tLAB_A\tLAB_B";
    static const char* cmyk[] = {"CMYK_C", "CMYK_M", "CMYK_Y", "CMYK_K"};
    for (int i = 0; i < ch; ++i)
        t += QByteArray("\t") + (ch == 4 ? QByteArray(cmyk[i]) : QByteArray::number(ch) + "CLR_" + QByteArray::number(i + 1));
    t += "\nEND_DATA_FORMAT\nNUMBER_OF_SETS\t" + QByteArray::number(int(c.lab.size())) + "\nBEGIN_DATA\n";
    for (size_t r = 0; r < c.lab.size(); ++r) {
        t += QByteArray::number(int(r + 1));
        for (double v : c.lab[r])
            t += '\t' + QByteArray::number(v, 'f', 4);
        for (double v : c.dev[r])
            t += '\t' + QByteArray::number(v, 'f', 4);
        t += '\n';
    }
    return t + "END_DATA\n";
}

tintcore::CCurveData Curves(const std::vector<int>& ids)
{
    tintcore::CCurveData data;
    data.SetUsedType(2);
    for (int id : ids) {
        auto* e = tintcore::CCurveDataEntry::CreateCurveDataEntry(2);
        e->SetInkID(id);
        for (int i = 0; i < 256; ++i)
            e->AddPoint(257L * i);
        e->SetMax(65535);
        data.AddTail(e);
    }
    return data;
}

QString WriteFile(QTemporaryDir& dir, const char* name, const QByteArray& text)
{
    QFile f(dir.filePath(QString::fromLatin1(name)));
    if (f.open(QIODevice::WriteOnly))
        f.write(text);
    return f.fileName();
}

tagMeasureSource FileSource(const QString& path)
{
    tagMeasureSource s;
    s.path = path;
    s.pathLength = static_cast<int>(path.size());
    return s;
}

// The engine writes at most six curves (rows by ink id); eight inks are linearized as a CMYK
// set and a six-colour set of the four others and two light inks, each from its file.
void BM_LinearizationEightInks16Bit(benchmark::State& state)
{
    QTemporaryDir dir;
    Chart cmyk, six;
    Add(cmyk, std::vector<double>(4, 0.0));
    Add(six, std::vector<double>(6, 0.0));
    for (int c = 0; c < 4; ++c)
        for (int s = 1; s <= 32; ++s) {
            std::vector<double> d(4, 0.0);
            d[c] = 100.0 * s / 32;
            Add(cmyk, d);
        }
    for (int c = 0; c < 6; ++c)
        for (int s = 1; s <= 32; ++s) {
            std::vector<double> d(6, 0.0);
            d[c] = 100.0 * s / 32;
            Add(six, d);
        }
    const tagMeasureSource a = FileSource(WriteFile(dir, "cmyk.txt", Text(cmyk)));
    const tagMeasureSource b = FileSource(WriteFile(dir, "six.txt", Text(six)));
    for (auto _ : state) {
        tintcore::CCurveData first = Curves({1, 2, 3, 4});
        tintcore::CCurveData second = Curves({1, 2, 3, 4, 7, 8});
        const uint32_t r1 = CCalibrationAlgorithmIF().ExecuteLinearization(&a, &a, &first, nullptr);
        const uint32_t r2 = CCalibrationAlgorithmIF().ExecuteLinearization(&b, &b, &second, nullptr);
        if (r1 != 1 || r2 != 1)
            state.SkipWithError("linearization failed");
        benchmark::DoNotOptimize(first);
        benchmark::DoNotOptimize(second);
    }
}
BENCHMARK(BM_LinearizationEightInks16Bit)->Unit(benchmark::kMillisecond);

// The white patch, black alone at each level, and per level the C/M/Y mixes whose cyan is the
// level and whose magenta and yellow are the level times each factor.
Chart GrayChart(const std::vector<double>& levels, const std::vector<double>& factors)
{
    Chart c;
    Add(c, {0, 0, 0, 0});
    for (double v : levels)
        Add(c, {0, 0, 0, v});
    for (double v : levels)
        for (double fm : factors)
            for (double fy : factors)
                Add(c, {v, v * fm, v * fy, 0});
    return c;
}

void RunGrayBalance(benchmark::State& state, const Chart& c)
{
    QTemporaryDir dir;
    const tagMeasureSource a = FileSource(WriteFile(dir, "gray.txt", Text(c)));
    for (auto _ : state) {
        tintcore::CCurveData curves = Curves({1, 2, 3, 4});
        if (CCalibrationAlgorithmIF().ExecuteGrayBalance(&a, &a, &curves, nullptr) != 1)
            state.SkipWithError("gray balance failed");
        benchmark::DoNotOptimize(curves);
    }
}

void BM_GrayBalance16Bit(benchmark::State& state)
{
    RunGrayBalance(state, GrayChart({10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, {0.6, 0.7, 0.8, 0.9, 1.0}));
}
BENCHMARK(BM_GrayBalance16Bit)->Unit(benchmark::kMillisecond);

// A profiling-size chart of a six-colour set (the second half of an eight-ink printer):
// L*a*b* and six device columns, 64 steps per ink and the rest mixes, read as both sets.
Chart SixInkChart(int patches)
{
    Chart c;
    Add(c, std::vector<double>(6, 0.0));
    for (int ink = 0; ink < 6; ++ink)
        for (int s = 1; s <= 64; ++s) {
            std::vector<double> d(6, 0.0);
            d[ink] = 100.0 * s / 64;
            Add(c, d);
        }
    for (int p = static_cast<int>(c.lab.size()); p < patches; ++p) {
        std::vector<double> d(6);
        for (int ink = 0; ink < 6; ++ink)
            d[ink] = 1 + (p * (7 + 4 * ink)) % 100; // never a second white row
        Add(c, d);
    }
    return c;
}

void BM_LoadSixInkChart(benchmark::State& state)
{
    QTemporaryDir dir;
    const int patches = static_cast<int>(state.range(0));
    const QString path = WriteFile(dir, "six.txt", Text(SixInkChart(patches)));
    for (auto _ : state) {
        for (int code : {MEASURE_CS_LAB, MEASURE_CS_6CLR}) {
            CMeasureCtrl ctrl;
            int error = 0;
            if (!ctrl.LoadFile(path, code, error) || ctrl.GetMeasureData()->GetCount() != patches) {
                state.SkipWithError("load failed");
                return;
            }
            benchmark::DoNotOptimize(ctrl.GetMeasureData()->GetEntry(0)->GetValue(0));
        }
    }
    state.SetItemsProcessed(state.iterations() * patches);
}
BENCHMARK(BM_LoadSixInkChart)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond);

// Writing back the patches of a loaded chart, as the extraction of a range does.
void BM_SaveSixInkChart(benchmark::State& state)
{
    QTemporaryDir dir;
    const int patches = static_cast<int>(state.range(0));
    const QString path = WriteFile(dir, "six.txt", Text(SixInkChart(patches)));
    CMeasureCtrl ctrl;
    int error = 0;
    if (!ctrl.LoadFile(path, MEASURE_CS_LAB, error)) {
        state.SkipWithError("load failed");
        return;
    }
    const QString out = dir.filePath(QStringLiteral("out.txt"));
    for (auto _ : state) {
        if (!ctrl.SaveFile(out, ctrl.GetMeasureData(), error, 0, patches + 1)) {
            state.SkipWithError("save failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * patches);
}
BENCHMARK(BM_SaveSixInkChart)->Arg(9000)->Unit(benchmark::kMillisecond);

// A 16-bit linearization of six inks from the large chart: both sets read from one file,
// the single-ink rows picked out of thousands of mixes.
void BM_LinearizationSixInkChart(benchmark::State& state)
{
    QTemporaryDir dir;
    const tagMeasureSource a =
        FileSource(WriteFile(dir, "six.txt", Text(SixInkChart(static_cast<int>(state.range(0))))));
    for (auto _ : state) {
        tintcore::CCurveData curves = Curves({1, 2, 3, 4, 7, 8});
        if (CCalibrationAlgorithmIF().ExecuteLinearization(&a, &a, &curves, nullptr) != 1)
            state.SkipWithError("linearization failed");
        benchmark::DoNotOptimize(curves);
    }
}
BENCHMARK(BM_LinearizationSixInkChart)->Arg(9000)->Unit(benchmark::kMillisecond);

// Gray balance over a fine chart: 20 black levels, each with 121 C/M/Y mixes.
void BM_GrayBalanceFineChart(benchmark::State& state)
{
    std::vector<double> levels, factors;
    for (int l = 1; l <= 20; ++l)
        levels.push_back(5.0 * l);
    for (int f = 0; f <= 10; ++f)
        factors.push_back(0.5 + f / 20.0);
    RunGrayBalance(state, GrayChart(levels, factors));
}
BENCHMARK(BM_GrayBalanceFineChart)->Unit(benchmark::kMillisecond);

} // namespace calbench
