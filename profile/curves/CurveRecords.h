#pragma once
// What the curve and ink-limit controllers share about curve records: the ink description
// taken from the profile's condition, identity curves of 8 and 16 bits, the walk over the
// condition's inks that makes a controller's default curves, the import check by curve count,
// the pieces of the limit labels, and the straightening of a curve into a ramp.
//
// Every reader here goes by the points a curve has: a curve shorter or longer than the usual
// 256 points, or without any, is handled without indexing past its end.

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

namespace tintcore {
class CCurveData;
class CCurveDataEntry;
class CProfileCurveEntry;
class CProfileDataEntry;
} // namespace tintcore

class CExFilterEx001;
class CProfileCtrl;
class CPresetDataInit;
class CProfileCondition;

class CCurveRecords
{
public:
    // The points of every curve the controllers make.
    static constexpr int kPointCount = 256;

    // Point i of the identity curve: i (8-bit) or 257 × i (16-bit, 0 … 65535).
    static long IdentityValue(int dataType, int index);
    // 100 %: 255 (8-bit) or 65535 (16-bit).
    static long FullScale(int dataType);

    // Ink id, name (thread code page), display colour and slot of the condition's ink at that
    // index; false, with the record unchanged, without condition or past its inks.
    static bool SetInkInfo(const CProfileCondition* condition, tintcore::CCurveDataEntry* record,
                           int inkIndex);
    // The same from the fixed table of a controller without a profile: cyan, magenta, yellow,
    // black for index 0 to 3.
    static void SetFallbackInkInfo(tintcore::CCurveDataEntry* record, int index);

    // Replaces the points by the 256 points of the identity curve of the record's data type.
    static void SetIdentityPoints(tintcore::CCurveDataEntry* record);
    // Identity points, maximum 100 % and minimum 0.
    static void SetIdentity(tintcore::CCurveDataEntry* record);

    // One walk over the condition's inks in list order.
    struct InkWalk
    {
        int dataType = 1;
        // One identity record per extend info, in this order, for each ink that gets curves.
        std::vector<int> extendInfos{0};
        // With a filter: asked once per record (true) or once per ink (false); a rejected ink
        // id drops the record (or the ink).
        bool filterPerRecord = true;
        // Null: every ink id is eligible.
        bool (*eligible)(int inkId) = nullptr;
    };
    // The controller's EX001 filter reset to those limits for an EX001 target, else null.
    static CExFilterEx001* PrepareFilter(bool ex001Target, CExFilterEx001& filter, int limit1, int limit2);
    // Appends the walk's records to the list; filter null when the profile is no EX001 target.
    static void AppendInkCurves(const CProfileCondition* condition, CExFilterEx001* filter,
                                tintcore::CCurveData& data, const InkWalk& walk);
    // The defaults of linearization and gray balance: one identity curve per CMYK ink, with
    // extraInks also per ink 7 to 11. Without extra inks the list must end with exactly four
    // curves, else throws 4016.
    static void AppendCmykCurves(const CProfileCondition* condition, CExFilterEx001* filter,
                                 tintcore::CCurveData& data, int dataType, bool extraInks);
    // Throws 4016 unless the list holds exactly the four CMYK curves.
    static void RequireCmykCurves(const tintcore::CCurveData& data);
    // Ink ids 1 to 4 (cyan, magenta, yellow, black); with the extra inks 7 to 11.
    static bool IsCmykInk(int inkId);
    static bool IsCmykOrExtraInk(int inkId);
    // The four fixed inks as identity curves of that data type (1: 8-bit, 2: 16-bit).
    static void AppendFallbackCurves(tintcore::CCurveData& data, int dataType = 1);

    // The default content every curve controller gives a new entry: a list of that data type
    // refilled by fill, the entry incomplete, without label and option values (the first
    // optionCount of them; -1: all the entry keeps), packed. True for a curve entry. The
    // program's own exception passes; any other failure is reported with the exclamation icon
    // and gives false.
    static bool InitCurveEntry(tintcore::CProfileCurveEntry* entry, int dataType,
                               const std::function<void(tintcore::CCurveData*)>& fill, int optionCount = -1);

    // The metallic-colour defaults: the library's default preset for the condition (process kind
    // 3) copied over the curves of the same ink id and extend info; preset curves without such
    // a curve are left out. Nothing without library, condition or default preset.
    static void ApplyPresetCurves(const CPresetDataInit* library, const CProfileCondition* condition,
                                  tintcore::CCurveData* data);

    // The curve list of a curve entry, parsed first when it was not; null for an entry that
    // is no curve entry or does not parse.
    static tintcore::CCurveData* ParsedCurves(tintcore::CProfileDataEntry* entry);
    // The import check of the curve entries: both are curve entries and the source has at
    // least as many curves as the target; otherwise throws 4014.
    static void CheckCurveCount(tintcore::CProfileDataEntry* source, tintcore::CProfileDataEntry* target);

    // Light inks, whose limits follow their dark partners, are left out of limit labels.
    static bool IsSkippedInLabel(int inkId);
    // "[name:percent%]".
    static QString LabelItem(const QByteArray& inkName, int percent);
    // The items of an 8-bit ink-limit label: one per curve in list order, light inks left out,
    // with the percent ⌊maximum / 2.55 + 0.5⌋; extendInfo ≥ 0 takes only curves of that extend
    // info.
    static QString InkLimitLabelItems(const tintcore::CCurveData& data, int extendInfo = -1);
    // Stores the text as the entry's label in the thread code page (cut to 260 bytes).
    static void SetLabel(tintcore::CProfileDataEntry* entry, const QString& label);

    // The variable-dot entry in the scratch profile of an ink-limit chart or test print (source
    // of type 4): without the flag (test print) a complete copy of the source; with it (chart)
    // the profile's own variable-dot entry (the source when the profile has none) whose curves
    // of that data type (0: every curve) are straightened, complete and packed; 4005 when the
    // source holds no data. Null for a source of another type.
    static tintcore::CProfileDataEntry*
    ConvertVariableForLimitChart(const CProfileCtrl* profileCtrl, const tintcore::CProfileDataEntry* source,
                                 bool flag, int dataType);
    // The intermediate image the ink-limit charts print: the image folder's "InkLimit.tif".
    static QString InkLimitChartImagePath();
    // A straight line from 0 to the curve's last point: point i = ⌊last / (n − 1) × i + 0.5⌋.
    // A curve of fewer than two points keeps its points.
    static void Straighten(tintcore::CCurveDataEntry* record);
};
