/*
 * Saves profiles and curve sets, reads them back and compares the result with what went in. The
 * profile tests build their data with MakeSampleProfile, write it through a CProfileFile writer
 * into the fixture's temporary folder, and read it through CreateProfileFile, which picks the
 * reader. Many values expected after reading are therefore set in Samples.cpp and have to change
 * together with it. Other tests feed in damaged bytes, missing files or an unusable path, and
 * check the error as well as what is left of the target or the older file.
 */
#include "Samples.h"

#include "tintcore/ContainerEntry.h"
#include "tintcore/CurveData.h"
#include "tintcore/CurveFile.h"
#include "tintcore/Entries.h"
#include "tintcore/ParameterEntries.h"
#include "tintcore/ProfileAccess.h"
#include "tintcore/ProfileFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <lcms2.h>

#include <memory>

using namespace tintcore;

namespace {

// A file that cannot be opened and an empty file both give an empty array, so the tests assert
// that the save succeeded before they compare contents.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE needs a function that returns void, and a failure ends this helper but not the test
// that called it. Truncation matters because the damaged-file test writes cases of different
// lengths to the same name.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// One row per file format: the kind the reader has to report, the flags given to SaveData, and a
// factory for the writer.
struct Writer
{
    int kind;
    int flags;
    // A factory rather than a shared object, so the second save of a round trip starts with a
    // writer that has no state from the first.
    std::unique_ptr<CProfileFile> (*make)();
};

// Each instantiation has the same signature whatever T is, which lets the table below hold it as a
// plain function pointer.
template <typename T> std::unique_ptr<CProfileFile> MakeWriter()
{
    return std::make_unique<T>();
}

// 0xF0C is 4 + 8 + 0x100 + 0x200 + 0x400 + 0x800, the full set of routes in the V3 sample. With
// fewer flags the V3 writer would leave routes out and the comparison of routes would fail.
const Writer kWriters[] = {
    {FILEKIND_MCM, 1, MakeWriter<CProfileFileMCM>},
    {FILEKIND_KTXV2, 1, MakeWriter<CProfileFileKTXv2>},
    {FILEKIND_KTXV3, 0xF0C, MakeWriter<CProfileFileKTXv3>},
    {FILEKIND_ICC, 1, MakeWriter<CProfileFileICC>},
};

class TintcoreFile : public ::testing::Test
{
protected:
    QString Path(const QString& name) const { return m_dir.filePath(name); }
    // Returns null if no reader fits or if the reader fails, with the reason in error when the
    // caller passed one. The kind is written on success alone, so a caller's initial value
    // survives a failure.
    std::unique_ptr<CProfileData> Load(const QString& path, int* kind = nullptr, CError* error = nullptr)
    {
        std::unique_ptr<CProfileFile> reader(CProfileFile::CreateProfileFile(path, true, error));
        if (!reader)
            return nullptr;
        auto p = std::make_unique<CProfileData>();
        if (!reader->LoadData(p.get())) {
            // The reader keeps its own error and is destroyed on return, so the error is copied
            // out first.
            if (error)
                *error = reader->GetError();
            return nullptr;
        }
        if (kind)
            *kind = reader->GetFileKind();
        return p;
    }
    // Google Test builds a new fixture for each test, so files of one test are never seen by
    // another. The folder and its contents go away with this member.
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(TintcoreFile, EveryWriterRoundTripsByteForByte)
{
    for (const Writer& w : kWriters) {
        // KTXV2 gets the sample with its entries on routes 1 and 2. The other writers get the
        // sample built around route 4.
        auto profile = tintcore_test::MakeSampleProfile(w.kind != FILEKIND_KTXV2);
        // A name whose extension says nothing: the reader goes by content.
        const QString first = Path(QStringLiteral("first%1.vovoro").arg(w.kind));
        const QString second = Path(QStringLiteral("second%1.dat").arg(w.kind));
        auto writer = w.make();
        ASSERT_TRUE(writer->SaveData(first, profile.get(), w.flags)) << w.kind << writer->GetError().GetErrorText().toStdString();
        int kind = 0;
        auto read = Load(first, &kind);
        ASSERT_TRUE(read) << w.kind;
        EXPECT_EQ(kind, w.kind);
        // Saving what was just read and comparing the two files also catches data that the checks
        // further down do not look at: whatever the reader drops and the writer stores makes the
        // bytes differ.
        ASSERT_TRUE(w.make()->SaveData(second, read.get(), w.flags)) << w.kind;
        EXPECT_EQ(ReadAll(first), ReadAll(second)) << w.kind;
        // From an ICC file the profile comes back with route 1 alone, although the sample had
        // route 4 and others. The comparisons of routes, information and entries below cannot hold
        // for it, hence the continue.
        if (w.kind == FILEKIND_ICC) {
            EXPECT_TRUE(read->IsICCRoot());
            EXPECT_EQ(read->GetSpecifiedRoutes(), ROUTE_1);
            continue;
        }
        EXPECT_EQ(read->GetSpecifiedRoutes(), profile->GetSpecifiedRoutes()) << w.kind;
        EXPECT_EQ(read->GetProcessDataType(), profile->GetProcessDataType());
        const _tagDeviceProfileInfo& a = read->GetProfileInfo();
        const _tagDeviceProfileInfo& b = profile->GetProfileInfo();
        EXPECT_EQ(a.aMedia, b.aMedia);
        EXPECT_EQ(a.strCreator, b.strCreator);
        EXPECT_EQ(a.aPassValues, b.aPassValues);
        EXPECT_EQ(a.nMediaCode, b.nMediaCode);
        EXPECT_EQ(a.strMediaCodeV2, b.strMediaCodeV2);
        // The reader gives the media code back as text too.
        EXPECT_EQ(a.strMediaCode, QStringLiteral("012345678"));
        // Every entry comes back with its buffer, label and state.
        POSITION pos = profile->GetRouteStartPos();
        // GetNextRoute returns the route at pos and moves pos on; it becomes null after the last
        // route, which ends the loop.
        while (pos) {
            const CProfileRoute* r = profile->GetNextRoute(pos);
            for (int i = 0; i < r->GetCount(); ++i) {
                const CProfileDataEntry* e = r->GetAt(i);
                // Entries are paired by route and index, so their order within a route has to
                // survive the file as well.
                const CProfileDataEntry* f = read->GetProfileRoute(r->GetRouteID())->GetAt(i);
                ASSERT_TRUE(f);
                // Dereferencing makes typeid compare the dynamic classes, so an entry that came
                // back as a more general class fails here even if its bytes agree.
                EXPECT_EQ(typeid(*e), typeid(*f));
                EXPECT_EQ(f->GetBufferData(), e->GetBufferData()) << e->GetUsedType();
                EXPECT_EQ(f->GetLabelString(), e->GetLabelString());
                EXPECT_EQ(f->IsComplete(), e->IsComplete());
                // MakeFilledEntry stores type * 10 + 2 in this option, for example 62 for type 6,
                // so entries mixed up between types would show.
                EXPECT_EQ(f->GetOptionValue(2), e->GetOptionValue(2));
            }
        }
    }
}

// A RIP V2 file states the version of its format for a profile that names none, and keeps a
// version the profile names.
TEST_F(TintcoreFile, AV2FileStatesTheVersionOfItsFormat)
{
    // Version 0.0 stands for a profile that names none and has to be read as 2.0, while 1.5 has to
    // come back unchanged.
    const struct
    {
        int major, minor, readMajor, readMinor;
    } cases[] = {{0, 0, 2, 0}, {1, 5, 1, 5}};
    for (const auto& c : cases) {
        auto profile = tintcore_test::MakeSampleProfile(false);
        // Replaces the major version 1 that the sample sets, without which the first case would
        // not reach the default.
        profile->GetProfileInfo().nMajorVersion = c.major;
        profile->GetProfileInfo().nMinorVersion = c.minor;
        const QString path = Path(QStringLiteral("v%1.cot").arg(c.major));
        ASSERT_TRUE(CProfileFileKTXv2().SaveData(path, profile.get(), 1));
        const auto read = Load(path);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->GetProfileInfo().nMajorVersion, c.readMajor) << c.major;
        EXPECT_EQ(read->GetProfileInfo().nMinorVersion, c.readMinor) << c.major;
    }
}

// "ICC root" is the ICM route (route 1) and nothing else: it follows the routes through
// editing and through every file kind.
TEST_F(TintcoreFile, IccRootIsTheIcmRoute)
{
    CProfileData profile;
    EXPECT_FALSE(profile.IsICCRoot());
    profile.SetProfileDataEntry(tintcore_test::MakeFilledEntry(14), ROUTE_2);
    EXPECT_FALSE(profile.IsICCRoot());
    // An empty route is enough: IsICCRoot turns true although no entry was added to route 1.
    profile.AddProfileRoute(ROUTE_1);
    EXPECT_TRUE(profile.IsICCRoot());
    profile.DeleteProfileRoute(ROUTE_1);
    EXPECT_FALSE(profile.IsICCRoot());

    const auto v2 = tintcore_test::MakeSampleProfile(false); // its entries on route 1
    ASSERT_TRUE(v2->IsSpecifiedRoute(ROUTE_1));
    EXPECT_TRUE(v2->IsICCRoot());
    const QString path = Path(QStringLiteral("v2.ktx"));
    ASSERT_TRUE(CProfileFileKTXv2().SaveData(path, v2.get(), 0));
    auto read = Load(path);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->IsICCRoot());
    CProfileData copy;
    // Copy writes into its argument, so read is the source and copy the target.
    read->Copy(&copy);
    EXPECT_TRUE(copy.IsICCRoot());

    const auto v3 = tintcore_test::MakeSampleProfile(true); // route 4, no ICM route
    EXPECT_FALSE(v3->IsICCRoot());
}

TEST_F(TintcoreFile, V3FileIsAnIccProfileAndKeepsTheResumeArea)
{
    auto profile = tintcore_test::MakeSampleProfile();
    const QString path = Path(QStringLiteral("p.icc"));
    // Flag 4 asks for route 4, the one that holds the information entry checked at the end.
    ASSERT_TRUE(CProfileFileKTXv3().SaveData(path, profile.get(), 4));
    const QByteArray bytes = ReadAll(path);
    cmsHPROFILE h = cmsOpenProfileFromMem(bytes.constData(), static_cast<cmsUInt32Number>(bytes.size()));
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(cmsGetColorSpace(h), cmsSigCmykData);
    EXPECT_EQ(cmsGetHeaderRenderingIntent(h), 0u);
    EXPECT_EQ(cmsGetHeaderCreator(h), 0u);
    cmsCloseProfile(h);
    // The header fields at their offsets: intent at 64, the D50 illuminant at 68, creator at 80.
    auto be32 = [&](int at) {
        // ICC headers are big-endian. The step through uint8_t is needed where char is signed:
        // 0xF6 would otherwise widen to 0xFFFFFFF6 and spoil the higher bytes.
        return (std::uint32_t(std::uint8_t(bytes[at])) << 24) | (std::uint32_t(std::uint8_t(bytes[at + 1])) << 16) |
               (std::uint32_t(std::uint8_t(bytes[at + 2])) << 8) | std::uint32_t(std::uint8_t(bytes[at + 3]));
    };
    for (int at = 40; at < 68; at += 4)
        EXPECT_EQ(be32(at), 0u) << "platform, flags, manufacturer, model, attributes, intent: " << at;
    // The illuminant is stored as signed 16.16 fixed point: 0xF6D6 / 65536 is 0.9642, 0x10000 is
    // 1.0 and 0xD32D / 65536 is 0.8249. The pattern for the iccdump output below looks for the
    // same three numbers.
    EXPECT_EQ(be32(68), 0x0000F6D6u);
    EXPECT_EQ(be32(72), 0x00010000u);
    EXPECT_EQ(be32(76), 0x0000D32Du);
    for (int at = 80; at < 128; at += 4)
        EXPECT_EQ(be32(at), 0u) << "creator, profile ID, reserved: " << at;
    // What a common ICC tool shows of it.
    const QString iccdump = QStandardPaths::findExecutable(QStringLiteral("iccdump"));
    // A missing tool fails the test instead of skipping it, so the machine that runs the tests
    // must have iccdump on its path.
    ASSERT_FALSE(iccdump.isEmpty()) << "iccdump (Debian package argyll) is needed";
    QProcess dump;
    dump.start(iccdump, {QStringLiteral("-v1"), path});
    // False if the process did not start or still runs after 30 seconds.
    ASSERT_TRUE(dump.waitForFinished(30000));
    const QString shown = QString::fromLocal8Bit(dump.readAllStandardOutput());
    const QRegularExpression d50(QStringLiteral(R"(Illuminant\s*=\s*0\.9642\d*, 1\.0+, 0\.8249\d*)"));
    EXPECT_TRUE(shown.contains(d50)) << shown.toStdString();

    auto read = Load(path);
    ASSERT_TRUE(read);
    // The cast gives null for a missing entry and for one of another class, so the assertion below
    // covers both.
    auto* info = dynamic_cast<CInfoEntry*>(read->GetProfileDataEntryFromList(ENTRY_INFO));
    ASSERT_TRUE(info);
    // Has to match the pattern MakeFilledEntry writes. ASSERT stops at the first wrong byte
    // instead of reporting each one.
    for (int i = 0; i < CInfoEntry::RESUME_SIZE; ++i)
        ASSERT_EQ(info->GetResumeArea()[i], static_cast<unsigned char>(i * 7));
    EXPECT_TRUE(read->IsV3());
}

TEST_F(TintcoreFile, V3WriterTakesRoute4AndOnlyTheFlaggedRoutes)
{
    auto profile = tintcore_test::MakeSampleProfile();
    profile->SetProfileDataEntry(tintcore_test::MakeFilledEntry(6), ROUTE_1); // never in a V3 file
    struct Case { int flags; int routes; };
    // Route 4 is written even when its flag is missing, as flags 0 gives 0x4. The bits of routes 1
    // and 2 are ignored, so 0xF0F gives 0xF0C although the profile does have a route 1.
    const Case cases[] = {
        {4, 0x4},
        {0, 0x4},
        {4 | 0x200, 0x204},
        {4 | 0x100 | 0x800, 0x904},
        {0xF0C | 1 | 2, 0xF0C},
    };
    for (const auto& c : cases) {
        const QString path = Path(QStringLiteral("routes%1.icc").arg(c.flags));
        ASSERT_TRUE(CProfileFileKTXv3().SaveData(path, profile.get(), c.flags));
        auto read = Load(path);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->GetSpecifiedRoutes(), c.routes) << c.flags;
    }
}

TEST_F(TintcoreFile, DamagedFilesGiveAClearErrorAndLeaveTheProfileAlone)
{
    auto profile = tintcore_test::MakeSampleProfile();
    // MakeFileData returns the bytes a save would produce, so the damage can be done in memory.
    const QByteArray v3 = CProfileFileKTXv3().MakeFileData(profile.get(), 0xF0C);
    const QByteArray v2 = CProfileFileKTXv2().MakeFileData(tintcore_test::MakeSampleProfile(false).get(), 1);
    ASSERT_FALSE(v3.isEmpty());
    // The array is taken by value, so v2 and v3 stay whole for the next case. XOR with a nonzero
    // constant changes the byte whatever it held before.
    auto flip = [](QByteArray b, qsizetype at) {
        b[at] = static_cast<char>(b[at] ^ 0x5A);
        return b;
    };
    QByteArray badVersion = v2;
    badVersion[8] = 9;
    struct Case { const char* name; QByteArray bytes; };
    const Case cases[] = {
        {"empty", QByteArray()},
        {"text", QByteArray("not a profile at all, just text\n")},
        {"v2 header only", v2.left(32)},
        {"v2 truncated", v2.left(v2.size() / 2)},
        {"v2 one byte short", v2.left(v2.size() - 1)},
        {"v2 trailing byte", v2 + QByteArray(1, '\0')},
        {"v2 payload flipped", flip(v2, v2.size() - 40)},
        {"v2 version", badVersion},
        {"v3 truncated", v3.left(v3.size() - 100)},
        {"v3 payload flipped", flip(v3, v3.size() - 50)},
        {"v3 icc header flipped", flip(v3, 37)},
        {"v3 private tag offset flipped", flip(v3, 175)},
    };
    for (const auto& c : cases) {
        const QString path = Path(QStringLiteral("bad.cot"));
        WriteAll(path, c.bytes);
        CError error;
        // Damage may be noticed here, giving a null reader and a filled error, or not until
        // LoadData. The test accepts either, as long as one of them reports it.
        std::unique_ptr<CProfileFile> reader(CProfileFile::CreateProfileFile(path, true, &error));
        CProfileData target;
        // One entry is put in beforehand, so a reader that cleared or partly filled the target
        // before failing would be caught by the last two checks of the loop.
        target.SetProfileDataEntry(tintcore_test::MakeFilledEntry(14), ROUTE_4);
        if (reader) {
            EXPECT_FALSE(reader->LoadData(&target)) << c.name;
            error = reader->GetError();
        }
        EXPECT_TRUE(error.IsError()) << c.name;
        EXPECT_FALSE(error.GetErrorText().isEmpty()) << c.name;
        EXPECT_EQ(target.GetSpecifiedRoutes(), ROUTE_4) << c.name;
        EXPECT_EQ(target.GetProfileRoute(ROUTE_4)->GetCount(), 1) << c.name;
    }
    CError error;
    EXPECT_EQ(CProfileFile::CreateProfileFile(Path(QStringLiteral("missing.icc")), true, &error), nullptr);
    EXPECT_EQ(error.GetErrorCode(), TCERR_OPEN);
}

TEST_F(TintcoreFile, FailedSaveLeavesTheOldFileWhole)
{
    auto profile = tintcore_test::MakeSampleProfile();
    const QString path = Path(QStringLiteral("keep.icc"));
    ASSERT_TRUE(CProfileFileKTXv3().SaveData(path, profile.get(), 4));
    const QByteArray before = ReadAll(path);

    // With no entries this save fails over its data, and the second one below over its path. The
    // error codes keep the two apart.
    CProfileData noIcc; // the ICC writer needs an ICC entry
    CProfileFileICC icc;
    EXPECT_FALSE(icc.SaveData(path, &noIcc, 1));
    EXPECT_EQ(icc.GetError().GetErrorCode(), TCERR_DATA);
    CProfileFileKTXv3 v3;
    EXPECT_FALSE(v3.SaveData(Path(QStringLiteral("no/such/folder/x.icc")), profile.get(), 4));
    EXPECT_EQ(v3.GetError().GetErrorCode(), TCERR_WRITE);
    EXPECT_EQ(ReadAll(path), before);
    // The listing also shows that neither failed save left a partial or temporary file beside the
    // old one.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("keep.icc")});
}

TEST_F(TintcoreFile, CurveFilesRoundTripAt8And16Bits)
{
    for (int type : {CURVE_8BIT, CURVE_16BIT}) {
        CCurveData data;
        data.SetUsedType(type);
        for (int ink = 1; ink <= 3; ++ink)
            data.AddTail(tintcore_test::MakeCurve(type, ink, ink + 2));
        const QString path = Path(type == CURVE_8BIT ? QStringLiteral("p.curve8") : QStringLiteral("p.curve16"));
        CCurveFile file;
        ASSERT_TRUE(file.SaveFile(path, &data));
        // The size kept by the object has to equal the length of the file on disk.
        EXPECT_EQ(file.GetCurveDataSize(), ReadAll(path).size());
        CCurveData read;
        // This curve of ink 9 must be gone after loading: LoadFile replaces the contents, and an
        // appended list would not equal data.
        read.AddTail(tintcore_test::MakeCurve(CURVE_8BIT, 9));
        CCurveFile reader;
        ASSERT_TRUE(reader.LoadFile(path, &read));
        EXPECT_EQ(read, data);
        EXPECT_EQ(reader.GetCurveDataSize(), file.GetCurveDataSize());
    }
}

TEST_F(TintcoreFile, DamagedCurveFilesAreRefused)
{
    CCurveData data;
    data.SetUsedType(CURVE_16BIT);
    data.AddTail(tintcore_test::MakeCurve(CURVE_16BIT, 1));
    const QByteArray good = CCurveFile::Encode(data);
    QByteArray flipped = good;
    flipped[good.size() - 3] = 'x';
    QByteArray wrongType = good;
    wrongType[10] = 1;
    // Nothing at all, a cut within the first bytes, a missing last byte, two changed bytes at
    // different places, and one byte too many.
    for (const QByteArray& bytes : {QByteArray(), good.left(10), good.left(good.size() - 1), flipped, wrongType,
                                    good + "x"}) {
        CCurveData target;
        target.AddTail(tintcore_test::MakeCurve(CURVE_8BIT, 7));
        CError error;
        EXPECT_FALSE(CCurveFile::Decode(bytes, target, &error));
        EXPECT_TRUE(error.IsError());
        EXPECT_EQ(target.GetCount(), 1);
    }
    CCurveFile file;
    CCurveData target;
    EXPECT_FALSE(file.LoadFile(Path(QStringLiteral("none.curve8")), &target));
    EXPECT_EQ(file.GetError().GetErrorCode(), TCERR_OPEN);
}

TEST_F(TintcoreFile, ProfileAccessReadsWhatThePrintSettingsNeed)
{
    auto profile = tintcore_test::MakeSampleProfile();
    auto* large = static_cast<CLargeParameterEntry*>(profile->GetProfileDataEntry(ROUTE_4, ENTRY_LARGEPARAMETER));
    // Drops the record MakeFilledEntry added, so the one built here is alone in the entry.
    large->GetLargeParameterData()->DeleteLargeParameter();
    // A curing record with two patterns (Q = 2 values, S = 1 split of 2 values each).
    const int q = 2, s = 1, p = 2;
    // Gives 30 values for the first array, (1 + 13) * 2 + 2, and 8 for the second, (2 + 2) * 2.
    // The highest indexes used below are 28 and 7.
    const int sizes[] = {(s + 13) * p + 2, (q + 2) * p};
    auto* rec = CLargeParameterDataEntry::CreateLargeParameterDataEntry(2, sizes, 2);
    rec->SetCountValue(p);
    for (int j = 0; j < p; ++j) {
        // Start of pattern j in the first array: 4 for the first pattern and 18 for the second, 14
        // values apart.
        const int b = 4 + j * (s + 13);
        // Pattern 0 is for pass 8, and -1 lets pattern 1 match any pass.
        rec->SetParameter(b, 0, j == 0 ? 8 : -1); // pass
        rec->SetParameter(b + 1, 0, -1);
        rec->SetParameter(b + 2, 0, -1);
        rec->SetParameter(b + 3, 0, 100);
        rec->SetParameter(b + 8, 0, q);
        rec->SetParameter(b + 9, 0, s);
        rec->SetParameter(b + 10, 0, 2);
        // Pattern 0 gets the values 10 and 11, pattern 1 gets 20 and 21, so a value read back
        // tells which pattern was chosen.
        rec->SetParameter(j * (q + 2) + 2, 1, 10 * (j + 1));
        rec->SetParameter(j * (q + 2) + 3, 1, 10 * (j + 1) + 1);
    }
    large->GetLargeParameterData()->AddTail(rec);
    // The record was changed in the model, so it has to be packed into the entry's buffer before
    // the profile is saved.
    large->DataToBuffer();
    const QString path = Path(QStringLiteral("access.icc"));
    ASSERT_TRUE(CProfileFileKTXv3().SaveData(path, profile.get(), 0xF0C));

    CProfileAccess access;
    CError error;
    ASSERT_TRUE(access.Init(path, error)) << error.GetErrorText().toStdString();
    EXPECT_TRUE(access.IsV3Route());
    EXPECT_FALSE(access.IsICCRoot());
    QByteArray icc;
    EXPECT_GT(access.GetIccProfile(icc), 0);
    EXPECT_EQ(access.GetDotType(), 2);
    EXPECT_EQ(access.GetProfileInfo().GetValue(6), 720);
    int code = -1;
    EXPECT_TRUE(access.GetMultiCalibrationCode(code));
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(access.IsSupportTovaVersion());
    tagMaskParameters mask;
    ASSERT_TRUE(access.GetMaskParameters(mask));
    EXPECT_EQ(mask.nRequiredVersion[0], 5);
    int v = 0;
    // The sample's heater record has three values with 45 at index 2, so index 3 is out of range
    // and refused below.
    ASSERT_TRUE(access.GetHeaterTemperature(2, v));
    EXPECT_EQ(v, 45);
    EXPECT_FALSE(access.GetHeaterTemperature(3, v));
    ASSERT_TRUE(access.GetWaveFormParam(v));
    EXPECT_EQ(v, 7);
    EXPECT_FALSE(access.GetMediaCorrect(v));
    EXPECT_EQ(access.GetWaveParam(), 3);

    int count = 0;
    // Pass 4 does not match pattern 0, so the search goes on to pattern 1. The chosen pattern is
    // remembered for the parameter and split calls that follow, which name no pattern themselves.
    ASSERT_TRUE(access.GetUVLamp500ParamCount(count, 4, 0, 1, 100)); // pattern 1 (any pass)
    EXPECT_EQ(count, 2);
    ASSERT_TRUE(access.GetUVLamp500Parameter(1, v));
    EXPECT_EQ(v, 21);
    // Both patterns accept pass 8, and the value 10 shows that the first match wins.
    ASSERT_TRUE(access.GetUVLamp500ParamCount(count, 8, 0, 1, 100)); // pattern 0
    ASSERT_TRUE(access.GetUVLamp500Parameter(0, v));
    EXPECT_EQ(v, 10);
    ASSERT_TRUE(access.GetUVLamp500SplitCount(count));
    EXPECT_EQ(count, 1);
    ASSERT_TRUE(access.GetUVLamp500SplitParamCount(0, count));
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(access.GetUVLamp500ParamCount(count, 8, 0, 1, 201)); // no layer 201 pattern
    // The failed search above also drops the earlier choice, so no value of pattern 0 can be read
    // any more.
    EXPECT_FALSE(access.GetUVLamp500Parameter(0, v));

    CProfileAccess missing;
    EXPECT_FALSE(missing.Init(Path(QStringLiteral("none.icc")), error));
    EXPECT_EQ(error.GetErrorCode(), TCERR_OPEN);
}
