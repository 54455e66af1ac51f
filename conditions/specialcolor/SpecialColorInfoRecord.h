#pragma once
// The layout in which a special-colour selection is stored in a profile: a parameter record of
// the special-colour entry (used type 1) with two groups and the variable-dot curves.
//
// With P patterns of n codes each, group 0 holds (n + 12) * P + 4 values and group 1 holds
// 10 * P:
//   group 0 [0] its size in bytes, [1] version, [2] curve count, [3] the curves' stored sizes
//   summed; then per pattern p, from 4 + p * (n + 12): pattern number, the number of
//   ConditionFlag bits set, print method, set code, n, the n codes, four reserved values,
//   recommend flag, 10, link value;
//   group 1, per pattern from 10 * p: pattern number, reserved, recommend level, recommend
//   density, variable-dot curve id, five reserved values.
// Two writers fill it and differ in the pattern numbers (p + 1 / p), the reserved values
// (-1 and 0 / 255), the link values and where values come from (the INI / a condition record).

#include "conditions/specialcolor/SpecialColorInfoReader.h"

#include "tintcore/ParameterEntries.h"

#include <memory>

class CSpecialColorInfoRecord
{
public:
    using Record = tintcore::CSpecialColorInfoDataEntry;
    using RecordPtr = std::unique_ptr<Record>;

    static constexpr int kUsedType = 1;
    static constexpr int kHeaderValues = 4;
    static constexpr int kPatternValues = 12; // besides the codes
    static constexpr int kGroup1Values = 10;
    enum : int
    {
        HDR_BYTES = 0,
        HDR_VERSION = 1,
        HDR_CURVES = 2,
        HDR_CURVE_BYTES = 3,
        FIRST_CODE_COUNT = 8 // the code count of pattern 0
    };
    // The name of the scratch file through which a curve's stored size is learnt.
    static constexpr const char* kTempCurveName = "TmpVD.curve";

    // The group sizes of P patterns of n codes; false when P or n is out of range.
    static bool GetGroupSizes(int patterns, int codes, int& group0, int& group1);

    // The record of selection i below the base section, with its curves loaded from the curve
    // folder. Null, with the reason, when a count is out of range or a curve file is missing
    // or cannot be read.
    static RecordPtr WriteFromIni(const SpecialColorInfoReader& reader, const QString& baseSection, int selection,
                                  CSpecialColorInfoError& error);
    // The record of a condition record, with copies of its curves; null when its counts are
    // out of range.
    static RecordPtr WriteFromCondition(const CSpecialColorInfoConditionData& data);
    // A stored record into a condition record. Each curve's stored size is learnt by saving it
    // as kTempCurveName in the temporary folder and loading it back. False, the condition
    // record unchanged, when an index or count of the record does not fit its groups or a
    // curve cannot go through the file. The record keeps only how many ConditionFlag bits were
    // set: the condition record gets as many of the low bits, so that it writes the same count.
    static bool ReadBack(const Record& record, CSpecialColorInfoConditionData& data, const QString& tempFolder);
    // A new record built from a stored one: its pattern count, the code count of its first
    // pattern sizing the groups, every value and a copy of every curve. Null when those counts
    // do not give the stored group sizes.
    static RecordPtr Rebuild(const Record& saved);
};
