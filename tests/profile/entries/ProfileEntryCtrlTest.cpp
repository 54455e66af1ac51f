/*
 * Tests what the entry controllers have in common: creation by class number, import, labels,
 * condition queries, conversion and the writing of profiles. Most tests drive a CTestEntryCtrl,
 * which is given its class number and route mask on the spot and whose import path and answers are
 * plain fields. The fixture holds a profile being edited and a second one saved to disk as the
 * import source. Written profiles are read back from their files, so the checks cover what was
 * stored and not what is in memory.
 */
#include "ProfileFixture.h"
#include "ProfileSamples.h"
#include "TestEntryCtrls.h"

#include "conditions/records/InkSetData.h"
#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/TWRException.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/entries/EntryCtrlFactory.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "tintcore/ContainerEntry.h"
#include "tintcore/Entries.h"
#include "tintcore/ICMEntry.h"
#include "tintcore/ProfileData.h"
#include "tintcore/ProfileFile.h"

#include <QDir>

namespace profile::test {
namespace {

using namespace tintcore;

// Several numbers may share one class, as 16 and 22 or 25 and 30 do, so a class name does not lead
// back to a single number. The numbers 0, 35 and -1 have no class, and creation then gives null.
TEST(EntryCtrlFactoryTest, ClassNumbers)
{
    const struct
    {
        int number;
        const char* name;
    } cases[] = {{1, "CModelCtrl"},
                 {2, "CMediaPropertyCtrl"},
                 {7, "CMultiInkLimitCtrlTri"},
                 {13, "CLinearizationCtrl16"},
                 {16, "CICMCtrl"},
                 {19, "CInfoCtrl"},
                 {22, "CICMCtrl"},
                 {25, "CCalibrationTargetCtrl"},
                 {30, "CCalibrationTargetCtrl"},
                 {31, "CMaskDownLoadCtrl"},
                 {34, "CSpecialColorInfoEditableCtrl"}};
    for (const auto& c : cases)
        EXPECT_STREQ(CEntryCtrlFactory::GetClassName(c.number), c.name) << c.number;
    for (int outside : {0, 35, -1}) {
        EXPECT_EQ(CEntryCtrlFactory::GetClassName(outside), nullptr);
        EXPECT_EQ(CProfileEntryCtrl::CreateProfileEntryCtrl(outside), nullptr);
        // The maker would return a controller if the number were accepted, so the null that
        // follows shows that the registration was dropped.
        CEntryCtrlFactory::Register(outside, [] { return new CTestEntryCtrl(0, 0); });
        EXPECT_EQ(CProfileEntryCtrl::CreateProfileEntryCtrl(outside), nullptr) << "ignored";
    }
    // A class of a library above this one (the media property) makes nothing until it registers.
    EXPECT_EQ(CProfileEntryCtrl::CreateProfileEntryCtrl(2), nullptr);
    {
        CTestControllers stand_ins;
        std::unique_ptr<CProfileEntryCtrl> ctrl(CProfileEntryCtrl::CreateProfileEntryCtrl(2));
        ASSERT_NE(ctrl, nullptr);
        EXPECT_EQ(ctrl->GetClassNumber(), 2);
    }
    EXPECT_EQ(CProfileEntryCtrl::CreateProfileEntryCtrl(2), nullptr) << "restored";
}

class ProfileEntryCtrlTest : public ProfileTest
{
protected:
    void SetUp() override
    {
        ProfileTest::SetUp();
        ASSERT_NE(Store(), nullptr);
        BuildV3Profile(m_ctrl, kGloss);
        m_file = TempPath(QStringLiteral("source.icc"));
        // The source differs from the edited profile in its medium and in its ICC data, so
        // imported bytes can be told from those already present. It is needed only until it is
        // saved; the tests use the file.
        CProfileCtrl source;
        BuildV3Profile(source, kCanvas);
        source.GetProfileData()->GetProfileDataEntryFromList(ENTRY_ICM)->SetBufferData(MakeIccProfile(true));
        ASSERT_TRUE(source.SaveProfileFile(m_file, 4, false));
    }

    CProfileData* Profile() const { return m_ctrl.GetProfileData(); }

    // Reads a written profile whole, every route.
    static std::unique_ptr<CProfileData> Read(const QString& path, int* kind = nullptr)
    {
        std::unique_ptr<CProfileFile> reader(CProfileFile::CreateProfileFile(path));
        auto profile = std::make_unique<CProfileData>();
        // A file that cannot be opened or loaded gives null and leaves the kind untouched, so
        // callers check the result before they trust the kind.
        if (!reader || !reader->LoadData(profile.get()))
            return nullptr;
        if (kind)
            *kind = reader->GetFileKind();
        return profile;
    }

    CTestControllers m_controllers;
    CProfileCtrl m_ctrl;
    QString m_file;
};

TEST_F(ProfileEntryCtrlTest, ImportTakesTheEntryOfTheFile)
{
    // Into the replacement ICC entry (18): read from the file's ICC entry (10), kept as 18.
    std::unique_ptr<CProfileDataEntry> target(MakeIccEntry(ENTRY_ICM_REPLACEMENT));
    // Starts incomplete, so that the completion seen after the import must come from the import.
    target->SetComplete(false);
    CTestEntryCtrl ctrl(20, ROUTE_1 | ROUTE_100);
    ctrl.SetEntry(target.get());
    ctrl.m_strImportPath = m_file;
    // With no target passed, the import goes into the entry bound by SetEntry. The refusal test
    // below passes its target directly and binds none.
    ASSERT_TRUE(ctrl.ImportEntry(nullptr));
    EXPECT_EQ(target->GetUsedType(), ENTRY_ICM_REPLACEMENT);
    EXPECT_EQ(target->GetBufferData(), MakeIccProfile(true));
    EXPECT_TRUE(target->IsComplete());
    EXPECT_TRUE(ctrl.IsChanged());
    ASSERT_EQ(m_messages, QStringList{QStringLiteral("The import is done successfully.")});
    // The style also holds button bits, so the icon is masked out before it is compared.
    EXPECT_EQ(m_styles.first() & platform::MB_ICONMASK, unsigned(platform::MB_ICONINFORMATION));
}

TEST_F(ProfileEntryCtrlTest, ImportRefusalsLeaveTheEntryAlone)
{
    m_install.WriteFile(QStringLiteral("junk.icc"), "no profile");
    const QString junk = m_install.Path(QStringLiteral("junk.icc"));
    const struct
    {
        int type;
        QString path;
        // The answers the test controller gives to the compatibility check and to the confirmation
        // question. A no to either ends the import with false and without an exception.
        bool check, confirm;
        // Zero stands for a quiet refusal. Otherwise it is the message number the exception must
        // carry: 4004 for an unreadable file, with the bare file name as text, and 4000 when the
        // file lacks the wanted entry.
        unsigned thrown; // 0: returns false
        QString text;
    } cases[] = {
        {ENTRY_LINEARIZATION, QString(), true, true, 0, QString()}, // cancelled
        {ENTRY_LINEARIZATION, junk, true, true, 4004, QStringLiteral("junk.icc")},
        {ENTRY_SEPARATELIGHT, m_file, true, true, 4000, QString()}, // no such entry
        {ENTRY_LINEARIZATION, m_file, false, true, 0, QString()},   // incompatible
        {ENTRY_LINEARIZATION, m_file, true, false, 0, QString()},   // not confirmed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.type << " " << c.path.toStdString());
        std::unique_ptr<CProfileDataEntry> target(c.type == ENTRY_LINEARIZATION
                                                      ? MakeLinearizationEntry(CURVE_16BIT, "Mine")
                                                      : CProfileDataEntry::CreateDataEntry(c.type));
        target->SetComplete(false);
        const QByteArray before = target->GetBufferData();
        CTestEntryCtrl ctrl(12, ROUTE_1 | ROUTE_2 | ROUTE_4);
        ctrl.m_strImportPath = c.path;
        ctrl.m_bCheck = c.check;
        ctrl.m_bConfirm = c.confirm;
        if (c.thrown) {
            try {
                ctrl.ImportEntry(target.get());
                // Reached only when the import returns normally, which would otherwise let the
                // case pass unnoticed.
                ADD_FAILURE() << "no exception";
            } catch (const CTWRException& e) {
                EXPECT_TRUE(IsMessage(e, c.thrown));
                if (!c.text.isEmpty()) {
                    EXPECT_EQ(e.GetText(), c.text);
                }
            }
        } else {
            EXPECT_FALSE(ctrl.ImportEntry(target.get()));
        }
        EXPECT_EQ(target->GetBufferData(), before);
        EXPECT_FALSE(target->IsComplete());
        EXPECT_FALSE(ctrl.IsChanged());
    }
    // The messages gather over all five cases, so one check after the loop shows that no refusal
    // opened a message box, not even the ones that throw.
    EXPECT_TRUE(m_messages.isEmpty());

    // DoImport wants the same used type.
    CTestEntryCtrl ctrl(12, ROUTE_4);
    std::unique_ptr<CProfileDataEntry> lin(MakeLinearizationEntry(CURVE_8BIT));
    std::unique_ptr<CProfileDataEntry> icc(MakeIccEntry());
    EXPECT_FALSE(ctrl.DoImport(icc.get(), lin.get()));
    EXPECT_FALSE(ctrl.DoImport(nullptr, lin.get()));
    // A null target falls back on the bound entry, as in ImportEntry. This controller has none, so
    // the import is refused.
    EXPECT_FALSE(ctrl.DoImport(lin.get(), nullptr)) << "no bound entry";
}

TEST_F(ProfileEntryCtrlTest, ImportFilterByInstallationAndProfile)
{
    CAppParamSingleton* settings = CAppParamSingleton::GetInstance();
    CTestEntryCtrl ctrl(12, ROUTE_4);
    ctrl.SetProfileCtrl(&m_ctrl);
    // The first two cases have IDF set and still give 1060 and 1056, so the installation code and
    // the header version are decided before it. With code 2 and header version 3, IDF makes the
    // difference between 1170 and 1059.
    const struct
    {
        int code;
        int headerVersion;
        bool idf;
        unsigned filter;
    } cases[] = {{0, 3, true, 1060}, {2, 1, true, 1056}, {2, 3, true, 1170}, {2, 3, false, 1059}};
    for (const auto& c : cases) {
        // The settings object is shared and keeps its values between rounds. Each case therefore
        // writes all three inputs, including the null for an IDF that should be unset.
        settings->SetFlagRaw(CAppParamSingleton::CODE_RIP, c.code);
        Profile()->GetProfileInfo().nHeaderVersion = c.headerVersion;
        if (c.idf)
            settings->SetUserValue(QStringLiteral("IDF"), QStringLiteral("1"));
        else
            settings->SetUserValue(QStringLiteral("IDF"), nullptr);
        EXPECT_EQ(ctrl.GetImportFilterId(), c.filter) << c.code << " " << c.headerVersion << " " << c.idf;
    }
}

TEST_F(ProfileEntryCtrlTest, LabelNoteAndWorkFolder)
{
    CTestEntryCtrl ctrl(12, ROUTE_4);
    ctrl.SetProfileCtrl(&m_ctrl);
    CProfileDataEntry* lin = Profile()->GetProfileDataEntryFromList(ENTRY_LINEARIZATION);
    ctrl.SetEntry(lin);
    // Null means the bound entry, here the linearization. Without a note its label must survive.
    ctrl.UpdateLabelString(nullptr);
    EXPECT_EQ(lin->GetLabelString(), QByteArray("Lin")) << "no note: unchanged";
    ctrl.SetLabelNote(QStringLiteral("My note"));
    ctrl.UpdateLabelString(nullptr);
    EXPECT_EQ(lin->GetLabelString(), QByteArray("Linearization : My note"));
    ctrl.SetLabelNote(QString(300, u'é'));
    std::unique_ptr<CProfileDataEntry> working(CProfileDataEntry::CreateDataEntry(ENTRY_GRAYBALANCE));
    // The entry passed in supplies the type name, so the label starts with "Gray balance" although
    // a linearization is bound. That prefix takes 15 bytes, which leaves room for at most 122 of
    // the two-byte letters within 260: 15 + 244 = 259.
    ctrl.UpdateLabelString(working.get());
    const QString label = QString::fromUtf8(working->GetLabelString());
    EXPECT_TRUE(label.startsWith(QStringLiteral("Gray balance : éé")));
    EXPECT_LE(working->GetLabelString().size(), 260);
    // A letter cut in half would decode to the replacement character.
    EXPECT_FALSE(label.contains(QChar::ReplacementCharacter)) << "cut on a character boundary";
    QString typeName;
    ctrl.GetEntryTypeName(typeName);
    EXPECT_EQ(typeName, QStringLiteral("Linearization"));

    m_ctrl.SetWorkFolder(QStringLiteral("20240102_030405_006/"));
    QString path;
    ctrl.GetWorkFolderPath(path);
    QString root;
    CAppParamSingleton::GetInstance()->GetPath(CAppParamSingleton::PATH_ROOT, root);
    EXPECT_TRUE(path.startsWith(root + QStringLiteral("Job/20240102_030405_006/"))) << path.toStdString();
    // The first answer stays with the controller, so a work folder set later is not picked up by a
    // controller that has already been asked.
    m_ctrl.SetWorkFolder(QStringLiteral("other/"));
    QString again;
    ctrl.GetWorkFolderPath(again);
    EXPECT_EQ(again, path) << "computed once";
}

TEST_F(ProfileEntryCtrlTest, ConditionQuestions)
{
    CTestEntryCtrl ctrl(12, ROUTE_4);
    // Without a profile controller there is no condition to ask, and the queries answer false
    // instead of failing.
    EXPECT_FALSE(ctrl.IsEx001Target()) << "no wrapper";
    EXPECT_FALSE(ctrl.IsMetallicProfile());
    ctrl.SetProfileCtrl(&m_ctrl);
    CProfileCondition* condition = m_ctrl.GetCondition();
    EXPECT_FALSE(ctrl.IsEx001Target()) << "ink set without EX001";
    ASSERT_TRUE(condition->SelectInkSet(QStringLiteral("0060100101")));
    EXPECT_TRUE(ctrl.IsEx001Target());
    EXPECT_FALSE(ctrl.IsHiFiInkSetA());
    // Which HiFi set is meant is told from the ink set alone, so a bare record with a number and a
    // label is enough; no printer needs to offer it.
    CInkSetData hifiA(QStringLiteral("0190100101"), QStringLiteral("A"));
    condition->SetInkSet(&hifiA);
    EXPECT_TRUE(ctrl.IsHiFiInkSetA());
    EXPECT_FALSE(ctrl.IsHiFiInkSetB());
    CInkSetData hifiB(QStringLiteral("0220100101"), QStringLiteral("B"));
    condition->SetInkSet(&hifiB);
    EXPECT_TRUE(ctrl.IsHiFiInkSetB());
    // The ink sets are locals handed over by address, while the profile controller lives on until
    // the fixture is destroyed. Clearing the condition keeps it from being left with such an
    // address, and the metallic answer below then rests on the process kind without an ink set.
    condition->SetInkSet(nullptr);
    Profile()->GetProfileInfo().nProcessKind = 3;
    EXPECT_TRUE(ctrl.IsMetallicProfile());
    EXPECT_FALSE(ctrl.IsInkLimitCtrl());
}

// WriteIntermediateProfile writes a scratch profile in which the working entry takes the place of
// the stored one and the entries after it start afresh. The profile being edited must come out
// unchanged.
TEST_F(ProfileEntryCtrlTest, IntermediateProfileCarriesTheWorkingEntry)
{
    // Routes 4 (model, linearization, ICC, information), 8 (pass mask), 0x100 and 0x200.
    Profile()->GetProfileDataEntryFromList(ENTRY_INFO)->SetLabelString("Info label");
    // These two entries are added so that the missing routes 0x100 and 0x200 in the scratch file
    // mean something: the source really has them.
    ASSERT_TRUE(Profile()->SetProfileDataEntry(MakeIccEntry(ENTRY_ICM_REPLACEMENT), ROUTE_100));
    ASSERT_TRUE(Profile()->SetProfileDataEntry(CProfileDataEntry::CreateDataEntry(ENTRY_CALIBRATIONHISTORY),
                                               ROUTE_200));
    CTestEntryCtrl ctrl(13, ROUTE_4);
    ctrl.SetProfileCtrl(&m_ctrl);
    CProfileDataEntry* stored = Profile()->GetProfileDataEntryFromList(ENTRY_LINEARIZATION);
    ctrl.SetEntry(stored);
    // The page's working copy, a plain entry holding the edited buffer.
    CProfileDataEntry working;
    std::unique_ptr<CProfileDataEntry> edited(MakeLinearizationEntry(CURVE_16BIT, "Edited"));
    // Copy writes into its argument, so the edited data goes from the linearization entry into the
    // plain one.
    edited->Copy(&working);
    // Left incomplete on purpose; the scratch file must still hold the entry as complete.
    working.SetComplete(false);

    const QString path = TempPath(QStringLiteral("scratch.icc"));
    // The current folder belongs to the whole process, so a write that changed it and did not go
    // back would upset relative paths elsewhere.
    const QString folder = QDir::currentPath();
    for (bool clearLabels : {false, true}) {
        SCOPED_TRACE(clearLabels);
        // A null profile means the controller's own one. The first argument decides only whether
        // the working entry keeps its label: "Edited" stays for false and is emptied for true.
        ASSERT_TRUE(ctrl.WriteIntermediateProfile(clearLabels, path, &working, nullptr));
        EXPECT_EQ(QDir::currentPath(), folder);
        int kind = 0;
        const std::unique_ptr<CProfileData> scratch = Read(path, &kind);
        ASSERT_NE(scratch, nullptr);
        EXPECT_EQ(kind, 4);
        EXPECT_EQ(scratch->GetSpecifiedRoutes(), ROUTE_4 | ROUTE_8) << "no replacement or calibration route";
        // The scratch profile's model entry is labelled with the type name of the entry being
        // worked on, not with a label of its own.
        EXPECT_EQ(scratch->GetProfileDataEntryFromList(ENTRY_MODEL)->GetLabelString(),
                  QByteArray("Linearization"));
        const CProfileDataEntry* lin = scratch->GetProfileDataEntryFromList(ENTRY_LINEARIZATION);
        EXPECT_EQ(lin->GetBufferData(), edited->GetBufferData());
        EXPECT_EQ(lin->GetLabelString(), clearLabels ? QByteArray() : QByteArray("Edited"));
        EXPECT_TRUE(lin->IsComplete());
        // After the working entry: the ICC entry converted with its defaults (the dummy
        // profile, no label), the others re-initialised, up to the next model entry (none:
        // route 8 too): the pass mask starts again as the model's kind-3 block.
        const CProfileDataEntry* icc = scratch->GetProfileDataEntryFromList(ENTRY_ICM);
        EXPECT_EQ(icc->GetLabelString(), QByteArray());
        EXPECT_EQ(icc->GetBufferData(), m_install.ReadFile(QStringLiteral("Parameter/Dummy.icc")));
        EXPECT_NE(scratch->GetProfileDataEntryFromList(ENTRY_INFO)->GetLabelString(),
                  QByteArray("Info label"));
        auto* mask =
            dynamic_cast<CMaskDownLoadEntry*>(scratch->GetProfileDataEntryFromList(ENTRY_MASKDOWNLOAD));
        ASSERT_NE(mask, nullptr);
        ASSERT_TRUE(mask->BufferToData());
        EXPECT_EQ(mask->GetTovaDataCount(), 1);
        EXPECT_NE(mask->GetTovaData(3), nullptr);
        // Completion is checked on both routes, because the entries that start afresh must be
        // marked complete as well as the working one.
        for (int r : {ROUTE_4, ROUTE_8}) {
            const CProfileRoute* route = scratch->GetProfileRoute(r);
            for (int i = 0; i < route->GetCount(); ++i)
                EXPECT_TRUE(route->GetAt(i)->IsComplete()) << route->GetAt(i)->GetUsedType();
        }
    }
    EXPECT_EQ(stored->GetLabelString(), QByteArray("Lin")) << "the profile itself is untouched";

    // A V2 source gives a V2 scratch profile; a working entry whose stored one has no data: 4005.
    CProfileCtrl v2;
    BuildV2Profile(v2, kGloss);
    int kind = 0;
    // The controller is still bound to its own profile and entry here. Only the profile passed in
    // changes, so the file kind follows that source: 3 instead of 4.
    ASSERT_TRUE(ctrl.WriteIntermediateProfile(false, path, &working, v2.GetProfileData()));
    ASSERT_NE(Read(path, &kind), nullptr);
    EXPECT_EQ(kind, 3);
    // Done last, because the stored entry belongs to the fixture's profile and the writes above
    // need its data. The working copy still has its own buffer, so the exception can only concern
    // the stored one.
    stored->DeleteBuffer();
    try {
        ctrl.WriteIntermediateProfile(false, path, &working, nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const CTWRException& e) {
        EXPECT_TRUE(IsMessage(e, 4005));
    }
}

TEST_F(ProfileEntryCtrlTest, ConversionAndScratchSaves)
{
    std::unique_ptr<CProfileDataEntry> icc(MakeIccEntry());
    icc->SetLabelString("Mine");
    icc->SetComplete(false);
    // The label shows which way a conversion went. Number 16 keeps "Mine" unless it is told to
    // re-initialise, while number 14 drops the label even without that.
    const struct
    {
        int number;
        int mask;
        bool reinitialise;
        QByteArray label;
    } cases[] = {{16, ROUTE_1 | ROUTE_4, false, "Mine"},
                 {16, ROUTE_1 | ROUTE_4, true, ""}, // the ICC controller's defaults
                 {14, ROUTE_2 | ROUTE_4, false, ""}};
    for (const auto& c : cases) {
        CTestEntryCtrl ctrl(c.number, c.mask);
        ctrl.SetProfileCtrl(&m_ctrl);
        EXPECT_TRUE(ctrl.CanConvertFrom(ENTRY_ICM, false));
        // The second argument does not open the way for a type the controller cannot take.
        EXPECT_FALSE(ctrl.CanConvertFrom(ENTRY_LINEARIZATION, true));
        std::unique_ptr<CProfileDataEntry> converted(
            ctrl.ConvertFrom(false, c.reinitialise, nullptr, icc.get()));
        ASSERT_NE(converted, nullptr);
        EXPECT_EQ(converted->GetLabelString(), c.label) << c.number << c.reinitialise;
        EXPECT_TRUE(converted->IsComplete());
        // The result must be a new object that the caller owns. Handing back the source would make
        // two owners delete the same entry.
        EXPECT_NE(converted.get(), icc.get());
    }
    CTestEntryCtrl ctrl(12, ROUTE_4);
    ctrl.SetProfileCtrl(&m_ctrl);
    std::unique_ptr<CProfileDataEntry> lin(MakeLinearizationEntry(CURVE_8BIT));
    // A source that cannot be converted gives null, not an exception, so callers have to check the
    // result.
    EXPECT_EQ(ctrl.ConvertFrom(false, true, nullptr, lin.get()), nullptr);

    // The controller's V3 save: every optional route, the i1Profiler byte, no ICC entry is no
    // error but one that does not parse is.
    ASSERT_TRUE(Profile()->SetProfileDataEntry(CProfileDataEntry::CreateDataEntry(ENTRY_CALIBRATIONHISTORY),
                                               ROUTE_200));
    const QString path = TempPath(QStringLiteral("ctrl.icc"));
    Profile()->GetProfileDataEntryFromList(ENTRY_ICM)->SetBufferData(MakeIccProfile(true));
    ASSERT_TRUE(ctrl.SaveProfileFile(4, Profile(), path));
    std::unique_ptr<CProfileData> written = Read(path);
    ASSERT_NE(written, nullptr);
    // Unlike the intermediate profile above, a normal save keeps route 0x200.
    EXPECT_EQ(written->GetSpecifiedRoutes(), ROUTE_4 | ROUTE_8 | ROUTE_200);
    EXPECT_EQ(written->GetProfileInfo().byI1Profiler, 1);
    EXPECT_EQ(written->GetProfileInfo().strEditorNote, QStringLiteral("VIROD Editing"));
    EXPECT_EQ(written->GetProfileInfo().strCreator, QString()) << "no creator in a print profile";

    CProfileDataEntry* stored = Profile()->GetProfileDataEntryFromList(ENTRY_ICM);
    // This data does not parse as an ICC profile, which makes the whole save fail. An absent
    // entry, tried next, is accepted.
    stored->SetBufferData("broken");
    EXPECT_FALSE(ctrl.SaveProfileFile(4, Profile(), path));
    // Removal takes the entry out of the profile and hands it to the caller, who must delete it.
    delete Profile()->RemoveProfileDataEntry(stored);
    ASSERT_TRUE(ctrl.SaveProfileFile(4, Profile(), path));
    // The byte is worked out from the ICC entry at each save: it was 1 with the profile above and
    // falls to 0 once the entry is gone.
    EXPECT_EQ(Read(path)->GetProfileInfo().byI1Profiler, 0);
    EXPECT_TRUE(ctrl.SaveProfileFile(3, Profile(), path));
    // Kinds 3 and 4 can be written; kind 5 and a null profile are refused with false, not with an
    // exception.
    EXPECT_FALSE(ctrl.SaveProfileFile(5, Profile(), path));
    EXPECT_FALSE(ctrl.SaveProfileFile(4, nullptr, path));
}

} // namespace
} // namespace profile::test
