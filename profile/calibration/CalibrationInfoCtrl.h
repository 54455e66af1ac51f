#pragma once
// The controller of the calibration-information entry (type 22): its two colour-difference
// tables, each of eight rows (the whole chart, then the cyan, magenta, yellow, red, green, blue
// and three-colour gray groups of twenty patches), hold the mean dE*ab and dE94 between a
// calibration's basis and its current measurement.
//
// In the sibling tool's installation (installation code 10) the current measurement holds
// consecutive blocks of as many patches as the basis, and the block number chooses the one
// compared; otherwise the block number is not used.

#include "profile/entries/ProfileEntryCtrl.h"

namespace tintcore {
class CCalibrationInfoEntry;
}

class CCalibrationInfoCtrl : public CProfileEntryCtrl
{
public:
    // The first patch (0-based) and the last of the rows, in row order; a row's group number
    // is its index.
    static constexpr int kRowRanges[8][2] = {{0, 282}, {0, 19},  {20, 39},   {40, 59},
                                             {60, 79}, {80, 99}, {100, 119}, {140, 159}};

    static constexpr int kClassNumber = 26;

    CCalibrationInfoCtrl();
    ~CCalibrationInfoCtrl() override;

    // An information entry: incomplete, without label, option 0, packed; false for any other.
    bool InitEntry(tintcore::CProfileDataEntry* entry) override;
    void GetEntryName(QString& name) override;

    // Fill the first or the second table from the basis and current measurement entries into the
    // information entry (null: the bound one, when it is an information entry). False, with the
    // entry unchanged, without either measurement or an information entry. A mean that cannot
    // be computed is stored as -1.
    bool CalcFirstColorDifferences(const tintcore::CProfileDataEntry* basis,
                                   const tintcore::CProfileDataEntry* current,
                                   tintcore::CProfileDataEntry* info, int block);
    bool CalcColorDifferences(const tintcore::CProfileDataEntry* basis,
                              const tintcore::CProfileDataEntry* current, tintcore::CProfileDataEntry* info,
                              int block);

private:
    bool FillTable(int table, const tintcore::CProfileDataEntry* basis,
                   const tintcore::CProfileDataEntry* current, tintcore::CProfileDataEntry* info, int block);
};
