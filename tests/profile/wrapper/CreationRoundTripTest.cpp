#include "ProfileFixture.h"

#include "conditions/records/DpiData.h"
#include "conditions/records/InkSetData.h"
#include "conditions/records/PrintData.h"
#include "foundation/settings/ModelDataParamSingleton.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/entries/EntryItem.h"
#include "profile/entries/ModelCtrl.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "shell/wizard/ui/WizardPage.h"
#include "tintcore/Entries.h"
#include "tintcore/ProfileData.h"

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

    // A new profile of that condition, made and saved as the creation does.
    bool Create(CProfileCtrl& profile, CPrintData* printer, CInkSetData* inkSet, CDpiData* setting, bool v3,
                const QString& path)
    {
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
            return false;
        }
        if (v3)
            profile.GetProfileData()->GetProfileInfo().nHeaderVersion = 3;
        for (int i = 1; i < items.GetCount(); ++i) {
            std::unique_ptr<CProfileEntryCtrl> ctrl(items.CreateEntryCtrlAt(i, &profile));
            if (ctrl) {
                CWizardPageArray pages;
                ctrl->AddCreationPages(nullptr, pages); // the builders set the header flags
                for (CWizardPage* page : pages)
                    delete page;
            }
        }
        profile.SetFilePath(path);
        return profile.Save(false);
    }

    void SetCommandVersion(int version)
    {
        QByteArray ini = m_install.ReadFile(QStringLiteral("Parameter/ModelData.ini"));
        ini.replace("CmdVer=2", "CmdVer=" + QByteArray::number(version));
        m_install.WriteFile(QStringLiteral("Parameter/ModelData.ini"), ini);
        CModelDataParamSingleton::DeleteInstance();
    }

    // Every printer, ink set and output setting the ink set may use, saved in both formats and
    // opened again. Returns how many were made.
    int RoundTripAll(bool expectExactSetting)
    {
        int count = 0;
        for (int p = 0; p < Store()->GetPrintDataCount(); ++p) {
            CPrintData* printer = Store()->GetPrintDataAt(p);
            for (int k = 0; k < printer->GetInkSetCount(); ++k) {
                CInkSetData* inkSet = printer->GetInkSetAt(k);
                for (int o = 0; o < printer->GetOutputSettingCount(); ++o) {
                    CDpiData* setting = printer->GetOutputSettingAt(o);
                    if (setting->m_strInkSetCode != inkSet->m_strCode &&
                        setting->m_strInkSetCode != CDpiData::kEveryInkSet)
                        continue;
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
                        if (!reopened) {
                            ADD_FAILURE() << "no output setting";
                            continue;
                        }
                        if (expectExactSetting) {
                            EXPECT_EQ(reopened, setting);
                        } else {
                            EXPECT_EQ(reopened->m_nScanResolution, setting->m_nScanResolution);
                            EXPECT_EQ(reopened->m_nFeedResolution, setting->m_nFeedResolution);
                            EXPECT_EQ(reopened->m_bVariableDot, setting->m_bVariableDot);
                            EXPECT_EQ(reopened->m_nHQ, setting->m_nHQ);
                        }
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

TEST_F(CreationRoundTripTest, EveryDemoConditionOpensAgainInBothFormats)
{
    // No pass-mask data names the print-mode set (kind 3 here, none in V2): the setting found
    // again is one of the same resolution, dot type and HQ value.
    EXPECT_GT(RoundTripAll(false), 10);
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

} // namespace
} // namespace profile::test
