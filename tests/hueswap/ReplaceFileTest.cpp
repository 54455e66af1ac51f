/*
 * Runs CReplaceData against real files in a temporary folder and compares bytes, models and error
 * details. FillExample and kExample are the same model as an object and as a file, so saving one
 * must give the other and loading must give it back. Dump turns a model into file bytes, which
 * lets two models be compared as a whole. The failure tests fix which errors are reported and what
 * a failed load or save leaves in the model and on disk. The last part covers GetData, which
 * derives a second path from the given one, loads that file and packs it into plain arrays.
 */
#include "hueswap/ReplaceData.h"

#include "HueswapTest.h"

#include <gtest/gtest.h>

using namespace hueswap;
using namespace hueswaptest;

namespace {

// The model of the documented example and its exact bytes.
// A model whose file is far longer than a 256-byte file size limit.
void FillLarge(CReplaceData& data)
{
    std::vector<std::int32_t> slotTable(16, 1);
    data.Initialize(16, slotTable.data());
    // Fifty lines with a key and sixteen densities each come to more than 2000 bytes, far over the
    // limit of 256 used below.
    for (int i = 0; i < 50; ++i)
        data.AddRGBSlotColor(data.GetNewSlotColorObject());
}

void FillExample(CReplaceData& data)
{
    // This array is gone when the function returns, yet later saves write Slot_0=3 and Slot_1=5,
    // so Initialize has to copy the values.
    const std::int32_t slotTable[] = {3, 5};
    data.Initialize(2, slotTable);
    data.SetMode(1);
    CSlotColor* slotColor = data.GetNewSlotColorObject();
    slotColor->SetSourceColor(16711935);
    // Only slot 0 gets a density. With two slots the line carries two numbers, and the unset one
    // is written as 0: "100,0".
    slotColor->SetInkDensity(0, 100);
    data.AddCMYKSlotColor(slotColor);
    CSpotInk* spotInk = data.GetNewSpotInkObject();
    // Colours are unsigned in memory but signed decimals in the file: 0xFF000000 is written as
    // -16777216 and 0xFFFFFF00 as -256.
    spotInk->SetSourceColor(static_cast<std::uint32_t>(-16777216));
    spotInk->SetMaskColor(static_cast<std::uint32_t>(-256));
    spotInk->SetDstSlot(1);
    data.AddCMYKSpotInk(spotInk);
    data.AddDirectReplace(1, 2);
}

// The SlotCount, ReplaceMode and Direct lines end in CR CR LF and the others in CR LF. The writer
// is compared byte for byte, so these uneven endings belong to the format and must not be evened
// out.
const std::string kExample = "Version=1.10\r\n"
                             "SlotCount=2\r\r\n"
                             "Slot_0=3\r\n"
                             "Slot_1=5\r\n"
                             "ReplaceMode=1\r\r\n"
                             "CMYKSlotColorCount=1\r\n"
                             "CMYKSlotColor_0=16711935:100,0\r\n"
                             "CMYKSpotInkCount=1\r\n"
                             "CMYKSpotInk_0=-16777216:-256:1\r\n"
                             "RGBSlotColorCount=0\r\n"
                             "RGBSpotInkCount=0\r\n"
                             "Direct=1:2\r\r\n";

// The whole model as the file would have it, for comparing two models.
std::string Dump(const CReplaceData& data, const TempFolder& folder)
{
    // SaveData records the path as the model's file name, so a copy is saved and the model under
    // comparison stays unchanged.
    CReplaceData copy(data);
    CError error;
    const std::u16string path = folder.Path("dump.rpl");
    if (!copy.SaveData(path, error))
        return "<unsaved>";
    return ReadBytes(path);
}

// Opens GetReplaceFilePath to the path test, which needs no files.
struct PathRule : CReplaceData
{
    using CReplaceData::GetReplaceFilePath;
};

} // namespace

TEST(HueswapReplaceFile, WritesTheDocumentedBytes)
{
    TempFolder folder;
    CReplaceData data;
    FillExample(data);
    CError error;
    const std::u16string path = folder.Path("Job.rpl");
    ASSERT_TRUE(data.SaveData(path, error));
    EXPECT_EQ(ReadBytes(path), kExample);
    // The file name is set once a save has succeeded; a failed write leaves it as it was.
    std::u16string fileName;
    data.GetFileName(fileName);
    EXPECT_EQ(fileName, path);
}

TEST(HueswapReplaceFile, ReadsTheDocumentedFileBack)
{
    TempFolder folder;
    const std::u16string path = folder.Path("Job.rpl");
    WriteBytes(path, kExample);
    CReplaceData data;
    CError error;
    ASSERT_TRUE(data.LoadData(path, error));
    EXPECT_EQ(data.GetSlotCount(), 2);
    EXPECT_EQ(data.GetSlotColor(1), 5);
    EXPECT_EQ(data.GetMode(), 1);
    ASSERT_EQ(data.GetCMYKSlotColorCount(), 1);
    // The tail is the entry added last, which with a count of one is the only entry.
    EXPECT_EQ(data.GetTailCMYKSlotColor()->GetSourceColor(), 16711935u);
    EXPECT_EQ(data.GetTailCMYKSlotColor()->GetInkDensity(0), 100);
    ASSERT_EQ(data.GetCMYKSpotInkCount(), 1);
    EXPECT_EQ(data.GetTailCMYKSpotInk()->GetSourceColor(), 0xFF000000u);
    EXPECT_EQ(data.GetTailCMYKSpotInk()->GetMaskColor(), 0xFFFFFF00u);
    EXPECT_EQ(data.GetTailCMYKSpotInk()->GetDstSlot(), 1);
    int source = 0, destination = 0;
    ASSERT_TRUE(data.GetDirectReplace(source, destination));
    EXPECT_EQ(source, 1);
    EXPECT_EQ(destination, 2);

    CReplaceData expected;
    FillExample(expected);
    // Comparing whole dumps also covers whatever the single checks above leave out.
    EXPECT_EQ(Dump(data, folder), Dump(expected, folder));
}

TEST(HueswapReplaceFile, ReadsOtherLineEndsAndLayouts)
{
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    std::string lf = kExample, crlf;
    // All CRs are removed first and then one is put before each LF. This also turns the CR CR LF
    // endings into plain CR LF, a layout the writer itself does not produce.
    std::erase(lf, '\r');
    for (char c : lf)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::string noFinalBreak = crlf.substr(0, crlf.size() - 2);
    std::string moreDensities = crlf;
    // Four densities for a model with two slots. The dump must match the two-slot example, so 77
    // and 12 are dropped.
    moreDensities.replace(moreDensities.find("100,0"), 5, "100,0,77,12");
    const Case cases[] = {
        {"LF", lf}, {"CR LF", crlf}, {"no final break", noFinalBreak}, {"extra densities", moreDensities}};
    TempFolder folder;
    CReplaceData expected;
    FillExample(expected);
    for (const Case& c : cases) {
        const std::u16string path = folder.Path("in.rpl");
        WriteBytes(path, c.bytes);
        CReplaceData data;
        CError error;
        ASSERT_TRUE(data.LoadData(path, error)) << c.what;
        EXPECT_EQ(Dump(data, folder), Dump(expected, folder)) << c.what;
    }
}

TEST(HueswapReplaceFile, KeyAndValueRules)
{
    TempFolder folder;
    const std::u16string path = folder.Path("in.rpl");
    CError error;
    CReplaceData data;

    // A blank after "=" belongs to the value and is skipped as white space by the number reader.
    WriteBytes(path, "SlotCount= 1\nSlot_0=4\nCMYKSlotColorCount=0\nCMYKSpotInkCount=0\n"
                     "RGBSlotColorCount=1\nRGBSlotColor_0=-1\nRGBSpotInkCount=1\nRGBSpotInk_0=100:200:3\n");
    // The same model is loaded twice in this test, with different lists each time.
    ASSERT_TRUE(data.LoadData(path, error));
    EXPECT_EQ(data.GetSlotCount(), 1);
    EXPECT_EQ(data.GetMode(), 0) << "no ReplaceMode";
    int s = 0, t = 0;
    EXPECT_FALSE(data.GetDirectReplace(s, t)) << "no Direct";
    EXPECT_EQ(error.GetErrorReason(), 0u) << "the error of the missing optional keys is reset";
    bool more = false;
    ASSERT_TRUE(data.GetRGBSlotColorStartPos());
    CSlotColor* rgb = data.GetRGBSlotColorNext(more);
    // The text "-1" becomes 0xFFFFFFFF, the unsigned form of the same 32 bits.
    EXPECT_EQ(rgb->GetSourceColor(), 0xFFFFFFFFu) << "a value without ':' is the source alone";
    EXPECT_EQ(rgb->GetInkDensity(0), 0);
    // The format reads an RGB spot ink's mask as its source: the second number is not used.
    ASSERT_TRUE(data.GetRGBSpotInkStartPos());
    CSpotInk* spot = data.GetRGBSpotInkNext(more);
    EXPECT_EQ(spot->GetSourceColor(), 100u);
    EXPECT_EQ(spot->GetMaskColor(), 100u);
    EXPECT_EQ(spot->GetDstSlot(), 3);

    WriteBytes(path, "SlotCount=0\nCMYKSlotColorCount=0\nCMYKSpotInkCount=1\nCMYKSpotInk_0=100:200:3\n"
                     "RGBSlotColorCount=0\nRGBSpotInkCount=0\n");
    ASSERT_TRUE(data.LoadData(path, error));
    EXPECT_EQ(data.GetTailCMYKSpotInk()->GetMaskColor(), 200u);
}

TEST(HueswapReplaceFile, MalformedFilesFailWithTheirReason)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        const char* key; // the key named in the comment
    };
    // Supplies the four list counts, so that a case using it can fail only in its slot part.
    const std::string tail =
        "CMYKSlotColorCount=0\nCMYKSpotInkCount=0\nRGBSlotColorCount=0\nRGBSpotInkCount=0\n";
    // The reader stops at the first key it can't find and names it in the error. "SlotCount =1"
    // fails because the blank counts as part of the key. The "missing entry" case stops at
    // CMYKSlotColor_1, so it never gets as far as the counts it lacks. The binary case passes its
    // length explicitly, since it begins with a zero byte that would otherwise end the string.
    const Case cases[] = {
        {"empty file", "", "SlotCount"},
        {"blank before =", "SlotCount =1\nSlot_0=1\n" + tail, "SlotCount"},
        {"empty value", "SlotCount=\n" + tail, "SlotCount"},
        {"missing slot", "SlotCount=2\nSlot_0=1\n" + tail, "Slot_1"},
        {"missing list count", "SlotCount=0\nCMYKSlotColorCount=0\nCMYKSpotInkCount=0\nRGBSpotInkCount=0\n",
         "RGBSlotColorCount"},
        {"missing entry", "SlotCount=0\nCMYKSlotColorCount=2\nCMYKSlotColor_0=1:\n", "CMYKSlotColor_1"},
        {"missing spot ink", "SlotCount=0\nCMYKSlotColorCount=0\nCMYKSpotInkCount=1\n", "CMYKSpotInk_0"},
        {"binary", std::string("\0\x01\xff=\xfe", 5), "SlotCount"},
    };
    TempFolder folder;
    const std::u16string path = folder.Path("bad.rpl");
    for (const Case& c : cases) {
        WriteBytes(path, c.bytes);
        CReplaceData data;
        CError error;
        EXPECT_FALSE(data.LoadData(path, error)) << c.what;
        EXPECT_EQ(error.GetErrorReason(), HUESWAP_REASON_PARAMETER_NONE) << c.what;
        // The file itself was read without trouble, so there is no system error to pass on.
        EXPECT_EQ(error.GetSystemErrorCode(), 0u) << c.what;
        EXPECT_STREQ(error.GetErrorFileName(), "ReplaceFile");
        EXPECT_EQ(Narrow(error.GetErrorCommentW()),
                  std::string("Adjust file:Parameter none (key = ") + c.key + ")")
            << c.what;
        // A failed load must not leave the model bearing the name of the file it could not read.
        std::u16string fileName;
        data.GetFileName(fileName);
        EXPECT_TRUE(fileName.empty()) << c.what;
    }
}

TEST(HueswapReplaceFile, AFailedLoadKeepsTheModelUntilTheSlotsAreRead)
{
    TempFolder folder;
    const std::u16string path = folder.Path("bad.rpl");
    CReplaceData data;
    FillExample(data);
    CError error;
    // Slot_1 is missing, so the load fails while it is still reading slots and the example's lists
    // survive.
    WriteBytes(path, "SlotCount=2\nSlot_0=1\n");
    EXPECT_FALSE(data.LoadData(path, error));
    EXPECT_EQ(data.GetCMYKSlotColorCount(), 1) << "untouched";

    // Past the slotTable the model holds what was read before the failure.
    WriteBytes(path, "SlotCount=1\nSlot_0=1\nCMYKSlotColorCount=2\nCMYKSlotColor_0=5:9\n");
    EXPECT_FALSE(data.LoadData(path, error));
    // The example also had one CMYK colour, so the count alone proves little. The source colour 5,
    // in place of 16711935, shows that the entry came from the new file, and the example's spot
    // ink is gone.
    EXPECT_EQ(data.GetCMYKSlotColorCount(), 1);
    EXPECT_EQ(data.GetTailCMYKSlotColor()->GetSourceColor(), 5u);
    EXPECT_EQ(data.GetCMYKSpotInkCount(), 0);
}

TEST(HueswapReplaceFile, MissingOrUnreadableFiles)
{
    TempFolder folder;
    CReplaceData data;
    CError error;
    // The second argument is the reason. It serves as a marker to show whether the load touches
    // the error.
    error.SetErrorA(1, 2, "before", 3, "kept");
    EXPECT_FALSE(data.LoadData(folder.Path("absent.rpl"), error));
    EXPECT_EQ(error.GetErrorReason(), 2u) << "nothing there: the error is unchanged";

    // A folder exists but can't be read as a file, so unlike an absent path it is reported, with a
    // system code.
    EXPECT_FALSE(data.LoadData(folder.Folder().toStdU16String(), error));
    EXPECT_EQ(error.GetErrorReason(), HUESWAP_REASON_FILE);
    EXPECT_NE(error.GetSystemErrorCode(), 0u);
    EXPECT_EQ(Narrow(error.GetErrorCommentW()),
              "Adjust file: Cannot open file (file name:" + folder.Folder().toStdString() + ")");
}

TEST(HueswapReplaceFile, LargeModelsReadBack)
{
    // More than a hundred lines: what the writer makes, the reader reads.
    TempFolder folder;
    CReplaceData data;
    std::vector<std::int32_t> slotTable(16);
    for (int i = 0; i < 16; ++i)
        slotTable[static_cast<std::size_t>(i)] = i * 3;
    data.Initialize(16, slotTable.data());
    for (int i = 0; i < 60; ++i) {
        CSlotColor* slotColor = data.GetNewSlotColorObject();
        slotColor->SetSourceColor(static_cast<std::uint32_t>(i) * 0x01010101u);
        // The highest value is 59 * 4 = 236, which still fits in a byte.
        slotColor->SetInkDensity(i % 16, static_cast<std::uint8_t>(i * 4));
        (i % 2 ? data.AddRGBSlotColor(slotColor) : data.AddCMYKSlotColor(slotColor));
        // The lambda is called on the spot; it builds the spot ink and returns it as the argument.
        data.AddCMYKSpotInk([&] {
            CSpotInk* spotInk = data.GetNewSpotInkObject();
            // With the top bit set the colour is a negative number in the file, so this checks
            // that the sign survives the round trip: 0x80000000 is -2147483648.
            spotInk->SetSourceColor(0x80000000u + static_cast<std::uint32_t>(i));
            spotInk->SetMaskColor(0xFFFF0000u);
            spotInk->SetDstSlot(i % 16);
            return spotInk;
        }());
    }
    CError error;
    const std::u16string path = folder.Path("big.rpl");
    ASSERT_TRUE(data.SaveData(path, error));
    CReplaceData back;
    ASSERT_TRUE(back.LoadData(path, error)) << Narrow(error.GetErrorCommentW());
    EXPECT_EQ(back.GetCMYKSpotInkCount(), 60);
    // Saving the loaded model again must give the same bytes, which compares all 60 slot colours
    // and 60 spot inks at once.
    EXPECT_EQ(Dump(back, folder), ReadBytes(path));
}

TEST(HueswapReplaceFile, SaveCreatesFoldersAndReportsWhatItCannotCreate)
{
    TempFolder folder;
    CReplaceData data;
    FillExample(data);
    CError error;
    // None of the three folders exists yet; SaveData has to create the whole chain.
    const std::u16string deep = folder.Path("a/b/c/Job.rpl");
    ASSERT_TRUE(data.SaveData(deep, error));
    EXPECT_EQ(ReadBytes(deep), kExample);

    // A file where a folder should be.
    WriteBytes(folder.Path("plain"), "x");
    // "plain" is a file, so no folder can be made below it. The message names the folder that
    // failed, not the target file.
    EXPECT_FALSE(data.SaveData(folder.Path("plain/sub/Job.rpl"), error));
    EXPECT_EQ(error.GetErrorReason(), HUESWAP_REASON_FILE);
    EXPECT_NE(error.GetSystemErrorCode(), 0u);
    EXPECT_EQ(Narrow(error.GetErrorCommentW()), "Replace file: Cannot Create folder (folder name:" +
                                                    folder.Folder().toStdString() + "/plain/sub)");

    // A folder where the file should be: nothing replaces it.
    EXPECT_FALSE(data.SaveData(folder.Path("a"), error));
    EXPECT_EQ(error.GetErrorReason(), HUESWAP_REASON_FILE);
    // The attempt to save over folder "a" must leave its contents alone.
    EXPECT_TRUE(QFileInfo(folder.Folder() + "/a/b/c/Job.rpl").isFile());
}

TEST(HueswapReplaceFile, FailedWriteLeavesThePreviousFileWhole)
{
    TempFolder folder;
    const std::u16string path = folder.Path("Job.rpl");
    WriteBytes(path, kExample);
    CReplaceData data;
    FillLarge(data);

    // A file size limit makes the write fail part-way, even for root.
    CError error;
    // The limit applies while the lambda runs. The write then fails with EFBIG instead of ending
    // the process, so the error path can be observed.
    const bool ok = WithFileSizeLimit(256, [&] { return data.SaveData(path, error); });

    EXPECT_FALSE(ok);
    EXPECT_EQ(error.GetErrorReason(), HUESWAP_REASON_FILE);
    EXPECT_EQ(error.GetSystemErrorCode(), static_cast<std::uint32_t>(EFBIG));
    EXPECT_EQ(Narrow(error.GetErrorCommentW()),
              "Replace file: Cannot write file (file name:" + ToQ(path).toStdString() + ")");
    EXPECT_EQ(ReadBytes(path), kExample);
    // Hidden files are listed too, otherwise a leftover whose name begins with a dot would go
    // unnoticed.
    EXPECT_EQ(QDir(folder.Folder()).entryList(QDir::Files | QDir::Hidden), QStringList{"Job.rpl"})
        << "no temporary file is left";
    std::u16string fileName;
    data.GetFileName(fileName);
    EXPECT_TRUE(fileName.empty());
}

TEST(HueswapReplaceFile, GetDataLoadsTheReplacementFileAndPacksIt)
{
    TempFolder folder;
    // The file is written below Replace, while GetData is later given the path below Profiles,
    // where nothing exists. The load can only succeed through the derived path.
    const std::u16string replacement = folder.Path("Data/Replace/Model/Job.prf");
    CReplaceData written;
    FillExample(written);
    CError error;
    ASSERT_TRUE(written.SaveData(replacement, error));

    CReplaceData data;
    REPLACE_DATA* record = data.GetData(folder.Path("Data/Profiles/Model/Job.prf"), error);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->nSlotCount, 2);
    ASSERT_NE(record->pSlotTable, nullptr);
    EXPECT_EQ(record->pSlotTable[1], 5);
    EXPECT_EQ(record->nReplaceMode, 1);
    ASSERT_EQ(record->nCMYKSlotColorCount, 1);
    // Four bytes of source colour, highest byte first (16711935 is 0x00FF00FF), then sixteen
    // densities. A density of 100 is packed as 0xFF, and the slots beyond the second are zero.
    const std::uint8_t slotColor[20] = {0x00, 0xFF, 0x00, 0xFF, 0xFF, 0x00};
    EXPECT_EQ(std::memcmp(record->pCMYKSlotColor, slotColor, 20), 0);
    ASSERT_EQ(record->nCMYKSpotInkCount, 1);
    // Source and mask, highest byte first, followed by the destination slot as 1, 0, 0, 0.
    const std::uint8_t spotInk[12] = {0xFF, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x00, 1, 0, 0, 0};
    EXPECT_EQ(std::memcmp(record->pCMYKSpotInk, spotInk, 12), 0);
    EXPECT_EQ(record->nRGBSlotColorCount, 0);
    // An empty list is packed as a null pointer beside its count of 0, so a reader must check the
    // count or the pointer first.
    EXPECT_EQ(record->pRGBSlotColor, nullptr);
    EXPECT_EQ(record->pRGBSpotInk, nullptr);
    EXPECT_EQ(record->nDirectSource, 1);
    EXPECT_EQ(record->nDirectDestination, 2);

    error.SetErrorA(0, 77, "before", 0, "");
    // This path has too few folders for a replacement path to be derived.
    EXPECT_EQ(data.GetData(u"/a/b/Job.prf", error), nullptr);
    EXPECT_EQ(error.GetErrorReason(), 77u) << "no replacement path: the error is unchanged";
}

TEST(HueswapReplaceFile, PathRule)
{
    struct Case
    {
        std::u16string path;
        bool found;
        std::u16string replacement;
    };
    // The folder two levels above the file is replaced by "Replace", whatever its name: in
    // /A/B/C/D/E/Job.prf it is D. At least five names are needed, so /Data/Profiles/Model/Job.prf
    // with four is refused. A doubled slash is reduced to one, and a backslash is an ordinary
    // character in a name.
    const Case cases[] = {
        {u"/Root/Data/Profiles/Model/Job.prf", true, u"/Root/Data/Replace/Model/Job.prf"},
        {u"/Root//Data/Profiles/Model/Job.prf", true, u"/Root/Data/Replace/Model/Job.prf"},
        {u"/A/B/C/D/E/Job.prf", true, u"/A/B/C/Replace/E/Job.prf"},
        {u"Root/Data/Profiles/Model/Job.prf", true, u"Root/Data/Replace/Model/Job.prf"},
        {u"/Data/Profiles/Model/Job.prf", false, u""},
        {u"Job.prf", false, u""},
        {u"/Root/Data/Profiles/Mo\\del/Job.prf", true, u"/Root/Data/Replace/Mo\\del/Job.prf"},
    };
    PathRule rule;
    for (const Case& c : cases) {
        std::u16string replacement;
        EXPECT_EQ(rule.GetReplaceFilePath(c.path, replacement), c.found) << ToQ(c.path).toStdString();
        // The output is compared only for paths that have a replacement.
        if (c.found) {
            EXPECT_EQ(ToQ(replacement), ToQ(c.replacement));
        }
    }
}

// A save killed part-way through its write (here by the kernel, for a file past the size limit)
// leaves the previous file whole and no temporary file beside it.
TEST(HueswapReplaceFileDeathTest, AKilledSaveLeavesNothingBehind)
{
    // Forked, so that the child saves into this test's folder.
    GTEST_FLAG_SET(death_test_style, "fast");
    TempFolder folder;
    const std::u16string path = folder.Path("Job.rpl");
    WriteBytes(path, kExample);
    CReplaceData data;
    FillLarge(data);
    auto saveUnderALimit = [&] {
        rlimit small{};
        // Lowering the hard limit can't be undone by an ordinary process, and resource limits
        // belong to one process. Both are harmless here because this runs in the forked child.
        small.rlim_cur = small.rlim_max = 256;
        setrlimit(RLIMIT_FSIZE, &small);
        CError error;
        data.SaveData(path, error);
        // Reached only if the save is not killed. A normal exit then fails the expectation below,
        // and _Exit skips the cleanup that would otherwise run in the child as well.
        std::_Exit(0);
    };
    // SIGXFSZ is the signal for a write past the size limit, and by default it ends the process in
    // the middle of the save.
    EXPECT_EXIT(saveUnderALimit(), ::testing::KilledBySignal(SIGXFSZ), "");
    EXPECT_EQ(ReadBytes(path), kExample);
    EXPECT_EQ(QDir(folder.Folder()).entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString(), "Job.rpl")
        << "no temporary file is left";
    // And the next save replaces the file as ever.
    CError error;
    ASSERT_TRUE(data.SaveData(path, error));
    // The large model is now in place, so the earlier failure did not block later saves.
    EXPECT_NE(ReadBytes(path), kExample);
    EXPECT_EQ(QDir(folder.Folder()).entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString(), "Job.rpl");
}
