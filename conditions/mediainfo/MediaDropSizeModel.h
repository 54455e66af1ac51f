#pragma once
// The rules of the drop-size page, in three layouts by the model's DotSize_SDMode and
// DotSize_SDCount:
//   - mode 2: one choice among the drop-size selections, each saving its Small, Middle and
//     Large sizes (listed by all three sizes for variable-dot output, by Large alone otherwise);
//   - count 3: integer rows Small, Middle and Large (Large alone without variable dots), kept
//     Large >= Middle >= Small;
//   - otherwise nothing to edit.

#include "conditions/mediainfo/MediaChoiceModel.h"

class CMediaPropertyCtrl;

class CMediaDropSizeModel
{
public:
    enum Layout
    {
        LAYOUT_NONE,
        LAYOUT_CHOICE,
        LAYOUT_ROWS
    };
    // Row keys.
    static constexpr int KEY_SMALL = 1;
    static constexpr int KEY_MIDDLE = 2;
    static constexpr int KEY_LARGE = 4;
    static constexpr int kVisibleRows = 3;
    static constexpr unsigned IDS_SELECTION = 1198; // "(L,M,S)=(%d,%d,%d)"

    CMediaDropSizeModel(const CMediaPropertyCtrl& ctrl, bool variableDot);

    Layout GetLayout() const { return m_layout; }
    // LAYOUT_CHOICE: the selections, value = selection index.
    const std::vector<CMediaChoice>& GetChoices() const { return m_choices; }
    // LAYOUT_ROWS: Small, Middle, Large in this order, or Large alone.
    const std::vector<CMediaRow>& GetRows() const { return m_rows; }

    // The selection whose Large size is the controller's Large value, else 0.
    int LoadChoice(const CMediaPropertyCtrl& ctrl) const;
    // The rows with the controller's values, the limits then re-applied from the Large row.
    void LoadRows(const CMediaPropertyCtrl& ctrl, std::vector<CMediaRow>& rows) const;
    // The selection's Small, Middle and Large sizes as the three values.
    void SaveChoice(CMediaPropertyCtrl& ctrl, int selection) const;
    void SaveRows(CMediaPropertyCtrl& ctrl, const std::vector<CMediaRow>& rows) const;

    // A change of the row with that key to value: the rows below it may not exceed it.
    static void ApplyLimitChain(std::vector<CMediaRow>& rows, int changedKey, int value);

private:
    Layout m_layout = LAYOUT_NONE;
    bool m_bVariableDot = false;
    std::vector<CMediaChoice> m_choices;
    std::vector<CMediaRow> m_rows;
};
