#pragma once
// The values behind the multi-ink-limit adjustment page, without widgets: per ink a whole
// limit and a tertiary limit in percent (the page's two rows of that ink) and the ratio
// tertiary / whole that a whole edit keeps. The page moves these values to and from its
// property grids; the curves of the entry are read and written here.
//
// The rows show the tertiary limit absolute (never above the whole limit: its maximum is the
// whole value); the entry stores it relative to the whole limit.

#include <map>
#include <vector>

namespace tintcore {
class CCurveData;
}

class CMultiInkLimitValues
{
public:
    struct Ink
    {
        int nInkID = 0;
        double fWhole = 100;        // the whole row, percent
        double fTertiary = 100;     // the tertiary row: relative while loading, absolute after
        double fTertiaryMax = 100;  // the tertiary row's maximum
    };

    // One pair of rows per ink id, in this order, all at 100 %; forgets the ratios.
    void SetInks(const std::vector<int>& inkIDs);
    const std::vector<Ink>& GetInks() const { return m_inks; }
    Ink* FindInk(int inkID);
    const Ink* FindInk(int inkID) const;
    // The ink's ratio; 0 when it has none.
    double GetRatio(int inkID) const;
    bool HasRatio(int inkID) const { return m_mapRatio.count(inkID) != 0; }

    // Takes the limits of the curves whose ink id (low byte) has rows: the whole curves (12)
    // into the whole rows, the tertiary curves (14) into the tertiary rows; then makes every
    // tertiary row absolute under its whole row and sets the ratios.
    void Load(const tintcore::CCurveData& curves);
    // Writes the rows into the curves of inks that have rows: maximum, minimum 0 and the points
    // of the page. Curves of other kinds or inks stay as they are.
    void Store(tintcore::CCurveData& curves) const;

    // A whole row changed: the tertiary row follows with the ink's ratio, its maximum with the
    // whole value.
    void OnWholeEdited(int inkID, double value);
    // A tertiary row changed: the ink's ratio follows.
    void OnTertiaryEdited(int inkID, double value);
    // The amount (100 … 300) sets every tertiary row to a third of it, in percent of the whole.
    void SetTertiaryAmount(int amount);

private:
    std::vector<Ink> m_inks;
    std::map<int, double> m_mapRatio;
};
