#pragma once
// The UV-curing preset file of the installation (settings key FILE_UVCURING500, path id 85):
// the lamp presets (kind 1) and the curing presets (kind 2) of the UV printers, chosen by
// printer model, ink set and output setting, with the print conditions a curing preset
// recommends. The program only reads it. A missing or unreadable file reads as an empty one,
// in which no model has a selection.
//
//   [<model>]                InksetCount (lookups run only when above 0), ParameterCount
//   selection section        SelectionCount (0: the section does not apply)
//   "<selection>:<n>"        preset n: Name, Creatable, PresetID, InkSetCode, OutputSettingCode,
//                            OldPresetNo, PatternCount, ParameterCount, PrintConditionFlag,
//                            SplitCount, SplitParamCount<k>, PresetCategory, p<nnn>
//   "<preset>:<j>"           pattern j: Pass, Speed, Direction, Layer, SplitParam<k>
//
// Counts come from outside: each is checked against the limits below before anything is
// sized or looped by it. A selection whose SelectionCount lies outside does not apply; a preset
// whose counts lie outside reads as absent.

#include "conditions/uvcuring/PrintConditionRows.h"
#include "platform/PrivateProfile.h"

#include <QHash>
#include <QString>
#include <vector>

// The values of the profile that choose a selection section.
struct tagUVCuringLookup
{
    QString strModel;   // model code
    QString strInkSet;  // ink-set code
    QString strModeKey; // mode key of the output setting
    int nDirection = -1;
    int nOverprint = -1;
};

struct tagUVCuringPreset
{
    QString strSection; // "<selection>:<n>"
    QString strName;
    int nCreatable = 0;
    int nPresetID = 0;
    QString strInkSetCode;
    QString strOutputSettingCode;
    int nOldPresetNo = -1;
    int nPatternCount = 0;
    int nParameterCount = 0;
    int nPrintConditionFlag = 0;
    int nSplitCount = 0;
    std::vector<int> arrSplitParamCount; // SplitParamCount1 ... SplitParamCount<SplitCount>
    int nPresetCategory = 0;

    // Offered in the preset list: a name and Creatable 1.
    bool IsOffered() const { return !strName.isEmpty() && nCreatable == 1; }
};

struct tagUVCuringPattern
{
    int nPass = 0;
    int nSpeed = 0;
    int nDirection = 0;
    int nLayer = 0;
    // The numbers of SplitParam1 ... SplitParam<SplitCount>, one list after another.
    std::vector<int> arrSplitParams;
};

class CUVCuringPresetFile
{
public:
    enum Kind
    {
        KIND_LAMP = 1,
        KIND_CURING = 2
    };
    // PrintConditionFlag: the pattern keys that apply.
    enum Flag
    {
        FLAG_PASS = 1,
        FLAG_SPEED = 2,
        FLAG_DIRECTION = 4,
        FLAG_LAYER = 8
    };
    static constexpr int kMaxPresets = 999;
    static constexpr int kMaxPatterns = 256;
    static constexpr int kMaxSplits = 64;
    static constexpr int kMaxParameters = 1024;
    // Buffers of the texts and of the split-parameter lists, terminator included.
    static constexpr int kTextChars = 256;
    static constexpr int kSplitListChars = 1024;

    CUVCuringPresetFile() = default;
    explicit CUVCuringPresetFile(const platform::PrivateProfileFile& ini);
    // The file at that path; an empty one when it cannot be read.
    static CUVCuringPresetFile Read(const QString& path);
    // The installation's file (path id 85).
    static CUVCuringPresetFile ReadInstalled();

    int GetInksetCount(const QString& model) const;
    // [model] ParameterCount: the p-keys of a lamp preset; -1 when outside 0 ... kMaxParameters.
    int GetModelParameterCount(const QString& model) const;

    // The selection section of the kind for the profile's values; empty when there is none.
    QString FindSelection(int kind, const tagUVCuringLookup& lookup) const;
    // The presets of a selection section: its SelectionCount, 0 when outside 0 ... kMaxPresets.
    int GetSelectionCount(const QString& selection) const;

    // Preset n of the selection; false when n is no preset of it or a count of the preset lies
    // outside its limit.
    bool ReadPreset(const QString& selection, int n, tagUVCuringPreset& preset) const;
    // Pattern j (0 ... PatternCount - 1) of a preset read by ReadPreset.
    bool ReadPattern(const tagUVCuringPreset& preset, int j, tagUVCuringPattern& pattern) const;
    // p001 ... p<count> of a lamp preset; false for a count outside 0 ... kMaxParameters.
    bool ReadLampValues(const tagUVCuringPreset& preset, int count, std::vector<int>& values) const;
    // The print conditions the preset recommends, one row per pattern: pass, direction, high
    // speed and layer as its PrintConditionFlag gives them, -1 for the others.
    std::vector<tagPrintConditionRow> ReadConditionRows(const tagUVCuringPreset& preset) const;

    // The preset number whose PresetID is id; -1 when none (or no selection).
    int FindPresetById(const QString& selection, int id) const;
    // The PresetID that an old preset number stands for: the first preset with both codes set,
    // an OldPresetNo, its ink-set code equal to the ink set or "ALL", its output-setting code
    // equal to the mode key or "ALL", and that old number; 0 when none.
    int TranslateOldPresetNo(const QString& selection, int oldNumber, const QString& inkSet,
                             const QString& modeKey) const;

    // "0x10,010,5": the numbers of a comma-separated list, each in the base its prefix gives
    // (0x hexadecimal, a leading 0 octal, else decimal); an empty item gives no number, one that
    // is no number gives 0, and a number beyond 32 bits its nearest 32-bit value.
    static std::vector<int> ParseSplitList(const QString& text);

private:
    const QString* Find(const QString& section, const QString& key) const;
    int Int(const QString& section, const QString& key, int defaultValue) const;
    QString Text(const QString& section, const QString& key, int bufferChars) const;
    // Pass, Speed, Direction and Layer of a pattern section.
    void ReadConditionKeys(const QString& section, tagUVCuringPattern& pattern) const;

    // Section -> key -> value, names case-folded; the first section and key of a name count, as
    // in the private-profile calls. A lookup costs the same however large the file is.
    QHash<QString, QHash<QString, QString>> m_sections;
};
