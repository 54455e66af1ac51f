#pragma once
// A temporary installation with the demo media database and the demo printer-model table, and a
// profile of one demo model whose media-property entry a CMediaPropertyCtrl is bound to. Tests
// change the model table's keys, the settings flags, the UV-curing presets of the database and
// the selection INIs before the first singleton reads them. Message boxes are recorded and
// answered with OK.

#include "ConditionsFixture.h"
#include "support/DemoDatabases.h"
#include "support/TempInstallation.h"

#include "conditions/mediainfo/MediaPropertyCtrl.h"
#include "conditions/records/PrintData.h"
#include "conditions/store/OutPutConditionDataSingleton.h"
#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/ModelDataParamSingleton.h"
#include "ledgerwell/engine/ProfileDataBase.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "conditions/records/DpiData.h"
#include "tintcore/Entries.h"
#include "tintcore/ParameterEntries.h"
#include "tintcore/ProfileData.h"

#include <QDir>
#include <gtest/gtest.h>
#include <map>

namespace mediainfo::test {

inline const QString kVM1 = QStringLiteral("VM1601001"); // heaters, feed, wave form, passes, top blower
inline const QString kUV = QStringLiteral("VM1601002");  // choice heater, drop-size mode 2, lamps
inline const QString kVB = QStringLiteral("VB6402001");  // feed correction, dot size, feed direction

// The first ink set the demo catalogue gives each model.
inline QString FirstInkSet(const QString& model)
{
    return model == kVM1 ? QStringLiteral("0040100101") : QStringLiteral("0040200101");
}

struct Record
{
    int type;
    std::vector<int> params;
    bool operator==(const Record&) const = default;
};

inline void PrintTo(const Record& r, std::ostream* os)
{
    *os << "{" << r.type << ":";
    for (int p : r.params)
        *os << " " << p;
    *os << "}";
}

// The controller with the import file given instead of asked for.
class CTestMediaCtrl : public CMediaPropertyCtrl
{
public:
    void SelectImportFile(QString& path) override { path = m_strImportPath; }
    QString m_strImportPath;
};

class MediaInfoTest : public conditions::test::ConditionsTest
{
protected:
    void SetUp() override
    {
        ConditionsTest::SetUp();
        if (HasFatalFailure())
            return;
        m_previousHandler = platform::SetMessageBoxHandler([this](const platform::MessageBoxRequest& request) {
            m_messages.append(request.text);
            m_styles.append(request.style);
            return platform::IDOK;
        });
    }

    void TearDown() override
    {
        m_ctrl.reset();
        m_profile.Clear();
        platform::SetMessageBoxHandler(m_previousHandler);
        ConditionsTest::TearDown();
        QDir::setCurrent(QDir::tempPath());
    }

    // Replaces or adds keys ("Key=value") in the demo table's section of that model; a key
    // given as "Key=" is removed.
    void SetModelKeys(const QString& model, const QStringList& keys)
    {
        const QString path = QStringLiteral("Parameter/ModelData.ini");
        QStringList lines = QString::fromUtf8(m_install.ReadFile(path)).split(QStringLiteral("\r\n"));
        int start = -1;
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i] == QStringLiteral("Code=") + model)
                start = i;
        ASSERT_GE(start, 0) << model.toStdString();
        int end = start;
        while (end + 1 < lines.size() && !lines[end + 1].startsWith(u'['))
            ++end;
        for (const QString& key : keys) {
            const QString name = key.section(u'=', 0, 0) + u'=';
            bool found = false;
            for (int i = start; i <= end; ++i) {
                if (lines[i].startsWith(name)) {
                    found = true;
                    if (key == name) {
                        lines.removeAt(i);
                        --end;
                    } else {
                        lines[i] = key;
                    }
                    break;
                }
            }
            if (!found && key != name)
                lines.insert(++end, key);
        }
        m_install.WriteFile(path, lines.join(QStringLiteral("\r\n")).toUtf8());
        CModelDataParamSingleton::DeleteInstance();
    }

    void SetFlag(const char* name, quint32 value)
    {
        m_install.SetMachineDword(TempInstallation::MachineKey(), QString::fromLatin1(name), value);
        CAppParamSingleton::DeleteInstance();
    }

    // Two UV-curing presets for VM16-01 (localize keys 3101 and 3102, all five print methods).
    void AddUvPresets()
    {
        // The store is read again: nothing may point into it any more.
        m_ctrl.reset();
        m_profile.Clear();
        COutPutConditionDataSingleton::DeleteInstance();
        Sql(QStringLiteral("INSERT INTO Uv_Illumination VALUES ('VM16','01',2,1,'60%'),('VM16','01',3,1,'70%'),"
                           "('VM16','01',4,1,'80%'),('VM16','01',5,1,'90%'),"
                           "('VM16','01',2,2,'61%'),('VM16','01',3,2,'71%'),('VM16','01',4,2,'81%'),"
                           "('VM16','01',5,2,'91%');"));
    }

    // A V3 (or V2) profile of the model with its first ink set and output setting n, the pass
    // and a media-property entry on route 4 (route 2 for V2), and the controller bound to it.
    CTestMediaCtrl* MakeCtrl(const QString& model, int setting = 0, int pass = 8, bool v3 = true,
                                 bool metallic = false)
    {
        m_ctrl.reset();
        m_profile.Clear();
        EXPECT_TRUE(m_profile.CreateNew());
        CProfileCondition* condition = m_profile.GetCondition();
        EXPECT_TRUE(condition->SelectPrinter(model)) << model.toStdString();
        EXPECT_TRUE(condition->SelectInkSet(FirstInkSet(model)));
        if (condition->GetPrinter())
            condition->SetOutputSetting(condition->GetPrinter()->GetOutputSettingAt(setting));
        tintcore::CProfileData* profile = m_profile.GetProfileData();
        profile->GetProfileInfo().nHeaderVersion = v3 ? 3 : 1;
        if (metallic)
            profile->GetProfileInfo().nProcessKind = CProfileCtrl::kProcessKindMetallic;
        m_profile.SetProcessDataType(v3 ? 2 : 1);
        m_profile.SetPass(pass);
        m_pEntry = static_cast<tintcore::CMediaPropertyEntry*>(
            tintcore::CProfileDataEntry::CreateDataEntry(tintcore::ENTRY_MEDIAPROPERTY));
        EXPECT_TRUE(profile->SetProfileDataEntry(m_pEntry, v3 ? tintcore::ROUTE_4 : tintcore::ROUTE_2));
        m_ctrl = std::make_unique<CTestMediaCtrl>();
        m_ctrl->SetProfileCtrl(&m_profile);
        m_ctrl->SetEntry(m_pEntry);
        return m_ctrl.get();
    }

    // The pass-mask entry of the profile's output setting, by which a V2 file's header finds
    // its output setting again.
    void AddMaskEntry(int route)
    {
        const CDpiData& setting = *m_profile.GetCondition()->GetOutputSetting();
        auto* entry = static_cast<tintcore::CMaskDownLoadEntry*>(
            tintcore::CProfileDataEntry::CreateDataEntry(tintcore::ENTRY_MASKDOWNLOAD));
        entry->Initialize();
        entry->SetTovaDataParameter(0, 6);
        tintcore::tagTovaDatas* data = entry->GetTovaData(6);
        data->wMaskID = std::uint16_t(setting.m_nPrintModeSetNumber);
        data->byMaskValue1 = std::uint8_t(std::uint16_t(setting.m_sAction) >> 8);
        data->byMaskValue2 = std::uint8_t(setting.m_sAction);
        data->SetName(setting.m_strDisplayName.toUtf8());
        entry->SetComplete(true);
        entry->DataToBuffer();
        EXPECT_TRUE(m_profile.GetProfileData()->SetProfileDataEntry(entry, route));
    }

    // Switches the profile to the model's first output setting with that feed resolution.
    void SelectFeedResolution(int feed)
    {
        CProfileCondition* condition = m_profile.GetCondition();
        const CPrintData* printer = condition->GetPrinter();
        for (int i = 0; i < printer->GetOutputSettingCount(); ++i)
            if (printer->GetOutputSettingAt(i)->m_nFeedResolution == feed) {
                condition->SetOutputSetting(printer->GetOutputSettingAt(i));
                return;
            }
        ADD_FAILURE() << "no output setting with feed " << feed;
    }

    // The records of an entry, in order.
    static std::vector<Record> Records(const tintcore::CMediaPropertyEntry& entry)
    {
        std::vector<Record> records;
        const tintcore::CMediaPropertyData* data = entry.GetMediaPropertyData();
        for (int i = 0; i < data->GetCount(); ++i) {
            const tintcore::CMediaPropertyDataEntry* record = data->GetAt(i);
            Record r{record->GetUsedType(), {}};
            for (int j = 0; j < record->GetParameterCount(); ++j) {
                long value = 0;
                record->GetParameter(j, value);
                r.params.push_back(int(value));
            }
            records.push_back(r);
        }
        return records;
    }

    // Replaces the entry's records.
    static void SetRecords(tintcore::CMediaPropertyEntry& entry, const std::vector<Record>& records)
    {
        entry.DeleteMediaProperty();
        for (const Record& r : records) {
            auto* record = tintcore::CMediaPropertyDataEntry::CreateMediaPropertyDataEntry(r.type, 0);
            for (size_t j = 0; j < r.params.size(); ++j)
                record->SetParameter(int(j), long(r.params[j]));
            entry.GetMediaPropertyData()->AddTail(record);
        }
        entry.DataToBuffer();
        entry.SetComplete(true);
    }

    static QString Label(const tintcore::CProfileDataEntry& entry)
    {
        return QString::fromUtf8(entry.GetLabelString());
    }

    CProfileCtrl m_profile;
    std::unique_ptr<CTestMediaCtrl> m_ctrl;
    tintcore::CMediaPropertyEntry* m_pEntry = nullptr;
    QStringList m_messages;
    QList<unsigned> m_styles;
    platform::MessageBoxHandler m_previousHandler;
};

} // namespace mediainfo::test
