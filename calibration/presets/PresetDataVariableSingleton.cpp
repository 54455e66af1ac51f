/*
 * Supplies what sets the variable-dot family apart from other presets, its two section names and
 * its file-name pattern, and leaves loading to the base class.
 */
#include "calibration/presets/PresetDataVariableSingleton.h"

CPresetDataVariableSingleton::CPresetDataVariableSingleton(const QString& folder, int bits)
    : CPresetDataInit(folder, QStringLiteral("VARIABLE"), bits)
{
    m_strDefaultSection = QStringLiteral("VARIABLE_CURVE_DEFAULT");
}

CPresetDataVariableSingleton::~CPresetDataVariableSingleton() = default;

QString CPresetDataVariableSingleton::MakeFileName(const QString& code)
{
    // The %03d pads the number with zeros to three digits, so 12 gives "Variable012".
    return MakeNextFileName(QStringLiteral("%sVariable%03d_%s%s%d"), QStringLiteral("Variable"), code);
}

CPresetDataVariableSingleton8::~CPresetDataVariableSingleton8() = default;
CPresetDataVariableSingleton16::~CPresetDataVariableSingleton16() = default;
