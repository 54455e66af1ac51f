/*
 * Supplies the section stem and the file-name pattern of the user variable-dot presets; the base
 * class appends the language suffix to the stem and does the loading.
 */
#include "calibration/presets/PresetUserDataVariableSingleton.h"

CPresetUserDataVariableSingleton::CPresetUserDataVariableSingleton(const QString& folder, int bits)
    : CPresetUserDataInit(folder, QStringLiteral("VARIABLE"), bits)
{
}

CPresetUserDataVariableSingleton::~CPresetUserDataVariableSingleton() = default;

QString CPresetUserDataVariableSingleton::MakeFileName(const QString& code)
{
    // Zero-padded to three digits: 12 gives "UserVariable012".
    return MakeNextFileName(QStringLiteral("%sUserVariable%03d_%s%s%d"), QStringLiteral("UserVariable"), code);
}

CPresetUserDataVariableSingleton8::~CPresetUserDataVariableSingleton8() = default;
CPresetUserDataVariableSingleton16::~CPresetUserDataVariableSingleton16() = default;
