/*
 * Supplies the section stem and the file-name pattern of the user light-ink presets; the base
 * class appends the language suffix to the stem and does the loading.
 */
#include "calibration/presets/PresetUserDataLightInkSingleton.h"

CPresetUserDataLightInkSingleton::CPresetUserDataLightInkSingleton(const QString& folder, int bits)
    : CPresetUserDataInit(folder, QStringLiteral("LIGHTINK"), bits)
{
}

CPresetUserDataLightInkSingleton::~CPresetUserDataLightInkSingleton() = default;

QString CPresetUserDataLightInkSingleton::MakeFileName(const QString& code)
{
    // Zero-padded to three digits: 7 gives "UserLightInk007".
    return MakeNextFileName(QStringLiteral("%sUserLightInk%03d_%s%s%d"), QStringLiteral("UserLightInk"), code);
}

CPresetUserDataLightInkSingleton8::~CPresetUserDataLightInkSingleton8() = default;
CPresetUserDataLightInkSingleton16::~CPresetUserDataLightInkSingleton16() = default;
