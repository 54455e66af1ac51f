// Writes the demo installation's device profiles (resources/demo/Profiles) as the program's
// creation makes them: on a demo installation laid out in a temporary folder, each profile gets
// the entry list of its format, its entries from the program's own entry controllers (the ICC
// entry from the installation's dummy profile), the print settings its output setting
// recommends, the drop sizes the dot-size page starts with and a saved information entry; then
// it is written as the save page writes it.
//
//     demo-profiles <resources/demo> <folder>
//
// Run it again when the demo's conditions change, so the profiles still open:
//     demo-profiles resources/demo resources/demo/Profiles

#include "conditions/mediainfo/MediaDropSizeModel.h"
#include "conditions/mediainfo/MediaPropertyCtrl.h"
#include "conditions/records/DpiData.h"
#include "conditions/records/PassData.h"
#include "conditions/records/InkSetData.h"
#include "conditions/records/PrintData.h"
#include "conditions/specialcolor/controllers/SpecialColorInfoCtrl.h"
#include "conditions/store/OutPutConditionDataSingleton.h"
#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/ValueToStringSingleton.h"
#include "platform/Locale.h"
#include "platform/Program.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/entries/EntryItem.h"
#include "profile/entries/ModelCtrl.h"
#include "profile/save/ProfileSave.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "wizard/ui/WizardPage.h"
#include "tintcore/ContainerEntry.h"
#include "tintcore/Entries.h"
#include "tintcore/ProfileData.h"
#include "tools/lay-out-demo/DemoInstall.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

using namespace tintcore;

namespace {

struct DemoProfile
{
    const char* file;
    const char* model;
    const char* inkSet;
    int scan, feed; // of the output setting
    bool variableDot;
    const char* mediaCode; // a medium the demo's database lists
    const char* creator;
    bool metallic = false;
    bool calibrated = false; // a calibration basis and replacement information
};

const DemoProfile kProfiles[] = {
    {"Ardent160 SX-CMYK Gloss vinyl.icc", "VM1601001", "0040100201", 720, 720, true, "000100001",
     "Demo operator"},
    {"Ardent160 SX-CMYKLcLm Backlit banner.icc", "VM1601001", "0040100101", 720, 720, true, "000100002",
     "Demo operator", false, true},
    {"Ardent160UV Silver film.icc", "VM1601002", "0040200101", 720, 720, true, "000100005", "Print room",
     true},
    {"Brisa64 UV-Flex Canvas matte.icc", "VB6402001", "0040200101", 360, 720, false, "000100003",
     "Print room"},
};

int Fail(const QString& message)
{
    std::fprintf(stderr, "demo-profiles: %s\n", qPrintable(message));
    return 1;
}

// The first output setting of the resolution the ink set may use.
CDpiData* FindSetting(const CPrintData& printer, const CInkSetData& inkSet, const DemoProfile& spec)
{
    for (int i = 0; i < printer.GetOutputSettingCount(); ++i) {
        CDpiData* setting = printer.GetOutputSettingAt(i);
        if ((setting->m_strInkSetCode == inkSet.m_strCode || setting->m_strInkSetCode == CDpiData::kEveryInkSet) &&
            setting->m_nScanResolution == spec.scan && setting->m_nFeedResolution == spec.feed &&
            setting->m_bVariableDot == spec.variableDot && !setting->m_arrPasses.empty())
            return setting;
    }
    return nullptr;
}

// The print settings the condition page starts with: the recommended pass and its defaults.
void SetPrintSettings(CProfileCtrl& profile, const CDpiData& setting)
{
    const CPassData* pass = setting.m_arrPasses.front().get();
    for (const auto& candidate : setting.m_arrPasses)
        if (candidate->m_bRecommended) {
            pass = candidate.get();
            break;
        }
    profile.SetPass(pass->m_nPass);
    profile.SetHighSpeed(pass->m_nHighSpeedDefault);
    profile.SetDirection(pass->m_nDirectionDefault);
    profile.SetOverprint(setting.m_nOverprintDefault);
    // The half tone a RIP V3 condition page starts with: the first of the second set, which every
    // demo model offers.
    int halftone = -1;
    if (const CValueToStringSingleton* texts = CValueToStringSingleton::GetInstance())
        texts->GetHalfToneExAt(0, halftone);
    profile.SetHalftone(halftone);
}

// A calibration basis in the history (route 0x200), as the calibration-basis wizard leaves it.
void AddCalibrationBasis(CProfileData& data)
{
    auto* history = static_cast<CContainerEntry*>(CProfileDataEntry::CreateDataEntry(ENTRY_CALIBRATIONHISTORY));
    CProfileDataEntry* basis = CProfileDataEntry::CreateDataEntry(ENTRY_CALIBRATIONBASIS);
    basis->SetBufferData(QByteArray(8, '\0') + QByteArrayLiteral("CGATS.17\r\n"));
    basis->BufferToData();
    basis->SetComplete(true);
    history->SetProfileDataEntry(basis);
    history->SetComplete(true);
    history->DataToBuffer();
    data.SetProfileDataEntry(history, ROUTE_200);
}

bool MakeProfile(const DemoProfile& spec, const QString& path, QString* error)
{
    COutPutConditionDataSingleton* store = COutPutConditionDataSingleton::GetInstance();
    CPrintData* printer = store ? store->FindPrintData(QString::fromLatin1(spec.model)) : nullptr;
    CInkSetData* inkSet = printer ? printer->FindInkSet(QString::fromLatin1(spec.inkSet)) : nullptr;
    CDpiData* setting = inkSet ? FindSetting(*printer, *inkSet, spec) : nullptr;
    if (!setting) {
        *error = QStringLiteral("the demo offers no such condition");
        return false;
    }
    CProfileCtrl profile;
    profile.CreateNew();
    CProfileCondition* condition = profile.GetCondition();
    condition->SetPrinter(printer);
    condition->SetInkSet(inkSet);
    condition->SetOutputSetting(setting);
    if (!condition->SelectMedia(QString::fromLatin1(spec.mediaCode))) {
        *error = QStringLiteral("the demo lists no medium %1").arg(QString::fromLatin1(spec.mediaCode));
        return false;
    }
    const QString medium = condition->GetMediaNameIN();
    SetPrintSettings(profile, *setting);
    CProfileData* data = profile.GetProfileData();
    _tagDeviceProfileInfo& info = data->GetProfileInfo();
    info.nHeaderVersion = 3;
    info.nMajorVersion = 3;
    info.nMinorVersion = 0;
    if (spec.metallic)
        info.nProcessKind = CProfileCtrl::kProcessKindMetallic;

    // The entry list of a RIP V3 creation, switched to the condition by the model controller.
    CEntryItem items;
    const int routes = ROUTE_4 | (spec.metallic ? ROUTE_800 : 0) | (spec.calibrated ? ROUTE_100 : 0);
    items.Build(routes, CURVE_16BIT, CEntryItem::LIST_CREATION);
    profile.SetProcessDataType(CURVE_16BIT);
    auto* modelEntry = CProfileDataEntry::CreateDataEntry(ENTRY_MODEL);
    CModelCtrl model;
    model.SetProfileCtrl(&profile);
    model.SetEntry(modelEntry);
    model.SetEntryItems(&items);
    model.ApplyConditionToItems();
    model.UpdateModelEntry(1);
    if (!items.AddEntryToProfile(&model, data)) {
        delete modelEntry;
        *error = QStringLiteral("no model entry");
        return false;
    }
    for (int i = 1; i < items.GetCount(); ++i) {
        std::unique_ptr<CProfileEntryCtrl> ctrl(items.CreateEntryCtrlAt(i, &profile));
        if (!ctrl)
            continue;
        // The page builders set the header's flags; no page is registered here.
        CWizardPageArray pages;
        ctrl->AddCreationPages(nullptr, pages);
        for (CWizardPage* page : pages)
            delete page;
        // A page of drop-size selections stores the one it shows, the first unless one is stored.
        if (auto* media = dynamic_cast<CMediaPropertyCtrl*>(ctrl.get())) {
            const CMediaDropSizeModel drops(*media, condition->IsVariableDot());
            if (drops.GetLayout() == CMediaDropSizeModel::LAYOUT_CHOICE) {
                drops.SaveChoice(*media, drops.LoadChoice(*media));
                if (!media->SaveToEntry(nullptr)) {
                    *error = QStringLiteral("the media settings are not stored");
                    return false;
                }
            }
        }
    }
    if (spec.calibrated)
        AddCalibrationBasis(*data);

    // Every step done, then what the save page stores.
    POSITION pos = data->GetRouteStartPos();
    while (pos) {
        const CProfileRoute* route = data->GetNextRoute(pos);
        for (int i = 0; i < route->GetCount(); ++i)
            route->GetAt(i)->SetComplete(true);
    }
    if (!StoreCreatorName(data->GetProfileDataEntryFromList(ENTRY_INFO), QString::fromUtf8(spec.creator)) ||
        !StoreModelMediaName(profile, medium)) {
        *error = QStringLiteral("no information or model entry");
        return false;
    }
    if (!profile.SaveProfileFile(path, CProfileCtrl::KIND_V3, false)) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    // What was written opens again.
    CProfileCtrl opened;
    if (!opened.LoadProfileFile(path) || opened.GetCondition()->GetOutputSetting() != setting) {
        *error = QStringLiteral("%1 does not open as written").arg(path);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3)
        return Fail(QStringLiteral("usage: demo-profiles <resources/demo> <folder>"));
    const QString source = QFileInfo(args[1]).absoluteFilePath();
    const QString folder = QFileInfo(args[2]).absoluteFilePath();
    QTemporaryDir work;
    if (!work.isValid() || !QDir().mkpath(folder))
        return Fail(QStringLiteral("cannot make the folders"));
    const QString install = work.path() + QStringLiteral("/demo");
    QString error;
    if (!demolayout::LayOutWithDatabases(source, install, &error))
        return Fail(error);

    // The program on that installation, on an English system.
    qputenv("VELMORA_MACHINE_HIVE", QFile::encodeName(install + QStringLiteral("/machine.reg")));
    qputenv("VELMORA_USER_HIVE", QFile::encodeName(install + QStringLiteral("/user.reg")));
    platform::SetRunningProgramPathForTest(install + QStringLiteral("/Tintwright/Bin/VelmoraTintwrightII"));
    platform::SetSystemDefaultLangIdForTest(platform::LANG_ID_ENGLISH_US);
    if (!CAppParamSingleton::GetInstance() || !CAppParamSingleton::IsLoadSucceeded())
        return Fail(QStringLiteral("the demo's settings do not load"));
    if (!COutPutConditionDataSingleton::GetInstance() || !COutPutConditionDataSingleton::IsLoadOK())
        return Fail(QStringLiteral("the demo's output conditions do not load"));
    RegisterMediaPropertyCtrl();
    RegisterSpecialColorInfoCtrls();

    for (const DemoProfile& spec : kProfiles) {
        const QString path = folder + u'/' + QString::fromUtf8(spec.file);
        if (!MakeProfile(spec, path, &error))
            return Fail(QStringLiteral("%1: %2").arg(QString::fromUtf8(spec.file), error));
        std::printf("%s\n", qPrintable(path));
    }
    return 0;
}
