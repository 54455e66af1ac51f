#pragma once
// The print conditions a UV-curing preset recommends (pass count, direction, high-speed print
// and layer mode per pattern), whether a profile's print settings meet them, and the texts
// the UV illumination page and the change-condition dialog show for them.

#include <QString>
#include <vector>

// One print condition; -1 in a field means "not given" (any value fits).
struct tagPrintConditionRow
{
    int nPass = -1;
    int nDirection = -1; // 1 uni-directional, 0 bi-directional
    int nHighSpeed = -1; // 1 on, 0 off
    int nKind = -1;      // the layer mode (100, 200, 201, 202, 300)
    bool operator==(const tagPrintConditionRow&) const = default;
};

class CPrintConditionRows
{
public:
    // The layer mode a profile is printed in.
    static constexpr int kOneLayer = 100;

    // True when some row fits the profile's settings: pass, direction and high speed each -1 or
    // equal, and the layer -1 or one layer.
    static bool IsAllowed(const std::vector<tagPrintConditionRow>& rows, int pass, int direction, int highSpeed);

    // The text of a layer mode; a single blank for an unknown one.
    static QString LayerText(int layer);
    // The recommended conditions, one line per row joined by "\r\n": of each row the parts
    // the flag (CUVCuringPresetFile::Flag) names, each followed by a tab.
    static QString RecommendedText(const std::vector<tagPrintConditionRow>& rows, int flag);
    // A line of the change-condition list: "Pass: 8  Uni-directional  High speed print:OFF  ",
    // with " -" for a field not given.
    static QString ChoiceLine(const tagPrintConditionRow& row);
    // The profile's present condition: "Pass: 6  Bi-directional  High speed print:OFF"; a field
    // the profile leaves unset reads as in ChoiceLine.
    static QString CurrentConditionText(int pass, int direction, int highSpeed);
};
