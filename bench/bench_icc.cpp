// Reading and writing back a 33-point lut16 CMYK output profile with the profile container,
// beside lcms2 opening the same profile from memory and saving it to memory.

#include "../tests/icc/IccFixtures.cpp"

#include "icc/ICCTableEditor.h"
#include "icc/ProfileExVlm.h"
#include "icc/TagDataEntry.h"

#include <benchmark/benchmark.h>
#include <lcms2.h>

namespace {

const QByteArray& Profile()
{
    static const QByteArray profile = iccfixtures::MakeCmykOutputProfile({33, false, 3, true});
    return profile;
}

void BM_ContainerReadWrite(benchmark::State& state)
{
    const QByteArray& bytes = Profile();
    for (auto _ : state) {
        CProfileExVlm p;
        p.LoadFromMemory(reinterpret_cast<const uint8_t*>(bytes.constData()), bytes.size());
        p.Rebuild();
        benchmark::DoNotOptimize(p.GetProfileBytes());
    }
}
BENCHMARK(BM_ContainerReadWrite);

// The same with every B2A table read into its view and written back, as the yellow edit does.
void BM_ContainerReadViewsWrite(benchmark::State& state)
{
    const QByteArray& bytes = Profile();
    for (auto _ : state) {
        CProfileExVlm p;
        p.LoadFromMemory(reinterpret_cast<const uint8_t*>(bytes.constData()), bytes.size());
        for (const char* tag : {"B2A0", "B2A1", "B2A2"}) {
            auto view = CreateTagDataEntry(p.FindTagData(tag));
            view->WriteToTagData();
        }
        p.Rebuild();
        benchmark::DoNotOptimize(p.GetProfileBytes());
    }
}
BENCHMARK(BM_ContainerReadViewsWrite);

// The yellow edit itself on the 33-point tables: parse, adjust the three B2A tables, rebuild.
void BM_ImproveImpureYellow33(benchmark::State& state)
{
    const QByteArray& bytes = Profile();
    for (auto _ : state) {
        CICCTableEditor editor;
        if (!editor.LoadFromMemory(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                   static_cast<uint32_t>(bytes.size()), false) ||
            editor.ImproveImpureYellow() != 0) {
            state.SkipWithError("yellow edit failed");
            break;
        }
        benchmark::DoNotOptimize(editor.GetProfile()->GetProfileBytes());
    }
}
BENCHMARK(BM_ImproveImpureYellow33);

void BM_LcmsOpenSave(benchmark::State& state)
{
    const QByteArray& bytes = Profile();
    std::vector<char> out(bytes.size() * 2);
    for (auto _ : state) {
        cmsHPROFILE h = cmsOpenProfileFromMem(bytes.constData(), bytes.size());
        cmsUInt32Number size = 0;
        cmsSaveProfileToMem(h, nullptr, &size);
        out.resize(size);
        cmsSaveProfileToMem(h, out.data(), &size);
        cmsCloseProfile(h);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_LcmsOpenSave);

} // namespace
