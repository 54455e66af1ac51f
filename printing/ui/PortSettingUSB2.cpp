/*
 * Binds the shared page to the USB 2 buffer and time-out sections and their fallbacks.
 */
#include "printing/ui/PortSettingUSB2.h"

CPortSettingUSB2::CPortSettingUSB2(CPortSettingSheet* sheet)
    : CPortSetting(sheet, KIND_USB2, QStringLiteral("USB2.0"), QStringLiteral("USB2_BUFF"), kBufferFallback,
                   QStringLiteral("USB2_TIMEOUT"), kTimeoutFallback)
{
}
