/*
 * Builds, checks, labels and converts the curve lists of profile entries. InitCurveEntry is the
 * frame for new content: it empties the entry, lets a callback fill the list and packs the result,
 * and the Append methods supply the usual fillings from the condition's inks or from a fixed
 * table. Methods that read an entry go through ParsedCurves, so they work on the parsed list;
 * after changing that list, DataToBuffer has to run to bring the buffer up to date.
 */
#include "profile/curves/CurveRecords.h"

#include "calibration/presets/PresetDataInit.h"
#include "conditions/store/ExFilter.h"
#include "foundation/settings/AppParamSingleton.h"
#include "foundation/settings/TWRException.h"
#include "platform/Ansi.h"
#include "platform/MessageBox.h"
#include "profile/condition/ProfileCondition.h"
#include "profile/wrapper/ProfileCtrl.h"
#include "tintcore/CurveEntries.h"
#include "tintcore/ProfileData.h"

#include <algorithm>
#include <memory>

using namespace tintcore;

namespace {

constexpr unsigned IDS_NOT_ENOUGH_DATA = 4005;
constexpr unsigned IDS_NOT_COMPATIBLE = 4014;
constexpr unsigned IDS_CMYK_NOT_FOUND = 4016;
constexpr int kCmykCurves = 4;
constexpr int kProcessKindMetallic = 3;

struct FallbackInk
{
    int id;
    const char* name;
    COLORREF color;
    int slot;
};

// Colours are in COLORREF order, 0x00BBGGRR: cyan 0x00FFFF00 is full blue and green with no red.
constexpr FallbackInk kFallbackInks[] = {
    {1, "Cyan", 0x00FFFF00, 2},
    {2, "Magenta", 0x00FF00FF, 3},
    {3, "Yellow", 0x0000FFFF, 4},
    {4, "Black", 0x00000000, 1},
};

} // namespace

// The factor 257 makes the last of the 256 points land exactly on FullScale: 257 × 255 = 65535.
long CCurveRecords::IdentityValue(int dataType, int index)
{
    return dataType == CURVE_16BIT ? 257L * index : index;
}

long CCurveRecords::FullScale(int dataType)
{
    return dataType == CURVE_16BIT ? 65535 : 255;
}

bool CCurveRecords::SetInkInfo(const CProfileCondition* condition, CCurveDataEntry* record, int inkIndex)
{
    int inkType = 0;
    QString name;
    CProfileCondition::COLORREF color = 0;
    int slot = 0;
    if (!condition || !record || !condition->GetInk(inkIndex, inkType, name, color, slot))
        return false;
    record->SetInkID(inkType);
    record->SetInkName(platform::ToAnsi(name));
    record->SetDisplayRGB(color);
    record->SetSlotNo(slot);
    return true;
}

void CCurveRecords::SetFallbackInkInfo(CCurveDataEntry* record, int index)
{
    if (!record || index < 0 || index >= int(std::size(kFallbackInks)))
        return;
    const FallbackInk& ink = kFallbackInks[index];
    record->SetInkID(ink.id);
    record->SetInkName(ink.name);
    record->SetDisplayRGB(ink.color);
    record->SetSlotNo(ink.slot);
}

void CCurveRecords::SetIdentityPoints(CCurveDataEntry* record)
{
    if (!record)
        return;
    // AddPoint appends, so without clearing first a second call would leave 512 points. The data
    // type is read from the record and must therefore be right before this call.
    record->RemoveAllPoints();
    for (int i = 0; i < kPointCount; ++i)
        record->AddPoint(IdentityValue(record->GetDataType(), i));
}

void CCurveRecords::SetIdentity(CCurveDataEntry* record)
{
    if (!record)
        return;
    SetIdentityPoints(record);
    record->SetMax(FullScale(record->GetDataType()));
    record->SetMin(0);
}

// The result points at the caller's own filter, so it is valid only as long as that object lives.
CExFilterEx001* CCurveRecords::PrepareFilter(bool ex001Target, CExFilterEx001& filter, int limit1, int limit2)
{
    if (!ex001Target)
        return nullptr;
    filter.SetLimits(limit1, limit2);
    return &filter;
}

void CCurveRecords::AppendInkCurves(const CProfileCondition* condition, CExFilterEx001* filter,
                                    CCurveData& data, const InkWalk& walk)
{
    const int inks = condition ? condition->GetInkCount() : 0;
    for (int index = 0; index < inks; ++index) {
        int inkId = 0;
        QString name;
        CProfileCondition::COLORREF color = 0;
        int slot = 0;
        if (!condition->GetInk(index, inkId, name, color, slot))
            continue;
        // Asked once per ink, a rejection here skips the records of all extend infos together.
        if (!walk.filterPerRecord && filter && filter->IsOverLimit(inkId))
            continue;
        for (const int extendInfo : walk.extendInfos) {
            // The unique_ptr frees a record that is dropped below; release hands an accepted one
            // to the list. If no record can be made for the data type, the whole walk ends, as the
            // next ink would use the same type.
            std::unique_ptr<CCurveDataEntry> record(CCurveDataEntry::CreateCurveDataEntry(walk.dataType));
            if (!record)
                return;
            SetInkInfo(condition, record.get(), index);
            // The filter is asked before the eligibility test, so it also sees ink ids that are
            // then left out. Swapping the two would change the sequence of ids it is given.
            const bool rejected = walk.filterPerRecord && filter && filter->IsOverLimit(inkId);
            if (rejected || (walk.eligible && !walk.eligible(inkId)))
                continue;
            SetIdentity(record.get());
            record->SetExtendInfo(extendInfo);
            data.AddTail(record.release());
        }
    }
}

void CCurveRecords::AppendCmykCurves(const CProfileCondition* condition, CExFilterEx001* filter,
                                     CCurveData& data, int dataType, bool extraInks)
{
    AppendInkCurves(condition, filter, data,
                    {dataType, {0}, true, extraInks ? &IsCmykOrExtraInk : &IsCmykInk});
    // With extra inks the count may vary, for example five curves for CMYK plus ink 7, so only the
    // plain case is checked.
    if (!extraInks)
        RequireCmykCurves(data);
}

void CCurveRecords::RequireCmykCurves(const CCurveData& data)
{
    // Counts the whole list, including curves present before the walk, so callers have to start
    // from an empty list: a second fill on top of the first would give eight and throw.
    if (data.GetCount() != kCmykCurves)
        ThrowTWRMessage(IDS_CMYK_NOT_FOUND);
}

bool CCurveRecords::IsCmykInk(int inkId)
{
    return inkId >= 1 && inkId <= 4;
}

bool CCurveRecords::IsCmykOrExtraInk(int inkId)
{
    return IsCmykInk(inkId) || (inkId >= 7 && inkId <= 11);
}

void CCurveRecords::AppendFallbackCurves(CCurveData& data, int dataType)
{
    for (int index = 0; index < int(std::size(kFallbackInks)); ++index) {
        CCurveDataEntry* record = CCurveDataEntry::CreateCurveDataEntry(dataType);
        SetFallbackInkInfo(record, index);
        SetIdentity(record);
        data.AddTail(record);
    }
}

bool CCurveRecords::InitCurveEntry(CProfileCurveEntry* entry, int dataType,
                                   const std::function<void(CCurveData*)>& fill, int optionCount)
{
    if (!entry)
        return false;
    // The old buffer is gone before fill runs, so an entry whose filling fails does not get its
    // former content back.
    try {
        // The new content replaces whatever the buffer held, parsed or not.
        entry->DeleteBuffer();
        CCurveData* curves = entry->GetCurveData();
        curves->SetUsedType(dataType);
        curves->DeleteContents();
        fill(curves);
        entry->SetComplete(false);
        entry->SetLabelString(QByteArray());
        const int options = optionCount < 0 ? entry->GetOptionArity() : optionCount;
        for (int i = 0; i < options; ++i)
            entry->SetOptionValue(i, 0);
        // Packing comes last so that the buffer is made from the finished curves, label and
        // options.
        entry->DataToBuffer();
        return true;
    } catch (const CTWRException&) {
        // This handler must stay ahead of the std::exception one, so that such an exception
        // reaches the caller instead of ending in the message box.
        throw;
    } catch (const std::exception& e) {
        platform::MessageBox(nullptr, QString::fromUtf8(e.what()), QString(), platform::MB_ICONWARNING);
        return false;
    }
}

void CCurveRecords::ApplyPresetCurves(const CPresetDataInit* library, const CProfileCondition* condition,
                                      CCurveData* data)
{
    if (!library || !condition || !data)
        return;
    const QString name =
        library->GetDefaultPresetName(condition->GetModelCode(), condition->GetInkSetCode(),
                                      kProcessKindMetallic, condition->GetOutputSettingName());
    const CPresetData* preset = name.isEmpty() ? nullptr : library->FindPreset(QString(), name);
    if (!preset)
        return;
    POSITION pos = preset->m_curveData.GetHeadPosition();
    while (pos) {
        const CCurveDataEntry* curve = preset->m_curveData.GetNext(pos);
        // Copy writes into its argument: the preset curve is the source and the entry's curve is
        // overwritten.
        if (CCurveDataEntry* target = data->FindInkIDEntryonSize(curve->GetInkID(), curve->GetExtendInfo()))
            curve->Copy(target);
    }
}

CCurveData* CCurveRecords::ParsedCurves(CProfileDataEntry* entry)
{
    auto* curves = dynamic_cast<CProfileCurveEntry*>(entry);
    // An entry that is already parsed is not read from its buffer again, which would replace list
    // changes not yet packed. The returned list still belongs to the entry.
    if (!curves || (!curves->IsParsed() && !curves->BufferToData()))
        return nullptr;
    return curves->GetCurveData();
}

void CCurveRecords::CheckCurveCount(CProfileDataEntry* source, CProfileDataEntry* target)
{
    const CCurveData* from = ParsedCurves(source);
    const CCurveData* to = ParsedCurves(target);
    // Only the number of curves is compared, not their ink ids: six curves pass for a target of
    // four, while four for a target of six throw.
    if (!from || !to || from->GetCount() < to->GetCount())
        ThrowTWRError(IDS_NOT_COMPATIBLE);
}

bool CCurveRecords::IsSkippedInLabel(int inkId)
{
    switch (inkId) {
    case 5:
    case 6:
    case 12:
    case 14:
    case 16:
    case 17:
        return true;
    default:
        return false;
    }
}

QString CCurveRecords::LabelItem(const QByteArray& inkName, int percent)
{
    // The last percent sign has no digit after it, so arg leaves it as text: "Cyan" and 80 give
    // "[Cyan:80%]".
    return QStringLiteral("[%1:%2%]").arg(platform::FromAnsi(inkName)).arg(percent);
}

QString CCurveRecords::InkLimitLabelItems(const CCurveData& data, int extendInfo)
{
    QString items;
    POSITION pos = data.GetHeadPosition();
    while (pos) {
        const CCurveDataEntry* curve = data.GetNext(pos);
        if (IsSkippedInLabel(curve->GetInkID()) || (extendInfo >= 0 && curve->GetExtendInfo() != extendInfo))
            continue;
        // A negative maximum counts as 0. The integer form rounds to the nearest percent without
        // floating point: 128 gives (25600 + 255) / 510 = 50, and 255 gives 51255 / 510 = 100. The
        // LL factor keeps the product in 64 bits where long has 32.
        const long maximum = std::max(curve->GetMax(), 0L);
        items += LabelItem(curve->GetInkName(), int((200LL * maximum + 255) / 510));
    }
    return items;
}

void CCurveRecords::SetLabel(CProfileDataEntry* entry, const QString& label)
{
    if (entry)
        entry->SetLabelString(platform::ToAnsi(label));
}

CProfileDataEntry* CCurveRecords::ConvertVariableForLimitChart(const CProfileCtrl* profileCtrl,
                                                               const CProfileDataEntry* source, bool flag,
                                                               int dataType)
{
    if (!source || source->GetUsedType() != ENTRY_VARIABLE)
        return nullptr;
    if (!flag) {
        CProfileDataEntry* copy = CProfileDataEntry::CreateCopy(*source);
        copy->SetComplete(true);
        return copy;
    }
    // Thrown before any copy is made, so there is nothing to release. The test looks at the source
    // even when the profile's own entry is copied below.
    if (source->GetSize() == 0)
        ThrowTWRError(IDS_NOT_ENOUGH_DATA);
    const CProfileData* profile = profileCtrl ? profileCtrl->GetProfileData() : nullptr;
    const CProfileDataEntry* own = profile ? profile->GetProfileDataEntryFromList(ENTRY_VARIABLE) : nullptr;
    CProfileDataEntry* straightened = CProfileDataEntry::CreateCopy(own ? *own : *source);
    if (CCurveData* curves = ParsedCurves(straightened)) {
        POSITION pos = curves->GetHeadPosition();
        while (pos) {
            CCurveDataEntry* curve = curves->GetNext(pos);
            if (dataType == 0 || curve->GetDataType() == dataType)
                Straighten(curve);
        }
    }
    straightened->SetComplete(true);
    // Straightening changed only the parsed list; this carries the ramps into the buffer of the
    // copy, which the caller receives.
    straightened->DataToBuffer();
    return straightened;
}

QString CCurveRecords::InkLimitChartImagePath()
{
    QString path;
    if (const CAppParamSingleton* settings = CAppParamSingleton::GetInstance())
        settings->GetPath(CAppParamSingleton::PATH_FLD_IMAGE, path);
    // The parts are joined without a separator, so the folder path has to end with one. Without
    // settings the bare file name remains.
    return path + QStringLiteral("InkLimit.tif");
}

void CCurveRecords::Straighten(CCurveDataEntry* record)
{
    const int n = record ? record->GetPointCount() : 0;
    // Also keeps the division by n - 1 away from zero.
    if (n < 2)
        return;
    long last = 0;
    // The last point is read before the loop overwrites the points. With 256 points and a last
    // value of 204 the step is 0.8: point 128 becomes 102 (102.4 + 0.5, cut) and point 255 stays
    // 204.
    record->GetPoint(n - 1, last);
    const double step = double(last) / double(n - 1);
    for (int i = 0; i < n; ++i)
        record->SetPoint(i, static_cast<long>(step * i + 0.5));
}
