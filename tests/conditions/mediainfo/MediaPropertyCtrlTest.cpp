// The media-property controller on the demo installation: its values and records per model,
// the clamping load, the summary label, the label rebuilt for the label file, the effective
// pass count, the import and its refusals, the default records, and a save and reload through
// a profile file.

#include "MediaInfoFixture.h"

#include "profile/entries/EntryCtrlFactory.h"
#include "tintcore/Entries.h"
#include "tintcore/ProfileFile.h"

#include <QFile>

namespace mediainfo::test {
namespace {

const std::vector<int> kDefaultPassDensity = {6, 13, 19, 25, 31, 38, 44, 50, 56, 63, 69, 75, 81, 88, 94, 100};
// A loaded record 8 overwrites these from the front. The short record in the load test replaces
// the first two values and leaves 0, 1, 5, 1, 24, 0 standing.
const std::vector<int> kDefaultSerratedEdge = {2, 128, 0, 1, 5, 1, 24, 0};

using MediaPropertyCtrlTest = MediaInfoTest;

// Nothing is set between making the controller and saving it, so records 1, 2, 4 and 11, which
// depend on a "set" flag, must be absent. Record 10 is written even when unset, as -1. In the
// label, heaters and feed speed still appear, as N/A, while an unset feed correction gets no text
// at all.
TEST_F(MediaPropertyCtrlTest, DefaultsRecordsAndSummaryOfEachDemoModel)
{
    struct Case
    {
        QString model;
        std::vector<Record> records;
        QString label;
    };
    const Case cases[] = {
        {kVM1,
         {{5, {1}}, {6, {1, 2, 4}}, {7, kDefaultPassDensity}, {8, kDefaultSerratedEdge}, {10, {-1}}},
         "Pre heater : N/A  Print heater : N/A  After heater : N/A  Media feed speed : N/A  "},
        // Drop-size mode 2 without initial marks starts from the last selection's (unset) value.
        {kUV, {{6, {-1, -1, -1}}, {9, {80, 50}}}, "Platen heater : N/A  UV irradiation :  80, 50  "},
        {kVB, {{3, {1}}}, "Dot size : Small dots  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model.toStdString());
        CMediaPropertyCtrl* ctrl = MakeCtrl(c.model);
        // A null argument makes the controller save to its own entry, which is why the results are
        // read from m_pEntry.
        ASSERT_TRUE(ctrl->SaveToEntry(nullptr));
        EXPECT_EQ(Records(*m_pEntry), c.records);
        EXPECT_EQ(Label(*m_pEntry), c.label);
        EXPECT_TRUE(m_pEntry->IsComplete());
    }
}

TEST_F(MediaPropertyCtrlTest, ChoiceListsAndValuesFromTheModelTable)
{
    // The controllers in this test share m_profile, so each one is checked before the next is
    // made. That matters for GetWaveForm below, which reads the profile and not the controller.
    CMediaPropertyCtrl* vm = MakeCtrl(kVM1);
    EXPECT_TRUE(vm->m_bAdjustmentSupported);
    EXPECT_EQ(vm->m_nHeaterCount, 3);
    EXPECT_EQ(vm->m_nDotSizeMode, 0) << "a drop-size model has no dot-size setting";
    EXPECT_EQ(vm->m_nDropSizeCount, 3);
    EXPECT_EQ(vm->m_arrDropSize, (std::vector<int>{1, 2, 4})) << "the records marked initial";
    EXPECT_EQ(vm->GetDropSizeMinValue(), 1);
    EXPECT_EQ(vm->GetDropSizeMaxValue(), 4);
    EXPECT_EQ(vm->GetWaveFormChoices(),
              (std::vector<CMediaChoice>{{"WF1 Standard", 1}, {"WF2 Fine", 2}, {"WF3 Smooth", 3}}));
    EXPECT_EQ(vm->m_nWaveForm, 1);
    EXPECT_EQ(m_profile.GetWaveForm(), 1) << "the profile carries the first choice, as record 5 will";
    EXPECT_EQ(vm->GetTopBlowerChoices(), (std::vector<CMediaChoice>{{"Low", 0}, {"High", 1}}));
    // Unlike the wave form, the top blower does not fall back to its first choice. It stays at -1,
    // the value that record 10 then carries.
    EXPECT_EQ(vm->m_nTopBlower, -1);
    EXPECT_TRUE(vm->GetFeedDirectionChoices().empty());
    // The speed has a usable default of 100 although m_bFeedSpeedSet is off. The flag, not the
    // value, decides whether record 4 is written and whether the label shows a number or N/A.
    EXPECT_EQ(vm->m_nFeedSpeed, 100);
    EXPECT_EQ(vm->GetDotSizeChoices(), (std::vector<CMediaChoice>{{"Default", 0}})) << "no dot-size INI section";

    CMediaPropertyCtrl* uv = MakeCtrl(kUV);
    EXPECT_EQ(uv->m_nDropSizeMode, 2);
    EXPECT_EQ(uv->GetDropSelectionCount(), 3);
    int large = 0, middle = 0, small = 0;
    ASSERT_TRUE(uv->GetDropSizes(1, large, middle, small));
    EXPECT_EQ(std::tuple(large, middle, small), std::tuple(7, 5, 3));
    // Selections count from zero, so with three of them index 2 is the last and index 3 is
    // refused.
    EXPECT_FALSE(uv->GetDropSizes(3, large, middle, small));
    EXPECT_EQ(uv->m_arrLampValue, (std::vector<int>{80, 50}));

    CMediaPropertyCtrl* vb = MakeCtrl(kVB);
    EXPECT_EQ(vb->m_nDotSizeMode, 1);
    EXPECT_EQ(vb->m_nDotSize, 1);
    EXPECT_EQ(vb->GetFeedDirectionChoices(), (std::vector<CMediaChoice>{{"Forward", 0}, {"Reverse", 1}}));
    // The two lookups fail differently. A dot size must always resolve, because record 3 is
    // written without any flag, so an unknown code becomes the first choice. A feed direction is
    // optional, so an unknown code gives -1 and a load leaves it unset.
    EXPECT_EQ(vb->FindDotSize(7), 1) << "an unknown dot size reads as the first";
    EXPECT_EQ(vb->FindFeedDirection(7), -1);

    // A V2 profile keeps no pass-density table; a metallic one starts with every heater on.
    CMediaPropertyCtrl* v2 = MakeCtrl(kVM1, 0, 8, false);
    EXPECT_EQ(v2->m_nPassDensityCount, 0);
    CMediaPropertyCtrl* metallic = MakeCtrl(kVM1, 0, 8, true, true);
    EXPECT_TRUE(metallic->m_bHeatersSet);
    EXPECT_EQ(metallic->m_arrHeaterOn, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(metallic->m_arrHeaterValue[0], 35);
}

TEST_F(MediaPropertyCtrlTest, SetValuesBecomeRecordsAndSummary)
{
    CMediaPropertyCtrl* ctrl = MakeCtrl(kVM1);
    ctrl->m_bAdjustmentSet = true;
    ctrl->m_nAdjustment = -5;
    ctrl->m_bHeatersSet = true;
    // The second heater is off but keeps the value 30. The save writes 0 for it, so record 2
    // becomes {45, 0, 25} and the label says OFF. A load reads that 0 back as off, so the 30 does
    // not survive a round trip.
    ctrl->m_arrHeaterOn = {1, 0, 1};
    ctrl->m_arrHeaterValue = {45, 30, 25};
    ctrl->m_bFeedSpeedSet = true;
    ctrl->m_nFeedSpeed = 70;
    ctrl->m_nWaveForm = 2;
    ctrl->m_bTopBlowerSet = true;
    ctrl->m_nTopBlower = 1;
    ASSERT_TRUE(ctrl->SaveToEntry(nullptr));
    EXPECT_EQ(Records(*m_pEntry), (std::vector<Record>{{1, {-5}},
                                                       {2, {45, 0, 25}},
                                                       {4, {70}},
                                                       {5, {2}},
                                                       {6, {1, 2, 4}},
                                                       {7, kDefaultPassDensity},
                                                       {8, kDefaultSerratedEdge},
                                                       {10, {1}}}));
    // Every heater of the model is listed, also the one no page shows.
    EXPECT_EQ(Label(*m_pEntry), "Feed correction value : -5  Pre heater : 45 C  Print heater : OFF  After heater : "
                                "25 C  Media feed speed : 70 %  ");
    // The buffer holds what the records say.
    tintcore::CMediaPropertyEntry reread;
    // Parsing a second entry from the raw bytes shows that SaveToEntry refreshed the buffer as
    // well as the record list. Comparing m_pEntry alone would miss a stale buffer.
    reread.SetBufferData(m_pEntry->GetBufferData());
    ASSERT_TRUE(reread.BufferToData());
    EXPECT_EQ(Records(reread), Records(*m_pEntry));

    // The feed direction goes into the profile's header flag too.
    CMediaPropertyCtrl* vb = MakeCtrl(kVB);
    vb->m_bFeedDirectionSet = true;
    vb->m_nFeedDirection = 1;
    // 9 is not a dot size this model offers. Saving does not check it: the number goes into record
    // 3 as it is, and the label names it as unknown. Only a load replaces unknown codes.
    vb->m_nDotSize = 9;
    ASSERT_TRUE(vb->SaveToEntry(nullptr));
    EXPECT_EQ(Records(*m_pEntry), (std::vector<Record>{{3, {9}}, {11, {1}}}));
    EXPECT_EQ(Label(*m_pEntry), "Dot size : Unknown setting(9)  ");
    EXPECT_EQ(m_profile.GetFeedDirectionFlag(), 1);
    // Only the flag is cleared, and m_nFeedDirection still holds 1. That is enough to drop record
    // 11 and to put the profile's header flag back to 0, so a direction saved earlier does not
    // linger there.
    vb->m_bFeedDirectionSet = false;
    vb->m_nDotSize = 0;
    ASSERT_TRUE(vb->SaveToEntry(nullptr));
    EXPECT_EQ(Records(*m_pEntry), (std::vector<Record>{{3, {0}}}));
    EXPECT_EQ(Label(*m_pEntry), "Dot size : Printer default setting.  ");
    EXPECT_EQ(m_profile.GetFeedDirectionFlag(), 0);

    // Any other entry is refused.
    tintcore::CInfoEntry info;
    // The entry is a valid object of another type, so the refusal depends on the entry's type and
    // not on a null check.
    EXPECT_FALSE(vb->SaveToEntry(&info));
}

TEST_F(MediaPropertyCtrlTest, PresetModeSummaryNamesThePresetInTheSystemLanguage)
{
    // In this lamp mode the single lamp value is a preset number counted from 1, not an
    // irradiation level: 2 gives "Strong curing", the second name. Keys and presets are put in
    // place before the controller is made.
    SetModelKeys(kUV, {"LampMode=2", "LampParameterCount=1", "LampCount=1"});
    AddUvPresets();
    CMediaPropertyCtrl* ctrl = MakeCtrl(kUV);
    ASSERT_EQ(COutPutConditionDataSingleton::GetInstance()->GetUVCuringPresetCount(), 4)
        << "both internal codes of VM16-01 hand their presets to the one list";
    ctrl->m_arrLampValue = {2};
    ASSERT_TRUE(ctrl->SaveToEntry(nullptr));
    EXPECT_EQ(Records(*m_pEntry), (std::vector<Record>{{6, {-1, -1, -1}}, {9, {2}}}));
    EXPECT_EQ(Label(*m_pEntry), "Platen heater : N/A  UV irradiation : Strong curing  ");
    // These are the nearest numbers outside the four presets, one on each side. The save still
    // succeeds and leaves the name blank.
    for (int outside : {0, 5}) {
        ctrl->m_arrLampValue = {outside};
        ASSERT_TRUE(ctrl->SaveToEntry(nullptr));
        EXPECT_EQ(Label(*m_pEntry), "Platen heater : N/A  UV irradiation :   ") << outside;
    }

    m_install.SetJapanese(true);
    // Dropping the singleton makes the next access build it again, so the language switch takes
    // effect. Only the preset name changes; the fixed label texts stay in English.
    CAppParamSingleton::DeleteInstance();
    ctrl->m_arrLampValue = {1};
    ASSERT_TRUE(ctrl->SaveToEntry(nullptr));
    EXPECT_EQ(Label(*m_pEntry), QStringLiteral("Platen heater : N/A  UV irradiation : 標準硬化  "));
}

TEST_F(MediaPropertyCtrlTest, LoadClampsEachRecordIntoTheModel)
{
    struct Case
    {
        const char* what;
        QString model;
        std::vector<Record> records;
        std::function<void(const CMediaPropertyCtrl&)> check;
    };
    const Case cases[] = {
        {"feed correction above", kVM1, {{1, {300}}},
         [](auto& c) { EXPECT_TRUE(c.m_bAdjustmentSet); EXPECT_EQ(c.m_nAdjustment, 255); }},
        {"feed correction below", kVM1, {{1, {-300}}}, [](auto& c) { EXPECT_EQ(c.m_nAdjustment, -255); }},
        {"feed correction without range", kUV, {{1, {3}}}, [](auto& c) { EXPECT_FALSE(c.m_bAdjustmentSet); }},
        {"heaters: range, off, count", kVM1, {{2, {60, 0, 9999, 44}}},
         [](auto& c) {
             // The heater range is 20 to 50, so 60 becomes 50. Zero means off and must not be
             // raised to 20. The fourth value has no heater on this model and is dropped.
             EXPECT_TRUE(c.m_bHeatersSet);
             EXPECT_EQ(c.m_arrHeaterValue.size(), 3u);
             EXPECT_EQ(c.m_arrHeaterOn[0], 1); EXPECT_EQ(c.m_arrHeaterValue[0], 50);
             EXPECT_EQ(c.m_arrHeaterOn[1], 0); EXPECT_EQ(c.m_arrHeaterValue[1], 0);
         }},
        {"heater below", kVM1, {{2, {5}}}, [](auto& c) { EXPECT_EQ(c.m_arrHeaterValue[0], 20); }},
        {"choice heater within its choices", kUV, {{2, {45}}}, [](auto& c) { EXPECT_EQ(c.m_arrHeaterValue[0], 45); }},
        {"choice heater above", kUV, {{2, {99}}}, [](auto& c) { EXPECT_EQ(c.m_arrHeaterValue[0], 50); }},
        {"choice heater off", kUV, {{2, {0}}},
         [](auto& c) { EXPECT_TRUE(c.m_bHeatersSet); EXPECT_EQ(c.m_arrHeaterOn[0], 0); }},
        {"dot size known", kVB, {{3, {2}}}, [](auto& c) { EXPECT_EQ(c.m_nDotSize, 2); }},
        {"dot size unknown", kVB, {{3, {7}}}, [](auto& c) { EXPECT_EQ(c.m_nDotSize, 1); }},
        {"feed speed below", kVM1, {{4, {5}}},
         [](auto& c) { EXPECT_TRUE(c.m_bFeedSpeedSet); EXPECT_EQ(c.m_nFeedSpeed, 10); }},
        {"feed speed above", kVM1, {{4, {150}}}, [](auto& c) { EXPECT_EQ(c.m_nFeedSpeed, 100); }},
        {"wave form unknown", kVM1, {{5, {9}}}, [](auto& c) { EXPECT_EQ(c.m_nWaveForm, 1); }},
        {"drop sizes, at most the array", kVM1, {{6, {5, 6, 7, 8}}},
         [](auto& c) { EXPECT_EQ(c.m_arrDropSize, (std::vector<int>{5, 6, 7})); }},
        {"pass density, a short record", kVM1, {{7, {1, 2, 3}}},
         [](auto& c) {
             // Only the three values present are replaced. The fourth keeps its default of 25, so
             // a short record never leaves holes in the table.
             EXPECT_EQ(std::vector<int>(c.m_anPassDensity.begin(), c.m_anPassDensity.begin() + 4),
                       (std::vector<int>{1, 2, 3, 25}));
         }},
        {"serrated edge, a short record", kVM1, {{8, {0x0302, 64}}},
         [](auto& c) {
             EXPECT_EQ(std::vector<int>(c.m_anSerratedEdge.begin(), c.m_anSerratedEdge.end()),
                       (std::vector<int>{0x0302, 64, 0, 1, 5, 1, 24, 0}));
         }},
        {"serrated edge on a V2 profile", kVM1, {{8, {1, 2, 3, 4, 5, 6, 7, 8}}},
         [](auto& c) { EXPECT_EQ(c.m_anSerratedEdge[0], 0); }},
        {"lamps, at most the parameter count", kUV, {{9, {10, 20, 30}}},
         [](auto& c) { EXPECT_EQ(c.m_arrLampValue, (std::vector<int>{10, 20})); }},
        {"top blower known", kVM1, {{10, {1}}},
         [](auto& c) { EXPECT_TRUE(c.m_bTopBlowerSet); EXPECT_EQ(c.m_nTopBlower, 1); }},
        {"top blower unknown", kVM1, {{10, {7}}},
         [](auto& c) { EXPECT_FALSE(c.m_bTopBlowerSet); EXPECT_EQ(c.m_nTopBlower, -1); }},
        {"feed direction", kVB, {{11, {1}}},
         [](auto& c) { EXPECT_TRUE(c.m_bFeedDirectionSet); EXPECT_EQ(c.m_nFeedDirection, 1); }},
        {"feed direction unknown", kVB, {{11, {3}}}, [](auto& c) { EXPECT_FALSE(c.m_bFeedDirectionSet); }},
        {"a record without parameters", kVM1, {{1, {}}, {12, {1}}}, [](auto& c) { EXPECT_FALSE(c.m_bAdjustmentSet); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The description also selects the profile kind: a case whose text contains "V2" runs on a
        // V2 profile. Rewording a case can therefore change what it tests.
        const bool v2 = std::string(c.what).find("V2") != std::string::npos;
        CMediaPropertyCtrl* ctrl = MakeCtrl(c.model, 0, 8, !v2);
        // The records go in after MakeCtrl, because the controller must start from its defaults
        // and the load must be what changes them.
        SetRecords(*m_pEntry, c.records);
        ctrl->LoadFromEntry(nullptr);
        c.check(*ctrl);
    }
    // A known wave form goes to the profile as well.
    CMediaPropertyCtrl* ctrl = MakeCtrl(kVM1);
    SetRecords(*m_pEntry, {{5, {3}}});
    ctrl->LoadFromEntry(nullptr);
    EXPECT_EQ(ctrl->m_nWaveForm, 3);
    EXPECT_EQ(m_profile.GetWaveForm(), 3);
}

// A model with drop sizes has no dot-size setting, so record 3 is taken as a value for the last
// drop size. Codes 3 and 4 replace the 9 from record 6; codes 2 and 5 lie outside the range and
// leave the 9 alone.
TEST_F(MediaPropertyCtrlTest, DotSizeCodeOfADropSizeModelBecomesTheLargestDropBetweenThreeAndSDMax)
{
    CMediaPropertyCtrl* ctrl = MakeCtrl(kVM1); // SDMax 4
    for (const auto& [code, large] : {std::pair{4, 4}, std::pair{3, 3}, std::pair{2, 9}, std::pair{5, 9}}) {
        SetRecords(*m_pEntry, {{6, {1, 2, 9}}, {3, {code}}});
        ctrl->LoadFromEntry(nullptr);
        EXPECT_EQ(ctrl->m_arrDropSize, (std::vector<int>{1, 2, large})) << code;
    }
    // The drop-size records consulted are those of the controller's own entry.
    SetRecords(*m_pEntry, {{6, {1, 2}}});
    tintcore::CMediaPropertyEntry other;
    SetRecords(other, {{3, {4}}});
    // The code 4 comes from the other entry, but the slot it fills comes from the controller's own
    // record 6, which has two values, hence index 1. The 9 left by the loop is gone too: the
    // result is the default {1, 2, 4} with its middle value replaced.
    ctrl->LoadFromEntry(&other);
    EXPECT_EQ(ctrl->m_arrDropSize, (std::vector<int>{1, 4, 4})) << "own record of two: its last index";
}

TEST_F(MediaPropertyCtrlTest, SaveAndReloadThroughAProfileFileKeepsEveryRecord)
{
    CMediaPropertyCtrl* ctrl = MakeCtrl(kVM1);
    ctrl->m_bAdjustmentSet = true;
    ctrl->m_nAdjustment = 12;
    ctrl->m_bHeatersSet = true;
    ctrl->m_arrHeaterOn = {1, 1, 0};
    ctrl->m_arrHeaterValue = {30, 40, 0};
    ctrl->m_bFeedSpeedSet = true;
    ctrl->m_nFeedSpeed = 60;
    ctrl->m_nWaveForm = 3;
    ctrl->m_arrDropSize = {1, 3, 4};
    ctrl->m_anPassDensity = {5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 60, 70, 80, 90, 95, 100};
    ctrl->m_anSerratedEdge = {0x0102, 96, 256, 2, 5, 1, 24, 0};
    ctrl->m_bTopBlowerSet = true;
    // Zero is a real choice here, "Low", and must come back as 0 rather than as the unset -1.
    ctrl->m_nTopBlower = 0;
    ASSERT_TRUE(ctrl->SaveToEntry(nullptr));
    const std::vector<Record> saved = Records(*m_pEntry);
    // Eight records means that each setting this model can save is present, so the comparison
    // after reloading cannot pass on a nearly empty entry.
    ASSERT_EQ(saved.size(), 8u);

    const QString path = m_install.DemoDir() + QStringLiteral("/media.mcm");
    tintcore::CProfileFileMCM writer;
    ASSERT_TRUE(writer.SaveData(path, m_profile.GetProfileData(), 1));
    std::unique_ptr<tintcore::CProfileFile> reader(tintcore::CProfileFile::CreateProfileFile(path));
    ASSERT_NE(reader, nullptr);
    tintcore::CProfileData loaded;
    ASSERT_TRUE(reader->LoadData(&loaded));
    auto* entry = dynamic_cast<tintcore::CMediaPropertyEntry*>(loaded.GetProfileDataEntryFromList(16));
    ASSERT_NE(entry, nullptr);
    // The reloaded entry has to be parsed from its buffer before its records can be compared.
    ASSERT_TRUE(entry->BufferToData());
    EXPECT_EQ(Records(*entry), saved);
    EXPECT_EQ(entry->GetLabelString(), m_pEntry->GetLabelString());
    EXPECT_TRUE(entry->IsComplete());

    // Loaded into fresh values and saved again, nothing changes.
    CMediaPropertyCtrl* again = MakeCtrl(kVM1);
    again->LoadFromEntry(entry);
    ASSERT_TRUE(again->SaveToEntry(nullptr));
    EXPECT_EQ(Records(*m_pEntry), saved);
}

TEST_F(MediaPropertyCtrlTest, UpdateEntryLabelKeepsBelow128Characters)
{
    CMediaPropertyCtrl* ctrl = MakeCtrl(kVM1);
    const std::vector<Record> records = {
        {5, {2}}, {6, {1, 2, 3}}, {8, {2, 128, 512, 1, 5, 1, 24, 0}}, {5, {0}}, {7, {1}}, {6, {4, 5}}};
    SetRecords(*m_pEntry, records);
    // UpdateEntryLabel appends to the text already there, so each step first sets a known label.
    m_pEntry->SetLabelString("");
    ctrl->UpdateEntryLabel(m_pEntry);
    // The serrated-edge piece would cross the limit and is left out; shorter ones after it fit.
    const QString expected = "  Wave form : WF2"
                             "  Dot size : Small=1drops,Middle=2drops,Large=3drops,"
                             "  Wave form : Printer default setting."
                             "  Dot size : ";
    // The pieces follow record order, and repeated records add repeated pieces. Their lengths are
    // 17 + 53 + 38 + 13 = 121, just under the limit. Record 7 adds nothing, and a record 6 with
    // two values instead of three adds only its heading.
    EXPECT_EQ(Label(*m_pEntry), expected);
    EXPECT_LT(expected.size(), 128);

    // With this program's texts the serrated-edge piece alone is longer than a label may be.
    SetRecords(*m_pEntry, {{8, {2, 128, 512, 1, 5, 1, 24, 0}}});
    m_pEntry->SetLabelString("");
    ctrl->UpdateEntryLabel(m_pEntry);
    EXPECT_EQ(Label(*m_pEntry), "");
    // Without FLG_WAVE_FORM and FLG_PASSGIZA 5 only the drop sizes are added.
    SetFlag("FLG_PASSGIZA", 1);
    SetFlag("FLG_WAVE_FORM", 0);
    SetRecords(*m_pEntry, records);
    m_pEntry->SetLabelString("Media");
    ctrl->UpdateEntryLabel(m_pEntry);
    EXPECT_EQ(Label(*m_pEntry), "Media  Dot size : Small=1drops,Middle=2drops,Large=3drops,  Dot size : ");

    // A label already at the limit is left as it is.
    const QByteArray full(130, 'x');
    m_pEntry->SetLabelString(full);
    ctrl->UpdateEntryLabel(m_pEntry);
    // The text is already longer than 128 characters, and it is not shortened either.
    EXPECT_EQ(m_pEntry->GetLabelString(), full);
}

// The feed resolution divided by the head resolution gives a divisor for the pass count: 720 / 360
// = 2, so 8 passes become 4. The division drops the remainder, so 9 passes also give 4. High speed
// then halves 4 to 2. Where no divisor of at least 1 exists, the result is 0.
TEST_F(MediaPropertyCtrlTest, EffectivePassCount)
{
    struct Case
    {
        int feed, pass, highSpeed;
        QStringList keys;
        int expected;
    };
    const Case cases[] = {
        {720, 8, 0, {}, 4},               // 720 / 360: two passes a head pass
        {720, 9, 0, {}, 4},               //
        {720, 8, 1, {}, 2},               // high speed halves
        {1440, 8, 0, {}, 2},              // 1440 / 360
        {720, 8, 0, {"HeadRes=0"}, 0},    // no head resolution
        {720, 8, 0, {"HeadRes=1000"}, 0}, // finer than the feed
        {720, -1, 0, {}, 0},              // no pass
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.join(',').toStdString() + " pass " + std::to_string(c.pass));
        SetModelKeys(kVM1, c.keys.isEmpty() ? QStringList{"HeadRes=360"} : c.keys);
        CMediaPropertyCtrl* ctrl = MakeCtrl(kVM1, 0, c.pass);
        // Feed resolution and high speed are set after the controller exists, so
        // GetEffectivePassCount has to read them when called.
        SelectFeedResolution(c.feed);
        m_profile.SetHighSpeed(c.highSpeed);
        EXPECT_EQ(ctrl->GetEffectivePassCount(), c.expected);
    }
}

TEST_F(MediaPropertyCtrlTest, ImportTakesTheEntryOfAnotherProfileOrReportsWhy)
{
    // A source profile with a complete media entry, one with an incomplete entry, one without.
    auto saveSource = [this](const QString& name, const std::vector<Record>* records, bool complete) {
        CMediaPropertyCtrl* ctrl = MakeCtrl(kVM1, 0, 8, false);
        if (records) {
            SetRecords(*m_pEntry, *records);
            m_pEntry->SetComplete(complete);
        } else {
            // The controller lets go of the entry before it is deleted, so it keeps no dangling
            // pointer. Once removed from the profile data, the entry belongs to the caller, hence
            // the delete, and the fixture's own pointer is cleared as well.
            ctrl->SetEntry(nullptr);
            delete m_profile.GetProfileData()->RemoveProfileDataEntry(m_pEntry);
            m_pEntry = nullptr;
        }
        AddMaskEntry(tintcore::ROUTE_2);
        const QString path = m_install.DemoDir() + u'/' + name;
        // An ASSERT macro returns without a value and would not compile in a lambda that returns a
        // path, so a failed save is only recorded here.
        EXPECT_TRUE(m_profile.SaveProfileFile(path, CProfileCtrl::KIND_V2, false));
        return path;
    };
    const std::vector<Record> source = {{1, {7}}, {2, {33, 44, 0}}, {10, {0}}};
    const QString good = saveSource(QStringLiteral("good.cot"), &source, true);
    // The records are the same as in the good file. Only the complete flag differs, so the refusal
    // can come from nothing else.
    const QString incomplete = saveSource(QStringLiteral("incomplete.cot"), &source, false);
    const QString none = saveSource(QStringLiteral("none.cot"), nullptr, true);
    const QString junk = m_install.DemoDir() + QStringLiteral("/junk.cot");
    {
        // The block closes the file before the import reads it, which ensures the text has reached
        // the disk.
        QFile file(junk);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a profile");
    }

    struct Case
    {
        QString path;
        QString message;
    };
    const Case refusals[] = {
        {m_install.DemoDir() + QStringLiteral("/missing.cot"), "The file(missing.cot) is not supported."},
        {junk, "The file(junk.cot) is not supported."},
        {none, platform::LoadString(4000)},
        {incomplete, platform::LoadString(4001)},
    };
    for (const Case& c : refusals) {
        SCOPED_TRACE(c.path.toStdString());
        // Each refusal starts with a fresh controller and an entry without records, so the checks
        // below can tell that a failed import changed neither.
        CTestMediaCtrl* ctrl = MakeCtrl(kVM1);
        ctrl->m_strImportPath = c.path;
        m_messages.clear();
        EXPECT_FALSE(ctrl->ImportFromFile());
        ASSERT_EQ(m_messages.size(), 1);
        EXPECT_TRUE(m_messages[0].contains(c.message)) << m_messages[0].toStdString();
        EXPECT_FALSE(ctrl->m_bAdjustmentSet) << "the working values are unchanged";
        EXPECT_EQ(m_pEntry->GetMediaPropertyData()->GetCount(), 0);
    }

    CTestMediaCtrl* ctrl = MakeCtrl(kVM1);
    m_messages.clear();
    // An empty path stands for a cancelled file choice. The import returns false as it does for a
    // refusal, but without a message.
    EXPECT_FALSE(ctrl->ImportFromFile()) << "no file chosen";
    EXPECT_TRUE(m_messages.isEmpty());
    ctrl->m_strImportPath = good;
    ASSERT_TRUE(ctrl->ImportFromFile());
    EXPECT_TRUE(m_messages.isEmpty());
    EXPECT_EQ(ctrl->m_nAdjustment, 7);
    EXPECT_EQ(ctrl->m_arrHeaterValue, (std::vector<int>{33, 44, 0}));
    EXPECT_EQ(ctrl->m_nTopBlower, 0);
    const std::vector<Record> imported = Records(*m_pEntry);
    // Only a lower bound is checked, because records 5 to 8 can come between the heaters and the
    // top blower. For the same reason the blower is checked through m_nTopBlower and not at index
    // 2.
    ASSERT_GE(imported.size(), 3u);
    EXPECT_EQ(imported[0], (Record{1, {7}}));
    EXPECT_EQ(imported[1], (Record{2, {33, 44, 0}}));
    EXPECT_TRUE(m_pEntry->IsComplete());
}

// InitEntry differs from saving an untouched controller. It leaves out record 10 for the first
// model and writes drop sizes of 0 for the second, where a save writes -1.
TEST_F(MediaPropertyCtrlTest, DefaultRecordsReplaceWhatTheEntryHeld)
{
    struct Case
    {
        QString model;
        std::vector<Record> records;
    };
    const Case cases[] = {
        {kVM1, {{5, {1}}, {6, {1, 2, 4}}, {7, kDefaultPassDensity}, {8, kDefaultSerratedEdge}}},
        {kUV, {{6, {0, 0, 0}}, {9, {80, 50}}}},
        {kVB, {{3, {1}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model.toStdString());
        CMediaPropertyCtrl* ctrl = MakeCtrl(c.model);
        // These old records must disappear. Record 3 also clashes with the third model's default,
        // {2} against {1}, so merging old and new would show up.
        SetRecords(*m_pEntry, {{1, {3}}, {3, {2}}});
        ASSERT_TRUE(ctrl->InitEntry(m_pEntry));
        EXPECT_EQ(Records(*m_pEntry), c.records);
        tintcore::CMediaPropertyEntry reread;
        reread.SetBufferData(m_pEntry->GetBufferData());
        ASSERT_TRUE(reread.BufferToData());
        EXPECT_EQ(Records(reread), c.records) << "written back to the buffer";
    }
    tintcore::CInfoEntry info;
    EXPECT_FALSE(m_ctrl->InitEntry(&info));
}

TEST_F(MediaPropertyCtrlTest, RegisteredAsClassTwo)
{
    RegisterMediaPropertyCtrl();
    std::unique_ptr<CProfileEntryCtrl> made(CEntryCtrlFactory::Create(2));
    auto* ctrl = dynamic_cast<CMediaPropertyCtrl*>(made.get());
    ASSERT_NE(ctrl, nullptr);
    EXPECT_EQ(ctrl->GetClassNumber(), 2);
    EXPECT_EQ(ctrl->GetRouteMask(), tintcore::ROUTE_1 | tintcore::ROUTE_2 | tintcore::ROUTE_4);
    QString name;
    ctrl->GetEntryName(name);
    EXPECT_EQ(name, "Media character");
    EXPECT_EQ(ctrl->GetImportFilterId(), 1170u);
    // The same controller now answers with another id, so the flag is looked up on each call and
    // not stored when the controller is made.
    SetFlag("CODE_RIP", 10);
    EXPECT_EQ(ctrl->GetImportFilterId(), 1059u);
    // Registration outlives the test, so class 2 is given an empty creator again to keep it from
    // affecting tests that run later in the same process.
    CEntryCtrlFactory::Register(2, {});
}

} // namespace
} // namespace mediainfo::test
