#pragma once
// The rules of the UV-irradiation page. Lamp mode 2 chooses one of the store's UV-curing presets
// (the first lamp value is the 1-based preset number), shown by the texts of the UV-illuminance
// INI; the other modes set one value per lamp parameter within the model's limits, and only
// mode 1 shows those rows.

#include "conditions/mediainfo/MediaChoiceModel.h"

class CMediaPropertyCtrl;

class CMediaCuringModel
{
public:
    static constexpr int kVisibleRows = 4;

    explicit CMediaCuringModel(const CMediaPropertyCtrl& ctrl);

    bool IsPresetMode() const { return m_nLampMode == 2; }
    // Rows are shown (added to the list) for lamp mode 1 only.
    bool ShowsRows() const { return m_nLampMode == 1; }
    // Mode 2: the presets, value = preset index + 1.
    const std::vector<CMediaChoice>& GetPresets() const { return m_presets; }
    // Other modes: one row per lamp parameter, key = its index.
    const std::vector<CMediaRow>& GetRows() const { return m_rows; }

    // The preset shown for the controller's first lamp value; -1 when none matches.
    int FindPreset(const CMediaPropertyCtrl& ctrl) const;
    // The row values for the controller's lamp values, each clamped into its row's range.
    std::vector<int> LoadRowValues(const CMediaPropertyCtrl& ctrl) const;
    // The preset chosen (its value, a 1-based preset number) as the first lamp value.
    static void SavePreset(CMediaPropertyCtrl& ctrl, int presetNumber);
    // Row i's value as lamp value i, for every row there is.
    static void SaveRows(CMediaPropertyCtrl& ctrl, const std::vector<int>& rowValues);

    // The UV-illuminance text of preset index (0-based) of the store for the model; empty when
    // the index names no preset or the INI has no text.
    static QString PresetText(const QString& model, int presetIndex);

private:
    int m_nLampMode = 0;
    std::vector<CMediaChoice> m_presets;
    std::vector<CMediaRow> m_rows;
};
