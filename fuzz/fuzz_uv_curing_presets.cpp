// The UV-curing preset file over arbitrary INI text: the selection of every kind for the
// models it names, and the presets, patterns, lamp values and look-ups of each selection.
#include "conditions/uvcuring/UVCuringPresetFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    platform::PrivateProfileFile ini;
    ini.Parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const CUVCuringPresetFile file(ini);
    // Every section name stands for a model, an ink set and a mode key at once, so that the
    // candidate sections of both kinds exist in the input.
    int sections = 0;
    for (const auto& section : ini.Sections()) {
        if (++sections > 16)
            break;
        const QStringList parts = section.name.split(u':');
        tagUVCuringLookup lookup{parts.value(0), parts.value(1), parts.value(1), parts.value(2).toInt(),
                                 parts.value(3).toInt()};
        for (int kind : {CUVCuringPresetFile::KIND_LAMP, CUVCuringPresetFile::KIND_CURING}) {
            const QString selection = file.FindSelection(kind, lookup);
            const int count = file.GetSelectionCount(selection);
            for (int n = 0; n < count && n < 8; ++n) {
                tagUVCuringPreset preset;
                if (!file.ReadPreset(selection, n, preset))
                    continue;
                std::vector<int> values;
                file.ReadLampValues(preset, file.GetModelParameterCount(lookup.strModel), values);
                tagUVCuringPattern pattern;
                for (int j = 0; j < 4 && file.ReadPattern(preset, j, pattern); ++j)
                    (void)pattern.arrSplitParams.size();
                (void)CPrintConditionRows::RecommendedText(file.ReadConditionRows(preset),
                                                           preset.nPrintConditionFlag);
                file.FindPresetById(selection, preset.nPresetID);
                file.TranslateOldPresetNo(selection, preset.nOldPresetNo, lookup.strInkSet, lookup.strModeKey);
            }
        }
    }
    return 0;
}
