// The profile container beside Little CMS on a lut16 CMYK output profile of about 350 KB (an
// A2B0 table of 13^4 cells and three B2A tables of 19^3 cells), in one run:
//   Load   LoadFromMemory (the Little CMS check included)  vs  cmsOpenProfileFromMem + close
//   Write  Write into a fresh memory file                  vs  cmsSaveProfileToMem (size, then bytes)
// Goals: Write within 1.0x of Little CMS, Load within 1.5x.
// Also: the rebuild and the yellow edit that the ICC pages run on such profiles.

#include "../tests/icc/IccFixtures.cpp"

#include "icc/ICCTableEditor.h"
#include "icc/MemFile.h"
#include "icc/ProfileExVlm.h"
#include "icc/TagDataEntry.h"

#include <benchmark/benchmark.h>
#include <lcms2.h>
#include <memory>

namespace {

const QByteArray& Profile()
{
    static const QByteArray profile = iccfixtures::MakeCmykOutputProfile({19, false, 3, true, 13});
    return profile;
}

const uint8_t* Bytes()
{
    return reinterpret_cast<const uint8_t*>(Profile().constData());
}

void SetBytes(benchmark::State& state)
{
    state.SetBytesProcessed(state.iterations() * Profile().size());
    state.counters["profile_bytes"] = double(Profile().size());
}

void BM_ContainerLoad(benchmark::State& state)
{
    for (auto _ : state) {
        CProfileExVlm p;
        if (!p.LoadFromMemory(Bytes(), uint32_t(Profile().size())))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(p.GetTagCount());
    }
    SetBytes(state);
}
BENCHMARK(BM_ContainerLoad);

void BM_LcmsOpen(benchmark::State& state)
{
    for (auto _ : state) {
        cmsHPROFILE h = cmsOpenProfileFromMem(Profile().constData(), cmsUInt32Number(Profile().size()));
        if (!h)
            state.SkipWithError("open failed");
        benchmark::DoNotOptimize(h);
        cmsCloseProfile(h);
    }
    SetBytes(state);
}
BENCHMARK(BM_LcmsOpen);

void BM_ContainerWrite(benchmark::State& state)
{
    CProfileExVlm p;
    p.LoadFromMemory(Bytes(), uint32_t(Profile().size()));
    for (auto _ : state) {
        CMemFile file;
        p.Write(file);
        benchmark::DoNotOptimize(file.GetBuffer());
    }
    SetBytes(state);
}
BENCHMARK(BM_ContainerWrite);

void BM_LcmsSave(benchmark::State& state)
{
    cmsHPROFILE h = cmsOpenProfileFromMem(Profile().constData(), cmsUInt32Number(Profile().size()));
    for (auto _ : state) {
        // Like the container's memory file, each save gets a buffer of its own.
        cmsUInt32Number size = 0;
        cmsSaveProfileToMem(h, nullptr, &size);
        std::unique_ptr<char[]> out(new char[size]);
        if (!cmsSaveProfileToMem(h, out.get(), &size))
            state.SkipWithError("save failed");
        benchmark::DoNotOptimize(out.get());
    }
    cmsCloseProfile(h);
    SetBytes(state);
}
BENCHMARK(BM_LcmsSave);

void BM_ContainerLoadRebuild(benchmark::State& state)
{
    for (auto _ : state) {
        CProfileExVlm p;
        p.LoadFromMemory(Bytes(), uint32_t(Profile().size()));
        p.Rebuild();
        benchmark::DoNotOptimize(p.GetProfileBytes());
    }
    SetBytes(state);
}
BENCHMARK(BM_ContainerLoadRebuild);

// The same with every B2A table read into its view and written back, as the yellow edit does.
void BM_ContainerReadViewsWrite(benchmark::State& state)
{
    for (auto _ : state) {
        CProfileExVlm p;
        p.LoadFromMemory(Bytes(), uint32_t(Profile().size()));
        for (const char* tag : {"B2A0", "B2A1", "B2A2"}) {
            auto view = CreateTagDataEntry(p.FindTagData(tag));
            view->WriteToTagData();
        }
        p.Rebuild();
        benchmark::DoNotOptimize(p.GetProfileBytes());
    }
    SetBytes(state);
}
BENCHMARK(BM_ContainerReadViewsWrite);

// The yellow edit on a 33-point profile: parse, adjust the three B2A tables, rebuild.
void BM_ImproveImpureYellow33(benchmark::State& state)
{
    static const QByteArray bytes = iccfixtures::MakeCmykOutputProfile({33, false, 3, true});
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

} // namespace
