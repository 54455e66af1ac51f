/*
 * Binds the shared page to the 1394 buffer and time-out sections and their fallbacks.
 */
#include "printing/ui/PortSetting1394.h"

CPortSetting1394::CPortSetting1394(CPortSettingSheet* sheet)
    : CPortSetting(sheet, KIND_1394, QStringLiteral("IEEE1394"), QStringLiteral("1394_BUFF"), kBufferFallback,
                   QStringLiteral("1394_TIMEOUT"), kTimeoutFallback)
{
}
