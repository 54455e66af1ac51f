// The record layout of a special-colour selection in a profile: both writers value by value,
// write -> read -> write, the INI files the INI writer refuses with their messages, the stored
// records the read-back refuses, the rebuild of a stored record, and the silver density.

#include "support/TempInstallation.h"

#include "conditions/specialcolor/SpecialColorInfoRecord.h"
#include "platform/Format.h"
#include "platform/StringTable.h"
#include "tintcore/CurveFile.h"
#include "tintcore/Entries.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using Record = CSpecialColorInfoRecord::Record;
using Values = std::vector<int>;

// The four-part name is also the stem of the names below it: ":0" is added for the first selection
// and ":0:0" for that selection's first pattern.
const QString kBase = QStringLiteral("VM1601002:1OS720V:WF0:0040200101");
const QString kCurve = QStringLiteral("Variable001_004.curve16");

// Two patterns of three codes, one curve; the selection's keys replaced by, or added from,
// selectionKeys ("Key=value" lines).
QByteArray SelectionIni(const QByteArray& selectionKeys = {}, int flags = 7)
{
    // Starts from a complete, valid selection, so a test has to name just the keys it wants to be
    // different.
    QByteArray selection = "Name=Two patterns\r\nSPColorVersion=1.2\r\nVDCurveCount=1\r\n"
                           "VDCurveName1=Variable001_004.curve16\r\nPatternCount=2\r\nSPColorCountMax=3\r\n"
                           "ConditionFlag=" +
                           QByteArray::number(flags) + "\r\n";
    for (const QByteArray& line : selectionKeys.split('\n')) {
        // The key is the text before the first equals sign. An empty line, such as the one after a
        // closing line break, has no key and is passed over.
        const QByteArray key = line.trimmed().split('=').value(0);
        if (key.isEmpty())
            continue;
        // The key has to stand at the start of a line, or one that is the tail of a longer key
        // would match inside it. The first line has no line break before it and so needs its own
        // check.
        const qsizetype at = selection.startsWith(key + '=') ? 0 : selection.indexOf("\n" + key + '=');
        // A key that the default selection lacks, such as VDCurveName2, is added at the end.
        if (at < 0) {
            selection += line.trimmed() + "\r\n";
            continue;
        }
        // The position found is that of the line break before the key, so the line itself starts
        // one character later. Position 0 comes from the first-line check alone, as the text does
        // not begin with a line break. The old line goes together with its line break, since the
        // new one brings its own.
        const qsizetype start = at == 0 ? 0 : at + 1;
        selection.replace(start, selection.indexOf('\n', start) + 1 - start, line.trimmed() + "\r\n");
    }
    // The number of pattern sections is fixed at two. A changed PatternCount alters what the
    // selection claims, not what is there.
    return "[VM1601002:1OS720V:WF0:0040200101]\r\nSelectionCount=1\r\n"
           "[VM1601002:1OS720V:WF0:0040200101:0]\r\n" +
           selection +
           "[VM1601002:1OS720V:WF0:0040200101:0:0]\r\n"
           "SPColorPrintMethod=1\r\nSPColorSet=19\r\nSPColorCode1=133\r\nSPColorCode2=4\r\nSPColorCode3=7\r\n"
           "RecommendCondition=1\r\nRecommendLevel=2\r\nRecommendDensity=80\r\nVDCurveID=1\r\n"
           "[VM1601002:1OS720V:WF0:0040200101:0:1]\r\n"
           "SPColorPrintMethod=2\r\nSPColorSet=1\r\nSPColorCode1=7\r\nSPColorCode2=0\r\nSPColorCode3=5\r\n"
           "RecommendCondition=3\r\nRecommendLevel=4\r\nRecommendDensity=60\r\nVDCurveID=0\r\n";
}

Values Group(const Record& record, int group)
{
    // Returns the whole group in order, so that tests compare complete groups and notice a value
    // that has moved or been added.
    Values values;
    for (int i = 0; i < record.GetParameterMax(group); ++i) {
        long value = 0;
        record.GetParameter(i, group, value);
        values.push_back(int(value));
    }
    return values;
}

// The bytes of an entry holding the record: what a profile file stores.
QByteArray EntryBytes(const Record& record)
{
    tintcore::CSpecialColorInfoEntry entry;
    // The entry gets a clone, so the caller's record has no part in what the entry does with its
    // list.
    entry.GetSpecialColorInfoData()->AddTail(record.Clone());
    // Has to come before the bytes are fetched, because it turns the entry's data into the buffer.
    entry.DataToBuffer();
    return entry.GetBufferData();
}

// Offers two ways from INI text to a result: Reader stops at the found selection, for tests that
// load conditions, and FromIni goes on to the finished record. Both write the installation's INI,
// so the latest text replaces the one before.
class SpecialColorInfoRecordTest : public InstallationTest
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test works on an incomplete
    // installation.
    void SetUp() override { ASSERT_TRUE(m_install.IsValid()); }

    // A reader of the INI text with its selection found.
    std::unique_ptr<SpecialColorInfoReader> Reader(const QByteArray& text)
    {
        m_install.WriteFile(QStringLiteral("Parameter/SpColorInfo.ini"), text);
        // The reader is built without a path and takes the file just written, so the writing has
        // to come first.
        auto reader = std::make_unique<SpecialColorInfoReader>();
        // These keys must spell the headers of SelectionIni. The text has no section for pass 6,
        // so the four-part section is the one that is found.
        reader->FindSelection(QStringLiteral("VM1601002"), QStringLiteral("1OS720V"), QStringLiteral("0040200101"),
                              QStringLiteral("WF0"), 6);
        return reader;
    }
    CSpecialColorInfoRecord::RecordPtr FromIni(const QByteArray& text, CSpecialColorInfoError* error = nullptr)
    {
        CSpecialColorInfoError ignored;
        // The 0 picks the first selection below the base section. A null result means refusal, and
        // the reason is in the error, which goes to a local one when the caller has not asked for
        // it.
        return CSpecialColorInfoRecord::WriteFromIni(*Reader(text), kBase, 0, error ? *error : ignored);
    }
    int CurveBytes() const { return int(QFile(m_install.Path(QStringLiteral("Preset/Variable/16bit/") + kCurve)).size()); }
    // The closing slash is needed because file names are added to this text directly.
    QString Temp() const { return m_install.Path(QStringLiteral("Tmp/")); }
};

// Group 0 is four leading values and then 15 for each pattern, 34 in all; the first is the size in
// bytes, 4 * 34 = 136. The link value of pattern 0 is 4*15*1 + 0 + 5 = 65, that of pattern 1 is 0
// + 40 + 5 = 45.
TEST_F(SpecialColorInfoRecordTest, IniWriterValues)
{
    const auto record = FromIni(SelectionIni());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetUsedType(), 1);
    EXPECT_EQ(record->GetPatternCount(), 2);
    // 4 + 2 * (3 + 12) values; the link values 4*15*(P-1-p) + 40p + 5; reserved -1.
    EXPECT_EQ(Group(*record, 0), (Values{136, 65538, 1, CurveBytes(),                    //
                                         1, 3, 1, 19, 3, 133, 4, 7, -1, -1, -1, -1, 1, 10, 65, //
                                         2, 3, 2, 1, 3, 7, 0, 5, -1, -1, -1, -1, 3, 10, 45}));
    // Group 1 has ten values for each pattern: the pattern number, counted from 1 here, then at
    // places 2 to 4 the level, the density and the curve number. The INI writer fills the rest
    // with 0.
    EXPECT_EQ(Group(*record, 1), (Values{1, 0, 2, 80, 1, 0, 0, 0, 0, 0, //
                                         2, 0, 4, 60, 0, 0, 0, 0, 0, 0}));
    ASSERT_EQ(record->GetVDCount(), 1);
    EXPECT_EQ(record->GetVDSize(0), CurveBytes());
    tintcore::CCurveData file;
    // Loads the same file apart from the writer, so the stored curve is checked by content and not
    // by size alone.
    ASSERT_TRUE(tintcore::CCurveFile().LoadFile(m_install.Path(QStringLiteral("Preset/Variable/16bit/") + kCurve), &file));
    EXPECT_EQ(*record->GetVDCurve(0), file);
}

// Bit 1 stands for the print method, bit 2 for the set code and bit 4 for the codes. Flags 6
// therefore give a count of 2 with the method as -1. Bit 8 belongs to none of them and adds
// nothing to the count.
TEST_F(SpecialColorInfoRecordTest, IniWriterWritesMinusOneForEachMissingFlag)
{
    const struct
    {
        int flags;
        int count;
        Values methodSetCodes; // [6], [7], [9..11] of pattern 0
    } cases[] = {
        {0, 0, {-1, -1, -1, -1, -1}},  {1, 1, {1, -1, -1, -1, -1}},   {2, 1, {-1, 19, -1, -1, -1}},
        {4, 1, {-1, -1, 133, 4, 7}},   {6, 2, {-1, 19, 133, 4, 7}},   {8, 0, {-1, -1, -1, -1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        const auto record = FromIni(SelectionIni({}, c.flags));
        ASSERT_NE(record, nullptr);
        const Values group0 = Group(*record, 0);
        EXPECT_EQ(group0[5], c.count);
        // Leaves out value 8, the code count, which stands between the set code and the codes.
        EXPECT_EQ((Values{group0[6], group0[7], group0[9], group0[10], group0[11]}), c.methodSetCodes);
    }
}

// Starts from the same INI text as the INI writer's test but goes through the loaded condition,
// and the two layouts differ. With numbers from 0 the links are 4*15*2 + 0 + 5 = 125 and 60 + 40 +
// 5 = 105, and the second pattern's recommendation 3 is written as 1.
TEST_F(SpecialColorInfoRecordTest, ConditionWriterValuesAndRoundTrip)
{
    const auto reader = Reader(SelectionIni());
    ASSERT_TRUE(reader->LoadConditions());
    ASSERT_EQ(reader->GetConditions().size(), 1u);
    const CSpecialColorInfoConditionData& data = *reader->GetConditions().front();
    const auto record = CSpecialColorInfoRecord::WriteFromCondition(data);
    ASSERT_NE(record, nullptr);
    // Pattern numbers from 0, reserved 255, links 4*15*(P-p) + 40p + 5; the recommend flag 0/1.
    EXPECT_EQ(Group(*record, 0), (Values{136, 65538, 1, CurveBytes(),                             //
                                         0, 3, 1, 19, 3, 133, 4, 7, 255, 255, 255, 255, 1, 10, 125, //
                                         1, 3, 2, 1, 3, 7, 0, 5, 255, 255, 255, 255, 1, 10, 105}));
    EXPECT_EQ(Group(*record, 1), (Values{0, 255, 2, 80, 1, 255, 255, 255, 255, 255, //
                                         1, 255, 4, 60, 0, 255, 255, 255, 255, 255}));
    EXPECT_EQ(record->GetVDSize(0), CurveBytes());

    // Write -> read -> write gives the same bytes.
    CSpecialColorInfoConditionData read;
    // The curves pass through a file in the given folder on their way back, which is why a folder
    // is needed at all. The check below shows that the file is gone afterwards.
    ASSERT_TRUE(CSpecialColorInfoRecord::ReadBack(*record, read, Temp()));
    EXPECT_EQ(read.m_arrCurveSizes, (std::vector<int>{CurveBytes()}));
    EXPECT_FALSE(QFile::exists(Temp() + QStringLiteral("TmpVD.curve")));
    const auto again = CSpecialColorInfoRecord::WriteFromCondition(read);
    ASSERT_NE(again, nullptr);
    // Compares the stored bytes, which reach further than the two value groups.
    EXPECT_EQ(EntryBytes(*again), EntryBytes(*record));

    // The silver density of the recommended metallic pattern, changed and written.
    EXPECT_EQ(read.GetMetallicPatternValue(), 80);
    read.SetMetallicPatternValue(45);
    const auto edited = CSpecialColorInfoRecord::WriteFromCondition(read);
    Values expected = Group(*record, 1);
    // Place 3 of group 1 is the first pattern's density. The second pattern has set code 1 and not
    // 19, so its 60 has to stay.
    expected[3] = 45;
    EXPECT_EQ(Group(*edited, 1), expected);
    EXPECT_EQ(Group(*edited, 0), Group(*record, 0));
}

// Reading back accepts a record of the INI writer, but writing it again does not restore that
// layout: the numbers, the filling and the links come out in the other writer's form.
TEST_F(SpecialColorInfoRecordTest, IniRecordReadBackWritesTheConditionLayout)
{
    const auto ini = FromIni(SelectionIni());
    CSpecialColorInfoConditionData read;
    ASSERT_TRUE(CSpecialColorInfoRecord::ReadBack(*ini, read, Temp()));
    EXPECT_EQ(read.m_nVersion, 65538);
    EXPECT_EQ(read.m_nCodeCount, 3);
    EXPECT_EQ(read.GetConditionFlagCount(), 3);
    ASSERT_EQ(read.m_listPatterns.size(), 2u);
    EXPECT_EQ(read.m_listPatterns[1].nRecommend, 3) << "as the INI writer stored it";
    EXPECT_EQ(read.GetMetallicPatternValue(), 80);
    const auto rewritten = CSpecialColorInfoRecord::WriteFromCondition(read);
    const Values group0 = Group(*rewritten, 0);
    // The second pattern starts at 4 + 15 = 19. The places picked are the two pattern numbers (4
    // and 19), one filling value (12) and the two links (18 and 33).
    EXPECT_EQ((Values{group0[4], group0[12], group0[18], group0[19], group0[33]}), (Values{0, 255, 125, 1, 105}));
}

TEST_F(SpecialColorInfoRecordTest, MalformedIniFilesAreRefusedWithTheirReason)
{
    // The refusals name the selection's own section, which is the base name with its index.
    const QString selection = kBase + QStringLiteral(":0");
    const QString curves = m_install.Path(QStringLiteral("Preset/Variable/16bit/"));
    // A curve file that is there but cannot be loaded. It gets the same message as one that is
    // missing.
    m_install.WriteFile(QStringLiteral("Preset/Variable/16bit/Broken.curve16"), "VLMCURV\0 not a curve");
    // There are two kinds of refusal: 60303 names the section and the key with its value, 60302
    // the path of the curve file. The reader is less strict about curves: a bad count costs it the
    // whole selection, a bad curve does not.
    const struct
    {
        const char* what;
        QByteArray text;
        unsigned message;
        QString detail;
        size_t readerKeeps; // records LoadConditions makes of the selection
    } cases[] = {
        {"more codes than a pattern holds", SelectionIni("SPColorCountMax=11\r\n"), 60303,
         "[" + selection + "] SPColorCountMax=11", 0},
        {"negative code count", SelectionIni("SPColorCountMax=-1\r\n"), 60303, "[" + selection + "] SPColorCountMax=-1",
         0},
        {"too many patterns", SelectionIni("PatternCount=257\r\n"), 60303, "[" + selection + "] PatternCount=257", 0},
        {"negative pattern count", SelectionIni("PatternCount=-3\r\n"), 60303, "[" + selection + "] PatternCount=-3", 0},
        {"too many curves", SelectionIni("VDCurveCount=65\r\n"), 60303, "[" + selection + "] VDCurveCount=65", 0},
        {"a curve without a name", SelectionIni("VDCurveCount=2\r\n"), 60303, "[" + selection + "] VDCurveName2=", 1},
        {"a missing curve file", SelectionIni("VDCurveName1=Missing.curve16\r\n"), 60302, curves + "Missing.curve16", 1},
        {"a corrupt curve file", SelectionIni("VDCurveName1=Broken.curve16\r\n"), 60302, curves + "Broken.curve16", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CSpecialColorInfoError error;
        EXPECT_EQ(FromIni(c.text, &error), nullptr);
        EXPECT_EQ(error.nMessageId, c.message);
        EXPECT_EQ(error.strDetail, c.detail);
        // The shown text is the message's string with the detail put in, so both have to be right
        // for the user to see the cause.
        EXPECT_EQ(error.GetText(), platform::Format(platform::LoadString(c.message), {c.detail}));
        const auto reader = Reader(c.text);
        reader->LoadConditions();
        EXPECT_EQ(reader->GetConditions().size(), c.readerKeeps);
    }
    // A curve the reader cannot load is left out of its record.
    const auto reader = Reader(SelectionIni("VDCurveName1=Missing.curve16\r\n"));
    reader->LoadConditions();
    EXPECT_TRUE(reader->GetConditions().front()->m_arrCurves.empty());
}

// Each row changes one value of a good record. Index 8 is the first pattern's code count and 23
// the second's. Ten codes there need 10 + 12 = 22 values from place 19 on, up to 41, but the group
// ends at 34. The last row claims 4 bytes more than the group has.
TEST_F(SpecialColorInfoRecordTest, StoredRecordsThatDoNotFitTheirGroupsAreUnreadable)
{
    const auto good = FromIni(SelectionIni());
    const struct
    {
        const char* what;
        int index; // group-0 value replaced
        int value;
    } cases[] = {
        {"a code count above 10", 8, 11},
        {"a negative code count", 8, -1},
        {"a code count running past the group", 23, 10},
        {"a size beyond the group", 0, 4 * 34 + 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new clone for each row, so that the damage does not add up.
        std::unique_ptr<Record> broken(good->Clone());
        ASSERT_TRUE(broken->SetParameter(c.index, 0, c.value));
        CSpecialColorInfoConditionData data;
        data.m_strName = QStringLiteral("kept");
        data.m_nVersion = 7;
        EXPECT_FALSE(CSpecialColorInfoRecord::ReadBack(*broken, data, Temp()));
        // A refused record leaves the caller's data as it was, so what has been read must not
        // reach it before all checks are passed.
        EXPECT_EQ(data.m_nVersion, 7);
        EXPECT_TRUE(data.m_listPatterns.empty());
    }
    // Group 1 shorter than the patterns need.
    std::unique_ptr<Record> shortRecord(Record::CreateSpecialColorInfoDataEntry(1, 34, 15));
    // Copies a valid group 0, which leaves the length of group 1 as the one fault: 15 values where
    // two patterns need 2 * 10.
    for (int i = 0; i < 34; ++i)
        shortRecord->SetParameter(i, 0, Group(*good, 0)[size_t(i)]);
    CSpecialColorInfoConditionData data;
    EXPECT_FALSE(CSpecialColorInfoRecord::ReadBack(*shortRecord, data, Temp()));
    // No temporary folder: the curves cannot go through the file.
    EXPECT_FALSE(CSpecialColorInfoRecord::ReadBack(*good, data, QString()));
}

TEST_F(SpecialColorInfoRecordTest, RebuildKeepsAStoredRecordWhoseSizesFit)
{
    const auto saved = FromIni(SelectionIni());
    const auto rebuilt = CSpecialColorInfoRecord::Rebuild(*saved);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_TRUE(*rebuilt == *saved);
    // The first pattern's code count no longer gives the stored group sizes.
    for (int codes : {2, 11, -5}) {
        std::unique_ptr<Record> odd(saved->Clone());
        odd->SetParameter(CSpecialColorInfoRecord::FIRST_CODE_COUNT, 0, codes);
        EXPECT_EQ(CSpecialColorInfoRecord::Rebuild(*odd), nullptr) << codes;
    }
}

TEST(SpecialColorInfoConditionDataTest, FlagsAndTheSilverDensity)
{
    CSpecialColorInfoConditionData data;
    // Three bits count, so 15 gives 3 and 8 gives 0.
    for (const auto& [flags, count] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {6, 2}, {7, 3}, {15, 3}, {8, 0}}) {
        data.m_nConditionFlags = flags;
        EXPECT_EQ(data.GetConditionFlagCount(), count) << flags;
    }
    using Pattern = CSpecialColorInfoConditionData::tagPattern;
    // Takes the fields that decide whether a pattern is silver, and its density. The codes not
    // given keep their initial value.
    const auto pattern = [](int set, std::vector<int> codes, int recommend, int density) {
        Pattern p;
        p.nSetCode = set;
        std::copy(codes.begin(), codes.end(), p.anCodes);
        p.nRecommend = recommend;
        p.nDensity = density;
        return p;
    };
    // Has to be smaller than the third pattern's list of codes: with 2, its 133 in third place is
    // no longer looked at.
    data.m_nCodeCount = 2;
    data.m_listPatterns = {
        pattern(19, {4, 133}, 0, 10),  // silver, not recommended
        pattern(1, {133, 4}, 1, 20),   // not the metallic set
        pattern(19, {4, 7, 133}, 1, 30), // 133 beyond the code count
        pattern(19, {133}, 1, 40),
    };
    // Reading wants a silver pattern that is recommended, so the first one with its 10 is passed
    // over. The code 133 counts in either of the two places.
    EXPECT_EQ(data.GetMetallicPatternValue(), 40);
    data.SetMetallicPatternValue(55);
    Values densities;
    for (const Pattern& p : data.m_listPatterns)
        densities.push_back(p.nDensity);
    // Setting reaches further than reading: the first pattern changes from 10 to 55 although it is
    // not recommended. The other two are not silver and keep 20 and 30.
    EXPECT_EQ(densities, (Values{55, 20, 30, 55}));
    data.m_listPatterns.pop_back();
    // The first pattern is still silver, but no recommended one is left, and so there is no value
    // to return.
    EXPECT_EQ(data.GetMetallicPatternValue(), -1);
}

} // namespace
