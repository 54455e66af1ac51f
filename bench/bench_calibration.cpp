// Loading measurement files: CMeasureCtrl::LoadFile beside Little CMS's CGATS reader on the
// same files, a 1,617-patch CMYK + L*a*b* chart and a 50,000-patch file.
// Little CMS is loaded at run time, so that only this benchmark depends on it. It refuses
// tables of more than 32,766 sets, so a 30,000-patch file stands beside the 50,000 one.
#include "calibration/MeasureCtrl.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <cstdio>
#include <map>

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
