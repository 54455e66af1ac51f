#pragma once
// A temporary installation with the demo media database, printer-model table and special-colour
// INI, and a RIP V3 profile of the UV model VM1601002 (ink set 0040200101, 720x720, 6 passes,
// wave form 0) with a special-colour entry on route 4 that a controller is bound to. Tests
// change the INI, the model table and the settings flags before the singletons read them.
// Message boxes are recorded and answered with OK.

#include "support/DemoDatabases.h"
#include "support/TempInstallation.h"

#include "conditions/records/PrintData.h"
#include "conditions/specialcolor/controllers/SpecialColorInfoEditableCtrl.h"
#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/ModelDataParamSingleton.h"
#include "ledgerwell/engine/ProfileDataBase.h"
#include "platform/MessageBox.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "tintcore/Entries.h"
#include "tintcore/ProfileData.h"

#include <QDir>
#include <gtest/gtest.h>

namespace specialcolor::test {

inline const QString kUV = QStringLiteral("VM1601002");
// The demo INI's base section of the profile and its two selections' versions (1.2, 1.3).
inline const QString kBase = QStringLiteral("VM1601002:1OS720V:WF0:0040200101");
constexpr int kVersion12 = (1 << 16) + 2;
constexpr int kVersion13 = (1 << 16) + 3;

// The controllers with the import file given instead of asked for.
template <class Ctrl>
class CTestCtrl : public Ctrl
{
public:
    void SelectImportFile(QString& path) override { path = m_strImportPath; }
    QString m_strImportPath;
};

using std::vector;

inline vector<int> GroupValues(const tintcore::CSpecialColorInfoDataEntry& record, int group)
{
    vector<int> values;
    for (int i = 0; i < record.GetParameterMax(group); ++i) {
        long value = 0;
        record.GetParameter(i, group, value);
        values.push_back(int(value));
    }
    return values;
}

class SpecialColorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_install.IsValid());
        ASSERT_TRUE(velmora::test::MakeInstallationDatabase(m_install));
        m_demoModelTable = m_install.ReadFile(QStringLiteral("Parameter/ModelData.ini"));
        m_previousHandler = platform::SetMessageBoxHandler([this](const platform::MessageBoxRequest& request) {
            m_messages.append(request.text);
            return platform::IDOK;
        });
    }

    void TearDown() override
    {
        m_ctrl.reset();
        m_profile.Clear();
        platform::SetMessageBoxHandler(m_previousHandler);
        ledgerwell::CProfileDataBase::DeleteAllInstance();
        QDir::setCurrent(QDir::tempPath());
    }

    // The demo model table with the UV model's special-colour keys replaced.
    void SetSpecialColorKeys(const QByteArray& keys)
    {
        const QString path = QStringLiteral("Parameter/ModelData.ini");
        QByteArray table = m_install.ReadFile(path);
        const QByteArray demo = "SpecialColorInfoCount=1\r\nSpecialColorInfoID1=1\r\n";
        ASSERT_TRUE(table.contains(demo));
        table.replace(demo, keys);
        m_install.WriteFile(path, table);
        CModelDataParamSingleton::DeleteInstance();
    }

    void RestoreModelTable()
    {
        m_install.WriteFile(QStringLiteral("Parameter/ModelData.ini"), m_demoModelTable);
        CModelDataParamSingleton::DeleteInstance();
    }

    void SetFlag(const char* name, quint32 value)
    {
        m_install.SetMachineDword(TempInstallation::MachineKey(), QString::fromLatin1(name), value);
        CAppParamSingleton::DeleteInstance();
    }

    void WriteIni(const QByteArray& text) { m_install.WriteFile(QStringLiteral("Parameter/SpColorInfo.ini"), text); }
    // The demo INI with a text replaced.
    void EditIni(const QByteArray& from, const QByteArray& to)
    {
        QByteArray text = m_install.ReadFile(QStringLiteral("Parameter/SpColorInfo.ini"));
        ASSERT_TRUE(text.contains(from)) << from.toStdString();
        WriteIni(text.replace(from, to));
    }

    // The profile, its special-colour entry and a controller of that class bound to it.
    template <class Ctrl = CSpecialColorInfoCtrl>
    CTestCtrl<Ctrl>* MakeCtrl(bool metallic = false)
    {
        m_ctrl.reset();
        m_profile.Clear();
        EXPECT_TRUE(m_profile.CreateNew());
        CProfileCondition* condition = m_profile.GetCondition();
        EXPECT_TRUE(condition->SelectPrinter(kUV));
        EXPECT_TRUE(condition->SelectInkSet(QStringLiteral("0040200101")));
        if (condition->GetPrinter())
            condition->SetOutputSetting(condition->GetPrinter()->GetOutputSettingAt(0));
        condition->SetWorkFolder(QStringLiteral("20240102_030405_006/"));
        tintcore::CProfileData* profile = m_profile.GetProfileData();
        profile->GetProfileInfo().nHeaderVersion = 3;
        if (metallic)
            profile->GetProfileInfo().nProcessKind = CProfileCtrl::kProcessKindMetallic;
        m_profile.SetProcessDataType(2);
        m_profile.SetPass(6);
        m_pEntry = static_cast<tintcore::CSpecialColorInfoEntry*>(
            tintcore::CProfileDataEntry::CreateDataEntry(tintcore::ENTRY_SPECIALCOLORINFO));
        EXPECT_TRUE(profile->SetProfileDataEntry(m_pEntry, tintcore::ROUTE_4));
        auto* ctrl = new CTestCtrl<Ctrl>;
        m_ctrl.reset(ctrl);
        ctrl->SetProfileCtrl(&m_profile);
        ctrl->SetEntry(m_pEntry);
        return ctrl;
    }

    // The entry's records as their group-0 values.
    vector<vector<int>> Records() const
    {
        vector<vector<int>> records;
        const tintcore::CSpecialColorInfoData* data = m_pEntry->GetSpecialColorInfoData();
        for (int i = 0; i < data->GetCount(); ++i)
            records.push_back(GroupValues(*data->GetAt(i), 0));
        return records;
    }
    const tintcore::CSpecialColorInfoDataEntry* FirstRecord() const
    {
        return m_pEntry->GetSpecialColorInfoData()->GetAt(0);
    }

    TempInstallation m_install;
    CProfileCtrl m_profile;
    std::unique_ptr<CSpecialColorInfoCtrl> m_ctrl;
    tintcore::CSpecialColorInfoEntry* m_pEntry = nullptr;
    QStringList m_messages;
    QByteArray m_demoModelTable;
    platform::MessageBoxHandler m_previousHandler;
};

} // namespace specialcolor::test
