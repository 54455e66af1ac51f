/*
 * Checks CICMCtrl, the controller of a profile's ICC entry, from its creation by factory number to
 * the wizard pages it adds. Byte helpers build ICC profiles with extra raw tags, and the fixture
 * fills a V3 and a V2 profile before each test. Make then binds a new controller to one of them,
 * and the tests drive it through loading, import, conversion and page creation. Several tests run
 * as a sequence on one entry, so a step may depend on the state the step before it left. Settings
 * are held in a singleton, which has to be dropped after a change before a controller can see the
 * new value.
 */
#include "ProfileFixture.h"
#include "ProfileSamples.h"
#include "TestEntryCtrls.h"

#include "foundation/settings/AppParamSingleton.h"
#include "platform/StringTable.h"
#include "profile/icm/ICMCtrl.h"
#include "profile/passmask/MaskDownLoadCtrl.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "wizard/ui/WizardSheet.h"
#include "wizard/ui/WizardStatusTree.h"
#include "tintcore/CurveEntries.h"
#include "tintcore/ICMEntry.h"
#include "tintcore/ProfileData.h"
#include "tintcore/ProfileFile.h"

#include <QFile>
#include <memory>

namespace profile::test {
namespace {

using namespace tintcore;

// UTF-16 bytes of the text in either byte order.
QByteArray Utf16(const char* text, bool bigEndian)
{
    // Widens one char to two bytes by adding a zero byte, so this holds for plain ASCII text. "A"
    // becomes 00 41 in big-endian order and 41 00 in little-endian order; no byte order mark and
    // no terminator are added.
    QByteArray bytes;
    for (const char* c = text; *c; ++c)
        bytes += bigEndian ? QByteArray(1, '\0') + *c : QByteArray(1, *c) + '\0';
    return bytes;
}

// A dictionary-like tag whose name "CreatorApp" is followed by the value.
QByteArray MetaTag(const char* creator, bool bigEndian)
{
    // The text starts at byte 16, after the four-byte type signature and twelve zeros. The value
    // follows the name with no separator, and no record directory is filled in. The explicit
    // length 4 keeps the terminator of the literal out of the tag.
    return QByteArray("dict", 4) + QByteArray(12, '\0') + Utf16("CreatorApp", bigEndian) +
           Utf16(creator, bigEndian);
}

// Stores the highest byte first, the byte order of ICC files. 300 is 0x012C and is written as 00
// 00 01 2C. The four bytes must already exist in the array, since they are overwritten in place.
void PutU32(QByteArray& bytes, qsizetype at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(value >> (24 - 8 * i));
}

// Reads back what PutU32 stores. The cast to quint8 matters where char is signed: a byte such as
// 0x90 would otherwise widen to a negative number and set the higher bits of the result.
quint32 GetU32(const QByteArray& bytes, qsizetype at)
{
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value = value << 8 | quint8(bytes[at + i]);
    return value;
}

// The ICC profile with further raw tags appended to its tag table, in the order given.
QByteArray WithRawTags(const QByteArray& icc, const QList<QPair<QByteArray, QByteArray>>& tags)
{
    // An ICC file has a 128-byte header, the tag count at 128, and from 132 on rows of 12 bytes:
    // signature, offset, size. With 9 tags the table therefore ends at 132 + 108 = 240.
    const quint32 count = GetU32(icc, 128);
    const qsizetype oldTable = 132 + 12 * qsizetype(count);
    // The new rows go between the old table and the tag data, so the old data moves back by this
    // much. Two added tags move it by 24 bytes.
    const qsizetype grow = 12 * tags.size();
    QByteArray out = icc.left(oldTable);
    // Corrects the offset field of each old row, four bytes into it, by the distance the data
    // moves. Signatures and sizes stay as copied. Without this the old tags would point into the
    // wrong bytes.
    for (quint32 i = 0; i < count; ++i)
        PutU32(out, 132 + 12 * i + 4, GetU32(icc, 132 + 12 * i + 4) + quint32(grow));
    PutU32(out, 128, count + quint32(tags.size()));
    QByteArray rows, data = icc.mid(oldTable);
    for (const auto& [signature, bytes] : tags) {
        // Tag data must start on a four-byte boundary. Padding by the length of the data block
        // alone is enough, because the block itself starts at 132 plus a multiple of 12, which
        // divides by four.
        while (data.size() % 4)
            data += '\0';
        QByteArray row(12, '\0');
        row.replace(0, 4, signature);
        // Offsets count from the start of the file. This one is taken after the padding and before
        // the tag's bytes are appended, so it names the tag's first byte.
        PutU32(row, 4, quint32(oldTable + grow + data.size()));
        PutU32(row, 8, quint32(bytes.size()));
        rows += row;
        data += bytes;
    }
    out += rows + data;
    // The first header field holds the size of the whole file, so it can be set only once rows and
    // data have been joined.
    PutU32(out, 0, quint32(out.size()));
    return out;
}

class ICMCtrlTest : public ProfileTest
{
protected:
    void SetUp() override
    {
        ProfileTest::SetUp();
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs without
        // the store.
        ASSERT_NE(Store(), nullptr);
        BuildV3Profile(m_v3, kGloss);
        BuildV2Profile(m_v2, kGloss);
    }

    // An ICM controller of that factory number on the profile.
    std::unique_ptr<CICMCtrl> Make(int number, CProfileCtrl& profile)
    {
        // A controller of another class turns into null here and is recorded as a failure with its
        // number. Tests that use the result directly rely on passing one of the ICM numbers.
        std::unique_ptr<CICMCtrl> ctrl(
            dynamic_cast<CICMCtrl*>(CProfileEntryCtrl::CreateProfileEntryCtrl(number)));
        EXPECT_NE(ctrl, nullptr) << number;
        // The controller gets the address of the profile. The tests pass m_v3 or m_v2, which live
        // as long as the fixture and so outlast the controllers.
        if (ctrl)
            ctrl->SetProfileCtrl(&profile);
        return ctrl;
    }

    // Writes a machine setting of the temporary installation and then drops the parameter
    // singleton. The order matters: an instance created before the write would keep the old value.
    void SetFlag(const char* name, quint32 value)
    {
        m_install.SetMachineDword(TempInstallation::MachineKey(), QString::fromLatin1(name), value);
        CAppParamSingleton::DeleteInstance();
    }

    CProfileCtrl m_v3;
    CProfileCtrl m_v2;
};

TEST_F(ICMCtrlTest, FactoryNumbersMakeTheKindsAndRoutes)
{
    const struct
    {
        // Numbers 16 to 18 and 20 to 22 give the same three kinds; the groups differ in the second
        // route and in the entry name.
        int number;
        int kind;
        int routes;
        const char* dummy;
        // Id in the string table, resolved with LoadString for the comparison.
        unsigned name;
    } cases[] = {
        {16, 0, ROUTE_1 | ROUTE_4, "Dummy.icc", 1410},
        {17, 1, ROUTE_1 | ROUTE_4, "DummyHiFi.icc", 1410},
        {18, 2, ROUTE_1 | ROUTE_4, "DummyCMYKO.icc", 1410},
        {20, 0, ROUTE_1 | ROUTE_100, "Dummy.icc", 7130},
        {21, 1, ROUTE_1 | ROUTE_100, "DummyHiFi.icc", 7130},
        {22, 2, ROUTE_1 | ROUTE_100, "DummyCMYKO.icc", 7130},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        const std::unique_ptr<CICMCtrl> ctrl = Make(c.number, m_v3);
        ASSERT_NE(ctrl, nullptr);
        EXPECT_EQ(ctrl->GetKind(), c.kind);
        // The class number follows the kind and not the factory number: controller 21 has kind 1
        // and reports 17, the same as controller 17.
        EXPECT_EQ(ctrl->GetClassNumber(), 16 + c.kind);
        EXPECT_EQ(ctrl->GetRouteMask(), c.routes);
        EXPECT_EQ(ctrl->GetDefaultIccPath(),
                  m_install.Path(QStringLiteral("Parameter/")) + QLatin1String(c.dummy));
        QString name;
        ctrl->GetEntryName(name);
        EXPECT_EQ(name, platform::LoadString(c.name));
    }
    // Number 31 leads to a different controller class, which shows that the factory is not limited
    // to ICM controllers.
    std::unique_ptr<CProfileEntryCtrl> mask(CProfileEntryCtrl::CreateProfileEntryCtrl(31));
    ASSERT_NE(dynamic_cast<CMaskDownLoadCtrl*>(mask.get()), nullptr);
    EXPECT_EQ(mask->GetClassNumber(), 31);
    EXPECT_EQ(mask->GetRouteMask(), ROUTE_1 | ROUTE_2 | ROUTE_4 | ROUTE_8);
    QString name;
    mask->GetEntryName(name);
    EXPECT_EQ(name, QStringLiteral("Mask download"));
}

TEST_F(ICMCtrlTest, I1ProfilerIsTheFirstMetaTagNamingIt)
{
    // Base for the cases below: it has no 'meta' tag of its own, so an appended one is the first
    // that can be found.
    const QByteArray plain = MakeIccProfile(false, nullptr);
    const struct
    {
        const char* what;
        QByteArray icc;
        bool expected;
    } cases[] = {
        {"dictionary written by the colour engine (big-endian)", MakeIccProfile(true), true},
        {"UTF-16 LE", WithRawTags(plain, {{"meta", MetaTag("i1Profiler", false)}}), true},
        {"UTF-16 BE", WithRawTags(plain, {{"meta", MetaTag("i1Profiler", true)}}), true},
        {"another creator", MakeIccProfile(false, "i1Publish"), false},
        {"another creator, LE", WithRawTags(plain, {{"meta", MetaTag("Profiler", false)}}), false},
        {"no 'meta' tag", plain, false},
        {"the name only in a tag other than 'meta'",
         WithRawTags(plain, {{"zzzz", MetaTag("i1Profiler", false)}}), false},
        {"a tag after the 'meta' tag is not looked at",
         WithRawTags(plain, {{"meta", MetaTag("Other", true)}, {"zzzz", MetaTag("i1Profiler", true)}}),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CProfileDataEntry> entry(CProfileDataEntry::CreateDataEntry(ENTRY_ICM));
        entry->SetBufferData(c.icc);
        // The bytes must parse before the answer counts. Otherwise a damaged sample could yield
        // the expected false for the wrong reason.
        ASSERT_TRUE(entry->BufferToData()) << "a profile the library accepts";
        entry->SetComplete(true);
        EXPECT_EQ(IsI1ProfilerProfile(entry.get()), c.expected);
        // Same bytes, only the flag changed: the result has to turn false even for the samples
        // that were recognised a moment ago.
        entry->SetComplete(false);
        EXPECT_FALSE(IsI1ProfilerProfile(entry.get())) << "an incomplete entry is not looked at";
    }
    EXPECT_FALSE(IsI1ProfilerProfile(nullptr));

    // Bytes the container cannot parse: a file error for the caller, unless incomplete.
    std::unique_ptr<CProfileDataEntry> broken(CProfileDataEntry::CreateDataEntry(ENTRY_ICM));
    // 200 bytes keep the header and the tag count plus 68 bytes after them, so the tag data is cut
    // off.
    broken->SetBufferData(MakeIccProfile(true).left(200));
    // This entry has not been marked complete yet, so the broken bytes are not parsed and no
    // exception comes. The same call throws once the flag is set.
    EXPECT_FALSE(IsI1ProfilerProfile(broken.get()));
    broken->SetComplete(true);
    try {
        IsI1ProfilerProfile(broken.get());
        ADD_FAILURE() << "no exception";
    } catch (const CTWRException& e) {
        EXPECT_EQ(e.GetErrorType(), CTWRException::TYPE_FILE);
    }
}

TEST_F(ICMCtrlTest, InitEntryLoadsTheDummyProfile)
{
    const struct
    {
        int number;
        int usedType; // 0: a fresh entry without a type
        bool metallic;
        int colours;
    } cases[] = {{16, 0, false, 4},
                 {17, ENTRY_ICM, false, 6},
                 {18, ENTRY_ICM, true, 5},
                 {20, ENTRY_ICM_REPLACEMENT, false, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        // Written for both outcomes because the cases share m_v3: case 20 follows the metallic
        // case 18 and needs the kind back at 0.
        m_v3.GetProfileData()->GetProfileInfo().nProcessKind = c.metallic ? 3 : 0;
        const std::unique_ptr<CICMCtrl> ctrl = Make(c.number, m_v3);
        CICMEntry entry;
        entry.SetUsedType(c.usedType);
        // Old values are planted first, so the checks below show that InitEntry resets them and
        // does not merely leave the defaults of a new entry.
        entry.SetLabelString("old label");
        entry.SetOptionInfo(7);
        entry.SetComplete(true);
        ASSERT_TRUE(ctrl->InitEntry(&entry));
        QFile dummy(ctrl->GetDefaultIccPath());
        ASSERT_TRUE(dummy.open(QIODevice::ReadOnly));
        EXPECT_EQ(entry.GetBufferData(), dummy.readAll());
        // A type set beforehand is kept, so ENTRY_ICM_REPLACEMENT survives; type 0 is filled in as
        // ENTRY_ICM.
        EXPECT_EQ(entry.GetUsedType(), c.usedType ? c.usedType : ENTRY_ICM);
        EXPECT_EQ(entry.GetFormatType(), 3);
        EXPECT_TRUE(entry.GetDisplay());
        EXPECT_EQ(entry.GetLabelString(), QByteArray());
        EXPECT_EQ(entry.GetOptionInfo(), 0);
        EXPECT_EQ(entry.GetColors(), c.colours);
        EXPECT_EQ(entry.IsComplete(), c.metallic) << "only a metallic profile, which makes no ICC, is done";
    }
    EXPECT_TRUE(m_messages.isEmpty());

    const std::unique_ptr<CICMCtrl> ctrl = Make(16, m_v3);
    // An entry of another type is refused with false, as is a null pointer.
    std::unique_ptr<CProfileDataEntry> other(MakeLinearizationEntry(CURVE_16BIT));
    EXPECT_FALSE(ctrl->InitEntry(other.get()));
    EXPECT_FALSE(ctrl->InitEntry(nullptr));

    // A dummy profile that is missing, or no ICC profile: reported, the entry left without data.
    for (const QByteArray& content : {QByteArray(), QByteArray("not an ICC profile")}) {
        SCOPED_TRACE(content.toStdString());
        // Removed in both rounds. The empty content then means a missing file, while the second
        // round writes text that is no ICC profile in its place.
        QFile::remove(ctrl->GetDefaultIccPath());
        if (!content.isEmpty())
            m_install.WriteFile(QStringLiteral("Parameter/Dummy.icc"), content);
        m_messages.clear();
        std::unique_ptr<CProfileDataEntry> entry(MakeIccEntry());
        EXPECT_FALSE(ctrl->InitEntry(entry.get()));
        EXPECT_EQ(entry->GetSize(), 0);
        // DataToBuffer would pack parsed data again if some were left. A size still at 0 therefore
        // shows that the parsed form was emptied along with the buffer.
        entry->DataToBuffer();
        EXPECT_EQ(entry->GetSize(), 0) << "nothing of the old profile comes back";
        ASSERT_EQ(m_messages.size(), 1);
        EXPECT_TRUE(m_messages[0].contains(QStringLiteral("Dummy.icc"))) << m_messages[0].toStdString();
    }
}

// The import hooks through the page's "Import..." command.
class ImportingICMCtrl : public CICMCtrl
{
public:
    // ImportEntry gets its path through this hook, so m_strPath has to be set before each import.
    void SelectImportFile(QString& path) override { path = m_strPath; }
    QString m_strPath;
};

TEST_F(ICMCtrlTest, ImportTakesICCProfilesOfTheSameColours)
{
    const QString iccFile = TempPath(QStringLiteral("import.icm"));
    {
        // The end of this block destroys the QFile, which flushes and closes it before the import
        // opens the same path.
        QFile file(iccFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(MakeIccProfile(true));
    }
    ImportingICMCtrl ctrl;
    ctrl.SetProfileCtrl(&m_v3);
    // Points at the entry in the profile's own list. The imports below change it in place, and
    // each step starts from what the last one left.
    CProfileDataEntry* target = m_v3.GetProfileData()->GetProfileDataEntryFromList(ENTRY_ICM);
    ctrl.SetEntry(target);
    // Loads the 4-colour dummy, so the entry has a colour count that the 4-colour import can
    // match.
    ASSERT_TRUE(ctrl.InitEntry(target));

    // An ICC file: taken, labelled with its path.
    ctrl.m_strPath = iccFile;
    ASSERT_TRUE(ctrl.ImportEntry(nullptr));
    EXPECT_EQ(target->GetBufferData(), MakeIccProfile(true));
    EXPECT_EQ(target->GetLabelString(), ("ICC profile : " + iccFile + " ").toUtf8());
    EXPECT_TRUE(target->IsComplete());

    // A device profile's ICC entry: taken, the label not changed for it.
    const QString device = TempPath(QStringLiteral("device.icc"));
    CProfileCtrl source;
    BuildV3Profile(source, kCanvas);
    ASSERT_TRUE(source.SaveProfileFile(device, 4, false));
    ctrl.m_strPath = device;
    // Still the label with the path of the first file. The second import replaces the data, but
    // this text has to stay.
    const QByteArray label = target->GetLabelString();
    ASSERT_TRUE(ctrl.ImportEntry(nullptr));
    EXPECT_EQ(target->GetBufferData(), MakeIccProfile());
    EXPECT_EQ(target->GetLabelString(), label);

    // A 4-colour profile into a 6-colour working copy (the hi-fi dummy): 4014, unchanged.
    ASSERT_TRUE(Make(17, m_v3)->InitEntry(target));
    // Taken after the hi-fi dummy was loaded, to show at the end that a refused import leaves the
    // bytes as they were.
    const QByteArray hifi = target->GetBufferData();
    ctrl.m_strPath = iccFile;
    // Written out as try and catch because the message number inside the exception is checked too,
    // which EXPECT_THROW alone cannot do.
    try {
        ctrl.ImportEntry(nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const CTWRException& e) {
        EXPECT_TRUE(IsMessage(e, 4014));
    }
    EXPECT_EQ(target->GetBufferData(), hifi);

    // The check itself: both must be ICC entries.
    std::unique_ptr<CProfileDataEntry> curve(MakeLinearizationEntry(CURVE_8BIT));
    // The wrong entry type is tried in each of the two positions.
    EXPECT_THROW(ctrl.CheckImport(curve.get(), target, nullptr), CTWRException);
    EXPECT_THROW(ctrl.CheckImport(target, curve.get(), nullptr), CTWRException);
}

TEST_F(ICMCtrlTest, ImportFilterByInstallationAndRoute)
{
    for (quint32 code : {2u, 10u}) {
        // Set before the controllers are made. Code 10 moves controller 16 from filter 1451 to
        // 1099, while controller 21, on route 0x100, gives 1099 for both codes.
        SetFlag("CODE_RIP", code);
        EXPECT_EQ(Make(16, m_v3)->GetImportFilterId(), code == 10 ? 1099u : 1451u) << code;
        EXPECT_EQ(Make(21, m_v3)->GetImportFilterId(), 1099u) << code;
    }
}

TEST_F(ICMCtrlTest, GrayBalanceNeutralisedForTheChartOfAV2Profile)
{
    // The V2 profile's gray balance, a curve that is no identity.
    auto* gray = static_cast<CProfileCurveEntry*>(CProfileDataEntry::CreateDataEntry(ENTRY_GRAYBALANCE));
    gray->GetCurveData()->SetUsedType(CURVE_8BIT);
    for (int ink = 1; ink <= 3; ++ink) {
        CCurveDataEntry* curve = CCurveDataEntry::CreateCurveDataEntry(CURVE_8BIT);
        curve->SetInkID(ink);
        // Halves the input with integer division: 200 gives 100 and 255 gives 127. The later
        // checks use these numbers to tell the stored curve from an identity.
        for (int i = 0; i < 256; ++i)
            curve->AddPoint(i / 2);
        gray->GetCurveData()->AddTail(curve);
    }
    gray->SetLabelString("Gray");
    // Packs the curves into the buffer, so it has to come after the last point was added.
    gray->DataToBuffer();
    ASSERT_TRUE(m_v2.GetProfileData()->SetProfileDataEntry(gray, ROUTE_2));
    const std::unique_ptr<CICMCtrl> v2 = Make(16, m_v2);
    const std::unique_ptr<CICMCtrl> v3 = Make(16, m_v3);

    EXPECT_TRUE(v2->CanConvertFrom(ENTRY_GRAYBALANCE, true));
    EXPECT_FALSE(v2->CanConvertFrom(ENTRY_GRAYBALANCE, false)) << "only for the chart's scratch profile";
    EXPECT_FALSE(v2->CanConvertFrom(ENTRY_ICM, true)) << "unlike other controllers";
    EXPECT_FALSE(v3->CanConvertFrom(ENTRY_GRAYBALANCE, true)) << "a V3 profile never";
    // The controller already exists when the flag changes, so this passes only if the setting is
    // looked up during the call and not kept from construction.
    SetFlag("FLG_ICC_INCLUDE_GRAY", 1);
    EXPECT_FALSE(v2->CanConvertFrom(ENTRY_GRAYBALANCE, true));
    // Back to 0, since the scratch profile written further down needs the conversion allowed.
    SetFlag("FLG_ICC_INCLUDE_GRAY", 0);

    // The result is a new entry that the caller owns; the profile's gray entry is not touched.
    std::unique_ptr<CProfileDataEntry> converted(v2->ConvertFrom(true, false, nullptr, gray));
    ASSERT_NE(converted, nullptr);
    EXPECT_NE(converted.get(), gray);
    EXPECT_EQ(converted->GetUsedType(), ENTRY_GRAYBALANCE);
    EXPECT_TRUE(converted->IsComplete());
    EXPECT_EQ(converted->GetLabelString(), QByteArray("Gray"));
    auto* curves = dynamic_cast<CProfileCurveEntry*>(converted.get());
    ASSERT_TRUE(curves && curves->BufferToData()) << "packed";
    ASSERT_EQ(curves->GetCurveData()->GetCount(), 3);
    for (int c = 0; c < 3; ++c) {
        const CCurveDataEntry* curve = curves->GetCurveData()->GetAt(c);
        EXPECT_EQ(curve->GetInkID(), c + 1);
        long value = -1;
        // The source curve would give 0, 0, 64 and 127 at these inputs, so the last three points
        // tell the identity from it.
        for (int i : {0, 1, 128, 255})
            EXPECT_TRUE(curve->GetPoint(i, value) && value == i) << i;
    }
    std::unique_ptr<CProfileDataEntry> lin(MakeLinearizationEntry(CURVE_8BIT));
    // Two kinds of refusal: another entry type gives null, while a gray balance without curves
    // raises message 4005.
    EXPECT_EQ(v2->ConvertFrom(true, false, nullptr, lin.get()), nullptr);
    CGrayBalanceEntry empty;
    empty.SetUsedType(ENTRY_GRAYBALANCE);
    try {
        v2->ConvertFrom(true, false, nullptr, &empty);
        ADD_FAILURE() << "no exception";
    } catch (const CTWRException& e) {
        EXPECT_TRUE(IsMessage(e, 4005));
    }

    // The ICC chart's scratch profile: neutral gray balance with the labels cleared, as stored
    // without.
    v2->SetEntry(m_v2.GetProfileData()->GetProfileDataEntryFromList(ENTRY_ICM));
    const QString path = TempPath(QStringLiteral("chart.cot"));
    for (bool clearLabels : {true, false}) {
        SCOPED_TRACE(clearLabels);
        ASSERT_TRUE(v2->WriteIntermediateProfile(clearLabels, path, v2->GetEntry(), nullptr));
        std::unique_ptr<CProfileFile> reader(CProfileFile::CreateProfileFile(path));
        CProfileData scratch;
        ASSERT_TRUE(reader && reader->LoadData(&scratch));
        // The cast of a missing entry stays null, so the assertion below covers a missing entry as
        // well as a wrong class.
        auto* written =
            dynamic_cast<CProfileCurveEntry*>(scratch.GetProfileDataEntryFromList(ENTRY_GRAYBALANCE));
        ASSERT_TRUE(written && written->BufferToData());
        long value = -1;
        ASSERT_TRUE(written->GetCurveData()->GetAt(0)->GetPoint(200, value));
        // Input 200 stays 200 when the gray balance was neutralised. With the labels kept, the
        // stored curve comes through and gives 200 / 2 = 100.
        EXPECT_EQ(value, clearLabels ? 200 : 100);
    }
}

TEST_F(ICMCtrlTest, PagesByWizard)
{
    CTestControllers stand_ins;
    // Registered before a controller adds pages. The cast in the lambda below relies on this list
    // naming the page classes that the controllers create.
    stand_ins.RegisterPages({CICMCtrl::kMakePageKT, CICMCtrl::kEditPageKT, CICMCtrl::kMakePageICC,
                             CICMCtrl::kEditPageICC, CICMCtrl::kSaveChartPageICC});
    const std::unique_ptr<CICMCtrl> icc = Make(16, m_v3);
    const std::unique_ptr<CICMCtrl> replacement = Make(20, m_v3);
    CWizardPageArray pages;
    // Turns the collected pages into text, then deletes them and empties the array. A check on a
    // page object itself has to come before this call.
    const auto recorded = [&pages] {
        QStringList list;
        for (CWizardPage* page : pages) {
            list << QStringLiteral("%1 %2 %3")
                        .arg(static_cast<CTestPage*>(page)->m_strClassName)
                        .arg(page->GetCaptionId())
                        .arg(page->GetWizardKind());
            delete page;
        }
        pages.clear();
        return list;
    };

    CWizardSheet sheet(1, 1);
    icc->AddCreationPages(&sheet, pages);
    ASSERT_EQ(pages.size(), 1u);
    const auto& steps = sheet.GetStatusTree()->GetItems();
    // Creation adds two items to the sheet's status tree: a step for the entry, and below it one
    // for the page that is not a step.
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0]->m_strTitle, QStringLiteral("ICC profile"));
    EXPECT_TRUE(steps[0]->m_bIsStep);
    EXPECT_EQ(steps[1]->m_strTitle, QStringLiteral("Step of CICCProfileMakePageKT"));
    EXPECT_FALSE(steps[1]->m_bIsStep);
    EXPECT_EQ(recorded(), QStringList{QStringLiteral("CICCProfileMakePageKT 1051 1")});

    icc->AddEditPages(&sheet, pages);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0]->GetSheet(), &sheet) << "hosted by the sheet given";
    EXPECT_EQ(recorded(), QStringList{QStringLiteral("CICCProfileEditPageKT 1022 2")});

    // The three calls append to one array, so the list also checks the order. Kinds 5 and 6 put
    // the chart page before the make page; kind 7 has the make page alone.
    for (int kind : {5, 6})
        icc->AddIccPages(nullptr, pages, kind);
    icc->AddIccPages(nullptr, pages, 7);
    EXPECT_EQ(recorded(), (QStringList{QStringLiteral("CSaveChartPageICC 3036 5"),
                                       QStringLiteral("CICCProfileMakePageICC 1051 5"),
                                       QStringLiteral("CSaveChartPageICC 3036 6"),
                                       QStringLiteral("CICCProfileMakePageICC 1051 6"),
                                       QStringLiteral("CICCProfileMakePageICC 1051 7")}));
    icc->AddIccEditPages(nullptr, pages);
    EXPECT_EQ(recorded(), QStringList{QStringLiteral("CICCProfileEditPageICC 1022 4")});

    // Replacement information: only the controller on route 0x100.
    icc->AddReplacementInfoPages(nullptr, pages);
    // Both controllers write to the same array, so the single page recorded shows that the first
    // one added none.
    replacement->AddReplacementInfoPages(nullptr, pages);
    EXPECT_EQ(recorded(), QStringList{QStringLiteral("CICCProfileMakePageKT 7107 8")});

    // A metallic-colour profile makes no ICC: no creation or edit page.
    m_v3.GetProfileData()->GetProfileInfo().nProcessKind = 3;
    // The controller was made before the process kind changed, so it has to look at the profile at
    // the time of the call.
    icc->AddCreationPages(nullptr, pages);
    icc->AddEditPages(nullptr, pages);
    EXPECT_EQ(recorded(), QStringList());
}

} // namespace
} // namespace profile::test
