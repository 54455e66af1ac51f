#include "ProfileFixture.h"

#include "conditions/records/DpiData.h"
#include "conditions/records/InkSetData.h"
#include "conditions/records/PrintData.h"
#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/ModelDataParamSingleton.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/entries/EntryItem.h"
#include "profile/entries/EntryItemForResume.h"
#include "profile/entries/ModelCtrl.h"
#include "profile/save/ProfileSave.h"
#include "profile/save/ResumeState.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "wizard/ui/WizardPage.h"
#include "tintcore/Entries.h"
#include "tintcore/ProfileData.h"

#include <QDir>
#include <memory>

namespace profile::test {
namespace {

using namespace tintcore;

// A profile saved the way a creation saves it opens again, in both formats: the entry list of
// the format chosen, the entries made by the program's own controllers, the print settings of
// the condition pages, then the save of the save page.
class CreationRoundTripTest : public ProfileTest
{
protected:
    void SetUp() override
    {
        ProfileTest::SetUp();
        ASSERT_NE(Store(), nullptr);
    }

    using Controllers = std::vector<std::unique_ptr<CProfileEntryCtrl>>;

    // A new profile of that condition with the entries and controllers of its creation's main
    // stage, each controller's creation pages asked for (the builders set header flags).
    Controllers Make(CProfileCtrl& profile, CPrintData* printer, CInkSetData* inkSet, CDpiData* setting,
                     bool v3)
    {
        Controllers controllers;
        profile.CreateNew();
        CProfileCondition* condition = profile.GetCondition();
        condition->SetPrinter(printer);
        condition->SetInkSet(inkSet);
        condition->SetOutputSetting(setting);
        condition->SelectMedia(kGloss);
        profile.SetPass(setting->m_arrPasses.front()->m_nPass);
        profile.SetDirection(1);
        profile.SetHighSpeed(0);
        profile.SetHalftone(0);
        profile.SetOverprint(1);

        CEntryItem items;
        items.Build(v3 ? ROUTE_4 : ROUTE_1 | ROUTE_2, v3 ? CURVE_16BIT : CURVE_8BIT,
                    CEntryItem::LIST_CREATION);
        profile.SetProcessDataType(v3 ? CURVE_16BIT : CURVE_8BIT);
        auto* modelEntry = CProfileDataEntry::CreateDataEntry(ENTRY_MODEL);
        CModelCtrl model;
        model.SetProfileCtrl(&profile);
        model.SetEntry(modelEntry);
        model.SetEntryItems(&items);
        model.ApplyConditionToItems();
        model.UpdateModelEntry(1);
        if (!items.AddEntryToProfile(&model, profile.GetProfileData())) {
            delete modelEntry;
            return controllers;
        }
        if (v3)
            profile.GetProfileData()->GetProfileInfo().nHeaderVersion = 3;
        for (int i = 1; i < items.GetCount(); ++i)
            if (CProfileEntryCtrl* ctrl = items.CreateEntryCtrlAt(i, &profile))
                controllers.emplace_back(ctrl);
        AskCreationPages(controllers);
        return controllers;
    }

    static void AskCreationPages(const Controllers& controllers)
    {
        for (const auto& ctrl : controllers) {
            CWizardPageArray pages;
            ctrl->AddCreationPages(nullptr, pages);
            for (CWizardPage* page : pages)
                delete page;
        }
    }

    // The save page's save through the information controller.
    static bool SaveAsThePageDoes(const Controllers& controllers, const QString& path, int fileKind)
    {
        for (const auto& ctrl : controllers)
            if (ctrl->GetClassNumber() == 19) {
                ProfileSaveRequest request;
                request.path = path;
                request.creator = QStringLiteral("Tester");
                request.fileKind = fileKind;
                return SaveProfileSequence(nullptr, ctrl.get(), request).saved;
            }
        return false;
    }

    // A new profile of that condition, made and saved as the creation does.
    bool Create(CProfileCtrl& profile, CPrintData* printer, CInkSetData* inkSet, CDpiData* setting, bool v3,
                const QString& path)
    {
        const Controllers controllers = Make(profile, printer, inkSet, setting, v3);
        profile.SetFilePath(path);
        return !controllers.empty() && profile.Save(false);
    }

    void SetCommandVersion(int version)
    {
        QByteArray ini = m_install.ReadFile(QStringLiteral("Parameter/ModelData.ini"));
        ini.replace("CmdVer=2", "CmdVer=" + QByteArray::number(version));
        m_install.WriteFile(QStringLiteral("Parameter/ModelData.ini"), ini);
        CModelDataParamSingleton::DeleteInstance();
    }

    static bool Usable(const CDpiData* setting, const CInkSetData* inkSet)
    {
        return setting->m_strInkSetCode == inkSet->m_strCode ||
               setting->m_strInkSetCode == CDpiData::kEveryInkSet;
    }

    // Another setting the ink set may use has the same resolution, dot type and HQ value: only
    // the profile's pass tells them apart when it records no print-mode set.
    static bool SharesItsResolution(const CPrintData* printer, const CInkSetData* inkSet,
                                    const CDpiData* setting)
    {
        for (int o = 0; o < printer->GetOutputSettingCount(); ++o) {
            const CDpiData* other = printer->GetOutputSettingAt(o);
            if (other != setting && Usable(other, inkSet) &&
                other->m_nScanResolution == setting->m_nScanResolution &&
                other->m_nFeedResolution == setting->m_nFeedResolution &&
                other->m_bVariableDot == setting->m_bVariableDot && other->m_nHQ == setting->m_nHQ)
                return true;
        }
        return false;
    }

    // Every printer, ink set and output setting the ink set may use, saved in both formats and
    // opened again with that very setting. Returns how many were made; `sharing` gets
    // "model ink set name" of each setting that shares its resolution with another.
    int RoundTripAll(QStringList& sharing)
    {
        int count = 0;
        for (int p = 0; p < Store()->GetPrintDataCount(); ++p) {
            CPrintData* printer = Store()->GetPrintDataAt(p);
            for (int k = 0; k < printer->GetInkSetCount(); ++k) {
                CInkSetData* inkSet = printer->GetInkSetAt(k);
                for (int o = 0; o < printer->GetOutputSettingCount(); ++o) {
                    CDpiData* setting = printer->GetOutputSettingAt(o);
                    if (!Usable(setting, inkSet))
                        continue;
                    if (SharesItsResolution(printer, inkSet, setting))
                        sharing << QStringLiteral("%1 %2 %3")
                                       .arg(printer->m_strModelJointCode, inkSet->m_strCode,
                                            setting->m_strDisplayName);
                    for (bool v3 : {false, true}) {
                        SCOPED_TRACE(::testing::Message()
                                     << printer->m_strModelJointCode.toStdString() << " "
                                     << inkSet->m_strCode.toStdString() << " "
                                     << setting->m_strDisplayName.toStdString() << " set "
                                     << setting->m_nPrintModeSetNumber << (v3 ? " V3" : " V2"));
                        const QString path =
                            TempPath(v3 ? QStringLiteral("made.icc") : QStringLiteral("made.cot"));
                        CProfileCtrl made;
                        if (!Create(made, printer, inkSet, setting, v3, path)) {
                            ADD_FAILURE() << "not saved";
                            continue;
                        }
                        ++count;
                        CProfileCtrl opened;
                        int kind = 0;
                        if (!opened.LoadProfileFile(path, &kind)) {
                            ADD_FAILURE() << "cannot be opened again";
                            continue;
                        }
                        EXPECT_EQ(kind, v3 ? 4 : 3);
                        const CProfileCondition* condition = opened.GetCondition();
                        EXPECT_EQ(condition->GetPrinter(), printer);
                        EXPECT_EQ(condition->GetInkSet(), inkSet);
                        const CDpiData* reopened = condition->GetOutputSetting();
                        EXPECT_EQ(reopened, setting)
                            << "opened with "
                            << (reopened ? reopened->m_strDisplayName.toStdString() : "none");
                        EXPECT_EQ(condition->GetMediaCode(), kGloss);
                        EXPECT_EQ(opened.GetPass(), made.GetPass());
                        // The ICC entry, the dummy profile of the ink set, goes along.
                        EXPECT_NE(opened.GetProfileData()->GetProfileDataEntryFromList(ENTRY_ICM), nullptr);
                    }
                }
            }
        }
        return count;
    }
};

TEST_F(CreationRoundTripTest, EveryDemoConditionOpensAgainWithItsOwnOutputSettingInBothFormats)
{
    // No pass-mask data names the print-mode set (kind 3 here, none in V2). Settings of one
    // resolution still come back as themselves: these are the demo's.
    QStringList sharing;
    EXPECT_GT(RoundTripAll(sharing), 10);
    const QStringList expected = {
        QStringLiteral("VM1601001 0040100101 Standard"),
        QStringLiteral("VM1601001 0040100101 Quality"),
        QStringLiteral("VM1601001 0040100101 720x720 Variable dot"),
    };
    EXPECT_EQ(sharing, expected);
}

TEST_F(CreationRoundTripTest, PassMaskDataOfTheOutputSettingFindsItsPrintModeSet)
{
    // From command version 5 the pass mask records the output setting's print-mode set, action
    // and name (VM1601001): the very setting is found again, also where another print-mode set
    // has one of the same resolution.
    SetCommandVersion(5);
    CPrintData* printer = Store()->FindPrintData(QStringLiteral("VM1601001"));
    ASSERT_NE(printer, nullptr);
    CInkSetData* inkSet = printer->FindInkSet(QStringLiteral("0040100101"));
    ASSERT_NE(inkSet, nullptr);
    for (int o = 0; o < printer->GetOutputSettingCount(); ++o) {
        CDpiData* setting = printer->GetOutputSettingAt(o);
        if (setting->m_strInkSetCode != inkSet->m_strCode &&
            setting->m_strInkSetCode != CDpiData::kEveryInkSet)
            continue;
        SCOPED_TRACE(setting->m_strDisplayName.toStdString());
        const QString path = TempPath(QStringLiteral("mask.icc"));
        CProfileCtrl made;
        ASSERT_TRUE(Create(made, printer, inkSet, setting, true, path));
        EXPECT_EQ(made.GetTovaKind6Flag(), 1);
        CProfileCtrl opened;
        ASSERT_TRUE(opened.LoadProfileFile(path));
        EXPECT_EQ(opened.GetCondition()->GetOutputSetting(), setting);
        EXPECT_EQ(opened.GetProfileData()->GetProfileInfo().nMaskID, setting->m_nPrintModeSetNumber);
    }

    // An output setting outside any print-mode set (-1 in the 16 bits of the mask id).
    CDpiData* loose = printer->GetOutputSettingAt(0);
    loose->m_nPrintModeSetNumber = -1;
    loose->m_sAction = -1;
    {
        const QString path = TempPath(QStringLiteral("loose.icc"));
        CProfileCtrl made;
        ASSERT_TRUE(Create(made, printer, inkSet, loose, true, path));
        CProfileCtrl opened;
        ASSERT_TRUE(opened.LoadProfileFile(path));
        EXPECT_EQ(opened.GetCondition()->GetOutputSetting(), loose);
        EXPECT_EQ(opened.GetProfileData()->GetProfileInfo().nMaskID, -1);
    }
    loose->m_nPrintModeSetNumber = 1;
    loose->m_sAction = 0;

    // A print-mode set the printer no longer has: not opened as another one.
    CProfileCtrl made;
    const QString path = TempPath(QStringLiteral("gone.icc"));
    ASSERT_TRUE(Create(made, printer, inkSet, printer->GetOutputSettingAt(0), true, path));
    auto* mask = dynamic_cast<CMaskDownLoadEntry*>(
        made.GetProfileData()->GetProfileDataEntryFromList(ENTRY_MASKDOWNLOAD));
    ASSERT_NE(mask, nullptr);
    mask->GetTovaData(6)->wMaskID = 77;
    mask->DataToBuffer();
    ASSERT_TRUE(made.Save(false));
    CProfileCtrl opened;
    EXPECT_FALSE(opened.LoadProfileFile(path));
}

TEST_F(CreationRoundTripTest, Mode10CreationSavesOnTheSavePageAndWhenInterrupted)
{
    // The sibling tool's installation makes RIP V3 profiles only; the ICC entry comes from the
    // ICC controller, so the save that needs it can be made.
    SetInstallCode(10);
    CAppParamSingleton::DeleteInstance();
    CPrintData* printer = Store()->FindPrintData(QStringLiteral("VM1601001"));
    ASSERT_NE(printer, nullptr);
    CInkSetData* inkSet = printer->FindInkSet(QStringLiteral("0040100101"));
    CProfileCtrl profile;
    const Controllers controllers = Make(profile, printer, inkSet, printer->GetOutputSettingAt(0), true);
    ASSERT_FALSE(controllers.empty());
    EXPECT_EQ(profile.GetHeadNumber(), 0);
    EXPECT_NE(profile.GetProfileData()->GetProfileDataEntryFromList(ENTRY_ICM), nullptr);

    // Finish on the save page.
    const QString saved = TempPath(QStringLiteral("mode10.icc"));
    ASSERT_TRUE(SaveAsThePageDoes(controllers, saved, CProfileCtrl::KIND_V3));
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(u'|').toStdString();
    CProfileCtrl opened;
    ASSERT_TRUE(opened.LoadProfileFile(saved));
    EXPECT_EQ(opened.GetCondition()->GetInkSet(), inkSet);

    // The interruption's save: the wrapper's own save to the interruption file, calibration kept.
    const QString interruption = TempPath(QStringLiteral("stopped.vovoro"));
    profile.SetFilePath(interruption);
    ASSERT_TRUE(profile.Save(true));
    ASSERT_TRUE(opened.LoadProfileFile(interruption));
}

TEST_F(CreationRoundTripTest, TheDemoProfilesOpenSaveAndResumeToASave)
{
    const QDir demo(m_install.DemoDir() + QStringLiteral("/Profiles"));
    const QStringList names = demo.entryList({QStringLiteral("*.icc")}, QDir::Files, QDir::Name);
    ASSERT_EQ(names.size(), 4);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        CProfileCtrl profile;
        ASSERT_TRUE(profile.LoadProfileFile(demo.filePath(name)));
        const QString again = TempPath(QStringLiteral("again.icc"));
        profile.SetFilePath(again);
        ASSERT_TRUE(profile.Save(false)) << "saves again";
        CProfileCtrl opened;
        ASSERT_TRUE(opened.LoadProfileFile(again));
        EXPECT_EQ(opened.GetCondition()->GetOutputSetting(), profile.GetCondition()->GetOutputSetting());
        EXPECT_EQ(opened.GetSpecifiedRoutes(), profile.GetSpecifiedRoutes());

        // Resumed: the controllers of the entries it has, then the save page's save.
        CProfileCtrl resumed;
        ASSERT_TRUE(resumed.LoadProfileFile(demo.filePath(name)));
        RestoreResumeState(resumed, demo.filePath(name), false);
        EXPECT_EQ(resumed.GetFilePath(), QString()) << "saved under a new name";
        CEntryItemForResume list;
        POSITION pos = list.BuildFromProfile(&resumed);
        Controllers controllers;
        for (int guard = 0; pos != 0 && guard <= list.GetCount(); ++guard)
            if (CProfileEntryCtrl* ctrl = list.CreateNextCtrl(pos))
                controllers.emplace_back(ctrl);
        AskCreationPages(controllers);
        const QString resumedPath = TempPath(QStringLiteral("resumed.icc"));
        ASSERT_TRUE(SaveAsThePageDoes(controllers, resumedPath, CProfileCtrl::KIND_V3));
        ASSERT_TRUE(opened.LoadProfileFile(resumedPath));
        EXPECT_EQ(opened.IsMetallicProfile(), resumed.IsMetallicProfile());
    }
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(u'|').toStdString();
}

} // namespace
} // namespace profile::test
