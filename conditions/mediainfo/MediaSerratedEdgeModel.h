#pragma once
// The rules of the serrated-edge page: four rows (mode, height, width, shape) over the
// controller's parameters. The mode word's high byte is the model's and is carried through;
// its low byte is the mode (1 off, 2 serrated edge), and only mode 2 keeps height, width and
// shape. The four constants are written with every save.

#include "conditions/mediainfo/MediaChoiceModel.h"

#include <array>

class CMediaPropertyCtrl;

class CMediaSerratedEdgeModel
{
public:
    static constexpr int kRowCount = 4;
    static constexpr int kModeOff = 1;
    static constexpr int kModeSerrated = 2;
    using Values = std::array<int, kRowCount>;

    // The rows: key = index, their labels, initial values and limits.
    static std::vector<CMediaRow> Rows();
    // Height, width and shape are edited in mode 2 only.
    static bool DetailsEnabled(int mode) { return mode == kModeSerrated; }

    // What the page shows for the controller: ticked (and the rows filled) when the mode word
    // has mode 2; the rows as they were otherwise.
    static bool Load(const CMediaPropertyCtrl& ctrl, Values& rows);
    static int HighByte(const CMediaPropertyCtrl& ctrl);
    // The page's save: unticked or mode 1 switch the serrated edge off (height, width and shape
    // 0), mode 2 takes the rows; the high byte stays.
    static void Save(CMediaPropertyCtrl& ctrl, bool ticked, const Values& rows, int highByte);
};
