#pragma once
// The rules by which the curve-select pages list presets and find the default one, without
// widgets. The light-ink libraries list presets by a filter code, the last three characters of
// the default light-ink preset of the print condition ("999" lists every preset); the
// variable-dot libraries list the presets of the ink set's kind that hold a curve for each dot
// size.

#include <QString>

class CPresetData;
class CPresetDataInit;

class CPresetSelectRules
{
public:
    static const QString kEveryCode; // "999"

    // The preset title an entry label records after the first " : "; a label without it loses
    // its first three characters.
    static QString TitleOfLabel(const QString& label);
    // "%03d" of the ink-set kind.
    static QString KindCode(int inkSetKind);

    static bool IsLightInkListed(const QString& filterCode, const CPresetData& preset);
    // The preset's code is the ink set's kind and its curves are at least three.
    static bool IsVariableListed(int inkSetKind, const CPresetData& preset);

    // The key of a light-ink default for a print condition without variable dots:
    // "Variable000_" and the ink set's first three characters when those are "008" or "014",
    // else "Variable000_000".
    static QString LightInkKeyOfInkSet(const QString& inkSetCode);
    // The ink-set code the variable-dot defaults are looked up with for the filter code:
    // "0040030301" as "0010100301", "0050030301" as "0020100301".
    static QString FilterInkSetCode(const QString& inkSetCode);

    // The condition of the light-ink defaults.
    struct Condition
    {
        bool bVariableDot = false;
        QString strVariablePreset; // chosen on the variable-dot page, empty when none
        QString strModelCode;
        QString strInkSetCode;
        QString strOutputSetting; // display name
    };
    // The name of the default light-ink preset: the factory light-ink library's default for
    // the chosen variable-dot preset (variable dots) or for the ink set's key; empty when none.
    static QString DefaultLightInkName(const CPresetDataInit& lightInk, const Condition& condition);
    // The filter code of the light-ink libraries: the last three characters of the default
    // light-ink preset for the variable-dot preset chosen (or the condition's default one), or
    // for the ink set's key; "999" when there is none.
    static QString LightInkFilterCode(const CPresetDataInit& lightInk, const CPresetDataInit& variable,
                                      const Condition& condition);
};
