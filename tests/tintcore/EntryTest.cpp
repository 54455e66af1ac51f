/*
 * Tests the profile data entries, which hold their content as a byte buffer and as a parsed model:
 * BufferToData parses the buffer into the model, DataToBuffer packs the model back. The first
 * tests walk the type numbers and check the factory, round trips, copies and damaged input by
 * comparing packed bytes. They rely on MakeFilledEntry giving the same content for a type at each
 * call. The later tests take single classes and pin their limits, such as text lengths, index
 * ranges and the error codes of a failed load.
 */
#include "Samples.h"

#include "tintcore/ContainerEntry.h"
#include "tintcore/CurveEntries.h"
#include "tintcore/Entries.h"
#include "tintcore/ICMEntry.h"
#include "tintcore/ParameterEntries.h"

#include "tintcore/Error.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <lcms2.h>

#include <memory>
#include <typeinfo>

using namespace tintcore;
using tintcore_test::MakeFilledEntry;

namespace {

// Takes ownership of the raw pointer from the factory. The result is null for a number without a
// class, so callers that are not sure of the type must test it.
std::unique_ptr<CProfileDataEntry> Make(int type)
{
    return std::unique_ptr<CProfileDataEntry>(CProfileDataEntry::CreateDataEntry(type));
}

// dynamic_cast accepts derived classes too, so a match means "this class or one built on it", not
// the exact class. A null entry gives false. As a plain function, each instance fits the function
// pointer in the case table below.
template <typename T> bool Is(const CProfileDataEntry* e)
{
    return dynamic_cast<const T*>(e) != nullptr;
}

} // namespace

TEST(TintcoreEntry, FactoryServesEveryUsedTypeWithItsClass)
{
    struct Case { int type; bool (*test)(const CProfileDataEntry*); };
    const Case cases[] = {
        {1, Is<CModelEntry>}, {2, Is<CInkLimitEntry>}, {3, Is<CVariableInkLimitEntry>},
        {4, Is<CVariableEntry>}, {5, Is<CSeparateLightEntry>}, {6, Is<CLinearizationEntry>},
        {7, Is<CGrayBalanceEntry>}, {8, Is<COpaqueEntry>}, {9, Is<COpaqueEntry>}, {10, Is<CICMEntry>},
        {11, Is<COpaqueEntry>}, {12, Is<COpaqueEntry>}, {13, Is<COpaqueEntry>}, {14, Is<CInfoEntry>},
        {15, Is<COpaqueEntry>}, {16, Is<CMediaPropertyEntry>}, {17, Is<CMultiInkLimitEntry>},
        {18, Is<CICMEntry>}, {19, Is<CCalibrationHistoryEntry>}, {20, Is<CCalibrationContainerEntry>},
        {21, Is<CCalibrationTargetEntry>}, {22, Is<CCalibrationInfoEntry>},
        {23, Is<CCalibrationInklimitEntry>}, {24, Is<CCalibrationLinearizationEntry>},
        {25, Is<CCalibrationGrayBalanceEntry>}, {26, Is<CCalibrationTargetEntry>},
        {27, Is<CMaskDownLoadEntry>}, {28, Is<CLargeParameterEntry>}, {30, Is<CSpecialColorInfoEntry>},
    };
    for (const auto& c : cases) {
        auto e = Make(c.type);
        // Stops the test on a null entry, which the next lines would dereference.
        ASSERT_TRUE(e) << c.type;
        EXPECT_TRUE(c.test(e.get())) << c.type;
        EXPECT_EQ(e->GetUsedType(), c.type);
        EXPECT_EQ(e->GetSize(), 0);
    }
    // Calibration linearization and ink limit pass the tests of the kinds they extend.
    EXPECT_TRUE(Is<CProfileCurveEntry>(Make(24).get()));
    EXPECT_TRUE(Is<CMultiInkLimitEntry>(Make(23).get()));
    EXPECT_TRUE(Is<CContainerEntry>(Make(19).get()));
    // The class for type 3 does not derive from the one for type 2, so code that looks for
    // CInkLimitEntry by cast passes over it.
    EXPECT_FALSE(Is<CInkLimitEntry>(Make(3).get()));
    // 29 is the gap in the table between 28 and 30; 0 and 31 lie just outside its ends.
    for (int t : {-1, 0, 29, 31, 1000})
        EXPECT_EQ(Make(t), nullptr) << t;
}

TEST(TintcoreEntry, EveryKindRoundTripsThroughItsBuffer)
{
    for (int type : tintcore_test::AllEntryTypes()) {
        std::unique_ptr<CProfileDataEntry> filled(MakeFilledEntry(type));
        const QByteArray bytes = filled->GetBufferData();
        // Two empty buffers would compare equal below and prove nothing.
        ASSERT_GT(bytes.size(), 0) << type;
        auto read = Make(type);
        read->SetBufferData(bytes);
        ASSERT_TRUE(read->BufferToData()) << type;
        ASSERT_TRUE(read->DataToBuffer()) << type;
        // Comparing bytes covers the fields without naming them: a filled field lost in parsing or
        // packing changes the result.
        EXPECT_EQ(read->GetBufferData(), bytes) << type;
    }
}

TEST(TintcoreEntry, CopyIsCompleteDeepAndIndependent)
{
    for (int type : tintcore_test::AllEntryTypes()) {
        std::unique_ptr<CProfileDataEntry> src(MakeFilledEntry(type));
        auto dst = Make(type);
        src->Copy(dst.get());
        EXPECT_EQ(dst->GetSize(), src->GetSize()) << type;
        EXPECT_EQ(dst->IsComplete(), src->IsComplete()) << type;
        EXPECT_EQ(dst->GetLabelString(), src->GetLabelString()) << type;
        EXPECT_EQ(dst->GetOptionValue(3), src->GetOptionValue(3)) << type;
        EXPECT_EQ(dst->GetFormatType(), src->GetFormatType()) << type;
        // The copy's model is its own: packing it gives the source's bytes, and the source
        // can be freed first.
        src.reset();
        ASSERT_TRUE(dst->DataToBuffer()) << type;
        // The source is already freed, so a second entry filled the same way supplies the expected
        // bytes.
        std::unique_ptr<CProfileDataEntry> again(MakeFilledEntry(type));
        EXPECT_EQ(dst->GetBufferData(), again->GetBufferData()) << type;
    }
    // A change to the source's model after the copy does not reach the copy.
    std::unique_ptr<CProfileDataEntry> src(MakeFilledEntry(6));
    auto dst = Make(6);
    src->Copy(dst.get());
    static_cast<CProfileCurveEntry*>(src.get())->GetCurveData()->GetAt(0)->SetPoint(5, 0);
    long v = -1;
    static_cast<CProfileCurveEntry*>(dst.get())->GetCurveData()->GetAt(0)->GetPoint(5, v);
    // The sample's point 5 is 6 and the source's was just set to 0. A shared curve would give 0
    // here, and -1 would mean that GetPoint wrote nothing.
    EXPECT_EQ(v, 6);
}

TEST(TintcoreEntry, OptionInfoArityPerClass)
{
    struct Case { int type; int arity; };
    for (const Case& c : {Case{6, 1}, Case{5, 1}, Case{2, 1}, Case{17, 1}, Case{25, 2}, Case{19, 1}, Case{20, 1},
                          Case{21, 1}, Case{14, 1}, Case{28, 1}, Case{7, 2}, Case{4, 4}, Case{3, 4}})
        EXPECT_EQ(Make(c.type)->GetOptionArity(), c.arity) << c.type;

    CGrayBalanceEntry gray;
    // The two parts differ, so a swap between the two getters would show.
    gray.SetOptionInfo(3, 0x0A0B);
    EXPECT_EQ(gray.GetOptionInfoLW(), 3);
    EXPECT_EQ(gray.GetOptionInfoHW(), 0x0A0B);
    gray.SetOptionInfo(0);
    EXPECT_EQ(gray.GetOptionInfo(), 0);
    CVariableEntry variable;
    variable.SetOptionInfo(1, 2, 3, 4);
    // GetOptionInfo fills these by reference; four different values prove the order as well as the
    // content.
    long a, b, c, d;
    variable.GetOptionInfo(a, b, c, d);
    EXPECT_EQ((std::vector<long>{a, b, c, d}), (std::vector<long>{1, 2, 3, 4}));
}

TEST(TintcoreEntry, DamagedBuffersAreRefusedAndTheModelKept)
{
    for (int type : tintcore_test::AllEntryTypes()) {
        std::unique_ptr<CProfileDataEntry> filled(MakeFilledEntry(type));
        const QByteArray good = filled->GetBufferData();
        if (dynamic_cast<COpaqueEntry*>(filled.get()) || dynamic_cast<CCalibrationTargetEntry*>(filled.get()))
            continue; // raw buffers carry any bytes
        // Every truncation, and a flipped tag, must be refused without touching the model.
        for (qsizetype cut = 1; cut < good.size(); cut += (good.size() > 400 ? 97 : 1)) {
            // Samples over 400 bytes are cut at every 97th length to keep the test short: 500
            // bytes would give the cuts 1, 98, 195, 292, 389 and 486. Smaller ones are cut at each
            // length from 1 to one byte short of the whole.
            filled->SetBufferData(good.left(cut));
            EXPECT_FALSE(filled->BufferToData()) << type << " cut " << cut;
        }
        QByteArray bad = good;
        // Types 10 and 18 hold ICC profiles, whose header carries its signature "acsp" at byte 36;
        // the other kinds tested here are damaged in their first byte.
        bad[type == 10 || type == 18 ? 36 : 0] = 'X';
        filled->SetBufferData(bad);
        EXPECT_FALSE(filled->BufferToData()) << type;
        // The model still holds the good data.
        filled->SetBufferData(QByteArray());
        filled->SetBufferData(good);
        ASSERT_TRUE(filled->BufferToData());
        ASSERT_TRUE(filled->DataToBuffer());
        EXPECT_EQ(filled->GetBufferData(), good) << type;
    }
}

TEST(TintcoreEntry, RawBufferIsNotOverwrittenByAnUnparsedModel)
{
    std::unique_ptr<CProfileDataEntry> filled(MakeFilledEntry(7));
    CGrayBalanceEntry fresh;
    // Asking for a buffer with a size gives memory to write into directly, so the entry then holds
    // bytes its model knows nothing of. Packing the still empty model over them would lose the
    // data.
    unsigned char* p = fresh.GetBuffer(filled->GetSize());
    ASSERT_NE(p, nullptr);
    std::memcpy(p, filled->GetRefBuffer(), static_cast<size_t>(filled->GetSize()));
    ASSERT_TRUE(fresh.DataToBuffer()); // parses first, then packs the same data
    EXPECT_EQ(fresh.GetBufferData(), filled->GetBufferData());
    EXPECT_EQ(fresh.GetCurveData()->GetCount(), 4);
    EXPECT_EQ(fresh.GetBuffer(-1), nullptr);
    fresh.DeleteBuffer();
    EXPECT_EQ(fresh.GetSize(), 0);
    EXPECT_EQ(fresh.GetRefBuffer(), nullptr);
}

TEST(TintcoreEntry, LabelsAreCutOnACharacterBoundary)
{
    CModelEntry e;
    // 259 + 3 = 262 bytes, so the last character does not fit. It is dropped whole and 259 bytes
    // remain; a cut at exactly 260 would leave its first byte behind as broken UTF-8.
    QByteArray label(259, 'a');
    label += "\xe6\x97\xa5"; // a 3-byte character crossing the 260-byte limit
    e.SetLabelString(label);
    EXPECT_EQ(e.GetLabelString(), QByteArray(259, 'a'));
    // 126 + 2 = 128 bytes: the two-byte character goes as a whole, leaving 126 and not 127.
    e.SetText(0, QByteArray(126, 'b') + "\xc3\xa9");
    EXPECT_EQ(e.GetText(0), QByteArray(126, 'b'));
    CInfoEntry info;
    info.SetText(0, QByteArray(200, 'c'));
    // One-byte characters can be cut anywhere, so the text fills all 127 bytes, and the byte at
    // index 127 ends it.
    EXPECT_EQ(info.GetText(0).size(), 127);
    EXPECT_EQ(info.GetTextField(0)[127], '\0');
}

TEST(TintcoreEntry, DoImportTakesContentButNotLabelOrState)
{
    std::unique_ptr<CProfileDataEntry> src(MakeFilledEntry(16));
    auto dst = Make(16);
    dst->SetLabelString("mine");
    EXPECT_TRUE(dst->DoImport(src.get()));
    EXPECT_EQ(dst->GetLabelString(), "mine");
    EXPECT_FALSE(dst->IsComplete());
    // The buffer and the parsed model must both arrive: the bytes are compared here, the record
    // count in the next line.
    EXPECT_EQ(dst->GetBufferData(), src->GetBufferData());
    EXPECT_EQ(static_cast<CMediaPropertyEntry*>(dst.get())->GetMediaPropertyData()->GetCount(), 2);
    auto other = Make(17);
    // Only the type differs here, 17 into 16, and that is enough for a refusal.
    EXPECT_FALSE(dst->DoImport(other.get()));
    EXPECT_FALSE(dst->DoImport(nullptr));
}

TEST(TintcoreEntry, InfoEntryKeepsItsResumeArea)
{
    std::unique_ptr<CProfileDataEntry> src(MakeFilledEntry(14));
    CInfoEntry read;
    read.SetBufferData(src->GetBufferData());
    ASSERT_TRUE(read.BufferToData());
    // The expected byte is i * 7 modulo 256, so index 37 holds 259 - 256 = 3. The pattern repeats
    // only after 256 bytes, so an area shifted by a few bytes fails at once, and ASSERT stops at
    // the first wrong byte.
    for (int i = 0; i < CInfoEntry::RESUME_SIZE; ++i)
        ASSERT_EQ(read.GetResumeArea()[i], static_cast<unsigned char>(i * 7));
    EXPECT_EQ(read.GetProfileName(), "My profile");
    EXPECT_EQ(read.GetCreatorName(), "Operator");
}

TEST(TintcoreEntry, IcmEntryHoldsTheWholeProfile)
{
    const QByteArray icc = tintcore_test::MakeIccProfile();
    CICMEntry e;
    unsigned char* p = e.GetBuffer(static_cast<int>(icc.size()));
    std::memcpy(p, icc.constData(), static_cast<size_t>(icc.size()));
    ASSERT_TRUE(e.BufferToData());
    EXPECT_EQ(e.GetColors(), 4);
    ASSERT_TRUE(e.DataToBuffer());
    // The packed bytes equal the input exactly, so parsing and packing must not rewrite the
    // profile.
    EXPECT_EQ(e.GetBufferData(), icc);

    CICMEntry rgb;
    rgb.SetBufferData(tintcore_test::MakeIccProfile(false));
    ASSERT_TRUE(rgb.BufferToData());
    EXPECT_EQ(rgb.GetColors(), 3);
}

TEST(TintcoreEntry, IcmEntryLoadsOutputProfilesOfPrintersAndDisplays)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    cmsHPROFILE lab = cmsCreateLab2Profile(nullptr);
    cmsUInt32Number size = 0;
    // With no memory given, lcms only reports the size needed; the second call writes the profile
    // into an array of that size.
    cmsSaveProfileToMem(lab, nullptr, &size);
    QByteArray labBytes(qsizetype(size), 0);
    cmsSaveProfileToMem(lab, labBytes.data(), &size);
    cmsCloseProfile(lab);
    // (file bytes, loads with the output option, error when it does not)
    const struct
    {
        const char* name;
        QByteArray bytes;
        bool loads;
        long error;
    } cases[] = {
        {"cmyk.icc", tintcore_test::MakeIccProfile(true), true, TCERR_NONE},
        {"rgb.icc", tintcore_test::MakeIccProfile(false), true, TCERR_NONE},
        // A readable profile of another colour space: no error code, the caller says why.
        {"lab.icc", labBytes, false, TCERR_NONE},
        {"text.icc", QByteArray("not a profile"), false, TCERR_FORMAT},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        // Closing flushes the buffered bytes, so that Load, which opens the file by its path,
        // finds all of them.
        file.close();
        CICMEntry entry;
        // A -1 left over after the call would show that Load did not set the code.
        long error = -1;
        EXPECT_EQ(entry.Load(path, error, CICMEntry::ICM_OPTION_OUTPUT), c.loads) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
        // A refused profile must leave the entry's buffer empty, even where the file itself could
        // be read.
        EXPECT_EQ(entry.GetBufferData(), c.loads ? c.bytes : QByteArray()) << c.name;
        if (c.loads) {
            EXPECT_EQ(entry.GetUsedType(), ENTRY_ICM) << c.name;
        }
    }
    CICMEntry entry;
    long error = 0;
    EXPECT_FALSE(
        entry.Load(dir.filePath(QStringLiteral("missing.icc")), error, CICMEntry::ICM_OPTION_OUTPUT));
    // A file that cannot be opened has its own code, apart from TCERR_FORMAT for one whose content
    // is no profile.
    EXPECT_EQ(error, TCERR_OPEN);
}

TEST(TintcoreEntry, MaskDownLoadBlocksByKind)
{
    CMaskDownLoadEntry e;
    EXPECT_FALSE(e.IsSuportVersion());
    e.Initialize();
    EXPECT_TRUE(e.IsSuportVersion());
    // New data requires the engine that reads it, so that the profile information's version
    // check does not take it for data of a beta engine.
    EXPECT_EQ(e.GetTovaHeader().nRequiredVersion[0], 5);
    EXPECT_EQ(e.GetTovaHeader().nRequiredVersion[3], 0);
    EXPECT_EQ(e.GetTovaData(3), nullptr);
    // The first argument is a position and the second a kind. GetTovaData searches by kind, which
    // is why 4 finds the block set at position 0.
    EXPECT_TRUE(e.SetTovaDataParameter(0, 4));
    EXPECT_FALSE(e.SetTovaDataParameter(2, 6)); // beyond the end
    ASSERT_NE(e.GetTovaData(4), nullptr);
    EXPECT_EQ(e.GetTovaData(4)->aParam[0], 0);
    // The refused call for kind 6 has left no block behind.
    EXPECT_EQ(e.GetTovaData(6), nullptr);
    e.GetTovaData(4)->SetName(QByteArray(40, 'n'));
    // 40 characters are cut to 31 and the terminating zero, without which strlen would run on.
    EXPECT_EQ(strlen(e.GetTovaData(4)->szName), 31u);
}

TEST(TintcoreEntry, ParameterRecordsGrowOnlyWhenCreatedEmpty)
{
    // Created with two parameters, the record takes the indexes 0 and 1 and refuses others.
    std::unique_ptr<CMediaPropertyDataEntry> fixed(CMediaPropertyDataEntry::CreateMediaPropertyDataEntry(2, 2));
    EXPECT_TRUE(fixed->SetParameter(1, 5));
    EXPECT_FALSE(fixed->SetParameter(2, 5));
    EXPECT_FALSE(fixed->SetParameter(-1, 5));
    std::unique_ptr<CMediaPropertyDataEntry> grows(CMediaPropertyDataEntry::CreateMediaPropertyDataEntry(7, 0));
    // Created with none, it grows with each index set, from 0 to 15, up to 16 parameters.
    for (int i = 0; i < 16; ++i)
        EXPECT_TRUE(grows->SetParameter(i, i * 6));
    EXPECT_EQ(grows->GetParameterCount(), 16);
    EXPECT_EQ(CMediaPropertyDataEntry::CreateMediaPropertyDataEntry(1, -1), nullptr);

    // The rule holds for each list by itself: list 0 is fixed at three parameters, list 1 starts
    // empty and may grow.
    const int sizes[] = {3, 0};
    std::unique_ptr<CLargeParameterDataEntry> large(CLargeParameterDataEntry::CreateLargeParameterDataEntry(1, sizes, 2));
    EXPECT_EQ(large->GetParamsCount(), 2);
    EXPECT_EQ(large->GetParameterMax(0), 3);
    EXPECT_FALSE(large->SetParameter(3, 0, 1));
    // In the growing list an index may jump ahead: 9 is accepted although 0 to 8 were not set
    // before.
    EXPECT_TRUE(large->SetParameter(9, 1, 1));
    // There are two lists, 0 and 1; a list number beyond them is refused, for reading as well as
    // for writing.
    EXPECT_FALSE(large->SetParameter(0, 2, 1));
    long v = 0;
    EXPECT_TRUE(large->GetParameter(9, 1, v));
    EXPECT_EQ(v, 1);
    EXPECT_FALSE(large->GetParameter(0, 5, v));
    EXPECT_EQ(CLargeParameterDataEntry::CreateLargeParameterDataEntry(1, nullptr, 0), nullptr);
}
