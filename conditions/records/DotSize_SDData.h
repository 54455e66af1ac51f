#pragma once
// A dot-size choice of the SD kind, with its sizes and the initial-size marks (1 small,
// 2 middle, 4 large) it carries.

#include "conditions/records/DotSizeData.h"

class CDotSize_SDData : public CDotSizeData
{
public:
    static constexpr int kTableSize = 32;

    // Ignored once the table is full.
    void AddInitial(int mark);
    bool HasInitial(int mark) const;

    int m_nSelectionCount = 0;
    int m_anSize[kTableSize] = {};     // 0 SD_Large, 1 SD_Middle, 2 SD_Small
    int m_anCalcSize[kTableSize] = {}; // 0 SD_Calc_Large, 1 SD_Calc_Middle, 2 SD_Calc_Small
    int m_nInitialCount = 0;
    int m_anInitial[kTableSize] = {};
};
