/*
 * Decides which presets a selection page lists and which default it starts from. A print condition
 * is turned into a key, the key is looked up in the default section of a CPresetDataInit library,
 * and the end of the preset name found there becomes the filter code. IsLightInkListed then
 * compares that code with each preset's own code. The functions hold no state.
 */
#include "calibration/curves/PresetSelectRules.h"

#include "calibration/presets/PresetData.h"
#include "calibration/presets/PresetDataInit.h"

const QString CPresetSelectRules::kEveryCode = QStringLiteral("999");

namespace {

const QString kLabelSeparator = QStringLiteral(" : ");
constexpr int kMinVariableCurves = 3;

} // namespace

QString CPresetSelectRules::TitleOfLabel(const QString& label)
{
    // Only the first separator counts: "A : B : C" gives "B : C".
    const qsizetype separator = label.indexOf(kLabelSeparator);
    return label.mid(separator < 0 ? kLabelSeparator.size() : separator + kLabelSeparator.size());
}

QString CPresetSelectRules::KindCode(int inkSetKind)
{
    // Kind 8 gives "008", the padded form that preset codes are compared with.
    return QString::asprintf("%03d", inkSetKind);
}

bool CPresetSelectRules::IsLightInkListed(const QString& filterCode, const CPresetData& preset)
{
    // A preset without a code is listed only under "999", unless the filter code is empty as well.
    return filterCode == kEveryCode || preset.GetCode() == filterCode;
}

bool CPresetSelectRules::IsVariableListed(int inkSetKind, const CPresetData& preset)
{
    return preset.GetCode() == KindCode(inkSetKind) && preset.m_curveData.GetCount() >= kMinVariableCurves;
}

QString CPresetSelectRules::LightInkKeyOfInkSet(const QString& inkSetCode)
{
    // A code starting with "008" gives "Variable000_008"; one starting with "010" gives
    // "Variable000_000".
    const QString head = inkSetCode.left(3);
    if (head == QLatin1String("008") || head == QLatin1String("014"))
        return QStringLiteral("Variable000_") + head;
    return QStringLiteral("Variable000_000");
}

QString CPresetSelectRules::FilterInkSetCode(const QString& inkSetCode)
{
    if (inkSetCode == QLatin1String("0040030301"))
        return QStringLiteral("0010100301");
    if (inkSetCode == QLatin1String("0050030301"))
        return QStringLiteral("0020100301");
    return inkSetCode;
}

QString CPresetSelectRules::DefaultLightInkName(const CPresetDataInit& lightInk, const Condition& condition)
{
    // With variable dots and no preset chosen the key is empty, and ReadDefaultKey answers that
    // with an empty name. Unlike LightInkFilterCode, this doesn't fall back to the variable-dot
    // library's default.
    const QString key =
        condition.bVariableDot ? condition.strVariablePreset : LightInkKeyOfInkSet(condition.strInkSetCode);
    return lightInk.ReadDefaultKey(key);
}

QString CPresetSelectRules::LightInkFilterCode(const CPresetDataInit& lightInk,
                                               const CPresetDataInit& variable, const Condition& condition)
{
    QString key;
    if (condition.bVariableDot) {
        key = condition.strVariablePreset;
        // Two lookups are chained here: the variable library names a default variable-dot preset,
        // and that name is then the key into the light-ink library.
        if (key.isEmpty())
            key = variable.GetDefaultPresetName(condition.strModelCode,
                                                FilterInkSetCode(condition.strInkSetCode), 0,
                                                condition.strOutputSetting);
        if (key.isEmpty())
            return kEveryCode;
    } else {
        key = LightInkKeyOfInkSet(condition.strInkSetCode);
    }
    const QString value = lightInk.ReadDefaultKey(key);
    // A default named "Soft_014" gives the filter code "014".
    return value.isEmpty() ? kEveryCode : value.right(3);
}
