// A program outside the system: it sees only the installed Hueswap headers and shared object.
#include <hueswap/Error.h>
#include <hueswap/Hueswap.h>
#include <hueswap/ReplaceData.h>
#include <hueswap/ReplaceDataV2.h>
#include <hueswap/SlotColor.h>
#include <hueswap/SpotInk.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

int failures = 0;

// A failed check is printed and counted but does not stop the run, so later checks still execute
// and must tolerate what failed before them.
void Check(bool condition, const char* what)
{
    if (!condition) {
        std::printf("failed: %s\n", what);
        ++failures;
    }
}

// Widens each byte to one UTF-16 unit without decoding, which matches the path as long as it is
// plain ASCII.
std::u16string Path(const std::filesystem::path& path)
{
    const std::string text = path.string();
    return std::u16string(text.begin(), text.end());
}

} // namespace

int main()
{
    namespace fs = std::filesystem;
    // The process id keeps apart the folders of runs going on at the same time.
    const fs::path folder = fs::temp_directory_path() / ("hueswap_consumer_" + std::to_string(::getpid()));
    const fs::path replaceFolder = folder / "Data" / "Replace" / "Model";
    Check(hueswap::fnHueswap() == 42, "fnHueswap");

    hueswap::CError error;
    {
        hueswap::CReplaceData data;
        const std::int32_t slots[] = {1, 2};
        data.Initialize(2, slots);
        hueswap::CSlotColor* slotColor = data.GetNewSlotColorObject();
        slotColor->SetSourceColor(0x11223344);
        slotColor->SetInkDensity(0, 100);
        data.AddCMYKSlotColor(slotColor);
        Check(data.SaveData(Path(replaceFolder / "Job.prf"), error), "version 1 save");

        hueswap::CReplaceData loaded;
        // Asks with a path under Data/Profiles, though the file was saved under Data/Replace; the
        // check passes only if GetData finds the replacement with the same model folder and file
        // name.
        const hueswap::REPLACE_DATA* record =
            loaded.GetData(Path(folder / "Data" / "Profiles" / "Model" / "Job.prf"), error);
        // The null test comes first, so a failed lookup is reported instead of being dereferenced.
        // The density 100 set for ink 0 reads back as 0xFF at index 4.
        Check(record && record->nCMYKSlotColorCount == 1 && record->pCMYKSlotColor[4] == 0xFF,
              "version 1 GetData");
        Check(!loaded.LoadData(Path(folder / "none"), error), "version 1 missing file");
    }
    {
        hueswap::CReplaceDataV2 data;
        data.AddMultiColorInk(3);
        auto* record = new hueswap::COLORNAME_TO_INK{};
        record->name[0] = u'R';
        record->inks[0] = 40;
        record->value = 1.5f;
        data.AddColorNameToInk(record);
        Check(data.SaveFile(Path(folder / "v2.rpl"), error), "version 2 save");

        hueswap::CReplaceDataV2 loaded;
        int inks[1] = {};
        Check(loaded.LoadFile(Path(folder / "v2.rpl"), error) && loaded.GetColorNameToInk(u"R", inks) &&
                  inks[0] == 40,
              "version 2 load");
        Check(!loaded.LoadFile(Path(folder / "none"), error) &&
                  error.GetErrorReason() == hueswap::HUESWAP_REASON_FILE && error.IsCommentUnicode(),
              "version 2 missing file");
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
    // The whole program counts as one test: three failed checks still print 0 passed, 1 failed.
    std::printf("%d passed, %d failed\n", failures ? 0 : 1, failures ? 1 : 0);
    return failures ? 1 : 0;
}
