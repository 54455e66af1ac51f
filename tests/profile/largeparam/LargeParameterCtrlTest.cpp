// The large-parameter controller: the record layouts it writes from the UV-curing preset file,
// what it reads back from a profile (old preset numbers, presets the file no longer has), save
// and reload through a profile file with the RIP's reading of it, the import and the pages.

#include "ProfileFixture.h"
#include "ProfileSamples.h"
#include "TestEntryCtrls.h"

#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/ModelDataParamSingleton.h"
#include "profile/largeparam/LargeParameterCtrl.h"
#include "wizard/ui/WizardCarrierPage.h"
#include "wizard/ui/WizardSheet.h"
#include "wizard/ui/WizardStatusTree.h"
#include "tintcore/ProfileAccess.h"
#include "tintcore/Entries.h"
#include "tintcore/ProfileData.h"

namespace profile::test {
namespace {

using namespace tintcore;

// VM1601001 (the model of the sample profiles) with four curing presets at model level.
const QStringList kPresetFile = {
    "[VM1601001]", "InksetCount=1", "ParameterCount=3", "SelectionCount=3",
    "[VM1601001:0]", "Name=Panel Setting", "Creatable=1", "PresetID=10",
    // One pattern, S = 2, Q = 3.
    "[VM1601001:1]", "Name=One pattern", "Creatable=1", "PresetID=11", "InkSetCode=ALL", "OutputSettingCode=ALL",
    "OldPresetNo=3", "PatternCount=1", "ParameterCount=3", "PrintConditionFlag=5", "SplitCount=2",
    "SplitParamCount1=2", "SplitParamCount2=1", "PresetCategory=4", "p001=7", "p002=-8", "p003=9",
    "[VM1601001:1:0]", "Pass=8", "Speed=1", "Direction=1", "Layer=100", "SplitParam1=0x10,010", "SplitParam2=5",
    // Two patterns, S = 1, Q = 2; the first pattern's list holds one number too many.
    "[VM1601001:2]", "Name=Two patterns", "Creatable=1", "PresetID=12", "PatternCount=2", "ParameterCount=2",
    "PrintConditionFlag=15", "SplitCount=1", "SplitParamCount1=2",
    "[VM1601001:2:0]", "Pass=6", "Speed=0", "Direction=0", "Layer=100", "SplitParam1=1,2,3",
    "[VM1601001:2:1]", "Pass=8", "Speed=1", "Direction=1", "Layer=200", "SplitParam1=4,5",
};

// Reads one group of a record as a flat list, so that a whole layout can be compared in one go.
// The result of GetParameter is not checked; v starts at 0, so a read that leaves it untouched
// adds a 0 instead of an indeterminate number.
std::vector<long> Values(const CParameterRecord& record, int group)
{
    std::vector<long> values;
    for (int i = 0; i < record.GetParameterMax(group); ++i) {
        long v = 0;
        record.GetParameter(i, group, v);
        values.push_back(v);
    }
    return values;
}

// Gives null both for a null entry and for an entry of another type, which lets Records test the
// two cases with one check.
CLargeParameterEntry* LargeEntry(CProfileDataEntry* entry)
{
    return dynamic_cast<CLargeParameterEntry*>(entry);
}

// A controller whose import file is chosen by the test.
class TestLargeParameterCtrl : public CLargeParameterCtrl
{
public:
    // An empty path stands for a cancelled file choice; the import test relies on that.
    QString importPath;
    void SelectImportFile(QString& path) override { path = importPath; }
};

class LargeParameterCtrlTest : public ProfileTest
{
protected:
    // The unpatched ModelData.ini is kept before DeclareKinds changes it, and the controller gets
    // its profile last, once model, presets and store are in place. Tests start with curing (kind
    // 2) as the one declared large parameter.
    void SetUp() override
    {
        ProfileTest::SetUp();
        m_modelIni = m_install.ReadFile(QStringLiteral("Parameter/ModelData.ini"));
        WritePresetFile(kPresetFile);
        DeclareKinds({2});
        ASSERT_NE(Store(), nullptr);
        BuildV3Profile(m_profile, kGloss);
        m_ctrl.SetProfileCtrl(&m_profile);
    }

    // The large parameters VM1601001 declares, by kind.
    void DeclareKinds(const std::vector<int>& kinds)
    {
        // IDs are numbered from 1 while the vector counts from 0. For {1, 2} this gives
        // LargeParameterCount=2, LargeParameterID1=1 and LargeParameterID2=2; an empty list gives
        // a count of 0 and no ID lines.
        QByteArray declared = "LargeParameterCount=" + QByteArray::number(kinds.size()) + "\r\n";
        for (size_t i = 0; i < kinds.size(); ++i)
            declared += "LargeParameterID" + QByteArray::number(i + 1) + "=" + QByteArray::number(kinds[i]) + "\r\n";
        // Starts again from the kept original, so a test can declare kinds more than once without
        // undoing the previous call. The check that follows is needed because QByteArray::replace
        // changes nothing, silently, when the text is not found.
        QByteArray ini = m_modelIni;
        ASSERT_TRUE(ini.contains("LargeParameterCount=1\r\nLargeParameterID1=7\r\n"));
        ini.replace("LargeParameterCount=1\r\nLargeParameterID1=7\r\n", declared);
        m_install.WriteFile(QStringLiteral("Parameter/ModelData.ini"), ini);
        // The model parameters are cached in this singleton. Without dropping it the controller
        // would go on seeing the kinds declared before the file was rewritten.
        CModelDataParamSingleton::DeleteInstance();
    }

    // Replaces the whole preset file. No singleton is dropped here, unlike in DeclareKinds: a test
    // can call this after SetUp and the controller works with the new presets from its next
    // SetEntry.
    void WritePresetFile(const QStringList& lines)
    {
        m_install.WriteFile(QStringLiteral("Parameter/UvCuring500.ini"),
                            (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    }

    // A large-parameter entry holding copies of the records, packed and complete.
    static std::unique_ptr<CLargeParameterEntry> EntryWith(std::vector<const CLargeParameterDataEntry*> records,
                                                           bool complete = true)
    {
        // The records are cloned because the callers keep their own in unique_ptr. DataToBuffer
        // must come after the last AddTail, since it is the packed buffer that Records unpacks and
        // the import test compares byte by byte.
        auto entry = std::make_unique<CLargeParameterEntry>();
        entry->SetUsedType(ENTRY_LARGEPARAMETER);
        for (const CLargeParameterDataEntry* r : records)
            entry->GetLargeParameterData()->AddTail(r->Clone());
        entry->DataToBuffer();
        entry->SetComplete(complete);
        return entry;
    }

    // The curing record of a preset of the test file.
    static std::unique_ptr<CLargeParameterDataEntry> CuringRecord(int preset)
    {
        // Uses the controller's own BuildCuringRecord, so a comparison with this record shows
        // which preset was stored, not that the layout is right; CuringRecordLayout checks the
        // layout against literal numbers. EXPECT is used because ASSERT cannot return from a
        // function with a result.
        const CUVCuringPresetFile file = CUVCuringPresetFile::ReadInstalled();
        tagUVCuringPreset p;
        EXPECT_TRUE(file.ReadPreset(QStringLiteral("VM1601001"), preset, p));
        return std::unique_ptr<CLargeParameterDataEntry>(CLargeParameterCtrl::BuildCuringRecord(file, p));
    }

    // A stored curing record with that PresetID (otherwise preset 1's values).
    static std::unique_ptr<CLargeParameterDataEntry> StoredRecord(int presetId)
    {
        auto record = CuringRecord(1);
        // Number 1 of group 0 is the preset identifier, right after the byte length. The other
        // numbers stay those of preset 1, so a record with identifier 12 still differs from the
        // file's preset 2 and the tests can tell a rebuilt record from a kept one.
        record->SetParameter(1, 0, presetId);
        return record;
    }

    // Unpacks the buffer before handing out the records, so the tests see what was packed. Without
    // an argument it takes the controller's current entry. It gives null for no entry, another
    // type of entry or a buffer that does not unpack. The records belong to the entry, not to the
    // caller.
    const CLargeParameterData* Records(CProfileDataEntry* entry = nullptr) const
    {
        CLargeParameterEntry* e = LargeEntry(entry ? entry : m_ctrl.GetEntry());
        return e && e->BufferToData() ? e->GetLargeParameterData() : nullptr;
    }

    QByteArray m_modelIni;
    CProfileCtrl m_profile;
    TestLargeParameterCtrl m_ctrl;
};

// Pins the record layout number by number for one pattern, two patterns and none. Group 0 holds
// the header and a block per pattern, group 1 the parameter values, and the count value is the
// number of patterns.
TEST_F(LargeParameterCtrlTest, CuringRecordLayout)
{
    // One pattern with S = 2 and Q = 3; flag 5 gives pass and direction.
    auto one = CuringRecord(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->GetKind(), 2);
    EXPECT_EQ(one->GetCountValue(), 1);
    ASSERT_EQ(one->GetParamsCount(), 2);
    // Seventeen numbers of 4 bytes give the length 68. Flag 5 is bits 0 and 2, so pass 8 and
    // direction 1 are stored while speed and layer become -1. Then come 3 parameters, 2 splits and
    // their sizes 2 and 1. The closing 5 equals the 4 bytes from that number to the start of group
    // 1, plus one.
    EXPECT_EQ(Values(*one, 0), (std::vector<long>{68, 11, 1, 8, 8, -1, 1, -1, -1, -1, -1, -1, 3, 2, 2, 1, 5}));
    // After the pattern number and a 0 come the split lists joined together. The file writes the
    // first list as 0x10,010, read as hexadecimal 16 and octal 8; the second list adds the 5.
    EXPECT_EQ(Values(*one, 1), (std::vector<long>{1, 0, 16, 8, 5}));

    // Two patterns with S = 1 and Q = 2, every key given; the list's third number is dropped.
    auto two = CuringRecord(2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->GetCountValue(), 2);
    // Thirty numbers give 120 bytes, and flag 15 keeps all four conditions. The last number of
    // each pattern again fits a distance in bytes plus one: 60 + 1 = 61 for the first, and 4 + 16
    // + 1 = 21 for the second, whose values follow the first pattern's four numbers in group 1.
    EXPECT_EQ(Values(*two, 0), (std::vector<long>{120, 12, 1,  8,  6,  0,  0,  100, -1, -1, -1, -1, 2, 1, 2,
                                                  61,  2,  8, 8,  1,  1,  200, -1,  -1, -1, -1, 2,  1, 2, 21}));
    // Each pattern takes four numbers here: its number, a 0 and two values. The surplus 3 of the
    // first list must not appear, as it would push the second pattern's values out of place.
    EXPECT_EQ(Values(*two, 1), (std::vector<long>{1, 0, 1, 2, 2, 0, 4, 5}));

    // Preset 0 has no pattern: its byte length and identifier only.
    auto none = CuringRecord(0);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(Values(*none, 0), (std::vector<long>{8, 10}));
    EXPECT_EQ(none->GetCountValue(), 0);
}

// An entry without records selects preset 0. InitEntry then writes that selection and marks the
// entry complete, so a new profile has a valid entry before a page is shown.
TEST_F(LargeParameterCtrlTest, NewEntryStoresPresetZeroOfTheSelection)
{
    CLargeParameterEntry entry;
    entry.SetUsedType(ENTRY_LARGEPARAMETER);
    m_ctrl.SetEntry(&entry);
    EXPECT_TRUE(m_ctrl.m_bHasCuringPreset);
    EXPECT_FALSE(m_ctrl.m_bHasLampPreset);
    EXPECT_EQ(m_ctrl.m_nCuringPreset, 0);
    // Null means that the profile brought no record of its own, so there is nothing to fall back
    // on when storing.
    EXPECT_EQ(m_ctrl.m_pCuringRecord, nullptr);
    ASSERT_TRUE(m_ctrl.InitEntry(&entry));
    EXPECT_TRUE(entry.IsComplete());
    const CLargeParameterData* records = Records(&entry);
    ASSERT_NE(records, nullptr);
    ASSERT_EQ(records->GetCount(), 1);
    EXPECT_TRUE(*records->GetAt(0) == *CuringRecord(0));

    // Another kind of entry is left alone; no entry is refused.
    CInfoEntry info;
    EXPECT_TRUE(m_ctrl.InitEntry(&info));
    EXPECT_FALSE(m_ctrl.InitEntry(nullptr));
}

// The model still declares kind 2, but the preset file now has InksetCount=0 and so offers no
// curing selection. With no stored record either, the entry is packed with an empty list and still
// counts as complete.
TEST_F(LargeParameterCtrlTest, NoCuringSelectionAndNoStoredRecordStoresNoRecord)
{
    WritePresetFile({"[VM1601001]", "InksetCount=0", "SelectionCount=3"});
    CLargeParameterEntry entry;
    entry.SetUsedType(ENTRY_LARGEPARAMETER);
    m_ctrl.SetEntry(&entry);
    ASSERT_TRUE(m_ctrl.InitEntry(&entry));
    EXPECT_TRUE(entry.IsComplete());
    ASSERT_NE(Records(&entry), nullptr);
    EXPECT_EQ(Records(&entry)->GetCount(), 0);
}

// Follows a stored identifier through reading and storing again. Identifier 3 matches
// OldPresetNo=3 of preset 1 and becomes 11. Identifier 4 matches nothing and becomes 0, while 555
// is kept as it is; both of these leave no preset selected.
TEST_F(LargeParameterCtrlTest, StoredPresetsReadBack)
{
    struct Case
    {
        const char* name;
        int storedId;
        // The identifier expected after translation, which can differ from the stored one.
        int presetId;
        // The expected position in the preset file, or -1 when the file has no matching preset.
        int preset;
    };
    const Case cases[] = {
        {"a preset of the file", 12, 12, 2},
        {"an old number the file translates", 3, 11, 1},
        {"an old number nothing translates", 4, 0, -1},
        {"a preset no longer in the file", 555, 555, -1},
    };
    for (const Case& c : cases) {
        const auto stored = StoredRecord(c.storedId);
        const auto entry = EntryWith({stored.get()});
        m_ctrl.SetEntry(entry.get());
        EXPECT_EQ(m_ctrl.m_nCuringPresetId, c.presetId) << c.name;
        EXPECT_EQ(m_ctrl.m_nCuringPreset, c.preset) << c.name;
        ASSERT_NE(m_ctrl.m_pCuringRecord, nullptr) << c.name;
        // The controller keeps the record as the profile had it, with the untranslated identifier,
        // even when a preset was found.
        EXPECT_TRUE(*m_ctrl.m_pCuringRecord == *stored) << c.name;

        // Stored again: the file's preset, or the profile's own record unchanged.
        ASSERT_TRUE(m_ctrl.StoreParameters());
        const CLargeParameterData* records = Records();
        ASSERT_EQ(records->GetCount(), 1) << c.name;
        // A found preset is written anew from the file: stored 3 comes back with 11, and stored
        // 12, which carried preset 1's values, comes back with those of preset 2. With -1 the kept
        // record goes back unchanged, so storing does not lose a preset the file cannot supply.
        const auto expected = c.preset >= 0 ? CuringRecord(c.preset) : StoredRecord(c.storedId);
        EXPECT_TRUE(*records->GetAt(0) == *expected) << c.name;
    }
}

// With both kinds declared both selections are available, but storing writes the lamp record
// alone. The lamp record holds the preset number itself, not a PresetID, so it reads back without
// translation.
TEST_F(LargeParameterCtrlTest, LampRecordTakesPrecedence)
{
    DeclareKinds({1, 2});
    CLargeParameterEntry entry;
    entry.SetUsedType(ENTRY_LARGEPARAMETER);
    m_ctrl.SetEntry(&entry);
    EXPECT_TRUE(m_ctrl.m_bHasLampPreset);
    EXPECT_TRUE(m_ctrl.m_bHasCuringPreset);
    m_ctrl.m_nLampPreset = 1;
    ASSERT_TRUE(m_ctrl.StoreParameters());
    const CLargeParameterData* records = Records();
    ASSERT_EQ(records->GetCount(), 1) << "only the lamp record";
    const CLargeParameterDataEntry* lamp = records->GetAt(0);
    EXPECT_EQ(lamp->GetKind(), 1);
    EXPECT_EQ(lamp->GetCountValue(), 1);
    // Preset number, PresetCategory, p001 ... p003 (the model's ParameterCount).
    EXPECT_EQ(Values(*lamp, 0), (std::vector<long>{1, 4, 7, -8, 9}));
    m_ctrl.LoadParameters();
    EXPECT_EQ(m_ctrl.m_nLampPreset, 1);

    // A preset number outside the selection leaves the lamp record empty.
    m_ctrl.m_nLampPreset = 7;
    // SelectionCount=3 allows the presets 0 to 2. For 7 a record is still written, but without
    // numbers, so callers must not take a lamp record to have a first number.
    ASSERT_TRUE(m_ctrl.StoreParameters());
    EXPECT_EQ(Values(*Records()->GetAt(0), 0), std::vector<long>());
}

// Two kinds are declared and three curing records stored. The first falls on kind 2, the second on
// kind 12, and the third lies past the count. Only the first carries identifier 12, so preset 2
// proves that it was the one read, and storing leaves that single record.
TEST_F(LargeParameterCtrlTest, RecordsBeyondTheModelsCountAreIgnoredAndDropped)
{
    DeclareKinds({2, 12});
    const auto first = StoredRecord(12);
    const auto second = StoredRecord(11);
    const auto third = StoredRecord(11);
    const auto entry = EntryWith({first.get(), second.get(), third.get()});
    m_ctrl.SetEntry(entry.get());
    EXPECT_EQ(m_ctrl.m_nCuringPreset, 2) << "the first record; the second is of a kind ignored";
    ASSERT_TRUE(m_ctrl.StoreParameters());
    ASSERT_EQ(Records()->GetCount(), 1);
    EXPECT_TRUE(*Records()->GetAt(0) == *CuringRecord(2));
    EXPECT_TRUE(entry->IsComplete());
    EXPECT_TRUE(entry->GetLabelString().isEmpty());
}

TEST_F(LargeParameterCtrlTest, SavedAndReloadedThroughTheProfileFileAsTheRipReadsIt)
{
    // Made with new because the profile data is given the entry below; the test does not delete
    // it.
    CLargeParameterEntry* entry = new CLargeParameterEntry;
    entry->SetUsedType(ENTRY_LARGEPARAMETER);
    m_ctrl.SetEntry(entry);
    m_ctrl.m_nCuringPreset = 1;
    ASSERT_TRUE(m_ctrl.StoreParameters());
    // The controller's route mask covers several routes; the AND leaves ROUTE_400, the route under
    // which the entry is looked up after reloading.
    ASSERT_TRUE(m_profile.GetProfileData()->SetProfileDataEntry(entry, m_ctrl.GetRouteMask() & ROUTE_400));
    const QString path = TempPath(QStringLiteral("uv.icc"));
    ASSERT_TRUE(m_profile.SaveProfileFile(path, CProfileCtrl::KIND_V3, false));

    CProfileCtrl reloaded;
    ASSERT_TRUE(reloaded.LoadProfileFile(path));
    CProfileDataEntry* stored = reloaded.GetProfileData()->GetProfileDataEntry(ROUTE_400, ENTRY_LARGEPARAMETER);
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(stored->IsComplete());
    ASSERT_NE(Records(stored), nullptr);
    EXPECT_TRUE(*Records(stored) == *Records(entry));
    // A second controller with no earlier state shows that preset 1 and its identifier 11 come
    // from the file and not from the first controller's members.
    TestLargeParameterCtrl other;
    other.SetProfileCtrl(&reloaded);
    other.SetEntry(stored);
    EXPECT_EQ(other.m_nCuringPreset, 1);
    EXPECT_EQ(other.m_nCuringPresetId, 11);

    // What the RIP settings record reads of it: the pattern for pass 8 and direction 1 (speed
    // and layer not restricted by flag 5), its three values and split counts.
    CProfileAccess access;
    CError error;
    ASSERT_TRUE(access.Init(path, error)) << error.GetErrorText().toStdString();
    int count = 0, value = 0;
    // The conditions are pass, speed, direction and layer. Pass 6 does not match the pattern's 8
    // and is refused. The next call differs in the pass alone and succeeds although its speed 0 is
    // not the preset's 1, because speed was stored as -1.
    EXPECT_FALSE(access.GetUVLamp500ParamCount(count, 6, 0, 1, 100));
    ASSERT_TRUE(access.GetUVLamp500ParamCount(count, 8, 0, 1, 100));
    EXPECT_EQ(count, 3);
    std::vector<int> values;
    // These reads name no conditions, so they depend on the pattern matched just above. The loop
    // stops at the first failed read, and a list cut short then fails the comparison.
    for (int i = 0; i < count && access.GetUVLamp500Parameter(i, value); ++i)
        values.push_back(value);
    EXPECT_EQ(values, (std::vector<int>{16, 8, 5}));
    ASSERT_TRUE(access.GetUVLamp500SplitCount(count));
    EXPECT_EQ(count, 2);
    // The split index counts from 0: index 1 is the file's SplitParamCount2, which is 1.
    ASSERT_TRUE(access.GetUVLamp500SplitParamCount(1, count));
    EXPECT_EQ(count, 1);
}

// Starts from an entry with preset 1 and keeps its packed bytes, so that each refused import can
// be shown to have changed neither the entry nor the selection.
TEST_F(LargeParameterCtrlTest, ImportTakesTheOtherProfilesPresetOrLeavesTheEntryAlone)
{
    const auto own = StoredRecord(11);
    const auto entry = EntryWith({own.get()});
    m_ctrl.SetEntry(entry.get());
    const QByteArray before = entry->GetBufferData();

    // Source files: without the entry, with an incomplete one, with preset 2, with records that do
    // not unpack.
    auto save = [this](const QString& name, std::unique_ptr<CLargeParameterEntry> large) {
        // Each source is a full profile saved to disk, because the import reads from a file. A
        // null entry leaves the large parameters out altogether.
        CProfileCtrl source;
        BuildV3Profile(source, kGloss);
        if (large) {
            EXPECT_TRUE(source.GetProfileData()->SetProfileDataEntry(large.release(), ROUTE_400));
        }
        const QString path = TempPath(name);
        EXPECT_TRUE(source.SaveProfileFile(path, CProfileCtrl::KIND_V3, false));
        return path;
    };
    const auto preset2 = StoredRecord(12);
    const QString without = save(QStringLiteral("without.icc"), nullptr);
    const QString incomplete = save(QStringLiteral("incomplete.icc"), EntryWith({preset2.get()}, false));
    const QString good = save(QStringLiteral("good.icc"), EntryWith({preset2.get()}));
    auto broken = std::make_unique<CLargeParameterEntry>();
    broken->SetUsedType(ENTRY_LARGEPARAMETER);
    // Marked complete on purpose: otherwise the import would already refuse it as incomplete and
    // never get as far as unpacking these bytes.
    broken->SetBufferData(QByteArray(24, '\xff'));
    broken->SetComplete(true);
    const QString damaged = save(QStringLiteral("damaged.icc"), std::move(broken));
    const QString garbage = TempPath(QStringLiteral("garbage.icc"));
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a profile");
    file.close();

    struct Case
    {
        QString path;
        QString message;
    };
    const Case refused[] = {
        {garbage, QStringLiteral("The file(garbage.icc) is not supported.")},
        {without, platform::LoadString(4000)},
        {incomplete, platform::LoadString(4001)},
        {damaged, QStringLiteral("The file(damaged.icc) is not supported.")},
    };
    for (const Case& c : refused) {
        m_messages.clear();
        m_ctrl.importPath = c.path;
        EXPECT_FALSE(m_ctrl.ImportFromFile()) << c.path.toStdString();
        // Comparing the whole list also makes sure that a refusal shows one message and not
        // several.
        EXPECT_EQ(m_messages, QStringList{c.message});
        EXPECT_EQ(entry->GetBufferData(), before) << c.path.toStdString();
        EXPECT_EQ(m_ctrl.m_nCuringPreset, 1);
    }
    m_messages.clear();
    m_ctrl.importPath.clear();
    EXPECT_FALSE(m_ctrl.ImportFromFile()) << "cancelled";
    EXPECT_TRUE(m_messages.isEmpty());

    // The source record has identifier 12 but preset 1's values. The entry ends up equal to the
    // installed preset 2, so the import takes over the choice of preset and writes its numbers
    // from the preset file.
    m_ctrl.importPath = good;
    EXPECT_TRUE(m_ctrl.ImportFromFile());
    EXPECT_TRUE(m_messages.isEmpty());
    EXPECT_EQ(m_ctrl.m_nCuringPreset, 2);
    EXPECT_TRUE(*Records()->GetAt(0) == *CuringRecord(2));
    EXPECT_TRUE(m_ctrl.IsChanged());
}

TEST_F(LargeParameterCtrlTest, PagesNamesAndFilters)
{
    EXPECT_EQ(m_ctrl.GetClassNumber(), 32);
    EXPECT_EQ(m_ctrl.GetRouteMask(), ROUTE_1 | ROUTE_2 | ROUTE_4 | ROUTE_400);
    QString name;
    m_ctrl.GetEntryName(name);
    EXPECT_EQ(name, "Extended information");
    EXPECT_EQ(m_ctrl.GetImportFilterId(), 1170u);
    SetInstallCode(10);
    // The filter depends on the install code, which is cached with the application parameters; the
    // new code takes effect once the singleton is dropped.
    CAppParamSingleton::DeleteInstance();
    EXPECT_EQ(m_ctrl.GetImportFilterId(), 1059u);
    const std::unique_ptr<CProfileEntryCtrl> made(CEntryCtrlFactory::Create(32));
    EXPECT_NE(dynamic_cast<CLargeParameterCtrl*>(made.get()), nullptr);
}

// Runs the creation, edit and copy wizards in turn. Each adds a single carrier page with the
// curing page inside it, and the sheet's steps are filled by creation but not by edit.
TEST_F(LargeParameterCtrlTest, BuildPagesCarrierWithTheUvPageOrNone)
{
    // Stand-ins for the page classes of the conditions pages.
    CProfilePageFactory::Register(CLargeParameterCtrl::kCarrierPageClass,
                                  [](unsigned caption, int kind, CProfileEntryCtrl* owner) -> CWizardPage* {
                                      auto* carrier = new CWizardCarrierPage(137, caption, kind, 0, owner);
                                      carrier->SetTexts(7054, CLargeParameterCtrl::IDS_STEP_SELECTION);
                                      return carrier;
                                  });
    CTestControllers standIns;
    standIns.RegisterPages({CLargeParameterCtrl::kCuringPageClass});
    CLargeParameterEntry entry;
    entry.SetUsedType(ENTRY_LARGEPARAMETER);
    // InitEntry leaves the entry complete, so the mark is taken back afterwards; the check at the
    // end of the test, that a model without large parameters completes the entry, would otherwise
    // prove nothing.
    m_ctrl.SetEntry(&entry);
    m_ctrl.InitEntry(&entry);
    entry.SetComplete(false);

    CWizardSheet sheet(2, 1);
    CWizardPageArray pages;
    m_ctrl.AddCreationPages(&sheet, pages);
    ASSERT_EQ(pages.size(), 1u);
    auto* carrier = dynamic_cast<CWizardCarrierPage*>(pages[0]);
    ASSERT_NE(carrier, nullptr);
    EXPECT_EQ(carrier->GetCaptionId(), 1080u);
    EXPECT_EQ(carrier->GetWizardKind(), 1);
    ASSERT_EQ(carrier->GetSubPageCount(), 1);
    EXPECT_EQ(carrier->GetSubPage(0)->GetCaptionId(), 1081u);
    EXPECT_EQ(carrier->GetSubPage(0)->GetOwner(), &m_ctrl);
    EXPECT_EQ(m_profile.GetLargeParameterFlag(), 1);
    ASSERT_NE(sheet.GetStatusTree(), nullptr);
    const auto& steps = sheet.GetStatusTree()->GetItems();
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0]->m_strTitle, "Extended information");
    EXPECT_TRUE(steps[0]->m_bIsStep);
    EXPECT_EQ(steps[1]->m_strTitle, "Selection");
    EXPECT_FALSE(steps[1]->m_bIsStep);
    // The test deletes the pages itself. The sub page goes first, because its pointer is fetched
    // through the carrier. The array is then cleared so that no deleted page stays in it and the
    // next size check starts from zero.
    delete carrier->GetSubPage(0);
    delete carrier;
    pages.clear();

    // The edit wizard: no steps, the carrier reports to the given sheet.
    CWizardSheet editSheet(3, 1);
    m_ctrl.AddEditPages(&editSheet, pages);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0]->GetSheet(), &editSheet);
    EXPECT_EQ(editSheet.GetStatusTree(), nullptr);
    delete static_cast<CWizardCarrierPage*>(pages[0])->GetSubPage(0);
    delete pages[0];
    pages.clear();
    // The copy is called without a sheet, which must still give the page.
    m_ctrl.AddCopyPages(nullptr, pages);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0]->GetWizardKind(), 3);
    delete static_cast<CWizardCarrierPage*>(pages[0])->GetSubPage(0);
    delete pages[0];
    pages.clear();

    // A model without large parameters: no page, the entry completed.
    DeclareKinds({});
    m_ctrl.AddCreationPages(&sheet, pages);
    EXPECT_TRUE(pages.empty());
    EXPECT_TRUE(entry.IsComplete());
    CProfilePageFactory::Unregister(CLargeParameterCtrl::kCarrierPageClass);
}

} // namespace
} // namespace profile::test
