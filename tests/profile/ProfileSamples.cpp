/*
 * Builds sample profile entries in memory and assembles them into two whole profiles, one with
 * 16-bit curves and one with 8-bit curves. Most makers fill an entry's data and then pack it with
 * DataToBuffer; the ICC maker goes the other way, setting raw bytes and parsing them. The profile
 * builders set up the printing condition first, because the mask entry is made from its output
 * setting. They then set the curve type and header version and add each entry under a route.
 */
#include "ProfileSamples.h"

#include "conditions/records/PrintData.h"
#include "platform/Ansi.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "tintcore/CurveEntries.h"
#include "tintcore/Entries.h"
#include "tintcore/ProfileData.h"

#include <gtest/gtest.h>
#include <lcms2.h>
#include <string>

using namespace tintcore;

namespace profile::test {

// Makes a minimal CMYK output profile with a single AToB0 table. The flag takes precedence over
// creator, and with neither given no metadata tag is written.
QByteArray MakeIccProfile(bool i1Profiler, const char* creator)
{
    cmsHPROFILE h = cmsCreateProfilePlaceholder(nullptr);
    cmsSetProfileVersion(h, 2.1);
    cmsSetDeviceClass(h, cmsSigOutputClass);
    cmsSetColorSpace(h, cmsSigCmykData);
    cmsSetPCS(h, cmsSigLabData);
    cmsPipeline* lut = cmsPipelineAlloc(nullptr, 4, 3);
    // Two grid points per ink give 2 x 2 x 2 x 2 = 16 nodes of three values, 48 in all, which
    // keeps the profile small.
    cmsUInt32Number grid[4] = {2, 2, 2, 2};
    cmsPipelineInsertStage(lut, cmsAT_END, cmsStageAllocCLut16bitGranular(nullptr, grid, 4, 3, nullptr));
    cmsWriteTag(h, cmsSigAToB0Tag, lut);
    // cmsWriteTag keeps its own copy, so the pipeline is freed here, and the dictionary likewise
    // below.
    cmsPipelineFree(lut);
    if (i1Profiler || creator) {
        cmsHANDLE dict = cmsDictAlloc(nullptr);
        // Each char is widened on its own, so creator should be plain ASCII. It is read only when
        // the flag is off, and then the enclosing condition guarantees that it is not null.
        const std::wstring value =
            i1Profiler ? L"i1Profiler" : std::wstring(creator, creator + strlen(creator));
        cmsDictAddEntry(dict, L"CreatorApp", value.c_str(), nullptr, nullptr);
        cmsWriteTag(h, cmsSigMetaTag, dict);
        cmsDictFree(dict);
    }
    cmsUInt32Number size = 0;
    // With a null buffer this call only reports the size needed; the second call fills the bytes.
    cmsSaveProfileToMem(h, nullptr, &size);
    QByteArray bytes(qsizetype(size), '\0');
    cmsSaveProfileToMem(h, bytes.data(), &size);
    cmsCloseProfile(h);
    // Bytes 24 to 35 of an ICC header hold the creation date and time. Clearing them makes equal
    // arguments give equal bytes whenever the test runs.
    for (int i = 24; i < 36; ++i)
        bytes[i] = 0;
    return bytes;
}

CProfileDataEntry* MakeIccEntry(int type, bool i1Profiler)
{
    CProfileDataEntry* entry = CProfileDataEntry::CreateDataEntry(type);
    entry->SetBufferData(MakeIccProfile(i1Profiler));
    // EXPECT, since ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(entry->BufferToData());
    entry->SetComplete(true);
    return entry;
}

CProfileDataEntry* MakeLinearizationEntry(int dataType, const QByteArray& label)
{
    auto* entry = static_cast<CProfileCurveEntry*>(CProfileDataEntry::CreateDataEntry(ENTRY_LINEARIZATION));
    entry->GetCurveData()->SetUsedType(dataType);
    for (int ink = 1; ink <= 4; ++ink) {
        CCurveDataEntry* curve = CCurveDataEntry::CreateCurveDataEntry(dataType);
        curve->SetInkID(ink);
        // A straight line of 256 points for each of the inks 1 to 4. The factor 257 stretches
        // 8-bit steps over the full 16-bit range: 128 becomes 32896 and 255 becomes 65535.
        for (int i = 0; i < 256; ++i)
            curve->AddPoint(dataType == CURVE_8BIT ? i : 257 * i);
        entry->GetCurveData()->AddTail(curve);
    }
    entry->SetLabelString(label);
    entry->SetComplete(true);
    // Packed last, so that the buffer is made from the finished curves and label.
    entry->DataToBuffer();
    return entry;
}

CProfileDataEntry* MakeInfoEntry(const QByteArray& creator)
{
    auto* entry = static_cast<CInfoEntry*>(CProfileDataEntry::CreateDataEntry(ENTRY_INFO));
    entry->SetText(0, "first");
    entry->SetText(1, "second");
    entry->SetProfileName("My profile");
    entry->SetCreatorName(creator);
    entry->SetComplete(true);
    entry->DataToBuffer();
    return entry;
}

CProfileDataEntry* MakeMaskEntry(const CDpiData& setting)
{
    auto* entry = static_cast<CMaskDownLoadEntry*>(CProfileDataEntry::CreateDataEntry(ENTRY_MASKDOWNLOAD));
    entry->Initialize();
    // The record is set up with 6 first and then fetched by the same 6, so the two numbers must
    // stay equal.
    entry->SetTovaDataParameter(0, 6);
    tagTovaDatas* data = entry->GetTovaData(6);
    data->wMaskID = std::uint16_t(setting.m_nPrintModeSetNumber);
    // Splits the 16-bit action into high and low byte: 0x0102 gives 1 and 2.
    data->byMaskValue1 = std::uint8_t(std::uint16_t(setting.m_sAction) >> 8);
    data->byMaskValue2 = std::uint8_t(setting.m_sAction);
    data->SetName(platform::ToAnsi(setting.m_strDisplayName));
    entry->SetComplete(true);
    entry->DataToBuffer();
    return entry;
}

namespace {

void BuildCondition(CProfileCtrl& ctrl, const QString& mediaCode)
{
    ASSERT_TRUE(ctrl.CreateNew());
    CProfileCondition* condition = ctrl.GetCondition();
    ASSERT_TRUE(condition->SelectPrinter(QStringLiteral("VM1601001")));
    ASSERT_TRUE(condition->SelectInkSet(QStringLiteral("0040100101")));
    // The setting comes from the printer chosen above, so that selection must come first.
    // MakeMaskEntry later dereferences this setting.
    condition->SetOutputSetting(condition->GetPrinter()->GetOutputSettingAt(0));
    // A code without a registered medium, such as 000100077, is not an error: the condition gets
    // an own medium with fixed names instead.
    if (!condition->SelectMedia(mediaCode))
        condition->SetOwnMedia(QStringLiteral("Own IN"), QStringLiteral("Own JP"), QStringLiteral("Own EN"),
                               QStringLiteral("FLM0"));
    ctrl.SetPass(8);
    ctrl.SetDirection(1);
}

CProfileDataEntry* MakeModelEntry()
{
    auto* entry = static_cast<CModelEntry*>(CProfileDataEntry::CreateDataEntry(ENTRY_MODEL));
    entry->SetText(CModelEntry::TEXT_PRINTER, "Ardent 160");
    entry->SetSetFlag(true);
    entry->SetComplete(true);
    entry->DataToBuffer();
    return entry;
}

} // namespace

void BuildV3Profile(CProfileCtrl& ctrl, const QString& mediaCode)
{
    BuildCondition(ctrl, mediaCode);
    CProfileData* profile = ctrl.GetProfileData();
    // Must match the type given to MakeLinearizationEntry below, so that profile and curves agree.
    ctrl.SetProcessDataType(CURVE_16BIT);
    profile->GetProfileInfo().nHeaderVersion = 3;
    ASSERT_TRUE(profile->SetProfileDataEntry(MakeModelEntry(), ROUTE_4));
    ASSERT_TRUE(profile->SetProfileDataEntry(MakeLinearizationEntry(CURVE_16BIT), ROUTE_4));
    ASSERT_TRUE(profile->SetProfileDataEntry(MakeIccEntry(), ROUTE_4));
    ASSERT_TRUE(profile->SetProfileDataEntry(MakeInfoEntry(), ROUTE_4));
    // The mask entry alone goes under ROUTE_8; the other entries share ROUTE_4.
    ASSERT_TRUE(
        profile->SetProfileDataEntry(MakeMaskEntry(*ctrl.GetCondition()->GetOutputSetting()), ROUTE_8));
}

void BuildV2Profile(CProfileCtrl& ctrl, const QString& mediaCode)
{
    BuildCondition(ctrl, mediaCode);
    CProfileData* profile = ctrl.GetProfileData();
    ctrl.SetProcessDataType(CURVE_8BIT);
    // The header version is 1 here. The ICC entry goes under ROUTE_1 and the rest, mask included,
    // under ROUTE_2.
    profile->GetProfileInfo().nHeaderVersion = 1;
    ASSERT_TRUE(profile->SetProfileDataEntry(MakeIccEntry(), ROUTE_1));
    ASSERT_TRUE(profile->SetProfileDataEntry(MakeModelEntry(), ROUTE_2));
    ASSERT_TRUE(profile->SetProfileDataEntry(MakeLinearizationEntry(CURVE_8BIT), ROUTE_2));
    ASSERT_TRUE(profile->SetProfileDataEntry(MakeInfoEntry(), ROUTE_2));
    ASSERT_TRUE(
        profile->SetProfileDataEntry(MakeMaskEntry(*ctrl.GetCondition()->GetOutputSetting()), ROUTE_2));
}

} // namespace profile::test
