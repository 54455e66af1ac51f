#pragma once
// One selection of the special-colour INI in memory: its name, version, variable-dot curves
// and patterns. It owns its curves and patterns; copies are deep.

#include "conditions/records/SpecialColorsetData.h"
#include "tintcore/CurveData.h"

#include <QString>
#include <cstdint>
#include <vector>

class CSpecialColorInfoConditionData
{
public:
    static constexpr int kMaxCodes = 10;
    static constexpr int kMetallicSetCode = CSpecialColorsetData::kMetallicSetCode;
    // The silver ink the metallic page edits.
    static constexpr int kSilverInkCode = 133;
    // ConditionFlag bits: the patterns carry a print method, a set code, ink codes.
    enum : int
    {
        FLAG_PRINT_METHOD = 1,
        FLAG_SET = 2,
        FLAG_CODES = 4
    };

    struct tagPattern
    {
        std::int32_t nPrintMethod = 0;
        std::int32_t nSetCode = 0;
        std::int32_t anCodes[kMaxCodes] = {}; // the first code-count entries are used
        std::int32_t nRecommend = 0;          // 0 or 1
        std::int32_t nLevel = 0;
        std::int32_t nDensity = 0; // percent
        std::int32_t nVDCurveID = 0;
    };
    static_assert(sizeof(tagPattern) == 64);

    void CopyFrom(const CSpecialColorInfoConditionData& other) { *this = other; }
    // The number of set bits among the flags 1, 2 and 4.
    int GetConditionFlagCount() const;
    // The density of the first recommended pattern of the metallic set that lists the silver
    // ink; -1 when none.
    int GetMetallicPatternValue() const;
    // The density of every pattern of the metallic set that lists the silver ink.
    void SetMetallicPatternValue(int value);
    // The codes of a pattern that count: the first code-count ones (at most kMaxCodes).
    int UsedCodeCount() const;

    int m_nID = 0; // the selection index
    QString m_strName;
    int m_nVersion = 0; // (major << 16) + minor
    std::vector<tintcore::CCurveData> m_arrCurves;
    std::vector<int> m_arrCurveSizes; // the stored data size of each curve
    int m_nCodeCount = 0;             // SPColorCountMax
    int m_nConditionFlags = 0;
    std::vector<tagPattern> m_listPatterns;

private:
    bool IsSilverPattern(const tagPattern& pattern) const;
};
