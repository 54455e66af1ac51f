/*
 * Gives the shared preset code in CPresetDataInit the two section names and the file-name pattern
 * of one preset family, while depth and folder come from the leaf class.
 */
#include "calibration/presets/PresetDataLightInkSingleton.h"

CPresetDataLightInkSingleton::CPresetDataLightInkSingleton(const QString& folder, int bits)
    : CPresetDataInit(folder, QStringLiteral("LIGHTINK"), bits)
{
    m_strDefaultSection = QStringLiteral("LIGHTINK_CURVE_DEFAULT");
}

CPresetDataLightInkSingleton::~CPresetDataLightInkSingleton() = default;

QString CPresetDataLightInkSingleton::MakeFileName(const QString& code)
{
    // The %03d pads the number with zeros to three digits, so 7 gives "LightInk007".
    return MakeNextFileName(QStringLiteral("%sLightInk%03d_%s%s%d"), QStringLiteral("LightInk"), code);
}

CPresetDataLightInkSingleton8::~CPresetDataLightInkSingleton8() = default;
CPresetDataLightInkSingleton16::~CPresetDataLightInkSingleton16() = default;
