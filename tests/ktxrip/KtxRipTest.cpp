// The RIP engine stand-in as the program meets it: the real shared library, loaded from the
// program's folder and driven through its exports with a small handle table of the test's own.

#include "ktxrip/RipExports.h"
#include "ktxrip/RipRecording.h"
#include "platform/Program.h"
#include "platform/SharedLibrary.h"
#include "support/TempInstallation.h"
#include "tintcore/ContainerEntry.h"
#include "tintcore/CurveEntries.h"
#include "tintcore/ProfileData.h"
#include "tintcore/ProfileFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ktxrip;

namespace {

// The settings under this key are written before Load in every test, and the ones that vary from
// case to case are changed while no library is loaded.
const QString kKey = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Velmora\\KtxRip");

// The program's side of the handles: blocks by index + 1.
struct HandleTable
{
    // Handle h stands for blocks[h - 1]. A released block is emptied and stays in its place, so
    // the handles after it keep their numbers.
    std::vector<std::vector<unsigned char>> blocks;

    // The size after the push is the handle, so the first block gets 1 and 0 is left to mean no
    // handle. Growing the outer vector moves the blocks without copying their bytes, so a pointer
    // from Resolve stays good while other blocks are added.
    RipHandle Add(std::vector<unsigned char> bytes)
    {
        blocks.push_back(std::move(bytes));
        return RipHandle(blocks.size());
    }
    // Gives the address and size of a block, or null and size 0 for handle 0, a number past the
    // end, or an empty block. A released handle is therefore treated just like one that was never
    // given out. The context is the table itself, passed as the last member of m_callbacks.
    static unsigned char* Resolve(void* context, RipHandle handle, std::uint32_t* size)
    {
        auto* self = static_cast<HandleTable*>(context);
        if (handle == 0 || handle > self->blocks.size() || self->blocks[handle - 1].empty()) {
            *size = 0;
            return nullptr;
        }
        *size = std::uint32_t(self->blocks[handle - 1].size());
        return self->blocks[handle - 1].data();
    }
    // The new block is zero-filled. A request for 0 bytes still returns a non-zero handle, but
    // Resolve answers null for it.
    static RipHandle Allocate(void* context, std::uint32_t size)
    {
        return static_cast<HandleTable*>(context)->Add(std::vector<unsigned char>(size));
    }
    // Clearing sets the block's size to 0, which is what Resolve tests. Unknown handles are
    // ignored and a second release changes nothing.
    static void Release(void* context, RipHandle handle)
    {
        auto* self = static_cast<HandleTable*>(context);
        if (handle > 0 && handle <= self->blocks.size())
            self->blocks[handle - 1].clear();
    }
};

// A global because the abort callback takes no context that could lead back to the fixture. SetUp
// resets it for each test, and a test with several cases must reset it for each case.
int g_aborts = 0;
void CountAbort()
{
    ++g_aborts;
}

class KtxRipTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes the framework skip the test body, though TearDown still
        // runs.
        ASSERT_TRUE(m_install.IsValid());
        // The library in the installation's program folder, as installed.
        const QString library = QString::fromLatin1(kLibraryFileName);
        // The link leads to the library in the build's bin folder, so the tests run against the
        // current build and not a copy of it.
        ASSERT_TRUE(QFile::link(QStringLiteral(VELMORA_BINARY_DIR "/bin/") + library,
                                m_install.Path(QStringLiteral("Bin/") + library)));
        g_aborts = 0;
        m_recordPath = m_dir.filePath(QStringLiteral("calls.bin"));
        m_spoolPath = m_dir.filePath(QStringLiteral("job.mrl"));
        m_install.SetMachineString(kKey, QString::fromLatin1(kValueRecordFile), m_recordPath);
        // Each load starts the spool file again, unlike the demo's, which appends.
        m_install.SetMachineDword(kKey, QString::fromLatin1(kValueSpoolAppend), 0);
        // The second callback is left null. The last member is the context handed back to the
        // three table functions, so m_table has to live for as long as the library may call them.
        m_callbacks = {&CountAbort,           nullptr, &HandleTable::Resolve, &HandleTable::Allocate,
                       &HandleTable::Release, &m_table};
        // A file-port job of 8 bits asking for the ink estimate, variable dots.
        SetInt(m_settings.bytes, rjs::kPortDevice, rjs::kPortDeviceFile);
        SetInt(m_settings.bytes, rjs::kListACount, 1);
        // Room for one name of kListNameUnits UTF-16 units, two bytes each. The settings record
        // takes only the handle of this block, so the block must stay in m_table through every
        // rendering that uses these settings.
        std::vector<unsigned char> names(rjs::kListNameUnits * 2);
        const QString spool = m_spoolPath;
        SetText(names.data(), 0, rjs::kListNameUnits, reinterpret_cast<const char16_t*>(spool.utf16()),
                std::size_t(spool.size()));
        SetU32(m_settings.bytes, rjs::kListA, m_table.Add(names));
        SetInt(m_settings.bytes, rjs::kBitDepth, 8);
        SetInt(m_settings.bytes, rjs::kInkEstimate, 1);
        SetInt(m_settings.bytes, rjs::kDotMode, 2);
    }
    // Unloads while the fixture is still whole: m_table, m_callbacks and m_settings are declared
    // after m_library and would otherwise be destroyed before it. It also runs after tests that
    // have already unloaded the library themselves.
    void TearDown() override { m_library.Unload(); }

    // The library is looked up beside the running program's path. A failed ASSERT_TRUE in this
    // helper ends Load itself, not the test that called it.
    void Load()
    {
        const QString path = QFileInfo(platform::RunningProgramPath()).absolutePath() + u'/' +
                             QString::fromLatin1(kLibraryFileName);
        QString error;
        ASSERT_TRUE(m_library.Load(path, &error)) << error.toStdString();
    }
    // Looks the export up anew on each call, so no function pointer is kept across an Unload and a
    // new Load. The cast is unchecked: F must be the pointer type that belongs to the named
    // export. EXPECT is used because ASSERT cannot stand in a function that returns a value.
    template <typename F> F Fn(const char* name)
    {
        auto* f = reinterpret_cast<F>(m_library.Resolve(name));
        EXPECT_NE(f, nullptr) << name;
        return f;
    }
    // SetupEnv, profile load and open; the results of load and open.
    std::pair<RipBool, RipBool> Open()
    {
        Fn<PFN_RecordCall>("RenderingSetupEnv")(m_settings.bytes);
        const RipBool loaded = Fn<PFN_RecordCall>("PlusRenderingProfileLoad")(m_settings.bytes);
        // Both NColor calls receive addresses inside m_settings.bytes, not records of their own,
        // so what they read or write is part of the job settings that the open call gets
        // afterwards.
        Fn<PFN_RecordCall>("PlusRenderingProfileNColor")(m_settings.bytes + rjs::kColorBlock);
        Fn<PFN_TwoRecords>("PlusRenderingProfileNColorExtra")(m_settings.bytes + rjs::kExtraCount,
                                                              m_settings.bytes + rjs::kColorBlock);
        // The open call is made even when the profile load has failed. FailsTheChosenCall depends
        // on this, as it expects a failed load together with a successful open.
        return {loaded, Fn<PFN_Open>("PlusRenderingOpen")(m_settings.bytes, &m_callbacks)};
    }
    // Writes five consecutive 4-byte numbers, the third fixed at 1. Start(4, 8, 2, 3) gives 4, 8,
    // 1, 2, 3, the same row of numbers that the spool file shows after PAGE. Height comes before
    // width here.
    RipBool Start(int planes, int bits, int height, int width)
    {
        unsigned char header[rrh::kSize];
        const int values[] = {planes, bits, 1, height, width};
        for (int i = 0; i < 5; ++i)
            SetInt(header, 4 * std::size_t(i), values[i]);
        return Fn<PFN_RecordCall>("PlusRipRasterStart")(header);
    }
    // The width counts samples, not bytes: a row of three 16-bit samples is passed as 3. The
    // buffer must hold rows * planes * width samples, with the plane count taken from the
    // preceding Start.
    RipBool Band(int rows, int width, RipHandle buffer)
    {
        unsigned char band[rrd::kSize];
        SetInt(band, rrd::kRows, rows);
        SetInt(band, rrd::kRowLength, width);
        SetU32(band, rrd::kBuffer, buffer);
        return Fn<PFN_RecordCall>("PlusRipRasterData")(band);
    }
    // A recording that cannot be opened gives an empty list without a test failure, so callers
    // check the size or the search result before they use an entry. A recording that cannot be
    // parsed is reported here.
    std::vector<tagRecordedCall> Calls() const
    {
        QFile file(m_recordPath);
        std::vector<tagRecordedCall> calls;
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.readAll();
            EXPECT_TRUE(ParseRecording(reinterpret_cast<const unsigned char*>(bytes.constData()),
                                       std::size_t(bytes.size()), calls));
        }
        return calls;
    }
    static std::vector<std::string> Names(const std::vector<tagRecordedCall>& calls)
    {
        std::vector<std::string> names;
        for (const auto& c : calls)
            names.push_back(c.name);
        return names;
    }

    TempInstallation m_install;
    QTemporaryDir m_dir;
    QString m_recordPath;
    QString m_spoolPath;
    platform::CSharedLibrary m_library;
    HandleTable m_table;
    tagRipCallbacks m_callbacks;
    // Zero-filled, so a field that neither SetUp nor the test writes reads as 0. The record is
    // passed to the library again on each Open, together with whatever an earlier Open left in it.
    tagRipJobSettings m_settings{};
};

// Uses the same SetU32 as the records, so the expected stream has their byte order.
QByteArray U32(std::uint32_t v)
{
    unsigned char b[4];
    SetU32(b, 0, v);
    return QByteArray(reinterpret_cast<const char*>(b), 4);
}

TEST_F(KtxRipTest, ExportsEveryEntryPointAndItsVersion)
{
    Load();
    for (const char* name : exports::kStandard)
        EXPECT_NE(m_library.Resolve(name), nullptr) << name;
    for (const char* name : exports::kPlus)
        EXPECT_NE(m_library.Resolve(name), nullptr) << name;
    int v[4] = {};
    ASSERT_EQ(Fn<PFN_Version>(exports::kVersion)(&v[0], &v[1], &v[2], &v[3]), 1);
    EXPECT_EQ((std::vector<int>(v, v + 4)), (std::vector<int>{5, 3, 0, 0}));
}

// One rendering of two rows of three pixels: the profile load, the colour transfer, the stream
// in the spool file, the dot counts, and the recording of every call with its records.
TEST_F(KtxRipTest, RendersOnePageIntoTheSpoolFile)
{
    Load();
    const auto [loaded, opened] = Open();
    ASSERT_EQ(loaded, 1);
    ASSERT_EQ(opened, 1);
    // SetUp does not write these fields, so the 4 and the 8 can only be answers that the library
    // put into the settings record.
    EXPECT_EQ(GetInt(m_settings.bytes, rjs::kEnginePlaneCount), 4);
    EXPECT_EQ(GetInt(m_settings.bytes, rjs::kEngineNonColorPlanes), 0);
    EXPECT_EQ(GetInt(m_settings.bytes, rjs::kEngineBitsPerSample), 8);
    ASSERT_EQ(Start(4, 8, 2, 3), 1);

    // RGB input: the engine inverts red, green and blue into cyan, magenta and yellow.
    const int pixels = 6;
    std::vector<RipHandle> inputs;
    // The first three planes hold 40 * p + i, which gives each sample a value of its own: plane 1
    // holds 40 to 45 and must come back as 215 to 210. A swapped plane or pixel would show. The
    // fourth plane has no RGB channel and must stay 0.
    for (int p = 0; p < 4; ++p) {
        std::vector<unsigned char> plane(pixels);
        for (int i = 0; i < pixels; ++i)
            plane[std::size_t(i)] = std::uint8_t(p == 3 ? 0 : 40 * p + i);
        inputs.push_back(m_table.Add(plane));
    }
    unsigned char transfer[rct::kSize] = {};
    SetInt(transfer, rct::kPixelCount, pixels);
    SetInt(transfer, rct::kInputKind, INPUT_RGB);
    SetInt(transfer, rct::kBits, 8);
    SetInt(transfer, rct::kMaxSample, 255);
    for (int p = 0; p < 4; ++p)
        SetU32(transfer, rct::kPlaneTable + 4 * std::size_t(p), inputs[std::size_t(p)]);
    ASSERT_EQ(Fn<PFN_RecordCall>("PlusRipColorTransfer")(transfer), 1);
    // The call replaces the plane handles inside the transfer record, which is why the input
    // handles were kept in a list of their own for the comparison.
    for (int p = 0; p < 4; ++p) {
        const RipHandle out = GetU32(transfer, rct::kPlaneTable + 4 * std::size_t(p));
        EXPECT_NE(out, inputs[std::size_t(p)]) << "the engine's own plane " << p;
        std::uint32_t size = 0;
        const unsigned char* bytes = HandleTable::Resolve(&m_table, out, &size);
        // Resolve sets the size to 0 when it returns null, so this check also keeps the loop below
        // from reading through a null pointer.
        ASSERT_GE(size, std::uint32_t(pixels));
        for (int i = 0; i < pixels; ++i)
            EXPECT_EQ(bytes[i], p == 3 ? 0 : 255 - (40 * p + i)) << p << ',' << i;
    }
    // Byte 16 is the fifth entry of the plane table, just past the four in use. The engine must
    // not have put a plane there.
    EXPECT_EQ(GetU32(transfer, rct::kPlaneTable + 16), kNoHandle);

    // The band: row after row, plane after plane. Values 0 (none), 50 (small), 100 (middle),
    // 200 (large) in every plane.
    std::vector<unsigned char> band(2 * 4 * 3);
    // Six samples for one plane, three to a row. At row 1, plane 2, column 0 the index below is (1
    // * 4 + 2) * 3 + 0 = 18, and that byte gets samples[3], which is 200.
    const unsigned char samples[] = {0, 50, 100, 200, 200, 200};
    for (int r = 0; r < 2; ++r)
        for (int p = 0; p < 4; ++p)
            for (int j = 0; j < 3; ++j)
                band[std::size_t((r * 4 + p) * 3 + j)] = samples[r * 3 + j];
    ASSERT_EQ(Band(2, 3, m_table.Add(band)), 1);
    ASSERT_EQ(Fn<PFN_NoArguments>("PlusRipRasterPage")(), 1);
    tagRipCloseResult close{};
    ASSERT_EQ(Fn<PFN_RecordCall>("PlusRenderingClose")(close.bytes), 1);
    EXPECT_EQ(Fn<PFN_NoArguments>("PlusRenderingProfileClose")(), 1);
    EXPECT_EQ(g_aborts, 0);

    // Plane 0 is black (ink 4), then cyan, magenta and yellow.
    ASSERT_EQ(GetInt(close.bytes, rcr::kInkCount), 4);
    const int inks[] = {4, 1, 2, 3};
    // Every plane carries the same six samples: one 50, one 100 and three of 200. Each ink
    // therefore reports 1, 1 and 3 dots, and the single 0 is not counted. An entry has the ink
    // number at its start and 64-bit counts from byte 8 on.
    for (int i = 0; i < 4; ++i) {
        const std::size_t at = rcr::kInkEntries + std::size_t(i) * rcr::kInkEntrySize;
        EXPECT_EQ(GetInt(close.bytes, at), inks[i]);
        EXPECT_EQ(GetInt64(close.bytes, at + 8), 1);  // small
        EXPECT_EQ(GetInt64(close.bytes, at + 16), 1); // middle
        EXPECT_EQ(GetInt64(close.bytes, at + 24), 3); // large
    }

    QFile spool(m_spoolPath);
    ASSERT_TRUE(spool.open(QIODevice::ReadOnly));
    // Each part is a four-letter tag followed by 4-byte numbers. BAND has three of them, rows, row
    // length and byte count (2 * 4 * 3 = 24), so its samples start 16 bytes after the tag. No
    // profile curves are in play here, and the samples arrive as they were sent.
    QByteArray expected = QByteArray("KTXR") + U32(1) + "PAGE" + U32(4) + U32(8) + U32(1) + U32(2) + U32(3) +
                          "BAND" + U32(2) + U32(3) + U32(24) +
                          QByteArray(reinterpret_cast<const char*>(band.data()), qsizetype(band.size())) +
                          "EOPG" + U32(1) + U32(24) + U32(0);
    EXPECT_EQ(spool.readAll(), expected);

    const auto calls = Calls();
    EXPECT_EQ(Names(calls), (std::vector<std::string>{
                                "RenderingSetupEnv", "PlusRenderingProfileLoad", "PlusRenderingProfileNColor",
                                "PlusRenderingProfileNColorExtra", "PlusRenderingOpen", "PlusRipRasterStart",
                                "PlusRipColorTransfer", "PlusRipRasterData", "PlusRipRasterPage",
                                "PlusRenderingClose", "PlusRenderingProfileClose"}));
    // Fatal, because the checks below index into the list directly.
    ASSERT_EQ(calls.size(), 11u);
    EXPECT_EQ(calls[0].arguments.at(0).size(), kRipJobSettingsSize);
    EXPECT_EQ(calls[6].arguments.size(), 5u); // the transfer record and its four input planes
    // The recording holds the bytes behind the buffer handle, not just the handle's number.
    EXPECT_EQ(calls[7].arguments.at(1), band);
}

// A later rendering of the same load appends to the spool file; a new load starts it again,
// unless SpoolAppend asks for every rendering to be added.
TEST_F(KtxRipTest, SpoolFileHoldsTheRenderingsOfOneLoad)
{
    // One complete rendering, from set-up to profile close. The results are not looked at, since
    // the size of the spool file shows whether the stream was written. The settings record is
    // reused and each round adds a new band block to the table.
    auto render = [this] {
        Open();
        Start(1, 8, 1, 2);
        Band(1, 2, m_table.Add({7, 7}));
        Fn<PFN_NoArguments>("PlusRipRasterPage")();
        tagRipCloseResult close{};
        Fn<PFN_RecordCall>("PlusRenderingClose")(close.bytes);
        Fn<PFN_NoArguments>("PlusRenderingProfileClose")();
    };
    // A new QFileInfo for each question, because an existing one may answer with the size it has
    // cached.
    auto size = [this] { return QFileInfo(m_spoolPath).size(); };
    Load();
    render();
    const qint64 one = size();
    render();
    // Exactly twice the size means that the second rendering wrote a whole stream of its own,
    // opening part included.
    EXPECT_EQ(size(), 2 * one);
    m_library.Unload();
    Load();
    render();
    EXPECT_EQ(size(), one);

    m_library.Unload();
    m_install.SetMachineDword(kKey, QString::fromLatin1(kValueSpoolAppend), 1);
    Load();
    render();
    // The file still held one rendering from the load before, and the new load added its own
    // behind it.
    EXPECT_EQ(size(), 2 * one);
}

// Every export can be made to fail: the calls the program tests answer FALSE, the raster calls
// report through the abort callback.
TEST_F(KtxRipTest, FailsTheChosenCall)
{
    struct Case
    {
        const char* call;
        // Counts the calls of the export from 1. The 2 for PlusRipRasterData lets the first band
        // through and fails the second, which is the last one the loop below sends.
        int failAt;
        int expectedAborts;
    };
    const Case cases[] = {
        {"PlusRenderingProfileLoad", 1, 0}, {"PlusRenderingOpen", 1, 0}, {"PlusRipRasterStart", 1, 1},
        {"PlusRipColorTransfer", 1, 1},     {"PlusRipRasterData", 2, 1}, {"PlusRipRasterPage", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        m_install.SetMachineString(kKey, QString::fromLatin1(kValueFailCall), QString::fromLatin1(c.call));
        m_install.SetMachineDword(kKey, QString::fromLatin1(kValueFailAt), quint32(c.failAt));
        // SetUp runs once for the whole test, not once per case, so the count is cleared here.
        g_aborts = 0;
        Load();
        const auto [loaded, opened] = Open();
        EXPECT_EQ(loaded, std::strcmp(c.call, "PlusRenderingProfileLoad") == 0 ? 0 : 1);
        EXPECT_EQ(opened, std::strcmp(c.call, "PlusRenderingOpen") == 0 ? 0 : 1);
        RipBool last = 1;
        // Without an open job there is nothing to draw: the raster calls and the close are
        // skipped, and last keeps its 1.
        if (opened) {
            last = Start(1, 8, 2, 2);
            // Each step runs only if the one before it succeeded. The chosen call is then the last
            // raster call of its case, and the single abort expected can only have come from it.
            if (last) {
                unsigned char transfer[rct::kSize] = {};
                SetInt(transfer, rct::kPixelCount, 2);
                SetInt(transfer, rct::kInputKind, INPUT_CMYK);
                SetInt(transfer, rct::kBits, 8);
                SetU32(transfer, rct::kPlaneTable, m_table.Add({1, 2}));
                last = Fn<PFN_RecordCall>("PlusRipColorTransfer")(transfer);
            }
            for (int band = 0; band < 2 && last; ++band)
                last = Band(1, 2, m_table.Add({1, 2}));
            if (last)
                last = Fn<PFN_NoArguments>("PlusRipRasterPage")();
            tagRipCloseResult close{};
            Fn<PFN_RecordCall>("PlusRenderingClose")(close.bytes);
        }
        EXPECT_EQ(g_aborts, c.expectedAborts);
        // Only the raster cases expect an abort. With a failed profile load the job still runs to
        // its end, and with a failed open it is not started, so last stays 1 in both.
        if (c.expectedAborts) {
            EXPECT_EQ(last, 0);
        }
        // The next case writes other failure settings and needs a fresh load to go with them.
        m_library.Unload();
    }
}

// Records that do not hold together are refused before anything is read.
TEST_F(KtxRipTest, RefusesRecordsThatDoNotFit)
{
    Load();
    Open();
    EXPECT_EQ(Start(0, 8, 2, 2), 0);
    EXPECT_EQ(Start(1, 12, 2, 2), 0);
    // The one start that is accepted: two planes of 8 bits, two rows of four. A band of both rows
    // needs 2 * 2 * 4 = 16 bytes, and the first buffer below is one byte short.
    ASSERT_EQ(Start(2, 8, 2, 4), 1);
    EXPECT_EQ(Band(2, 4, m_table.Add(std::vector<unsigned char>(15))), 0); // 16 bytes needed
    // The buffer has the full 65 * 2 * 4 bytes, so it is the number of rows that is refused and
    // not the size. The next band works the same way: 1 * 2 * 5 = 10 bytes are there, and only the
    // width is wrong.
    EXPECT_EQ(Band(65, 4, m_table.Add(std::vector<unsigned char>(65 * 8))), 0);
    EXPECT_EQ(Band(1, 5, m_table.Add(std::vector<unsigned char>(10))), 0); // not the raster width
    EXPECT_EQ(Band(1, 4, 999), 0);                                         // no such handle
    unsigned char transfer[rct::kSize] = {};
    // One pixel more than 64 rows of 4. The plane holds exactly that many bytes, so the count
    // alone causes the refusal. The second attempt turns this round, with an acceptable 8 pixels
    // and a plane of 7 bytes.
    SetInt(transfer, rct::kPixelCount, 64 * 4 + 1);
    SetInt(transfer, rct::kBits, 8);
    SetU32(transfer, rct::kPlaneTable, m_table.Add(std::vector<unsigned char>(64 * 4 + 1)));
    EXPECT_EQ(Fn<PFN_RecordCall>("PlusRipColorTransfer")(transfer), 0);
    SetInt(transfer, rct::kPixelCount, 8);
    SetU32(transfer, rct::kPlaneTable, m_table.Add(std::vector<unsigned char>(7)));
    EXPECT_EQ(Fn<PFN_RecordCall>("PlusRipColorTransfer")(transfer), 0);
    // Two starts, four bands and two transfers were refused, each with one abort. The open below
    // comes after this check and has no callbacks through which it could report.
    EXPECT_EQ(g_aborts, 8);
    EXPECT_EQ(Fn<PFN_Open>("PlusRenderingOpen")(m_settings.bytes, nullptr), 0);
    // Nothing of the refused bands reached the spool file.
    QFile spool(m_spoolPath);
    ASSERT_TRUE(spool.open(QIODevice::ReadOnly));
    EXPECT_FALSE(spool.readAll().contains("BAND"));
}

// ---- The device profile ----

// A RIP V2 profile whose cyan follows a curve of half the ink, whose black is limited to
// 128 of 255, and whose magenta has a curve that changes nothing.
QString WriteCurveProfile(const QString& path)
{
    using namespace tintcore;
    CProfileData profile;
    profile.GetProfileInfo().nHeaderVersion = 1;
    profile.GetProfileInfo().nMajorVersion = 3;
    // The used type must be one for which CreateDataEntry makes a CProfileCurveEntry. For another
    // kind of entry dynamic_cast gives null, and the next line would use it.
    auto curveEntry = [](int usedType) {
        auto* entry = dynamic_cast<CProfileCurveEntry*>(CProfileDataEntry::CreateDataEntry(usedType));
        entry->GetCurveData()->SetUsedType(1);
        return entry;
    };
    // Builds a curve of 256 points, one for each 8-bit level. The maximum is given separately from
    // the points, so the black limit can combine an unchanged curve with a maximum of 128.
    auto curve = [](int ink, int max, auto point) {
        CCurveDataEntry* c = CCurveDataEntry::CreateCurveDataEntry(1);
        c->SetInkID(ink);
        c->SetMax(max);
        for (int i = 0; i < 256; ++i)
            c->AddPoint(point(i));
        return c;
    };
    CProfileCurveEntry* linearization = curveEntry(ENTRY_LINEARIZATION);
    linearization->GetCurveData()->AddTail(curve(1, 255, [](int i) { return i / 2; }));
    linearization->GetCurveData()->AddTail(curve(2, 255, [](int i) { return i; }));
    CProfileCurveEntry* limits = curveEntry(ENTRY_INKLIMIT);
    limits->GetCurveData()->AddTail(curve(4, 128, [](int i) { return i; }));
    for (CProfileDataEntry* e :
         {static_cast<CProfileDataEntry*>(linearization), static_cast<CProfileDataEntry*>(limits)}) {
        // Comes after the last AddTail, so the buffer is made from the complete set of curves.
        e->DataToBuffer();
        profile.SetProfileDataEntry(e, ROUTE_2);
    }
    EXPECT_TRUE(CProfileFileKTXv2().SaveData(path, &profile, 1));
    return path;
}

// What the printer receives is the band through the profile: black, cyan, magenta and yellow
// in planes 0 to 3, each sample through its ink's curve and limit, at 8 and 16 bits.
TEST_F(KtxRipTest, PlanesGoThroughTheProfilesCurvesAndLimits)
{
    const QString profile = WriteCurveProfile(m_dir.filePath(QStringLiteral("curves.cot")));
    SetText(m_settings.bytes, rjs::kProfilePath, rjs::kTextUnits,
            reinterpret_cast<const char16_t*>(profile.utf16()), std::size_t(profile.size()));
    struct Case
    {
        int bits;
        std::vector<int> in;
        std::vector<std::vector<int>> out; // per plane
    };
    // At 8 bits, black 100 becomes 100 * 128 / 255 = 50 and cyan 255 becomes 127. The 16-bit
    // inputs are the same levels times 257. Black then gives 25700 * 128 / 255 = 12900, not 50 *
    // 257 = 12850, so the limit has to be applied at full precision. Yellow has no curve and
    // passes unchanged.
    const Case cases[] = {
        {8, {0, 100, 255}, {{0, 50, 128}, {0, 50, 127}, {0, 100, 255}, {0, 100, 255}}},
        {16, {0, 25700, 65535}, {{0, 12900, 32896}, {0, 12850, 32639}, {0, 25700, 65535}, {0, 25700, 65535}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        SetInt(m_settings.bytes, rjs::kBitDepth, c.bits);
        Load();
        const auto [loaded, opened] = Open();
        ASSERT_EQ(loaded, 1);
        ASSERT_EQ(opened, 1);
        ASSERT_EQ(Start(4, c.bits, 1, 3), 1);
        const std::size_t sample = c.bits / 8;
        // Writes each value low byte first, in one byte at 8 bits and two at 16: 12900 is 0x3264
        // and becomes 64 32.
        auto samples = [&](const std::vector<int>& values) {
            std::vector<unsigned char> bytes;
            for (int v : values)
                for (std::size_t b = 0; b < sample; ++b)
                    bytes.push_back(static_cast<unsigned char>(v >> (8 * b)));
            return bytes;
        };
        // A colour transfer first: the band is then one of the colour layer.
        unsigned char transfer[rct::kSize] = {};
        SetInt(transfer, rct::kPixelCount, 3);
        SetInt(transfer, rct::kInputKind, INPUT_CMYK);
        SetInt(transfer, rct::kBits, c.bits);
        for (int p = 0; p < 4; ++p)
            SetU32(transfer, rct::kPlaneTable + 4 * std::size_t(p), m_table.Add(samples(c.in)));
        ASSERT_EQ(Fn<PFN_RecordCall>("PlusRipColorTransfer")(transfer), 1);
        // The band has a single row, so joining the planes one after another already gives the row
        // and plane order the engine expects.
        std::vector<unsigned char> band;
        for (int p = 0; p < 4; ++p) {
            const auto plane = samples(c.in);
            band.insert(band.end(), plane.begin(), plane.end());
        }
        ASSERT_EQ(Band(1, 3, m_table.Add(band)), 1);
        ASSERT_EQ(Fn<PFN_NoArguments>("PlusRipRasterPage")(), 1);
        tagRipCloseResult close{};
        Fn<PFN_RecordCall>("PlusRenderingClose")(close.bytes);
        m_library.Unload();

        QByteArray expected;
        for (const auto& plane : c.out) {
            const auto bytes = samples(plane);
            expected.append(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
        }
        QFile spool(m_spoolPath);
        ASSERT_TRUE(spool.open(QIODevice::ReadOnly));
        const QByteArray stream = spool.readAll();
        const qsizetype at = stream.indexOf("BAND");
        ASSERT_GE(at, 0);
        // Skips the tag and the three numbers after it. The hex text makes a mismatch readable
        // byte by byte.
        EXPECT_EQ(stream.mid(at + 16, expected.size()).toHex(' '), expected.toHex(' '));
        // The recording keeps the band as the program sent it.
        const auto calls = Calls();
        // Searches from the end, so it finds the band of the current case even if the recording
        // also holds earlier calls.
        const auto data = std::find_if(calls.rbegin(), calls.rend(),
                                       [](const auto& call) { return call.name == "PlusRipRasterData"; });
        ASSERT_NE(data, calls.rend());
        EXPECT_EQ(data->arguments.at(1), band);
    }
}

// A RIP V3 profile whose cyan linearization halves the ink, with a calibration history of two
// runs: the latest (number 1, stored first) doubles cyan up to full ink, halves the whole limit
// of magenta (its tertiary limit, at 0, is no whole limit) and quarters yellow by its gray
// balance; the older run (number 0) would print no cyan at all.
QString WriteCalibratedProfile(const QString& path)
{
    using namespace tintcore;
    CProfileData profile;
    profile.GetProfileInfo().nHeaderVersion = 3;
    profile.GetProfileInfo().nMajorVersion = 3;
    profile.SetProcessDataType(2);
    // Makes one entry from a list of ink number, extend info and point function. The points use
    // the 16-bit range, where 257 * i takes level 255 to 65535, and the last point also serves as
    // the curve's maximum. The functions are plain pointers, so the lambdas passed in cannot
    // capture anything.
    auto curves = [](int usedType, std::vector<std::tuple<int, int, long (*)(int)>> inks) {
        auto* entry = dynamic_cast<CProfileCurveEntry*>(CProfileDataEntry::CreateDataEntry(usedType));
        entry->GetCurveData()->SetUsedType(2);
        for (const auto& [ink, extend, point] : inks) {
            CCurveDataEntry* c = CCurveDataEntry::CreateCurveDataEntry(2);
            c->SetInkID(ink);
            c->SetExtendInfo(extend);
            for (int i = 0; i < 256; ++i)
                c->AddPoint(point(i));
            c->SetMax(point(255));
            entry->GetCurveData()->AddTail(c);
        }
        entry->DataToBuffer();
        return entry;
    };
    CProfileDataEntry* linearization =
        curves(ENTRY_LINEARIZATION, {{1, 0, [](int i) { return 257L * i / 2; }}});
    profile.SetProfileDataEntry(linearization, ROUTE_4);
    // Packs the entries of one calibration run into a container, with the run's number as its
    // option info.
    auto run = [&](long number, std::vector<CProfileDataEntry*> children) {
        auto* container =
            static_cast<CContainerEntry*>(CProfileDataEntry::CreateDataEntry(ENTRY_CALIBRATIONCONTAINER));
        container->SetOptionInfo(number);
        for (CProfileDataEntry* child : children)
            container->SetProfileDataEntry(child);
        return container;
    };
    auto* history =
        static_cast<CCalibrationHistoryEntry*>(CProfileDataEntry::CreateDataEntry(ENTRY_CALIBRATIONHISTORY));
    history->SetProfileDataEntry(CProfileDataEntry::CreateDataEntry(ENTRY_CALIBRATIONBASIS));
    // Cyan's curve rises by 514 a level and is capped at 65535 from level 128 on. Magenta has two
    // limits, told apart by 12 and 14. If the one at 0 were taken for the whole limit, magenta
    // would print nothing.
    history->SetProfileDataEntry(
        run(1, {curves(ENTRY_CALIBRATIONINKLIMIT,
                       {{2, 12, [](int i) { return 32767L * i / 255; }}, {2, 14, [](int) { return 0L; }}}),
                curves(ENTRY_CALIBRATIONLINEARIZATION,
                       {{1, 0, [](int i) { return std::min(65535L, 2L * 257 * i); }}}),
                curves(ENTRY_CALIBRATIONGRAYBALANCE, {{3, 0, [](int i) { return 257L * i / 4; }}})}));
    // A trap for the choice of run: if this one were used, cyan would come out as 0 at every
    // level.
    history->SetProfileDataEntry(
        run(0, {curves(ENTRY_CALIBRATIONLINEARIZATION, {{1, 0, [](int) { return 0L; }}})}));
    history->RefreshHistory();
    profile.SetProfileDataEntry(history, ROUTE_200);
    // The two route bits name the places where the linearization and the history were stored.
    EXPECT_TRUE(CProfileFileKTXv3().SaveData(path, &profile, ROUTE_4 | ROUTE_200));
    return path;
}

// The print of a calibrated profile: every plane through the latest run's gray balance,
// linearization and whole limit, then through the profile's own curves.
TEST_F(KtxRipTest, PlanesGoThroughTheLatestCalibrationBeforeTheProfilesCurves)
{
    const QString profile = WriteCalibratedProfile(m_dir.filePath(QStringLiteral("calibrated.icc")));
    SetText(m_settings.bytes, rjs::kProfilePath, rjs::kTextUnits,
            reinterpret_cast<const char16_t*>(profile.utf16()), std::size_t(profile.size()));
    SetInt(m_settings.bytes, rjs::kBitDepth, 8);
    Load();
    const auto [loaded, opened] = Open();
    ASSERT_EQ(loaded, 1);
    ASSERT_EQ(opened, 1);
    ASSERT_EQ(Start(4, 8, 1, 3), 1);
    // Cyan 100 doubles to 200 and is halved to 100; 255 is capped at 255 and halved to 127.
    // Halving first would bring 255 back to about full ink, so the 7f below fixes the order.
    // Yellow 255 becomes 16383 of 65535, which rounds to 64, the 40 below.
    const std::vector<unsigned char> in{0, 100, 255};
    unsigned char transfer[rct::kSize] = {};
    SetInt(transfer, rct::kPixelCount, 3);
    SetInt(transfer, rct::kInputKind, INPUT_CMYK);
    SetInt(transfer, rct::kBits, 8);
    for (int p = 0; p < 4; ++p)
        SetU32(transfer, rct::kPlaneTable + 4 * std::size_t(p), m_table.Add(in));
    ASSERT_EQ(Fn<PFN_RecordCall>("PlusRipColorTransfer")(transfer), 1);
    std::vector<unsigned char> band;
    for (int p = 0; p < 4; ++p)
        band.insert(band.end(), in.begin(), in.end());
    ASSERT_EQ(Band(1, 3, m_table.Add(band)), 1);
    ASSERT_EQ(Fn<PFN_NoArguments>("PlusRipRasterPage")(), 1);
    tagRipCloseResult close{};
    Fn<PFN_RecordCall>("PlusRenderingClose")(close.bytes);
    m_library.Unload();

    // Black as sent; cyan doubled then halved; magenta at half; yellow at a quarter.
    const QByteArray expected = QByteArray::fromHex("0064ff"
                                                    "00647f"
                                                    "00327f"
                                                    "001940");
    QFile spool(m_spoolPath);
    ASSERT_TRUE(spool.open(QIODevice::ReadOnly));
    const QByteArray stream = spool.readAll();
    const qsizetype at = stream.indexOf("BAND");
    ASSERT_GE(at, 0);
    EXPECT_EQ(stream.mid(at + 16, expected.size()).toHex(' '), expected.toHex(' '));
}

// A profile that cannot be read fails the load, as the engine cannot print with it.
TEST_F(KtxRipTest, AProfileThatCannotBeReadFailsTheLoad)
{
    // The folder is new for each test and nothing creates this file, so the path leads nowhere.
    const QString missing = m_dir.filePath(QStringLiteral("missing.cot"));
    SetText(m_settings.bytes, rjs::kProfilePath, rjs::kTextUnits,
            reinterpret_cast<const char16_t*>(missing.utf16()), std::size_t(missing.size()));
    Load();
    // Only the load's answer is checked. Open still makes the open call after it, and that result
    // is left aside.
    EXPECT_EQ(Open().first, 0);
}

} // namespace
